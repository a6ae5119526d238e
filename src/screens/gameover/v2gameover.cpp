// v2gameover.cpp -- the game over: the mode monitor, the card offer and the new card's window, the
// store continue, the continue screens, the card save after a continue, the game-over logo, the
// card's ejection, the password issue, the service invitation and notice, the member's bonus
// window and the end of the game: here its sprites' layout, the state table and the states' steps.
// The branches and the windows the steps open are in v2gameover_windows.cpp; the countdown, the
// touches, the sprites and the drawing in v2gameover_frame.cpp.
#include "screens/gameover/v2gameover.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/misc/text.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtrunk.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/modetv.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/render.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/entry/modeselect.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/v2gameover_parts.h"
#include "screens/items/itemget.h"
#include "screens/notices/storefight.h"
#include "system/netmgr.h"

using namespace gameover;
using namespace v2gameover;

namespace {

// This bank is needed by every game type: the constructor asks for it, Update does nothing until
// it is loaded, and the destructor gives it back. The store bank below follows the same path, but
// only for a two-player store game or a COM battle, so its charts must not be used in other modes.
constexpr char kBank[] = "v2_gameover";
constexpr char kStoreBank[] = "v2_store_continue";
constexpr char kChart[] = "v2_gameover/PXC/Wzv2_GameOver_All";
constexpr char kTexture[] = "v2_gameover/TEX/Wzv2_GameOver_All";
constexpr char kDialogueChart[] = "common/PXC/Wzv2_Dialogue";
constexpr char kDialogueTexture[] = "common/TEX/Wzv2_Dialogue";
constexpr char kStoreChart[] = "v2_store_continue/PXC/Wzv2_StoreContinue";
constexpr char kStoreTexture[] = "v2_store_continue/TEX/Wzv2_StoreContinue";
// The waits that use this have their own countdowns of 1200 frames (card offer), 3600 (password)
// and 1800 (explanation), all well below 7200, so the row's own limit is reached only when the
// countdown has not ended the state.
constexpr int32_t kFallbackFrames = 7200; // a window's wait should its countdown never end it

constexpr int32_t kSameParent = -2; // two below the parent's priority

// One row per sprite; the row's position is the sprite's GO_ number, as BuildLayout uses one index
// for both tables. A parent has to stand above its children, because its priority is read back
// while the rows are walked in order.
struct SpriteRow {
    const char* anim;
    int32_t parent, element; // parent -1: none
    int32_t priority;        // kSameParent: the parent's less 2
    int32_t clip;
    bool dialogue; // the common dialogue's chart and texture
};

// Keep the rows in the order of the GO_ numbers: a row out of place gives its chart and parent to
// another sprite. The Yes button, for example, takes 4998 - 2 = 4996 from the offer window. The
// password text names 3994 itself, since its parent's 3998 less 2 would be 3996, the same as the
// PasswordBase row.
const SpriteRow kRows[GO_SPRITES] = {
    {"v2_gameover/PXA/Wzv2_Make_IC_Window_01", -1, 0, 4998, 2, false},
    {"v2_gameover/PXA/Wzv2_Timer_01", GO_OFFER, 78, kSameParent, 1, false},
    {"common/PXA/Wzv2_Dialogue_Yes", GO_OFFER, 76, kSameParent, 2, true},
    {"common/PXA/Wzv2_Dialogue_No", GO_OFFER, 77, kSameParent, 2, true},
    {"v2_gameover/PXA/Wzv2_Make_IC_Window_02", -1, 0, 4998, 2, false},
    {"v2_gameover/PXA/Wzv2_Make_IC_Window_02_Timer", GO_WAIT, 42, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Make_IC_Window_02_Bt_Cancel", GO_WAIT, 43, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Make_IC_Window_03", -1, 0, 4998, 0, false},
    {"v2_gameover/PXA/Wzv2_Make_IC_Window_03_Bt_Password_Issue", GO_PASS_OFFER, 28, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Password_Issue_Window_01", -1, 0, 3998, 0, false},
    {"v2_gameover/PXA/Wzv2_Password_Issue_PasswordBase", -1, 0, 3996, 0, false},
    {"v2_gameover/PXA/Wzv2_Password_Issue_Txt", GO_PASS_WINDOW, 38, 3994, 0, false},
    {"v2_gameover/PXA/Wzv2_Password_Issue_Window_Bt_End", GO_PASS_WINDOW, 36, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Timer_01", GO_PASS_WINDOW, 37, kSameParent, 1, false},
    {"v2_gameover/PXA/Wzv2_NetAori_Window_01", -1, 0, 4998, 0, false},
    {"v2_gameover/PXA/Wzv2_NetAori_Window_01_Bt_Setsumei", GO_INVITE, 32, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_NetAori_Window_02", -1, 0, 3998, 0, false},
    {"v2_gameover/PXA/Wzv2_NetAori_Window_03", -1, 0, 3998, 0, false},
    {"v2_gameover/PXA/Wzv2_Timer_01", GO_EXPLAIN, 82, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_NetAori_Window_02_Bt_Tojiru", GO_EXPLAIN, 83, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Net_Window_01", -1, 0, 4998, 0, false},
    {"v2_gameover/PXA/Wzv2_Net_Window_Txt", GO_BONUS, 50, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Net_Window_Txt", GO_BONUS, 51, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Net_Window_Txt", GO_BONUS, 52, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Renzoku_Txt", GO_BONUS, 53, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_Net_Window_Goukei_Num", GO_BONUS, 54, kSameParent, 0, false},
    {"v2_gameover/PXA/Wzv2_GameOver_01", -1, 0, 5000, 0, false},
    {"v2_gameover/PXA/Wzv2_GameOver_02", -1, 0, 5000, 0, false},
    {"v2_gameover/PXA/Wzv2_GameOver_03", -1, 0, 5000, 0, false},
};

// Indexed by the kind given to SetTouch. Entry 0 is null and is never handed to the touch area,
// because SetTouch skips the group for kind 0. Kind 3 is replaced by another group in a COM
// battle.
const char* const kTouchGroups[8] = {nullptr,
                                     "gameresult/v2_iccard",
                                     "gameresult/v2_iccard2",
                                     "gameresult/v2_continue",
                                     "gameresult/v2_passissue",
                                     "gameresult/v2_passissue2",
                                     "gameresult/v2_netcm",
                                     "gameresult/v2_netcm2"};

bool IsComBattle() { return Game_GetCpuBattle() == 2; }

} // namespace

void V2GameOver_Create(PnTask* parent)
{
    // The common quiz screen's groups stay loaded: a COM battle's store continue counts down on
    // its display 61 and waits for them.
    if (Game_GetGameType() != GAMETYPE_SHOP2P) {
        ChrMgr_ReleaseMasks();
    }
    new CV2GameOver(parent);
}

// The bank requests made here are only requests: no sprite may be set up before Update has seen
// the banks loaded. Everything taken from the player data (partner, member, bonus rows) is copied
// once here, and the later states work from these copies.
CV2GameOver::CV2GameOver(PnTask* parent) : CPhaseTask(parent)
{
    TouchArea_Init(&m_Touch);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    m_iGameType = Game_GetGameType();
    // The game type and this flag are kept as members because Update and the destructor must take
    // the same branches as the constructor; asking the game again later could free a bank that was
    // never requested, or leave one loaded.
    m_bCom = IsComBattle();
    // The two branches exclude each other, so the store bank is requested once even if the game is
    // both a store game and a COM battle. The destructor tests in the same order to match.
    if (m_iGameType == GAMETYPE_SHOP2P) {
        DataBankMgr_ReqLoad(kStoreBank, 0, 0);
        if (LocalEventCtrl_GetStoreEventNo() > 0) {
            StoreFightMenu_ClosePlate(0, 1);
            StoreFightMenu_ClosePlate(1, 1);
        } else {
            StoreFightMenu_SelectPage(16);
        }
        // The destructor sets this back to 1 for the same game type; the two calls belong
        // together.
        ChrTrunkMgr_SetBusy(0);
    } else if (m_bCom) {
        DataBankMgr_ReqLoad(kStoreBank, 0, 0);
    }
    // A COM battle's countdown is the common quiz screen's: its groups are asked for again when a
    // screen before released them, so the update never waits for a group nobody loads.
    if (m_bCom && DataBankMgr_IsLoaded("quiz_common") == 0) {
        ScrDspMgr_LoadBanks();
    }
    if (m_iGameType == GAMETYPE_DOUBLES) {
        const CPlayerData* own = Game_GetMyPlayerData();
        const CPlayerData* partner = Game_GetSeatPlayerData(Game_PosToMemberNo(1));
        // Only the low 16 bits of the two place ids are compared, so 0x10005 and 0x00005 count as
        // the same place. With either player's data missing, or with different places, m_bPartner
        // is left alone, and the logo then goes out after its shorter wait.
        if (own != nullptr && partner != nullptr && uint16_t(own->m_iPlaceId) == uint16_t(partner->m_iPlaceId)) {
            m_bPartner = 1;
            m_bBothCardUsers = own->m_iCardKind != 0 && partner->m_iCardKind != 0 ? 1 : 0;
            // Sixteen bytes are enough for any 32-bit number: the longest, -2147483648, takes 11
            // characters and the terminator. The digits are then widened into m_szKeepDays, whose
            // size is passed along as the limit.
            char digits[16];
            std::snprintf(digits, sizeof digits, "%d", GameParam_GetW_PairDataExpireDays(0));
            WzMisc::ToFullWidth(digits, m_szKeepDays, sizeof m_szKeepDays, 0);
        }
    }
    if (const CPlayerData* own = Game_GetMyPlayerData()) {
        m_bMember = own->m_iMobileUser;
        const MobileBonus& b = own->m_MobileBonus;
        // Each entry is a row's kind, its count and its bonus. The kind goes on into m_Rows, so 0,
        // 1 and 3 are values to keep as they are, not positions in this array.
        const int32_t kinds[3][3] = {
            {0, b.PlayNum, b.PlayBonus}, {1, b.ChampNum, b.ChampBonus}, {3, b.DoublesNum, b.DoublesBonus}};
        for (const auto& k : kinds) {
            // Kinds without a bonus are left out and the rest close up. With 500 for play, 0 for
            // champion and 200 for doubles, the rows become kinds 0 and 3 and the count grows by
            // 2.
            if (k[2] > 0) {
                m_Rows[m_iRowCount][0] = k[0];
                m_Rows[m_iRowCount][1] = k[1];
                m_Rows[m_iRowCount][2] = k[2];
                ++m_iRowCount;
            }
        }
        m_iStreakKind = b.Continue;
        // Integer division drops the last digit: a coefficient of 15 gives 1.
        m_iStreakValue = b.Coefficient / 10;
        m_iBonusTotal = b.Total / 100;
        // CountBonus takes this step off once a frame, so the count lasts about 120 frames. A
        // total of 1250 gives a step of 10 and 125 frames. A total of 60 would give 0 and never
        // end, so the lower limit makes it 1 and the count takes 60 frames. From 1200000 on the
        // step stays at 9999 and the count grows longer.
        m_iBonusStep = int32_t(Clamp64(m_iBonusTotal / 120, 1, 9999));
    }
    NamePlateTask_Release();
    ScreenFade_Start(SCREENFADE_CLEARED, 0, 8.0f);
    if (LocalEventCtrl_GetStoreEventNo() > 0 || LocalEventCtrl_GetEventNo() > 0) {
        Bar(0, GENERALBAR_CLOSE);
        Bar(0, GENERALBAR_OPEN);
    }
    if (m_iGameType == GAMETYPE_SHOP4P) {
        // A bar that already has a state is changed; opening is ordered only when part 0 reports
        // 0. Update makes the same test before it builds the layout, so a bar opened by then is
        // not opened again.
        Bar(0, GeneralBar_GetPartState(0) != 0 ? GENERALBAR_CHANGE : GENERALBAR_OPEN);
    }
}

// Can run in any state, so it ends whatever may still be going on: the countdown display, an open
// box and a looping sound. The bank frees follow the constructor's requests branch by branch.
CV2GameOver::~CV2GameOver()
{
    DataBankMgr_ReqFree(kBank, 0);
    const float zero[5] = {};
    if (m_iGameType == GAMETYPE_SHOP2P) {
        DataBankMgr_ReqFree(kStoreBank, 0);
        StoreFightMenu_Delete();
        // Sent even when EndStore has already stopped the display, because the task may be
        // destroyed while the store countdown is still showing.
        TimerDisplay(SCRDSP_STOP, zero);
        ChrTrunkMgr_SetBusy(1);
    } else if (m_bCom) {
        DataBankMgr_ReqFree(kStoreBank, 0);
        DataBankMgr_Flush();
        TimerDisplay(SCRDSP_STOP, zero);
    }
    ScrDspMgr_LoadBanks();
    DrawLayer_BeginFrame();
    CloseDialog(&m_pBox);
    // Cleared only here, at the very end: StartContinuedPlay still has to read whether the
    // continue was a free one.
    DoublesContinue_ClearFreeContinue();
    StopLoop();
    TouchArea_Destroy(&m_Touch);
}

// Kind 0 turns touches off by the number alone and leaves the area with its last group. Other
// kinds must be 1 to 7, as they index kTouchGroups without a check.
void CV2GameOver::SetTouch(int32_t kind)
{
    DebugLog("[CV2GameOver]touch kind %d in state %d", kind, m_Phase.Phase());
    m_iTouchKind = kind;
    if (kind != 0) {
        // In a COM battle only the group's name differs; m_iTouchKind stays 3, so the stored kind
        // is the same for both store windows.
        const char* group = kind == 3 && m_bCom ? "gameresult/v2_continue_com" : kTouchGroups[kind];
        TouchArea_SetGroup(&m_Touch, group);
    }
}

// Shows a system box in place of the one that may be open. The old one is closed first, since
// m_pBox is the only hold on it. The pointer is also a gate: several states, such as StoreTimer,
// LockCard and StartContinuedPlay, do not go on until it is null again.
void CV2GameOver::Box(int32_t kind, int32_t number, const char* text)
{
    CloseDialog(&m_pBox);
    m_pBox = new CSysDialog{};
    SysDialog_Open(m_pBox, kind, number, 3000, text, 0);
}

// Starts the one shared countdown; a second call overwrites one that is still running. The two
// arguments describe the same span, in frames and in seconds at 60 frames each: callers pass 1200
// with 20, 600 with 10 or 12000 with 200. Change both together.
void CV2GameOver::StartTimer(float frames, int32_t ticks)
{
    m_fTimer = frames;
    m_iTick = ticks;
    m_bTimerOn = 1;
}

// May be called at any time, as -1 means no loop is held. Putting -1 back matters: without it a
// later call would stop a port that may by then be playing another sound. New loops are started
// only after this call, so the earlier port is not forgotten.
void CV2GameOver::StopLoop()
{
    if (m_iLoopPort >= 0) {
        SoundMgr_StopPort(m_iLoopPort);
        m_iLoopPort = -1;
    }
}

// Sets up the sprites from the table up to GO_STORE_WINDOW and then, for a store game or a COM
// battle only, the store continue's four. Runs once, from Update, after the banks have loaded.
void CV2GameOver::BuildLayout()
{
    for (int32_t i = 0; i < GO_STORE_WINDOW; ++i) {
        const SpriteRow& r = kRows[i];
        // Reads the parent's final priority, which works only because the parent's row has already
        // been handled in this loop. The wait window's 4998 gives its digits 4996.
        const int32_t priority = r.priority == kSameParent ? m_Sprites[r.parent].GetPriority() - 2 : r.priority;
        SetupSprite(&m_Sprites[i], r.dialogue ? kDialogueChart : kChart, r.anim,
                    r.dialogue ? kDialogueTexture : kTexture, r.clip, 5000);
        // SetupSprite gets 5000 for every row, so the row's own priority has to be set after it.
        // It must also be set before the next rows, which may read it as their parent's.
        m_Sprites[i].SetPriority(priority);
        if (r.parent >= 0) {
            m_Sprites[i].AttachTo(&m_Sprites[r.parent], r.element);
        }
    }
    if (m_iGameType == GAMETYPE_SHOP2P || m_bCom) {
        // The COM window comes first in the choice, so a store game that is also a COM battle gets
        // the COM window, its elements and, in SetTouch, its touch group.
        const char* window = m_bCom ? "v2_store_continue/PXA/StoreContinue_COM_DialogueWindow"
                                    : "v2_store_continue/PXA/StoreContinue_DialogueWindow";
        const char* const parts[3] = {"v2_store_continue/PXA/StoreContinue_Button_Yes",
                                      "v2_store_continue/PXA/StoreContinue_Button_NO",
                                      "v2_store_continue/PXA/StoreContinue_Dialogue_InsertCoins"};
        SetupSprite(&m_Sprites[GO_STORE_WINDOW], kStoreChart, window, kStoreTexture, 0, 5000);
        for (int32_t j = 0; j < 3; ++j) {
            // Counts on the Yes, No and coin sprites following each other from GO_STORE_YES in the
            // order of parts.
            CSprite& s = m_Sprites[GO_STORE_YES + j];
            SetupSprite(&s, kStoreChart, parts[j], kStoreTexture, 0, 5000 - 2);
            // The COM window holds its parts one element further on: 18, 19 and 20 for Yes, No and
            // the coin text, against 17, 18 and 19 in the store window.
            s.AttachTo(&m_Sprites[GO_STORE_WINDOW], (m_bCom ? 18 : 17) + j);
        }
        m_bStoreBuilt = 1;
    }
    m_bLayoutBuilt = 1;
}

// ---- the state table
//
// The runner counts the state clock after the frame's step, before the timer and touch steps: a
// step sees the frames counted up to the frame before. A row's frames are the state's "t > n" (on
// to its phase after once more than n frames have passed), kNextFrame its "next frame"; a step is
// a state's work, its branches and its waits for other than frames. A state the timer or touch
// step enters starts one frame later.

const ScreenPhase<CV2GameOver> CV2GameOver::kPhases[] = {
    {GAMEOVER_MONITOR, "monitor", kNextFrame, GAMEOVER_MONITOR_WAIT, nullptr, nullptr, &CV2GameOver::SwitchMonitor},
    {GAMEOVER_MONITOR_WAIT, "monitor wait", 0.0f, GAMEOVER_MONITOR_DONE, &CV2GameOver::MonitorWait},
    {GAMEOVER_MONITOR_DONE, "monitor done", kNextFrame, GAMEOVER_END_OF_PLAY, nullptr},
    {GAMEOVER_END_OF_PLAY, "end of play", kNextFrame, GAMEOVER_END_OF_PLAY, &CV2GameOver::EndOfPlay},
    // The card offer.
    {GAMEOVER_CARD_OFFER_TIMER, "card offer timer", kNextFrame, GAMEOVER_CARD_OFFER_OPEN, nullptr, nullptr,
     &CV2GameOver::CardOfferTimer},
    {GAMEOVER_CARD_OFFER_OPEN, "card offer open", kNextFrame, GAMEOVER_CARD_OFFER, nullptr, nullptr,
     &CV2GameOver::OpenCardOffer},
    {GAMEOVER_CARD_OFFER, "card offer", float(kFallbackFrames), GAMEOVER_CARD_OFFER_CLOSE, nullptr},
    {GAMEOVER_CARD_OFFER_CLOSE, "card offer close", kNextFrame, GAMEOVER_CARD_OFFER_CLOSED, nullptr, nullptr,
     &CV2GameOver::CloseCardOffer},
    {GAMEOVER_CARD_OFFER_CLOSED, "card offer closed", 20.0f, GAMEOVER_CARD_WAIT_TIMER, &CV2GameOver::CardOfferClosed},
    // The new card's window.
    {GAMEOVER_CARD_WAIT_TIMER, "card wait timer", kNextFrame, GAMEOVER_CARD_WAIT_OPEN, nullptr, nullptr,
     &CV2GameOver::CardWaitTimer},
    {GAMEOVER_CARD_WAIT_OPEN, "card wait open", kNextFrame, GAMEOVER_CARD_WAIT_LOCK, nullptr, nullptr,
     &CV2GameOver::OpenCardWait},
    {GAMEOVER_CARD_WAIT_LOCK, "card wait lock", 0.0f, GAMEOVER_CARD_WAIT, &CV2GameOver::LockCard},
    {GAMEOVER_CARD_WAIT, "card wait", 0.0f, GAMEOVER_NEW_CARD_CLOSE, &CV2GameOver::CardStep},
    {GAMEOVER_CARD_WAIT_CLOSE, "card wait close", kNextFrame, GAMEOVER_CARD_WAIT_CLOSED, nullptr, nullptr,
     &CV2GameOver::CancelCardWait},
    {GAMEOVER_CARD_WAIT_CLOSED, "card wait closed", kNextFrame, GAMEOVER_CONTINUE_LOAD, nullptr},
    {GAMEOVER_NEW_CARD_CLOSE, "new card close", kNextFrame, GAMEOVER_NEW_CARD, nullptr, nullptr,
     &CV2GameOver::CloseNewCard},
    {GAMEOVER_NEW_CARD, "new card", 60.0f, GAMEOVER_NEW_CARD, &CV2GameOver::ToNameEntry},
    // The continue screens of ordinary and event games.
    {GAMEOVER_CONTINUE_DELAY, "continue delay", 23.0f, GAMEOVER_CONTINUE_LOAD, nullptr},
    {GAMEOVER_CONTINUE_LOAD, "continue load", kNextFrame, GAMEOVER_CONTINUE_CREATE, nullptr, nullptr,
     &CV2GameOver::LoadContinue},
    {GAMEOVER_CONTINUE_CREATE, "continue create", 0.0f, GAMEOVER_CONTINUE_POLL, &CV2GameOver::StartContinue},
    {GAMEOVER_CONTINUE_POLL, "continue poll", 0.0f, GAMEOVER_NO_CONTINUE, &CV2GameOver::PollContinue},
    {GAMEOVER_NO_CONTINUE, "no continue", kNextFrame, GAMEOVER_NO_CONTINUE_END, nullptr},
    {GAMEOVER_NO_CONTINUE_END, "no continue end", kNextFrame, GAMEOVER_LOGO_WAIT, nullptr},
    // The store continue.
    {GAMEOVER_STORE_TIMER, "store timer", 0.0f, GAMEOVER_STORE_OPEN, &CV2GameOver::StoreTimer},
    {GAMEOVER_STORE_OPEN, "store open", kNextFrame, GAMEOVER_STORE, nullptr, nullptr, &CV2GameOver::StartStore},
    {GAMEOVER_STORE, "store", 0.0f, GAMEOVER_STORE_CLOSE, &CV2GameOver::StoreCreditStep},
    {GAMEOVER_STORE_CLOSE, "store close", kNextFrame, GAMEOVER_STORE_PAY, nullptr, nullptr, &CV2GameOver::EndStore},
    {GAMEOVER_STORE_PAY, "store pay", kNextFrame, GAMEOVER_STORE_PAY, &CV2GameOver::PayStore},
    // The doubles and four-player continue.
    {GAMEOVER_DOUBLES_CREATE, "doubles create", kNextFrame, GAMEOVER_DOUBLES, nullptr, nullptr,
     &CV2GameOver::CreateDoubles},
    {GAMEOVER_DOUBLES, "doubles", 0.0f, GAMEOVER_LOGO_WAIT, &CV2GameOver::PollDoubles},
    // The password offer and issue.
    {GAMEOVER_PASS_OFFER, "password offer", kNextFrame, GAMEOVER_PASS_OFFER_OPEN, nullptr},
    {GAMEOVER_PASS_OFFER_OPEN, "password offer open", kNextFrame, GAMEOVER_PASS_OFFER_SHOWN, nullptr, nullptr,
     &CV2GameOver::OpenPassOffer},
    {GAMEOVER_PASS_OFFER_SHOWN, "password offer shown", 300.0f, GAMEOVER_PASS_OFFER_CLOSE, nullptr},
    {GAMEOVER_PASS_OFFER_CLOSE, "password offer close", kNextFrame, GAMEOVER_PASS_OFFER_CLOSED, nullptr, nullptr,
     &CV2GameOver::ClosePassOffer},
    {GAMEOVER_PASS_OFFER_CLOSED, "password offer closed", kNextFrame, GAMEOVER_PASS_OFFER_CLOSED,
     &CV2GameOver::PassOfferClosed},
    {GAMEOVER_PASSWORD_START, "password start", kNextFrame, GAMEOVER_PASSWORD_OPEN, nullptr, nullptr,
     &CV2GameOver::StartPassword},
    {GAMEOVER_PASSWORD_OPEN, "password open", kNextFrame, GAMEOVER_PASSWORD_ISSUE, nullptr, nullptr,
     &CV2GameOver::OpenPassword},
    {GAMEOVER_PASSWORD_ISSUE, "password issue", 0.0f, GAMEOVER_PASSWORD_SHOWN, &CV2GameOver::PasswordStep},
    {GAMEOVER_PASSWORD_SHOWN, "password shown", float(kFallbackFrames), GAMEOVER_PASSWORD_CLOSE, nullptr},
    {GAMEOVER_PASSWORD_CLOSE, "password close", kNextFrame, GAMEOVER_PASSWORD_CLOSED, nullptr, nullptr,
     &CV2GameOver::ClosePassword},
    {GAMEOVER_PASSWORD_CLOSED, "password closed", kNextFrame, GAMEOVER_LOGO_HOLD, nullptr},
    // The network service's invitation and explanation.
    {GAMEOVER_INVITE, "invitation", kNextFrame, GAMEOVER_INVITE_OPEN, nullptr},
    {GAMEOVER_INVITE_OPEN, "invitation open", kNextFrame, GAMEOVER_INVITE_SHOWN, nullptr, nullptr,
     &CV2GameOver::OpenInvite},
    {GAMEOVER_INVITE_SHOWN, "invitation shown", 300.0f, GAMEOVER_INVITE_CLOSE, nullptr},
    {GAMEOVER_INVITE_CLOSE, "invitation close", kNextFrame, GAMEOVER_INVITE_CLOSED, nullptr, nullptr,
     &CV2GameOver::CloseInvite},
    {GAMEOVER_INVITE_CLOSED, "invitation closed", kNextFrame, GAMEOVER_INVITE_CLOSED, &CV2GameOver::InviteClosed},
    {GAMEOVER_EXPLAIN_TIMER, "explanation timer", kNextFrame, GAMEOVER_EXPLAIN_OPEN, nullptr, nullptr,
     &CV2GameOver::ExplainTimer},
    {GAMEOVER_EXPLAIN_OPEN, "explanation open", kNextFrame, GAMEOVER_EXPLAIN_SHOWN, nullptr, nullptr,
     &CV2GameOver::OpenExplain},
    {GAMEOVER_EXPLAIN_SHOWN, "explanation shown", float(kFallbackFrames), GAMEOVER_EXPLAIN_CLOSE, nullptr},
    {GAMEOVER_EXPLAIN_CLOSE, "explanation close", kNextFrame, GAMEOVER_EXPLAIN_CLOSED, nullptr, nullptr,
     &CV2GameOver::CloseExplain},
    {GAMEOVER_EXPLAIN_CLOSED, "explanation closed", kNextFrame, GAMEOVER_LOGO_HOLD, nullptr},
    // The doubles' service notice.
    {GAMEOVER_NOTICE, "service notice", kNextFrame, GAMEOVER_NOTICE_OPEN, nullptr},
    {GAMEOVER_NOTICE_OPEN, "service notice open", kNextFrame, GAMEOVER_NOTICE_SHOWN, nullptr, nullptr,
     &CV2GameOver::OpenNotice},
    {GAMEOVER_NOTICE_SHOWN, "service notice shown", 300.0f, GAMEOVER_NOTICE_CLOSE, nullptr},
    {GAMEOVER_NOTICE_CLOSE, "service notice close", kNextFrame, GAMEOVER_NOTICE_CLOSED, nullptr, nullptr,
     &CV2GameOver::CloseNotice},
    {GAMEOVER_NOTICE_CLOSED, "service notice closed", kNextFrame, GAMEOVER_LOGO_HOLD, nullptr},
    // The member's bonus window.
    {GAMEOVER_BONUS, "bonus", kNextFrame, GAMEOVER_BONUS, &CV2GameOver::BonusCheck},
    {GAMEOVER_BONUS_OPEN, "bonus open", kNextFrame, GAMEOVER_BONUS_SHOWN, nullptr, nullptr, &CV2GameOver::ShowBonus},
    {GAMEOVER_BONUS_SHOWN, "bonus shown", 120.0f, GAMEOVER_BONUS_SEND, nullptr},
    {GAMEOVER_BONUS_SEND, "bonus send", kNextFrame, GAMEOVER_BONUS_COUNT, nullptr, nullptr, &CV2GameOver::SendBonus},
    {GAMEOVER_BONUS_COUNT, "bonus count", 0.0f, GAMEOVER_BONUS_COUNTED, &CV2GameOver::CountBonus},
    {GAMEOVER_BONUS_COUNTED, "bonus counted", kNextFrame, GAMEOVER_BONUS_HOLD, nullptr, nullptr,
     &CV2GameOver::BonusCounted},
    {GAMEOVER_BONUS_HOLD, "bonus hold", 180.0f, GAMEOVER_BONUS_CLOSE, nullptr},
    {GAMEOVER_BONUS_CLOSE, "bonus close", kNextFrame, GAMEOVER_BONUS_CLOSED, nullptr, nullptr,
     &CV2GameOver::CloseBonus},
    {GAMEOVER_BONUS_CLOSED, "bonus closed", kNextFrame, GAMEOVER_LOGO_HOLD, nullptr},
    // The game-over logo, the service windows' branch and the end of the game.
    {GAMEOVER_LOGO_WAIT, "logo wait", 0.0f, GAMEOVER_LOGO_SHOW, &CV2GameOver::AfterFrameAndBox},
    {GAMEOVER_LOGO_SHOW, "logo show", kNextFrame, GAMEOVER_LOGO, nullptr, nullptr, &CV2GameOver::LogoIn},
    {GAMEOVER_LOGO, "logo", 60.0f, GAMEOVER_SERVICE_BRANCH, &CV2GameOver::LogoShown},
    {GAMEOVER_SERVICE_BRANCH, "service branch", 0.0f, GAMEOVER_LOGO_HOLD, &CV2GameOver::ServiceWindows},
    {GAMEOVER_LOGO_HOLD, "logo hold", 30.0f, GAMEOVER_LOGO_HIDE, nullptr},
    {GAMEOVER_LOGO_HIDE, "logo hide", &CV2GameOver::LogoOutFrames, GAMEOVER_FADE, &CV2GameOver::LogoOut, nullptr,
     &CV2GameOver::HideLogo},
    {GAMEOVER_FADE, "fade", 36.0f, GAMEOVER_FADE_WAIT, nullptr, nullptr, &CV2GameOver::FadeOut},
    {GAMEOVER_FADE_WAIT, "fade wait", 120.0f, GAMEOVER_TRUNK_END, nullptr},
    {GAMEOVER_TRUNK_END, "trunk end", kNextFrame, GAMEOVER_END_WAIT, nullptr, nullptr, &CV2GameOver::EndTrunk},
    {GAMEOVER_END_WAIT, "end wait", kNextFrame, GAMEOVER_END, nullptr},
    {GAMEOVER_END, "end of the game", kNextFrame, GAMEOVER_END, &CV2GameOver::EndOfGame},
    // The continue: the card written, the continued play started, on to the mode select.
    {GAMEOVER_CONTINUE_END, "continue end", kNextFrame, GAMEOVER_CONTINUE_END, &CV2GameOver::EndForContinue},
    {GAMEOVER_CARD_SAVE, "card save", kNextFrame, GAMEOVER_CARD_SAVE, &CV2GameOver::SaveCard},
    {GAMEOVER_CARD_SAVE_RESULT, "card save result", 0.0f, GAMEOVER_CONTINUED_PLAY, &CV2GameOver::CardSaveResult},
    {GAMEOVER_CONTINUED_PLAY, "continued play", 0.0f, GAMEOVER_TO_SELECT, &CV2GameOver::StartContinuedPlay},
    {GAMEOVER_TO_SELECT, "to the mode select", kNextFrame, GAMEOVER_TO_SELECT, &CV2GameOver::ToSelect},
    {GAMEOVER_SAVE_FAILED, "save failed", 0.0f, GAMEOVER_FRESH_GUEST, &CV2GameOver::SaveFailed},
    {GAMEOVER_FRESH_GUEST, "fresh guest", kNextFrame, GAMEOVER_CONTINUED_PLAY, nullptr, nullptr,
     &CV2GameOver::MakeGuest},
    // The card's ejection.
    {GAMEOVER_EJECT, "eject", 0.0f, GAMEOVER_EJECT_LOOP, &CV2GameOver::EjectCard},
    {GAMEOVER_EJECT_LOOP, "eject loop", 150.0f, GAMEOVER_EJECT_WAIT, nullptr, nullptr, &CV2GameOver::StopEjectLoop},
    {GAMEOVER_EJECT_WAIT, "eject wait", 60.0f, GAMEOVER_EJECTED, nullptr},
    {GAMEOVER_EJECTED, "ejected", kNextFrame, GAMEOVER_SERVICE_BRANCH, nullptr},
};

// Three things happen one after another: waiting for the banks, building the layout in a frame of
// its own, and then running the states. The first state therefore starts one frame after the
// layout, and no step ever sees sprites that are not set up.
void CV2GameOver::Update()
{
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    if ((m_iGameType == GAMETYPE_SHOP2P || m_bCom) && DataBankMgr_IsLoaded(kStoreBank) == 0) {
        return;
    }
    // The constructor asks for these groups again if they are gone; without this wait the store
    // continue could start its countdown on a display that has no data yet.
    if (m_bCom && DataBankMgr_IsLoaded("quiz_common") == 0) {
        return;
    }
    if (m_bLayoutBuilt == 0) {
        if (GeneralBar_GetPartState(0) == 0) {
            Bar(0, GENERALBAR_OPEN);
        }
        Bar(1, GENERALBAR_CHANGE, -1);
        Bar(2, GENERALBAR_CHANGE, -1);
        BuildLayout();
        return;
    }
    // The order counts. The timer and touch steps act on the state the runner has just left in
    // place, and the sprites are stepped last so that they take up what all three have changed in
    // this frame.
    RunRows(kPhases);
    TimerStep();
    TouchStep();
    SpriteStep();
}

// Holds the logo back while a box is open, so that the two are not shown together. Nothing is lost
// by waiting: the test is made again each frame.
void CV2GameOver::AfterFrameAndBox()
{
    if (NextFrame() && m_pBox == nullptr) {
        GoOn();
    }
}

// Mode 6 is followed by 7 and every other mode by 11. Only 7 is waited for in the next state.
void CV2GameOver::SwitchMonitor() { ModeTV_SetMode(ModeTV_GetMode() == 6 ? 7 : 11, 0.0f); }

// In mode 7 the state lasts until the monitor is idle; in any other mode it ends at the first
// look, so the path through 11 costs no wait.
void CV2GameOver::MonitorWait()
{
    if (ModeTV_GetMode() != 7 || ModeTV_IsIdle() != 0) {
        GoOn();
    }
}

// The table names this state as its own successor because the real one is not fixed: when the
// row's frame is over, Branch picks it. PassOfferClosed, InviteClosed, BonusCheck, EndForContinue
// and SaveCard work in the same way.
void CV2GameOver::EndOfPlay()
{
    if (RowOver()) {
        ChangePhase(kPhases, Branch());
    }
}

// ---- the card offer

void CV2GameOver::CardOfferTimer() { StartTimer(1200.0f, 20); }

// The countdown was started one state earlier, so the timer sprite has a value by the time it is
// made visible. The id 6 set here goes back to 7 in CardOfferClosed if no card is wanted; after a
// Yes it stays while the new card's window follows.
void CV2GameOver::OpenCardOffer()
{
    SetTouch(1);
    PlaySe("se/slide_in.adx", 498);
    OpenWindow(&m_Sprites[GO_OFFER]);
    OpenWindow(&m_Sprites[GO_YES], false);
    OpenWindow(&m_Sprites[GO_NO], false);
    m_Sprites[GO_OFFER_TIMER].SetVisible(1);
    CChrTrunkMgr_SetMomentumID(6, -1, 0);
}

// Touches are turned off before the window starts to close, so a late touch cannot change the
// answer during the closing.
void CV2GameOver::CloseCardOffer()
{
    SetTouch(0);
    PlaySe("se/slide_out.adx", 499);
    CloseWindow(&m_Sprites[GO_OFFER]);
    CloseWindow(&m_Sprites[GO_YES]);
    CloseWindow(&m_Sprites[GO_NO]);
    m_Sprites[GO_OFFER_TIMER].SetVisible(0);
}

// Yes: the new card's window; No or the time-out: the continue screens.
void CV2GameOver::CardOfferClosed()
{
    if (RowOver()) {
        // The answer was kept in a flag and is used only now, after the row's 20 frames, so the
        // offer has time to slide out before the next window or the continue screen opens.
        if (m_bCardAccepted != 0) {
            GoOn();
        } else {
            CChrTrunkMgr_SetMomentumID(7, -1, 0);
            ChangePhase(kPhases, GAMEOVER_CONTINUE_LOAD);
        }
    }
}

// ---- the new card's window

void CV2GameOver::CardWaitTimer() { StartTimer(12000.0f, 200); }

// Opens the window with its digits already filled in; m_fTimer counts frames and the division cuts
// to whole seconds, so 12000 shows 200 and 11999 shows 199.
void CV2GameOver::OpenCardWait()
{
    PlaySe("se/slide_in.adx", 498);
    OpenWindow(&m_Sprites[GO_WAIT]);
    OpenWindow(&m_Sprites[GO_CANCEL], false);
    m_Sprites[GO_WAIT_DIGITS].SetVisible(1);
    Digits(&m_Sprites[GO_WAIT_DIGITS], int32_t(m_fTimer / 60.0f), 3, 0);
}

// Once a refused card's box has closed, the reader is locked for the next card.
void CV2GameOver::LockCard()
{
    // The cancel button's touches are turned on here and not when the window opens, so it cannot
    // be pressed under a box. The sound flag is reset on each pass through this state, for each
    // new card.
    if (m_pBox == nullptr) {
        SetTouch(2);
        IcCardMgr_RequestLock();
        m_bCardSound = 0;
        GoOn();
    }
}

// The player's way out without a card: it slides away with its sound and the table leads on to the
// continue screens. CloseNewCard shares CloseWait but plays no sound of its own and leads to the
// name entry.
void CV2GameOver::CancelCardWait()
{
    SetTouch(0);
    PlaySe("se/slide_out.adx", 499);
    CloseWait();
}

void CV2GameOver::CloseNewCard()
{
    SetTouch(0);
    CloseWait();
}

// Asked every frame until the flow changes sequence.
void CV2GameOver::ToNameEntry()
{
    if (RowOver()) {
        Game_SetNextSequence(GAMESEQ_MCNAMEENTRY);
    }
}

// ---- the continue screens of ordinary and event games

void CV2GameOver::LoadContinue() { OpenContinue(); }

// ---- the store continue

void CV2GameOver::StoreTimer()
{
    // The 600 frames begin only once an earlier box is gone, so the player gets the full 10
    // seconds to decide.
    if (NextFrame() && m_pBox == nullptr) {
        StartTimer(600.0f, 10);
        GoOn();
    }
}

void CV2GameOver::StartStore()
{
    SetTouch(3);
    const float at[5] = {110.0f, 928.0f, 612.0f, 0.0f, 1.0f};
    // Starts the countdown on the quiz screen's display, which is why a COM battle needs its
    // groups loaded. EndStore stops it again.
    TimerDisplay(SCRDSP_START, at);
    OpenStore();
}

void CV2GameOver::EndStore()
{
    SetTouch(0);
    CloseStore();
    const float zero[5] = {};
    TimerDisplay(SCRDSP_STOP, zero);
    StoreFightMenu_ClosePageParts();
}

// Takes the credit after the window has closed, and only if the player chose to continue. No and a
// choice never made both end at the logo.
void CV2GameOver::PayStore()
{
    if (!RowOver()) {
        return;
    }
    if (m_bContinueChosen != 0) {
        // The phase must change in this same call: the row leads back to itself, so staying here
        // would pay again in the next frame.
        Credit_Pay(0, 1);
        ChangePhase(kPhases, GAMEOVER_CONTINUE_END);
    } else {
        ChangePhase(kPhases, GAMEOVER_LOGO_WAIT);
    }
}

// ---- the doubles and four-player continue

void CV2GameOver::CreateDoubles() { DoublesContinue_Create(this); }

void CV2GameOver::PollDoubles()
{
    // Every result other than DOUBLESCONTINUE_NO counts as a continue, so a new result value would
    // take that path too. Until the end is reported, the state just asks again.
    if (DoublesContinue_IsEnd() != 0) {
        ChangePhase(kPhases,
                    DoublesContinue_GetResult() == DOUBLESCONTINUE_NO ? GAMEOVER_LOGO_WAIT : GAMEOVER_CONTINUE_END);
    }
}

// ---- the password offer

void CV2GameOver::OpenPassOffer()
{
    // There is no countdown here; the row closes the offer after 300 frames, about 5 seconds. A
    // touch in that time is remembered in m_bPasswordRequested and acted on in PassOfferClosed.
    SetTouch(4);
    OpenWindow(&m_Sprites[GO_PASS_OFFER]);
    OpenWindow(&m_Sprites[GO_PASS_BUTTON], false);
}

void CV2GameOver::ClosePassOffer()
{
    SetTouch(0);
    CloseWindow(&m_Sprites[GO_PASS_OFFER]);
    m_Sprites[GO_PASS_BUTTON].SetVisible(0);
}

void CV2GameOver::PassOfferClosed()
{
    if (RowOver()) {
        ChangePhase(kPhases, m_bPasswordRequested != 0 ? GAMEOVER_PASSWORD_START : GAMEOVER_LOGO_HOLD);
    }
}

// The request is prepared before the window opens, and the countdown starts with it. The 60
// seconds therefore cover the issue of the password as well as the time to read it.
void CV2GameOver::StartPassword()
{
    NetMgr_SetMode(2);
    m_Password.Init(Game_GetMyPlayerData());
    StartTimer(3600.0f, 60);
}

void CV2GameOver::OpenPassword()
{
    SetTouch(5);
    OpenPasswordWindow();
    CChrTrunkMgr_SetMomentumID(6, -1, 0);
}

// The window and the message are closed as windows, while the button, the plate and the timer are
// simply hidden. Id 7 takes back the 6 set by OpenPassword.
void CV2GameOver::ClosePassword()
{
    SetTouch(0);
    CloseWindow(&m_Sprites[GO_PASS_WINDOW]);
    CloseWindow(&m_Sprites[GO_PASS_MESSAGE]);
    for (int32_t i : {GO_END, GO_PASS_PLATE, GO_PASS_TIMER}) {
        m_Sprites[i].SetVisible(0);
    }
    CChrTrunkMgr_SetMomentumID(7, -1, 0);
}

// ---- the service invitation, its explanation and the doubles' notice

void CV2GameOver::OpenInvite()
{
    SetTouch(6);
    OpenWindow(&m_Sprites[GO_INVITE]);
    OpenWindow(&m_Sprites[GO_EXPLAIN_BUTTON], false);
}

void CV2GameOver::CloseInvite()
{
    SetTouch(0);
    CloseWindow(&m_Sprites[GO_INVITE]);
    m_Sprites[GO_EXPLAIN_BUTTON].SetVisible(0);
}

void CV2GameOver::InviteClosed()
{
    // The explanation opens only after the invitation has been closed, so the two windows do not
    // share a touch kind. Without a request the flow goes straight to the logo's hold.
    if (RowOver()) {
        ChangePhase(kPhases, m_bExplainRequested != 0 ? GAMEOVER_EXPLAIN_TIMER : GAMEOVER_LOGO_HOLD);
    }
}

void CV2GameOver::ExplainTimer() { StartTimer(1800.0f, 30); }

void CV2GameOver::OpenExplain()
{
    SetTouch(7);
    OpenWindow(&m_Sprites[GO_EXPLAIN]);
    m_Sprites[GO_EXPLAIN_TIMER].SetVisible(1);
    OpenWindow(&m_Sprites[GO_CLOSE], false);
    m_Sprites[GO_CLOSE].SetNextClip(1);
    CChrTrunkMgr_SetMomentumID(6, -1, 0);
}

// Undoes OpenExplain piece by piece; a sprite added there has to be hidden here too, or it stays
// over the logo, which is shown again until its own hold has run out.
void CV2GameOver::CloseExplain()
{
    SetTouch(0);
    CloseWindow(&m_Sprites[GO_EXPLAIN]);
    m_Sprites[GO_EXPLAIN_TIMER].SetVisible(0);
    m_Sprites[GO_CLOSE].SetVisible(0);
    CChrTrunkMgr_SetMomentumID(7, -1, 0);
}

// No touch kind is set, so the notice offers no button and stays for its row's 300 frames.
void CV2GameOver::OpenNotice() { OpenWindow(&m_Sprites[GO_NOTICE]); }

void CV2GameOver::CloseNotice() { CloseWindow(&m_Sprites[GO_NOTICE]); }

// ---- the member's bonus window

void CV2GameOver::BonusCheck()
{
    // The window opens only for a bonus marked as updated; missing player data takes the same way.
    // Otherwise the flow jumps to the closed state and no part of the window is shown.
    if (RowOver()) {
        const CPlayerData* own = Game_GetMyPlayerData();
        ChangePhase(kPhases,
                    own == nullptr || own->m_MobileBonus.Updated == 1 ? GAMEOVER_BONUS_OPEN : GAMEOVER_BONUS_CLOSED);
    }
}

void CV2GameOver::ShowBonus() { OpenBonus(); }

// Turns the window to its sending clip and keeps it visible when that clip ends, because the count
// that follows may last longer. The port is kept in m_iLoopPort so that BonusCounted, or the
// destructor, can stop the sound.
void CV2GameOver::SendBonus()
{
    PlayClip(&m_Sprites[GO_BONUS], 3, 1);
    m_Sprites[GO_BONUS].SetAutoHide(0);
    StopLoop();
    m_iLoopPort = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(m_iLoopPort, "se/435_to_keitai.adx", kSeRow, 90, kPan, 0);
}

void CV2GameOver::CountBonus()
{
    if (m_iBonusTotal <= 0) {
        GoOn();
    } else {
        // The last step is cut to what is left, so the digits never go below zero. A total of 251
        // with a step of 2 comes down to 1 after 125 frames and shows 0 on the next; the state
        // goes on one frame after that. A total of 0 goes on at once.
        m_iBonusTotal = m_iBonusTotal > m_iBonusStep ? m_iBonusTotal - m_iBonusStep : 0;
        Digits(&m_Sprites[GO_TOTAL], m_iBonusTotal, 7, 0);
    }
}

void CV2GameOver::BonusCounted()
{
    StopLoop();
    PlayClip(&m_Sprites[GO_BONUS], 2, 1);
}

void CV2GameOver::CloseBonus()
{
    PlaySe("se/slide_out.adx", 499);
    CloseWindow(&m_Sprites[GO_BONUS]);
    // All the rows are hidden, including those that had no bonus to show, so this does not depend
    // on m_iRowCount.
    for (int32_t i : {GO_ROW0, GO_ROW1, GO_ROW2, GO_STREAK, GO_TOTAL}) {
        m_Sprites[i].SetVisible(0);
    }
}

// ---- the logo and the end of the game

void CV2GameOver::LogoIn()
{
    ShowLogo();
    if (IsCardUser()) {
        SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/mirk_100000012.adx", kVoiceRow, 1377, kPan, 0);
    }
}

void CV2GameOver::LogoShown()
{
    // A card user's card is ejected first; that path then comes back to the service branch, where
    // a guest goes directly.
    if (RowOver()) {
        ChangePhase(kPhases, IsCardUser() ? GAMEOVER_EJECT : GAMEOVER_SERVICE_BRANCH);
    }
}

void CV2GameOver::ServiceWindows()
{
    // Waits for the ejection's box as well. Whatever window ServiceBranch picks, its states end at
    // the logo's hold, so the end of the game is reached the same way from all of them.
    if (NextFrame() && m_pBox == nullptr) {
        ChangePhase(kPhases, ServiceBranch());
    }
}

// With the partner's notice the logo stays until a touch (at most 300 frames).
float CV2GameOver::LogoOutFrames() const { return m_bPartner != 0 ? 300.0f : 50.0f; }

void CV2GameOver::LogoOut()
{
    // Reads the panel directly, so a touch anywhere will do, with no touch group set. Without a
    // partner touches are ignored and the wait is 50 frames.
    if (m_bPartner != 0 && TouchPanel_IsTrigger() != 0) {
        GoOn();
    }
}

void CV2GameOver::FadeOut()
{
    ScreenFade_Start(SCREENFADE_OUT, 1, 8.0f);
    SoundMgr_FadeOutAll(180.0f);
}

// Comes after the fade-out and its wait, so the characters do not vanish in view. All four seats
// are cleared whatever the game type was.
void CV2GameOver::EndTrunk()
{
    ChrTrunkMgr_End();
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_ClearCharacter(seat);
    }
    SoundMgr_StopBgm();
}

// Asked every frame until the mode control ends the game.
void CV2GameOver::EndOfGame()
{
    if (RowOver()) {
        EndGame();
    }
}

// ---- the continue

void CV2GameOver::EndForContinue()
{
    // Game_ContinueEnd is called once, because the phase changes in the same call. Only a card
    // user has something to write; a guest goes straight to the continued play.
    if (RowOver()) {
        Game_ContinueEnd();
        ChangePhase(kPhases, IsCardUser() ? GAMEOVER_CARD_SAVE : GAMEOVER_CONTINUED_PLAY);
    }
}

// A save that does not start is no obstacle: the continued play follows without it. The save gets
// the address of m_pBox, so its boxes hold up the later states just as the task's own do.
void CV2GameOver::SaveCard()
{
    if (RowOver()) {
        ChangePhase(kPhases,
                    ContinueSave_Start(&m_Save, &m_pBox) ? GAMEOVER_CARD_SAVE_RESULT : GAMEOVER_CONTINUED_PLAY);
    }
}

// Any result other than written or failed keeps the state polling. After a failure the player
// reads the box, is made a guest in MakeGuest and still gets the continued play.
void CV2GameOver::CardSaveResult()
{
    const int32_t saved = ContinueSave_Step(&m_Save, &m_pBox);
    if (saved == SAVE_WRITTEN) {
        ChangePhase(kPhases, GAMEOVER_CONTINUED_PLAY);
    } else if (saved == SAVE_FAILED) {
        ChangePhase(kPhases, GAMEOVER_SAVE_FAILED);
    }
}

void CV2GameOver::StartContinuedPlay()
{
    // The play must not start under a box, whether it comes from the save or from MakeGuest. GoOn
    // in the same call keeps it from being started twice.
    if (NextFrame() && m_pBox == nullptr) {
        ContinueSave_StartPlay(SAVE_GAMEOVER, DoublesContinue_IsFreeContinue());
        GoOn();
    }
}

// Asked every frame until the flow changes sequence.
void CV2GameOver::ToSelect()
{
    if (RowOver()) {
        ToModeSelect();
    }
}

void CV2GameOver::SaveFailed()
{
    if (m_pBox == nullptr) {
        GoOn();
    }
}

void CV2GameOver::MakeGuest() { ContinueSave_MakeGuest(&m_Save, &m_pBox); }

// ---- the card's ejection

void CV2GameOver::EjectCard()
{
    // Waits until no box is open, since Box would otherwise replace one that the player is still
    // reading.
    if (!NextFrame() || m_pBox != nullptr) {
        return;
    }
    // A limit card gets neither the box nor the loop sound, but the unlock below is requested for
    // it all the same.
    if (!IsLimitCard()) {
        Box(1, 17);
        StopLoop();
        m_iLoopPort = SoundMgr_GetPortSe();
        SoundMgr_PlayPort(m_iLoopPort, "se/462_ic_eject_loop.adx", kSeRow, 117, kPan, 0);
    }
    IcCardMgr_RequestUnlock();
    GoOn();
}

void CV2GameOver::StopEjectLoop()
{
    // The same test as in EjectCard, which started no loop for a limit card.
    if (!IsLimitCard()) {
        StopLoop();
    }
}
