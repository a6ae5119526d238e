// gameroot.cpp -- CGameRoot: the game mode's task, which brings up CGame and the game-wide
// managers in a fixed order and tears them down in another
#include "app/modecontrol.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/costume.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/modetv.h"
#include "displays/widgets/touchreaction.h"
#include "flow/gameflow.h"
#include "flow/gameservices.h"
#include "framework/task/pntask.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "netcmd/netrequest.h"
#include "quizdata/quizmgr.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/items.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "screens/titlematch/prorank.h"
#include "system/netmgr.h"

class CGameRoot : public PnTask {
public:
    explicit CGameRoot(PnTask* parent);
    ~CGameRoot() override;
};

CGameRoot::CGameRoot(PnTask* parent) : PnTask(parent)
{
    Game_InstallServices();
    NetMgr_Reset();
    GameParam_Reload();
    NetCmd_RequestCleanup();
    new CGame(this);
    NetCheckMgr_Create(this);
    PartySession_Create(this);
    NickNameMgr_Create(this);
    LimitedSpMatch_Create(this);
    ProRankingStatus_Create(this);
    LimitedSpMatch_ResetPlay();
    ChallengeEvent_SelectToday();
    ProRankingStatus_Reset();
    Glare_Off();
    PostFilter_Off();
    ChrMgr_ClearAll();
    ScrDspMgr_Create(this);
    SkipBar_Create(this);
    CpuParam_Create(this);
    NamePlateTask_Create(this);
    GuideMgr_Create(this);
    ChrTrunkMgr_Create(this, 0);
    ChrCosMgr_Reload();
    ChrMgr_Create(this);
    ChrEffect_Create(this);
    new_ItemMgr(this);
    new_TableDspMgr(this);
    // A touch-reaction package installed since the last game takes effect now.
    if (CTouchReactionCustomDataMgr* touch = TouchReaction_GetMgr()) {
        touch->Reload(0);
    }
    // Each game starts with an empty prize ring and the lottery files as delivered by now.
    if (CBonusChanceParam* lottery = BonusChance_GetParam()) {
        lottery->Reload();
    }
}

// The party session goes before the quiz banks are freed and before CGame is destroyed with the
// other children by the base destructor.
CGameRoot::~CGameRoot()
{
    NetMgr_Reset();
    PartySession_Kill();
    QuizMgr_FreeQuizBanks();
    NickNameMgr_Delete();
    LimitedSpMatch_Delete();
    ScrDspMgr_Delete();
    ChrMgr_ClearAll();
    ChrEffect_Delete();
    SkipBar_Delete();
    CpuParam_Destroy();
    NamePlateTask_Delete();
    NetCheckMgr_Kill();
    GuideMgr_Delete();
    ChrTrunkMgr_Delete();
    delete_ItemMgr();
    delete_TableDspMgr();
    Game_RemoveServices();
}

void GameRoot_Create() { ModeControl_SetModeTask(new CGameRoot(ModeControl_Get())); }

PnTask* GameRoot_CreateUnder(PnTask* parent) { return new CGameRoot(parent); }
