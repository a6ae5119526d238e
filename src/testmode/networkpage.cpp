// networkpage.cpp -- NETWORK TEST
#include "testmode/networkpage.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/debuglog.h"
#include "app/sysinfo.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "network/client/net_cabinet_auth.h"
#include "network/client/net_http_client.h"
#include "platform/am_misc.h"
#include "platform/am_osinfo.h"
#include "system/centerfile.h"
#include "system/netmgr.h"
#include "system/netsettings.h"

namespace {

const char* const kCheckStatus[3] = {"  ...          ", "      AVAILABLE", "  NOT AVAILABLE"};
const char* const kCheckBlink[3] = {"               ", "      AVAILABLE", "  NOT AVAILABLE"};
constexpr uint32_t kBlinkBit = 0x20;
constexpr char kCentreTmp[] = "/var/spool/wzserv_master/center.tmp";
constexpr char kSetInfoPath[] = "/~wz/cgi-bin/setinfo.cgi/%s";
constexpr uint32_t kStoreNet = 0xC0A82900u; // 192.168.41.0/24
constexpr int kHopTtl = 8, kHopProbes = 16;

const char* const kAuthLabel = "KESTREL AUTH                           ";
const char* const kAuthWait = "KESTREL AUTH              ...          ";
const char* const kAuthOk = "KESTREL AUTH                         OK";
const char* const kAuthNg = "KESTREL AUTH                         NG";
const char* const kAuthTimeout = "KESTREL AUTH                    TIMEOUT";

bool InStoreNet(uint32_t address) { return (ntohl(address) & 0xFFFFFF00u) == kStoreNet; }

std::string Url(NetHostName host)
{
    char url[256];
    snprintf(url, sizeof(url), "http://%s:%d/", NetMgr_HostName(host), NetMgr_GetEndpoints().webPort);
    return url;
}

std::vector<std::string> WgetCheck(NetHostName host) { return {"/usr/bin/wget", "-O", "/dev/null", "-q", Url(host)}; }

std::vector<std::string> FlagCheck(const char* file)
{
    return {"/usr/bin/test", "-f", SysRoot_Path(std::string("/var/spool/wzserv_master/") + file)};
}

// The IPv4 address of eth0 is set.
int32_t HasEth0Address()
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) {
        return 0;
    }
    ifreq r = {};
    snprintf(r.ifr_name, sizeof(r.ifr_name), "%s", "eth0");
    const bool got = ioctl(s, SIOCGIFADDR, &r) == 0;
    close(s);
    return got && reinterpret_cast<const sockaddr_in*>(&r.ifr_addr)->sin_addr.s_addr != 0 ? 1 : 0;
}

} // namespace

// ---- lines ----

TCL_NETWORK_STATE_ITEM::TCL_NETWORK_STATE_ITEM(const char* label, int32_t style) : TCL_ITEM(""), m_iStyle(style)
{
    snprintf(m_szStateLabel, sizeof(m_szStateLabel), "%s", label);
    Process(0);
}

void TCL_NETWORK_STATE_ITEM::Process(uint32_t)
{
    char text[512];
    const char* state = m_iStyle == 1 ? (m_iState != 0 ? "            YES" : "             NO")
                                      : (m_iState != 0 ? "      AVAILABLE" : "  NOT AVAILABLE");
    snprintf(text, sizeof(text), "%24s%s", m_szStateLabel, state);
    SetText(text);
}

TCL_COMMAND_CHECK_ITEM::TCL_COMMAND_CHECK_ITEM(const char* label, std::vector<std::string> command, uint32_t timeLimit,
                                               uint32_t interval)
    : TCL_ITEM(""), m_Command(std::move(command)), m_uTimeLimit(timeLimit), m_uInterval(interval)
{
    snprintf(m_szCheckLabel, sizeof(m_szCheckLabel), "%s", label != nullptr ? label : "???");
    if (m_Command.empty()) {
        m_Command = {"/bin/false"};
    }
    UpdateText();
}

TCL_COMMAND_CHECK_ITEM::~TCL_COMMAND_CHECK_ITEM() { EndCommand(); }

int TCL_COMMAND_CHECK_ITEM::EndCommand()
{
    if (m_iRunning == 0) {
        return -1;
    }
    m_iRunning = 0;
    int status = -1;
    if (Cmd_Poll(m_iPid, &status) == 0) {
        // Still running at its limit: the command (its own session) is stopped and reaped.
        kill(-pid_t(m_iPid), SIGKILL);
        waitpid(pid_t(m_iPid), nullptr, 0);
        status = -1;
    }
    m_iPid = -1;
    return status;
}

