// fakecards.cpp -- the stand-in store's cards known beforehand, read from their text
#include "hostsim/master/fakecards.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "hostsim/master/internal/textfields.h"

// Turns the store's card text into maps keyed by access code, and writes two of its record kinds
// as lines of that text. The parser gives every line to one callback, which picks a branch by the
// line's kind word, reads the fields into locals and stores them only after the whole line has
// passed, so a refused line leaves the data as it was. A later line with the same key replaces the
// earlier one. The quiz and app writers use the kind words and field order that the parser's
// branches expect.
FakeCardData FakeCards_Parse(const std::string& text, std::string* errors)
{
    using fakestore::Ends;
    using fakestore::Int;
    using fakestore::Unsigned;
    FakeCardData data;
    fakestore::ForEachLine(text, errors, [&data](const std::string& what, std::istringstream& in) {
        uint32_t code = 0;
        if (what == "ranking") {
            int32_t category = 0, value = 0, position = 0;
            if (!Unsigned(in, &code) || !Int(in, &category) || !Int(in, &value) || !Int(in, &position) || !Ends(in)) {
                return false;
            }
            data.rankings[{code, category, value}] = position;
            return true;
        }
        // The words of a record, little-endian, and nothing after them.
        const auto words = [&in](int32_t count, std::string* bytes) {
            // Shifting puts the low byte first on any machine: 0x04030201 becomes the bytes 01 02
            // 03 04. A quiz record's 31 words therefore give exactly 124 bytes.
            for (int32_t i = 0; i < count; ++i) {
                uint32_t w = 0;
                if (!Unsigned(in, &w)) {
                    return false;
                }
                for (int32_t b = 0; b < 4; ++b) {
                    bytes->push_back(char(w >> (8 * b) & 0xFF));
                }
            }
            return Ends(in);
        };
        // A record of one of the card's kinds or genres: the card, its index, its words.
        const auto indexed = [&in, &code, &words](int32_t indexes, int32_t count,
                                                  std::map<std::pair<uint32_t, int32_t>, std::string>* into) {
            // The bound follows from the table's size, so 41 quiz kinds allow the indexes 0 to 40.
            // The words are read from where the index ended, in the same stream.
            int32_t index = 0;
            std::string bytes;
            if (!Unsigned(in, &code) || !Int(in, &index, 0, indexes - 1) || !words(count, &bytes)) {
                return false;
            }
            (*into)[{code, index}] = bytes;
            return true;
        };
        if (what == "quiz") {
            return indexed(FAKE_CARD_QUIZ_KINDS, FAKE_CARD_QUIZ_WORDS, &data.quiz);
        }
        if (what == "genre") {
            return indexed(FAKE_CARD_GENRES, FAKE_CARD_GENRE_WORDS, &data.genre);
        }
        if (what == "items" || what == "titles") {
            if (!Unsigned(in, &code)) {
                return false;
            }
            std::vector<uint16_t> ids;
            // Each word gets a stream of its own, so that the end of the list can be told from a
            // bad id: running out of words ends the loop, while a bad word refuses the whole line.
            for (std::string word; in >> word;) {
                std::istringstream one(word);
                int32_t id = 0;
                if (!Int(one, &id, 0, 0xFFFF)) {
                    return false;
                }
                ids.push_back(uint16_t(id));
            }
            // A card without ids is refused, so an entry in either map holds at least one id.
            if (ids.empty()) {
                return false;
            }
            (what == "items" ? data.items : data.titles)[code] = ids;
            return true;
        }
        if (what == "app") {
            std::string bytes;
            if (!Unsigned(in, &code) || !words(FAKE_CARD_APP_WORDS, &bytes)) {
                return false;
            }
            data.app[code] = bytes;
            return true;
        }
        if (what == "mobile") {
            FakeCardData::Mobile m;
            // Read as 32-bit numbers and narrowed only after the range check. Streaming into a
            // uint8_t directly would take one character, not a number.
            int32_t emblem = 0, frame = 0;
            if (!Unsigned(in, &code) || !Unsigned(in, &m.mobileId) || !Unsigned(in, &m.teamId) ||
                !Int(in, &emblem, 0, 0xFFFF) || !Int(in, &frame, 0, 0xFF) || !(in >> m.teamName) ||
                m.teamName.size() > FAKE_CARD_TEAM_NAME || !Ends(in)) {
                return false;
            }
            m.emblem = uint16_t(emblem);
            m.frame = uint8_t(frame);
            data.mobile[code] = m;
            return true;
        }
        if (what == "teamquiz") {
            FakeCardData::TeamQuiz q;
            int32_t count = 0;
            std::string rest;
            // The text may contain blanks, so it is taken with getline and not word by word. That
            // uses up the line, which is why no check for its end follows.
            if (!Unsigned(in, &code) || !Int(in, &count, 1, 0xFF) || !Unsigned(in, &q.id) || !std::getline(in, rest)) {
                return false;
            }
            // A line of blanks and a carriage return holds no text.
            const size_t first = rest.find_first_not_of(" \t\r");
            const size_t last = rest.find_last_not_of(" \t\r");
            // The test for npos has to come first: without a visible character the length computed
            // from first and last would mean nothing.
            if (first == std::string::npos || last - first + 1 > FAKE_CARD_TEAM_QUIZ_TEXT) {
                return false;
            }
            q.count = uint8_t(count);
            q.text = rest.substr(first, last - first + 1);
            // One byte replaces one byte, so the length checked above still holds: " A|B\r" has
            // first 1 and last 3, is cut to "A|B" and stored as "A\nB".
            std::replace(q.text.begin(), q.text.end(), '|', '\n');
            data.teamQuiz[code] = q;
            return true;
        }
        if (what == "event") {
            FakeCardData::Event e;
            if (!Unsigned(in, &code) || !Int(in, &e.eventId, 1, 0x7FFFFFFF) || !Int(in, &e.floor, 0, 998) ||
                !Int(in, &e.floorMax, 0, 998) || !Int(in, &e.tickets, 0, 99) || !Ends(in)) {
                return false;
            }
            data.events[code] = e;
            return true;
        }
        if (what == "reissue") {
            FakeCardData::Reissue r;
            if (!Unsigned(in, &code) || !(in >> r.password) || r.password.size() > FAKE_CARD_PASSWORD ||
                !Unsigned(in, &r.code)) {
                return false;
            }
            // The image is optional: when no further word comes, r.image stays empty and the line
            // is still taken.
            if (std::string hex; in >> hex) {
                if (hex.size() != 2 * FAKE_CARD_IMAGE ||
                    hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                    return false;
                }
                // Two digits make one byte, so 1960 digits give 980 and "0A" gives 10. The checks
                // above guarantee full pairs of hex digits, without which stoi could throw.
                for (size_t i = 0; i < hex.size(); i += 2) {
                    r.image.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
                }
            }
            if (!Ends(in)) {
                return false;
            }
            data.reissues[code] = r;
            return true;
        }
        if (what == "account") {
            uint32_t user = 0;
            // User id 0 is refused, so a card found in the accounts map has a nonzero id.
            if (!Unsigned(in, &code) || !Unsigned(in, &user) || user == 0 || !Ends(in)) {
                return false;
            }
            data.accounts[code] = user;
            return true;
        }
        // A kind word that no branch knows is refused in the same way as a bad field.
        return false;
    });
    return data;
}

