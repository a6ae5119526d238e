// reboot.cpp -- the daily reboot scheduler
#include "app/services/reboot.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/appmain.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"

namespace {

// Restarts the machine once a day at a base time plus a stagger, which spreads the machines over
// nearly an hour. Update arms a short countdown in attract when CheckRebootDue says the time has
// come, and requests the program's end when it runs out. It also keeps two flags, for the notice
// before the reboot and for the maintenance hours, and Draw turns the armed state and these flags
// into one general-bar value. The RebootScheduler_ functions give other code the stored flags or a
// fresh check of the windows.
CRebootScheduler* g_pReboot;
std::string g_routerHost = "router";

constexpr int32_t kNoticePart = 6;
constexpr int32_t kDefaultRebootHhmm = 630;
constexpr int32_t kDay = 86400;
constexpr int32_t kNoticeLead = 20 * 60;
constexpr int32_t kCountdownMax = 60;
constexpr int32_t kPastCountdown = 3;
// Values shown in general-bar part 6.
constexpr int32_t kShowNone = -1, kShowMainte = 0, kShowImminent = 1, kShowNotice = 2;

struct TimeOfDay {
    int32_t hour, minute, second;
    int32_t Seconds() const { return hour * 3600 + minute * 60 + second; }
};

NetTm Now()
{
    CNetTimeValue now;
    now.SetNow();
    return now.GetLocalTm();
}

int32_t NowSeconds(const NetTm& tm) { return tm.hour * 3600 + tm.min * 60 + tm.sec; }

// Yields 0 to 3596 seconds in steps of 4. For 1234 it is 334 * 4 = 1336 seconds, or 22 minutes 16
// seconds.
int32_t StaggerOf(int32_t n) { return (n % 900) * 4; }

// The router's stagger; *known = the address is known and not a loopback one.
int32_t RouterStagger(int32_t* known)
{
    uint32_t addr = App_Links().NetResolve_GetAddr(g_routerHost.c_str());
    *known = addr != 0 && (addr & 0xFF) != 127;
    // An unknown or loopback address gives no stagger, so the plain base time applies.
    if (!*known) {
        return 0;
    }
    // Built from the second and third parts of the address: 1 and 2 give 1 + 256 * 2 = 513, hence
    // 2052 seconds. The last part is left out, so routers that differ only there share a stagger.
    return StaggerOf(int32_t((addr >> 8) & 0xFF) + 256 * int32_t((addr >> 16) & 0xFF));
}

int32_t CabinetStagger()
{
    const char* id = SysInfo_GetMainBoardId();
    // The number starts at character 9, so a shorter id has none and gets no stagger.
    if (id == nullptr || strlen(id) <= 9) {
        return 0;
    }
    char digits[5] = {};
    // Takes up to four characters; the zeroed fifth byte ends the string for atoi. "0123" gives
    // 123 * 4 = 492 seconds.
    strncpy(digits, id + 9, 4);
    return StaggerOf(atoi(digits));
}

// 630 with 2052 seconds gives minute 30 + 34 = 64, which carries over to 07:04:12. One subtraction
// of 24 is enough because the stagger stays below an hour.
TimeOfDay RebootTime(int32_t hhmm, int32_t stagger)
{
    TimeOfDay t;
    t.minute = hhmm % 100 + stagger / 60;
    t.second = stagger % 60;
    t.hour = hhmm / 100 + t.minute / 60;
    t.minute %= 60;
    if (t.hour >= 24) {
        t.hour -= 24;
    }
    return t;
}

// The game parameters' times; false while the parameters do not exist.
bool ParamTimes(AppGameParamTimes* t) { return App_Links().GameParam_GetTimes(t) != 0; }

int32_t BaseTime()
{
    AppGameParamTimes t;
    // The default serves the displayed times only: without parameters RebootEnabled is false and
    // Update starts no countdown.
    return ParamTimes(&t) ? t.reboot[1] : kDefaultRebootHhmm;
}

int32_t RebootEnabled()
{
    AppGameParamTimes t;
    return ParamTimes(&t) && t.reboot[0] == 1;
}

bool LinkOnline() { return App_Links().NetMgr_GetLinkState() == NETLINK_ONLINE; }

bool IsLive() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }

// A flag that is set stays set only while its window is open; a clear one is set in attract.
void FollowWindow(int32_t* flag, bool open)
{
    // A window that opens during a game is noticed only on return to attract, but once set the
    // flag survives leaving attract until the window closes.
    if (*flag) {
        *flag = open;
    } else if (ModeControl_GetMode() == MODE_ATTRACT && open) {
        *flag = 1;
    }
}

void SendNotice(int32_t command, int32_t value)
{
    const GeneralBarParam block{value};
    App_Links().GeneralBar_SendCommand(kNoticePart, command, &block);
}

} // namespace

CRebootScheduler::CRebootScheduler(PnTask* parent) : PnTask(parent)
{
    // CheckRebootDue compares this with the due time so that a program started after it does not
    // reboot again the same day.
    m_CreatedAt.SetNow();
    g_pReboot = this;
}

