// fakecards.cpp -- the stand-in store's cards known beforehand, read from their text
#include "hostsim/master/fakecards.h"

#include <cstdio>
#include <sstream>

#include "hostsim/master/internal/textfields.h"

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
        if (what == "quiz") {
            int32_t kind = 0;
            if (!Unsigned(in, &code) || !Int(in, &kind, 0, FAKE_CARD_QUIZ_KINDS - 1)) {
                return false;
            }
            std::string bytes;
            for (int32_t i = 0; i < FAKE_CARD_QUIZ_WORDS; ++i) {
                uint32_t w = 0;
                if (!Unsigned(in, &w)) {
                    return false;
                }
                for (int32_t b = 0; b < 4; ++b) {
                    bytes.push_back(char(w >> (8 * b) & 0xFF));
                }
            }
            if (!Ends(in)) {
                return false;
            }
            data.quiz[{code, kind}] = bytes;
            return true;
        }
        return false;
    });
    return data;
}

std::string FakeCards_QuizLine(uint32_t accessCode, int32_t kind, const uint32_t words[FAKE_CARD_QUIZ_WORDS])
{
    char head[48];
    snprintf(head, sizeof head, "quiz 0x%08X %d", unsigned(accessCode), int(kind));
    std::string line = head;
    for (int32_t i = 0; i < FAKE_CARD_QUIZ_WORDS; ++i) {
        line += " " + std::to_string(words[i]);
    }
    return line + "\n";
}
