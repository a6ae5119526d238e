// rootmenus.cpp -- the test mode's task, its root pages, the download-status source, the switch
// words and the hidden options
//
// [SECTION] switches and hidden options  [SECTION] download-status source  [SECTION] root pages
// [SECTION] task
#include "testmode/rootmenus.h"

#include <cstring>

#include "app/appmain.h"
#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "devices/iccardmgr.h"
#include "devices/jvsio.h"
#include "framework/platform/vqplatform.h"
#include "host/runner.h"
#include "network/system/net_time.h"
#include "platform/am_misc.h"
#include "render/sprites/screenfade.h"
#include "system/downloadctl.h"
#include "system/netmgr.h"
#include "system/netsettings.h"
#include "testmode/testmode.h"

// ---- [SECTION] switches and hidden options ----

namespace {

// One pair per root page: entries counted by the service pages, and the flag once unlocked.
struct HiddenOptions {
    // Raised by the service pages through the Count functions, and put back to 0 by SERVICE on the
    // root page.
    int32_t entries = 0;
    // Once 1, it stays so until the root page is built again or TestMenu_ResetHidden runs; a later
    // SERVICE press clears only the count.
    int32_t unlocked = 0;
};
HiddenOptions g_hidden;     // the player terminal's root page
HiddenOptions g_mainHidden; // the LIVE cabinet's

constexpr uint8_t kSystemTest = 0x80, kPlayerService = 0x40, kBaseTest = 0x01, kBaseService = 0x02;

// Packs the three switch bytes into one word, giving each switch a bit of its own: system TEST
// 0x80, base TEST 0x01, base SERVICE 0x02, player SERVICE 0x10000. With system TEST and base
// SERVICE both on, the result is 0x82.
uint32_t SwitchWord(uint8_t system, uint8_t player1, uint8_t base)
{
    uint32_t w = 0;
    w |= (system & kSystemTest) != 0 ? 0x80u : 0;
    w |= (base & kBaseTest) != 0 ? 0x01u : 0;
    w |= (player1 & kPlayerService) != 0 ? 0x10000u : 0;
    w |= (base & kBaseService) != 0 ? 0x02u : 0;
    return w;
}

// The root page's part each frame: SERVICE on it starts the count again; past the threshold the
// options are unlocked for good.
void WatchHidden(HiddenOptions& h, uint32_t flags)
{
    // The reset comes before the comparison, so a SERVICE press in the same frame throws away a
    // count that would have unlocked the options. The count must be greater than the threshold;
    // reaching it is not enough.
    if (flags & TCL_IN_SERVICE) {
        h.entries = 0;
    }
    if (h.entries > TESTMENU_HIDDEN_ENTRIES) {
        h.unlocked = 1;
    }
}

} // namespace

uint32_t TestMode_GetSwitches()
{
    const VqPlatformState* s = JvsIo_GetPlatformInfo(0);
    // Without a platform state the word is 0, which callers read as no switch held.
    if (s == nullptr) {
        return 0;
    }
    return SwitchWord(s->nodes[0].system.current, s->nodes[0].player[0][0].current, s->dipsw.current);
}

uint32_t TestMode_GetPressedSwitches()
{
    const VqPlatformState* s = JvsIo_GetPlatformInfo(0);
    if (s == nullptr) {
        return 0;
    }
    // The same bit layout as the held switches, taken from the pressed fields, so the same masks
    // fit both words.
    return SwitchWord(s->nodes[0].system.pressed, s->nodes[0].player[0][0].pressed, s->dipsw.pressed);
}

int32_t TestMenu_IsHiddenSettingsUnlocked() { return g_hidden.unlocked; }
int32_t TestMenu_IsMainHiddenSettingsUnlocked() { return g_mainHidden.unlocked; }
// Counting alone unlocks nothing: the root page compares the count in its next Process.
void TestMenu_CountHiddenEntry() { ++g_hidden.entries; }
void TestMenu_CountMainHiddenEntry() { ++g_mainHidden.entries; }

void TestMenu_ResetHidden()
{
    g_hidden = HiddenOptions{};
    g_mainHidden = HiddenOptions{};
}

// ---- [SECTION] download-status source ----

void TCL_GAME_VERSION_SOURCE::Update()
{
    m_iValid = Deliver_GetFetcherStatus(m_Record.word) != 0 ? 1 : 0;
    if (m_iValid == 0) {
        // The other words keep their earlier values. That does no harm to readers, since
        // GetDownloadStatus hands out nothing while m_iValid is 0.
        m_Record.word[DLS_AUTHENTICATED] = 0;
        return;
    }
    Settle();
}

void TCL_GAME_VERSION_SOURCE::Settle()
{
    // The code is worked out from the record before the words below are overwritten.
    const int32_t status = DownloadStatus_Code(m_Record);
    // Status 6 counts as finished only if the net version has reached the delivered one: 120
    // against 118 gives 1 of 1 parts, while 117 against 118 leaves the real part counts.
    if (status == 5 || (status == 6 && m_Record.word[DLS_NET_VERSION] >= m_Record.word[DLS_DELIVER_VERSION])) {
        m_Record.word[DLS_TOTAL] = 1;
        m_Record.word[DLS_DONE] = 1;
    }
    m_Record.word[DLS_AUTHENTICATED] = m_Record.word[7] > 0 ? 1 : 0;
}

