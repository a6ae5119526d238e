// credit.cpp -- the credit task over the platform credit library
#include "app/services/credit.h"

#include <cstddef>
#include <cstring>

#include "app/appmain.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "framework/platform/vqplatform.h"
#include "platform/am_credit.h"
#include "resource/soundmgr.h"

namespace {

// Watches the platform credit library for coins and credits, and passes what it finds to the
// sound, the general bar and the hourly bookkeeping. Credit_Update runs Step, which plays the coin
// sound and flags a changed credit text. The task's own Update reacts to that flag by restarting
// attract and booking new credits, and Draw shows the text and the credit state. Nothing happens
// until Update has seen the platform and its I/O up and set m_iStarted. The Credit_ functions read
// the library anew through Config and Seat rather than from values kept in the task.
CCreditMgr* g_pCredit;
char g_szBarText[64];

constexpr int32_t kTextPart = 10;
constexpr int32_t kStatePart = 11;
constexpr int32_t kCreditPort = 14;
constexpr int32_t kAttractCreditStart = 6;
const char* const kFreePlayText = "FREE PLAY";

// Coin notices of the credit library and the sound each plays.
struct CoinSound {
    int32_t notice;
    const char* path;
    int32_t column;
    const char* logLine;
};
// A notice found in neither row plays no sound.
const CoinSound kCoinSounds[] = {
    {AM_CREDIT_NOTICE_NO_CREDIT, "se/Credit_Count.adx", 228, "///////////////////////////////////coin sound req0"},
    {AM_CREDIT_NOTICE_CREDITS, "se/Credit.adx", 227, "///////////////////////////////////coin sound req1"},
};

amCreditConfig Config()
{
    // Zeroed first, so fields the library does not fill read as 0.
    amCreditConfig config = {};
    amCreditGetConfig(&config);
    return config;
}

amCreditPlayer Seat(int32_t seat)
{
    amCreditPlayer players[AM_CREDIT_PLAYERS] = {};
    amCreditGetPlayerCredits(players);
    // A seat out of range yields an all-zero record, so callers such as Credit_GetCredits need no
    // check of their own.
    return (seat >= 0 && seat < AM_CREDIT_PLAYERS) ? players[seat] : amCreditPlayer{};
}

bool InTestMode(int32_t mode) { return mode == MODE_TEST_DAREDAZUV || mode == MODE_TEST_LIVE; }

bool IsLive() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }

void SendPart(int32_t part, int32_t command, int32_t first)
{
    const GeneralBarParam block{first};
    App_Links().GeneralBar_SendCommand(part, command, &block);
}

// A part in state 0 has to be opened; one already up only gets a new value.
int32_t OpenOrChange(int32_t part)
{
    return App_Links().GeneralBar_GetPartState(part) == 0 ? GENERALBAR_OPEN : GENERALBAR_CHANGE;
}

} // namespace

CCreditMgr::CCreditMgr(PnTask* parent) : PnTask(parent)
{
    g_pCredit = this;
    // Credits already held at this moment become the starting point and are not booked as new.
    ResetBaseline();
}

CCreditMgr::~CCreditMgr()
{
    if (g_pCredit == this) {
        g_pCredit = nullptr;
    }
}

void CCreditMgr::ResetBaseline()
{
    amCreditPlayer seat = Seat(0);
    m_iLastServiceCount = seat.serviceCount;
    // Free play counts as 0 credits here and in Update; both must agree, or a switch of mode would
    // look like inserted credits.
    m_iLastCredits = Config().freePlay == 1 ? 0 : seat.credits;
}

