// chikindata.cpp -- the closest-number race's gauge sprites and its touch group
#include "tools/devdata/chikindata.h"

namespace wzdev {

namespace {

using Anim = QuizSpriteAnim;
constexpr QuizSpriteKind kPlain = kQuizSpritePlain;
constexpr char kBank[] = "quiz_chickenrace";
constexpr char kSheet[] = "Wz_Quiz_Chikin";
constexpr int32_t kCellElement = 4; // a board's first cell place
constexpr int32_t kCellClips = 8;

// The boards stand at their places, the cells on the boards' elements, the effects and banners
// where the screen places them (their roots at the origin).
const Anim kSprites[] = {
    {kBank, kSheet, "Quiz_Chikin_Frame", 3, kPlain, 14, kChikinOwnBoardX, kChikinBoardY, kChikinBoardW + 20.0f,
     kChikinBoardH + 20.0f},
    {kBank, kSheet, "Quiz_Chikin_MyBoard", 4, kPlain, 1, kChikinOwnBoardX, kChikinBoardY, kChikinBoardW, kChikinBoardH},
    {kBank, kSheet, "Quiz_Chikin_RivalBoard", 3, kPlain, 2, kChikinRivalBoardX, kChikinBoardY, kChikinBoardW,
     kChikinBoardH},
    {kBank, kSheet, "Quiz_Chikin_BoardEffect", 3, kPlain, 14, kChikinRivalBoardX, kChikinBoardY, kChikinBoardW + 20.0f,
     kChikinBoardH + 20.0f},
    {kBank, kSheet, "Quiz_Chikin_Cell", kCellClips, kPlain, kChikinDrainedCell, 0, 0, kChikinCellW, kChikinCellH},
    {kBank, kSheet, "Quiz_Chikin_Roulette", 6, kPlain, 10, 512, 470, 160, 48},
    {kBank, kSheet, "Quiz_Chikin_MyIndicator", 5, kPlain, 6, kChikinOkX, kChikinOkY, kChikinOkW, kChikinOkH},
    {kBank, kSheet, "Quiz_Chikin_RivalIndicator", 3, kPlain, 7, kChikinRivalBoardX, kChikinOkY, kChikinOkW, kChikinOkH},
    {kBank, kSheet, "Quiz_Chikin_Win", 3, kPlain, 12, 0, 0, 220, 80},
    {kBank, kSheet, "Quiz_Chikin_Over", 3, kPlain, 13, 0, 0, 220, 80},
    {kBank, kSheet, "Quiz_Chikin_Banner", 4, kPlain, 15, 0, 0, 240, 60},
};

QuizBankOptions Options()
{
    QuizBankOptions o;
    // A sprite attached to an element stands where the element's value says: the cells' window
    // places.
    const struct {
        const char* name;
        float x;
    } boards[] = {{"Quiz_Chikin_MyBoard", kChikinOwnBoardX}, {"Quiz_Chikin_RivalBoard", kChikinRivalBoardX}};
    for (const auto& board : boards) {
        for (int32_t i = 0; i < 10; ++i) {
            o.placeElements[board.name][kCellElement + i] = {board.x, ChikinCellY(i)};
        }
    }
    // A cell's colour by its clip: 0 own lit, 1 rival lit, 2 drained, 3 unused, 4 locked in,
    // 5 exact hit, 6 the answer, 7 over it.
    const int32_t cellOfClip[kCellClips] = {
        kChikinOwnLitCell, kChikinRivalLitCell, kChikinDrainedCell, 0, kChikinLockedCell, 11, 8, 4};
    for (int32_t clip = 0; clip < kCellClips; ++clip) {
        o.clipCells["Quiz_Chikin_Cell"][clip] = cellOfClip[clip];
    }
    o.captions["Quiz_Chikin_MyIndicator"][-1] = {kChikinOkWords, kChikinOkGround};
    o.steady.insert("Quiz_Chikin_MyIndicator"); // its words at their size in every clip
    return o;
}

} // namespace

void AddChikinBanks(wzbank::Drive* drive)
{
    AddQuizSprites(drive, kSprites, sizeof kSprites / sizeof kSprites[0], Options());
}

QuizPack::TouchGroup ChikinTouchGroup()
{
    const int32_t left = int32_t(kChikinOkX - kChikinOkW / 2), top = int32_t(kChikinOkY - kChikinOkH / 2);
    return {"quiz/chickenrace",
            {{"BUTTON_OK", 0, 0, left, top, left + int32_t(kChikinOkW) - 1, top + int32_t(kChikinOkH) - 1}}};
}

} // namespace wzdev
