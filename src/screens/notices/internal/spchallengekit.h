// spchallengekit.h -- what the special challenge's progress and result screens share: their sound
// cues, the sprite start, the message box, the wait for the bank and the distribution, the graph's
// and the player marker's cells
#pragma once

#include <cstdint>

#include "resource/soundmgr.h"

class CSprite;
class CUpdateSpecialSectorStatus;
struct CSysDialog;
struct TSPCHALLENGE_DIST;

namespace spchallenge {

using Cue = SoundCue;
constexpr Cue kWindowCue = {"se/yoro_window.adx", 2, 516};
constexpr Cue kSlideInCue = {"se/slide_in.adx", 2, 498};
constexpr Cue kSlideOutCue = {"se/slide_out.adx", 2, 499};
constexpr Cue kBoxOpenCue = {"se/Kikon.adx", 2, 294};
constexpr Cue kResultsCue = {"se/412_results.adx", 2, 70};

inline void Play(const Cue& c, bool voice = false) { SoundMgr_PlayCue(c, voice); }
// Shown (or hidden) on its appearing clip 0 at frame 0 with the idle clip 2 queued; null: nothing.
void Show(CSprite* s, int32_t visible = 1);
// Opens message box message (closing one still open); false when it could not (none left open).
bool OpenDialog(CSysDialog*& dialog, int32_t message);
void CloseDialog(CSysDialog*& dialog);
// Steps the distribution request once; true when the bank is loaded and the request has ended or the
// screen has waited its 3600 frames.
bool Ready(CUpdateSpecialSectorStatus& request, const char* bank, float timer);
// The graph panel's markers' positions on cells 3 (player), 4 (upper) and 5 (lower), and the two
// "no border" cells from kindCell on (upper, then lower).
void GraphCells(CSprite* graph, const TSPCHALLENGE_DIST& dist, int32_t kindCell);
// The player marker's rank: its number up to 1000, beyond it (or none) the unranked cell.
void RankCells(CSprite* player, int32_t rank);

} // namespace spchallenge
