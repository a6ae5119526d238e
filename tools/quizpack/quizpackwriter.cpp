// quizpackwriter.cpp -- the pack archive and quiz file writers
#include "quizpackwriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "quizdata/packformat.h"

namespace QuizPack {

namespace {

// Builds the binary and text files of a quiz set as byte vectors in memory and hands them to
// WriteFile. Numbers go out low byte first through the Put helpers, and Set32 fills in words whose
// values are known only later. Questions and touch groups become records made of scrambled texts
// and plain numbers. PackWriter collects finished entry bodies in order, and Build then lays out
// header, scrambled index and bodies and seals them with an Adler-32 sum. WriteQuizSet joins these
// pieces, so entries must be added before Build or Write is called.
void Put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; i++) {
        v.push_back(uint8_t(x >> (8 * i)));
    }
}

// Overwrites four bytes that already exist and does not grow the vector, so the caller must have
// reserved them with Put32 or resize first.
void Set32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; i++) {
        v[at + size_t(i)] = uint8_t(x >> (8 * i));
    }
}

void Append(std::vector<uint8_t>& v, const std::vector<uint8_t>& w) { v.insert(v.end(), w.begin(), w.end()); }

} // namespace

// The length counts bytes, not characters, and stays unscrambled. The key depends only on the
// position inside this text, so it starts again at 0 for each text.
std::vector<uint8_t> StoredText(const std::string& text)
{
    std::vector<uint8_t> v = {PackFormat::kTextMarker0, PackFormat::kTextMarker1};
    Put16(v, uint32_t(text.size()));
    for (size_t i = 0; i < text.size(); i++) {
        v.push_back(uint8_t(uint8_t(text[i]) ^ PackFormat::TextKey(uint32_t(i))));
    }
    return v;
}

std::vector<uint8_t> QuestionRecord(const Question& q)
{
    std::vector<uint8_t> v;
    // All four texts are written even when empty, because the record has no field saying which are
    // present. A question with empty texts, no items and no choices takes 4 * 4 + 6 + 4 + 1 + 2 +
    // 2 = 31 bytes.
    for (const std::string& t : q.texts) {
        Append(v, StoredText(t));
    }
    v.insert(v.end(), q.attrs, q.attrs + 6);
    // An imageNo of -1 is stored as 0xFFFFFFFF.
    Put32(v, uint32_t(q.imageNo));
    v.push_back(q.flags);
    Put16(v, uint32_t(q.items.size()));
    for (const auto& item : q.items) {
        v.insert(v.end(), item.begin(), item.end());
    }
    Put16(v, uint32_t(q.choices.size()));
    for (const Choice& c : q.choices) {
        Put32(v, c.flags);
        Put32(v, uint32_t(c.imageNo));
        Put32(v, uint32_t(c.value));
        Append(v, StoredText(c.text));
    }
    return v;
}

// Same scheme as QuestionRecord: a count goes before the list, and each rectangle starts with its
// variable-length name, so rectangles can only be found by walking the record from the start.
std::vector<uint8_t> TouchRecord(const TouchGroup& g)
{
    std::vector<uint8_t> v = StoredText(g.name);
    Put16(v, uint32_t(g.rects.size()));
    for (const TouchRect& r : g.rects) {
        Append(v, StoredText(r.name));
        Put32(v, r.id);
        Put32(v, r.value);
        Put32(v, uint32_t(r.left));
        Put32(v, uint32_t(r.top));
        Put32(v, uint32_t(r.right));
        Put32(v, uint32_t(r.bottom));
    }
    return v;
}

// The body is a kind byte followed by the data. The size word holds the data size without that
// byte.
void PackWriter::AddStored(const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> body = {PackFormat::kStored};
    Append(body, data);
    m_entries.push_back({body, uint32_t(data.size()), false});
}

void PackWriter::AddPacked(const std::vector<uint8_t>& data)
{
    // n goes in as the room available, the worst case from compressBound, and comes back as the
    // real compressed size, which is why the buffer is cut down to n afterwards.
    uLongf n = compressBound(uLong(data.size()));
    std::vector<uint8_t> packed(n);
    compress(packed.data(), &n, data.data(), uLong(data.size()));
    packed.resize(n);
    std::vector<uint8_t> body = {PackFormat::kPacked};
    // The compressed length stands in the body itself, since the size word in the index holds the
    // unpacked size.
    Put32(body, uint32_t(n));
    Append(body, packed);
    m_entries.push_back({body, uint32_t(data.size()), false});
}

