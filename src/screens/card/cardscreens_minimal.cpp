// cardscreens_minimal.cpp -- the least of the card mode's transfer of an old card (its message)
#include "screens/card/cardmode.h"
#include "screens/card/cardscreens.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/playlog/booklog.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "game/player/playerdata.h"
#include "netcmd/serverload.h"
#include "netcmd/userid.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/ingame/leastscreen.h"
#include "screens/ingame/standins.h"
#include "system/netmgr.h"

namespace {

// Minimal: the card mode's transfer of an old card shows its first message and ends the play as a
// rejection does; its numbers and messages are the session's.
struct LaterState {
    int32_t state;
    int32_t kind, number;
    int32_t next;
};
const LaterState kLaterStates[] = {
    {CM_TRANSFER_PRE, 1, 40, CM_EXIT2},
    {CM_TRANSFER, 1, 1, CM_EXIT},
};
const LaterState* FindLater(int32_t state)
{
    for (const LaterState& l : kLaterStates) {
        if (l.state == state) {
            return &l;
        }
    }
    return nullptr;
}

} // namespace

// Minimal: the transfer shows its message and ends the play.
bool CCardMode::EnterLater()
{
    m_iStep = 0;
    if (const LaterState* l = FindLater(m_iState)) {
        ClosePanel();
        OpenDialog(l->kind, l->number);
        return true;
    }
    return false;
}

bool CCardMode::UpdateLater()
{
    if (const LaterState* l = FindLater(m_iState)) {
        WaitDialogThen(l->next);
        return true;
    }
    return false;
}
