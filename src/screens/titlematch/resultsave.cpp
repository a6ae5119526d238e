// resultsave.cpp -- the end-of-play save of the event and short total results
#include "screens/titlematch/resultsave.h"

#include "app/debuglog.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "netcmd/servercommit.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/screentask.h"

// Each row: the step, its name, the frames it waits, the step after, what it does each frame. The
// card save fails once it has stayed busy past its row's frames: on the frame of the limit's poll.
const ScreenPhase<ResultSave> ResultSave::kSteps[] = {
    {PLAYSAVE_BUSY_MARK, "busy mark", 0.0f, PLAYSAVE_COMMIT_START, &ResultSave::BusyMark},
    {PLAYSAVE_COMMIT_START, "commit start", 0.0f, PLAYSAVE_COMMIT, &ResultSave::StartCommit},
    {PLAYSAVE_COMMIT, "commit", 0.0f, PLAYSAVE_COMMIT_MESSAGE, &ResultSave::PollCommit},
    {PLAYSAVE_COMMIT_MESSAGE, "commit message", 0.0f, PLAYSAVE_CARD_START, &ResultSave::WaitForMessage},
    {PLAYSAVE_CARD_START, "card start", 0.0f, PLAYSAVE_CARD, &ResultSave::StartCardSave},
    {PLAYSAVE_CARD, "card", AtFrames(RESULTSAVE_BUSY_LIMIT), PLAYSAVE_CARD_MESSAGE, &ResultSave::PollCardSave},
    {PLAYSAVE_CARD_MESSAGE, "card message", 0.0f, PLAYSAVE_CARD_MESSAGE, &ResultSave::CardMessage},
};

void ResultSave::BusyMark()
{
    if (m_bMarked) {
        Game_SetResultBusy(1);
    }
    GoOn();
}

void ResultSave::StartCommit()
{
    gameover::StartCommit(m_pCommit);
    GoOn();
}

void ResultSave::PollCommit()
{
    if (gameover::PollCommit(m_pCommit, m_ppDialog) != 0) {
        commitFailed = m_pCommit->GetResult() < 0 ? 1 : 0;
        GoOn();
    }
}

void ResultSave::WaitForMessage()
{
    if (MessageGone()) {
        GoOn();
    }
}

void ResultSave::StartCardSave()
{
    gameover::StartCardSave();
    GoOn();
}

void ResultSave::PollCardSave()
{
    if (gameover::PollCardSave(m_ppDialog, m_bMarked) != 0) {
        GoOn();
    } else if (RowOver()) {
        DebugLog("ResultSave: the card save was still busy after %d frames: failed", int(m_Phase.Frames()));
        gameover::FailCardSave(m_ppDialog, m_bMarked);
        GoOn();
    }
}

void ResultSave::CardMessage()
{
    if (MessageGone()) {
        if (m_bMarked) {
            Game_SetResultBusy(0);
        }
        m_bDone = true;
    }
}

int32_t ResultSave::Step(CServerCommit* commit, CSysDialog** dialog, bool marked)
{
    m_pCommit = commit;
    m_ppDialog = dialog;
    m_bMarked = marked;
    m_bDone = false;
    RunRows(kSteps);
    return m_bDone ? 1 : 0;
}

int32_t ResultSave_Step(ResultSave* save, CServerCommit* commit, CSysDialog** dialog, bool marked)
{
    if (Game_IsICCardUser() == 0) {
        return 1;
    }
    return save->Step(commit, dialog, marked);
}