namespace {
// Writes the words in decimal after the head, each with a blank before it: "app 0x0000002A" with
// the words 1 and 2 gives "app 0x0000002A 1 2" and a newline.
std::string RecordLine(const char* head, const uint32_t* words, int32_t count)
{
    std::string line = head;
    for (int32_t i = 0; i < count; ++i) {
        line += " " + std::to_string(words[i]);
    }
    return line + "\n";
}
} // namespace

// The array size in the parameter is not enforced by the language: the caller must supply 31
// words. The kind is written as given, though the parser takes only 0 to 40.
std::string FakeCards_QuizLine(uint32_t accessCode, int32_t kind, const uint32_t words[FAKE_CARD_QUIZ_WORDS])
{
    char head[48];
    // The longest head, with an 11-character kind, needs 27 characters and the terminator, so it
    // fits.
    snprintf(head, sizeof head, "quiz 0x%08X %d", unsigned(accessCode), int(kind));
    return RecordLine(head, words, FAKE_CARD_QUIZ_WORDS);
}

// Needs 63 words from the caller, and has no index, since a card has one application record.
std::string FakeCards_AppLine(uint32_t accessCode, const uint32_t words[FAKE_CARD_APP_WORDS])
{
    char head[32];
    snprintf(head, sizeof head, "app 0x%08X", unsigned(accessCode));
    return RecordLine(head, words, FAKE_CARD_APP_WORDS);
}
