// continuesave.h -- what every continue runs once the player has paid: the card written with the
// play counters raised while the server data reload, up to ten more writes, the card backed up and
// the player made a fresh guest when the card cannot be written, and the continued play's start in
// the bookkeeping. The game over and the stamp-card continue keep their own order of the steps
// (the form below); the rest is one piece.
#pragma once

#include <cstdint>
#include <functional>

#include "netcmd/serverload.h"

struct CSysDialog;
class CSprite;
struct CTouchArea;

namespace gameover {

enum ContinueSaveForm : int32_t {
    SAVE_GAMEOVER, // the game over's card save: every failure counted, the box closed after a good write
    SAVE_STAMP,    // the stamp-card continue's: a missing card manager not counted, the box kept
    SAVE_MAP,      // the continue map's: as the stamp-card continue's, the box closed after a good write
};

enum : int32_t { SAVE_RUNNING = 0, SAVE_WRITTEN = 1, SAVE_FAILED = 2 };
constexpr int32_t kSaveRetries = 10;

struct ContinueSave {
    int32_t form = SAVE_GAMEOVER;
    int32_t retries = 0;
    CGetServData serverData;
};

// Rest + 1 (the card's use count) and Penalty + 1 on the own player, the 980-byte image written,
// box 1/25 and the reload started. False without the game or the own player data (nothing done).
bool ContinueSave_Start(ContinueSave* save, CSysDialog** box);
// One frame once started: SAVE_RUNNING until both the reload and the card answered; SAVE_WRITTEN
// after a good write (the penalty settled, box 2/15 when the reload failed, the good-write counter);
// SAVE_FAILED after the last repeat (the game over's form: box 2/67 and the card backed up too).
int32_t ContinueSave_Step(ContinueSave* save, CSysDialog** box);
// The failed save's end: the card backed up under its id (when one is read) and box 2/67.
void ContinueSave_BackUp(CSysDialog** box);
// The player whose card could not be written continues as a fresh guest with the default
// character (momentum 1001 for the second default record, else 1000); box 2/38.
void ContinueSave_MakeGuest(ContinueSave* save, CSysDialog** box);
// The continued play opened in the game and the bookkeeping (free: a free continue of a doubles or
// in-store four-player game); then the continued flag.
void ContinueSave_StartPlay(int32_t form, int32_t freeContinue);

// The offers' countdown, one step a frame: when the timer's clip has ended the count drops with its
// sound (4-10 the first, 3 and less the second); at 0 true (the offer's NO), else the timer shows
// the count again from its clip 4.
bool ContinueOffer_CountdownStep(CSprite* timer, int32_t* countdown);
// A coin: the count back to its start, the timer's clip 4 from its first frame.
void ContinueOffer_RestartCountdown(CSprite* timer, int32_t* countdown, int32_t start);

// The credits a continue (play kind 1) still needs of player 0's: its cost (Credit_GetPlayCost) less
// the credits in, never below 0 (0 in free play). Every continue offer shows and prices by it.
int32_t ContinueOffer_CreditsMissing();

// A touch on the offer's "YES" or "NO": 1 YES when take() accepts it (it pays), else the touch is
// released and 0; 2 NO; 0 without a hit.
int32_t ContinueOffer_Decide(CTouchArea* touch, const std::function<bool()>& take);

} // namespace gameover
