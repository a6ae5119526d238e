// panelwriter.cpp -- the typing dictionary, duplicate table and panel touch groups
#include "panelwriter.h"

#include <utility>

#include "quizpackwriter.h"

namespace QuizPack {

// Builds the answer panels' data in memory: character lists for the typing panels and named groups
// of touch rectangles. The Dev functions supply rows, the Text functions join them into one token
// a line, and the Write functions hand that text to WriteFile under a directory prefix. Touch
// groups take another path: they are only returned, and PanelTouchGroups appends what
// FourPlayerTouchGroups builds. A rectangle reads name, id, a zero, then left, top, right and
// bottom. The functions keep no state between calls.
TypingDictSource DevTypingDict()
{
    // The literals compile to Shift-JIS (CP932), the bytes the panel reads.
    TypingDictSource s;
    // Adjacent literals join into one string, so these seven literals make four rows; a comma
    // added inside a pair would split its row in two.
    s.rows = {
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょゎー",
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
        "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポァィゥェォッャュョヮヴ",
        "日本東京大阪京都北海道山川田中村木林森花鳥風月雨雪空海星火水土金石人口手足目耳心年時分上下左右"
        "春夏秋冬朝昼夜白黒赤青緑黄色王子国語数学理科社会音楽美術家族友達先生学校",
        "０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ",
    };
    // No row mixes hiragana with katakana: ぢ is paired with じ, and ヂ with ジ, but the two pairs
    // stay apart.
    s.dupRows = {"ぢじ", "づず", "をお", "ヂジ", "ヅズ", "ヲオ", "ゎわ", "ヮワ"};
    return s;
}

// Puts a break between rows and, if finalBreak is set, after the last: rows "a" and "b" give
// "a\nb\n" or "a\nb". An empty list gives an empty text either way. Rows are copied unchanged, so
// a blank inside one would split its token.
std::string TypingDictText(const std::vector<std::string>& rows, bool finalBreak)
{
    std::string text;
    for (size_t i = 0; i < rows.size(); i++) {
        text += rows[i];
        if (i + 1 < rows.size() || finalBreak) {
            text += "\n";
        }
    }
    return text;
}

// Stops at the first failure: if the answer list can't be written, the duplicate table isn't
// tried; if the second write fails, the first has already been done. The names are simply appended
// to dir, hence its closing '/'.
bool WriteTypingDict(const std::string& dir, const TypingDictSource& source)
{
    return WriteFile(dir + "easytyping_d_anslist.txt", TypingDictText(source.rows)) &&
           WriteFile(dir + "easytyping_d_duplicatetbl.txt", TypingDictText(source.dupRows));
}

// Takes the group from the row's first byte: in CP932 these hiragana start with 0x82 and the
// katakana with 0x83. Five-key rows thus become group 1 or 3, three-key rows 2 or 4. The cast
// matters where char is signed, as 0x82 would then be negative and never match. Literals compiled
// as UTF-8 would put every row in group 3 or 4.
std::vector<EasyAnsRow> DevEasyAnsList()
{
    std::vector<EasyAnsRow> rows;
    const char* const five[] = {"あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの", "はひふへほ",
                                "まみむめも", "らりるれろ", "アイウエオ", "カキクケコ", "サシスセソ", "タチツテト"};
    const char* const three[] = {"やゆよ", "がぎぐ", "ざじず", "だぢづ", "ばびぶ", "ぱぴぷ", "ヤユヨ", "ガギグ"};
    for (const char* r : five) {
        rows.push_back({(unsigned char)r[0] == 0x82 ? 1 : 3, r});
    }
    for (const char* r : three) {
        rows.push_back({(unsigned char)r[0] == 0x82 ? 2 : 4, r});
    }
    return rows;
}

// The group becomes a single character, so it must stay within 0-9. Group 1 with five kana gives a
// token of 11 bytes.
std::string EasyAnsListText(const std::vector<EasyAnsRow>& rows)
{
    std::vector<std::string> tokens;
    for (const EasyAnsRow& r : rows) {
        tokens.push_back(std::string(1, char('0' + r.group)) + r.chars);
    }
    return TypingDictText(tokens);
}

bool WriteEasyAnsList(const std::string& dir, const std::vector<EasyAnsRow>& rows)
{
    return WriteFile(dir + "easytyping_anslist.txt", EasyAnsListText(rows));
}

std::vector<TouchGroup> PanelTouchGroups()
{
    // Buttons are 60 high at a step of 72, which leaves gaps of 12: button 0 covers y 370-430,
    // button 3 y 586-646.
    auto column = [](const char* name, int32_t n) {
        TouchGroup g{name, {}};
        for (int32_t i = 0; i < n; i++) {
            g.rects.push_back({"ANSWER", uint32_t(i), 0, 212, 370 + 72 * i, 812, 430 + 72 * i});
        }
        return g;
    };
    TouchGroup two{"quiz/yontaku_2taku", {{"ANSWER", 0, 0, 234, 344, 490, 536}, {"ANSWER", 1, 0, 534, 344, 790, 536}}};
    TouchGroup pictures{"quiz/yontaku_picture", {}};
    // Counts across, then down: i % 2 picks the column and i / 2 the row, so picture 3 covers x
    // 514-766, y 460-586.
    for (int32_t i = 0; i < 4; i++) {
        pictures.rects.push_back({"ANSWER", uint32_t(i), 0, 130 + 384 * (i % 2), 300 + 160 * (i / 2),
                                  382 + 384 * (i % 2), 426 + 160 * (i / 2)});
    }
    std::vector<TouchGroup> groups = {column("quiz/yontaku", 4), two, pictures};
    // The pass-button panel: the PASS button below the choices (in the fourth place of three).
    for (int32_t n : {4, 3}) {
        TouchGroup g = column(n == 4 ? "quiz/yontakub" : "quiz/yontakub3", n);
        // PASS takes the id and the place after the last answer: id 4 at y 658-718 with four
        // choices, id 3 at y 586-646 with three.
        g.rects.push_back({"PASS", uint32_t(n), 0, 212, 370 + 72 * n, 812, 430 + 72 * n});
        groups.push_back(g);
    }
    // The kana board: keys 0-7 in two rows of four, PASS beside them.
    TouchGroup kana{"quiz/typing_8", {}};
    for (int32_t k = 0; k < 8; k++) {
        kana.rects.push_back({"BUTTON", uint32_t(k), 0, 160 + 150 * (k % 4), 480 + 90 * (k / 4), 290 + 150 * (k % 4),
                              560 + 90 * (k / 4)});
    }
    // Tall enough to span both key rows, whose y ranges are 480-560 and 570-650.
    kana.rects.push_back({"PASS", 8, 0, 780, 480, 900, 650});
    groups.push_back(kana);
    // Today's quiz: three text buttons in a column, or two picture buttons side by side.
    TouchGroup today{"today/today", {}};
    for (int32_t i = 0; i < 3; i++) {
        today.rects.push_back({"button", uint32_t(i), 0, 212, 390 + 80 * i, 812, 450 + 80 * i});
    }
    groups.push_back(today);
    groups.push_back({"today/today2", {{"button", 0, 0, 222, 335, 502, 545}, {"button", 1, 0, 522, 335, 802, 545}}});
    // The three layouts get identical keys, computed from the header's constants: key 0 covers x
    // 160-320 and key 3 x 700-860, all at y 260-320.
    for (const char* name : {"quiz/typing_d", "quiz/typing_d_mini", "quiz/typing_d_doubles"}) {
        TouchGroup keys{name, {}};
        for (int32_t i = 0; i < 4; i++) {
            keys.rects.push_back({"KEY", uint32_t(i), 0, TypingKeyX(i) - TYPING_KEY_W / 2,
                                  TYPING_KEY_Y - TYPING_KEY_H / 2, TypingKeyX(i) + TYPING_KEY_W / 2,
                                  TYPING_KEY_Y + TYPING_KEY_H / 2});
        }
        groups.push_back(keys);
    }
    // The multiple-answer panel's standard layout: four columns of three rows below the time bar,
    // the decide button in the last place.
    for (const auto& [name, slots] : {std::pair<const char*, int32_t>{"quiz/tatou", 10}, {"quiz/tatou_8", 8}}) {
        TouchGroup board{name, {}};
        // Id and place are separate because the decide button has id 0 but stands at place 11:
        // column 3, row 2, centre (830, 564), so x 730-930, y 545-583. Places between the last
        // answer and 11 stay empty.
        auto rect = [](const char* touch, int32_t id, int32_t place) {
            const int32_t x = TatouPlaceX(place), y = TatouPlaceY(place);
            return TouchRect{touch,
                             uint32_t(id),
                             0,
                             x - TATOU_PLACE_W / 2,
                             y - TATOU_PLACE_H / 2,
                             x + TATOU_PLACE_W / 2,
                             y + TATOU_PLACE_H / 2};
        };
        for (int32_t i = 0; i < slots; i++) {
            board.rects.push_back(rect("ANSWER", i, i));
        }
        board.rects.push_back(rect("END_TURN", 0, TATOU_PLACE_DECIDE));
        groups.push_back(board);
    }
    // The doubles' multiple-answer layouts: buttons in two columns of five, the decide button below them.
    for (const char* name :
         {"quiz/tatou_pairtumi", "quiz/tatou_pairtumi_8", "quiz/amanojaku_pair_10", "quiz/amanojaku_pair_8"}) {
        TouchGroup board{name, {}};
        // All four layouts get ten buttons, also those named for eight. Here x and y are the top
        // left corner, not the centre: button 9 covers x 520-920, y 490-540.
        for (int32_t i = 0; i < 10; i++) {
            const int32_t x = 100 + 420 * (i % 2), y = 250 + 60 * (i / 2);
            board.rects.push_back({"ANSWER", uint32_t(i), 0, x, y, x + 400, y + 50});
        }
        board.rects.push_back({"END_TURN", 0, 0, 412, 620, 612, 680});
        groups.push_back(board);
    }
    // The multiple-answer match: two columns of buttons 272 x 80 apart from (375, 374), the end
    // button at (875, 616).
    for (const auto& [name, slots] :
         {std::pair<const char*, int32_t>{"quiz/tatou_match", 10}, {"quiz/tatou_match_8", 8}}) {
        TouchGroup match{name, {}};
        for (int32_t i = 0; i < slots; i++) {
            // The centre this time: button 9 lies at (647, 694) and reaches x 767, left of the end
            // button's edge at 795.
            const int32_t x = 375 + 272 * (i % 2), y = 374 + 80 * (i / 2);
            match.rects.push_back({"panel", uint32_t(i), 0, x - 120, y - 30, x + 120, y + 30});
        }
        match.rects.push_back({"end", 0, 0, 795, 586, 955, 646});
        groups.push_back(match);
    }
    // The hidden-panel board: the answer and pass buttons, then the panels' field.
    groups.push_back({"quiz/wormeaten",
                      {{"answer", 0, 0, 260, 413, 460, 493},
                       {"pass", 1, 0, 510, 413, 710, 493},
                       {"button", 2, 0, 280, 131, 760, 419}}});
    // One call therefore returns the four-player groups too; a caller that adds them again would
    // get each twice.
    for (const TouchGroup& g : FourPlayerTouchGroups()) {
        groups.push_back(g);
    }
    return groups;
}

// The lambda takes its group by value and appends to the rectangles already there, so side buttons
// precede the places in a group's list. The two "_word" groups skip it and hold a side button
// alone.
std::vector<TouchGroup> FourPlayerTouchGroups()
{
    // Places in two columns from (240, 340), 280 x 60 apart; the side buttons beside them.
    auto places = [](TouchGroup g, int32_t n) {
        for (int32_t i = 0; i < n; i++) {
            // Place 9 gets x 520, y 580 and ends at (780, 630), clear of the side buttons from x
            // 820 and of the "fixbutton" pair from y 660.
            const int32_t x = FOURP_PLACE_X + FOURP_PLACE_DX * (i % 2), y = FOURP_PLACE_Y + FOURP_PLACE_DY * (i / 2);
            g.rects.push_back({"button", uint32_t(i), 0, x, y, x + FOURP_PLACE_W, y + FOURP_PLACE_H});
        }
        return g;
    };
    // These three share one rectangle, so a group may hold only one of them; the two "fixbutton"
    // rectangles share a name and are told apart by id.
    const TouchRect decide{"decide", 0, 0, 820, 600, 960, 700};
    const TouchRect drop{"drop", 0, 0, 820, 600, 960, 700};
    const TouchRect pass{"passbutton", 0, 0, 820, 600, 960, 700};
    const TouchRect keep{"fixbutton", 0, 0, 240, 660, 500, 720};
    const TouchRect twice{"fixbutton", 1, 0, 520, 660, 780, 720};
    std::vector<TouchGroup> groups = {
        places({"quiz/amanojaku_6", {}}, 6),
        places({"quiz/amanojaku_8", {}}, 8),
        places({"quiz/amanojaku", {}}, 10),
        places({"quiz/amanojaku_pic6", {}}, 6),
        places({"quiz/v2_tsumikasane", {decide}}, 10),
        places({"quiz/v2_tsumikasane_8", {decide}}, 8),
        places({"quiz/v2_tsumikasane_pic8", {decide}}, 8),
        places({"quiz/tatou_turn_8", {drop}}, 8),
        {"quiz/tatou_turn_word", {drop}},
        {"quiz/v2_tsumikasane_word", {decide}},
        places({"quiz/tatou_doubt_6", {decide}}, 6),
        places({"quiz/divide_03", {pass, keep, twice}}, 3),
        places({"quiz/divide_04", {pass, keep, twice}}, 4),
        places({"quiz/divide_05", {pass, keep, twice}}, 5),
    };
    TouchGroup doubt{"quiz/tatou_doubt", {}};
    for (int32_t d = 0; d < 4; d++) {
        // Four strips 216 wide at a step of 256, with gaps of 40: strip 2 covers x 532-748.
        doubt.rects.push_back({"doubt", uint32_t(d), 0, 256 * d + 20, 600, 256 * d + 236, 700});
    }
    groups.push_back(doubt);
    return groups;
}

} // namespace QuizPack
