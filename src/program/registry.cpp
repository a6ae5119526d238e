// registry.cpp -- the program's registries: which task each mode creates, the resident service
// tasks, the camera of each draw layer, and the services' links to the floors above them
//
// Index: [modes, service tasks, cameras] [links]
#include "program/registry.h"
#include "app/config/configrecords.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "app/errors/errormgr.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "app/misc/namecheck.h"
#include "app/misc/text.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "app/sysinfo.h"
#include "devices/cabinet.h"
#include "devices/iccardmgr.h"
#include "devices/jvsio.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
#include "displays/chara/seats.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/todayquizdata.h"
#include "displays/ingame/traininghud.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/battlenametitle.h"
#include "displays/quizscreen/pairfinal.h"
#include "displays/quizscreen/pairfinalround.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/modetv.h"
#include "flow/gameflow.h"
#include "flow/gameservices.h"
#include "flow/prequizturn.h"
#include "flow/scrdispqueue.h"
#include "game/game.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "netcmd/wallmsg.h"
#include "network/system/net_time.h"
#include "player/iccarddata.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "program/cardlinks.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/todaysquiz.h"
#include "quiz/panels/typingdict.h"
#include "quiz/rules/fastrensou.h"
#include "quizdata/quizmgr.h"
#include "quizdata/touchreader.h"
#include "render/layers/offscreen.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "render/sprites/toucharea.h"
#include "resource/sofdecmgr.h"
#include "screens/attract/advertise.h"
#include "screens/attract/attract.h"
#include "screens/card/cardscreens.h"
#include "screens/doubles/doubles.h"
#include "screens/entry/modeselect.h"
#include "screens/events/eventfloor.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/logodsp.h"
#include "screens/items/itemget.h"
#include "screens/items/items.h"
#include "screens/items/titles.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"
#include "screens/notices/storefight.h"
#include "screens/results/gamescreens.h"
#include "screens/results/versus.h"
#include "screens/results/vsresult.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/titlematch.h"
#include "system/downloadctl.h"
#include "system/netmgr.h"
#include "testmode/testmode.h"

namespace {

// ---- [modes, service tasks, cameras] ----

const ModeCreateFn kModeTable[MODE_COUNT] = {
    BootTask_Create,          // 0 boot screen
    KestrelLogin_Create,      // 1 network-service login
    Attract_Create,           // 2 attract
    GameRoot_Create,          // 3 game root
    ErrorMgr_CreateErrorTask, // 4 error screen
    TestMode_CreateDaredazuv, // 5 test mode of a player terminal
    TestMode_CreateLive,      // 6 test mode of the LIVE cabinet
};

// Layers first..last take camera, or camera, camera + 1, ... when sequential.
struct LayerCameraRow {
    int32_t first, last, camera;
    bool sequential;
};
const LayerCameraRow kLayerCameras[] = {
    {0, 0, 11, false},   {1, 4, 13, true},   {5, 5, 8, false},    {6, 6, 30, false},   {7, 10, 0, true},
    {11, 18, 35, false}, {19, 23, 17, true}, {24, 24, 35, false}, {25, 40, 5, false},  {41, 41, 35, false},
    {42, 43, 4, false},  {44, 45, 6, true},  {46, 46, 29, false}, {47, 50, 9, true},   {51, 53, 26, true},
    {54, 57, 22, true},  {58, 61, 31, true}, {62, 62, 35, false}, {63, 63, 11, false}, {64, 64, 36, false},
    {65, 65, 34, false},
};

// The resident service tasks, created in this order under the controller.
const ModeServiceTask kServiceTasks[] = {
    {"TouchPanel", TouchPanel_Create},
    {"IcCardMgr", [](PnTask* p) { IcCardMgr_Create(p); }},
    {"LightSet", [](PnTask* p) { LightSet_Create(p); }},
    {"Flash", Flash_Create},
    // The layer fog has no place of its own in the list; it comes with the screen fader.
    {"ScreenFade",
     [](PnTask* p) {
         ScreenFade_Create(p);
         LayerFog_Create(p);
     }},
    {"RebootScheduler", RebootScheduler_Create},
    {"CloseTime", CloseTime_Create},
    {"Credit", Credit_Create},
    {"Lamp", Lamp_Create},
    {"QuizMgr", [](PnTask* p) { QuizMgr_LoadData(QuizMgr_Create(p)); }},
    {"LogoDspMgr", LogoDspMgr_Create},
    {"Glare",
     [](PnTask* p) {
         Glare_Create(p);
         Glare_Rebuild();
     }},
    {"PostFilter",
     [](PnTask* p) {
         PostFilter_Create(p);
         PostFilter_Rebuild();
     }},
    {"SofdecMgr", SofdecMgr_Create},
    {"ChallengeEvent", ChallengeEvent_Create},
    {"NetResolve", NetResolve_Create},
    {"DownloadTask", DownloadTask_Create},
    {"DeliverCtl", DeliverCtl_Create},
    {"TransferTask", TransferTask_Create},
    // The title manager reads the title files when it is made; the game root makes its own later.
    {"NickNameMgr",
     [](PnTask* p) {
         NickNameMgr_Create(p);
         NickNameMgr_Delete();
     }},
};

const ModeControlTables kTables = {kModeTable, kServiceTasks, int32_t(sizeof kServiceTasks / sizeof kServiceTasks[0]),
                                   ModeControl_LayerCamera};

// ---- [links] ----

// The configuration's card backup copies the card image by this size.
static_assert(sizeof(CICCardData) == CARD_IMAGE_SIZE);

int32_t GameParamTimes(AppGameParamTimes* out)
{
    if (g_pGameParam == nullptr) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        out->maintetime[i] = g_pGameParam->maintetime[i];
    }
    for (int i = 0; i < 2; ++i) {
        out->reboot[i] = g_pGameParam->reboot[i];
    }
    return 1;
}

