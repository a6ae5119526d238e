// v2gameover.cpp -- the game over: the mode monitor, the card offer and the new card's window, the
// store continue, the continue screens, the card save after a continue, the game-over logo, the
// card's ejection, the password issue, the service invitation and notice, the member's bonus
// window and the end of the game
#include "screens/gameover/v2gameover.h"

#include <cstdio>
#include <cstring>

#include "app/config/bookkeeping.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/misc/text.h"
#include "app/modecontrol.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/modetv.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemarks.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/card/makeiccard.h"
#include "screens/entry/entryservices.h"
#include "screens/entry/modeselect.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"
#include "screens/items/itemget.h"
#include "screens/notices/notices.h"
#include "screens/notices/storefight.h"
#include "system/netmgr.h"

using namespace gameover;

namespace {

constexpr char kBank[] = "v2_gameover";
constexpr char kStoreBank[] = "v2_store_continue";
constexpr char kChart[] = "v2_gameover/PXC/Wzv2_GameOver_All";
constexpr char kTexture[] = "v2_gameover/TEX/Wzv2_GameOver_All";
constexpr char kDialogueChart[] = "common/PXC/Wzv2_Dialogue";
constexpr char kDialogueTexture[] = "common/TEX/Wzv2_Dialogue";
constexpr char kStoreChart[] = "v2_store_continue/PXC/Wzv2_StoreContinue";
constexpr char kStoreTexture[] = "v2_store_continue/TEX/Wzv2_StoreContinue";
constexpr int32_t kLayer = 61, kComLayer = 64;
constexpr int32_t kRestLimit = 300;
constexpr float kFallback = 7200.0f;

constexpr int32_t kSameParent = -2; // two below the parent's priority

struct SpriteRow {
    const char* anim;
    int32_t parent, element; // parent -1: none
    int32_t priority;        // kSameParent: the parent's less 2
    int32_t clip;
    bool dialogue; // the common dialogue's chart and texture
};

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

// The windows in the order they are drawn (the store continue's after the card wait's).
const int32_t kDrawOrder[] = {
    GO_OFFER,         GO_OFFER_TIMER, GO_YES,        GO_NO,          GO_WAIT,       GO_WAIT_DIGITS,    GO_CANCEL,
    GO_STORE_WINDOW,  GO_STORE_YES,   GO_STORE_NO,   GO_STORE_COINS, GO_PASS_OFFER, GO_PASS_BUTTON,    GO_PASS_WINDOW,
    GO_PASS_MESSAGE,  GO_END,         GO_PASS_PLATE, GO_PASS_TIMER,  GO_INVITE,     GO_EXPLAIN_BUTTON, GO_EXPLAIN,
    GO_EXPLAIN_TIMER, GO_CLOSE,       GO_NOTICE,     GO_BONUS,       GO_ROW0,       GO_ROW1,           GO_ROW2,
    GO_STREAK,        GO_TOTAL,       GO_LOGO1,      GO_LOGO2,       GO_LOGO3};
// The sprites advanced every frame (the digit sprites only pose when a value is shown).
const int32_t kStepped[] = {GO_OFFER,   GO_OFFER_TIMER,   GO_YES,         GO_NO,          GO_WAIT,
                            GO_CANCEL,  GO_PASS_OFFER,    GO_PASS_BUTTON, GO_PASS_WINDOW, GO_PASS_MESSAGE,
                            GO_END,     GO_PASS_PLATE,    GO_PASS_TIMER,  GO_INVITE,      GO_EXPLAIN_BUTTON,
                            GO_EXPLAIN, GO_EXPLAIN_TIMER, GO_CLOSE,       GO_NOTICE,      GO_BONUS,
                            GO_LOGO1,   GO_LOGO2,         GO_LOGO3};

const char* const kTouchGroups[8] = {nullptr,
                                     "gameresult/v2_iccard",
                                     "gameresult/v2_iccard2",
                                     "gameresult/v2_continue",
                                     "gameresult/v2_passissue",
                                     "gameresult/v2_passissue2",
                                     "gameresult/v2_netcm",
                                     "gameresult/v2_netcm2"};

// The partner notice's lines over logo 3.
struct NoticeLine {
    int32_t y;
    float scale;
    const char* text; // null: the keep days
};
const NoticeLine kNoticeLines[] = {
    {235, 0.68f, "「パートナーと記録したプレイデータ」は "},
    {263, 0.9f, nullptr},
    {291, 0.68f, " に再度プレイされないと消去されます。"},
    {313, 0.5f, " ※獲得したアイテムは消えません。"},
    {357, 0.68f, "保存期間内に再度パートナーと"},
    {381, 0.68f, "プレイすることで、データを"},
    {405, 0.68f, " 保持し続けることができます。"},
};

bool IsComBattle() { return Game_GetCpuBattle() == 2; }
bool IsCloseTime()
{
    const int32_t s = CloseTime_GetStatus();
    return s == CLOSETIME_PLAYEND || s == CLOSETIME_FORCEEND;
}
bool IsLimitCard()
{
    const CPlayerData* p = Game_GetMyPlayerDataSafe();
    return p != nullptr && p->m_ICCardData.m_PlayerStatus.Rest == kRestLimit;
}
bool IsSpecialPlayer()
{
    const CPlayerData* p = Game_GetMyPlayerDataSafe();
    return p != nullptr && p->m_ICCardData.m_PlayerStatus.SpPlayerId != 0;
}
bool IsNoContinueSequence() { return Game_GetSequence() == GAMESEQ_NOCONTGAMEOVER; }
bool IsAutoPlay() { return TouchPanel_GetMode() == 4; }
bool IsCardUser() { return Game_IsICCardUser() != 0; }
bool CreditEnough() { return Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 1) == 2; }

void Bar(int32_t part, int32_t command, int32_t value = 0)
{
    const GeneralBarParam block{value};
    GeneralBar_SendCommand(part, command, &block);
}

void TimerDisplay(int32_t action, const float values[5])
{
    int32_t words[5];
    std::memcpy(words, values, sizeof words);
    ScrDspMgr_Request(DSP_TIMER_99, action, words);
}

