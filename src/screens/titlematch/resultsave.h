// resultsave.h -- the end-of-play save the event total result and the short total result run once
// a frame: the server commit, then the IC-card write, with their messages, the network error, the
// card-save-failed word and the card backup
//
//   ResultSave save;                                    // step 0
//   each frame while save.running: done = ResultSave_Step(&save, &commit, &dialog);
//
// The save runs its steps as rows on its own phase runner (save.m_Phase is the step, traced by the
// rows' names as "ResultSave"), one a frame. Steps: 0 busy mark; 1 guide 8, use mode 2, commit
// started; 2 commit polled (failed: message 61 with the server registration, else 16, network
// error unless game type 3); 3 until the message has gone; 4 guide 9, card save reset; 5 card save
// (written: "se/save_end.adx"; failed, result 1 or 3, or busy past the limit: the failed word,
// "se/save_not_end.adx" and message 68 unless a map-stamp reward is pending, the backup); 6 until
// the message has gone, busy mark cleared, done.
#pragma once

#include <cstdint>

#include "screens/screentask.h"

class CServerCommit;
struct CSysDialog;

// A card save still busy after this many frames has failed: every write with all its retries ends
// long before.
constexpr int32_t RESULTSAVE_BUSY_LIMIT = 7200;

enum PlaySaveStep : int32_t {
    PLAYSAVE_BUSY_MARK = 0,
    PLAYSAVE_COMMIT_START = 1,
    PLAYSAVE_COMMIT = 2,
    PLAYSAVE_COMMIT_MESSAGE = 3,
    PLAYSAVE_CARD_START = 4,
    PLAYSAVE_CARD = 5,
    PLAYSAVE_CARD_MESSAGE = 6,
};

class ResultSave : public CPhaseRunner<ResultSave> {
public:
    ResultSave() = default;
    // One frame of the save (ResultSave_Step).
    int32_t Step(CServerCommit* commit, CSysDialog** dialog, bool marked);
    // Into a step from outside the save, its time cleared: the save's time counts each call before
    // its step, so the next call has a frame in it.
    void SetStep(int32_t step) { EnterCounted(kSteps, step); }

    int32_t commitFailed = 0;

private:
    // The steps' work, in the order of their rows.
    void BusyMark();
    void StartCommit();
    void PollCommit();
    // A frame after the step began, with no message open.
    bool MessageGone() const { return NextFrame() && *m_ppDialog == nullptr; }
    void WaitForMessage();
    void StartCardSave();
    void PollCardSave();
    void CardMessage();
    static const ScreenPhase<ResultSave> kSteps[7];

    // What this frame's call gave.
    CServerCommit* m_pCommit = nullptr;
    CSysDialog** m_ppDialog = nullptr;
    bool m_bMarked = true;
    bool m_bDone = false;
};

// 1 once finished (at once for a play without an IC card), else 0. marked: the result screens' busy
// mark and the card-save-failed word (the COM battle's short result runs without them).
int32_t ResultSave_Step(ResultSave* save, CServerCommit* commit, CSysDialog** dialog, bool marked = true);