// Seconds of the game's time base; 0 (none) without a game.
uint32_t GameClock()
{
    CNetTimeValue t;
    return Game_GetGameTime(&t) ? uint32_t(t.m_iSec) : 0;
}

} // namespace

const ModeControlTables& Program_ModeTables() { return kTables; }

int32_t ModeControl_LayerCamera(int32_t layer)
{
    for (const LayerCameraRow& r : kLayerCameras) {
        if (layer >= r.first && layer <= r.last) {
            return r.sequential ? r.camera + (layer - r.first) : r.camera;
        }
    }
    return -1;
}

void Program_WireLinks()
{
    // The hourly machine-status report carries the game's version line.
    NetMgr_SetStatusLineSource(Game_FormatVersionLine);
    RenderLinks& r = Render_Links();
    r.Display_GetScreenSize = Display_GetScreenSize;
    r.Display_GetRenderSize = Display_GetRenderSize;
    r.SysInfo_GetMachineRole = SysInfo_GetMachineRole;
    r.QuizMgr_Event = QuizMgr_Event;
    // The game's module kinds of the animation runtime.
    GameModuleLinks& gm = GameModules_Links();
    gm.Game_GetGameType = Game_GetGameType;
    gm.Tutorial_IsRunning = Tutorial_IsRunning;
    gm.VsResult_IsEnd = VsResult_IsEnd;
    gm.ChrMgr_ResolveSeat = ChrMgr_ResolveSeat;
    gm.ChrMgr_SetSeatMatrix = ChrMgr_SetSeatMatrix;
    gm.ChrMgr_GetSeatBaseMatrix = ChrMgr_GetSeatBaseMatrix;
    gm.ChrMgr_SetMotion = ChrMgr_SetMotion;
    gm.ChrMgr_MarkSeatDrawn = ChrMgr_MarkSeatDrawn;
    gm.ChrMgr_SetSeatDrawFlags = ChrMgr_SetSeatDrawFlags;
    gm.ChrMgr_SetSeatMode = ChrMgr_SetSeatMode;
    gm.ChrMgr_SetDisplayMotion = ChrMgr_SetDisplayMotion;
    gm.ChrMgr_QueueDisplay = ChrMgr_QueueDisplay;
    gm.ChrMgr_GetCustomData = ChrMgr_GetCustomData;
    r.DebugLog = [](const char* line) { DebugLog("%s", line); };
    AppLinks& l = App_Links();
    // Devices.
    l.TouchPanel_SelectState = TouchPanel_SelectState;
    l.TouchPanel_IsTouching = TouchPanel_IsTouching;
    l.TouchPanel_HitTestRects = TouchPanel_HitTestRects;
    l.TouchPanel_GetInitStatus = TouchPanel_GetInitStatus;
    l.IcCardMgr_IsWriteDone = IcCardMgr_IsWriteDone;
    l.IcCardMgr_RequestUnlock = [] { IcCardMgr_RequestUnlock(); };
    l.IcCardMgr_GetInitState = IcCardMgr_GetInitState;
    l.IcCardMgr_GetLockState = IcCardMgr_GetLockState;
    l.JvsIo_CheckHardware = JvsIo_CheckHardware;
    l.JvsIo_GetPlatformInfo = JvsIo_GetPlatformInfo;
    l.JvsIo_SetCreditHold = JvsIo_SetCreditHold;
    l.JvsIo_GetCreditHold = JvsIo_GetCreditHold;
    l.JvsIo_IsTestSwitch = JvsIo_IsTestSwitch;
    l.Lamp_Stop = Lamp_Stop;
    Program_WireCardLinks();
    // Touch hit areas: the archive reader above the devices, and the testers' view of the panel.
    // The testers read the panel's records by their names: the hit test the touch that began at
    // this poll (GetPos), the begin test the held touch (GetRect). A touch's begin comes with the
    // board's touch switch, so a screen that tests its areas before the switch takes a touch on an
    // area in the frame the switch is pressed, never as a press of the switch.
    static const TouchAreaPanel kTouchAreaPanel = {TouchPanel_GetPos, TouchPanel_GetRect, TouchPanel_GetReleasePos,
                                                   TouchPanel_Lock, TouchPanel_FindAreaGroup};
    TouchPanel_SetAreaLoader(TouchAreaArchive_Load);
    TouchArea_SetPanel(&kTouchAreaPanel);
    // The wave effect's rows follow the quiz level.
    Offscreen_SetQuizLevelHook(QuizMgr_GetQuizLevel);
    // Data libraries.
    l.QuizMgr_SubQuery = QuizMgr_SubQuery;
    l.GameParam_GetOffsetDate = GameParam_GetOffsetDate;
    l.GameParam_GetTimes = GameParamTimes;
    // The game's entries of the quiz manager's and the parameters' tables are the game root's.
    QuizMgr_Links().tutorialRunning = Tutorial_IsRunning;
    // The association plan's press times follow the hint board's type.
    CpuParam_Links().assocMode = FastRensouSystem_GetType;
    QuizMgr_Links().isBasicKanaAnswer = [](CQuizQuestion* q, int32_t acceptSingle) {
        return Quiz_IsBasicKanaAnswer(q, acceptSingle) ? int32_t(1) : int32_t(0);
    };
    GameParam_Links().isValidQuizId = QuizMgr_IsValidQuizId;
    // Today's quiz: the records it attaches, and the day's choice made again after a data check.
    QuizMgr_Links().copyTodaysQuiz = TodayQuizData_Copy;
    // After a data check the attract mode chooses today's question again.
    QuizMgr_Links().refreshTodaysQuiz = Advertise_ResetTodaysQuiz;
    QuizMgr_Links().spChallengeOpen = SpChallenge_IsOpen;
    // The text checks of the typing draws; a missing quiz pack is asked of the delivery.
    QuizMgr_Links().isTypingText = WzMisc::IsTypingText;
    QuizMgr_Links().charClasses = WzMisc::GetCharClasses;
    QuizMgr_Links().requestQuizPack = [](int32_t fileNumber) {
        char url[1024];
        DeliverUrl_Quiz(fileNumber, url, int32_t(sizeof url));
        if (url[0] != 0) {
            Deliver_RequestUrl(url);
        }
    };
    // Network-service client.
    l.NetMgr_GetServerStatus = NetMgr_GetServerStatus;
    l.NetMgr_GetLinkState = NetMgr_GetLinkState;
    l.NetResolve_GetAddr = NetResolve_GetAddr;
    l.KestrelLogin_IsBusy = KestrelLogin_IsBusy;
    // The wall messages: the attract pages followed, the LIVE's demo ends, demo index and today's
    // quiz, the LIVE's local-event numbers, today's quiz of a date key.
    static WallMsgServices wall;
    wall.canFollow = Advertise_IsRedirectable;
    wall.setStartType = Advertise_SetStartType;
    wall.setFollowRequest = [](int32_t code) { Advertise_RequestJump(code); };
    wall.setRankingPage = [](int32_t kind) { Advertise_SetLiveDemoEnd(kind); };
    wall.setDemoQuiz = [](int32_t index) { Advertise_SetDemoIndex(index); };
    wall.setTodaysQuiz = Advertise_SetTodaysQuizSample;
    wall.setEventNo = LocalEventCtrl_SetEventNo;
    wall.setStoreEventNo = LocalEventCtrl_SetStoreEventNo;
    wall.todaysQuiz = [](int32_t dateKey, int32_t* line, int32_t* quizId) {
        TodaysQuiz_SetDate(dateKey);
        *line = TodaysQuiz_GetLine();
        *quizId = TodaysQuiz_GetQuizId();
    };
    WallMsg_SetServices(&wall);
    // Game flow.
    Game_FillAppLinks(l);
    // What the player data asks of the game flow (each answers neutrally without a game); the
    // title, costume and event entries come with their managers.
    static PlayerServices players;
    players.isOfflineMode = Game_IsOfflineMode;
    players.myPlayerData = Game_GetMyPlayerData;
    players.cpuNum = Game_GetCpuNum;
    players.playerDataByPos2 = Game_GetPlayerDataByPos2;
    players.isDifferentShopPlayer = Game_IsDifferentShopPlayer;
    players.isVsCpuPair = Game_IsVsCpuPair;
    players.ownPairRankGap = Game_GetOwnPairRankGap;
    players.rivalPairRankGap = Game_GetRivalPairRankGap;
    players.rivalPairRank = Game_GetRivalPairRank;
    players.isRivalPairOnStreak = Game_IsRivalPairOnStreak;
    players.rivalRelation = Game_GetRivalRelation;
    players.partnerRank = Game_GetPartnerRank;
    players.isPartnerSameShop = Game_IsPartnerSameShop;
    players.spChallengeEntry = Game_GetSpChallengeEntry;
    // A CPU opponent of an event game comes from one of the event's target prefectures.
    players.currentEventArea = [] {
        const CEventData* e = Game_GetEventData();
        return e != nullptr && e->m_pEvent != nullptr ? e->m_pEvent->PickTargetPref() : int32_t(0);
    };
    players.spChallengeIsOpen = SpChallenge_IsOpen;
    // The current special challenge: its record, its point rate of a league group (percent) and
    // the questions it counts.
    players.spChallengeInfo = [](PlayerSpChallengeInfo* out) {
        const TSPCHALLENGE_INFO* info = SpChallenge_GetInfo();
        if (info == nullptr || info->loaded == 0) {
            return int32_t(0);
        }
        *out = PlayerSpChallengeInfo{uint32_t(info->Vol), uint32_t(info->Type), info->PointCount};
        return int32_t(1);
    };
    players.spChallengeLeaguePoints = SpChallenge_GetPointRate;
    players.spChallengeIsQuestionCounted = SpChallenge_IsChallengeQuiz;
    players.isLocalEventActive = [] { return LocalEventCtrl_GetActiveEvent(nullptr) != 0 ? int32_t(1) : int32_t(0); };
    players.addPlayLog = [](int32_t code, int64_t a, int64_t b, int64_t c, int64_t d) {
        PlayLog().AddRecordLL(code, a, b, c, d);
    };
    players.rivalPlayerData = Game_GetRivalPlayerData;
    players.isSameLook = [](int32_t a, int32_t b) {
        return ChrCosMgr_IsSameCostumePair(Game_GetCharaData(Game_GetPlayerDataByPos2(a)),
                                           Game_GetCharaData(Game_GetPlayerDataByPos2(b)));
    };
    players.checkParts = [](const CICCardChrData* record, int32_t* costumeOk, int32_t* headOk, int32_t* handOk) {
        *costumeOk = ChrCosMgr_GetCostumeIndexOfChrData(record) >= 0 ? 1 : 0;
        *headOk = ChrCosMgr_GetHeadIndexOfChrData(record) >= 0 ? 1 : 0;
        *handOk = ChrCosMgr_GetHandIndexOfChrData(record) >= 0 ? 1 : 0;
        return *costumeOk && *headOk && *handOk ? int32_t(1) : int32_t(0);
    };
    players.partListFirst = [](uint16_t out[64]) { memcpy(out, ChrCosPartList_GetInstance()->blocks[0].ids, 128); };
    players.partListEquals = [](const uint16_t ids[64]) { return ChrCosPartList_Equals(0, ids); };
    players.partListSetSecond = [](const uint16_t ids[64]) { ChrCosPartList_SetFromList(1, ids); };
    // The title manager's answers to the player data. Without a manager nothing can be judged
    // unknown, so every title counts as known (a purge between games must not drop a card's titles).
    players.getGenreLevel = NickNameMgr_GetGenreLevel;
    players.getGenreStrengthTable = NickNameMgr_GetGenreThresholds;
    players.getTitleCount = NickNameMgr_GetTitleCount;
    players.evalMonthlyWork = NickNameMgr_GetMonthlyWork;
    players.calcTitleBonus = [](CPlayerData* p, int32_t out[8][3]) { NickNameMgr_UpdateDayTitles(p, out); };
    players.getKindGrade = NickNameMgr_Get4PGrade;
    static PlayerTitleServices titles = PlayerData_TitleServices();
    // The challenge a record follows: the current one, when the player entered it and it is open.
    titles.currentSpChallenge = [](uint32_t* id, uint32_t* type) {
        const TSPCHALLENGE_INFO* info = SpChallenge_GetInfo();
        if (info == nullptr || info->loaded == 0 || Game_GetSpChallengeEntry() == 0 || SpChallenge_IsOpen() == 0) {
            return int32_t(0);
        }
        *id = uint32_t(info->Vol);
        *type = uint32_t(info->Type);
        return int32_t(1);
    };
    titles.isKnownTitle = [](int32_t id) {
        return NickNameMgr_Exists() == 0 || NickNameMgr_IsKnownTitle(id) != 0 ? 1 : 0;
    };
    PlayerData_SetTitleServices(&titles);
    PlayerServices_Set(&players);
    // The card image's character record against the costume catalogue.
    CardChr_SetServices(ChrCosMgr_GetCardServices());
    // The card rules' "now" is the game's time base while a game runs.
    PlayerClock_SetGameClock(GameClock);
    l.GameDebugOverlay_Draw = GameDebugOverlay_Draw;
    // Quiz screen and screens.
    l.ScrDspMgr_Clear = ScrDspMgr_Clear;
    l.ScrDspMgr_GetGenreBallDsp = ScrDspMgr_GetGenreBallDsp;
    l.BattleNameTitle_Create = [](int32_t kind) -> void* { return new CBattleNameTitle(kind); };
    l.BattleNameTitle_Step = [](void* t) {
        if (t != nullptr) {
            static_cast<CBattleNameTitle*>(t)->Update();
        }
    };
    l.BattleNameTitle_Draw = [](void* t) {
        if (t != nullptr) {
            static_cast<CBattleNameTitle*>(t)->Draw();
        }
    };
    l.BattleNameTitle_IsDone = [](const void* t) {
        return t == nullptr ? int32_t(1) : static_cast<const CBattleNameTitle*>(t)->m_iDone;
    };
    l.BattleNameTitle_Delete = [](void* t) { delete static_cast<CBattleNameTitle*>(t); };
    l.GeneralBar_SendCommand = GeneralBar_SendCommand;
    l.GeneralBar_GetPartState = GeneralBar_GetPartState;
    l.GeneralBar_CloseAll = GeneralBar_CloseScreenParts;
    l.ChrTrunkMgr_End = ChrTrunkMgr_End;
    l.LocalEventCtrl_GetActiveEvent = LocalEventCtrl_GetActiveEvent;
    l.Advertise_SetStartType = Advertise_SetStartType;
    l.Advertise_IsWarningDone = Advertise_IsWarningDone;
    l.Advertise_IsInterruptible = Advertise_IsInterruptible;
}
