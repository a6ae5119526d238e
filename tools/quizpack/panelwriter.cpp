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
    // The multiple-answer layouts: buttons in two columns of five, the decide button below them.
    for (const char* name : {"quiz/tatou", "quiz/tatou_8", "quiz/tatou_pairtumi", "quiz/tatou_pairtumi_8",
                             "quiz/amanojaku_pair_10", "quiz/amanojaku_pair_8"}) {
        TouchGroup board{name, {}};
        for (int32_t i = 0; i < 10; i++) {
            const int32_t x = 100 + 420 * (i % 2), y = 250 + 60 * (i / 2);
            board.rects.push_back({"ANSWER", uint32_t(i), 0, x, y, x + 400, y + 50});
        }
        board.rects.push_back({"END_TURN", 0, 0, 412, 620, 612, 680});
        groups.push_back(board);
    }
    return groups;
}

} // namespace QuizPack
