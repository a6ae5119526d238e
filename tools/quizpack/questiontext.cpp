// questiontext.cpp -- the question text reader and the UTF-8 to Shift-JIS conversion
#include "questiontext.h"

#include <iconv.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "pictures.h"
#include "quizdata/packformat.h"

namespace QuizPack {

namespace {

// Reads a line-based question text into a QuizSet, turning its UTF-8 into Shift-JIS.
// ReadQuestionText takes a keyword off each line with Word, converts the remainder with Convert
// and then acts on the keyword; lines after "question" fill the newest question. Questions and
// index records grow in step, so the last index record belongs to the question being filled.
// Helpers report through Fail, and the first error ends the reading. A last pass over the index
// checks that serials are unique.
constexpr uint32_t kPictureSize = 64;
constexpr uint32_t kGroup1 = 0x10000, kGroup3 = 0x30000;

// One keyword of the question text: which choice it adds (or which text it sets).
struct ChoiceWord {
    const char* word;
    uint32_t flags; // bit 0 correct, high half the group
    bool picture;   // a picture name comes first
    bool number;    // a value comes first
};
// ReadQuestionText tries the whole table for each line, so words must be unique and differ from
// the other keywords. "reading" gives flags 0x10001: group 1, correct.
constexpr ChoiceWord kChoiceWords[] = {
    {"right", 1, false, false},      {"wrong", 0, false, false},           {"reading", kGroup1 | 1, false, false},
    {"hint", kGroup3, false, false}, {"kanji", kGroup3 | 1, false, false}, {"number", 1, false, true},
    {"rightpic", 1, true, false},    {"wrongpic", 0, true, false},
};
// The position is the index into a question's texts.
constexpr const char* kTextWords[4] = {"text", "text2", "text3", "text4"};

bool Fail(std::string* error, int line, const std::string& why)
{
    *error = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + why;
    return false;
}

// A whole decimal number within lo..hi.
bool Number(const std::string& s, long lo, long hi, long* out)
{
    char* end = nullptr;
    // The empty string is handled first because end is then still null. Text after the digits, as
    // in "12a", leaves *end nonzero and is refused; *out is written only on success.
    const long v = s.empty() ? 0 : strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != 0 || v < lo || v > hi) {
        return false;
    }
    *out = v;
    return true;
}

// The first word of rest, which keeps what follows the blanks after it.
std::string Word(std::string& rest)
{
    // "right  a b" returns "right" and leaves "a b"; with no blank, or only blanks after the word,
    // rest becomes empty. A leading blank would yield an empty word, so callers pass trimmed text.
    const size_t end = rest.find_first_of(" \t");
    const std::string w = rest.substr(0, end);
    const size_t next = end == std::string::npos ? end : rest.find_first_not_of(" \t", end);
    rest = next == std::string::npos ? "" : rest.substr(next);
    return w;
}

// The conversion, lines counted from firstLine.
bool Convert(const std::string& utf8, int firstLine, std::string* out, std::string* error)
{
    // Converts one character at a time so that an error can quote the offending character and its
    // line. On failure, out keeps the part already converted. It must not be the input string, as
    // it is cleared before reading starts.
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1)) {
        return Fail(error, 0, "no UTF-8 to CP932 converter on this system");
    }
    out->clear();
    int line = firstLine;
    size_t at = 0;
    while (at < utf8.size()) {
        const uint8_t lead = uint8_t(utf8[at]);
        // The length comes from the lead byte alone; iconv rejects malformed sequences such as a
        // stray continuation byte.
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char* src = const_cast<char*>(utf8.data() + at);
        // A character cut off at the end of the text is limited to the bytes present, which iconv
        // then reports as incomplete.
        size_t left = n < utf8.size() - at ? n : utf8.size() - at;
        char buf[8];
        char* dst = buf;
        size_t room = sizeof buf;
        if (iconv(cd, &src, &left, &dst, &room) == size_t(-1) || left != 0) {
            iconv_close(cd);
            return Fail(error, line, "\"" + utf8.substr(at, n) + "\" has no Shift-JIS (CP932) form");
        }
        // room is what iconv left unused, so the difference is the number of bytes written.
        out->append(buf, sizeof buf - room);
        line += utf8[at] == '\n' ? 1 : 0;
        at += n;
    }
    iconv_close(cd);
    return true;
}

} // namespace

bool ToShiftJis(const std::string& utf8, std::string* out, std::string* error) { return Convert(utf8, 1, out, error); }

