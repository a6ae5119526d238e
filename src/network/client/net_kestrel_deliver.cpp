// net_kestrel_deliver.cpp -- delivery control: the fetcher's start and stop, the platform's delivery
// start, and the answers to the local delivery catcher
#include "network/client/net_kestrel_deliver.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "host/log/vqlog.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "network/system/net_logging.h"

namespace {

const char kSrc[] = "network/client/net_kestrel_deliver.cpp";
const char kSetupText[] = "int CKestrelDeliverLive1::Setup(char *, char *, unsigned int, unsigned int, int)";
constexpr int kSavedUrlMax = 511;
// The start script's code for a URL it did not take, and the update mode's code for "restart".
constexpr int kStartNotTaken = 2;
constexpr int kUpdateRestart = 2;

const uint8_t kAnswerBusy[4] = {0x01, 0xFF, 0x01, 0xFF};
const uint8_t kAnswerStop[4] = {0x01, 0x00, 0x01, 0xFE};

void CopyCut(char* dst, size_t size, const char* src) { snprintf(dst, size, "%.*s", int(size - 1), src ? src : ""); }

// The first word of a file (at most size - 1 characters); false when the file is not readable
// or does not open. An empty file gives an empty word.
bool ReadFirstWord(const char* sysPath, char* word, int size)
{
    word[0] = '\0';
    std::string path = SysRoot_Path(sysPath);
    if (access(path.c_str(), R_OK) != 0) {
        return false;
    }
    FILE* fp = fopen(path.c_str(), "r");
    if (fp == nullptr) {
        return false;
    }
    int c;
    while ((c = fgetc(fp)) != EOF && isspace(c)) {
    }
    int n = 0;
    while (c != EOF && !isspace(c) && n < size - 1) {
        word[n++] = char(c);
        c = fgetc(fp);
    }
    word[n] = '\0';
    fclose(fp);
    return true;
}

// The exit code of a finished command; -1 when it did not run or did not exit by itself.
int ExitCode(int status) { return (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1; }

void RemoveFetcherFiles()
{
    remove(SysRoot_Path(NET_SYSINFO_FILE).c_str());
    remove(SysRoot_Path(NET_URLINFO_FILE).c_str());
}

// The process groups of the delivery start scripts this program started.
struct AgentGroup {
    pid_t pgid;
    bool reaped; // the script itself has exited and was waited for
};
std::mutex g_agentMutex;
std::vector<AgentGroup> g_agentGroups;

void ReapDeliveryScripts()
{
    std::lock_guard<std::mutex> lock(g_agentMutex);
    for (AgentGroup& g : g_agentGroups) {
        if (!g.reaped && waitpid(g.pgid, nullptr, WNOHANG) != 0) {
            g.reaped = true;
        }
    }
}

} // namespace

// --- CKestrelDeliverLive1 -------------------------------------------------------------------

CKestrelDeliverLive1::CKestrelDeliverLive1() : m_lock(kSrc) {}

CKestrelDeliverLive1::~CKestrelDeliverLive1()
{
    if (IsRunning()) {
        Stop();
    }
    RunStopScript();
}

int CKestrelDeliverLive1::RunStartScript(const char* url)
{
    std::vector<std::string> argv = {"/bin/sh", SysRoot_Path(NET_SKIFFD_SCRIPT), "start"};
    {
        NET_SHARED(m_lock);
        if (m_bBroadband) {
            argv.push_back("-b");
        }
        argv.insert(argv.end(), {"-d", url, "-a", std::to_string(m_uAuthTime), "-t", std::to_string(m_uServerTime),
                                 "-s", m_serial, SysRoot_Path(NET_SKIFFD_CONF)});
    }
    NetLogDebug("exec (%s)", VqLogSafeUrl(url).c_str());
    return ExitCode(Cmd_Run(argv));
}

void CKestrelDeliverLive1::RunStopCommand() { Cmd_Run({"/bin/sh", SysRoot_Path(NET_SKIFFD_SCRIPT), "stop"}); }

int CKestrelDeliverLive1::Setup(const char* server, const char* serial, uint32_t serverTime, uint32_t authTime,
                                int broadband)
{
    if (server == nullptr) {
        server = "";
    }
    bool renew = false;
    std::string hst = SysRoot_Path(NET_HSTINFO_FILE);
    if (access(hst.c_str(), R_OK) != 0) {
        NetLogPrint("%s: DLV SERVER RENEWED (%s)", kSetupText, VqLogSafeUrl(server).c_str());
        renew = true;
    } else {
        char old[URL_MAX + 1];
        if (ReadFirstWord(NET_HSTINFO_FILE, old, sizeof(old)) && strcmp(old, server) != 0) {
            NetLogPrint("%s: DLV SERVER CHANGED (%s)->(%s)", kSetupText, VqLogSafeUrl(old).c_str(),
                        VqLogSafeUrl(server).c_str());
            renew = true;
        }
    }
    if (renew) {
        // What the fetcher saved belongs to the old server.
        RemoveFetcherFiles();
        std::string tmp = SysRoot_Path(NET_HSTINFO_TMP);
        FILE* fp = fopen(tmp.c_str(), "w");
        if (fp == nullptr) {
            NET_SYSERR(kSrc, errno);
        } else {
            fputs(server, fp);
            if (fclose(fp) != 0 || rename(tmp.c_str(), hst.c_str()) != 0) {
                NET_SYSERR(kSrc, errno);
            }
        }
    }
    NET_EXCLUSIVE(m_lock);
    CopyCut(m_serial, sizeof(m_serial), serial);
    m_uServerTime = serverTime;
    m_uAuthTime = authTime;
    m_bBroadband = broadband ? 1 : 0;
    m_bSetUp = 1;
    Wake(); // the saved URL is looked at now
    return 1;
}

int CKestrelDeliverLive1::SetupNoRequest(const char* serial, int broadband)
{
    NET_EXCLUSIVE(m_lock);
    m_requestUrl[0] = '\0';
    CopyCut(m_serial, sizeof(m_serial), serial);
    m_bBroadband = broadband ? 1 : 0;
    m_uServerTime = 0;
    m_uAuthTime = 0;
    m_bSetUp = 1;
    m_bNoRequest = 1;
    Wake();
    return 1;
}

int CKestrelDeliverLive1::Reset()
{
    NET_EXCLUSIVE(m_lock);
    m_requestUrl[0] = '\0';
    m_serial[0] = '\0';
    m_bUrlInfoSeen = 1;
    m_uServerTime = 0;
    m_uAuthTime = 0;
    m_bBroadband = 0;
    m_bSetUp = 0;
    return 1;
}

int CKestrelDeliverLive1::RequestUrl(const char* url)
{
    if (url == nullptr) {
        return 0;
    }
    NET_EXCLUSIVE(m_lock);
    if (!m_bSetUp || m_bNoRequest || m_bFetching || m_bPending) {
        return 0;
    }
    CopyCut(m_requestUrl, sizeof(m_requestUrl), url);
    m_bPending = 1;
    Wake();
    return 1;
}

bool CKestrelDeliverLive1::IsSetUp()
{
    NET_SHARED(m_lock);
    return m_bSetUp != 0;
}

bool CKestrelDeliverLive1::IsFetching()
{
    NET_SHARED(m_lock);
    return m_bSetUp && (m_bFetching || m_bPending);
}

bool CKestrelDeliverLive1::IsUrlInfoChecked()
{
    NET_SHARED(m_lock);
    return m_bUrlInfoSeen != 0;
}

int CKestrelDeliverLive1::GetUrl(char* buffer, int length)
{
    NET_SHARED(m_lock);
    if (!(m_bSetUp && (m_bFetching || m_bPending)) || buffer == nullptr || length < 1) {
        return 0;
    }
    CopyCut(buffer, size_t(length), m_currentUrl);
    return 1;
}

int CKestrelDeliverLive1::StopFetcher()
{
    bool wasFetching;
    {
        NET_EXCLUSIVE(m_lock);
        if (!m_bSetUp || (!m_bFetching && !m_bPending)) {
            return 0;
        }
        wasFetching = m_bFetching != 0;
        m_bFetching = 0;
        m_bPending = 0;
    }
    if (wasFetching) {
        RunStopCommand();
    }
    RemoveFetcherFiles();
    return 1;
}

void CKestrelDeliverLive1::RunStopScript()
{
    bool fetching;
    {
        NET_SHARED(m_lock);
        fetching = m_bFetching != 0;
    }
    if (fetching) {
        RunStopCommand();
    }
}

int CKestrelDeliverLive1::Process()
{
    bool checkSaved;
    {
        NET_SHARED(m_lock);
        if (!m_bSetUp) {
            return 1;
        }
        checkSaved = !m_bUrlInfoSeen;
    }
    if (checkSaved) {
        char word[kSavedUrlMax + 1];
        if (ReadFirstWord(NET_URLINFO_FILE, word, sizeof(word)) && word[0] != '\0') {
            {
                NET_EXCLUSIVE(m_lock);
                CopyCut(m_currentUrl, sizeof(m_currentUrl), word);
                m_bFetching = 1;
            }
            RunStartScript(word);
        }
        NET_EXCLUSIVE(m_lock);
        m_bUrlInfoSeen = 1;
    }
    char url[URL_MAX + 1];
    {
        NET_EXCLUSIVE(m_lock);
        if (m_bFetching || !m_bPending) {
            return 1;
        }
        memcpy(m_currentUrl, m_requestUrl, sizeof(m_currentUrl));
        memcpy(url, m_requestUrl, sizeof(url));
        m_bFetching = 1;
        m_bPending = 0;
    }
    if (RunStartScript(url) == kStartNotTaken) {
        // The script did not take the URL: let the owner ask again.
        NET_EXCLUSIVE(m_lock);
        m_currentUrl[0] = '\0';
        m_bFetching = 0;
        m_bPending = 0;
    }
    return 1;
}

// --- NetStartFetcherDaemon ------------------------------------------------------------------

int NetStartFetcherDaemon(const char* serial, NetQuitCallback callback)
{
    char url[kSavedUrlMax + 1];
    if (!ReadFirstWord(NET_URLINFO_FILE, url, sizeof(url)) || url[0] == '\0') {
        return 0;
    }
    int code = ExitCode(Cmd_Run({SysRoot_Path(NET_SKIFFD_PROGRAM), "-U", "-d", url, "-a", "0", "-t", "0", "-s",
                                 serial ? serial : "", SysRoot_Path(NET_SKIFFD_CONF)}));
    if (code < 0) {
        NetLogPrint("%s did not run to its end", NET_SKIFFD_PROGRAM);
        return 0;
    }
    if (code <= 1) {
        return 0;
    }
    if (code == kUpdateRestart && callback != nullptr) {
        int fd = creat(SysRoot_Path(NET_LXMASTER_INIT).c_str(), 0666);
        if (fd >= 0) {
            close(fd);
            callback(0);
        }
    }
    return 1;
}

// --- CNetDeliverStart -----------------------------------------------------------------------

CNetDeliverStart::CNetDeliverStart() = default;

CNetDeliverStart::~CNetDeliverStart()
{
    if (IsRunning()) {
        Stop();
    }
    NetKillDeliveryAgents();
}

void CNetDeliverStart::OnStart()
{
    m_iCounter = 1;
    m_lastRun.Set(0, 0);
}

int CNetDeliverStart::Process()
{
    ReapDeliveryScripts();
    if (NetWholeSecondsSince(m_lastRun) < RUN_INTERVAL_SECONDS) {
        return 1;
    }
    m_lastRun.SetTimerNow();
    if (m_iCounter > 0) {
        // A session of its own: the script and what it starts can be ended by group id.
        int pid = Cmd_Spawn({"/bin/sh", SysRoot_Path(NET_DELIVER_START_SCRIPT)});
        // Only a child of ours is a group we may end later: a number from anywhere else (a
        // recorder's answer, 1) must never reach kill.
        pid_t reaped = pid > 1 ? waitpid(pid_t(pid), nullptr, WNOHANG) : -1;
        if (reaped >= 0) {
            std::lock_guard<std::mutex> lock(g_agentMutex);
            g_agentGroups.push_back({pid_t(pid), reaped == pid});
        } else {
            NET_SYSERR(kSrc, errno != 0 ? errno : ECHILD);
        }
        m_iCounter--;
    }
    return 1;
}

void NetKillDeliveryAgents()
{
    // By name: the agent detaches from the script's group, so only its name still finds it.
    for (const char* name : {"deliver_start", "tamblet"}) {
        Cmd_Run({"/usr/bin/pkill", "-9", name});
    }
    // The scripts run under the shell's name: their groups end them, and they are waited for.
    std::vector<AgentGroup> groups;
    {
        std::lock_guard<std::mutex> lock(g_agentMutex);
        groups.swap(g_agentGroups);
    }
    for (const AgentGroup& g : groups) {
        if (kill(-g.pgid, SIGKILL) != 0 && errno != ESRCH) {
            NET_SYSERR(kSrc, errno);
        }
        if (!g.reaped) {
            waitpid(g.pgid, nullptr, 0);
        }
    }
}

// --- CNetGcDataClient -----------------------------------------------------------------------

CNetGcDataClient::CNetGcDataClient(int port)
    : m_callbackLock(kSrc), m_flagLock(kSrc), m_reader(STREAM_BUFFER), m_writer(STREAM_BUFFER), m_iPort(port)
{
}

CNetGcDataClient::~CNetGcDataClient()
{
    if (IsRunning()) {
        Stop();
    }
}

void CNetGcDataClient::SetQueryCallback(QueryCallback callback)
{
    NET_EXCLUSIVE(m_callbackLock);
    m_query = callback;
}

void CNetGcDataClient::SetNotifyCallback(NotifyCallback callback)
{
    NET_EXCLUSIVE(m_callbackLock);
    m_notify = callback;
}

int CNetGcDataClient::ConnectCatcher() { return Connect("127.0.0.1", m_iPort, NET_CATCHER_CONNECT_TIMEOUT, 1); }

bool CNetGcDataClient::HasAnsweredBusy()
{
    NET_SHARED(m_flagLock);
    return m_bAnsweredBusy != 0;
}

void CNetGcDataClient::OnConnect(int socket)
{
    m_reader.Start(socket, STREAM_LIMIT);
    m_reader.Clear();
    m_writer.Start(socket, STREAM_LIMIT);
    m_writer.Clear();
}

void CNetGcDataClient::OnDisconnect()
{
    m_reader.Clear();
    m_writer.Clear();
}

int CNetGcDataClient::Process()
{
    m_reader.Poll();
    if (m_reader.GetState() == NET_STREAM_CLOSED || m_reader.GetState() == NET_STREAM_ERROR) {
        return 0;
    }
    uint8_t msg[4];
    if (m_reader.Read(msg, 4)) {
        if (m_reader.GetHeld() >= 4) {
            PassAgain(); // the next request arrived with this one: it is answered on the next pass
        }
        NetLogDebug("RECV GC DATA: %02x%02x%02x%02x", msg[0], msg[1], msg[2], msg[3]);
        if (msg[0] == 1) {
            bool busy;
            {
                NET_SHARED(m_callbackLock);
                busy = m_query != nullptr && m_query() != 0;
            }
            if (busy) {
                m_writer.Write(kAnswerBusy, 4);
                NET_EXCLUSIVE(m_flagLock);
                m_bAnsweredBusy = 1;
            } else {
                m_writer.Write(kAnswerStop, 4);
                m_bNotifyPending = 1;
                m_notifyTime.SetTimerNow();
            }
        } else {
            NetLogDebug("UNKNOWN DATA FROM TOLLBIN: %02x%02x%02x%02x", msg[0], msg[1], msg[2], msg[3]);
        }
    }
    m_writer.Poll();
    if (m_writer.GetState() == NET_STREAM_CLOSED || m_writer.GetState() == NET_STREAM_ERROR) {
        return 0;
    }
    if (m_writer.GetHeld() > 0) {
        WaitWritable();
    }
    if (m_bNotifyPending) {
        if (NetWholeSecondsSince(m_notifyTime) >= 1) {
            NotifyCallback notify;
            {
                NET_SHARED(m_callbackLock);
                notify = m_notify;
            }
            if (notify != nullptr) {
                notify(0);
            }
            m_bNotifyPending = 0;
        }
    }
    return 1;
}
