// downloadctl.cpp -- the delivery control task, the fetcher's status poll and the delivery URLs
#include "system/downloadctl.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/appmain.h"
#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "framework/task/pntask.h"
#include "host/frameclock.h"
#include "network/client/net_kestrel_deliver.h"
#include "network/system/net_byteorder.h"
#include "system/netmgr.h"
#include "system/netsettings.h"

namespace {

// Runs the LIVE cabinet's delivery side as one task, reached by the free functions through s_pCtl,
// and builds the delivery URLs. Each frame Update copies the mode for the catcher's thread, acts
// on a quit that thread asked for, sets up the fetcher's job once after the login, reads and
// requests the fetcher's status, and keeps the catcher connected. Callbacks from the catcher touch
// only the two atomics, while everything else belongs to the task. Without the task the free
// functions answer 0, and the URL functions work regardless.
constexpr int64_t kPollMicro = 1000000;
constexpr int64_t kCatcherRetryMicro = 5000000;
constexpr int kDeliverPort = 3128;

DeliverCtlPorts g_ports;

// The catcher's thread reads these, never the task tree.
std::atomic<int32_t> g_mode{MODE_BOOT};
std::atomic<int32_t> g_quitAsked{0};

int QueryBusy() { return g_mode.load() == MODE_ATTRACT ? 0 : 1; }
// Only raises the flag. Update turns it into App_RequestQuit on the next frame.
void AskQuit(int) { g_quitAsked = 1; }
void QuitNow(int) { App_RequestQuit(); }

bool IsLive() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }

class CDeliverCtl : public PnTask {
public:
    explicit CDeliverCtl(PnTask* parent);
    ~CDeliverCtl() override;
    void Update() override;

    int32_t RequestUrl(const char* url) { return m_Live.RequestUrl(url); }
    int32_t RefreshFetching()
    {
        m_iFetching = m_Live.IsFetching() ? 1 : 0;
        return m_iFetching;
    }
    int32_t SetupSerial(const char* serial, int32_t broadband)
    {
        m_bSetUp = true; // the login's set-up does not follow any more
        return m_Live.SetupNoRequest(serial != nullptr ? serial : "", broadband);
    }
    bool GetStatus(int32_t out[DELIVER_STATUS_WORDS]) const
    {
        if (!m_bHaveStatus) {
            return false;
        }
        // Reached only after a good reply, so out stays untouched as long as none has come.
        memcpy(out, m_Status, sizeof(m_Status));
        return true;
    }

    int64_t CatcherPasses() const { return m_Catcher.Passes(); }

    int16_t m_Slots[DELIVER_STATUS_SLOTS] = {};
    static CDeliverCtl* s_pCtl;

private:
    void SetUpAfterLogin();
    void Poll();
    void KeepCatcher();

    CKestrelDeliverLive1 m_Live;
    CNetDeliverStart m_Start;
    CNetGcDataClient m_Catcher;
    int m_iSocket = -1;
    bool m_bSetUp = false;
    bool m_bHaveStatus = false;
    int32_t m_iFetching = 0;
    int32_t m_Status[DELIVER_STATUS_WORDS] = {};
    int64_t m_llLastPoll = 0;
    int64_t m_llLastCatcher = 0;
};
CDeliverCtl* CDeliverCtl::s_pCtl = nullptr;

