// saveplay.h -- the end-of-game save the result screens share: the server commit with its
// failure message and network error, the IC-card save with its sounds, message and backup, and
// the closing countdown of the general bar
#pragma once

#include <cstdint>

class CServerCommit;
struct CSysDialog;

namespace gameover {

// Operation guide 8, network use mode 2 and, with own player data, the commit started.
void StartCommit(CServerCommit* commit);
// One poll: 0 running; 1 done (after a failure its message is open). A commit that never started
// (no own player data) is done at once.
int32_t PollCommit(CServerCommit* commit, CSysDialog** dialog);
// Operation guide 9 and, with own player data, the card save reset.
void StartCardSave();
// One step of the card save: 0 running; 1 done. On failure "se/save_not_end.adx" and message 68
// (held back while a map-stamp reward is pending when marked), and the card backed up under its
// id; marked: the game's card-save-failed flag raised too.
int32_t PollCardSave(CSysDialog** dialog, bool marked);
// What a failed card save does (PollCardSave's failure): the flag, sound, message and backup.
void FailCardSave(CSysDialog** dialog, bool marked);
// General-bar part 1 with message 109 and part 2 with the 10 seconds.
void OpenCountdown(float* remain, int32_t* second);
// One frame: the bar's seconds and the ticks at 10 .. 0; 1 once the time has run out.
int32_t StepCountdown(float* remain, int32_t* second);

} // namespace gameover
