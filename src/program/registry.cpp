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
#include "game/game.h"
#include "game/gameflow.h"
#include "game/gamelinks.h"
#include "game/gameservices.h"
#include "game/param/gameparam.h"
#include "game/player/iccarddata.h"
#include "game/player/playerdata.h"
#include "game/player/playerservices.h"
#include "game/playlog.h"
#include "netcmd/wallmsg.h"
#include "network/system/net_time.h"
#include "program/cardlinks.h"
#include "quiz/data/quizmgr.h"
#include "quiz/data/touchreader.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/todaysquiz.h"
#include "quiz/panels/typingdict.h"
#include "quiz/rules/fastrensou.h"
#include "quiz/screen/battlenametitle.h"
#include "quiz/screen/pairfinal.h"
#include "quiz/screen/pairfinalround.h"
#include "quiz/screen/prequizturn.h"
#include "quiz/screen/quizeffect.h"
#include "quiz/screen/quizwindow.h"
#include "quiz/screen/scrdispqueue.h"
#include "quiz/screen/scrdsp.h"
#include "quiz/screen/scrdspmgr.h"
#include "render/layers/offscreen.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "render/sprites/toucharea.h"
#include "resource/sofdecmgr.h"
#include "screens/attract/advertise.h"
#include "screens/attract/attract.h"
#include "screens/card/cardscreens.h"
#include "screens/chara/chara.h"
#include "screens/chara/charaflow.h"
#include "screens/chara/chrtrunk.h"
#include "screens/chara/seats.h"
#include "screens/doubles/doubles.h"
#include "screens/events/eventfloor.h"
#include "screens/events/eventparam.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/logodsp.h"
#include "screens/flow/tutorial.h"
#include "screens/flow/vswindows.h"
#include "screens/items/itemget.h"
#include "screens/items/items.h"
#include "screens/items/nameplate.h"
#include "screens/items/titles.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"
#include "screens/notices/storefight.h"
#include "screens/results/gamescreens.h"
#include "screens/results/versus.h"
#include "screens/results/vsresult.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/titlematch.h"
#include "screens/titlematch/todayquizdata.h"
#include "screens/titlematch/training.h"
#include "screens/widgets/answertable.h"
#include "screens/widgets/charatouch.h"
#include "screens/widgets/generalbar.h"
#include "screens/widgets/modetv.h"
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
    {"IcCardMgr", IcCardMgr_Create},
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
         NickNameMgr_Kill();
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
    r.FrameTimer_GetFrameDelta = FrameTimer_GetFrameDelta;
    r.QuizMgr_Event = QuizMgr_Event;
    // The game's module kinds of the animation runtime.
    GameModuleLinks& gm = GameModules_Links();
    gm.Game_GetGameType = Game_GetGameType;
    gm.Tutorial_IsRunning = Tutorial_IsRunning;
    gm.VsResult_IsClosed = VsResult_IsClosed;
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
    r.FrameTimer_GetFrameCount = FrameTimer_GetFrameCount;
    r.DebugLog = [](const char* line) { DebugLog("%s", line); };
    AppLinks& l = App_Links();
    // Devices.
    l.TouchPanel_SelectState = TouchPanel_SelectState;
    l.TouchPanel_IsTouching = TouchPanel_IsTouching;
    l.TouchPanel_HitRects = TouchPanel_HitRects;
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
    // The testers ask for the held point and for where the touch began: the panel's GetRect and
    // GetPos.
    static const TouchAreaPanel kTouchAreaPanel = {TouchPanel_GetRect, TouchPanel_GetPos, TouchPanel_GetReleasePos,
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
    // Minimal: until the attract screens keep their own values, today's quiz chooses again.
    QuizMgr_Links().refreshTodaysQuiz = [] { TodaysQuiz_SetDate(0); };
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
    // The wall messages' attract start type and today's quiz of a date key.
    static WallMsgServices wall;
    wall.setStartType = Advertise_SetStartType;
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
    players.spChallengeIsOpen = SpChallenge_IsOpen;
    players.isLocalEventActive = [] { return LocalEventCtrl_GetActiveEvent(nullptr) != 0 ? int32_t(1) : int32_t(0); };
    players.addPlayLog = [](int32_t code, int64_t a, int64_t b, int64_t c, int64_t d) {
        PlayLog().AddRecordLL(code, a, b, c, d);
    };
    players.rivalPlayerData = Game_GetRivalPlayerData;
    PlayerServices_Set(&players);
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
    Program_WireGameLinks();
}