void OpenWindow(CSprite* s, bool queueIdle = true)
{
    BeginShow(s);
    s->SetClip(0);
    s->SetFrame(0.0f);
    if (queueIdle) {
        s->SetNextClip(2);
    }
}

void CloseWindow(CSprite* s)
{
    s->ClearNextClip();
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

void PlayClip(CSprite* s, int32_t clip, int32_t loop)
{
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(loop);
}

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

CV2GameOver::CV2GameOver(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_Touch);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    m_iGameType = Game_GetGameType();
    m_bCom = IsComBattle();
    if (m_iGameType == GAMETYPE_SHOP2P) {
        DataBankMgr_ReqLoad(kStoreBank, 0, 0);
        if (LocalEventCtrl_GetStoreEventNo() > 0) {
            StoreFightMenu_ClosePlate(0, 1);
            StoreFightMenu_ClosePlate(1, 1);
        } else {
            StoreFightMenu_SelectPage(16);
        }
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
        if (own != nullptr && partner != nullptr && uint16_t(own->m_iPlaceId) == uint16_t(partner->m_iPlaceId)) {
            m_bPartner = 1;
            m_bBothCardUsers = own->m_iCardKind != 0 && partner->m_iCardKind != 0 ? 1 : 0;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%d", GameParam_GetW_PairDataExpireDays(0));
            WzMisc::ToFullWidth(digits, m_szKeepDays, sizeof m_szKeepDays, 0);
        }
    }
    if (const CPlayerData* own = Game_GetMyPlayerData()) {
        m_bMember = own->m_iMobileUser;
        const MobileBonus& b = own->m_MobileBonus;
        const int32_t kinds[3][3] = {
            {0, b.PlayNum, b.PlayBonus}, {1, b.ChampNum, b.ChampBonus}, {3, b.DoublesNum, b.DoublesBonus}};
        for (const auto& k : kinds) {
            if (k[2] > 0) {
                m_Rows[m_iRowCount][0] = k[0];
                m_Rows[m_iRowCount][1] = k[1];
                m_Rows[m_iRowCount][2] = k[2];
                ++m_iRowCount;
            }
        }
        m_iStreakKind = b.Continue;
        m_iStreakValue = b.Coefficient / 10;
        m_iBonusTotal = b.Total / 100;
        m_iBonusStep = int32_t(Clamp64(m_iBonusTotal / 120, 1, 9999));
    }
    NamePlateTask_Release();
    ScreenFade_Start(SCREENFADE_CLEARED, 0, 8.0f);
    if (LocalEventCtrl_GetStoreEventNo() > 0 || LocalEventCtrl_GetEventNo() > 0) {
        Bar(0, GENERALBAR_CLOSE);
        Bar(0, GENERALBAR_OPEN);
    }
    if (m_iGameType == GAMETYPE_SHOP4P) {
        Bar(0, GeneralBar_GetPartState(0) != 0 ? GENERALBAR_CHANGE : GENERALBAR_OPEN);
    }
}

