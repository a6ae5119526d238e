// kestrel.cpp -- the network-service login task and the eth0 address check
#include "system/kestrel.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "app/debuglog.h"
#include "app/errors/errormgr.h"
#include "app/frametimer.h"
#include "app/hwinit/hwinit.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "host/sysroot.h"
#include "network/client/net_cabinet_auth.h"
#include "network/client/net_http_client.h"
#include "network/system/net_logging.h"
#include "platform/am_osinfo.h"
#include "platform/platform_io.h"
#include "quizdata/quizcheck.h"
#include "system/centerfile.h"
#include "system/netmgr.h"
#include "system/netsettings.h"

namespace {

constexpr int32_t kErrorNetworkSetting = 6; // "Invalid Network Setting."
constexpr char kGameId[] = "KXTQ";
constexpr char kCenterTmp[] = "/var/spool/wzserv_master/center.tmp";
constexpr char kSetInfoPath[] = "/~wz/cgi-bin/setinfo.cgi/%s";
constexpr uint32_t kStoreNet = 0xC0A82900; // 192.168.41.0/24, host order
constexpr uint32_t kStoreMask = 0xFFFFFF00;

// A key of a text and the setter its value goes to.
struct TextKey {
    const char* key;
    void (*set)(const char* value);
};
// The answer's keys.
const TextKey kAnswerKeys[] = {
    {"host=", SysInfo_SetAuthHost},
    {"uri=", SysInfo_SetAuthUri},
    {"name=", SysInfo_SetShopName},
    {"nickname=", SysInfo_SetShopNickName},
    {"region0=", SysInfo_SetRegion0},
    {"region_name0=", SysInfo_SetRegionName0},
    {"region_name1=", SysInfo_SetRegionName1},
    {"region_name2=", SysInfo_SetRegionName2},
    {"region_name3=", SysInfo_SetRegionName3},
    {"place_id=", SysInfo_SetPlaceId},
    {"setting=", SysInfo_SetSetting},
};

// The centre file's keys that the cabinet itself keeps.
const TextKey kCenterKeys[] = {
    {"center", SysInfo_SetCenterAddress},
    {"deliver", SysInfo_SetDeliverHost},
};

bool InStoreNet(uint32_t address) { return (ntohl(address) & kStoreMask) == kStoreNet; }

void RemoveCenterFiles()
{
    unlink(SysRoot_Path(kCenterFilePath).c_str());
    unlink(SysRoot_Path(kCenterTmp).c_str());
}

bool IsLive() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }

// The whole file, at most max bytes; false when it is missing or longer.
bool ReadSmallFile(const char* sysPath, std::string* out, size_t max)
{
    FILE* f = fopen(SysRoot_Path(sysPath).c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    char buf[512];
    out->clear();
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0 && out->size() <= max) {
        out->append(buf, n);
    }
    fclose(f);
    return out->size() <= max;
}

CKestrelLogin* g_pLogin = nullptr;

} // namespace

CKestrelLogin::CKestrelLogin(PnTask* parent) : PnTask(parent) { g_pLogin = this; }

CKestrelLogin::~CKestrelLogin()
{
    delete m_pProbe;
    delete m_pAuth;
    delete m_pWeb;
    if (g_pLogin == this) {
        g_pLogin = nullptr;
    }
}

void CKestrelLogin::Go(int32_t state)
{
    DebugLog("KestrelLogin: state %d -> %d", m_iState, state);
    m_iState = state;
    m_bEntered = false;
    m_fTimer = 0.0f;
    if (state >= KLOGIN_END) {
        // Done with the service: the libraries are free for the next user (the test pages).
        delete m_pProbe;
        delete m_pAuth;
        delete m_pWeb;
        m_pProbe = nullptr;
        m_pAuth = nullptr;
        m_pWeb = nullptr;
    }
}