CRebootScheduler::~CRebootScheduler()
{
    if (g_pReboot == this) {
        g_pReboot = nullptr;
    }
}

int32_t CRebootScheduler::CheckRebootDue(int32_t* seconds)
{
    int32_t known = 0;
    int32_t stagger = IsLive() ? RouterStagger(&known) : CabinetStagger();
    TimeOfDay dueTime = RebootTime(BaseTime(), stagger);
    // Stored before any early return, because RebootScheduler_GetRebootTime calls this method just
    // for these fields.
    m_iDueHour = dueTime.hour;
    m_iDueMinute = dueTime.minute;
    m_iDueSecond = dueTime.second;
    NetTm today = Now();
    NetTm created = m_CreatedAt.GetLocalTm();
    int32_t due = dueTime.Seconds();
    int32_t now = NowSeconds(today);
    // A start on another day becomes negative and thus lies before any due time. With due at
    // 06:52:16 (24736), a program started today at 06:54:00 (24840) is past it and waits for
    // tomorrow.
    int32_t createdAt = NowSeconds(created) - (created.mday0 != today.mday0 ? kDay : 0);
    // Due from 60 seconds before the time until midnight, so a machine busy with a game at that
    // moment still reboots later.
    if (createdAt >= due || now < due - kCountdownMax) {
        return 0;
    }
    // At 24700 with due 24736 the countdown is 36 seconds; once the time has passed it is a short
    // 3.
    int32_t left = due - now;
    *seconds = left < 0 ? kPastCountdown : (left > kCountdownMax ? kCountdownMax : left);
    return 1;
}

// Update passes the seconds left, RebootScheduler_StartCountdown the full 60. Armed from outside,
// it lasts only while CheckRebootDue agrees, since Update otherwise disarms it.
void CRebootScheduler::StartCountdown(int32_t seconds)
{
    m_Countdown.Stop();
    m_Countdown.Start();
    m_Countdown.SetLimit(seconds, 0);
    m_iArmed = 1;
}

int32_t CRebootScheduler::InMainteWindow()
{
    int32_t now = NowSeconds(Now());
    int32_t start = m_iMainteStartHour * 3600 + m_iMainteStartMinute * 60;
    int32_t end = m_iMainteEndHour * 3600 + m_iMainteEndMinute * 60;
    // Both ends belong to the window and must lie on the same day; a start later than the end
    // never matches.
    return LinkOnline() && start <= now && now <= end;
}

int32_t CRebootScheduler::InCountdownWindow()
{
    int32_t now = NowSeconds(Now());
    // The notice time has no seconds of its own and borrows those of the reboot, which makes the
    // window exactly 20 minutes long.
    int32_t start = m_iNoticeHour * 3600 + m_iNoticeMinute * 60 + m_iRebootSecond;
    int32_t end = m_iRebootHour * 3600 + m_iRebootMinute * 60 + m_iRebootSecond;
    return m_iTimeKnown && LinkOnline() && start <= now && now <= end;
}

// Sets the flag straight from the window, without the attract condition of FollowWindow.
void CRebootScheduler::UpdateCountdown() { m_iNotice = InCountdownWindow(); }

void CRebootScheduler::UpdateMainteTime() { m_iMaintenance = InMainteWindow(); }

void CRebootScheduler::SetRebootTime(int32_t hhmmss)
{
    m_iRebootHour = hhmmss / 10000;
    m_iRebootMinute = (hhmmss / 100) % 100;
    m_iRebootSecond = hhmmss % 100;
    // 65216 is 06:52:16, or minute 412, so the notice starts at minute 392, which is 06:32. A time
    // shortly after midnight wraps to the evening before.
    int32_t notice = m_iRebootHour * 60 + m_iRebootMinute - kNoticeLead / 60;
    if (notice < 0) {
        notice += 24 * 60;
    }
    m_iNoticeHour = notice / 60;
    m_iNoticeMinute = notice % 60;
}

void CRebootScheduler::UpdateNotice()
{
    int32_t known = 0;
    TimeOfDay t = RebootTime(BaseTime(), RouterStagger(&known));
    AppGameParamTimes times;
    // Either source is enough, and the flag is not taken back here if both are lost later.
    if (ParamTimes(&times) || known) {
        m_iTimeKnown = 1;
    }
    // Runs in each Update and so replaces a time given through RebootScheduler_SetRebootTime.
    SetRebootTime(t.hour * 10000 + t.minute * 100 + t.second);
    if (!m_iTimeKnown) {
        return;
    }
    FollowWindow(&m_iNotice, InCountdownWindow());
}

