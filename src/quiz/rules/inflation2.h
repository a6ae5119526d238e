// inflation2.h -- the ordering quiz's rule system (CInflation2System, one task at a time): seven
// cards drawn from a question whose choices stand in their correct order, a column that grows by a
// card each stage, the gap each side chooses for the next card, the CPU rival's gap, judging and
// the perfect bonus. Side 0 is the own player, side 1 the rival.
//
// Every free function acts on the one instance and does nothing (0) without it.
#pragma once

#include <cstdint>

class CQuizQuestion;
class PnTask;

constexpr int32_t INFLATION2_CARDS = 7;
constexpr int32_t INFLATION2_TIMEOUT = 8; // a selection: the side's time ran out

void Inflation2System_Create(PnTask* parent);
void Inflation2System_Delete();
// Seeds the shared generator with the seed and draws the seven cards; the sample flag takes the
// built-in prefecture sample instead.
void Inflation2System_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t sample);
void Inflation2System_NextStage();
void Inflation2System_ShowBase();
void Inflation2System_ShowCards();
void Inflation2System_ShowCardAtRank(int32_t n);
void Inflation2System_ShowQuestion();
void Inflation2System_HideQuestion();
void Inflation2System_ShowButtons();
// A value outside 0-5 is stored as INFLATION2_TIMEOUT; sides other than 0 and 1 are ignored.
void Inflation2System_SetSelect(int32_t side, int32_t value);
void Inflation2System_SelfTimeUp();
int32_t Inflation2System_GetSelect(int32_t side);
void Inflation2System_DecideCpu();
void Inflation2System_RevealAnswers();
void Inflation2System_Judge();
int32_t Inflation2System_GetResult(int32_t side);
int32_t Inflation2System_GetCardNum();
int32_t Inflation2System_GetStage();
void Inflation2System_ClearStage();
void Inflation2System_HideMarks();
void Inflation2System_HideWait();
void Inflation2System_ShowPerfectBonus(int32_t side);
void Inflation2System_FadeOutPerfectBonus();
void Inflation2System_HideAll();

// What tests read of the instance: the correct gap of the stage, the CPU rates, a card's text and
// choice index, whether a side's bonus is shown, whether the own gap buttons take touches.
struct Inflation2View {
    int32_t answer, correctRate, wrongRate, changeRate;
    const char* cardText[INFLATION2_CARDS];
    int32_t cardIndex[INFLATION2_CARDS];
    int32_t bonusShown[2];
    int32_t inputEnable;
    // The markers' final y (own, rival), the reveal rows of the sorted positions, the moving flag.
    float markerY[2];
    float revealY[9];
    int32_t moving;
};
int32_t Inflation2System_View(Inflation2View* out);

// The screen's sprites, for tests (index: card, gap button or side), null outside the range.
enum Inflation2Sprite {
    INF2_SPR_POS,
    INF2_SPR_TEXTBASE,
    INF2_SPR_PROMPT,
    INF2_SPR_BASE,
    INF2_SPR_CARD,   // 0-6
    INF2_SPR_BUTTON, // 0-5
    INF2_SPR_TAG,    // 0 own, 1 rival
    INF2_SPR_WAIT,
    INF2_SPR_ARROW,
    INF2_SPR_LEVELUP,
    INF2_SPR_COPY,     // by side
    INF2_SPR_MARU,     // by side
    INF2_SPR_BATU,     // by side
    INF2_SPR_TIMEOVER, // by side
    INF2_SPR_BONUS,    // by side
};
class CSprite;
const CSprite* Inflation2System_Sprite(Inflation2Sprite which, int32_t index = 0);
// Tests only: the CPU's correct and wrong rates of the stage, as the CPU parameters would give.
void Inflation2System_SetCpuRates(int32_t correct, int32_t wrong);
// The touch rectangle of gap button g (left, top, right, bottom); zeros without an instance.
void Inflation2System_GapRect(int32_t g, float out[4]);

class CInflation2System;
// The instance the free functions act on (null when none).
CInflation2System* Inflation2System_Get();
