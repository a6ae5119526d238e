// notices.h -- the notice screen, the limited special match, today's challenge event, the local events' lists and the
// store-fight record
#pragma once

#include <cstdint>

#include "screens/notices/limitedspmatch.h"  // the limited special match
#include "screens/notices/localevent.h"      // the local events' queries
#include "screens/notices/spchallengeinfo.h" // a special challenge's record

class HyTexture;
class PnString;
class PnTask;

void Information_Create(PnTask* parent);
// The challenge's files hold the versions the cabinet needs; its record read (1) or not (0).
int32_t SpChallenge_CheckVersions(int32_t number);
int32_t SpChallenge_LoadInfo(int32_t number, TSPCHALLENGE_INFO* out);
// The special-challenge result screen of a taken result; its end (1 also without one) and kill.
void SpChallengeResult_Create(PnTask* parent, int32_t number, int32_t rank, int32_t participants, int32_t score,
                              int32_t correctRate);
int32_t SpChallengeResult_IsEnd();
void SpChallengeResult_Kill();
void ChallengeEvent_SelectToday();
// The special challenge: open, and its weight of kind (0-13) for a VS and league.
// use-now: the hour of the clock even inside a game; date-only: the record and its dates decide.
int32_t SpChallenge_IsOpen(int32_t useNow, int32_t dateOnly);
int32_t SpChallenge_IsOpen();
// The CPU seats of a match the player entered for the challenge (entry flag set; 0 otherwise).
void SpChallenge_SetCpuCount(int32_t entry, int32_t cpus);
int32_t SpChallenge_GetCpuCount();
int32_t SpChallenge_GetKindWeight(int32_t vs, int32_t league, int32_t kind);
// A text of a challenge volume (type 0 description, 1 ranking description, 2 rules, 3 bonus, 4 an
// item) of challenge number n: 1 when found; out empty and 0 without it. Picture i (0-2) of a volume, null without it.
int32_t SpChallenge_GetText(PnString& out, int32_t number, int32_t type, int32_t index);
// The same of the current challenge (inside its dates).
int32_t SpChallenge_GetText(PnString& out, int32_t type, int32_t index);
HyTexture* SpChallenge_GetTexture(int32_t vol, int32_t i);
int32_t StoreFight_GetFigure(int32_t n);
// The delivered-picture break (CInformationBreak) while a match waits: one at a time; mode 0 removes
// itself at once when it has no picture, other modes show the waiting screen after 10 frames.
int32_t InformationBreak_Exists();
void InformationBreak_Create(PnTask* parent, int32_t mode);
// The frame closes; the picture goes after 16 frames and the break is at its end after 22 (without
// a picture: the waiting screen's end).
void InformationBreak_RequestEnd();
int32_t InformationBreak_IsEnd();
void InformationBreak_Kill();
// The title match's name of the end request.
inline void InformationBreak_Finish() { InformationBreak_RequestEnd(); }
