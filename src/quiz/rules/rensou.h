// rensou.h -- CRensouSystem: the association board of the four-player and doubles buzzer quizzes:
// nine hint panels drawn from the question's group-3 choices by the match seed, opened one by one
// while the answer time runs, and a cover over the whole board
//
//   m_pRensou = new CRensouSystem(mode);           // a child task of the mode
//   m_pRensou->SetQuestion(&question, seed, 0); m_pRensou->ShowPanels();
//   every 90 frames: m_pRensou->OpenNext();        // panels 0, 1, ... 8
//   m_pRensou->HideAll(); m_pRensou->Kill();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CQuizQuestion;

class CRensouSystem : public PnTask {
public:
    static constexpr int32_t PANELS = 9;
    static constexpr int32_t HINT_MAX = 63;

    explicit CRensouSystem(PnTask* parent);

    // The nine hints from the seed (the shared generator is seeded and left there); the flag has
    // no effect on this board.
    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial);
    void ShowPanels() { m_iShown = 1; }
    // Opens the next closed panel ("se/panel_turn.adx"); nothing once all are open. 0.
    int32_t OpenNext();
    void ShowCover() { m_iCover = 1; }
    void HideCover() { m_iCover = 0; }
    void HideAll() { m_iShown = 0; }

    const char* GetHint(int32_t panel) const { return panel >= 0 && panel < PANELS ? m_szHint[panel] : ""; }
    int32_t GetOpenedCount() const;

    char m_szQuestion[256] = {};
    char m_szHint[PANELS][HINT_MAX + 1] = {};
    int32_t m_iClosed[PANELS] = {};
    int32_t m_iUsed[64] = {};
    int32_t m_iOpenPanel = 0;
    int32_t m_iShown = 0;
    int32_t m_iCover = 0;
};
