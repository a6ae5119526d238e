// bookkeeping.h -- the daily bookkeeping report and the day change of the bookkeeping records
//
// A DAREDAZUV reports the previous day once a day, a random delay after 07:00, and the current
// day once after 23:00: the report text is compressed with zlib and cut into pieces of at most
// 1300 bytes, bk_<piece>_<main board id>_<kind>.bin in "/home/disk1//share/book/", which the
// network-service client sends and deletes. Kind 1 is the daily file, kind 0 the temporary one.
#pragma once

#include <cstdint>

class CConfigMgr;

// The daily check, run from the attract, continue and game-over screens. Nothing happens
// without a manager, on the LIVE cabinet or while the server link is down.
void Bookkeeping_CheckWrite();
// The same check on the manager; a non-zero force makes the temporary file at once.
void Bookkeeping_WriteFile(int32_t force);
// Builds, compresses and writes one report: kind 1 of the previous day, kind 0 of the current.
void Bookkeeping_MakeFile(CConfigMgr* mgr, int32_t kind);
// 1 when the delay is armed; else arms it (12 s to 1200 s for the daily file, 18 s to 1800 s
// for the temporary one, spread by the main board id) and answers 0.
int32_t Bookkeeping_CheckWriteDelay();
int32_t Bookkeeping_CheckTempDelay();
int32_t Bookkeeping_CheckDelay(int64_t* startMicro, int64_t* lengthMs, int64_t unitMs);

// Counters of the extension record the continue and doubles screens name (nothing without a
// manager): a continue played on as a guest after a failed card write; a play against a CPU
// shown as a player, by league group (not during a local event); a doubles VS whose own pair
// stands above the other.
void Bookkeeping_CountGuestContinue();
void Bookkeeping_CountFakeCpuPlay();
void Bookkeeping_CountPairRankGap();
