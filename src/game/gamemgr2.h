// gamemgr2.h -- the four-player match manager as the party session and the network-down manager
// reach it; each function does nothing without a manager
#pragma once

#include <cstdint>

// Reflect receivers: GAMEMGR2CTRL, ADDSCORE, ANSWERTIME, GMMGR2_MODEEND.
void GameMgr2_RecvCtrl(int32_t word0, int32_t w1, int32_t w2, int32_t w3, int32_t w4);
void GameMgr2_AddScore(int32_t member, int32_t points, int32_t bonus, int32_t showGain);
void GameMgr2_RecvAnswerTime(int32_t member, int32_t time);
void GameMgr2_SetModeEnd(int32_t member, int32_t mode);
// The round trip of an awaited reflect record, for the four-player versus log.
void GameMgr2_LogVsEvent(int32_t kind, int32_t milliseconds);
// A network-down entry (reason, code, message) in the four-player versus log.
void GameMgr2_AddVsDetail(int32_t status, int32_t parameter, const char* message);
