// packfile.cpp -- CPackFile: open flags, the archive's header and index, blob and record entries
#include "quizdata/packfile.h"

#include <sys/types.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/sysroot.h"
#include "quizdata/packformat.h"
#include "quizdata/question.h"

using namespace PackFormat;

namespace {

// zlib cannot inflate more than about 1032 bytes per packed byte; a size word beyond that for
// the packed length the file holds is damage.
constexpr uint64_t kMaxInflateRatio = 1032;

// Assembles the word byte by byte, so the result depends neither on the host's byte order nor on
// the alignment of p. Bytes 01 02 00 00 give 0x0201.
uint32_t LoadLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

CPackFile::CPackFile() : m_fp(nullptr), m_iOpen(0) {}

// The result of Close is dropped here, so a caller that writes has to call Close itself to learn
// whether the last buffered bytes went out.
CPackFile::~CPackFile() { Close(); }

int32_t CPackFile::Open(const char* path, int32_t flags)
{
    // A failed close of the old stream also refuses the new path. The object is then closed, since
    // Close clears m_fp whatever fclose returns.
    if (m_fp != nullptr && Close() == 0) {
        return 0;
    }
    static const char* const kBase[] = {nullptr, "r", "w", "a"};
    // The remainder keeps the sign of flags, so -1 stays -1 and is refused below. PLUS and BINARY
    // are multiples of 4 and leave it alone: 13 gives kind 1, then '+' and 'b', hence "r+b".
    const int32_t kind = flags % 4;
    if (path == nullptr || kind < 1 || kind > 3) {
        return 0;
    }
    // Room for the longest mode: base letter, '+', 'b' and the terminator.
    char mode[4];
    int32_t n = 0;
    mode[n++] = kBase[kind][0];
    if (flags & PACKFILE_PLUS) {
        mode[n++] = '+';
    }
    if (flags & PACKFILE_BINARY) {
        mode[n++] = 'b';
    }
    mode[n] = 0;
    // Archives arrive from outside: a link, pipe or device under an archive's name is no archive.
    m_fp = SysRoot_OpenRegular(path, mode);
    m_iOpen = m_fp != nullptr ? 1 : 0;
    return m_iOpen;
}

int32_t CPackFile::Close()
{
    if (m_fp == nullptr) {
        return 0;
    }
    // fclose ends the stream even when it reports an error, so the pointer is dropped in both
    // cases; closing it twice would be undefined.
    const int r = fclose(m_fp);
    m_fp = nullptr;
    m_iOpen = 0;
    return r == 0 ? 1 : 0;
}

int32_t CPackFile::Read(void* buffer, int32_t size, int32_t count)
{
    if (m_fp == nullptr || buffer == nullptr || size <= 0 || count <= 0) {
        return 0;
    }
    // Counts whole elements: with 10 bytes left, size 4 and count 3 return 2.
    return int32_t(fread(buffer, size_t(size), size_t(count), m_fp));
}

int32_t CPackFile::Seek(int32_t offset, int32_t whence) { return m_fp != nullptr ? fseek(m_fp, offset, whence) : 0; }

int32_t CPackFile::Tell() { return m_fp != nullptr ? int32_t(ftell(m_fp)) : 0; }

// The end mark is set by a read that runs past the end, so a stream standing exactly at the end
// still gives 0.
int32_t CPackFile::IsEof() { return m_fp != nullptr && feof(m_fp) ? 1 : 0; }

// Nothing is rewound on failure: a wrong marker leaves the stream two bytes further on, a refused
// length four, with the text itself unread.
int32_t CPackFile::ReadString(char* buffer, int32_t capacity)
{
    if (m_fp == nullptr || buffer == nullptr) {
        return 0;
    }
    uint8_t head[2];
    if (fread(head, 1, 2, m_fp) != 2 || head[0] != kTextMarker0 || head[1] != kTextMarker1) {
        return 0;
    }
    uint8_t len[2];
    if (fread(len, 1, 2, m_fp) != 2) {
        return 0;
    }
    const int32_t l = int32_t(len[0]) | int32_t(len[1]) << 8;
    // Equality is refused too, because the terminator needs a byte: capacity 1024 takes at most
    // 1023 characters. As l is never negative, a capacity of 0 or less refuses every text.
    if (l >= capacity) {
        return 0;
    }
    // A short read may have left scrambled bytes in the buffer, so it is turned into an empty
    // string.
    if (l > 0 && fread(buffer, 1, size_t(l), m_fp) != size_t(l)) {
        buffer[0] = 0;
        return 0;
    }
    // The key depends on the position within the text, so each text is unscrambled on its own,
    // counting from 0.
    for (int32_t i = 0; i < l; i++) {
        buffer[i] = char(uint8_t(buffer[i]) ^ TextKey(uint32_t(i)));
    }
    buffer[l] = 0;
    return 1;
}

// The value is written only once all four bytes have arrived; a short read leaves the caller's
// variable as it was.
int32_t CPackFile::ReadU32(uint32_t* value)
{
    uint8_t b[4];
    if (m_fp == nullptr || fread(b, 1, 4, m_fp) != 4) {
        return 0;
    }
    *value = LoadLE32(b);
    return 1;
}

int32_t CPackFile::ReadWordAt(uint32_t offset, uint32_t* value)
{
    if (m_fp == nullptr || fseeko(m_fp, off_t(offset), SEEK_SET) != 0) {
        return 0;
    }
    return ReadU32(value);
}

// Leaves the stream at the end of the file, so callers must seek again before they read.
int64_t CPackFile::FileSize()
{
    if (m_fp == nullptr || fseeko(m_fp, 0, SEEK_END) != 0) {
        return -1;
    }
    return int64_t(ftello(m_fp));
}

uint32_t CPackFile::GetChecksumWord()
{
    uint32_t v = 0;
    return ReadWordAt(kChecksumOffset, &v) ? v : 0;
}

uint32_t CPackFile::GetFormatWord()
{
    uint32_t v = 0;
    return ReadWordAt(kFormatOffset, &v) ? v : 0;
}

uint32_t CPackFile::GetVersionWord()
{
    uint32_t v = 0;
    return ReadWordAt(kVersionOffset, &v) ? v : 0;
}

uint32_t CPackFile::GetEntryCount()
{
    uint32_t v = 0;
    return ReadWordAt(kCountOffset, &v) ? v : 0;
}

int32_t CPackFile::ReadIndex(uint32_t n, uint32_t* offset, uint32_t* size)
{
    // Index positions past a 32-bit file cannot exist.
    if (n >= (0xFFFFFFFFu - kIndexOffset) / 8) {
        return 0;
    }
    uint32_t o = 0;
    uint32_t s = 0;
    // The size word directly follows the offset word, so ReadU32 carries on where ReadWordAt
    // stopped. The pair of entry 3 starts at kIndexOffset + 24; the bound on n keeps this sum
    // within 32 bits.
    if (!ReadWordAt(kIndexOffset + 8 * n, &o) || !ReadU32(&s)) {
        return 0;
    }
    *offset = o ^ IndexKey(n);
    // The limit applies to the unscrambled word. An oversized entry still returns 1, with size 0,
    // so callers test the size themselves.
    s ^= IndexKey(n);
    *size = s > kMaxSize ? 0 : s;
    return 1;
}

uint32_t CPackFile::GetEntrySize(uint32_t n)
{
    uint32_t offset = 0;
    uint32_t size = 0;
    if (!ReadIndex(n, &offset, &size) || offset == 0 || size == 0) {
        return 0;
    }
    // The body must fit in the file: a stored body whole, a packed one by its packed length.
    const int64_t end = FileSize();
    uint8_t flag = 0;
    if (end < 0 || int64_t(offset) + 1 > end || fseeko(m_fp, off_t(offset), SEEK_SET) != 0 ||
        fread(&flag, 1, 1, m_fp) != 1) {
        return 0;
    }
    // Bytes after the flag: offset 100 in a file of 1101 bytes leaves 1000, which a stored body of
    // 1000 just fills.
    const int64_t left = end - int64_t(offset) - 1;
    if (flag == kStored) {
        return int64_t(size) <= left ? size : 0;
    }
    uint32_t packed = 0;
    // The packed length word takes 4 of the remaining bytes, so 50 left allow a stream of at most
    // 46.
    if (flag != kPacked || !ReadU32(&packed) || packed == 0 || int64_t(packed) > left - 4) {
        return 0;
    }
    return uint64_t(size) <= uint64_t(packed) * kMaxInflateRatio ? size : 0;
}

// GetEntrySize makes the bounds checks but moves the stream, so the offset is looked up again and
// the body sought afresh. A failure during the read or the inflating can leave the buffer partly
// written.
int32_t CPackFile::ReadEntry(uint32_t n, void* buffer, uint64_t capacity)
{
    const uint32_t size = GetEntrySize(n);
    uint32_t offset = 0;
    uint32_t raw = 0;
    if (size == 0 || buffer == nullptr || capacity < size || !ReadIndex(n, &offset, &raw)) {
        return 0;
    }
    uint8_t flag = 0;
    if (fseeko(m_fp, off_t(offset), SEEK_SET) != 0 || fread(&flag, 1, 1, m_fp) != 1) {
        return 0;
    }
    if (flag == kStored) {
        return fread(buffer, 1, size, m_fp) == size ? 1 : 0;
    }
    uint32_t packed = 0;
    if (flag != kPacked || !ReadU32(&packed) || packed == 0 || packed > kMaxSize) {
        return 0;
    }
    // The nothrow form turns a failed allocation into a 0 result, like other failures here.
    std::unique_ptr<uint8_t[]> tmp(new (std::nothrow) uint8_t[packed]);
    if (!tmp || fread(tmp.get(), 1, packed, m_fp) != packed) {
        return 0;
    }
    // At most the size word; a stream that inflates to fewer bytes leaves the rest of the buffer as
    // it was.
    uLongf out = size;
    // uncompress fails if the stream needs more room than out, so the size word also bounds what
    // is written to the buffer.
    return uncompress(static_cast<Bytef*>(buffer), &out, tmp.get(), packed) == Z_OK ? 1 : 0;
}

int32_t CPackFile::ReadQuestion(uint32_t n, CQuizQuestion* q)
{
    uint32_t offset = 0;
    uint32_t size = 0;
    if (q == nullptr || !ReadIndex(n, &offset, &size) || offset == 0 || size != 0 ||
        fseeko(m_fp, off_t(offset), SEEK_SET) != 0) {
        return 0;
    }
    char text[kTextBuffer];
    // All texts share one buffer, so a returned pointer holds its text only until the next call.
    // An unreadable text becomes "" and the record is read on from where ReadString stopped.
    auto readText = [&]() -> const char* { return ReadString(text, kTextBuffer) ? text : ""; };
    q->SetText(readText());
    q->SetText1(readText());
    q->SetText2(readText());
    q->SetText3(readText());
    uint8_t attr[6];
    if (fread(attr, 1, 6, m_fp) != 6) {
        return 0;
    }
    q->m_iAttr1 = attr[0];
    q->m_iAttr2 = attr[1];
    q->m_iAttr3 = attr[2];
    q->m_iAttr4 = attr[3];
    q->m_iAttr5 = attr[4];
    q->m_iAttr6 = attr[5];
    uint32_t image = 0;
    uint8_t flags = 0;
    if (!ReadU32(&image) || fread(&flags, 1, 1, m_fp) != 1) {
        return 0;
    }
    q->m_iImageNo = int32_t(image);
    q->m_iFlags = flags;
    uint8_t cnt[2];
    if (fread(cnt, 1, 2, m_fp) != 2) {
        return 0;
    }
    const int32_t items = int32_t(cnt[0]) | int32_t(cnt[1]) << 8;
    if (items > kMaxItems) {
        return 0;
    }
    q->SetItemCount(items);
    for (int32_t i = 0; i < items; i++) {
        // Items are taken as raw bytes, which makes the layout of QuizItem part of the archive
        // format: a changed size would shift every field after it.
        if (fread(q->GetItem(i), 1, sizeof(QuizItem), m_fp) != sizeof(QuizItem)) {
            return 0;
        }
    }
    if (fread(cnt, 1, 2, m_fp) != 2) {
        return 0;
    }
    const int32_t choices = int32_t(cnt[0]) | int32_t(cnt[1]) << 8;
    if (choices > kMaxChoices) {
        return 0;
    }
    q->SetChoiceCount(choices);
    for (int32_t i = 0; i < choices; i++) {
        CQuizChoice* c = q->GetChoice(i);
        uint32_t w[3];
        // The short-circuit order is the file order: flags, image, value.
        if (!ReadU32(&w[0]) || !ReadU32(&w[1]) || !ReadU32(&w[2])) {
            return 0;
        }
        c->m_uFlags = w[0];
        c->m_iImageNo = int32_t(w[1]);
        c->m_iValue = int32_t(w[2]);
        c->SetText(readText());
    }
    return 1;
}

int32_t CPackFile::Verify()
{
    if (m_fp == nullptr || fseeko(m_fp, off_t(kSumStart), SEEK_SET) != 0) {
        return 0;
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kVerifyBlock]);
    if (!block) {
        return 0;
    }
    // An Adler-32 sum starts at 1, so a file with nothing after the header verifies against the
    // word 1.
    uint32_t adler = 1;
    while (!feof(m_fp)) {
        const size_t got = fread(block.get(), 1, kVerifyBlock, m_fp);
        adler = Adler32(adler, block.get(), got);
        // A read error does not set the end mark, so without this return the loop would not end.
        if (got < kVerifyBlock && ferror(m_fp)) {
            return 0;
        }
    }
    clearerr(m_fp);
    uint32_t word = 0;
    return ReadWordAt(kChecksumOffset, &word) && word == adler ? 1 : 0;
}