CV2GameOver::~CV2GameOver()
{
    DataBankMgr_ReqFree(kBank, 0);
    const float zero[5] = {};
    if (m_iGameType == GAMETYPE_SHOP2P) {
        DataBankMgr_ReqFree(kStoreBank, 0);
        StoreFightMenu_Delete();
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
    DoublesContinue_ClearFreeContinue();
    StopLoop();
    TouchArea_Destroy(&m_Touch);
}

void CV2GameOver::Next(int32_t state)
{
    m_iState = state;
    m_fClock = 0.0f;
}

void CV2GameOver::SetTouch(int32_t kind)
{
    DebugLog("[CV2GameOver]touch kind %d in state %d", kind, m_iState);
    m_iTouchKind = kind;
    if (kind != 0) {
        const char* group = kind == 3 && m_bCom ? "gameresult/v2_continue_com" : kTouchGroups[kind];
        TouchArea_SetGroup(&m_Touch, group);
    }
}

void CV2GameOver::Box(int32_t kind, int32_t number, const char* text)
{
    CloseDialog(&m_pBox);
    m_pBox = new CSysDialog{};
    SysDialog_Open(m_pBox, kind, number, 3000, text, 0);
}

void CV2GameOver::StartTimer(float frames, int32_t ticks)
{
    m_fTimer = frames;
    m_iTick = ticks;
    m_bTimerOn = 1;
}

void CV2GameOver::StopLoop()
{
    if (m_iLoopPort >= 0) {
        SoundMgr_StopPort(m_iLoopPort);
        m_iLoopPort = -1;
    }
}

void CV2GameOver::BuildLayout()
{
    for (int32_t i = 0; i < GO_STORE_WINDOW; ++i) {
        const SpriteRow& r = kRows[i];
        const int32_t priority = r.priority == kSameParent ? m_Sprites[r.parent].GetPriority() - 2 : r.priority;
        SetupSprite(&m_Sprites[i], r.dialogue ? kDialogueChart : kChart, r.anim,
                    r.dialogue ? kDialogueTexture : kTexture, r.clip, 5000);
        m_Sprites[i].SetPriority(priority);
        if (r.parent >= 0) {
            m_Sprites[i].AttachTo(&m_Sprites[r.parent], r.element);
        }
    }
    if (m_iGameType == GAMETYPE_SHOP2P || m_bCom) {
        const char* window = m_bCom ? "v2_store_continue/PXA/StoreContinue_COM_DialogueWindow"
                                    : "v2_store_continue/PXA/StoreContinue_DialogueWindow";
        const char* const parts[3] = {"v2_store_continue/PXA/StoreContinue_Button_Yes",
                                      "v2_store_continue/PXA/StoreContinue_Button_NO",
                                      "v2_store_continue/PXA/StoreContinue_Dialogue_InsertCoins"};
        SetupSprite(&m_Sprites[GO_STORE_WINDOW], kStoreChart, window, kStoreTexture, 0, 5000);
        for (int32_t j = 0; j < 3; ++j) {
            CSprite& s = m_Sprites[GO_STORE_YES + j];
            SetupSprite(&s, kStoreChart, parts[j], kStoreTexture, 0, 5000 - 2);
            s.AttachTo(&m_Sprites[GO_STORE_WINDOW], (m_bCom ? 18 : 17) + j);
        }
        m_bStoreBuilt = 1;
    }
    m_bLayoutBuilt = 1;
}

void CV2GameOver::Update()
{
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    if ((m_iGameType == GAMETYPE_SHOP2P || m_bCom) && DataBankMgr_IsLoaded(kStoreBank) == 0) {
        return;
    }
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
    Step();
    m_fClock += FrameTimer_GetFrameDelta();
    TimerStep();
    TouchStep();
    SpriteStep();
}

// ---- the state table

void CV2GameOver::Step()
{
    const bool next = m_fClock > 0.0f;
    const bool noBox = m_pBox == nullptr;
    switch (m_iState) {
    case 0:
        if (next) {
            ModeTV_SetMode(ModeTV_GetMode() == 6 ? 7 : 11, 0.0f);
            Next(1);
        }
        break;
    case 1:
        if (ModeTV_GetMode() != 7 || ModeTV_IsIdle() != 0) {
            Next(2);
        }
        break;
    case 2:
        if (next) {
            Next(3);
        }
        break;
    case 3:
        if (next) {
            Next(Branch());
        }
        break;
    case 4:
        if (next) {
            StartTimer(1200.0f, 20);
            Next(5);
        }
        break;
    case 5:
        if (next) {
            SetTouch(1);
            PlaySe("se/slide_in.adx", 498);
            OpenWindow(&m_Sprites[GO_OFFER]);
            OpenWindow(&m_Sprites[GO_YES], false);
            OpenWindow(&m_Sprites[GO_NO], false);
            m_Sprites[GO_OFFER_TIMER].SetVisible(1);
            CChrTrunkMgr_SetMomentumID(6, -1, 0);
            Next(6);
        }
        break;
    case 6:
        if (m_fClock > kFallback) {
            Next(7);
        }
        break;
    case 7:
        if (next) {
            SetTouch(0);
            PlaySe("se/slide_out.adx", 499);
            CloseWindow(&m_Sprites[GO_OFFER]);
            CloseWindow(&m_Sprites[GO_YES]);
            CloseWindow(&m_Sprites[GO_NO]);
            m_Sprites[GO_OFFER_TIMER].SetVisible(0);
            Next(8);
        }
        break;
    case 8:
        if (m_fClock > 20.0f) {
            if (m_bCardAccepted != 0) {
                Next(9);
            } else {
                CChrTrunkMgr_SetMomentumID(7, -1, 0);
                Next(18);
            }
        }
        break;
    case 9:
        if (next) {
            StartTimer(12000.0f, 200);
            Next(10);
        }
        break;
    case 10:
        if (next) {
            PlaySe("se/slide_in.adx", 498);
            OpenWindow(&m_Sprites[GO_WAIT]);
            OpenWindow(&m_Sprites[GO_CANCEL], false);
            m_Sprites[GO_WAIT_DIGITS].SetVisible(1);
            Digits(&m_Sprites[GO_WAIT_DIGITS], int32_t(m_fTimer / 60.0f), 3, 0);
            Next(11);
        }
        break;
    case 11:
        if (noBox) {
            SetTouch(2);
            IcCardMgr_RequestLock();
            m_bCardSound = 0;
            Next(12);
        }
        break;
    case 12:
        if (next) {
            CardStep();
        }
        break;
    case 13:
        if (next) {
            SetTouch(0);
            PlaySe("se/slide_out.adx", 499);
            CloseWait();
            Next(14);
        }
        break;
    case 14:
        if (next) {
            Next(18);
        }
        break;
    case 15:
        if (next) {
            SetTouch(0);
            CloseWait();
            Next(16);
        }
        break;
    case 16:
        if (m_fClock > 60.0f) {
            Game_SetNextSequence(GAMESEQ_MCNAMEENTRY);
        }
        break;
    case 17:
        if (m_fClock > 23.0f) {
            Next(18);
        }
        break;
    case 18:
        if (next) {
            OpenContinue();
            Next(19);
        }
        break;
    case 19: StartContinue(); break;
    case 20:
        if (next) {
            PollContinue();
        }
        break;
    case 21:
        if (next) {
            Next(22);
        }
        break;
    case 22:
        if (next) {
            Next(68);
        }
        break;
    case 23:
        if (next && noBox) {
            StartTimer(600.0f, 10);
            Next(24);
        }
        break;
    case 24:
        if (next) {
            SetTouch(3);
            const float at[5] = {110.0f, 928.0f, 612.0f, 0.0f, 1.0f};
            TimerDisplay(SCRDSP_START, at);
            OpenStore();
            Next(25);
        }
        break;
    case 25: StoreCreditStep(); break;
    case 26:
        if (next) {
            SetTouch(0);
            CloseStore();
            const float zero[5] = {};
            TimerDisplay(SCRDSP_STOP, zero);
            StoreFightMenu_ClosePageParts();
            Next(27);
        }
        break;
    case 27:
        if (next) {
            if (m_bContinueChosen != 0) {
                Credit_Pay(0, 1);
                Next(79);
            } else {
                Next(68);
            }
        }
        break;
    case 28:
        if (next) {
            DoublesContinue_Create(this);
            Next(32);
        }
        break;
    case 32:
        if (DoublesContinue_IsEnd() != 0) {
            Next(DoublesContinue_GetResult() == DOUBLESCONTINUE_NO ? 68 : 79);
        }
        break;
    default: StepLater(next, noBox); break;
    }
}

// The service windows, the logo, the end and the continue (states 33 up).
void CV2GameOver::StepLater(bool next, bool noBox)
{
    switch (m_iState) {
    case 33:
    case 44:
    case 54:
        if (next) {
            Next(m_iState + 1);
        }
        break;
    case 34:
        if (next) {
            SetTouch(4);
            OpenWindow(&m_Sprites[GO_PASS_OFFER]);
            OpenWindow(&m_Sprites[GO_PASS_BUTTON], false);
            Next(35);
        }
        break;
    case 35:
    case 46:
        if (m_fClock > 300.0f) {
            Next(m_iState + 1);
        }
        break;
    case 36:
        if (next) {
            SetTouch(0);
            CloseWindow(&m_Sprites[GO_PASS_OFFER]);
            m_Sprites[GO_PASS_BUTTON].SetVisible(0);
            Next(37);
        }
        break;
    case 37:
        if (next) {
            Next(m_bPasswordRequested != 0 ? 38 : 72);
        }
        break;
    case 38:
        if (next) {
            NetMgr_SetMode(2);
            m_Password.Init(Game_GetMyPlayerData());
            StartTimer(3600.0f, 60);
            Next(39);
        }
        break;
    case 39:
        if (next) {
            SetTouch(5);
            OpenPasswordWindow();
            CChrTrunkMgr_SetMomentumID(6, -1, 0);
            Next(40);
        }
        break;
    case 40: PasswordStep(); break;
    case 41:
    case 51:
        if (m_fClock > kFallback) {
            Next(m_iState + 1);
        }
        break;
    case 42:
        if (next) {
            SetTouch(0);
            CloseWindow(&m_Sprites[GO_PASS_WINDOW]);
            CloseWindow(&m_Sprites[GO_PASS_MESSAGE]);
            for (int32_t i : {GO_END, GO_PASS_PLATE, GO_PASS_TIMER}) {
                m_Sprites[i].SetVisible(0);
            }
            CChrTrunkMgr_SetMomentumID(7, -1, 0);
            Next(43);
        }
        break;
    case 43:
    case 53:
    case 58:
    case 67:
        if (next) {
            Next(72);
        }
        break;
    case 45:
        if (next) {
            SetTouch(6);
            OpenWindow(&m_Sprites[GO_INVITE]);
            OpenWindow(&m_Sprites[GO_EXPLAIN_BUTTON], false);
            Next(46);
        }
        break;
    case 47:
        if (next) {
            SetTouch(0);
            CloseWindow(&m_Sprites[GO_INVITE]);
            m_Sprites[GO_EXPLAIN_BUTTON].SetVisible(0);
            Next(48);
        }
        break;
    case 48:
        if (next) {
            Next(m_bExplainRequested != 0 ? 49 : 72);
        }
        break;
    case 49:
        if (next) {
            StartTimer(1800.0f, 30);
            Next(50);
        }
        break;
    case 50:
        if (next) {
            SetTouch(7);
            OpenWindow(&m_Sprites[GO_EXPLAIN]);
            m_Sprites[GO_EXPLAIN_TIMER].SetVisible(1);
            OpenWindow(&m_Sprites[GO_CLOSE], false);
            m_Sprites[GO_CLOSE].SetNextClip(1);
            CChrTrunkMgr_SetMomentumID(6, -1, 0);
            Next(51);
        }
        break;
    case 52:
        if (next) {
            SetTouch(0);
            CloseWindow(&m_Sprites[GO_EXPLAIN]);
            m_Sprites[GO_EXPLAIN_TIMER].SetVisible(0);
            m_Sprites[GO_CLOSE].SetVisible(0);
            CChrTrunkMgr_SetMomentumID(7, -1, 0);
            Next(53);
        }
        break;
    case 55:
        if (next) {
            OpenWindow(&m_Sprites[GO_NOTICE]);
            Next(56);
        }
        break;
    case 56:
        if (m_fClock > 300.0f) {
            Next(57);
        }
        break;
    case 57:
        if (next) {
            CloseWindow(&m_Sprites[GO_NOTICE]);
            Next(58);
        }
        break;
    default: StepBonusAndEnd(next, noBox); break;
    }
}

// The member's bonus window, the logo, the card's ejection, the end and the continue (59 up).
void CV2GameOver::StepBonusAndEnd(bool next, bool noBox)
{
    switch (m_iState) {
    case 59:
        if (next) {
            const CPlayerData* own = Game_GetMyPlayerData();
            Next(own == nullptr || own->m_MobileBonus.Updated == 1 ? 60 : 67);
        }
        break;
    case 60:
        if (next) {
            OpenBonus();
            Next(61);
        }
        break;
    case 61:
        if (m_fClock > 120.0f) {
            Next(62);
        }
        break;
    case 62:
        if (next) {
            PlayClip(&m_Sprites[GO_BONUS], 3, 1);
            m_Sprites[GO_BONUS].SetAutoHide(0);
            StopLoop();
            m_iLoopPort = SoundMgr_GetPortSe();
            SoundMgr_PlayPort(m_iLoopPort, "se/435_to_keitai.adx", kSeRow, 90, kPan, 0);
            Next(63);
        }
        break;
    case 63:
        if (m_iBonusTotal <= 0) {
            Next(64);
        } else {
            m_iBonusTotal = m_iBonusTotal > m_iBonusStep ? m_iBonusTotal - m_iBonusStep : 0;
            Digits(&m_Sprites[GO_TOTAL], m_iBonusTotal, 7, 0);
        }
        break;
    case 64:
        if (next) {
            StopLoop();
            PlayClip(&m_Sprites[GO_BONUS], 2, 1);
            Next(65);
        }
        break;
    case 65:
        if (m_fClock > 180.0f) {
            Next(66);
        }
        break;
    case 66:
        if (next) {
            PlaySe("se/slide_out.adx", 499);
            CloseWindow(&m_Sprites[GO_BONUS]);
            for (int32_t i : {GO_ROW0, GO_ROW1, GO_ROW2, GO_STREAK, GO_TOTAL}) {
                m_Sprites[i].SetVisible(0);
            }
            Next(67);
        }
        break;
    case 68:
        if (next && noBox) {
            Next(69);
        }
        break;
    case 69:
        if (next) {
            ShowLogo();
            if (IsCardUser()) {
                SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/mirk_100000012.adx", kVoiceRow, 1377, kPan, 0);
            }
            Next(70);
        }
        break;
    case 70:
        if (m_fClock > 60.0f) {
            Next(IsCardUser() ? 86 : 71);
        }
        break;
    case 71:
        if (next && noBox) {
            Next(ServiceBranch());
        }
        break;
    case 72:
        if (m_fClock > 30.0f) {
            Next(73);
        }
        break;
    case 73:
        if (m_bPartner != 0 ? TouchPanel_IsTrigger() != 0 || m_fClock > 300.0f : m_fClock > 50.0f) {
            HideLogo();
            Next(74);
        }
        break;
    case 74:
        if (m_fClock > 36.0f) {
            ScreenFade_Start(SCREENFADE_OUT, 1, 8.0f);
            SoundMgr_FadeOutAll(180.0f);
            Next(75);
        }
        break;
    case 75:
        if (m_fClock > 120.0f) {
            Next(76);
        }
        break;
    case 76:
        if (next) {
            ChrTrunkMgr_End();
            for (int32_t seat = 0; seat < 4; ++seat) {
                ChrMgr_ClearCharacter(seat);
            }
            SoundMgr_StopBgm();
            Next(77);
        }
        break;
    case 77:
        if (next) {
            Next(78);
        }
        break;
    case 78:
        if (next) {
            EndGame();
        }
        break;
    case 79:
        if (next) {
            Game_ContinueEnd();
            Next(IsCardUser() ? 80 : 82);
        }
        break;
    case 80:
        if (next) {
            Next(ContinueSave_Start(&m_Save, &m_pBox) ? 81 : 82);
        }
        break;
    case 81:
        switch (ContinueSave_Step(&m_Save, &m_pBox)) {
        case SAVE_WRITTEN: Next(82); break;
        case SAVE_FAILED: Next(84); break;
        default: break;
        }
        break;
    case 82:
        if (next && noBox) {
            ContinueSave_StartPlay(SAVE_GAMEOVER, DoublesContinue_IsFreeContinue());
            Next(83);
        }
        break;
    case 83:
        if (next) {
            ToModeSelect();
        }
        break;
    case 84:
        if (noBox) {
            Next(85);
        }
        break;
    case 85:
        if (next) {
            ContinueSave_MakeGuest(&m_Save, &m_pBox);
            Next(82);
        }
        break;
    case 86:
        if (next && noBox) {
            if (!IsLimitCard()) {
                Box(1, 17);
                StopLoop();
                m_iLoopPort = SoundMgr_GetPortSe();
                SoundMgr_PlayPort(m_iLoopPort, "se/462_ic_eject_loop.adx", kSeRow, 117, kPan, 0);
            }
            IcCardMgr_RequestUnlock();
            Next(87);
        }
        break;
    case 87:
        if (m_fClock > 150.0f) {
            if (!IsLimitCard()) {
                StopLoop();
            }
            Next(88);
        }
        break;
    case 88:
        if (m_fClock > 60.0f) {
            Next(89);
        }
        break;
    case 89:
        if (next) {
            Next(71);
        }
        break;
    default: break;
    }
}

// ---- the branches

int32_t CV2GameOver::Branch()
{
    if (Game_GetMyPlayerData() == nullptr) {
        return 4;
    }
    if (m_bCom) {
        if (IsCloseTime()) {
            Bar(4, GENERALBAR_OPEN);
            return 68;
        }
        if (IsLimitCard()) {
            Box(1, 15);
            return 68;
        }
        if (IsNoContinueSequence() || IsSpecialPlayer()) {
            StoreFightMenu_ClosePageParts();
            return 68;
        }
        RebootNotice();
        return 23;
    }
    switch (m_iGameType) {
    case GAMETYPE_SHOP2P:
        if (LocalEventCtrl_GetStoreEventNo() > 0) {
            StoreFightMenu_ClosePageParts();
            return 68;
        }
        if (IsCloseTime()) {
            Bar(4, GENERALBAR_OPEN);
            StoreFightMenu_ClosePageParts();
            return 68;
        }
        if (IsLimitCard()) {
            Box(1, 15);
            StoreFightMenu_ClosePageParts();
            return 68;
        }
        if (IsNoContinueSequence() || IsSpecialPlayer()) {
            StoreFightMenu_ClosePageParts();
            return 68;
        }
        if (RebootNotice()) {
            return 23;
        }
        if (IsAutoPlay() && IsCardUser()) {
            StoreFightMenu_ClosePageParts();
            return 79;
        }
        return 23;
    case GAMETYPE_SHOP4P:
    case GAMETYPE_DOUBLES:
        if (IsCloseTime()) {
            Bar(4, GENERALBAR_OPEN);
            return 68;
        }
        if (IsNoContinueSequence()) {
            return 68;
        }
        return IsAutoPlay() && IsCardUser() ? 79 : 28;
    default:
        ChrTrunkMgr_Start(-1);
        if (IsNoContinueSequence()) {
            for (int32_t seat = 0; seat < 4; ++seat) {
                ChrMgr_ClearCharacter(seat);
                ChrMgr_SetPartsVisible(seat, 0);
            }
            return 68;
        }
        if (IsSpecialPlayer()) {
            return 68;
        }
        if (IsCardUser()) {
            if (m_iGameType == GAMETYPE_EVENT) {
                return 18;
            }
            CChrTrunkMgr_SetMomentumID(6, -1, 0);
            return 17;
        }
        return 4;
    }
}

// The reboot countdown's or the maintenance's box before the store continue; true when one opened.
bool CV2GameOver::RebootNotice()
{
    if (RebootScheduler_IsCountdown() != 0) {
        Box(1, 31);
        return true;
    }
    if (RebootScheduler_IsMainteTime() != 0) {
        Box(1, 28, SysDialog_FormatAmPm());
        return true;
    }
    return false;
}

int32_t CV2GameOver::ServiceBranch()
{
    const bool card = IsCardUser();
    if (m_iGameType == GAMETYPE_SHOP2P || m_iGameType == GAMETYPE_SHOP4P || m_iGameType == GAMETYPE_DOUBLES) {
        if (LocalEventCtrl_GetStoreEventNo() > 0 || IsCloseTime() || IsNoContinueSequence()) {
            return 72;
        }
        if (m_iGameType == GAMETYPE_DOUBLES && m_bPartner == 0 && m_bMember == 0) {
            return 54;
        }
        return card ? (m_bMember != 0 ? 59 : 44) : 72;
    }
    if (IsNoContinueSequence()) {
        return 72;
    }
    return card ? (m_bMember != 0 ? 59 : 44) : 33;
}

// ---- the card offer's card window

void CV2GameOver::CardStep()
{
    m_bTimerOn = 1;
    const int32_t check = MakeICCard_ClassifyCard();
    switch (check) {
    case 1:
        TakeNewCard();
        Next(15);
        break;
    case 2:
        if (m_bCardSound == 0) {
            PlaySe("se/IC_Card.adx", 277);
            m_bCardSound = 1;
        }
        m_bTimerOn = 0;
        SetTouch(0);
        break;
    case 3:
    case 4:
        Box(2, check == 3 ? 35 : 36);
        IcCardMgr_RequestUnlock();
        m_bTimerOn = 0;
        SetTouch(0);
        Next(11);
        break;
    default: break;
    }
}

void CV2GameOver::TakeNewCard()
{
    Game_SetICCardUser(1);
    CPlayerData* own = Game_GetMyPlayerData();
    if (own == nullptr) {
        return;
    }
    own->m_iCardKind = 1;
    own->m_ICCardData.m_PlayerStatus.CardType = 1;
    uint32_t word = 0, id = 0;
    own->m_iProfWord0 = IcCardMgr_GetSlotValue(&word, 0) != 0 ? int32_t(word) : 0;
    own->m_iAccessCode = IcCardMgr_GetCardId(&id) != 0 ? id : 0;
    own->m_iActive = 1;
    CConfigMgr::CountCardIssue();
}

void CV2GameOver::CloseWait()
{
    CloseWindow(&m_Sprites[GO_WAIT]);
    m_Sprites[GO_CANCEL].SetVisible(0);
    m_Sprites[GO_WAIT_DIGITS].SetVisible(0);
}

// ---- the continue screens of ordinary and event games

void CV2GameOver::OpenContinue()
{
    RebootScheduler_UpdateMainteTime();
    RebootScheduler_UpdateCountdown();
    DataBankMgr_ReqLoad("continue", 0, 0);
    DataBankMgr_ReqLoad("titleplate_a", 0, 0);
    if (m_iGameType == GAMETYPE_EVENT) {
        return;
    }
    DataBankMgr_ReqLoad("continue_map", 0, 0);
    DataBankMgr_ReqLoad("mapstamp", 0, 0);
    DataBankMgr_Flush();
    MapStamp_SetupDefeated();
    for (int32_t i = 0; i < MapStamp_GetDefeatedCount(); ++i) {
        if (CPlayerData* p = Game_GetMemberPlayerData(MapStamp_GetDefeatedMember(i))) {
            ChrMgr_SetCustomData(i + 1, &p->m_ICCardData.m_ICChrData);
            ChrMgr_SetCharacter(i + 1, nullptr);
        }
    }
}

void CV2GameOver::StartContinue()
{
    const bool loaded = DataBankMgr_IsLoaded("continue") != 0 && DataBankMgr_IsLoaded("titleplate_a") != 0;
    if (m_iGameType == GAMETYPE_EVENT) {
        if (loaded) {
            StampContinue_Create(this, 1, 5000.0f);
            Next(20);
        }
    } else if (loaded && DataBankMgr_IsLoaded("continue_map") != 0 && DataBankMgr_IsLoaded("mapstamp") != 0) {
        ContinueMap_Create(this);
        Next(20);
    }
}

void CV2GameOver::PollContinue()
{
    if (m_iGameType == GAMETYPE_EVENT) {
        const int32_t r = StampContinue_GetResult();
        if (r == STAMPCONTINUE_NO || r == STAMPCONTINUE_DONE) {
            StampContinue_Kill();
            DataBankMgr_ReqFree("continue", 0);
            DataBankMgr_ReqFree("titleplate_a", 0);
            Next(r == STAMPCONTINUE_DONE ? 83 : 21);
        }
        return;
    }
    if (ContinueMap_IsEnd() != 0) {
        for (const char* bank : {"continue", "titleplate_a", "continue_map", "mapstamp"}) {
            DataBankMgr_ReqFree(bank, 0);
        }
        Next(ContinueMap_IsContinued() == 1 ? 83 : 21);
    }
}

// ---- the store continue

void CV2GameOver::OpenStore()
{
    if (m_bCom) {
        Bar(1, GENERALBAR_OPEN);
    }
    CSprite& window = m_Sprites[GO_STORE_WINDOW];
    window.SetVisible(1);
    ValueClip(&window, 3, Credit_GetConfigByte(1));
    OpenWindow(&window);
    CSprite& yes = m_Sprites[GO_STORE_YES];
    OpenWindow(&yes, false);
    yes.SetNextClip(CreditEnough() ? 2 : 3);
    OpenWindow(&m_Sprites[GO_STORE_NO]);
    if (!CreditEnough()) {
        CSprite& coins = m_Sprites[GO_STORE_COINS];
        OpenWindow(&coins, false);
        const bool none = Credit_GetCredits(0) == 0;
        coins.SetClip(none ? 0 : 3);
        coins.SetNextClip(none ? 2 : 5);
    }
}

void CV2GameOver::StoreCreditStep()
{
    if (Credit_IsTextChanged() == 0) {
        return;
    }
    m_fTimer = 600.0f;
    CSprite& coins = m_Sprites[GO_STORE_COINS];
    if (CreditEnough()) {
        CloseCoins();
        PlayClip(&m_Sprites[GO_STORE_YES], 2, 1);
    } else if (coins.GetClip() == 2) {
        PlayClip(&coins, 6, coins.GetLoop());
        coins.SetNextClip(5);
    }
}

void CV2GameOver::CloseCoins()
{
    CSprite& coins = m_Sprites[GO_STORE_COINS];
    if (coins.IsVisible() == 0) {
        return;
    }
    const int32_t clip = coins.GetClip() == 2 ? 1 : 4;
    CloseWindow(&coins);
    coins.SetClip(clip);
}

void CV2GameOver::CloseStore()
{
    if (m_bCom) {
        Bar(1, GENERALBAR_CHANGE, -1);
    }
    for (int32_t i : {GO_STORE_WINDOW, GO_STORE_YES, GO_STORE_NO}) {
        CloseWindow(&m_Sprites[i]);
    }
    CloseCoins();
}

// ---- the password issue

void CV2GameOver::OpenPasswordWindow()
{
    OpenWindow(&m_Sprites[GO_PASS_WINDOW]);
    OpenWindow(&m_Sprites[GO_PASS_MESSAGE]);
    OpenWindow(&m_Sprites[GO_END], false);
    m_Sprites[GO_END].SetNextClip(1);
    CSprite& timer = m_Sprites[GO_PASS_TIMER];
    timer.SetVisible(1);
    ValueClip(&timer, 0, int32_t(m_fTimer / 60.0f));
    PlayClip(&timer, 1, 1);
}

void CV2GameOver::PasswordStep()
{
    int32_t outcome = 0; // 1 issued, -1 failed
    if (Game_GetMyPlayerData() == nullptr) {
        outcome = -1;
    } else {
        m_Password.Update();
        if (m_Password.m_iResult == 1 && m_Password.m_iStep == 4) {
            // The password is the player's alone: shown, never written to a log.
            char issued[17] = {};
            std::memcpy(issued, m_Password.GetPassword(), 16);
            WzMisc::ToFullWidth(issued, m_szPassword, sizeof m_szPassword, 0);
            CConfigMgr::CountPasswordEntry();
            outcome = 1;
        } else if (m_Password.m_iResult < 0) {
            DebugLog("[CV2GameOver]IssuePasswd Failure ");
            outcome = -1;
        }
    }
    if (outcome == 0) {
        return;
    }
    CSprite& message = m_Sprites[GO_PASS_MESSAGE];
    if (outcome > 0) {
        message.ClearNextClip();
        message.SetClip(1);
        message.SetFrame(0.0f);
        message.SetAutoHide(1);
        CSprite& plate = m_Sprites[GO_PASS_PLATE];
        OpenWindow(&plate, false);
        plate.SetNextClip(1);
    } else {
        PlayClip(&message, 3, 1);
    }
    Next(41);
}

// ---- the bonus window and the logo

void CV2GameOver::OpenBonus()
{
    PlaySe("se/slide_in.adx", 498);
    OpenWindow(&m_Sprites[GO_BONUS]);
    for (int32_t i = 0; i < m_iRowCount; ++i) {
        CSprite& row = m_Sprites[GO_ROW0 + i];
        row.SetVisible(1);
        ValueClip(&row, 0, m_Rows[i][0]);
        Digits(&row, m_Rows[i][2], 4, 1);
        if (m_Rows[i][0] <= 3) {
            Digits(&row, m_Rows[i][1], 2, 5);
        }
    }
    if (m_iStreakKind > 1) {
        CSprite& streak = m_Sprites[GO_STREAK];
        streak.SetVisible(1);
        ValueClip(&streak, 0, m_iStreakKind >= 5 ? 3 : m_iStreakKind - 2);
        Digits(&streak, m_iStreakValue, 2, 1);
    }
    m_Sprites[GO_TOTAL].SetVisible(1);
    Digits(&m_Sprites[GO_TOTAL], m_iBonusTotal, 7, 0);
}

void CV2GameOver::ShowLogo()
{
    PlaySe("se/GameOver_Logo.adx", 257);
    PlaySe("se/390_modetv_in.adx", 56);
    const int32_t logo = m_bPartner != 0 ? (m_bBothCardUsers != 0 ? GO_LOGO3 : GO_LOGO2)
                         : IsCardUser()  ? GO_LOGO1
                                         : GO_LOGO2;
    CSprite& s = m_Sprites[logo];
    s.SetVisible(1);
    s.SetClip(0);
    s.SetFrame(0.0f);
    s.SetAutoHide(0);
    s.SetNextClip(1);
}

void CV2GameOver::HideLogo()
{
    PlaySe("se/392_modetv_out.adx", 58);
    for (int32_t i : {GO_LOGO1, GO_LOGO2, GO_LOGO3}) {
        CSprite& s = m_Sprites[i];
        s.ClearNextClip();
        PlayClip(&s, 3, 1);
        s.SetAutoHide(1);
    }
}

// ---- the ends

void CV2GameOver::EndGame()
{
    ModeTV_Delete();
    DrawLayer_BeginFrame();
    CConfigMgr::EndPlay(0);
    CConfigMgr::ClosePlay();
    Bookkeeping_CheckWrite();
    Game_GameEnd();
    Advertise_SetStartType(0);
    ModeControl_ReqMode(MODE_ATTRACT, 0);
}

void CV2GameOver::ToModeSelect()
{
    const int32_t r = DoublesContinue_GetResult();
    if (m_iGameType == GAMETYPE_DOUBLES && r == DOUBLESCONTINUE_GROUP) {
        Game_AddDoublesContinue();
        ModeSelect_SetForcedMode(1);
    } else if (m_iGameType == GAMETYPE_SHOP4P && r == DOUBLESCONTINUE_GROUP) {
        Game_AddShop4PContinue();
        ModeSelect_SetForcedMode(4);
    } else if (m_iGameType == GAMETYPE_SHOP2P) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(40);
    }
    Game_SetNextSequence(GAMESEQ_SELECT);
}