void TCL_COMMAND_CHECK_ITEM::UpdateText()
{
    const bool blink = m_iRunning != 0 && (m_uRunFrames & kBlinkBit) != 0;
    char text[512];
    snprintf(text, sizeof(text), "%24s%s", m_szCheckLabel, (blink ? kCheckBlink : kCheckStatus)[m_iResult]);
    SetText(text);
}

void TCL_COMMAND_CHECK_ITEM::Start()
{
    EndCommand();
    const int pid = Cmd_Spawn(m_Command);
    if (pid > 0) {
        m_iPid = pid;
        m_iRunning = 1;
        m_uRunFrames = 0;
    }
    UpdateText();
}

void TCL_COMMAND_CHECK_ITEM::Stop()
{
    EndCommand();
    m_iResult = NOT_JUDGED;
    UpdateText();
}

void TCL_COMMAND_CHECK_ITEM::Process(uint32_t flags)
{
    TCL_ITEM::Process(flags);
    if (m_iRunning != 0) {
        if (m_uRunFrames < m_uTimeLimit) {
            ++m_uRunFrames;
        } else {
            const int status = EndCommand();
            m_iResult = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? AVAILABLE : NOT_AVAILABLE;
            m_uIdleFrames = 0;
        }
    } else if (m_uIdleFrames < m_uInterval) {
        ++m_uIdleFrames;
    } else {
        m_uIdleFrames = 0;
        Start();
    }
    UpdateText();
}

// ---- the page ----

TCL_NETWORK_TEST_MENU::TCL_NETWORK_TEST_MENU(const char* title, int32_t checkOnly)
    : m_iCheckOnly(checkOnly), m_Title(title),
      m_AuthServer("AUTH SERVER             ", WgetCheck(NETHOST_SERVICE), 360, 600),
      m_GameWeb("GAME WEB SERVER         ", WgetCheck(NETHOST_GAMEWEB), 360, 600),
      m_GameMt("GAME MT  SERVER         ", FlagCheck("mtok"), 120, 120),
      m_GameBt("GAME BT  SERVER         ", FlagCheck("btok"), 120, 120),
      m_GameDt("GAME DT  SERVER         ", FlagCheck("dtok"), 120, 120)
{
    std::vector<TCL_ITEM*> lines = {&m_Title, &m_Blank,     &m_Auth,  &m_Blank,      &m_Address,
                                    &m_Tenpo, &m_Broadband, &m_Blank, &m_AuthServer, &m_Blank};
    if (m_iCheckOnly == 0) {
        lines.insert(lines.end(), {&m_GameWeb, &m_GameMt, &m_GameBt, &m_GameDt});
    }
    lines.insert(lines.end(), {&m_Blank, &m_Exit, &m_Guide});
    for (TCL_ITEM* line : lines) {
        line->SetAlign(TCL_ALIGN_MIDDLE);
        AddItem(line);
    }
    SetCursor(-1);
    if (m_iCheckOnly == 0) {
        DropCentre();
    }
}

TCL_NETWORK_TEST_MENU::~TCL_NETWORK_TEST_MENU()
{
    m_pAuth.reset();
    m_pHop.reset();
    if (m_iCheckOnly == 0) {
        DropCentre();
    }
}

TCL_COMMAND_CHECK_ITEM* TCL_NETWORK_TEST_MENU::GameChecks(int i)
{
    TCL_COMMAND_CHECK_ITEM* checks[] = {&m_GameWeb, &m_GameMt, &m_GameBt, &m_GameDt};
    return i >= 0 && i < 4 ? checks[i] : nullptr;
}

void TCL_NETWORK_TEST_MENU::DropCentre()
{
    m_pCentre.reset();
    unlink(SysRoot_Path(kCentreTmp).c_str());
    unlink(SysRoot_Path(kCenterFilePath).c_str());
    NetMgr_SetServerStatus(0);
}

void TCL_NETWORK_TEST_MENU::OnEnter()
{
    TCL_MENU::OnEnter();
    m_Address.m_iState = HasEth0Address();
    m_Tenpo.m_iState = NetResolve_GetAddr(NetMgr_HostName(NETHOST_ROUTER)) != 0 ? 1 : 0;
    m_Broadband.m_iState = NetResolve_GetAddr(NetMgr_HostName(NETHOST_BROADBAND)) != 0 ||
                                   NetResolve_GetAddr(NetMgr_HostName(NETHOST_DSL)) != 0
                               ? 1
                               : 0;
    m_AuthServer.Start();
    if (m_iCheckOnly == 0) {
        for (int i = 0; i < 4; ++i) {
            GameChecks(i)->Start();
        }
        DropCentre();
    }
    m_iAuthDone = 0;
}