// The game flow's calls into the screens and the quiz screen.
void Program_WireGameLinks()
{
    GameLinks& g = Game_Links();
    g.ModeTV_Create = ModeTV_Create;
    g.ModeTV_SetMode = ModeTV_SetMode;
    g.ModeTV_GetMode = ModeTV_GetMode;
    g.ModeTV_IsIdle = ModeTV_IsIdle;
    g.ModeTV_Delete = ModeTV_Delete;
    g.TableDspMgr_Create = TableDspMgr_Create;
    g.TableDspMgr_Delete = TableDspMgr_Delete;
    g.TouchAct_ReloadTable = TouchAct_ReloadTable;
    g.SkipBar_Create = SkipBar_Create;
    g.SkipBar_Delete = SkipBar_Delete;
    g.GuideMgr_Create = GuideMgr_Create;
    g.GuideMgr_Delete = GuideMgr_Delete;
    g.CardMode_Create = CardMode_Create;
    g.Passentry_Create = Passentry_Create;
    g.Reissue_Create = Reissue_Create;
    g.NameEntry_Create = NameEntry_Create;
    g.MakeICCard_Create = MakeICCard_Create;
    g.ConvEndMessage_Create = ConvEndMessage_Create;
    g.ConvEndMessage_IsDone = ConvEndMessage_IsDone;
    g.ConvEndMessage_Delete = ConvEndMessage_Delete;
    g.EntrySelect_ResetWord = EntrySelect_ResetWord;
    g.League_Delete = League_Delete;
    g.MatchIntro_Delete = MatchIntro_Delete;
    g.DoublesVs_Delete = DoublesVs_Delete;
    g.DoublesVs_Create = DoublesVs_Create;
    g.DoublesVs_IsDone = DoublesVs_IsDone;
    g.DoublesMatching_Delete = DoublesMatching_Delete;
    g.DoublesMatching_Create = DoublesMatching_Create;
    g.DoublesMatching_Exists = DoublesMatching_Exists;
    g.DoublesMatching_GetMode = DoublesMatching_GetMode;
    g.DoublesMatching_HasMatchingTime = DoublesMatching_HasMatchingTime;
    g.DoublesMatching_GetAnswer = DoublesMatching_GetAnswer;
    g.DoublesMatching_ShowPartner = DoublesMatching_ShowPartner;
    g.DoublesMatching_HideConfirm = DoublesMatching_HideConfirm;
    g.DoublesMatching_SetResult = DoublesMatching_SetResult;
    g.DoublesMatching_Resume = DoublesMatching_Resume;
    g.DoublesMatching_Close = DoublesMatching_Close;
    g.DoublesMatching_Finish = DoublesMatching_Finish;
    g.DoublesMatching_StartPairClass = DoublesMatching_StartPairClass;
    g.DoublesMatching_GetCursor = DoublesMatching_GetCursor;
    g.DoublesMatching_SetPartnerCursor = DoublesMatching_SetPartnerCursor;
    g.DoublesMatching_IsChoiceMade = DoublesMatching_IsChoiceMade;
    g.DoublesMatching_GetChoice = DoublesMatching_GetChoice;
    g.DoublesMatching_ApplyPartnerChoice = DoublesMatching_ApplyPartnerChoice;
    g.DoublesMatching_GetDecision = DoublesMatching_GetDecision;
    g.DoublesMatching_Decide = DoublesMatching_Decide;
    g.DoublesMatching_RestartChoice = DoublesMatching_RestartChoice;
    g.DoublesMatching_IsEnd = DoublesMatching_IsEnd;
    g.ChrSelect_Create = ChrSelect_Create;
    g.ChrMgr_SetCustomData = ChrMgr_SetCustomData;
    g.ChrMgr_ClearAll = ChrMgr_ClearAll;
    g.ChrMgr_Create = ChrMgr_Create;
    g.ChrMgr_Pause = ChrMgr_Pause;
    g.ChrMgr_Resume = ChrMgr_Resume;
    g.ChrEffect_Create = ChrEffect_Create;
    g.ChrEffect_Delete = ChrEffect_Delete;
    g.ChrEffect_Play = ChrEffect_Play;
    g.ChrTrunkMgr_Create = ChrTrunkMgr_Create;
    g.ChrTrunkMgr_Delete = ChrTrunkMgr_Delete;
    g.ChrTrunk_Pause = ChrTrunk_Pause;
    g.ChrTrunk_Resume = ChrTrunk_Resume;
    g.CostumeData_Init = CostumeData_Init;
    g.ChrTexture_RequestRefresh = ChrTexture_RequestRefresh;
    g.NickNameMgr_Create = NickNameMgr_Create;
    g.NickNameMgr_Delete = NickNameMgr_Delete;
    g.NickNameMgr_ResetPlay = NickNameMgr_ResetPlay;
    g.NickNameMgr_RefreshNowTitle = NickNameMgr_RefreshNowTitle;
    g.NickNameMgr_CheckTitles = NickNameMgr_CheckTitles;
    g.NickNameMgr_CheckTitleGrant = NickNameMgr_CheckTitleGrant;
    g.NickNameMgr_CheckNewTitles = NickNameMgr_CheckNewTitles;
    g.NickNameGet_CreateNew = NickNameGet_CreateNew;
    g.NickNameGet_IsEnd = NickNameGet_IsEnd;
    g.NickNameGet_Delete = NickNameGet_Delete;
    g.NamePlateTask_Create = NamePlateTask_Create;
    g.NamePlateTask_Delete = NamePlateTask_Delete;
    g.NamePlate_ApplyOwn = NamePlate_ApplyOwn;
    g.ItemMgr_Create = ItemMgr_Create;
    g.ItemMgr_Delete = ItemMgr_Delete;
    g.LotteryParam_Reset = LotteryParam_Reset;
    g.Training_Delete = Training_Delete;
    g.ProRankingStatus_Create = ProRankingStatus_Create;
    g.ProRankingStatus_Reset = ProRankingStatus_Reset;
    g.Information_Create = Information_Create;
    g.LimitedSpMatch_Create = LimitedSpMatch_Create;
    g.LimitedSpMatch_Delete = LimitedSpMatch_Delete;
    g.LimitedSpMatch_ResetPlay = LimitedSpMatch_ResetPlay;
    g.LimitedSpMatch_GetCurrent = LimitedSpMatch_GetCurrent;
    g.QuizMgr_Event = QuizMgr_Event;
    g.StoreFight4P_GetMatchingTime = StoreFight4P_GetMatchingTime;
    g.DoublesMatching_GetMatchingTime = DoublesMatching_GetMatchingTime;
    g.LocalEventCtrl_GetBattleType = LocalEventCtrl_GetBattleType;
    g.LocalEventCtrl_GetQuizKind = LocalEventCtrl_GetQuizKind;
    g.LocalEventCtrl_GetStoreQuizKind = LocalEventCtrl_GetStoreQuizKind;
    g.SpChallenge_IsOpen = SpChallenge_IsOpen;
    g.SpChallenge_GetKindWeight = SpChallenge_GetKindWeight;
    g.EventData_GetAreaWeights = EventData_GetAreaWeights;
    g.ModeSelect_Create = ModeSelect_Create;
    g.StoreFight4P_Create = StoreFight4P_Create;
    g.StoreFight4P_IsReady = StoreFight4P_IsReady;
    g.StoreFight4P_SetHumans = StoreFight4P_SetHumans;
    g.StoreFight4P_RequestEnd = StoreFight4P_RequestEnd;
    g.StoreFight4P_RequestEndFull = StoreFight4P_RequestEndFull;
    g.StoreFight4P_IsEnd = StoreFight4P_IsEnd;
    g.StoreFight4P_Delete = StoreFight4P_Delete;
    g.Training_Create = Training_Create;
    g.Training_RequestEnd = Training_RequestEnd;
    g.Training_StartTimer = Training_StartTimer;
    g.Training_IsReady = Training_IsReady;
    g.Training_IsEnd = Training_IsEnd;
    g.ChrMgr_SetMotion = [](int32_t seat, int32_t motion) { ChrMgr_SetMotion(seat, nullptr, float(motion), 0.0f); };
    g.ChrMgr_SetCharacter = ChrMgr_SetCharacter;
    g.LocalEventCtrl_GetInfo = LocalEventCtrl_GetInfo;
    g.EventEntry_Conditions = EventEntry_Conditions;
    g.SpChallenge_SetCpuCount = SpChallenge_SetCpuCount;
    g.NickNameMgr_GetVersionText = NickNameMgr_GetVersionText;
    g.Costume_GetVersionText = Costume_GetVersionText;
    g.EventParam_GetFirstWord = EventParam_GetFirstWord;
    g.EventParam_GetCurrentEntry = EventParam_GetCurrentEntry;
    g.ChallengeEvent_SelectToday = ChallengeEvent_SelectToday;
    g.LocalEventCtrl_IsEventSet = LocalEventCtrl_IsEventSet;
    g.StoreFight_GetFigure = StoreFight_GetFigure;
    // The game root makes the quiz screen and ends it; its results are not asked for.
    g.ScrDspMgr_Create = [](PnTask* parent) { ScrDspMgr_Create(parent); };
    g.ScrDspMgr_Delete = [] { ScrDspMgr_Delete(); };
    g.ScrDspMgr_Pause = ScrDspMgr_Suspend;
    g.ScrDspMgr_Resume = ScrDspMgr_Resume;
    g.ScrDspMgr_Request = ScrDspMgr_Request;
    g.ScrDspMgr_GetSlotState = ScrDspMgr_GetSlotState;
    g.ScrDispQueue_New = ScrDispQueue_New;
    g.ScrDispQueue_Delete = ScrDispQueue_Delete;
    g.ScrDispQueue_Push = ScrDispQueue_Push;
    g.ScrDispQueue_Update = ScrDispQueue_Update;
    g.ScrDispQueue_IsIdle = ScrDispQueue_IsIdle;
    g.ScrDispQueue_SetBoard = ScrDispQueue_SetBoard;
    g.PairFinalRound_Create = [](PnTask* parent) -> PnTask* { return new CPairFinalRound(parent); };
    g.PairFinalRound_Command = PairFinalRound_Command;
    g.QuizMgr_GetParam = QuizMgr_GetParam;
    g.QuizMgr_QuizGetReady = QuizMgr_QuizGetReady;
    g.QuizMgr_CreateSubObject = QuizMgr_CreateSubObject;
    g.QuizMgr_ReqCharaReaction = QuizMgr_ReqCharaReaction;
    g.TableDspMgr_NewTables = TableDspMgr_NewTables;
    g.TableDspMgr_DeleteTables = TableDspMgr_DeleteTables;
    g.TableDspMgr_IsReady = TableDspMgr_IsReady;
    g.TableDspMgr_SetScore = TableDspMgr_SetScore;
    g.Tutorial_Open = Tutorial_Open;
    g.Waiting_Open = Waiting_Open;
    g.Tutorial_IsRunning = Tutorial_IsRunning;
    g.Tutorial_IsReady = Tutorial_IsReady;
    g.Tutorial_IsFinished = Tutorial_IsFinished;
    g.Tutorial_RequestEnd = Tutorial_RequestEnd;
    g.Tutorial_Release = Tutorial_Release;
    g.GenreSelect_Create = GenreSelect_Create;
    g.GenreSelect_Release = GenreSelect_Release;
    g.GenreSelect_GetChoice = GenreSelect_GetChoice;
    g.GenreSelect_IsDone = GenreSelect_IsDone;
    g.VsMgr_Create = VsMgr_Create;
    g.VsMgr_IsReady = VsMgr_IsReady;
    g.VsMgr_Start = VsMgr_Start;
    g.VsMgr_Release = VsMgr_Release;
    g.VsMgr_GetSpecialMatch = VsMgr_GetSpecialMatch;
    g.VsChampionship_Create = VsChampionship_Create;
    g.VsChampionship_IsReady = VsChampionship_IsReady;
    g.VsChampionship_Release = VsChampionship_Release;
    g.VsResult2P_Create = VsResult2P_Create;
    g.VsResult_IsGone = VsResult_IsGone;
    g.VsEventResult_Create = VsEventResult_Create;
    g.VsEventResult_IsGone = VsEventResult_IsGone;
    g.PlayOffSelect_Create = PlayOffSelect_Create;
    g.PlayOffSelect_IsDone = PlayOffSelect_IsDone;
    g.PlayOffSelect_Delete = PlayOffSelect_Delete;
    g.ScoreAdd_Start = ScoreAdd_Start;
    g.ScoreAdd_Update = ScoreAdd_Update;
    g.ScoreAdd_SetReach = ScoreAdd_SetReach;
    g.GameResult_Create = GameResult_Create;
    g.GameResult_IsDone = GameResult_IsDone;
    g.GameResult_Delete = GameResult_Delete;
    g.GameResultCom_Create = GameResultCom_Create;
    g.ChrMgr_ResetMotion = ChrMgr_ResetMotion;
    g.ChrMgr_IsReady = ChrMgr_IsReady;
    g.SeatLight_Set = SeatLight_Set;
    g.TitleMgr_LogProgress = TitleMgr_LogProgress;
    g.NickNameMgr_CheckDefeatTitles = NickNameMgr_CheckDefeatTitles;
    g.ItemGet_Create = ItemGet_Create;
    g.ItemGet_HasItem = ItemGet_HasItem;
    g.ItemGet_RequestEnd = ItemGet_RequestEnd;
    g.ItemGet_IsEnded = ItemGet_IsEnded;
    g.ItemGet_Delete = ItemGet_Delete;
    g.NamePlateTask_Release = NamePlateTask_Release;
    g.EventData_GetGenreWeights = EventData_GetGenreWeights;
    g.EventData_GetStageGenre = EventData_GetStageGenre;
    g.EventData_GetQuizCount = EventData_GetQuizCount;
    g.EventData_GetEventNo = EventData_GetEventNo;
    g.EventData_GetLevelValue = EventData_GetLevelValue;
    g.EventData_GetLevelWeights = EventData_GetLevelWeights;
    g.EventData_GetSpCategoryWeights = EventData_GetSpCategoryWeights;
    g.EventData_GetTargetScore = EventData_GetTargetScore;
    g.EventData_GetStageResult = EventData_GetStageResult;
    g.EventData_GetStageFlags = EventData_GetStageFlags;
    g.EventData_GetStageNo = EventData_GetStageNo;
    g.EventData_SetStageOutcome = EventData_SetStageOutcome;
    g.EventData_AskStageResults = EventData_AskStageResults;
    g.EventData_MergeFloorRanking = EventData_MergeFloorRanking;
    g.EventFloor_Create = EventFloor_Create;
    g.EventFloor_IsReady = EventFloor_IsReady;
    g.EventFloor_IsDone = EventFloor_IsDone;
    g.EventFloor_SetRivalKind = EventFloor_SetRivalKind;
    g.EventFloor_SetReturn = EventFloor_SetReturn;
    g.EventStage_Create = EventStage_Create;
    g.EventStage_Start = EventStage_Start;
    g.EventStage_Release = EventStage_Release;
    g.EventResultV2_Create = EventResultV2_Create;
    g.StoreFightMenu_Create = StoreFightMenu_Create;
    g.StoreFightMenu_IsReady = StoreFightMenu_IsReady;
    g.StoreFightMenu_SelectPage = StoreFightMenu_SelectPage;
    g.StoreFightMenu_IsPageDone = StoreFightMenu_IsPageDone;
    g.StoreFightMenu_GetHandicap = StoreFightMenu_GetHandicap;
    g.StoreFightMenu_GetRivalHandicap = StoreFightMenu_GetRivalHandicap;
    g.StoreFightMenu_HasSpecialRule = StoreFightMenu_HasSpecialRule;
    g.StoreFightMenu_ShowSpecialRule = StoreFightMenu_ShowSpecialRule;
    g.StoreFightMenu_ShowFinalResult = StoreFightMenu_ShowFinalResult;
    g.StoreFightMenu_LogVsStart = StoreFightMenu_LogVsStart;
    g.StoreFightMenu_ShowRecord = StoreFightMenu_ShowRecord;
    g.StoreFightMenu_Command = StoreFightMenu_Command;
    g.StoreFightMenu_ClearSide = StoreFightMenu_ClearSide;
    g.StoreFightMenu_SetStarted = StoreFightMenu_SetStarted;
    g.StoreFightMenu_IsStarted = StoreFightMenu_IsStarted;
    g.StoreFightMenu_GetSelection = StoreFightMenu_GetSelection;
    g.StoreFightMenu_SetRecords = StoreFightMenu_SetRecords;
    g.StoreFightMenu_ApplyResult = StoreFightMenu_ApplyResult;
    g.StoreFightMenu_GetPedestalState = StoreFightMenu_GetPedestalState;
    g.StoreFightMenu_TimeOut = StoreFightMenu_TimeOut;
    g.StoreFightScene_Create = StoreFightScene_Create;
    g.StoreFightScene_IsReady = StoreFightScene_IsReady;
    g.StoreFightScene_ShowConfirm = StoreFightScene_ShowConfirm;
    g.StoreFightScene_ShowWait = StoreFightScene_ShowWait;
    g.StoreFightScene_IsWaiting = StoreFightScene_IsWaiting;
    g.StoreFightScene_GetAnswer = StoreFightScene_GetAnswer;
    g.StoreFightScene_HasMatchingTime = StoreFightScene_HasMatchingTime;
    g.StoreFightScene_GetMatchingTime = StoreFightScene_GetMatchingTime;
    g.StoreFightScene_SetAccepted = StoreFightScene_SetAccepted;
    g.StoreFightScene_Restart = StoreFightScene_Restart;
    g.StoreFightScene_Delete = StoreFightScene_Delete;
    g.StoreFightResult_Create = StoreFightResult_Create;
    g.StoreFightResult_IsGone = StoreFightResult_IsGone;
    // The four-player match: the quiz screen and the request queue's ball positions, the screens
    // of the match (least forms where their subsystems are not built).
    g.ScrDspMgr_IsMemberDisplayShown = ScrDspMgr_IsMemberDisplayShown;
    g.QuizWindow_SetPriority = [](int32_t priority) {
        if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
            w->SetPriority(priority);
        }
    };
    g.PreQuizTurnChange_Delete = PreQuizTurnChange_Delete;
    g.ScrDispQueue_SetBallPos = ScrDispQueue_SetBallPos;
    g.QuizEffectMgr_Create = QuizEffectMgr_Create;
    g.QuizEffectMgr_Delete = QuizEffectMgr_Delete;
    g.PairFinalRound_Delete = PairFinalRound_Delete;
    g.PairFinalRound_GetState = PairFinalRound_GetState;
    g.PairFinalRound_GetMotion = PairFinalRound_GetMotion;
    g.Doubles_SetupDisplay = Doubles_SetupDisplay;
    g.TableDspMgr_SetRoundPoint = TableDspMgr_SetRoundPoint;
    g.TableDspMgr_AddRoundPoint = TableDspMgr_AddRoundPoint;
    g.TableDspMgr_SetPoint = TableDspMgr_SetPoint;
    g.TableDspMgr_SetLife = TableDspMgr_SetLife;
    g.TableDspMgr_SetPairScore = TableDspMgr_SetPairScore;
    g.TableDspMgr_RoundChange = TableDspMgr_RoundChange;
    g.CharaTouch_Create = CharaTouch_Create;
    g.CharaTouch_SetEnable = CharaTouch_SetEnable;
    g.CharaTouch_Delete = CharaTouch_Delete;
    g.NamePlate_Command = NamePlate_Command;
    g.NamePlate_ShowPointEffect = NamePlate_ShowPointEffect;
    g.NamePlate_SetScore = NamePlate_SetScore;
    g.NickNameMgr_GetCurrentWord = NickNameMgr_GetCurrentWord;
    g.GenreSelect4P_Create = GenreSelect4P_Create;
    g.GenreSelect4P_Exists = GenreSelect4P_Exists;
    g.GenreSelect4P_IsDone = GenreSelect4P_IsDone;
    g.GenreSelect4P_GetPick = GenreSelect4P_GetPick;
    g.GenreSelect4P_GetBallPos = GenreSelect4P_GetBallPos;
    g.GenreSelect4P_Delete = GenreSelect4P_Delete;
    g.SkipBar_Close = SkipBar_Close;
    g.MapStamp_TakeSnapshot = MapStamp_TakeSnapshot;
    g.TitleMatch_Create = TitleMatch_Create;
    g.TitleMatch_IsEnd = TitleMatch_IsEnd;
    g.TitleMatch_RequestClose = TitleMatch_RequestClose;
    g.TitleMatch_IsPastClosing = TitleMatch_IsPastClosing;
    g.TitleMatch_Close = TitleMatch_Close;
    g.InformationBreak_Exists = InformationBreak_Exists;
    g.InformationBreak_Create = InformationBreak_Create;
    g.InformationBreak_Finish = InformationBreak_Finish;
    g.InformationBreak_Kill = InformationBreak_Kill;
    g.RoundResult_Create = RoundResult_Create;
    g.RoundResult_IsClosed = RoundResult_IsClosed;
    g.RoundResult_Close = RoundResult_Close;
    g.RoundResult_CloseDisplays = RoundResult_CloseDisplays;
    g.VsResult_Create = VsResult_Create;
    g.VsResult_IsDone = VsResult_IsDone;
    g.VsResult_End = VsResult_End;
    g.ChrMgr_SetMatchFlag = ChrMgr_SetMatchFlag;
    g.ChrMotion_Create = ChrMotion_Create;
    g.ChrMotion_Delete = ChrMotion_Delete;
    g.MatchIntro_Create = MatchIntro_Create;
    g.MatchIntro_IsDone = MatchIntro_IsDone;
    g.League_Create = League_Create;
    g.League_IsEnd = League_IsEnd;
    g.Costume_PrepareSeats = Costume_PrepareSeats;
    g.LocalEventCtrl_GetFourLeague = LocalEventCtrl_GetFourLeague;
    g.LocalEventCtrl_GetStoreLeague = LocalEventCtrl_GetStoreLeague;
    g.LimitedSpMatch_IsEnabled = LimitedSpMatch_IsEnabled;
    g.LimitedSpMatch_GetSetting = LimitedSpMatch_GetSetting;
    g.LimitedSpMatch_IsOpen = LimitedSpMatch_IsOpen;
    g.Continue_Create = Continue_Create;
    g.Continue_GetResult = Continue_GetResult;
    g.Continue_Delete = Continue_Delete;
    g.GameOver_Create = GameOver_Create;
    g.NickNameGet_CreateForShop = NickNameGet_CreateForShop;
    g.NickNameGet_RequestEnd = NickNameGet_RequestEnd;
    g.ChrTrunkMgr_Start = ChrTrunkMgr_Start;
}