// ---- the timer, the touches and the sprites

void CV2GameOver::TimerStep()
{
    if (m_bTimerOn == 0) {
        return;
    }
    static const int32_t kTimed[5][2] = {{6, 7}, {12, 13}, {25, 26}, {41, 42}, {51, 52}};
    for (const auto& t : kTimed) {
        if (m_iState != t[0]) {
            continue;
        }
        m_fTimer -= FrameTimer_GetFrameDelta();
        if (m_fTimer < 0.0f) {
            if (m_iState == 12) {
                SetTouch(0);
            }
            Next(t[1]);
            return;
        }
        const int32_t seconds = int32_t(m_fTimer / 60.0f);
        const int32_t timer = m_iState == 6 ? GO_OFFER_TIMER : m_iState == 41 ? GO_PASS_TIMER : GO_EXPLAIN_TIMER;
        if (m_iState == 12) {
            Digits(&m_Sprites[GO_WAIT_DIGITS], seconds, 3, 0);
        } else if (m_iState == 25) {
            const float left[5] = {m_fTimer / 60.0f, 0.0f, 0.0f, 0.0f, 0.0f};
            TimerDisplay(SCRDSP_CHANGE, left);
        } else {
            CSprite& s = m_Sprites[timer];
            const float frame = s.GetFrame();
            ValueClip(&s, 0, seconds);
            s.SetClip(1);
            s.SetFrame(frame);
        }
    }
    if (int32_t(m_fTimer) < m_iTick * 60) {
        PlaySe(m_iTick > 4 ? "se/count_down1.adx" : "se/count_down2.adx", m_iTick > 4 ? 388 : 389);
        --m_iTick;
    }
}