// The mode is copied and an old quit request cleared before the catcher starts, so its thread
// never answers from a previous task's state. Both callbacks are set before Start for the same
// reason. The catcher's port is taken here, once.
CDeliverCtl::CDeliverCtl(PnTask* parent) : PnTask(parent), m_Catcher(g_ports.catcherPort)
{
    s_pCtl = this;
    g_mode = ModeControl_GetMode();
    g_quitAsked = 0;
    NetStartFetcherDaemon(SysInfo_GetMachineId(), QuitNow);
    m_Live.Start();
    m_Start.Start();
    m_Catcher.SetQueryCallback(QueryBusy);
    m_Catcher.SetNotifyCallback(AskQuit);
    m_Catcher.Start();
    m_iSocket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

CDeliverCtl::~CDeliverCtl()
{
    // Cleared first, so the free functions already answer 0 while the workers are being stopped.
    s_pCtl = nullptr;
    m_Catcher.Stop();
    m_Start.Stop();
    m_Live.Stop();
    if (m_iSocket >= 0) {
        close(m_iSocket);
    }
}

void CDeliverCtl::Update()
{
    g_mode = ModeControl_GetMode();
    // The exchange takes the request and clears it in one step, so one raised in between is not
    // lost and each is acted on once.
    if (g_quitAsked.exchange(0) != 0) {
        DebugLog("DeliverCtl: the delivery catcher stops the game");
        App_RequestQuit();
    }
    SetUpAfterLogin();
    Poll();
    KeepCatcher();
}

// The fetcher's job gets the login's delivery host and times once the login has succeeded.
void CDeliverCtl::SetUpAfterLogin()
{
    // Deliver_SetupSerial sets the same flag, so whichever set-up comes first keeps this one from
    // running afterwards.
    if (m_bSetUp || NetMgr_GetServerStatus() != 1) {
        return;
    }
    m_bSetUp = true;
    const int32_t broadband = NetResolve_GetAddr(NetMgr_HostName(NETHOST_BROADBAND)) != 0 ||
                                      NetResolve_GetAddr(NetMgr_HostName(NETHOST_DSL)) != 0
                                  ? 1
                                  : 0;
    m_Live.Setup(SysInfo_GetDeliverHost(), SysInfo_GetMachineId(), uint32_t(NetMgr_GetServerStatusTime()),
                 uint32_t(SysInfo_GetAuthTime()), broadband);
}

void CDeliverCtl::Poll()
{
    if (m_iSocket < 0) {
        return;
    }
    uint8_t reply[64];
    struct sockaddr_in from;
    socklen_t len = sizeof(from);
    ssize_t n;
    // Empties the queue each frame until the non-blocking socket has nothing left; with several
    // good replies the last one stands. An empty datagram gives n = 0, stays in the loop and is
    // refused by the decoder.
    while ((n = recvfrom(m_iSocket, reply, sizeof(reply), 0, reinterpret_cast<struct sockaddr*>(&from), &len)) >= 0) {
        if (from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) {
            DebugLog("DeliverCtl: a status from %s refused", inet_ntoa(from.sin_addr));
        } else {
            // Decoded into a local array, so that only a complete reply replaces the last good
            // words.
            int32_t words[DELIVER_STATUS_WORDS];
            const int32_t r = Deliver_DecodeStatus(reply, int(n), words);
            if (r == 1) {
                memcpy(m_Status, words, sizeof(words));
                m_bHaveStatus = true;
            } else if (r < 0) {
                DebugLog("DeliverCtl: a status reply of %d bytes refused", int(n));
            }
        }
        // recvfrom overwrites len with the sender's address size, so it is set back for the next
        // call.
        len = sizeof(from);
    }
    const int64_t now = FrameClock_SteadyMicro();
    // A last poll of 0 means none was sent yet, so the first frame asks at once. The answer is
    // picked up by the loop above in a later frame.
    if (now - m_llLastPoll < kPollMicro && m_llLastPoll != 0) {
        return;
    }
    m_llLastPoll = now;
    struct sockaddr_in to;
    memset(&to, 0, sizeof(to));
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(uint16_t(g_ports.fetcherPort));
    const uint8_t ask = 1;
    sendto(m_iSocket, &ask, 1, 0, reinterpret_cast<struct sockaddr*>(&to), sizeof(to));
}

void CDeliverCtl::KeepCatcher()
{
    const int64_t now = FrameClock_SteadyMicro();
    // The first attempt is made at once. Later ones wait until the catcher is idle and five
    // seconds have passed since the last attempt, not since the connection ended.
    if (m_Catcher.IsIdle() && (m_llLastCatcher == 0 || now - m_llLastCatcher >= kCatcherRetryMicro)) {
        m_llLastCatcher = now;
        m_Catcher.ConnectCatcher();
    }
}

// ---- URLs ----

void MakeUrl(const char* folder, int32_t n, char* buffer, int32_t size)
{
    if (buffer == nullptr || size <= 0) {
        return;
    }
    buffer[0] = '\0';
    const char* host = SysInfo_GetDeliverHost();
    if (host == nullptr || *host == '\0') {
        return;
    }
    const char* suffix = SysInfo_GetDeliverPathSuffix();
    const int len = snprintf(buffer, size_t(size), "http://%s:%d/%s%03d%s/Download.txt", host, kDeliverPort, folder,
                             int(n), suffix != nullptr ? suffix : "");
    // snprintf returns the length the whole text needs without its terminator. A URL of 50
    // characters therefore needs size 51; at size 50 the result would lose its last character, and
    // the buffer is emptied instead.
    if (len < 0 || len >= size) {
        buffer[0] = '\0';
    }
}

} // namespace