void CKestrelLogin::Update()
{
    const bool entry = !m_bEntered;
    m_bEntered = true;
    if (!entry) {
        m_fTimer += FrameTimer_GetFrameDelta();
    }
    switch (m_iState) {
    case KLOGIN_HWINIT:
        if (entry) {
            HwInit_Create(this); // nothing on the LIVE
        }
        StepHwInit();
        break;
    case KLOGIN_DHCP:
        if (entry) {
            amOsinfoGetParamByDhcp(0);
        }
        StepDhcp();
        break;
    case KLOGIN_AUTH: StepAuth(); break;
    case KLOGIN_CENTER: StepCenter(); break;
    case KLOGIN_END:
        // The quiz data check loads the quiz slots before the attract: a coin in the attract's
        // first seconds can start a play before its cycle start has checked them.
        if (entry) {
            QuizDataCheck_Create(this);
            m_bAttractAsked = false;
        }
        if (!m_bAttractAsked && QuizDataCheck_Kill() == 1) {
            ModeControl_ReqMode(MODE_ATTRACT, 0);
            m_bAttractAsked = true;
        }
        break;
    default: break;
    }
}

void CKestrelLogin::StepHwInit()
{
    if (HwInit_IsDone()) {
        Go(KLOGIN_DHCP);
    }
}

void CKestrelLogin::StepDhcp()
{
    amOsinfoNetworkProperty p = {};
    const bool known = amOsinfoGetNetworkProperty(&p) == 0;
    if (known && InStoreNet(p.address) && InStoreNet(p.gateway)) {
        Go(KLOGIN_AUTH);
    } else if (known || m_fTimer > DHCP_FRAMES) {
        DebugLog("KestrelLogin: eth0 %08X gateway %08X is not on the store network", ntohl(p.address),
                 ntohl(p.gateway));
        ErrorMgr_SetError(kErrorNetworkSetting);
        Go(KLOGIN_HALT);
    }
}

void CKestrelLogin::StepAuth()
{
    const uint32_t router = NetResolve_GetAddr(NetMgr_HostName(NETHOST_ROUTER));
    if (router == 0) {
        if (m_fTimer > RESOLVE_FRAMES) {
            Fail("the store router does not resolve");
        }
        return;
    }
    if ((router & 0xFF) == 127) {
        Fail("the store router resolves to the loopback");
        return;
    }
    if (StepProbe(router)) {
        StepAuthenticate(router);
    }
}

// true once the hop count is known.
bool CKestrelLogin::StepProbe(uint32_t router)
{
    if (m_pProbe == nullptr) {
        m_pProbe = new CNetHopProbe;
        m_pProbe->Init(HOP_TTL, HOP_PROBES);
        m_pProbe->Start(router);
        return false;
    }
    if (m_pProbe->GetState() != NET_HOP_DONE) {
        m_pProbe->Update();
        return false;
    }
    return true;
}

bool CKestrelLogin::StepAuthenticate(uint32_t router)
{
    if (m_pAuth == nullptr) {
        const uint32_t service = NetResolve_GetAddr(NetMgr_HostName(NETHOST_SERVICE));
        if (service == 0) {
            if (m_fTimer > RESOLVE_FRAMES) {
                Fail("the service does not resolve");
            }
            return true;
        }
        const CSystemInfo* info = SysInfo_Get();
        m_pAuth = new CNetCabinetAuth;
        m_pAuth->SetParams(kGameId, info != nullptr ? info->versionTextLong : "", SysInfo_GetMachineId(),
                           uint32_t(m_pProbe->GetHops()));
        if (m_pAuth->Start(service, router) != 1) {
            Fail("the authentication does not start");
        }
        return true;
    }
    m_pAuth->Update();
    switch (m_pAuth->GetState()) {
    case NET_AUTH_DONE: Succeed(); break;
    case NET_AUTH_ERROR: Fail(m_pAuth->GetError() == NET_AUTH_ERR_TIMEOUT ? "TIMEOUT" : "NG"); break;
    default: break;
    }
    return true;
}

