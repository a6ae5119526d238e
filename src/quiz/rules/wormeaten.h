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

class CQuizQuestion;
class PnTask;

constexpr int32_t WORM_PANELS = 8;
constexpr int32_t WORM_NO_SELECT = 10;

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
};
int32_t WormEatenSystem_View(WormView* out);
// The touch rectangles of panel n and of the answer (1) and pass (0) buttons.
void WormEatenSystem_PanelRect(int32_t n, float out[4]);
void WormEatenSystem_ButtonRect(int32_t answer, float out[4]);
// The weight of one two-byte character (lead byte first): for the total score, or for the open
// score (kanji counted only in 0x889F-0x9872).
int32_t WormEaten_CharWeight(uint8_t lead, uint8_t trail, int32_t forOpen);
