// panelwriter.h -- writers of the answer panels' data: the typing dictionary and the duplicate table
// (text files of whitespace-separated tokens, one row a line, in Shift-JIS) and the touch groups of
// the four-choice and dictionary typing panels
#pragma once

#include <string>
#include <vector>

#include "quizpackwriter.h"

namespace QuizPack {

// Rows of characters (Shift-JIS bytes, two per character).
struct TypingDictSource {
    std::vector<std::string> rows;    // row 0: the basic kana
    std::vector<std::string> dupRows; // characters that count as interchangeable
};

// The development data: basic hiragana, katakana, a row of common kanji, full-width digits and
// letters; voiced and small forms that read alike stand in one duplicate row.
TypingDictSource DevTypingDict();
// One token a line; finalBreak false leaves the last line without its line break.
std::string TypingDictText(const std::vector<std::string>& rows, bool finalBreak = true);
// "easytyping_d_anslist.txt" and "easytyping_d_duplicatetbl.txt" into dir (which ends in '/').
bool WriteTypingDict(const std::string& dir, const TypingDictSource& source);

// The easy typing panel's answer list: one token a row, the group digit and up to five characters;
// rows of one group hold corresponding characters in corresponding columns.
struct EasyAnsRow {
    int group;
    std::string chars; // Shift-JIS, two bytes a character
};
// The development list: five-key rows of the kana lines, three-key rows of the voiced ones.
std::vector<EasyAnsRow> DevEasyAnsList();
std::string EasyAnsListText(const std::vector<EasyAnsRow>& rows);
// "easytyping_anslist.txt" into dir (which ends in '/').
bool WriteEasyAnsList(const std::string& dir, const std::vector<EasyAnsRow>& rows);

// The panels' touch groups: "ANSWER" rectangles 0-3 of the four-choice layouts ("quiz/yontaku",
// "quiz/yontaku_2taku" with two, "quiz/yontaku_picture") and "KEY" rectangles 0-3 of the typing
// layouts ("quiz/typing_d", "quiz/typing_d_mini", "quiz/typing_d_doubles"). A choice button i of
// the four-choice column lies at y 400 + 72 i; the keys stand in a row above the association quiz's
// hint board (key k's centre at TypingKeyX(k), TYPING_KEY_Y, TYPING_KEY_W x TYPING_KEY_H). The multiple-answer
// panel's standard layouts ("quiz/tatou" with 10, "quiz/tatou_8" with 8) hold "ANSWER" i at place
// i and "END_TURN" at place TATOU_PLACE_DECIDE (below); the doubles' ("quiz/tatou_pairtumi",
// "quiz/tatou_pairtumi_8", "quiz/amanojaku_pair_10", "quiz/amanojaku_pair_8") hold "ANSWER" 0-9,
// button i at (300 + 420 (i mod 2), 275 + 60 (i / 2)), and "END_TURN" at (512, 650). The pass-button
// panel's groups ("quiz/yontakub", "quiz/yontakub3") add "PASS" below the column; the kana board
// ("quiz/typing_8") has "BUTTON" 0-7 in two rows of four at y 520 and 610 (x 225 + 150 k) and
// "PASS" at (840, 565). Today's quiz: "button" 0-2 of "today/today" at (512, 420 + 80 i), "button"
// 0-1 of "today/today2" at (362, 440) and (662, 440). The hidden-panel board ("quiz/wormeaten"):
// "answer" at (360, 453), "pass" at (610, 453) and "button" over the panels' field (280-760,
// 131-419). The multiple-answer match ("quiz/tatou_match" with 10, "quiz/tatou_match_8" with 8)
// holds "panel" i at (375 + 272 (i mod 2), 374 + 80 (i / 2)), 240 x 60, and "end" at (875, 616).
std::vector<TouchGroup> PanelTouchGroups();
// The multiple-answer panel's standard layout: place p's centre at (TATOU_PLACE_X + TATOU_PLACE_DX *
// (p % TATOU_PLACE_COLUMNS), TATOU_PLACE_Y + TATOU_PLACE_DY * (p / TATOU_PLACE_COLUMNS)), each
// TATOU_PLACE_W x TATOU_PLACE_H: three rows below the quiz screen's question window and time bar.
constexpr int32_t TATOU_PLACE_X = 200, TATOU_PLACE_Y = 480, TATOU_PLACE_DX = 210, TATOU_PLACE_DY = 42;
constexpr int32_t TATOU_PLACE_W = 200, TATOU_PLACE_H = 38, TATOU_PLACE_COLUMNS = 4;
constexpr int32_t TATOU_PLACE_DECIDE = 11;
constexpr int32_t TatouPlaceX(int32_t place) { return TATOU_PLACE_X + TATOU_PLACE_DX * (place % TATOU_PLACE_COLUMNS); }
constexpr int32_t TatouPlaceY(int32_t place) { return TATOU_PLACE_Y + TATOU_PLACE_DY * (place / TATOU_PLACE_COLUMNS); }
// The dictionary typing panel's four keys in a row above the typed answer's row (y 348), the buzzer
// quiz's answering banner (y 352-416) and the nine hint panels (y 448-672), which the association
// quiz keeps shown while its answer is typed; clear of the genre balls' sub-window and the gauge
// below them.
constexpr int32_t TYPING_KEY_X = 240, TYPING_KEY_DX = 180, TYPING_KEY_Y = 290, TYPING_KEY_W = 160, TYPING_KEY_H = 60;
constexpr int32_t TypingKeyX(int32_t key) { return TYPING_KEY_X + TYPING_KEY_DX * key; }
// The four-player rule systems' groups (in PanelTouchGroups too): board places "button" i at
// (FOURP_PLACE_X + FOURP_PLACE_DX * (i % 2), FOURP_PLACE_Y + FOURP_PLACE_DY * (i / 2)), and their
// side buttons ("decide", "drop", "passbutton" at (820-960, 600-700); "fixbutton" 0 and 1 below the
// places; "doubt" d at x 256 d + 20; the four-choice panel's "PASS" at (820-960, 660-740)).
constexpr int32_t FOURP_PLACE_X = 240, FOURP_PLACE_Y = 340, FOURP_PLACE_DX = 280, FOURP_PLACE_DY = 60;
constexpr int32_t FOURP_PLACE_W = 260, FOURP_PLACE_H = 50;
std::vector<TouchGroup> FourPlayerTouchGroups();

} // namespace QuizPack
