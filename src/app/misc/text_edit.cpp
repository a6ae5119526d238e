// text_edit.cpp -- escapes, CSV fields, substring counting, replacing and extraction, lines
#include <cstring>

#include "app/misc/internal/textout.h"
#include "app/misc/text.h"

namespace WzMisc {

namespace {

// One row of the escape table: the letter after the backslash and the single byte written in place
// of both.
struct Escape {
    char letter;
    uint8_t byte;
};

// The control codes stand for the text renderer's markup bytes.
const Escape kEscapes[] = {
    {'\\', '\\'}, {'n', 0x0A}, {'c', 0x1E}, {'d', 0x1D}, {'e', 0x18},
    {'f', 0x19},  {'i', 0x1B}, {'l', 0x1A}, {'u', 0x1C},
};

// Gives nullptr for a letter not in the table; UnescapeText then drops only the backslash.
const Escape* FindEscape(char letter)
{
    for (const Escape& e : kEscapes) {
        if (e.letter == letter) {
            return &e;
        }
    }
    return nullptr;
}

constexpr uint16_t kWideYen = 0x818F;
// Counts text bytes without the terminator, so the callers pass kLineMax + 1 as the buffer size.
constexpr int32_t kLineMax = 1023;

// The CSV reader knows only the lead bytes of the JIS X 0208 area.
bool IsCsvLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA); }

// strncmp stops at a terminator, so a pattern longer than the rest of the text fails to match
// without reading past the end.
bool MatchAt(const char* text, const char* pattern, size_t len) { return strncmp(text, pattern, len) == 0; }

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

} // namespace

// Copies whole characters from p up to end or the terminator, whichever comes first. A double-byte
// character that would reach past end is left out, and the first one that does not fit ends the
// copy.
void PutChars(TextOut& out, const char* p, const char* end, bool skipLineFeeds)
{
    while (p < end && *p != 0) {
        if (skipLineFeeds && *p == '\n') {
            p++;
            continue;
        }
        const int32_t n = SjisCharLen(p);
        if (p + n > end || !out.Put(p, n)) {
            return;
        }
        p += n;
    }
}

void UnescapeText(const char* text, char* buffer, int32_t size)
{
    TextOut out(buffer, size);
    // The limit counts source bytes, not written ones, so a text with escapes can end before the
    // buffer is full. With a size of 0 or less the limit is negative or 0 and the loop does not
    // run.
    const int32_t limit = Min(int32_t(strlen(text)), size - 1);
    int32_t i = 0;
    while (i < limit) {
        const uint8_t b = uint8_t(text[i]);
        if (b == '\\') {
            if (i + 1 >= limit) {
                break; // a backslash with nothing after it within the limit
            }
            const Escape* e = FindEscape(text[i + 1]);
            if (e != nullptr) {
                out.PutByte(e->byte);
                i += 2;
            } else {
                // Only the backslash is passed here. The next round handles the character after it
                // in the normal way, so a double-byte character is still copied whole.
                i += 1; // unknown escape: the character stands for itself
            }
        } else if (IsSjisLead(b)) {
            // Both bytes are taken together because a Shift-JIS trail byte can be 0x5C, the
            // backslash, and would otherwise be read as an escape.
            if (i + 1 >= limit || !out.Put(text + i, 2)) {
                break;
            }
            i += 2;
        } else {
            out.PutByte(b);
            i++;
        }
    }
}

void EscapeYen(const char* text, char* buffer, int32_t size)
{
    TextOut out(buffer, size);
    while (*text != 0) {
        const int32_t n = SjisCharLen(text);
        // One byte turns into two here, so the result can be twice as long as the text. Stepping
        // by SjisCharLen keeps a 0x5C trail byte from being tested as a backslash.
        const bool ok = (n == 1 && *text == '\\') ? out.PutWide(kWideYen) : out.Put(text, n);
        if (!ok) {
            return;
        }
        text += n;
    }
}