void CRebootScheduler::Update()
{
    // No reboot is started or carried out before the attract warning is done or while a date
    // offset is set. An armed state is kept as it is meanwhile.
    if (RebootEnabled() && App_Links().Advertise_IsWarningDone() && CConfigMgr::GetOffsetDate() == 0) {
        int32_t seconds = 0;
        if (m_iArmed) {
            // Checked again in every pass, so a due time moved later by new parameters cancels the
            // countdown. The seconds returned are ignored here; the running countdown keeps its
            // limit.
            if (!CheckRebootDue(&seconds)) {
                m_iArmed = 0;
            } else {
                m_Countdown.Update();
                if (m_Countdown.IsTimeOver()) {
                    DebugLog("EXEC REBOOT !!");
                    App_RequestQuit();
                    // The quit request ends the program; this flag marks that quit as a reboot.
                    reboot = 1;
                }
            }
        } else if (ModeControl_GetMode() == MODE_ATTRACT && CheckRebootDue(&seconds)) {
            // Arming happens only in attract, but the branch above then runs in any mode.
            StartCountdown(seconds);
        }
    }
    AppGameParamTimes times;
    // The times are hhmm numbers. Without parameters the hours read last stay valid.
    if (ParamTimes(&times)) {
        m_iMainteStartHour = times.maintetime[1] / 100;
        m_iMainteStartMinute = times.maintetime[1] % 100;
        m_iMainteEndHour = times.maintetime[2] / 100;
        m_iMainteEndMinute = times.maintetime[2] % 100;
    }
    FollowWindow(&m_iMaintenance, InMainteWindow());
    UpdateNotice();
}

void CRebootScheduler::Draw()
{
    int32_t wanted = kShowNone;
    if (ModeControl_GetMode() == MODE_ATTRACT) {
        if (!App_Links().Advertise_IsWarningDone()) {
            // Leaves the bar and m_iShownNotice untouched until the warning is done.
            return;
        }
        // An armed reboot outranks the notice, and the notice outranks maintenance. On a live
        // machine only the armed reboot is shown.
        if (m_iArmed) {
            wanted = kShowImminent;
        } else if (m_iNotice && !IsLive()) {
            wanted = kShowNotice;
        } else if (m_iMaintenance && !IsLive()) {
            wanted = kShowMainte;
        }
    }
    if (wanted == kShowNone) {
        if (App_Links().GeneralBar_GetPartState(kNoticePart) != 0) {
            SendNotice(GENERALBAR_CHANGE, kShowNone);
        }
        // Forgetting the shown value makes the next notice be sent again, even if it is the same
        // one.
        m_iShownNotice = kShowNone;
        return;
    }
    // A notice is sent once when it changes, not in every Draw.
    if (wanted != m_iShownNotice) {
        SendNotice(GENERALBAR_OPEN, wanted);
        m_iShownNotice = wanted;
    }
}

void RebootScheduler_Create(PnTask* parent) { new CRebootScheduler(parent); }

CRebootScheduler* RebootScheduler_Get() { return g_pReboot; }

// Takes effect at the next address lookup, which UpdateNotice does in each pass.
void RebootScheduler_SetRouterHost(const char* host) { g_routerHost = host != nullptr ? host : ""; }

int32_t RebootScheduler_IsRebootExec() { return g_pReboot != nullptr ? g_pReboot->m_iArmed : 0; }
int32_t RebootScheduler_IsCountdown() { return g_pReboot != nullptr ? g_pReboot->m_iNotice : 0; }
int32_t RebootScheduler_IsMainteTime() { return g_pReboot != nullptr ? g_pReboot->m_iMaintenance : 0; }

void RebootScheduler_UpdateCountdown()
{
    if (g_pReboot != nullptr) {
        g_pReboot->UpdateCountdown();
    }
}

void RebootScheduler_UpdateMainteTime()
{
    if (g_pReboot != nullptr) {
        g_pReboot->UpdateMainteTime();
    }
}

int32_t RebootScheduler_IsCountdownNow()
{
    // The stored flag dates from its last update, so the window is tested again; both must hold.
    return g_pReboot != nullptr && g_pReboot->m_iNotice && g_pReboot->InCountdownWindow();
}

int32_t RebootScheduler_IsMainteTimeNow()
{
    return g_pReboot != nullptr && g_pReboot->m_iMaintenance && g_pReboot->InMainteWindow();
}

// Ignores the stored flag, so it can be 1 during a game that began before the window opened.
int32_t RebootScheduler_InCountdownWindow() { return g_pReboot != nullptr ? g_pReboot->InCountdownWindow() : 0; }
int32_t RebootScheduler_InMainteWindow() { return g_pReboot != nullptr ? g_pReboot->InMainteWindow() : 0; }

void RebootScheduler_StartCountdown()
{
    if (g_pReboot != nullptr) {
        g_pReboot->StartCountdown(kCountdownMax);
    }
}

int32_t RebootScheduler_GetRebootTime()
{
    if (g_pReboot == nullptr) {
        // 06:30:00 as hhmmss, the same time as the default base.
        return 63000;
    }
    int32_t seconds = 0;
    // Called for the due fields it stores; whether the reboot is due does not matter here.
    g_pReboot->CheckRebootDue(&seconds);
    return g_pReboot->m_iDueHour * 10000 + g_pReboot->m_iDueMinute * 100 + g_pReboot->m_iDueSecond;
}

void RebootScheduler_SetRebootTime(int32_t hhmmss)
{
    if (g_pReboot != nullptr) {
        g_pReboot->SetRebootTime(hhmmss);
    }
}