int32_t TCL_GAME_VERSION_SOURCE::GetDownloadStatus(DownloadStatusRecord* out)
{
    // On 0 the caller's record is left untouched, so it must look at the result before using it.
    if (m_iValid == 0 || out == nullptr) {
        return 0;
    }
    *out = m_Record;
    return 1;
}

// ---- [SECTION] root pages ----

namespace {

// The four names whose addresses the network pages read from the resolver's cache.
const NetHostName kResolvedHosts[] = {NETHOST_BROADBAND, NETHOST_DSL, NETHOST_SERVICE, NETHOST_ROUTER};

void ResolveHosts()
{
    // The names are queued when the root page is entered, so the resolver can work on them before
    // the operator opens a network page.
    for (NetHostName h : kResolvedHosts) {
        NetResolve_Add(NetMgr_HostName(h));
    }
}

// The game's now (with the operator's clock offset) in Japan time, as every clock of the game
// reads it: the cabinet's local time, whatever zone this machine's is.
void FormatNow(char* out, size_t size)
{
    CNetTimeValue now;
    now.SetNow();
    // Month and day count from 0 in this structure, hence the + 1 on both: mon 11 and mday0 17
    // print as 12/18.
    const NetTm t = now.GetLocalTm();
    snprintf(out, size, "[%04d/%02d/%02d %02d:%02d:%02d]", int(t.year), int(t.mon + 1), int(t.mday0 + 1), int(t.hour),
             int(t.min), int(t.sec));
}

void Centre(std::initializer_list<TCL_ITEM*> items)
{
    for (TCL_ITEM* item : items) {
        item->SetAlign(TCL_ALIGN_MIDDLE);
    }
}

} // namespace

TCL_GAME_TEST_MENU::TCL_GAME_TEST_MENU()
{
    // The download link is centred here even if it is not added to the page below.
    Centre({&m_InputLink, &m_OutputLink, &m_GameAsgLink, &m_LocalEventLink, &m_IcCardLink, &m_TouchLink, &m_QuizLink,
            &m_NetworkLink, &m_BookkeepingLink, &m_BackupClearLink, &m_HddClearLink, &m_DownloadLink, &m_Exit, &m_Guide,
            &m_Date});
    AddItem(&m_Title);
    for (TCL_ITEM* link : {&m_InputLink, &m_OutputLink, &m_GameAsgLink, &m_LocalEventLink, &m_IcCardLink, &m_TouchLink,
                           &m_QuizLink, &m_NetworkLink, &m_BookkeepingLink, &m_BackupClearLink, &m_HddClearLink}) {
        AddItem(link);
    }
    // The fetcher's status page only while the content fetcher runs on this cabinet.
    if (Cmd_System("pgrep wzskiffd > /dev/null") == 0) {
        AddItem(&m_DownloadLink);
    }
    AddItem(&m_Exit);
    AddItem(&m_Blank);
    AddItem(&m_Date);
    AddItem(&m_Guide);
    SetCursor(-1);
    // The card reader may still be starting up. The link begins disabled, and Process enables it
    // in the first frame in which the state is 0; nothing here disables it again.
    if (IcCardMgr_GetInitState() != 0) {
        m_IcCardLink.SetDisabled(1);
    }
    // A newly built root page starts locked, even if the options were unlocked on an earlier one.
    g_hidden = HiddenOptions{};
}

void TCL_GAME_TEST_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    // m_Date was built on this buffer, so rewriting it each frame keeps the clock line running.
    FormatNow(m_szDate, sizeof(m_szDate));
    if (IcCardMgr_GetInitState() == 0) {
        m_IcCardLink.SetDisabled(0);
    }
    WatchHidden(g_hidden, flags);
}

void TCL_GAME_TEST_MENU::OnEnter() { ResolveHosts(); }

void TCL_GAME_TEST_MENU::OnCoExit() { DebugLog("TCL_GAME_TEST_MENU::OnCoExit\n"); }