void CV2GameOver::TouchStep()
{
    if (m_iTouchKind == 0 && TouchPanel_IsTouching() != 0) {
        DebugLog("[CV2GameOver]a touch with none asked for in state %d", m_iState);
    }
    if (m_iTouchKind == 0 || TouchArea_HitTest(&m_Touch) == 0) {
        return;
    }
    int32_t id = -1;
    const bool hit = TouchArea_IsHit(&m_Touch, "button") != 0;
    switch (m_iTouchKind) {
    case 1:
        TouchArea_GetHitId(&m_Touch, "button", &id);
        m_bCardAccepted = id == 0 ? 1 : 0;
        PlaySe(id == 0 ? "se/20_Kettei.adx" : "se/Cancel.adx", id == 0 ? 22 : 217);
        PlayClip(&m_Sprites[id == 0 ? GO_YES : GO_NO], 4, 0);
        m_Sprites[id == 0 ? GO_YES : GO_NO].SetAutoHide(0);
        SetTouch(0);
        Next(7);
        break;
    case 3:
        TouchArea_GetHitId(&m_Touch, "button", &id);
        if (id == 0) {
            if (!CreditEnough()) {
                break; // refused without a sound
            }
            m_bContinueChosen = 1;
            PlaySe("se/20_Kettei.adx", 22);
        } else {
            m_bContinueChosen = 0;
            PlaySe("se/Cancel.adx", 217);
        }
        SetTouch(0);
        Next(26);
        break;
    default: {
        static const int32_t kNext[8] = {0, 0, 13, 0, 36, 42, 47, 52};
        if (!hit) {
            break;
        }
        if (m_iTouchKind == 4) {
            m_bPasswordRequested = 1;
        } else if (m_iTouchKind == 6) {
            m_bExplainRequested = 1;
        }
        const int32_t to = kNext[m_iTouchKind];
        SetTouch(0);
        PlaySe("se/20_Kettei.adx", 22);
        Next(to);
        break;
    }
    }
}

