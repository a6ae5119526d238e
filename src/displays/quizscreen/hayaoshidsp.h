// hayaoshidsp.h -- CHayaoshiCommonDsp: the two-player buzzer quiz's bookkeeping on screen: both
// players' X marks and button icons, the big X and penalty countdown after a wrong answer, the
// answering and disqualified banners, with the countdown's warnings, its stop sound, the end voice
// and the operation guide
//
//   HayaoshiCommonDsp_Create(mode);   HayaoshiCommonDsp_StartTimer();
//   HayaoshiCommonDsp_SelfMiss();     // own X mark, the penalty counts down
//   if (HayaoshiCommonDsp_IsPenalty()) ...;   HayaoshiCommonDsp_Reset();   // between questions
//
// Every function does nothing, or answers 0, without the display.
#pragma once

#include <cstdint>

#include "displays/quizscreen/quizdspmgr.h" // the two-player modes' other parts, beside these
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

class CHayaoshiCommonDsp : public PnTask {
public:
    // The sprites, in their set-up order (the two position layouts first: others follow their
    // elements).
    enum Sprite : int32_t {
        SPR_MARK_POS,
        SPR_BIG_POS,
        SPR_KAITOU,
        SPR_SIKKAKU,
        SPR_PENALTY,
        SPR_BIG_X,
        SPR_RIVAL_PENALTY,
        SPR_RIVAL_BIG_X,
        SPR_MARKS, // then per i = 0, 1: own mark i, rival mark i, own icon i, rival icon i
        SPR_COUNT = SPR_MARKS + 8,
    };
    static constexpr int32_t OwnMark(int32_t i) { return SPR_MARKS + 4 * i; }
    static constexpr int32_t RivalMark(int32_t i) { return SPR_MARKS + 4 * i + 1; }
    static constexpr int32_t OwnIcon(int32_t i) { return SPR_MARKS + 4 * i + 2; }
    static constexpr int32_t RivalIcon(int32_t i) { return SPR_MARKS + 4 * i + 3; }

    explicit CHayaoshiCommonDsp(PnTask* parent);
    ~CHayaoshiCommonDsp() override;
    void Update() override;
    void Draw() override;

    void Reset();
    void Show(int32_t kind);
    void Hide(int32_t kind);
    void SelfMiss();
    void RivalMiss();
    // Both own marks leave; both rival marks leave.
    void HideOwnMarks();
    void HideRivalMarks();

    int32_t m_iPenaltyFrames = 0;
    int32_t m_iPenaltyShown = 0;
    int32_t m_iRivalPenaltyShown = 0;
    int32_t m_iLargePenalty = 0;
    float m_fPenaltyTime = 0.0f;
    float m_fRivalPenaltyTime = 0.0f;
    int32_t m_iPenaltySec = 0;
    int32_t m_iRivalPenaltySec = 0;
    int32_t m_iMissCount = 0;
    int32_t m_iRivalMissCount = 0;
    int32_t m_iTimerRunning = 0;
    int32_t m_aEmblemSe[4] = {}; // icon sounds played: rival icons 0, 1, own icons 0, 1
    CSprite m_aSprite[SPR_COUNT];
    int32_t m_iSetUp = 0;
    int32_t m_iSkipGuide = 0;

private:
    void SetUp();
    // One side's countdown: its time, shown seconds and sprite; false once its time is out.
    bool Tick(float* time, int32_t* shownSec, CSprite* sprite);
    void EndOwnPenalty();
    void EndRivalPenalty();
};

CHayaoshiCommonDsp* HayaoshiCommonDsp_Get();
void HayaoshiCommonDsp_Create(PnTask* parent);
void HayaoshiCommonDsp_Delete();
void HayaoshiCommonDsp_Reset();
// 0: the answering banner and the button icons enter; 2: the disqualified banner and its voice.
void HayaoshiCommonDsp_Show(int32_t kind);
// 0: the answering banner leaves.
void HayaoshiCommonDsp_Hide(int32_t kind);
void HayaoshiCommonDsp_SelfMiss();
void HayaoshiCommonDsp_RivalMiss();
// The penalty times run down only between these two.
void HayaoshiCommonDsp_StartTimer();
void HayaoshiCommonDsp_StopTimer();
void HayaoshiCommonDsp_CancelPenalty();
void HayaoshiCommonDsp_CancelRivalPenalty();
int32_t HayaoshiCommonDsp_IsPenalty();
int32_t HayaoshiCommonDsp_IsRivalPenalty();
int32_t HayaoshiCommonDsp_GetMissCount();
int32_t HayaoshiCommonDsp_GetRivalMissCount();
// Two misses or more.
int32_t HayaoshiCommonDsp_IsDisqualified();
int32_t HayaoshiCommonDsp_IsRivalDisqualified();
// The buzzer quiz's names of these operations.
inline constexpr auto& HayaoshiCommonDsp_EnablePenaltyDisplay = HayaoshiCommonDsp_StartTimer;
inline constexpr auto& HayaoshiCommonDsp_DisablePenaltyDisplay = HayaoshiCommonDsp_StopTimer;
inline constexpr auto& HayaoshiCommonDsp_IsSelfOut = HayaoshiCommonDsp_IsDisqualified;
inline constexpr auto& HayaoshiCommonDsp_IsRivalOut = HayaoshiCommonDsp_IsRivalDisqualified;
inline constexpr auto& HayaoshiCommonDsp_ShowIntro = HayaoshiCommonDsp_Show;
// Frames of one penalty (QuizPenaltySec_Tbl of the quiz kind and league, times 60).
int32_t HayaoshiCommonDsp_GetPenaltyFrames();