// Appends to set without clearing it, and a failure leaves in it what was read before the bad
// line. set->base must be filled in beforehand, since default serials count up from it.
bool ReadQuestionText(const std::string& utf8, QuizSet* set, std::string* error)
{
    std::map<std::string, int32_t> pictures; // name -> entry of the image archive
    // Draws each name once and lets later uses share the entry. The key is the name as written, so
    // "circle" and "circle:black" become two entries. Failed names aren't stored.
    auto picture = [&](const std::string& name, int line, int32_t* entry) {
        auto found = pictures.find(name);
        if (found != pictures.end()) {
            *entry = found->second;
            return true;
        }
        std::string why;
        std::vector<uint8_t> dds = DrawPicture(name, kPictureSize, &why);
        if (dds.empty()) {
            return Fail(error, line, why);
        }
        *entry = int32_t(set->imageFiles.size());
        pictures[name] = *entry;
        set->imageFiles.push_back(dds);
        return true;
    };
    std::stringstream lines(utf8);
    std::string raw;
    Question* q = nullptr;
    for (int line = 1; std::getline(lines, raw); line++) {
        // getline splits at '\n' only, so a CRLF file leaves a '\r' that would end up in the text.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') {
            continue;
        }
        std::string rest = raw.substr(first);
        const std::string word = Word(rest);
        std::string text;
        if (!Convert(rest, line, &text, error)) {
            return false;
        }
        // This also covers credits and choices: they store a tail of the same remainder, whose
        // conversion can't be longer than the whole.
        if (text.size() >= size_t(PackFormat::kTextBuffer)) {
            return Fail(error, line,
                        "a text of " + std::to_string(text.size()) + " Shift-JIS bytes: at most " +
                            std::to_string(PackFormat::kTextBuffer - 1) + " fit");
        }
        if (word == "credit") {
            long n = 0;
            const std::string number = Word(rest);
            if (!Number(number, 0, 999999, &n) || rest.empty()) {
                return Fail(error, line, "credit NUMBER TEXT is wanted");
            }
            // Converted again because text still begins with the number.
            if (!Convert(rest, line, &text, error)) {
                return false;
            }
            set->credits.push_back({int32_t(n), text});
            continue;
        }
        if (word == "question") {
            long f = 0, g = 0, l = 0;
            // Separate declarators are evaluated left to right, so the three words come off rest
            // in order.
            const std::string fs = Word(rest), gs = Word(rest), ls = Word(rest);
            if (!Number(fs, 0, 255, &f) || !Number(gs, 0, 7, &g) || !(Number(ls, 0, 5, &l) || ls == "255") ||
                !rest.empty()) {
                return Fail(error, line, "question FORMAT(0-255) GENRE(0-7) LEVEL(0-5 or 255) is wanted");
            }
            // Number refuses 255 as a level and leaves l at 0, so it is set here.
            l = ls == "255" ? 255 : l;
            set->questions.emplace_back();
            // Adding a question may move the vector's elements, so q is taken anew each time.
            q = &set->questions.back();
            // With base 1000 the third question gets serial 1002, which a "serial" line may
            // replace.
            const uint32_t serial = uint32_t(set->base) + uint32_t(set->questions.size() - 1);
            set->index.push_back(IndexRecord(serial, uint8_t(f), uint8_t(g), uint8_t(l)));
            continue;
        }
        if (q == nullptr) {
            return Fail(error, line, "\"" + word + "\" before the first question");
        }
        // Set by whichever group of keywords takes the word; if none does, the line is an error.
        bool known = false;
        for (int i = 0; i < 4; i++) {
            if (word == kTextWords[i]) {
                // A repeated keyword overwrites the earlier text.
                q->texts[i] = text;
                known = true;
            }
        }
        if (word == "image") {
            if (!picture(rest, line, &q->imageNo)) {
                return false;
            }
            known = true;
        } else if (word == "serial") {
            long v = 0;
            if (!Number(rest, 1, 0x7FFFFFFF, &v)) {
                return Fail(error, line, "serial 1-2147483647 is wanted");
            }
            // Compares only with questions read so far; a clash with a later default serial is
            // found after the loop.
            for (const auto& r : set->index) {
                if ((r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == uint32_t(v)) {
                    return Fail(error, line, "serial " + rest + " is taken");
                }
            }
            auto& r = set->index.back();
            for (int i = 0; i < 4; i++) {
                // Lowest byte first, as the comparison above reads it: 300 becomes 2C 01 00 00.
                r[size_t(4 + i)] = uint8_t(uint32_t(v) >> (8 * i));
            }
            known = true;
        } else if (word == "flags") {
            long v = 0;
            if (!Number(rest, 0, 255, &v)) {
                return Fail(error, line, "flags 0-255 is wanted");
            }
            q->flags = uint8_t(v);
            known = true;
        }
        for (const ChoiceWord& c : kChoiceWords) {
            if (word != c.word) {
                continue;
            }
            Choice choice;
            choice.flags = c.flags;
            // Word takes the picture's name off rest, so only what follows becomes the choice's
            // text: "rightpic star:red Yes" stores "Yes".
            if (c.picture && !picture(Word(rest), line, &choice.imageNo)) {
                return false;
            }
            long v = 0;
            // The range fits an int32_t; choices without a number keep the value 0.
            if (c.number && !Number(Word(rest), -2000000000L, 2000000000L, &v)) {
                return Fail(error, line, "number VALUE TEXT is wanted");
            }
            choice.value = int32_t(v);
            if (!Convert(rest, line, &choice.text, error)) {
                return false;
            }
            // Checked before adding, so exactly kMaxChoices choices are accepted.
            if (q->choices.size() >= size_t(PackFormat::kMaxChoices)) {
                return Fail(error, line, "more than " + std::to_string(PackFormat::kMaxChoices) + " choices");
            }
            q->choices.push_back(choice);
            known = true;
        }
        if (!known) {
            return Fail(error, line, "unknown keyword \"" + word + "\"");
        }
    }
    if (set->questions.empty()) {
        return Fail(error, 0, "no question");
    }
    std::map<uint32_t, size_t> serials;
    for (size_t i = 0; i < set->index.size(); i++) {
        const auto& r = set->index[i];
        const uint32_t serial = r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24;
        // With base 1, question 1 may take serial 2 before question 2 receives it by default.
        // emplace then keeps the first entry, and the message names questions 1 and 2.
        if (!serials.emplace(serial, i).second) {
            return Fail(error, 0,
                        "questions " + std::to_string(serials[serial] + 1) + " and " + std::to_string(i + 1) +
                            " have the serial " + std::to_string(serial));
        }
    }
    return true;
}

} // namespace QuizPack
