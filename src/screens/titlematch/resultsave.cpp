// resultsave.cpp -- the end-of-play save of the event and short total results
#include "screens/titlematch/resultsave.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "netcmd/servercommit.h"
#include "screens/gameover/internal/saveplay.h"

int32_t ResultSave_Step(ResultSave* save, CServerCommit* commit, CSysDialog** dialog, bool marked)
{
    if (Game_IsICCardUser() == 0) {
        return 1;
    }
    save->time += FrameTimer_GetFrameDelta();
    const auto next = [&](int32_t step) {
        save->step = step;
        save->time = 0.0f;
    };
    switch (save->step) {
    case 0:
        if (marked) {
            Game_SetResultBusy(1);
        }
        next(1);
        break;
    case 1:
        gameover::StartCommit(commit);
        next(2);
        break;
    case 2:
        if (gameover::PollCommit(commit, dialog) != 0) {
            save->commitFailed = commit->GetResult() < 0 ? 1 : 0;
            next(3);
        }
        break;
    case 3:
        if (save->time > 0.0f && *dialog == nullptr) {
            next(4);
        }
        break;
    case 4:
        gameover::StartCardSave();
        save->busyFrames = 0;
        next(5);
        break;
    case 5:
        if (gameover::PollCardSave(dialog, marked) != 0) {
            next(6);
        } else if (++save->busyFrames >= RESULTSAVE_BUSY_LIMIT) {
            DebugLog("ResultSave: the card save was still busy after %d frames: failed", int(save->busyFrames));
            gameover::FailCardSave(dialog, marked);
            next(6);
        }
        break;
    default:
        if (save->time > 0.0f && *dialog == nullptr) {
            if (marked) {
                Game_SetResultBusy(0);
            }
            return 1;
        }
        break;
    }
    return 0;
}
