// gamemgr.h -- the one-against-one match manager as the party session, the network-down manager
// and the versus logs reach it; each function answers its neutral value without a manager
#pragma once

#include <cstdint>

int32_t GameMgr_Exists();
// REMATCH or EVENT in mode VSRESULT, VSTIMEOVER or VSEND.
int32_t GameMgr_IsInResult();
int32_t GameMgr_GetMyScore();
int32_t GameMgr_GetRivalScore();
// Reflect receivers: GAMEMGRCTRL, GMMGR_MODEEND, SLAVESCORE, MASTERSCORE, GENRESELECT, GENREREADY.
void GameMgr_PushCommand(int32_t word0, int32_t param2, int32_t param3, int32_t param4, int32_t param5);
void GameMgr_RecvModeEnd(int32_t member, int32_t mode);
void GameMgr_AddScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_AddMasterScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_RecvGenreSelect(int32_t member, int32_t genre);
void GameMgr_RecvGenreReady(int32_t member);
// The round trip of an awaited reflect record, for the two-player versus log.
void GameMgr_AddCommTime(int32_t kind, int32_t milliseconds, int32_t channel);
// A network-down message into the two-player versus log: as a text, and as an entry.
void GameMgr_AddNetError(const char* text);
void GameMgr_AddNetDownLog(int32_t reason, const char* text);