void PackWriter::AddRaw(const std::vector<uint8_t>& body, uint32_t sizeWord, bool zeroOffset)
{
    m_entries.push_back({body, sizeWord, zeroOffset});
}

// Header words take bytes 0-15, the entry count bytes 16-19, and the index starts at 20 with 8
// bytes an entry. With two entries the first body starts at 20 + 16 = 36; if it has 10 bytes, the
// second starts at 46.
std::vector<uint8_t> PackWriter::Build() const
{
    std::vector<uint8_t> v;
    Put32(v, word0);
    Put32(v, 0);
    Put32(v, format);
    Put32(v, version);
    Put32(v, uint32_t(m_entries.size()));
    const size_t indexAt = v.size();
    // Room for the index is reserved before any body is appended, so v.size() in the loop is the
    // final offset of the next body.
    v.resize(v.size() + 8 * m_entries.size());
    for (size_t n = 0; n < m_entries.size(); n++) {
        const Entry& e = m_entries[n];
        const uint32_t key = PackFormat::IndexKey(uint32_t(n));
        // Offset and size word of an entry share one key made from the entry's number, so moving
        // an entry changes how both are stored. With zeroOffset the body is still appended; only
        // its offset is hidden.
        Set32(v, indexAt + 8 * n, (e.zeroOffset ? 0u : uint32_t(v.size())) ^ key);
        Set32(v, indexAt + 8 * n + 4, e.sizeWord ^ key);
        Append(v, e.body);
    }
    // Must come last: the sum covers everything from byte 16 on, the finished index included. The
    // words before byte 16, such as version, are outside it.
    Set32(v, PackFormat::kChecksumOffset, uint32_t(adler32(1, v.data() + 16, uInt(v.size() - 16))));
    return v;
}

bool PackWriter::Write(const std::string& path) const { return WriteFile(path, Build()); }

// Bytes that are not set here stay 0; the serial takes bytes 4-7, low byte first.
std::array<uint8_t, 16> IndexRecord(uint32_t serial, uint8_t format, uint8_t genre, uint8_t level)
{
    std::array<uint8_t, 16> r = {};
    r[0] = 1;
    for (int i = 0; i < 4; i++) {
        r[4 + size_t(i)] = uint8_t(serial >> (8 * i));
    }
    r[8] = format;
    r[9] = genre;
    r[10] = level;
    return r;
}

std::vector<uint8_t> BuildIndex(int32_t base, const std::vector<std::array<uint8_t, 16>>& records)
{
    std::vector<uint8_t> v;
    Put32(v, 0);
    Put32(v, uint32_t(records.size()));
    Put32(v, uint32_t(base));
    Put32(v, 0);
    for (const auto& r : records) {
        v.insert(v.end(), r.begin(), r.end());
    }
    // Only the records are summed, not the 16 header bytes. With no records the sum is 1, the
    // Adler-32 start value.
    Set32(v, 12, uint32_t(adler32(1, v.data() + 16, uInt(v.size() - 16))));
    return v;
}

std::string BuildCredits(const std::vector<std::pair<int32_t, std::string>>& lines, const std::string& header)
{
    std::string s = header + "\r\n";
    for (const auto& l : lines) {
        s += std::to_string(l.first) + "," + l.second + "\r\n";
    }
    return s;
}

// An 18-byte TGA header, then four bytes a pixel in the order blue, green, red, alpha. For rgba
// 0x3060C0FF the pixel bytes are C0 60 30 FF.
std::vector<uint8_t> ImageFile(int32_t width, int32_t height, uint32_t rgba)
{
    std::vector<uint8_t> v(18, 0);
    v[2] = 2; // uncompressed true colour
    v[12] = uint8_t(width);
    v[13] = uint8_t(width >> 8);
    v[14] = uint8_t(height);
    v[15] = uint8_t(height >> 8);
    v[16] = 32;
    v[17] = 8;
    for (int32_t i = 0; i < width * height; i++) {
        v.push_back(uint8_t(rgba >> 8));  // blue
        v.push_back(uint8_t(rgba >> 16)); // green
        v.push_back(uint8_t(rgba >> 24)); // red
        v.push_back(uint8_t(rgba));       // alpha
    }
    return v;
}

