// resultsave.cpp -- the end-of-play save of the event and short total results
#include "screens/titlematch/resultsave.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "netcmd/servercommit.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/screentask.h"

namespace {

// One frame of the save: what the step's row reads and whether the save has finished.
struct SaveFrame {
    ResultSave* save;
    CServerCommit* commit;
    CSysDialog** dialog;
    bool marked;
    bool done = false;

    void Next(int32_t step)
    {
        save->step = step;
        save->time = 0.0f;
    }
    void BusyMark()
    {
        if (marked) {
            Game_SetResultBusy(1);
        }
        Next(PLAYSAVE_COMMIT_START);
    }
    void StartCommit()
    {
        gameover::StartCommit(commit);
        Next(PLAYSAVE_COMMIT);
    }
    void PollCommit()
    {
        if (gameover::PollCommit(commit, dialog) != 0) {
            save->commitFailed = commit->GetResult() < 0 ? 1 : 0;
            Next(PLAYSAVE_COMMIT_MESSAGE);
        }
    }
    void CommitMessage()
    {
        if (save->time > 0.0f && *dialog == nullptr) {
            Next(PLAYSAVE_CARD_START);
        }
    }
    void StartCardSave()
    {
        gameover::StartCardSave();
        save->busyFrames = 0;
        Next(PLAYSAVE_CARD);
    }
    void PollCardSave()
    {
        if (gameover::PollCardSave(dialog, marked) != 0) {
            Next(PLAYSAVE_CARD_MESSAGE);
        } else if (++save->busyFrames >= RESULTSAVE_BUSY_LIMIT) {
            DebugLog("ResultSave: the card save was still busy after %d frames: failed", int(save->busyFrames));
            gameover::FailCardSave(dialog, marked);
            Next(PLAYSAVE_CARD_MESSAGE);
        }
    }
    void CardMessage()
    {
        if (save->time > 0.0f && *dialog == nullptr) {
            if (marked) {
                Game_SetResultBusy(0);
            }
            done = true;
        }
    }
};

// Each row: the step, its name, the step after, what it does each frame. A step past the last
// waits as the last does.
const ScreenPhase<SaveFrame> kSteps[] = {
    {PLAYSAVE_BUSY_MARK, "busy mark", 0.0f, PLAYSAVE_COMMIT_START, &SaveFrame::BusyMark},
    {PLAYSAVE_COMMIT_START, "commit start", 0.0f, PLAYSAVE_COMMIT, &SaveFrame::StartCommit},
    {PLAYSAVE_COMMIT, "commit", 0.0f, PLAYSAVE_COMMIT_MESSAGE, &SaveFrame::PollCommit},
    {PLAYSAVE_COMMIT_MESSAGE, "commit message", 0.0f, PLAYSAVE_CARD_START, &SaveFrame::CommitMessage},
    {PLAYSAVE_CARD_START, "card start", 0.0f, PLAYSAVE_CARD, &SaveFrame::StartCardSave},
    {PLAYSAVE_CARD, "card", 0.0f, PLAYSAVE_CARD_MESSAGE, &SaveFrame::PollCardSave},
};

} // namespace

int32_t ResultSave_Step(ResultSave* save, CServerCommit* commit, CSysDialog** dialog, bool marked)
{
    if (Game_IsICCardUser() == 0) {
        return 1;
    }
    save->time += FrameTimer_GetFrameDelta();
    SaveFrame frame{save, commit, dialog, marked};
    if (const ScreenPhase<SaveFrame>* row = FindPhaseRow(kSteps, save->step)) {
        (frame.*(row->step))();
    } else { // PLAYSAVE_CARD_MESSAGE
        frame.CardMessage();
    }
    return frame.done ? 1 : 0;
}