TCL_GAME_TEST_MAIN_MENU::TCL_GAME_TEST_MAIN_MENU()
{
    char serial[12] = {};
    if (amMiscGetShortSerial(SysInfo_GetMainBoardId(), serial) != 0) {
        // If the serial cannot be read, an empty string is passed on, not whatever the call may
        // have left in the buffer.
        serial[0] = '\0';
    }
    // 1 as soon as either of the two names has an address in the resolver's cache. Names not
    // resolved yet count as no broadband, and the value is not taken again after construction.
    const int32_t broadband = NetResolve_GetAddr(NetMgr_HostName(NETHOST_BROADBAND)) != 0 ||
                                      NetResolve_GetAddr(NetMgr_HostName(NETHOST_DSL)) != 0
                                  ? 1
                                  : 0;
    Deliver_SetupSerial(serial, broadband);
    m_pSource = std::make_unique<TCL_GAME_VERSION_SOURCE>();
    Centre({&m_Title, &m_InputLink, &m_GameAsgLink, &m_CloseSettingLink, &m_LocalEventLink, &m_QuizLink, &m_NetworkLink,
            &m_DownloadLink, &m_HddClearLink, &m_Exit, &m_Blank, &m_Guide, &m_Date});
    AddItem(&m_Title);
    // One blank item is added at several places. It has no text or state of its own, so a single
    // object serves for every gap.
    AddItem(&m_Blank);
    for (TCL_ITEM* link : {&m_InputLink, &m_GameAsgLink, &m_CloseSettingLink, &m_LocalEventLink, &m_QuizLink,
                           &m_NetworkLink, &m_DownloadLink, &m_HddClearLink}) {
        AddItem(link);
    }
    AddItem(&m_Blank);
    AddItem(&m_Exit);
    AddItem(&m_Blank);
    AddItem(&m_Blank);
    AddItem(&m_Date);
    AddItem(&m_Guide);
    SetCursor(-1);
    g_mainHidden = HiddenOptions{};
}

void TCL_GAME_TEST_MAIN_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    FormatNow(m_szDate, sizeof(m_szDate));
    WatchHidden(g_mainHidden, flags);
}

void TCL_GAME_TEST_MAIN_MENU::OnEnter() { ResolveHosts(); }

// ---- [SECTION] task ----

namespace {

CTestModeTask* g_pTask = nullptr;

// Sets the platform's test-mode word, or does nothing when there is no platform state. The task
// holds it at 1 from its constructor to its destructor.
void SetPlatformTestWord(int32_t value)
{
    if (VqPlatformState* s = JvsIo_GetPlatformInfo(1)) {
        s->testMode = value;
    }
}

} // namespace

CTestModeTask* TestMode_GetTask() { return g_pTask; }

CTestModeTask::CTestModeTask(PnTask* parent, int32_t mode) : PnTask(parent), m_iMode(mode)
{
    ScreenFade_Start(4, 0, 8.0f);
    SetPlatformTestWord(1);
    g_pTask = this;
}

CTestModeTask::~CTestModeTask()
{
    SetPlatformTestWord(0);
    // The pages go before the runner that has them on its stack, and the draw object goes last.
    m_pContext.reset();
    m_pMenu.reset();
    m_pMainMenu.reset();
    m_pTest.reset();
    m_pDraw.reset();
    // A newer task may already have registered itself before this one is destroyed; its pointer
    // must not be cleared.
    if (g_pTask == this) {
        g_pTask = nullptr;
    }
}

void CTestModeTask::Update()
{
    switch (m_iStep) {
    // This step uses up one update, so the pages are built in the second and input is first
    // handled in the third.
    case TESTMODE_WAIT: m_iStep = TESTMODE_BUILD; break;
    case TESTMODE_BUILD:
        m_pDraw = std::make_unique<TCL_GAME_DRAW>();
        m_pTest = std::make_unique<TCL_TEST>();
        m_pState = VqPlatformGetState();
        m_pContext = std::make_unique<TCL_TEST_CONTEXT>(m_pState);
        // Only one of the two root pages is built and the other pointer stays null. Any mode other
        // than TESTMODE_DAREDAZUV gets the LIVE page.
        if (m_iMode == TESTMODE_DAREDAZUV) {
            m_pMenu = std::make_unique<TCL_GAME_TEST_MENU>();
            m_pTest->PushMenu(m_pMenu.get());
        } else {
            m_pMainMenu = std::make_unique<TCL_GAME_TEST_MAIN_MENU>();
            m_pTest->PushMenu(m_pMainMenu.get());
        }
        m_iStep = TESTMODE_RUN;
        break;
    case TESTMODE_RUN: {
        uint32_t input = JvsIo_IsTestSwitch() != 0 ? TCL_IN_TEST : 0;
        input |= JvsIo_IsServiceSwitch() != 0 ? TCL_IN_SERVICE : 0;
        if (m_pTest->Process(input) <= 0) {
            // EXIT on the root page: the program ends as on a termination signal.
            App_RequestQuit();
        }
        break;
    }
    default: break;
    }
}

void CTestModeTask::Draw()
{
    // Until the build step has run, the draw object and the runner are null, so there is nothing
    // to draw with.
    if (m_iStep != TESTMODE_RUN) {
        return;
    }
    // Set again each frame, so the pages draw through this task's object even if another one was
    // made current in between.
    TCL_DRAW_SetCurrent(m_pDraw.get());
    m_pTest->Draw(TCL_POS{0, 1});
}

// The mode control is both the parent of the new task and the one told to run it as the current
// mode.
void TestMode_CreateDaredazuv() { ModeControl_SetModeTask(new CTestModeTask(ModeControl_Get(), TESTMODE_DAREDAZUV)); }

void TestMode_CreateLive() { ModeControl_SetModeTask(new CTestModeTask(ModeControl_Get(), TESTMODE_LIVE)); }
