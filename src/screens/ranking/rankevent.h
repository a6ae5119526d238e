// rankevent.h -- the event ranking's data: the shared ranking date, the event table of 50 records,
// the window in which the current event's ranking is shown (interim, then a week of the result)
// and its file's reader
//
//   if (IsDspChack()) { ... the display reads g_RankEventTable ... }
#pragma once

#include <cstdint>

#include "screens/ranking/rankingfile.h"

// The ranking date every ranking screen shows (2010/7/1 when reset); the event, King of Kings and
// genre loaders write it.
extern int32_t g_iRankYear, g_iRankMonth, g_iRankDay;
void RankingDate_Reset();

constexpr int32_t RANKEVENT_RECORDS = 50;
// The event table: m_iMaxPt holds the floor.
extern ranking::RankingRecord g_RankEventTable[RANKEVENT_RECORDS];
// 1 when the last load asked for the result file.
extern int32_t g_iRankEventResult;
// The current event's first and last day (yyyymmdd) and id, as the last check found them.
extern int32_t s_iSpStart, s_iSpEnd, s_iEventID;

// 1 when the current event's ranking is to be shown now and its file is loaded: from 07:00 of
// the day after the start until 04:00 after the last day the interim file, then seven days the
// result file.
int32_t IsDspChack();
// The interim (0) or result (1) file of the current event into the table, with its date test.
int32_t RankEvent_Load(int32_t result, int32_t eventId);
// The file's text; 1 or 0.
int32_t RankEvent_Parse(const char* text, int32_t eventId);

// Seconds between two Japan-time wall-clock moments (hours past 23 run into the next day).
int64_t RankEvent_Seconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