QuizSet SampleSet(int32_t fileNumber, uint32_t version, int32_t n)
{
    QuizSet s;
    s.fileNumber = fileNumber;
    s.version = version;
    // Leaves 100000 serials to a file number: file 3 starts at 300001, and its third question is
    // 300003.
    s.base = fileNumber * 100000 + 1;
    for (int32_t i = 0; i < n; i++) {
        Question q;
        q.texts[0] = "Question " + std::to_string(i + 1) + " of quiz file " + std::to_string(fileNumber);
        q.attrs[0] = uint8_t(i % 8);
        // Every second question, from the first on, shows image 0; the others have none.
        q.imageNo = i % 2 == 0 ? 0 : -1;
        for (int32_t c = 0; c < 3; c++) {
            q.choices.push_back({c == 0 ? 1u : 0u, -1, c, "Answer " + std::string(1, char('A' + c))});
        }
        s.questions.push_back(q);
        s.index.push_back(IndexRecord(uint32_t(s.base + i), uint8_t(i % 5), uint8_t(i % 8), uint8_t(i % 6)));
    }
    s.credits = {{1, "Sample questions"}, {2, "Written for the development build"}};
    return s;
}

bool WriteQuizSet(const std::string& dir, const QuizSet& set)
{
    char name[64];
    // The shared buffer is copied into the returned string, so each call may overwrite it. File
    // number 7 gives quiz0007.dat.
    auto path = [&](const char* pattern) {
        snprintf(name, sizeof(name), pattern, set.fileNumber);
        return dir + name;
    };
    PackWriter quiz;
    quiz.version = set.version;
    for (const Question& q : set.questions) {
        quiz.AddQuestion(q);
    }
    PackWriter images;
    images.version = set.version;
    for (const auto& file : set.imageFiles) {
        images.AddPacked(file);
    }
    // Sample pictures are drawn only when no image files were given. Each one's red is 0x10 above
    // the one before.
    for (int32_t i = 0; set.imageFiles.empty() && i < set.images; i++) {
        images.AddPacked(ImageFile(8, 8, 0x3060C0FFu + uint32_t(i) * 0x10000000u));
    }
    PackWriter banners;
    banners.version = set.version;
    for (const auto& file : set.bannerFiles) {
        banners.AddStored(file);
    }
    for (int32_t i = 0; set.bannerFiles.empty() && i < set.banners; i++) {
        banners.AddStored(ImageFile(16, 4, 0xC0C0C0FFu - uint32_t(i) * 0x100u));
    }
    std::vector<std::array<uint8_t, 16>> index = set.index;
    // Missing index records are filled in from the end of those given. With 2 records and 5
    // questions, positions 2-4 get serials base + 2 to base + 4 and zero format, genre and level.
    for (size_t i = index.size(); i < set.questions.size(); i++) {
        index.push_back(IndexRecord(uint32_t(set.base) + uint32_t(i), 0, 0, 0));
    }
    // The chain stops at the first failure, so files written before it stay on disk and later ones
    // are not written.
    return quiz.Write(path("quiz%04d.dat")) && images.Write(path("quiz%04d_img.dat")) &&
           banners.Write(path("quiz%04d_banner.dat")) && WriteFile(path("quiz%04d.idx"), BuildIndex(set.base, index)) &&
           WriteFile(path("quiz%04d_spgenre.ini"), std::string("[SpecialGenre]\r\n")) &&
           WriteFile(path("quiz%04d.cpy"), BuildCredits(set.credits));
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* fp = fopen(path.c_str(), "wb");
    if (fp == nullptr) {
        return false;
    }
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    // fclose runs first so that the handle is closed even after a short write. Its result counts
    // too, because buffered bytes may fail to reach the disk only then.
    return fclose(fp) == 0 && ok;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Row 0, column 4, "cat" and one wrong word "dog" give "0|4|cat|dog".
std::string BlankList(int32_t row, int32_t column, const std::string& correct, const std::vector<std::string>& wrong)
{
    std::string s = std::to_string(row) + "|" + std::to_string(column) + "|" + correct;
    for (const std::string& w : wrong) {
        s += "|" + w;
    }
    return s;
}

// The choices carry flags 0; the correct word is told by its place in the "|" list instead.
Question BlankQuestion(const std::string& heading, const std::string& sentence, const std::string& blankA,
                       const std::string& blankB)
{
    Question q;
    q.texts[0] = heading;
    q.texts[1] = sentence;
    q.choices.push_back({0, -1, 0, blankA});
    q.choices.push_back({0, -1, 0, blankB});
    return q;
}

} // namespace QuizPack
