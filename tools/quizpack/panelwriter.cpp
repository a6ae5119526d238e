// panelwriter.cpp -- the typing dictionary, duplicate table and panel touch groups
#include "panelwriter.h"

#include "quizpackwriter.h"

namespace QuizPack {

TypingDictSource DevTypingDict()
{
    // The literals compile to Shift-JIS (CP932), the bytes the panel reads.
    TypingDictSource s;
    s.rows = {
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょゎー",
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
        "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポァィゥェォッャュョヮヴ",
        "日本東京大阪京都北海道山川田中村木林森花鳥風月雨雪空海星火水土金石人口手足目耳心年時分上下左右"
        "春夏秋冬朝昼夜白黒赤青緑黄色王子国語数学理科社会音楽美術家族友達先生学校",
        "０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ",
    };
    s.dupRows = {"ぢじ", "づず", "をお", "ヂジ", "ヅズ", "ヲオ", "ゎわ", "ヮワ"};
    return s;
}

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

bool WriteTypingDict(const std::string& dir, const TypingDictSource& source)
{
    return WriteFile(dir + "easytyping_d_anslist.txt", TypingDictText(source.rows)) &&
           WriteFile(dir + "easytyping_d_duplicatetbl.txt", TypingDictText(source.dupRows));
}

std::vector<TouchGroup> PanelTouchGroups()
{
    auto column = [](const char* name, int32_t n) {
        TouchGroup g{name, {}};
        for (int32_t i = 0; i < n; i++) {
            g.rects.push_back({"ANSWER", uint32_t(i), 0, 212, 370 + 72 * i, 812, 430 + 72 * i});
        }
        return g;
    };
    TouchGroup two{"quiz/yontaku_2taku", {{"ANSWER", 0, 0, 234, 344, 490, 536}, {"ANSWER", 1, 0, 534, 344, 790, 536}}};
    TouchGroup pictures{"quiz/yontaku_picture", {}};
    for (int32_t i = 0; i < 4; i++) {
        pictures.rects.push_back({"ANSWER", uint32_t(i), 0, 130 + 384 * (i % 2), 300 + 160 * (i / 2),
                                  382 + 384 * (i % 2), 426 + 160 * (i / 2)});
    }
    std::vector<TouchGroup> groups = {column("quiz/yontaku", 4), two, pictures};
    for (const char* name : {"quiz/typing_d", "quiz/typing_d_mini", "quiz/typing_d_doubles"}) {
        TouchGroup keys{name, {}};
        for (int32_t i = 0; i < 4; i++) {
            keys.rects.push_back({"KEY", uint32_t(i), 0, 160 + 180 * i, 520, 320 + 180 * i, 600});
        }
        groups.push_back(keys);
    }
    for (const TouchGroup& g : FourPlayerTouchGroups()) {
        groups.push_back(g);
    }
    return groups;
}

std::vector<TouchGroup> FourPlayerTouchGroups()
{
    // Places in two columns from (240, 340), 280 x 60 apart; the side buttons beside them.
    auto places = [](TouchGroup g, int32_t n) {
        for (int32_t i = 0; i < n; i++) {
            const int32_t x = FOURP_PLACE_X + FOURP_PLACE_DX * (i % 2), y = FOURP_PLACE_Y + FOURP_PLACE_DY * (i / 2);
            g.rects.push_back({"button", uint32_t(i), 0, x, y, x + FOURP_PLACE_W, y + FOURP_PLACE_H});
        }
        return g;
    };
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
        places({"quiz/tatou_doubt_6", {decide}}, 6),
        places({"quiz/divide_03", {pass, keep, twice}}, 3),
        places({"quiz/divide_04", {pass, keep, twice}}, 4),
        places({"quiz/divide_05", {pass, keep, twice}}, 5),
    };
    TouchGroup doubt{"quiz/tatou_doubt", {}};
    for (int32_t d = 0; d < 4; d++) {
        doubt.rects.push_back({"doubt", uint32_t(d), 0, 256 * d + 20, 600, 256 * d + 236, 700});
    }
    groups.push_back(doubt);
    groups.push_back({"quiz/yontaku_pass", {{"PASS", 0, 0, 820, 660, 960, 740}}});
    return groups;
}

} // namespace QuizPack