void CV2GameOver::SpriteStep()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_Sprites[GO_EXPLAIN].SetFrame(float(int32_t(m_Sprites[GO_EXPLAIN].GetFrame())));
    for (int32_t i : kStepped) {
        m_Sprites[i].Evaluate(0);
        m_Sprites[i].UpdateScaled(1.0f);
    }
    if (m_bStoreBuilt != 0) {
        for (int32_t i = GO_STORE_WINDOW; i < GO_ALL_SPRITES; ++i) {
            m_Sprites[i].Evaluate(0);
            m_Sprites[i].UpdateScaled(1.0f);
        }
    }
    (void)dt;
    StepDialog(&m_pBox);
}

// ---- drawing

void CV2GameOver::Draw()
{
    if (m_bLayoutBuilt == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(m_bCom ? kComLayer : kLayer);
    for (int32_t i : kDrawOrder) {
        if (i >= GO_STORE_WINDOW && i < GO_ALL_SPRITES && m_bStoreBuilt == 0) {
            continue;
        }
        if (m_Sprites[i].IsVisible() != 0) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    DrawDialog(m_pBox);
    DrawPartnerNotice();
    DrawLayer_Select(old);
    DrawPassword();
}

void CV2GameOver::DrawPartnerNotice()
{
    const CSprite& logo = m_Sprites[GO_LOGO3];
    const bool inClip0 = logo.GetClip() == 0 && logo.GetFrame() >= 75.0f;
    if (logo.IsVisible() == 0 || !(inClip0 || logo.GetClip() == 1)) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetPitchX(-2);
    FontPrint_SetPitchY(-1);
    FontPrint_SetPriority(logo.GetPriority() - 2);
    if (inClip0) {
        const float a = (logo.GetFrame() - 75.0f) / 5.0f;
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, a < 0.0f ? 0.0f : a > 1.0f ? 1.0f : a);
    }
    for (const NoticeLine& l : kNoticeLines) {
        FontPrint_SetScale(l.scale, l.scale);
        if (l.text != nullptr) {
            FontPrint_Printf(512, l.y, "%s", l.text);
        } else {
            FontPrint_Printf(512, l.y,
                             "\x1E"
                             "6%s日以内",
                             m_szKeepDays);
        }
    }
}

void CV2GameOver::DrawPassword()
{
    const CSprite& plate = m_Sprites[GO_PASS_PLATE];
    if (plate.IsVisible() == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    FontPrint_Reset();
    FontPrint_SetPriority(plate.GetPriority() - 2);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetSize(48, 48);
    // Each character on its own element of the plate (six); a longer password is printed whole,
    // centred between the first and the last element, rather than cut.
    const int32_t chars = int32_t(std::strlen(m_szPassword) / 2);
    const SpriteElementValues* first = plate.GetElementValues(11);
    const SpriteElementValues* last = plate.GetElementValues(16);
    if (chars > 6 && first != nullptr && last != nullptr) {
        FontPrint_Printf(int32_t((first->x + last->x) / 2.0f), int32_t(first->y), "%s", m_szPassword);
    } else {
        for (int32_t i = 0; i < chars; ++i) {
            const SpriteElementValues* at = plate.GetElementValues(11 + i);
            if (at == nullptr) {
                break;
            }
            const char glyph[3] = {m_szPassword[i * 2], m_szPassword[i * 2 + 1], 0};
            FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", glyph);
        }
    }
    DrawLayer_Select(old);
}