// The answer's values into the system information (each cut to its field there).
void CKestrelLogin::TakeAnswer()
{
    for (const TextKey& k : kAnswerKeys) {
        const char* v = m_pAuth->GetValue(k.key);
        k.set(v != nullptr ? v : "");
    }
    const char* uri = m_pAuth->GetValue("uri=");
    SysInfo_SetDeliverPathSuffix(uri != nullptr && *uri != '\0' ? "/Fast" : "");
    const char* group = m_pAuth->GetValue("group=");
    SysInfo_SetGroupId(reinterpret_cast<void*>(intptr_t(group != nullptr ? atoi(group) : 0)));
    SysInfo_SetAuthTime(m_pAuth->GetAuthTime());
}

void CKestrelLogin::Succeed()
{
    TakeAnswer();
    NetMgr_SetServerStatus(1);
    DebugLog("KestrelLogin: authenticated");
    if (!IsLive()) {
        Go(KLOGIN_END);
        return;
    }
    char path[128];
    snprintf(path, sizeof(path), kSetInfoPath, SysInfo_GetMachineId());
    SysRoot_MakeDirs("/var/spool/wzserv_master");
    m_pWeb = new CNetWebGet(NetMgr_GetEndpoints().webPort);
    if (m_pWeb->Request(SysInfo_GetAuthHost(), path, kCenterTmp) != 1) {
        Fail("the centre file cannot be asked for");
        return;
    }
    Go(KLOGIN_CENTER);
}

void CKestrelLogin::StepCenter()
{
    m_pWeb->Poll();
    if (m_pWeb->GetState() != NET_WEB_DONE) {
        return;
    }
    std::string text;
    CenterFile center;
    if (!ReadSmallFile(kCenterTmp, &text, CENTER_FILE_MAX) || !CenterFile_Parse(text.data(), text.size(), &center) ||
        rename(SysRoot_Path(kCenterTmp).c_str(), SysRoot_Path(kCenterFilePath).c_str()) != 0) {
        Fail("no usable centre file");
        return;
    }
    for (const TextKey& k : kCenterKeys) {
        const char* v = center.Find(k.key);
        k.set(v != nullptr ? v : "");
    }
    Go(KLOGIN_END);
}

void CKestrelLogin::Fail(const char* why)
{
    DebugLog("KestrelLogin: failed (%s)", why);
    NetMgr_SetServerStatus(0);
    if (IsLive()) {
        RemoveCenterFiles();
    }
    Go(KLOGIN_END);
}

void KestrelLogin_Create()
{
    CKestrelLogin* task = new CKestrelLogin(ModeControl_Get());
    ModeControl_SetModeTask(task);
}

int32_t KestrelLogin_IsBusy() { return g_pLogin != nullptr && g_pLogin->GetState() == KLOGIN_AUTH ? 1 : 0; }
CKestrelLogin* KestrelLogin_Get() { return g_pLogin; }

int32_t Kestrel_CheckEth0Address()
{
    const PlatformIo& io = PlatformIo_Get();
    const int fd = io.socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        NetLogSysError(__FILE__, __LINE__, errno);
        return 1;
    }
    struct ifreq ifr;
    memset(&ifr, 0, sizeof(ifr));
    strncpy(ifr.ifr_name, "eth0", IFNAMSIZ - 1);
    const int r = io.ioctl(fd, SIOCGIFADDR, &ifr);
    const int err = errno;
    io.close(fd);
    if (r != 0) {
        NetLogSysError(__FILE__, __LINE__, err);
        return 1;
    }
    uint8_t b[4];
    memcpy(b, &reinterpret_cast<struct sockaddr_in*>(&ifr.ifr_addr)->sin_addr.s_addr, 4);
    const bool store = b[0] == 192 && b[1] == 168 && b[2] == 41;
    return b[0] != 0 && b[1] != 0 && b[2] != 0 && !store ? 0 : 1;
}
