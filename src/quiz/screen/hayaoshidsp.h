// hayaoshidsp.h -- the buzzer quizzes' common display (miss marks, penalty countdowns, the
// answering and disqualified banners) and the quiz display manager's five parts, as the two-player
// modes drive them
//
// Every function does nothing, and every query answers 0, without its singleton.
#pragma once

#include <cstdint>

class PnTask;

// ---- the buzzer quizzes' common display
void HayaoshiCommonDsp_Create(PnTask* parent);
void HayaoshiCommonDsp_Delete();
// Both sides back to idle: penalty times, miss counts and the timer flag 0.
void HayaoshiCommonDsp_Reset();
// 0: the answering banner and the button icons; 2: the disqualified banner with its voice.
void HayaoshiCommonDsp_Show(int32_t kind);
void HayaoshiCommonDsp_Hide(int32_t kind);
// A miss of the own player (the rival's): the count + 1, its penalty time starts, a running
// penalty of the other side ends.
void HayaoshiCommonDsp_SelfMiss();
void HayaoshiCommonDsp_RivalMiss();
// The penalty times run down only while the timer runs.
void HayaoshiCommonDsp_StartTimer();
void HayaoshiCommonDsp_StopTimer();
void HayaoshiCommonDsp_CancelPenalty();
void HayaoshiCommonDsp_CancelRivalPenalty();
int32_t HayaoshiCommonDsp_IsPenalty();
int32_t HayaoshiCommonDsp_IsRivalPenalty();
int32_t HayaoshiCommonDsp_GetMissCount();
int32_t HayaoshiCommonDsp_GetRivalMissCount();
// More than one miss.
int32_t HayaoshiCommonDsp_IsDisqualified();
int32_t HayaoshiCommonDsp_IsRivalDisqualified();
// Frames of one penalty (QuizPenaltySec_Tbl of the quiz kind and league, times 60).
int32_t HayaoshiCommonDsp_GetPenaltyFrames();

// ---- the quiz display manager (part 0 the answering banner, 2 and 3 the second-chance arrows,
// 4 and 5 the turn marks)
// 1 when made, 0 when one exists.
int32_t QuizDspMgr_Create(PnTask* parent);
// 1 when one was killed.
int32_t QuizDspMgr_Delete();
void QuizDspMgr_Open(int32_t part, int32_t clip);
void QuizDspMgr_Close(int32_t part);
// The part's sprite is on view (tests).
int32_t QuizDspMgr_IsOpen(int32_t part);
