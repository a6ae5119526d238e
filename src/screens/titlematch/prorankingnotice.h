// prorankingnotice.h -- the pro-ranking promotion notice (mode 0: the class reached, a second window
// above the lowest class) and the weekly pro ranking's explanation window (mode 1)
//
// The game-over screen creates it, waits for ProRankingExplain_IsEnd and kills it; after a promotion
// into the lowest class it does the same with mode 1.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

enum ProRankingExplainState : int32_t {
    PROEXPLAIN_LOADING = 0,
    PROEXPLAIN_OPENING = 1,
    PROEXPLAIN_SHOWING = 2,
    PROEXPLAIN_SECOND_IN = 3,
    PROEXPLAIN_SECOND_OUT = 4,
    PROEXPLAIN_FIRST_OUT = 5,
    PROEXPLAIN_ENDED = 6,
};

class CProRankingExplain : public CScreenTask<CProRankingExplain> {
public:
    CProRankingExplain(PnTask* parent, int32_t mode, int32_t value);
    ~CProRankingExplain() override;
    void Update() override;
    void Draw() override;

    int32_t m_bEnd = 0;
    int32_t m_iMode = 0;
    CSprite m_Window1;
    CSprite m_Window2;
    int32_t m_bActive = 0;
    int32_t m_iValue = 0; // the class reached, 0-5
    int32_t m_bTwoWindows = 0;

private:
    void SetupWindows();
    int32_t Variant() const;
    // The states' steps: each does its first work in the frame after the change; a touch on the
    // skip bar ends a wait at once (not in that first frame).
    void Load();
    void Open();
    void Show();
    void SecondIn();
    void SecondOut();
    void FirstOut();
    void End();
    bool Skipped() const { return m_bSkip && !FirstStep(); }
    void EndFirstClip();
    void EndSecondClip();
    static const ScreenPhase<CProRankingExplain> kStates[];
    bool m_bSkip = false; // the skip bar touched this frame
};

CProRankingExplain* ProRankingExplain_Create(PnTask* parent, int32_t mode, int32_t value);
// 1 when there is no screen.
int32_t ProRankingExplain_IsEnd();
void ProRankingExplain_Kill();
inline void ProRankingExplain_Delete() { ProRankingExplain_Kill(); }
CProRankingExplain* ProRankingExplain_Get();
