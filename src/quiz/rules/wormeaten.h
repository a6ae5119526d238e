// wormeaten.h -- the hidden-panel quiz's rule system (CWormEatenSystem, one task at a time): the
// question text in lines of 15 characters under eight panels laid from the quiz seed, which
// panels are still closed, the own touches on panels and on the answer and pass buttons, the
// weighted score of the visible text and the CPU's answer-or-pass decision.
//
// Phases: 0 idle, 1 own panel turn, 2 rival panel turn, 3 own choice, 4 rival choice, 5 own
// answer, 6 rival answer. Every free function acts on the one instance and does nothing (0)
// without it (New_WormEatenSystem makes it).
#pragma once

#include <cstdint>
#include <cstdio>

class CQuizQuestion;
class PnTask;

constexpr int32_t WORM_PANELS = 8;
constexpr int32_t WORM_NO_SELECT = 10;
constexpr int32_t WORM_ROW_RECORDS = 129;
constexpr int32_t WORM_SET_RECORDS = 63;

// One line of "wormptn1.txt": the character length, then the panel count of text lines 0-3.
struct WormRowData {
    int8_t length;
    int8_t count[4];
};
// One line of "wormptn2.txt": the panel count, then eight pairs of start column and length.
struct WormSetData {
    int8_t count;
    int8_t pair[8][2];
};
static_assert(sizeof(WormRowData) == 5 && sizeof(WormSetData) == 17);

// The pattern readers: records ("%d,%d,..." with white space skipped before each number) until a
// line does not parse or max are stored, each number cut to its low 8 bits and echoed to the
// debug log; the number stored.
int32_t WormEaten_ReadRows(FILE* fp, WormRowData* rows, int32_t max);
int32_t WormEaten_ReadSets(FILE* fp, WormSetData* sets, int32_t max);

void New_WormEatenSystem(PnTask* parent);
void Delete_WormEatenSystem();
void WormEatenSystem_SetQuestion(CQuizQuestion* question, int32_t seed);
void WormEatenSystem_SetSampleQuestion();
void WormEatenSystem_SetPhase(int32_t phase);
// Phases 1 and 2: a panel was opened; 3 and 4: the choice was made.
int32_t WormEatenSystem_IsDecided();
// 1 answer, 0 pass.
int32_t WormEatenSystem_GetChoice();
void WormEatenSystem_OpenPanel(int32_t n);
int32_t WormEatenSystem_IsClosed(int32_t n);
int32_t WormEatenSystem_GetClosedCount();
int32_t WormEatenSystem_IsAllOpen();
int32_t WormEatenSystem_GetSelect();
void WormEatenSystem_SetSelect(int32_t n);
void WormEatenSystem_ClearSelect();
int32_t WormEatenSystem_HasSelect();
int32_t WormEatenSystem_IsCpuAnswer();
int32_t WormEatenSystem_OrderDiscover();
void WormEatenSystem_SetPanelsShown(int32_t flag);
// The looks of the board.
void WormEatenSystem_ShowBoard();
void WormEatenSystem_HideBoard();
void WormEatenSystem_ShowMyTurn();
void WormEatenSystem_ShowRivalTurn();
void WormEatenSystem_ShowArrow();
void WormEatenSystem_HideArrow();
void WormEatenSystem_ShowButtons();
void WormEatenSystem_HideButtons();
void WormEatenSystem_PressButton(int32_t answer);
void WormEatenSystem_ShowRivalChoice();
void WormEatenSystem_HideRivalChoice();
void WormEatenSystem_ShowAllOpen(int32_t voice);
void WormEatenSystem_PlayOpenAll(int32_t side);

// What tests read: a panel's first character and length, the open and total scores.
struct WormView {
    int32_t start[WORM_PANELS], length[WORM_PANELS];
    int32_t openScore, totalScore, charaLength, rows;
    int32_t closed[WORM_PANELS], order[WORM_PANELS];
    int32_t holdBack, threshold;
};
int32_t WormEatenSystem_View(WormView* out);
// The board's sprites, for tests: which one (and the index of the digits and panels), null without
// an instance or outside the range.
enum WormSprite {
    WORM_SPR_BASE,
    WORM_SPR_MESSAGE,
    WORM_SPR_DIGIT, // 0 ones, 1 tens, 2 hundreds
    WORM_SPR_PANEL, // 0-7
    WORM_SPR_COVER,
    WORM_SPR_RIVAL,
    WORM_SPR_ANSWER,
    WORM_SPR_PASS,
    WORM_SPR_ARROW,
    WORM_SPR_RIVAL_ALL,
    WORM_SPR_OWN_ALL,
    WORM_SPR_TIMER,
};
class CSprite;
const CSprite* WormEatenSystem_Sprite(WormSprite which, int32_t index = 0);
// The touch rectangles of panel n and of the answer (1) and pass (0) buttons.
void WormEatenSystem_PanelRect(int32_t n, float out[4]);
void WormEatenSystem_ButtonRect(int32_t answer, float out[4]);
// The weight of one two-byte character (lead byte first): for the total score, or for the open
// score (kanji counted only in 0x889F-0x9872).
int32_t WormEaten_CharWeight(uint8_t lead, uint8_t trail, int32_t forOpen);