void TCL_NETWORK_TEST_MENU::OnExit()
{
    TCL_MENU::OnExit();
    m_pAuth.reset();
    m_pHop.reset();
    m_iAuthDone = m_iHopDone = 0;
    m_AuthServer.Stop();
    if (m_iCheckOnly == 0) {
        for (int i = 0; i < 4; ++i) {
            GameChecks(i)->Stop();
        }
        DropCentre();
    }
}

void TCL_NETWORK_TEST_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    KestrelAuth();
    PollCentre();
}

void TCL_NETWORK_TEST_MENU::KestrelAuth()
{
    amOsinfoNetworkProperty p = {};
    if (amOsinfoGetNetworkProperty(&p) != 0 || !InStoreNet(p.address) || !InStoreNet(p.gateway)) {
        m_Auth.SetText(kAuthNg);
        return;
    }
    const uint32_t router = NetResolve_GetAddr(NetMgr_HostName(NETHOST_ROUTER));
    if (router == 0 || (router & 0xFF) == 127) {
        m_Auth.SetText(kAuthNg);
        return;
    }
    if (m_iAuthDone != 0) {
        return;
    }
    if (m_iHopDone == 0) {
        if (m_pHop == nullptr) {
            m_pHop = std::make_unique<CNetHopProbe>();
            m_pHop->Init(kHopTtl, kHopProbes);
            m_pHop->Start(router);
            m_Auth.SetText(kAuthLabel);
            return;
        }
        m_pHop->Update();
        m_Auth.SetText(kAuthWait);
        m_iHopDone = m_pHop->GetState() == NET_HOP_DONE ? 1 : 0;
        return;
    }
    if (m_pAuth == nullptr) {
        const uint32_t domain = NetResolve_GetAddr(NetMgr_HostName(NETHOST_SERVICE));
        if (domain == 0) {
            return;
        }
        char serial[12] = {};
        if (amMiscGetShortSerial(SysInfo_GetMainBoardId(), serial) != 0) {
            serial[0] = '\0';
        }
        m_pAuth = std::make_unique<CNetCabinetAuth>();
        const CSystemInfo* info = SysInfo_Get();
        m_pAuth->SetParams("KXTQ", info != nullptr ? info->versionTextLong : "", serial,
                           uint32_t(m_pHop != nullptr ? m_pHop->GetHops() : 0));
        m_pAuth->Start(domain, router);
        return;
    }
    m_pAuth->Update();
    m_Auth.SetText(kAuthWait);
    const int state = m_pAuth->GetState();
    if (state == NET_AUTH_DONE) {
        m_Auth.SetText(kAuthOk);
        NetMgr_SetServerStatus(1);
        const char* host = m_pAuth->GetValue("host=");
        if (m_iCheckOnly == 0 && host != nullptr) {
            char path[128];
            snprintf(path, sizeof(path), kSetInfoPath, SysInfo_GetMachineId());
            SysRoot_MakeDirs("/var/spool/wzserv_master");
            unlink(SysRoot_Path(kCentreTmp).c_str());
            m_pCentre = std::make_unique<CNetWebGet>(NetMgr_GetEndpoints().webPort);
            if (m_pCentre->Request(host, path, kCentreTmp) != 1) {
                DebugLog("NetworkTest: the centre file cannot be asked for");
                m_pCentre.reset();
            }
        }
        m_pAuth.reset();
        m_iAuthDone = 1;
    } else if (state == NET_AUTH_ERROR) {
        m_Auth.SetText(m_pAuth->GetError() == NET_AUTH_ERR_TIMEOUT ? kAuthTimeout : kAuthNg);
        if (m_iCheckOnly == 0) {
            DropCentre();
        }
        m_pAuth.reset();
        m_iAuthDone = 1;
        m_pHop.reset();
        m_iHopDone = 0;
    }
}

// The centre file replaces the old one only once it has come whole and reads as a centre file.
void TCL_NETWORK_TEST_MENU::PollCentre()
{
    if (m_pCentre == nullptr) {
        return;
    }
    m_pCentre->Poll();
    if (m_pCentre->GetState() != NET_WEB_DONE) {
        return;
    }
    m_pCentre.reset();
    const std::string tmp = SysRoot_Path(kCentreTmp);
    std::string text;
    if (FILE* f = fopen(tmp.c_str(), "rb")) {
        char buffer[CENTER_FILE_MAX + 1];
        text.assign(buffer, fread(buffer, 1, sizeof(buffer), f));
        fclose(f);
    }
    CenterFile centre;
    if (text.empty() || text.size() > CENTER_FILE_MAX || !CenterFile_Parse(text.data(), text.size(), &centre) ||
        rename(tmp.c_str(), SysRoot_Path(kCenterFilePath).c_str()) != 0) {
        DebugLog("NetworkTest: no complete centre file came; the old one is gone");
        unlink(tmp.c_str());
    }
}
