// hooks_test.cpp -- after the program has installed its registries and run the start-ups that
// install hooks, every hook and table entry through which a built floor calls a higher one is
// filled; the entries that wait for floors not built yet are listed below with their owner
//
// Index: [the hooks and tables] [what may stay empty] [the walk]
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "anim/draw/animdraw.h"
#include "anim/modules/motion.h"
#include "app/config/configmgr.h"
#include "app/links.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "flow/gameflow.h"
#include "framework/task/pntask.h"
#include "framework/time/vqsystem.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hyshader.h"
#include "graphicscore/jberror.h"
#include "netcmd/netport.h"
#include "netcmd/wallmsg.h"
#include "network/system/net_time.h"
#include "player/eventdata.h"
#include "player/iccarddata.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "player/quizplaydata.h"
#include "player/servrecords.h"
#include "program/cardlinks.h"
#include "program/myapp.h"
#include "program/registry.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "render/layers/offscreen.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "render/sprites/toucharea.h"
#include "resource/databank.h"
#include "resource/inifile.h"
#include "resource/sofdecmgr.h"
#include "resource/soundmgr.h"
#include "system/netmgr.h"
#include "testing/testing.h"

namespace {

// ---- [the hooks and tables] ----

using Slot = void (*)();

// A table of function pointers (a single hook is a table of one), how to bring it back to what its
// floor has before anyone fills it, and where the floor reads it.
struct Table {
    // First half of the key "table.entry" under which the walk looks an entry up, so it has to
    // match AllowedEmpty::table letter for letter. A setter that fills two hooks gets two rows
    // with a suffix such as "(lock)" and "(unlock)", which keeps their keys apart.
    const char* name;
    // The position is what counts: name k stands for the pointer at byte k * sizeof(Slot) of the
    // table. Two swapped names still pass the size check, but the walk would then report the wrong
    // entry.
    std::vector<std::string> entries; // in the order of the declaration
    // The sizeof of the real table type, which ties the hand-written names to the declaration. A
    // pointer added to the struct without a name here makes the two sizes differ and stops the
    // test. This works only while each member is as large as a Slot.
    size_t bytes;
    // A plain function pointer, so the lambdas in the rows may capture nothing. What it leaves
    // behind need not be null: a floor may put its own default function there, and the walk takes
    // whatever it finds as the neutral state.
    void (*reset)();
    // Called twice in the walk, once after the reset and once after the start-ups. The address has
    // to be good for `bytes` bytes, and the walk uses them before it asks the same row again.
    const void* (*current)();
};

// A single hook read through its getter: the value is kept where the walk can compare it.
template <class Fn, Fn (*Get)()>
const void* HookValue()
{
    // Static so that the returned address outlives the call. The getter is a template argument
    // too, so hooks of one type still have separate storage: the transfer lock and unlock are both
    // IniTransferHook, yet neither overwrites the other.
    static Fn value;
    // A separate assignment, not an initialiser: a static's initialiser runs only on the first
    // call. The second call would then hand back the value read after the reset, and each single
    // hook would look empty whatever the start-ups had installed.
    value = Get();
    return &value;
}

// A function given as a template argument must have exactly the type HookValue asks for, with no
// conversion of its return type. These four wrappers fix that type to the Fn named in their rows.
JbMessageOutput GetMessageOutput() { return jbGetMessageOutput(); }
HyDrawRuntimeRunFn GetRunStart() { return HyDrawList_GetRuntimeRunStart(); }
const HyDrawNodeOps* GetNodeOps() { return HyDrawList_GetNodeOps(); }
// The slot here holds a pointer to an object, not to a function. The walk compares bytes and calls
// nothing, so the list counts as filled as soon as the pointer differs from the one left by
// HySetDrawList(nullptr).
HyDrawList* GetDrawList() { return HyGetDrawList(); }

// One row for each table or single hook, built once and returned by reference, so that row i stays
// paired with the snapshot at index i. A new hook needs a row here to be walked at all; nothing
// finds a missing row. Rows that share a setter reset each other's hook as well, which does no
// harm because all resets come before the first start-up.
const std::vector<Table>& Tables()
{
    static const std::vector<Table> tables = {
        {"App_Links",
         {"TouchPanel_SelectState",
          "TouchPanel_IsTouching",
          "TouchPanel_HitTestRects",
          "TouchPanel_GetInitStatus",
          "IcCardMgr_IsWriteDone",
          "IcCardMgr_RequestUnlock",
          "IcCardMgr_GetInitState",
          "IcCardMgr_GetLockState",
          "JvsIo_CheckHardware",
          "JvsIo_GetPlatformInfo",
          "JvsIo_SetCreditHold",
          "JvsIo_GetCreditHold",
          "JvsIo_IsTestSwitch",
          "Lamp_Stop",
          "QuizMgr_SubQuery",
          "GameParam_GetOffsetDate",
          "GameParam_GetTimes",
          "NetMgr_GetServerStatus",
          "NetMgr_GetLinkState",
          "NetResolve_GetAddr",
          "KestrelLogin_IsBusy",
          "Game_GetMyPlayerFacts",
          "Game_IsICCardUser",
          "Game_GetCpuBattle",
          "Game_GetSequence",
          "Game_GetEventValue",
          "Game_IsBattleSurvival",
          "Game_IsBattleType2",
          "Game_TakeNationalFlag",
          "Game_SetNextSequence",
          "Game_SetSequenceStep",
          "Game_IsResultBusy",
          "Game_PauseTasks",
          "Game_ResumeTasks",
          "Game_GetMyName",
          "Game_GetMyPrefName",
          "Game_GetShopName",
          "Game_GetGameType",
          "GameDebugOverlay_Draw",
          "ScrDspMgr_Clear",
          "ScrDspMgr_GetGenreBallDsp",
          "BattleNameTitle_Create",
          "BattleNameTitle_Step",
          "BattleNameTitle_Draw",
          "BattleNameTitle_IsDone",
          "BattleNameTitle_Delete",
          "GeneralBar_SendCommand",
          "GeneralBar_GetPartState",
          "GeneralBar_CloseAll",
          "ChrTrunkMgr_End",
          "LocalEventCtrl_GetActiveEvent",
          "Advertise_SetStartType",
          "Advertise_IsWarningDone",
          "Advertise_IsInterruptible"},
         sizeof(AppLinks),
         App_ResetLinks,
         []() -> const void* { return &App_Links(); }},
        {"Render_Links",
         {"Display_GetScreenSize", "Display_GetRenderSize", "SysInfo_GetMachineRole", "QuizMgr_Event", "DebugLog"},
         sizeof(RenderLinks),
         [] { Render_Links() = RenderLinks{}; },
         []() -> const void* { return &Render_Links(); }},
        {"GameModules_Links",
         {"Game_GetGameType", "Tutorial_IsRunning", "VsResult_IsEnd", "ChrMgr_ResolveSeat", "ChrMgr_SetSeatMatrix",
          "ChrMgr_GetSeatBaseMatrix", "ChrMgr_SetMotion", "ChrMgr_MarkSeatDrawn", "ChrMgr_SetSeatDrawFlags",
          "ChrMgr_SetSeatMode", "ChrMgr_SetDisplayMotion", "ChrMgr_QueueDisplay", "ChrMgr_GetCustomData"},
         sizeof(GameModuleLinks),
         [] { GameModules_Links() = GameModuleLinks{}; },
         []() -> const void* { return &GameModules_Links(); }},
        {"GameParam_Links",
         {"gameType", "gameLeague", "quizKind", "quizKind2", "cpuBattle", "hasPairFlag", "pairMode", "isValidQuizId"},
         sizeof(GameParamLinks),
         [] { GameParam_Links() = GameParamLinks{}; },
         []() -> const void* { return &GameParam_Links(); }},
        {"CpuParam_Links",
         {"seatCpuRow", "rivalCpuRow", "seatPlayerType", "seatScore", "isLastRound", "myScore", "rivalScore",
          "assocMode", "quizKind", "indexRecord", "question"},
         sizeof(CpuParamLinks),
         [] { CpuParam_Links() = CpuParamLinks{}; },
         []() -> const void* { return &CpuParam_Links(); }},
        {"QuizMgr_Links",
         {"gameType",       "gameSequence",      "seatPlayer",     "rivalSeat",       "rivalPlayerType",
          "ownNews",        "seatNews",          "gameTime",       "spChallengeOpen", "gameLeague",
          "ownLeagueGroup", "eventArea",         "quizSubMode",    "tutorialRunning", "isTypingText",
          "charClasses",    "isBasicKanaAnswer", "copyTodaysQuiz", "requestQuizPack", "refreshTodaysQuiz"},
         sizeof(QuizMgrLinks),
         [] { QuizMgr_Links() = QuizMgrLinks{}; },
         []() -> const void* { return &QuizMgr_Links(); }},
        {"IcCardMgr_Links",
         {"CardSwitch", "SetSolenoid", "LampEvent", "CopyMyCardImage", "SetCardSaveStep", "IsNetworkUp",
          "BeginReissueStart", "BeginReissueStep", "BeginReissueImage", "EndReissueStart", "EndReissueStep",
          "CommitBasicData", "CommitStatus", "ReleaseReissue", "AssignReissuePlayer", "ReissueUserId"},
         sizeof(IcCardMgrLinks),
         IcCardMgr_ResetLinks,
         []() -> const void* { return &IcCardMgr_Links(); }},
        {"TouchArea_SetPanel",
         {"GetPos", "GetRect", "GetReleasePos", "Lock", "FindAreaGroup"},
         sizeof(TouchAreaPanel),
         [] { TouchArea_SetPanel(nullptr); },
         []() -> const void* { return &TouchArea_GetPanel(); }},
        {"TouchPanel_SetAreaLoader",
         {"load"},
         sizeof(TouchPanelAreaLoader),
         [] { TouchPanel_SetAreaLoader(nullptr); },
         HookValue<TouchPanelAreaLoader, TouchPanel_GetAreaLoader>},
        {"Offscreen_SetQuizLevelHook",
         {"level"},
         sizeof(OffscreenQuizLevelFn),
         [] { Offscreen_SetQuizLevelHook(nullptr); },
         HookValue<OffscreenQuizLevelFn, Offscreen_GetQuizLevelHook>},
        {"DataBankMgr_SetHooks",
         {"serviceTick", "frameTimerHold", "debugLog", "emptyHook", "machineRole"},
         sizeof(DataBankHooks),
         [] { DataBankMgr_SetHooks(nullptr); },
         []() -> const void* { return &DataBankMgr_Hooks(); }},
        {"SoundMgr_SetHooks",
         {"GetMode", "GetAdvertiseSound", "Log", "ServiceTick"},
         sizeof(SoundHooks),
         [] { SoundMgr_SetHooks(nullptr); },
         []() -> const void* { return &SoundMgr_Hooks(); }},
        {"SofdecMgr_SetHooks",
         {"GetWindowSize", "GetAdvertiseSound", "GetOffsetDateOn", "GetOffsetDate", "GetPlace", "GetGroupId",
          "LoadProgram", "GetLayerEnv", "GetNow"},
         sizeof(SofdecHooks),
         [] { SofdecMgr_SetHooks(nullptr); },
         []() -> const void* { return &SofdecMgr_Hooks(); }},
        {"CIniFile_SetTransferHooks (lock)",
         {"lock"},
         sizeof(IniTransferHook),
         [] { CIniFile_SetTransferHooks(nullptr, nullptr); },
         HookValue<IniTransferHook, CIniFile_GetTransferLock>},
        {"CIniFile_SetTransferHooks (unlock)",
         {"unlock"},
         sizeof(IniTransferHook),
         [] { CIniFile_SetTransferHooks(nullptr, nullptr); },
         HookValue<IniTransferHook, CIniFile_GetTransferUnlock>},
        {"jbSetMessageOutput",
         {"output"},
         sizeof(JbMessageOutput),
         [] { jbSetMessageOutput(nullptr); },
         HookValue<JbMessageOutput, GetMessageOutput>},
        {"HySetShaderLinks",
         {"setDeferred", "publish", "withdraw"},
         sizeof(HyShaderLinks),
         [] { HySetShaderLinks(nullptr); },
         []() -> const void* { return &HyGetShaderLinks(); }},
        {"HySetDrawList",
         {"list"},
         sizeof(HyDrawList*),
         [] { HySetDrawList(nullptr); },
         HookValue<HyDrawList*, GetDrawList>},
        {"HyDrawList_SetNodeOps (operations)",
         {"ops"},
         sizeof(const HyDrawNodeOps*),
         [] { HyDrawList_SetNodeOps(nullptr, nullptr); },
         HookValue<const HyDrawNodeOps*, GetNodeOps>},
        {"HyDrawList_SetNodeOps (run start)",
         {"runStart"},
         sizeof(HyDrawRuntimeRunFn),
         [] { HyDrawList_SetNodeOps(nullptr, nullptr); },
         HookValue<HyDrawRuntimeRunFn, GetRunStart>},
        {"HyEnvSetEndFrameHook",
         {"endFrame"},
         sizeof(HyEnvEndFrameFn),
         [] { HyEnvSetEndFrameHook(nullptr); },
         HookValue<HyEnvEndFrameFn, HyEnvGetEndFrameHook>},
        {"HyEnvSetTrackDeferHook",
         {"defer"},
         sizeof(HyTrackDeferFn),
         [] { HyEnvSetTrackDeferHook(nullptr); },
         HookValue<HyTrackDeferFn, HyEnvGetTrackDeferHook>},
        {"HyEnvSetTrackDrawHook",
         {"draw"},
         sizeof(HyTrackDrawFn),
         [] { HyEnvSetTrackDrawHook(nullptr); },
         HookValue<HyTrackDrawFn, HyEnvGetTrackDrawHook>},
        {"AnimResource_SetLengthFn",
         {"length"},
         sizeof(AnimResourceLengthFn),
         [] { AnimResource_SetLengthFn(nullptr); },
         HookValue<AnimResourceLengthFn, AnimResource_GetLengthFn>},
        {"AnimDraw_SetPassSource",
         {"pass"},
         sizeof(AnimDrawPassFn),
         [] { AnimDraw_SetPassSource(nullptr); },
         HookValue<AnimDrawPassFn, AnimDraw_GetPassSource>},
        {"NetSetClockOffsetHook",
         {"offset"},
         sizeof(NetClockOffsetHook),
         [] { NetSetClockOffsetHook(nullptr); },
         HookValue<NetClockOffsetHook, NetGetClockOffsetHook>},
        {"NetCmd_SetManagerPort",
         {"port"},
         sizeof(const NetCmdManagerPort*),
         [] { NetCmd_SetManagerPort(nullptr); },
         HookValue<const NetCmdManagerPort*, NetCmd_GetManagerPort>},
        {"NetCmd_SetGameServices",
         {"sequence", "setCardSaveStep", "setServDataError", "setResultBusy", "proRankingSetStatus"},
         sizeof(NetCmdGameServices),
         [] { NetCmd_SetGameServices(nullptr); },
         []() -> const void* { return &NetCmd_Game(); }},
        {"NetCmd_SetPushPort",
         {"port"},
         sizeof(const NetCmdPushPort*),
         [] { NetCmd_SetPushPort(nullptr); },
         HookValue<const NetCmdPushPort*, NetCmd_GetPushPort>},
        {"WallMsg_SetServices",
         {"canFollow", "setStartType", "setFollowRequest", "setRankingPage", "setDemoQuiz", "setTodaysQuiz",
          "setEventNo", "setStoreEventNo", "todaysQuiz", "mode"},
         sizeof(WallMsgServices),
         [] { WallMsg_SetServices(nullptr); },
         []() -> const void* { return &WallMsg_Services(); }},
        {"EventData_SetGameServices",
         {"hasEventData", "rivalShownType", "currentEntryKind", "rivalFloorMarked", "markOwnCard", "currentEventId"},
         sizeof(EventGameServices),
         [] { EventData_SetGameServices(nullptr); },
         []() -> const void* { return &EventData_Game(); }},
        {"PlayerData_SetTitleServices",
         {"isKnownTitle", "currentSpChallenge"},
         sizeof(PlayerTitleServices),
         [] { PlayerData_SetTitleServices(nullptr); },
         []() -> const void* { return &PlayerData_TitleServices(); }},
        {"PlayerProRanking_SetServices",
         {"ownBonusRate", "isOwnEntered", "currentRankingId", "currentTerm", "ownRankingId"},
         sizeof(ProRankingServices),
         [] { PlayerProRanking_SetServices(nullptr); },
         []() -> const void* { return &PlayerProRanking_Services(); }},
        {"CardChr_SetServices",
         {"getDefault", "applyCostume", "setCustomValues", "checkCustom", "findEntries"},
         sizeof(CardChrServices),
         [] { CardChr_SetServices(nullptr); },
         []() -> const void* { return &CardChr_Services(); }},
        {"QuizStat_SetGameServices",
         {"gameType", "cpuBattle", "rivalShownType", "seatShownType", "gameLeague"},
         sizeof(QuizStatGameServices),
         [] { QuizStat_SetGameServices(nullptr); },
         []() -> const void* { return &QuizStat_Game(); }},
        {"PlayerServices_Set",
         {"isOfflineMode",
          "myPlayerData",
          "cpuNum",
          "bonusCount0",
          "currentEventArea",
          "spChallengeEntry",
          "isVsCpuPair",
          "isOutsidePartner",
          "ownPairRankGap",
          "rivalPairRankGap",
          "rivalPairRank",
          "isRivalPairOnStreak",
          "rivalRelation",
          "playerDataByPos2",
          "isDifferentShopPlayer",
          "partnerRank",
          "isPartnerSameShop",
          "isSpecialWin",
          "calcTitleBonus",
          "evalMonthlyWork",
          "getEventTitleIds",
          "getGenreLevel",
          "getGenreStrengthTable",
          "getKindGrade",
          "getTitleCount",
          "spChallengeInfo",
          "spChallengeLeaguePoints",
          "spChallengeIsOpen",
          "spChallengeIsQuestionCounted",
          "isLocalEventActive",
          "isSameLook",
          "checkParts",
          "partListFirst",
          "partListEquals",
          "partListSetSecond",
          "addPlayLog",
          "rivalPlayerData"},
         sizeof(PlayerServices),
         [] { PlayerServices_Set(nullptr); },
         []() -> const void* { return &PlayerSvc(); }},
        {"PlayerClock_SetGameClock",
         {"now"},
         sizeof(PlayerGameClockFn),
         [] { PlayerClock_SetGameClock(nullptr); },
         HookValue<PlayerGameClockFn, PlayerClock_GetGameClock>},
    };
    return tables;
}

// Not walked: hooks that only tests set (recorders and observers: SoundMgr_SetPlayHook,
// CSprite_SetDrawHook, FontPrint_SetHook, ScreenFade_SetHook, Voice_SetPlayHook, AnimDraw_SetObserver,
// CIniFile_SetReadHook, Cmd_SetHook, VqLogSetCallback, jbSetErrorHook, jbSetNotifyHook,
// TouchSerial_SetWaitHook, amJvsSetUnknownHandler, SimIcReader_SetAccessCheck), and seats whose
// default is the working behaviour and which a caller may replace (HyDrawList_SetClearDepthHook,
// jbSetMaterialHook, jbSetNodeCallback, jbSetChannelCallback, AnimModel_SetEnvSource,
// AnimModel_SetPostDrawHook, VqAdxSetErrorCallback, VqVidModeSetOps). The daemons' hooks
// (Fetcher_SetLogHook) belong to their programs.
//
// Screens that stay without a caller are no entries of any table (a caller calls a screen
// directly): the special challenge's announcement (SpChallengeAnnounce_Create, its bank
// "spchallenge_announce") is opened by no flow of the game, the notice screen and the mode select
// show the challenge themselves; it is reached by its screen tests only.

// ---- [what may stay empty] ----

// Entries left empty (or on their floor's neutral answer) after the program's start-up, each with
// the subsystem that will fill it (0: none will; the reason says why the empty entry is right).
// The lead keeps this list: an entry filled since is reported, so that it leaves the list.
//
// The road of one credit against the CPU (roads/, a guest and a card player) calls
// none of them.
struct AllowedEmpty {
    // Must repeat a Table::name exactly, with its suffix if it has one. A name that matches no row
    // is caught by the last loop of the walk.
    const char* table;
    std::vector<std::string> entries;
    // The walk reads neither the owner nor the reason; both are there for whoever keeps the list.
    // Changing them changes no result.
    int32_t owner;
    const char* why;
};

// The same table may appear in several rows when its entries have different owners or reasons, as
// PlayerServices_Set does. The walk merges the rows into one set of keys, so neither the order of
// the rows nor a repeated entry matters.
const std::vector<AllowedEmpty>& Allowed()
{
    static const std::vector<AllowedEmpty> allowed = {
        {"PlayerServices_Set", {"getEventTitleIds"}, 44, "the title manager"},
        // Empty by design.
        {"PlayerServices_Set",
         {"bonusCount0", "isSpecialWin", "isOutsidePartner"},
         0,
         "the doubles result names a per-game count (bonus kinds 0 and 1), a special win (kind 14) and the "
         "partner's outside-partner byte, which no rule of the game flow or the player record defines: the neutral "
         "0 gives none of those bonuses and counts no outside pair"},
        {"WallMsg_SetServices", {"mode"}, 0, "the default is the mode controller's own mode"},
        {"IcCardMgr_Links",
         {"CardSwitch", "SetSolenoid", "LampEvent"},
         0,
         "the defaults are the cabinet's own: the card switch bit, the solenoid bit, the lamp controller"},
        {"AnimDraw_SetPassSource",
         {"pass"},
         0,
         "no environment draws a depth-only or second special pass: the default (neither) is the truth"},
    };
    return allowed;
}

// ---- [the walk] ----

// What the program installs before its frame runs: main's links, the boot's hook tables, and the
// start-ups that install the hooks of their floors, each undone in reverse.
struct StartUp {
    // Like Table::reset, a plain function pointer: a start-up that has to keep something for its
    // undoing can't capture it and needs a global, as the game root does.
    void (*up)();
    // Null where the start-up has nothing to undo here; the walk tests for that before the call.
    // What such a start-up installed is not taken out by this list.
    void (*down)();
};
// Mode 3's game root, which installs the game's entries of the lower floors while it lives.
PnTaskSystem* g_gameSystem = nullptr;
// Kept from the start-up to its undoing, since the walk between them needs the root alive: its
// entries are in the tables only for that time.
PnTask* g_gameRoot = nullptr;

// The order matters. The rows run from top to bottom and are undone from bottom to top, so a row
// may rely on those above it both when it starts and when it ends. The game root comes last, on
// top of the configuration, animation, network and quiz managers, and is the first to go.
const StartUp kStartUps[] = {
    {Program_WireLinks, nullptr},
    {[] { VqSystemInit(); }, [] { VqSystemFinish(); }},
    {[] { CConfigMgr::Create(1024, 768); }, CConfigMgr::Destroy},
    {App_InstallBootHooks, nullptr},
    {AnimSystem_Init, AnimSystem_Final},
    {NetMgr_Create, NetMgr_Destroy},
    {[] { QuizMgr_Create(nullptr); }, [] { delete g_pQuizMgr; }},
    {[] {
         // The system comes first because the parent task is constructed on it, and the game root
         // is then created under that parent.
         g_gameSystem = new PnTaskSystem();
         g_gameRoot = GameRoot_CreateUnder(new PnTask(g_gameSystem));
     },
     [] {
         // The reverse of the creation: the root goes while the system it runs under still exists.
         delete g_gameRoot;
         delete g_gameSystem;
         // Cleared so that no pointer to a deleted object stays behind; a repeated run of the test
         // in the same process starts from null again.
         g_gameRoot = nullptr;
         g_gameSystem = nullptr;
     }},
};

// The test works in three passes: reset each table and copy its neutral bytes, run the start-ups,
// then compare each entry with its copy. It fails in both directions, for an empty entry that
// isn't on the list and for a listed entry that has been filled. The comparisons use EXPECT, so
// one run reports all the differences and still reaches the undoing at the end.
TEST(ProgramHooks, EveryHookOfABuiltFloorIsFilledOrListedWithItsOwner)
{
    // Declared before everything else, so it is destroyed last: the start-ups and their undoing
    // both run within its scope.
    wztest::ScopedSysRoot root;
    const std::vector<Table>& tables = Tables();
    // neutral[i] belongs to tables[i]; the comparison further down relies on this shared index.
    std::vector<std::vector<uint8_t>> neutral;
    for (const Table& t : tables) {
        // ASSERT, because with a wrong count the loop over the entries would read past the
        // snapshot or leave pointers unchecked. On a 64-bit build the five names of
        // TouchArea_SetPanel make 5 * 8 = 40 bytes, which must be sizeof(TouchAreaPanel). Leaving
        // here is harmless for the start-ups, as none has run yet.
        ASSERT_EQ(t.entries.size() * sizeof(Slot), t.bytes) << t.name << ": name every entry of the table, in order";
        // Before the copy, since anything that ran earlier in this process may have filled the
        // table. Without the reset a filled entry would be taken for the neutral one and then be
        // reported as empty.
        t.reset();
        const auto* p = static_cast<const uint8_t*>(t.current());
        // A copy, not the pointer: current() gives the live storage, which the start-ups write to.
        // A kept pointer would compare the table with itself and find each entry empty.
        neutral.emplace_back(p, p + t.bytes);
    }
    // Only after all tables are reset and copied. In a single loop a later row's reset would wipe
    // what an earlier start-up had installed.
    for (const StartUp& s : kStartUps) {
        s.up();
    }

    // Keys in the form the walk builds, for example "WallMsg_SetServices.mode".
    std::set<std::string> allowed;
    for (const AllowedEmpty& a : Allowed()) {
        for (const std::string& e : a.entries) {
            allowed.insert(std::string(a.table) + "." + e);
        }
    }
    // Collects each key the walk meets, so that the allowed list can be checked against it
    // afterwards.
    std::set<std::string> listed;
    for (size_t i = 0; i < tables.size(); ++i) {
        const Table& t = tables[i];
        // Asked for again rather than kept from the first pass: for a single hook it is this call
        // that fetches the present value into HookValue's static.
        const auto* now = static_cast<const uint8_t*>(t.current());
        for (size_t k = 0; k < t.entries.size(); ++k) {
            const std::string name = std::string(t.name) + "." + t.entries[k];
            listed.insert(name);
            // Empty means unchanged since the reset, not null. LampEvent is entry 2 of
            // IcCardMgr_Links, so on a 64-bit build bytes 16 to 23 are compared with the same
            // bytes of the snapshot. A start-up that installs the very function the floor has as
            // its default therefore also counts as leaving the entry empty.
            const bool empty =
                std::memcmp(now + k * sizeof(Slot), neutral[i].data() + k * sizeof(Slot), sizeof(Slot)) == 0;
            if (empty) {
                // An unchanged PlayerServices_Set.getEventTitleIds passes because it is listed; an
                // unchanged PlayerServices_Set.isOfflineMode fails with its name in the message.
                EXPECT_TRUE(allowed.count(name) != 0) << name << " is left empty (or on its neutral default)";
            } else {
                // The opposite case keeps the list from going stale: once a start-up fills a
                // listed entry, the test fails until the entry is removed from Allowed(). From
                // then on, losing that hook again is reported too.
                EXPECT_TRUE(allowed.count(name) == 0)
                    << name << " is filled now: take it off the list of allowed entries";
            }
        }
    }
    // Finds keys the walk never met, such as a misspelt name or an entry since renamed or removed
    // from its table. The loop above can't see these, because it starts from the tables and not
    // from the list.
    for (const std::string& name : allowed) {
        EXPECT_TRUE(listed.count(name) != 0) << name << " is listed as allowed but is no entry of the walk";
    }

    // Last row first, so the game root and the quiz manager go before the network manager, and
    // that before the animation system and the configuration.
    for (auto s = std::rbegin(kStartUps); s != std::rend(kStartUps); ++s) {
        if (s->down != nullptr) {
            s->down();
        }
    }
    // The resets at the start cleared the tables that main's links live in, and the undoing may
    // have taken out more. Wiring them once more leaves them filled for the tests that run after
    // this one in the same process.
    Program_WireLinks();
}

} // namespace
