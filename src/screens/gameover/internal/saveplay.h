// saveplay.h -- the end-of-game save the result screens share: the server commit with its
// failure message and network error, the IC-card save with its sounds, message and backup, and
// the closing countdown of the general bar
#pragma once

#include <cstdint>

class CServerCommit;
struct CSysDialog;

namespace gameover {

// The end-of-play save as one sequence (the continue map's save after its rewards): the own player's
// commit, then the card save, a step per Update. Update answers SAVE_RUNNING until it is done, then
// SAVE_DONE or SAVE_ERROR with the error (1 no own player data, 2 the commit, 3 the card, 4 the card
// after the commit's failure). The game is marked busy with its result while it runs.
enum : int32_t { PLAYERSAVE_RUNNING = 1, PLAYERSAVE_SAVED = 3, PLAYERSAVE_FAILED = 4 };
class PlayerDataSave {
public:
    PlayerDataSave();
    ~PlayerDataSave();
    PlayerDataSave(const PlayerDataSave&) = delete;
    PlayerDataSave& operator=(const PlayerDataSave&) = delete;
    void Start();
    int32_t Update();
    int32_t GetResult() const { return m_iResult; }
    int32_t GetError() const { return m_iError; }

private:
    // Its steps: the commit started, the commit polled, the card saved.
    enum Step : int32_t { STEP_START = 0, STEP_COMMIT = 1, STEP_CARD = 2 };
    CServerCommit* m_pCommit;
    int32_t m_iStep = STEP_START, m_iResult = 0, m_iError = 0;
};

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
// The card image a failed save leaves behind, backed up under the card's id: what the card
// manager was writing when it got that far, else the own player's.
void BackUpUnsavedCard();
// General-bar part 1 with message 109 and part 2 with the 10 seconds.
void OpenCountdown(float* remain, int32_t* second);
// One frame: the bar's seconds and the ticks at 10 .. 0; 1 once the time has run out.
int32_t StepCountdown(float* remain, int32_t* second);

} // namespace gameover