int32_t GetCsvField(char* line, char* out, char separator, int32_t start, int32_t outSize, int32_t quote)
{
    TextOut field(out, outSize);
    // A start equal to the length is allowed: for "a," the first call returns 2, and the call with
    // 2 gives the empty last field and -1.
    if (start < 0 || start > int32_t(strlen(line))) {
        return -1;
    }
    // Both -1 and 0xFF become 0xFF here, which is no Shift-JIS character byte, so quoting stays
    // off.
    const uint8_t q = uint8_t(quote);
    const uint8_t sep = uint8_t(separator);

    int32_t p = start;
    bool quoted = false;
    // The first pass only looks for the separator that ends the field. Separators between quotes
    // do not count, and trail bytes are skipped so that one equal to the separator or the quote is
    // not mistaken for it.
    while (line[p] != 0) {
        const uint8_t b = uint8_t(line[p]);
        if (b == q) {
            quoted = !quoted;
            p++;
        } else if (!quoted && b == sep) {
            break;
        } else {
            p += (IsCsvLead(b) && line[p + 1] != 0) ? 2 : 1;
        }
    }
    const bool atSeparator = line[p] != 0;
    if (atSeparator) {
        // The separator is overwritten for the moment so that the copy below ends at it. It is put
        // back before the return, which is why the line must be writable.
        line[p] = 0;
    }

    // Each quote byte is dropped, doubled ones too: "a""b" with its quotes gives ab. A carriage
    // return or line feed ends the copy, so the line end does not get into the last field.
    for (int32_t i = start; line[i] != 0 && line[i] != '\r' && line[i] != '\n';) {
        const uint8_t b = uint8_t(line[i]);
        if (b == q) {
            i++;
            continue;
        }
        const int32_t n = (IsCsvLead(b) && line[i + 1] != 0) ? 2 : 1;
        // A full buffer ends only the copy; the position returned is still that of the next field,
        // so the caller can go on reading the line.
        if (!field.Put(line + i, n)) {
            break;
        }
        i += n;
    }

    if (!atSeparator) {
        return -1;
    }
    line[p] = char(separator);
    return p + 1;
}

int32_t CountText(const char* text, const char* pattern)
{
    const size_t plen = strlen(pattern);
    if (plen == 0) {
        return 0;
    }
    int32_t count = 0;
    while (*text != 0) {
        if (MatchAt(text, pattern, plen)) {
            count++;
            // Skipping the whole match keeps occurrences from overlapping: "aa" is counted twice
            // in "aaaa", not three times.
            text += plen;
        } else {
            text++;
        }
    }
    return count;
}

int32_t ReplaceText(char* dst, const char* text, const char* pattern, const char* replacement, int32_t size)
{
    TextOut out(dst, size);
    const size_t plen = strlen(pattern);
    const int32_t rlen = int32_t(strlen(replacement));
    int32_t replaced = 0;
    while (*text != 0) {
        bool ok;
        // An empty pattern matches nowhere, so the text is copied unchanged and the result is 0.
        // The replacement is not searched again, so it may contain the pattern.
        if (plen != 0 && MatchAt(text, pattern, plen)) {
            ok = out.Put(replacement, rlen);
            text += plen;
            replaced = 1;
        } else {
            ok = out.Put(text, 1);
            text++;
        }
        if (!ok) {
            out.Clear();
            return 0;
        }
    }
    return replaced;
}

int32_t ExtractBetween(char* dst, const char* text, const char* startMark, const char* endMark, int32_t size)
{
    TextOut out(dst, size);
    const size_t slen = strlen(startMark);
    const size_t elen = strlen(endMark);
    if (size <= 0 || slen == 0 || elen == 0) {
        return 0;
    }
    int32_t found = 0;
    while (*text != 0) {
        if (!MatchAt(text, startMark, slen)) {
            text++;
            continue;
        }
        text += slen;
        while (!MatchAt(text, endMark, elen)) {
            // A start mark without its end mark discards the earlier pairs as well: "[a][b" with
            // the marks [ and ] gives an empty dst and 0.
            if (*text == 0) {
                out.Clear();
                return 0;
            }
            if (out.Length() + 1 >= size - 2) {
                return 0;
            }
            out.Put(text, 1);
            text++;
        }
        found = 1;
        text++;
    }
    return found;
}

int32_t RemoveNewlines(const char* text, char* dst, int32_t size)
{
    const int32_t len = int32_t(strlen(text));
    TextOut out(dst, Min(size, kLineMax + 1));
    PutChars(out, text, text + len, true);
    return len;
}

void GetLine(char* dst, const char* text, int32_t n, int32_t size)
{
    if (text == nullptr) {
        return;
    }
    for (int32_t k = 0; k < n; k++) {
        const char* lf = strchr(text, '\n');
        if (lf == nullptr) {
            break;
        }
        text = lf + 1;
    }
    const char* end = strchr(text, '\n');
    if (end == nullptr) {
        end = text + strlen(text);
    }
    TextOut out(dst, Min(size, kLineMax + 1));
    PutChars(out, text, end, false);
}

} // namespace WzMisc