void CCreditMgr::Step()
{
    VqPlatformState* info = App_Links().JvsIo_GetPlatformInfo(0);
    int32_t mode = ModeControl_GetMode();
    // The test menus set the platform's test-mode word: no coin events and no coin sounds then.
    if (info == nullptr || !m_iStarted || info->testMode != 0 || App_Links().JvsIo_GetCreditHold() != 0 || IsLive() ||
        InTestMode(mode)) {
        return;
    }
    // One event is taken per pass, so several coins are sounded over several passes.
    int32_t notice = amCreditGetEvent();
    for (const CoinSound& s : kCoinSounds) {
        if (s.notice == notice) {
            SoundMgr_PlayPort(kCreditPort, s.path, 2, s.column, 512.0f, 0);
            DebugLog("%s", s.logLine);
        }
    }
    const amCreditConfig& config = info->creditConfig.config;
    // The flag describes a single pass: it is cleared here and raised again only if a text
    // differs. In free play it stays 0, which also stops the work in Update.
    m_iTextChanged = 0;
    if (config.freePlay == 1) {
        return;
    }
    // With shared credits only seat 0 is compared.
    int32_t seats = config.individualCredit == 1 ? 4 : 1;
    for (int32_t seat = 0; seat < seats; seat++) {
        const char* text = amCreditGetCreditText(seat);
        char now[16] = {};
        // At most 15 characters are copied into a zeroed buffer, so the text is always terminated.
        // The stored text is cut the same way, which keeps a long text from looking changed in
        // every pass.
        strncpy(now, text != nullptr ? text : "", sizeof(now) - 1);
        if (strcmp(now, m_LastTexts[seat]) != 0) {
            m_iTextChanged = 1;
            // If several seats change in one pass, the highest one remains.
            m_iChangedSeat = seat;
            memcpy(m_LastTexts[seat], now, sizeof(now));
        }
    }
}

void CCreditMgr::Update()
{
    // The pass that sets m_iStarted returns as well; the real work begins with the next one.
    if (!m_iStarted) {
        if (App_IsPlatformUp() && App_IsIoEnabled()) {
            m_iStarted = 1;
        }
        return;
    }
    if (IsLive() || !m_iTextChanged) {
        return;
    }
    // A mode change already requested is not overridden, and attract restarts only where it allows
    // an interruption.
    if (!ModeControl_IsChangeRequested() && ModeControl_GetMode() == MODE_ATTRACT &&
        App_Links().Advertise_IsInterruptible()) {
        App_Links().Advertise_SetStartType(kAttractCreditStart);
        App_Links().ScrDspMgr_Clear();
        ModeControl_ReqMode(MODE_ATTRACT, 0);
        // Brings the credit display back even if Credit_SetDisplay had turned it off.
        m_iDisplayEnabled = 1;
    }
    amCreditPlayer seat = Seat(0);
    int32_t service = seat.serviceCount;
    int32_t credits = Config().freePlay == 1 ? 0 : seat.credits;
    // A service credit raises both values; it counts only as a service credit.
    if (service > m_iLastServiceCount) {
        for (int32_t i = m_iLastServiceCount; i < service; i++) {
            ConfigMgr_AddHourlyServiceCredit();
        }
    } else if (credits > m_iLastCredits) {
        for (int32_t i = m_iLastCredits; i < credits; i++) {
            ConfigMgr_AddHourlyCredit();
        }
    }
    // The baseline follows downwards too: after a payment takes credits from 5 to 2, nothing is
    // booked, and the next coin to 3 counts as one.
    m_iLastServiceCount = service;
    m_iLastCredits = credits;
}

void CCreditMgr::Draw()
{
    int32_t mode = ModeControl_GetMode();
    if (!m_iStarted || InTestMode(mode) || !m_iDisplayEnabled || mode == MODE_BOOT || mode == MODE_LOGIN ||
        mode == MODE_ERROR || App_Links().JvsIo_GetPlatformInfo(0) == nullptr) {
        // The close is sent in every such Draw, whatever state the parts are in.
        SendPart(kTextPart, GENERALBAR_CLOSE, 0);
        SendPart(kStatePart, GENERALBAR_CLOSE, 0);
        return;
    }
    const char* text = amCreditGetCreditText(0);
    // The last byte of the static buffer is never written and stays 0, so the text is terminated.
    // A local buffer would not do, since its address is handed to the bar below.
    strncpy(g_szBarText, text != nullptr ? text : kFreePlayText, sizeof(g_szBarText) - 1);
    SendPart(kStatePart, OpenOrChange(kStatePart), amCreditIsEnough(0, 0));
    // The bar takes the text's address in the block's first word (32-bit cabinet).
    bool freePlay = strcmp(g_szBarText, kFreePlayText) == 0;
    // In free play the word is 0 instead of an address.
    SendPart(kTextPart, OpenOrChange(kTextPart), freePlay ? 0 : int32_t(reinterpret_cast<intptr_t>(g_szBarText)));
}

