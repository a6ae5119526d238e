// cardlinks.cpp -- the card manager's links to the game flow (the player's card image, the save
// step) and to the protocol client's card reissue
#include "program/cardlinks.h"

#include "devices/iccardmgr.h"
#include "game/game.h"
#include "netcmd/cardreissue.h"

void Program_WireCardLinks()
{
    IcCardMgrLinks l = IcCardMgr_Links();
    l.CopyMyCardImage = Game_CopyMyCardImage;
    l.SetCardSaveStep = Game_SetCardSaveMode;
    l.IsNetworkUp = CardReissue_IsNetworkUp;
    l.BeginReissueStart = CardReissue_BeginStart;
    l.BeginReissueStep = CardReissue_BeginStep;
    l.BeginReissueImage = CardReissue_BeginImage;
    l.EndReissueStart = CardReissue_EndStart;
    l.EndReissueStep = CardReissue_EndStep;
    l.CommitBasicData = CardReissue_CommitBasicData;
    l.CommitStatus = CardReissue_CommitStatus;
    l.ReleaseReissue = CardReissue_Release;
    l.AssignReissuePlayer = CardReissue_AssignPlayer;
    l.ReissueUserId = CardReissue_UserId;
    IcCardMgr_SetLinks(l);
}
