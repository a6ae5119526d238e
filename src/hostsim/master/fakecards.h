// fakecards.h -- what the stand-in store knows of particular cards before they come: a card's
// positions in the rankings, its quiz kinds' statistics and its application record (the bonus stamp
// card, the map), as the player-data server would hold them for a player who has played elsewhere
//
// A development store reads them from a text file (wzfakemaster --cards FILE), one item a line,
// numbers separated by blanks, "#" starting a comment:
//   ranking <access code> <category> <value> <position>   (the ranking answer's position, 0 first)
//   quiz <access code> <kind 0-40> <word 0> ... <word 30>  (the kind's record: its 124 bytes as 31
//                                                          little-endian words)
//   items <access code> <part id 0-65535> ...            (the costume parts the player owns, as the
//                                                          item list answers them; one line a card)
//   titles <access code> <title id 0-65535> ...          (the titles the player owns, as the title
//                                                          list answers them; one line a card)
//   app <access code> <word 0> ... <word 62>               (the application record's 252 bytes)
//   genre <access code> <genre 0-7> <word 0> ... <word 13> (the genre's record of quiz statistics:
//                                                          its 56 bytes, the month's best points first)
//   mobile <access code> <mobile id> <team id> <emblem 0-65535> <frame 0-255> <team name>
//                                                          (the mobile site's member and team, as the
//                                                          mobile property answers them: a team id of
//                                                          0 no team; the name one word of 1-31 bytes)
//   teamquiz <access code> <count 1-255> <question id> <text>
//                                                          (the team's question owed to the card's
//                                                          player, with the mobile property: its
//                                                          count, id and text, the text the rest of
//                                                          the line, "|" between its lines, at most
//                                                          1312 bytes: the answer's block)
//   account <access code> <user id 1-...>                  (the card's account: the user id it is
//                                                          answered, the same in every run)
//   event <access code> <event id 1-...> <floor 0-998> <highest floor 0-998> <tickets 0-99>
//                                                          (the card's record of the running event, as
//                                                          the event record answers it: where it
//                                                          stands in the tower, one line a card)
//   reissue <access code> <password> <reissue code> [<image>]
//                                                          (a card the store holds a reissue for,
//                                                          as the card property answers it: the card
//                                                          password of 1-16 bytes its owner types,
//                                                          and the reissue code; with the card image
//                                                          it keeps for that code, 980 bytes in hex,
//                                                          the reissue is granted, else refused)
// The access code is the card's, as the cabinet asks for its user id. What the card commits later
// is kept over its quiz and application records. A line that does not read whole is passed over and named in the
// error text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

constexpr int32_t FAKE_CARD_QUIZ_KINDS = 41;
constexpr int32_t FAKE_CARD_QUIZ_WORDS = 31;
constexpr int32_t FAKE_CARD_APP_WORDS = 63;
constexpr int32_t FAKE_CARD_GENRES = 8;
constexpr int32_t FAKE_CARD_GENRE_WORDS = 14;
constexpr size_t FAKE_CARD_TEAM_NAME = 31;        // the answer's 32-byte field with its terminator
constexpr size_t FAKE_CARD_TEAM_QUIZ_TEXT = 1312; // the answer's block (NET_PACK_BLOCK_MAX)
constexpr size_t FAKE_CARD_PASSWORD = 16;         // the card property's 16-byte text
constexpr size_t FAKE_CARD_IMAGE = 980;           // a card image

struct FakeCardData {
    // By access code, category and value: the position.
    std::map<std::tuple<uint32_t, int32_t, int32_t>, int32_t> rankings;
    // By access code and kind: the record's bytes.
    std::map<std::pair<uint32_t, int32_t>, std::string> quiz;
    // By access code: the owned parts' ids.
    std::map<uint32_t, std::vector<uint16_t>> items;
    // By access code: the owned titles' ids.
    std::map<uint32_t, std::vector<uint16_t>> titles;
    // By access code: the application record's bytes.
    std::map<uint32_t, std::string> app;
    // By access code and genre: the genre record's bytes.
    std::map<std::pair<uint32_t, int32_t>, std::string> genre;
    // By access code: the mobile site's member and team.
    struct Mobile {
        uint32_t mobileId = 0, teamId = 0;
        uint16_t emblem = 0;
        uint8_t frame = 0;
        std::string teamName; // at most FAKE_CARD_TEAM_NAME bytes
    };
    std::map<uint32_t, Mobile> mobile;
    // By access code: the team's question the mobile property brings.
    struct TeamQuiz {
        uint8_t count = 0;
        uint32_t id = 0;
        std::string text; // its lines apart; 1 to FAKE_CARD_TEAM_QUIZ_TEXT bytes
    };
    std::map<uint32_t, TeamQuiz> teamQuiz;
    // By access code: the user id of the card's account.
    std::map<uint32_t, uint32_t> accounts;
    // By access code: the card's record of the running event.
    struct Event {
        int32_t eventId = 0, floor = 0, floorMax = 0, tickets = 0;
    };
    std::map<uint32_t, Event> events;
    // By access code: the reissue the store holds for the card.
    struct Reissue {
        std::string password; // at most FAKE_CARD_PASSWORD bytes
        uint32_t code = 0;
        std::string image; // FAKE_CARD_IMAGE bytes, or none: the reissue refused
    };
    std::map<uint32_t, Reissue> reissues;
};

// Reads the text; the lines it passed over are described in *errors (one a line) when given.
FakeCardData FakeCards_Parse(const std::string& text, std::string* errors = nullptr);
// A quiz line of a record (the words of its image).
std::string FakeCards_QuizLine(uint32_t accessCode, int32_t kind, const uint32_t words[FAKE_CARD_QUIZ_WORDS]);
// An app line of a record (the words of its image).
std::string FakeCards_AppLine(uint32_t accessCode, const uint32_t words[FAKE_CARD_APP_WORDS]);