void Credit_Create(PnTask* parent) { new CCreditMgr(parent); }

void Credit_Update()
{
    if (g_pCredit != nullptr) {
        g_pCredit->Step();
    }
}

CCreditMgr* Credit_Get() { return g_pCredit; }

const char* Credit_GetBarText() { return g_szBarText; }

int32_t Credit_IsFreePlay() { return g_pCredit != nullptr && Config().freePlay == 1; }

int32_t Credit_GetConfigByte(int32_t n)
{
    // Free play answers 0 for every byte, and Credit_GetPlayCost inherits that because it reads
    // through here.
    if (g_pCredit == nullptr || n < 0 || n >= int32_t(sizeof(amCreditConfig)) || Credit_IsFreePlay()) {
        return 0;
    }
    amCreditConfig config = Config();
    return reinterpret_cast<const uint8_t*>(&config)[n];
}

int32_t Credit_GetPlayCost(int32_t kind)
{
    constexpr int32_t kKinds = int32_t(sizeof(amCreditConfig::cost));
    // The kind is an offset into the cost bytes: kind 1 reads the byte right after the start of
    // cost. The range check keeps other fields from being returned as prices.
    return (kind < 0 || kind >= kKinds) ? 0 : Credit_GetConfigByte(int32_t(offsetof(amCreditConfig, cost)) + kind);
}

int32_t Credit_GetCredits(int32_t seat)
{
    return (g_pCredit == nullptr || Credit_IsFreePlay()) ? 0 : Seat(seat).credits;
}

int32_t Credit_IsCreditFull(int32_t seat)
{
    // Tests for equality with the cap, and in free play the credits side is 0.
    return g_pCredit != nullptr && Credit_GetCredits(seat) == Config().maxCredit;
}

int32_t Credit_IsEnough(int32_t seat, int32_t kind) { return g_pCredit != nullptr ? amCreditIsEnough(seat, kind) : 0; }

int32_t Credit_Pay(int32_t seat, int32_t kind)
{
    // Unlike the queries, paying also needs m_iStarted. Any non-zero library answer is reduced to
    // 1.
    return (g_pCredit != nullptr && g_pCredit->m_iStarted) ? (amCreditPayOff(seat, kind) ? 1 : 0) : 0;
}

int32_t Credit_IsTextChanged() { return g_pCredit != nullptr ? g_pCredit->m_iTextChanged : 0; }

void Credit_SetDisplay(int32_t value)
{
    if (g_pCredit != nullptr) {
        g_pCredit->m_iDisplayEnabled = value;
    }
}

int32_t Credit_GetPaidFlag(int32_t i)
{
    // Only entries 0 and 1 can be read or set, though Credit_ClearPaidFlags wipes the whole array.
    return (g_pCredit != nullptr && (i == 0 || i == 1)) ? g_pCredit->m_SeatFlags[i] : 0;
}

void Credit_SetPaidFlag(int32_t i)
{
    if (g_pCredit != nullptr && (i == 0 || i == 1)) {
        g_pCredit->m_SeatFlags[i] = 1;
    }
}

int32_t Credit_ClearPaidFlags()
{
    if (g_pCredit == nullptr) {
        return 0;
    }
    memset(g_pCredit->m_SeatFlags, 0, sizeof(g_pCredit->m_SeatFlags));
    return 1;
}

void Credit_SetSeatMark(int32_t i)
{
    // The marks are kept apart from the paid flags, and Credit_ClearPaidFlags does not touch them.
    if (g_pCredit != nullptr && i >= 0 && i < 4) {
        g_pCredit->m_SeatMarks[i] = 1;
    }
}

void Credit_ResetBaseline()
{
    if (g_pCredit != nullptr) {
        g_pCredit->ResetBaseline();
    }
}
