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
#include "render/sprites/sprite.h"

class CQuizQuestion;

// One panel's hint.
struct CRensouHint {
    char m_szText[64];   // at most 63 bytes and a NUL
    int32_t m_iPieceNum; // cover pieces of the panel: always 1
};

class CRensouSystem : public PnTask {
public:
    static constexpr int32_t PANELS = 9;
    static constexpr int32_t PIECES = 3;
    static constexpr int32_t HINT_INDEXES = 64; // hints past the 64th are never placed
    static constexpr int32_t TEXT_BYTES = 1024;

    explicit CRensouSystem(PnTask* parent);

    void Update() override;
    void Draw() override;

    // The nine hints from the seed (the shared generator is seeded and left there); the flag has
    // no effect on this board.
    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial);
    void ShowPanels(); // the doubles modes' ShowAll
    // Opens the next closed piece ("se/panel_turn.adx"); nothing once all are open. 0.
    int32_t OpenNext();
    void ShowCover();
    void HideCover();
    void HideAll(); // the doubles modes' CloseAll

    int32_t m_iLoaded = 0;
    int32_t m_iSubClose[PANELS][PIECES] = {};
    int32_t m_iSubOrder[PANELS][PIECES] = {};
    CQuizQuestion* m_pQuestion = nullptr;
    char m_szQuestion[TEXT_BYTES] = {};
    CRensouHint m_Hint[PANELS] = {};
    int32_t m_iUsed[HINT_INDEXES] = {};
    int32_t m_iOpenPanel = 0;
    CSprite m_sprBase;
    CSprite m_sprPos; // never drawn: its elements place the panels and the hints
    CSprite m_sprPiece[PANELS][PIECES];
    CSprite m_sprCover;
    CSprite m_sprPtNum;

private:
    void LoadLayout();
};