void DeliverCtl_Create(PnTask* parent)
{
    if (CDeliverCtl::s_pCtl == nullptr && IsLive()) {
        // The pointer is not kept here: the constructor enters the task in s_pCtl and the
        // destructor takes it out, after which a new one can be created.
        new CDeliverCtl(parent);
    }
}

int32_t Deliver_RequestUrl(const char* url)
{
    return CDeliverCtl::s_pCtl != nullptr && url != nullptr ? CDeliverCtl::s_pCtl->RequestUrl(url) : 0;
}

int32_t DeliverCtl_RefreshFetching()
{
    return CDeliverCtl::s_pCtl != nullptr ? CDeliverCtl::s_pCtl->RefreshFetching() : 0;
}

int64_t DeliverCtl_CatcherPasses() { return CDeliverCtl::s_pCtl != nullptr ? CDeliverCtl::s_pCtl->CatcherPasses() : 0; }

int32_t DeliverStatus_SetValue(int32_t slot, int32_t value)
{
    if (CDeliverCtl::s_pCtl == nullptr || !IsLive() || slot < 0 || slot >= DELIVER_STATUS_SLOTS) {
        return 0;
    }
    // Keeps the low 16 bits: 0x12345 is stored as 0x2345.
    CDeliverCtl::s_pCtl->m_Slots[slot] = int16_t(value);
    return 1;
}

int32_t DeliverStatus_GetValue(int32_t slot)
{
    return CDeliverCtl::s_pCtl != nullptr && slot >= 0 && slot < DELIVER_STATUS_SLOTS
               ? CDeliverCtl::s_pCtl->m_Slots[slot]
               : 0;
}

int32_t Deliver_GetFetcherStatus(int32_t out[DELIVER_STATUS_WORDS])
{
    return CDeliverCtl::s_pCtl != nullptr && CDeliverCtl::s_pCtl->GetStatus(out) ? 1 : 0;
}

int32_t Deliver_SetupSerial(const char* serial, int32_t broadband)
{
    return CDeliverCtl::s_pCtl != nullptr ? CDeliverCtl::s_pCtl->SetupSerial(serial, broadband) : 0;
}

// The length is tested before any byte is read, so a length of 0 is refused without touching
// reply. out is written only when the result is 1.
int32_t Deliver_DecodeStatus(const uint8_t* reply, int length, int32_t out[DELIVER_STATUS_WORDS])
{
    if (length == 1 && reply[0] == 0) {
        return 0;
    }
    if (length != DELIVER_REPLY_SIZE || reply[0] != 1) {
        return -1;
    }
    for (int i = 0; i < 11; ++i) {
        // Field i starts at byte 1 + 4 * i, so the eleventh ends at byte 44 and the two single
        // bytes follow at 45 and 46.
        out[i] = int32_t(NetGetBe32(reply + 1 + 4 * i));
    }
    const uint8_t last[4] = {reply[45], reply[46], 0, 0};
    memcpy(&out[11], last, 4);
    return 1;
}

// The ports are copied, so the caller's struct need not outlive the call. The catcher's port must
// be set before DeliverCtl_Create, while the fetcher's is read again at each poll.
void DeliverCtl_SetPorts(const DeliverCtlPorts* ports) { g_ports = ports != nullptr ? *ports : DeliverCtlPorts(); }

void DeliverUrl_Costume(int32_t n, char* buffer, int32_t size) { MakeUrl("COST", n, buffer, size); }
void DeliverUrl_Item(int32_t n, char* buffer, int32_t size) { MakeUrl("ITEM", n, buffer, size); }
void DeliverUrl_Info(int32_t n, char* buffer, int32_t size) { MakeUrl("INFO", n, buffer, size); }
void DeliverUrl_Quiz(int32_t n, char* buffer, int32_t size) { MakeUrl("QUIZ", n, buffer, size); }
void DeliverUrl_Event(int32_t n, char* buffer, int32_t size) { MakeUrl("EVNT", n, buffer, size); }
void DeliverUrl_GameId(int32_t n, char* buffer, int32_t size) { MakeUrl("GAME", n, buffer, size); }
void DeliverUrl_Move(int32_t n, char* buffer, int32_t size) { MakeUrl("MOVE", n, buffer, size); }
