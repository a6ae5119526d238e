// gameroot.cpp -- CGameRoot: the game mode's task, which brings up CGame and the game-wide
// managers in a fixed order and tears them down in another
#include "app/modecontrol.h"
#include "flow/gameflow.h"
#include "flow/gameservices.h"
#include "framework/task/pntask.h"
#include "game/cgame.h"
#include "game/gamelinks.h"
#include "game/param/cpuparam.h"
#include "game/param/gameparam.h"
#include "game/partysession.h"
#include "netcmd/netrequest.h"
#include "quiz/data/quizmgr.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "system/netmgr.h"

class CGameRoot : public PnTask {
public:
    explicit CGameRoot(PnTask* parent);
    ~CGameRoot() override;
};

CGameRoot::CGameRoot(PnTask* parent) : PnTask(parent)
{
    GameLinks& l = Game_Links();
    Game_InstallServices();
    NetMgr_Reset();
    GameParam_Reload();
    NetCmd_RequestCleanup();
    new CGame(this);
    NetCheckMgr_Create(this);
    PartySession_Create(this);
    l.NickNameMgr_Create(this);
    l.LimitedSpMatch_Create(this);
    l.ProRankingStatus_Create(this);
    l.LimitedSpMatch_ResetPlay();
    l.ChallengeEvent_SelectToday();
    l.ProRankingStatus_Reset();
    Glare_Off();
    PostFilter_Off();
    l.ChrMgr_ClearAll();
    l.ScrDspMgr_Create(this);
    l.SkipBar_Create(this);
    CpuParam_Create(this);
    l.NamePlateTask_Create(this);
    l.GuideMgr_Create(this);
    l.ChrTrunkMgr_Create(this, 0);
    l.CostumeData_Init();
    l.ChrMgr_Create(this);
    l.ChrEffect_Create(this);
    l.ItemMgr_Create(this);
    l.TableDspMgr_Create(this);
    l.TouchAct_ReloadTable(0);
    l.LotteryParam_Reset();
}

// The party session goes before the quiz banks are freed and before CGame is destroyed with the
// other children by the base destructor.
CGameRoot::~CGameRoot()
{
    GameLinks& l = Game_Links();
    NetMgr_Reset();
    PartySession_Kill();
    QuizMgr_FreeQuizBanks();
    l.NickNameMgr_Delete();
    l.LimitedSpMatch_Delete();
    l.ScrDspMgr_Delete();
    l.ChrMgr_ClearAll();
    l.ChrEffect_Delete();
    l.SkipBar_Delete();
    CpuParam_Destroy();
    l.NamePlateTask_Delete();
    NetCheckMgr_Kill();
    l.GuideMgr_Delete();
    l.ChrTrunkMgr_Delete();
    l.ItemMgr_Delete();
    l.TableDspMgr_Delete();
    Game_RemoveServices();
}

void GameRoot_Create() { ModeControl_SetModeTask(new CGameRoot(ModeControl_Get())); }

PnTask* GameRoot_CreateUnder(PnTask* parent) { return new CGameRoot(parent); }
