// fakecards_fuzz.cpp -- libFuzzer target: any text as the stand-in store's cards known beforehand
// (wzfakemaster --cards), read and checked for what the store relies on
//
// Input: the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "hostsim/master/fakecards.h"

// Whatever the parser keeps must satisfy the checks below. Rejected lines are no failure: errors
// only collects their messages and is not examined. The text is built with its explicit size, so
// zero bytes inside the input reach the parser and no terminator is needed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string errors;
    const FakeCardData d = FakeCards_Parse(std::string(reinterpret_cast<const char*>(data), size), &errors);
    // The second half of the key is an index below FAKE_CARD_QUIZ_KINDS, and each blob is exactly
    // that many four-byte words, never a shorter row. Genre blobs follow the same rule with their
    // own limits.
    for (const auto& [key, bytes] : d.quiz) {
        if (key.second < 0 || key.second >= FAKE_CARD_QUIZ_KINDS || bytes.size() != size_t(4 * FAKE_CARD_QUIZ_WORDS)) {
            abort();
        }
    }
    for (const auto& [key, bytes] : d.genre) {
        if (key.second < 0 || key.second >= FAKE_CARD_GENRES || bytes.size() != size_t(4 * FAKE_CARD_GENRE_WORDS)) {
            abort();
        }
    }
    // User 0 must not survive parsing; the bad seed's "account 0x1 0" tries it.
    for (const auto& [code, user] : d.accounts) {
        if (user == 0) {
            abort();
        }
    }
    // The text may be exactly FAKE_CARD_TEAM_QUIZ_TEXT bytes long but no longer, and blank text
    // must not be kept.
    for (const auto& [code, q] : d.teamQuiz) {
        if (q.count == 0 || q.text.empty() || q.text.size() > FAKE_CARD_TEAM_QUIZ_TEXT) {
            abort();
        }
    }
    // Both floors may be 0 to 998 and tickets 0 to 99, ends included. The bad seed's 999 and 100
    // sit just past these. Each floor is checked by itself, not against the other.
    for (const auto& [code, e] : d.events) {
        if (e.eventId < 1 || e.floor < 0 || e.floor > 998 || e.floorMax < 0 || e.floorMax > 998 || e.tickets < 0 ||
            e.tickets > 99) {
            abort();
        }
    }
    // A kept team name has at least one byte and at most FAKE_CARD_TEAM_NAME; the bad seed offers
    // one of 33 characters.
    for (const auto& [code, m] : d.mobile) {
        if (m.teamName.empty() || m.teamName.size() > FAKE_CARD_TEAM_NAME) {
            abort();
        }
    }
    return 0;
}

// The good seed builds its quiz and app lines with the store's own line writers, so they follow
// the parser's format. The bad seed holds near misses, such as wrong counts, numbers out of range
// and missing fields. Its last line is sized from the constant plus one, so it stays just over the
// limit if that changes.
WZ_FUZZ_SEEDS
{
    const uint32_t words[FAKE_CARD_QUIZ_WORDS] = {12, 9, 1, 4, 0, 0, 0, 0, 0, 3, 2, 1, 0};
    uint32_t app[FAKE_CARD_APP_WORDS] = {};
    app[58] = 16;
    WzFuzzSeed("cards.txt", "ranking 0x01020308 16 0 3 # national\n" + FakeCards_QuizLine(0x01020308u, 16, words) +
                                "items 0x01020308 2001 4001\ntitles 0x01020308 1001 1002 1028\n" +
                                FakeCards_AppLine(0x01020308u, app) + "mobile 0x01020308 7 42 187 3 DEVTEAM\n" +
                                "teamquiz 0x01020308 12 0x5150 [teamquiz]|question = TEAM QUESTION|correct = 1\n" +
                                "account 0x01020308 70001\nevent 0x01020308 100 22 30 3\n" +
                                "genre 0x01020308 3 320 30 40 0 0 0 0 0 0 0 0 0 0 0\n");
    WzFuzzSeed("bad.txt",
               std::string("ranking 0x1 16\nquiz 0x1 41 1 2\nquiz 0x1 3 -1\nprize 1\nitems 0x1\nitems 0x1 "
                           "65536\napp 0x1 1 2 3\ntitles 0x1\ntitles 0x1 65536\n"
                           "mobile 0x1 7 42 65536 3 T\nmobile 0x1 7 42 1 256 T\nmobile 0x1 7 42 1 3\n"
                           "mobile 0x1 7 42 1 3 ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\nmobile 0x1 7 42 1 3 A B\n"
                           "account 0x1 0\naccount 0x1\naccount 0x1 2 3\n"
                           "event 0x1 0 22 30 3\nevent 0x1 100 999 30 3\nevent 0x1 100 22 30 100\n"
                           "event 0x1 100 22 30\nevent 0x1 100 22 30 3 4\n"
                           "teamquiz 0x1 0 5 T\nteamquiz 0x1 256 5 T\nteamquiz 0x1 1 5\n"
                           "teamquiz 0x1 1 5 \t \r\nteamquiz 0x1 1 -5 T\n"
                           "genre 0x1 8 1 2 3 4 5 6 7 8 9 10 11 12 13 14\ngenre 0x1 -1 1\ngenre 0x1 3 1 2\n") +
                   "teamquiz 0x1 1 5 " + std::string(FAKE_CARD_TEAM_QUIZ_TEXT + 1, 'q') + "\n");
}
