// net_kestrel_deliver_test.cpp -- delivery control against stand-in scripts and a stand-in catcher
#include "network/client/net_kestrel_deliver.h"

#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "host/runner.h"
#include "host/sysroot.h"
#include "network/system/net_testing.h"
#include "testing/testing.h"

extern char** environ;

namespace {

using Argv = std::vector<std::string>;

constexpr int64_t kT0 = int64_t(1236182523) * 1000000;
constexpr int64_t kSec = 1000000;

// A stand-in that records each call's arguments, NUL-separated, in <name>.call.<n> beside itself
// and exits with the code in <name>.rc (0 without one). A record appears whole (written aside,
// then renamed): the test may look while the stand-in runs.
const char kRecorder[] = R"(#!/bin/sh
d=$(dirname "$0"); b=$(basename "$0")
n=$(ls "$d" | grep -c "^$b\.call\.")
printf '%s\0' "$@" > "$d/.$b.part.$$"
mv "$d/.$b.part.$$" "$d/$b.call.$n"
rc=0
if [ -f "$d/$b.rc" ]; then rc=$(cat "$d/$b.rc"); fi
exit "$rc"
)";

void WriteScript(const std::string& hostPath, const std::string& text)
{
    wztest::WriteFile(hostPath, text);
    chmod(hostPath.c_str(), 0755);
}

class StandIn {
public:
    StandIn(const wztest::ScopedSysRoot& root, const char* sysPath) : m_path(root.Host(sysPath))
    {
        WriteScript(m_path, kRecorder);
    }
    void SetExitCode(int code) { wztest::WriteFile(m_path + ".rc", std::to_string(code)); }
    std::vector<Argv> Calls() const
    {
        std::vector<Argv> calls;
        for (int n = 0;; ++n) {
            std::string path = m_path + ".call." + std::to_string(n);
            if (!wztest::FileExists(path)) {
                return calls;
            }
            Argv args;
            std::string data = wztest::ReadFile(path);
            for (size_t at = 0; at < data.size();) {
                size_t end = data.find('\0', at);
                args.push_back(data.substr(at, end - at));
                at = end + 1;
            }
            calls.push_back(args);
        }
    }
    void WaitCalls(size_t n) const
    {
        nettest::WaitFor([&] { return Calls().size() >= n; });
    }

private:
    std::string m_path;
};

class DeliveryTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/home/disk1/etc/arcade/etc", "/home/disk1/elf/release", "/home/disk1/share",
                                "/mnt/fdc/work", "/var/lxmaster"}) {
            ASSERT_TRUE(SysRoot_MakeDirs(dir));
        }
    }
    std::string Host(const char* sysPath) const { return m_root.Host(sysPath); }
    void SaveFetcherFiles(const std::string& url)
    {
        wztest::WriteFile(Host(NET_URLINFO_FILE), url);
        wztest::WriteFile(Host(NET_SYSINFO_FILE), "sys");
    }
    bool FetcherFilesGone() const
    {
        return !wztest::FileExists(Host(NET_URLINFO_FILE)) && !wztest::FileExists(Host(NET_SYSINFO_FILE));
    }
    Argv StartArgs(const std::string& url, const char* a, const char* t, const std::string& serial, bool bb) const
    {
        Argv args = {"start"};
        if (bb) {
            args.push_back("-b");
        }
        Argv rest = {"-d", url, "-a", a, "-t", t, "-s", serial, Host(NET_SKIFFD_CONF)};
        args.insert(args.end(), rest.begin(), rest.end());
        return args;
    }

    wztest::ScopedSysRoot m_root;
    StandIn m_skiffd{m_root, NET_SKIFFD_SCRIPT};
};

TEST_F(DeliveryTest, RequestsAreTakenOnlyWhenSetUpAndNothingRuns)
{
    wztest::WriteFile(Host(NET_HSTINFO_FILE), "dlv1");
    CKestrelDeliverLive1 deliver; // no thread: requests stay pending
    EXPECT_EQ(deliver.RequestUrl("http://d/1"), 0);
    EXPECT_FALSE(deliver.IsFetching());
    ASSERT_EQ(deliver.Setup("dlv1", "SER", 1, 2, 0), 1);
    EXPECT_EQ(deliver.RequestUrl("http://d/1"), 1);
    EXPECT_EQ(deliver.RequestUrl("http://d/2"), 0);
    EXPECT_TRUE(deliver.IsFetching());
    EXPECT_EQ(deliver.Reset(), 1);
    EXPECT_FALSE(deliver.IsFetching());
    EXPECT_TRUE(deliver.IsUrlInfoChecked());

    CKestrelDeliverLive1 menu;
    ASSERT_EQ(menu.SetupNoRequest("SER", 0), 1);
    EXPECT_EQ(menu.RequestUrl("http://d/1"), 0);
    EXPECT_TRUE(m_skiffd.Calls().empty());
}

TEST_F(DeliveryTest, HostileUrlAndSerialReachTheScriptAsOneArgumentEach)
{
    wztest::WriteFile(Host(NET_HSTINFO_FILE), "dlv1");
    SaveFetcherFiles("");
    const std::string p = m_root.Path();
    std::string url = "http://d/x?a=1&b=$(touch " + p + "/a)`touch " + p + "/b`;touch " + p + "/c \"'\n x";
    std::string serial = "S1;touch " + p + "/d";
    CKestrelDeliverLive1 deliver;
    ASSERT_EQ(deliver.Setup("dlv1", serial.c_str(), 1234, 5678, 1), 1);
    ASSERT_EQ(deliver.Start(), 1);
    ASSERT_EQ(deliver.RequestUrl(url.c_str()), 1);
    m_skiffd.WaitCalls(1);
    url = url.substr(0, 127);
    EXPECT_EQ(m_skiffd.Calls()[0], StartArgs(url, "5678", "1234", serial.substr(0, 15), true));
    for (const char* name : {"/a", "/b", "/c", "/d"}) {
        EXPECT_FALSE(wztest::FileExists(p + name)) << name;
    }
    EXPECT_TRUE(deliver.IsFetching());
    char current[256];
    ASSERT_EQ(deliver.GetUrl(current, sizeof(current)), 1);
    EXPECT_EQ(current, url);
    EXPECT_EQ(deliver.RequestUrl("http://d/other"), 0); // fetching

    EXPECT_EQ(deliver.StopFetcher(), 1);
    ASSERT_EQ(m_skiffd.Calls().size(), 2u);
    EXPECT_EQ(m_skiffd.Calls()[1], Argv{"stop"});
    EXPECT_TRUE(FetcherFilesGone());
    EXPECT_FALSE(deliver.IsFetching());
    EXPECT_EQ(deliver.StopFetcher(), 0);
}

TEST_F(DeliveryTest, ExitCodeTwoLetsTheUrlBeAskedForAgain)
{
    wztest::WriteFile(Host(NET_HSTINFO_FILE), "dlv1");
    {
        CKestrelDeliverLive1 deliver;
        ASSERT_EQ(deliver.Setup("dlv1", "SER", 0, 0, 0), 1);
        ASSERT_EQ(deliver.Start(), 1);
        m_skiffd.SetExitCode(2);
        ASSERT_EQ(deliver.RequestUrl("http://d/1"), 1);
        nettest::WaitFor([&] { return m_skiffd.Calls().size() == 1 && !deliver.IsFetching(); });
        m_skiffd.SetExitCode(1); // any other code counts as started
        ASSERT_EQ(deliver.RequestUrl("http://d/2"), 1);
        m_skiffd.WaitCalls(2);
        const Argv second = m_skiffd.Calls()[1];
        ASSERT_GE(second.size(), 3u);
        EXPECT_EQ(second[2], "http://d/2");
        EXPECT_TRUE(deliver.IsFetching());
        deliver.Stop();
    }
    // Going away stops the fetcher this object started.
    ASSERT_EQ(m_skiffd.Calls().size(), 3u);
    EXPECT_EQ(m_skiffd.Calls()[2], Argv{"stop"});
}

TEST_F(DeliveryTest, ASavedUrlStartsTheFetcherOnce)
{
    wztest::WriteFile(Host(NET_HSTINFO_FILE), "dlv1");
    SaveFetcherFiles("  http://saved/u1 trailing words\n");
    CKestrelDeliverLive1 deliver;
    ASSERT_EQ(deliver.SetupNoRequest("SER", 0), 1);
    EXPECT_FALSE(deliver.IsUrlInfoChecked());
    ASSERT_EQ(deliver.Start(), 1);
    nettest::WaitFor([&] { return deliver.IsUrlInfoChecked(); });
    ASSERT_EQ(m_skiffd.Calls().size(), 1u);
    EXPECT_EQ(m_skiffd.Calls()[0], StartArgs("http://saved/u1", "0", "0", "SER", false));
    EXPECT_TRUE(deliver.IsFetching());
}

TEST_F(DeliveryTest, SetupRenewsTheServerFileOnlyWhenTheNameChanges)
{
    const struct {
        const char* before; // null: no server file
        const char* name;
        const char* log;
        bool renewed;
    } rows[] = {
        {nullptr, "dlv1", "DLV SERVER RENEWED (dlv1)", true},
        {"dlv1", "dlv1", nullptr, false},
        {"dlv1\n", "dlv2", "DLV SERVER CHANGED (dlv1)->(dlv2)", true},
        {nullptr, "http://u:pw@dlv3/x?key=k", "DLV SERVER RENEWED (http://***@dlv3/x?***)", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        remove(Host(NET_HSTINFO_FILE).c_str());
        if (row.before != nullptr) {
            wztest::WriteFile(Host(NET_HSTINFO_FILE), row.before);
        }
        SaveFetcherFiles("http://saved/u");
        nettest::StderrCapture log;
        CKestrelDeliverLive1 deliver;
        ASSERT_EQ(deliver.Setup(row.name, "SER", 0, 0, 0), 1);
        EXPECT_EQ(FetcherFilesGone(), row.renewed);
        EXPECT_EQ(wztest::ReadFile(Host(NET_HSTINFO_FILE)), row.renewed ? row.name : row.before);
        EXPECT_FALSE(wztest::FileExists(Host(NET_HSTINFO_TMP)));
        if (row.log != nullptr) {
            EXPECT_TRUE(log.Contains(row.log));
        }
        EXPECT_FALSE(log.Contains("pw@")) << "credentials are not logged";
    }
}

std::atomic<int> g_quitCalls{0};
std::atomic<int> g_quitArg{-1};
void OnQuit(int arg)
{
    g_quitArg = arg;
    g_quitCalls++;
}

TEST_F(DeliveryTest, FetcherUpdateModeRunsWithTheSavedUrl)
{
    StandIn program(m_root, NET_SKIFFD_PROGRAM);
    EXPECT_EQ(NetStartFetcherDaemon("SER", OnQuit), 0); // nothing saved: nothing runs
    EXPECT_TRUE(program.Calls().empty());

    SaveFetcherFiles("http://saved/u");
    const struct {
        int code;
        bool callback;
        int result;
        bool quits;
    } rows[] = {
        {0, true, 0, false}, {1, true, 0, false}, {2, false, 1, false}, {3, true, 1, false}, {2, true, 1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        remove(Host(NET_LXMASTER_INIT).c_str());
        g_quitCalls = 0;
        program.SetExitCode(row.code);
        const mode_t oldMask = umask(0);
        EXPECT_EQ(NetStartFetcherDaemon("SER", row.callback ? OnQuit : nullptr), row.result);
        umask(oldMask);
        EXPECT_EQ(wztest::FileExists(Host(NET_LXMASTER_INIT)), row.quits);
        struct stat st;
        if (row.quits && stat(Host(NET_LXMASTER_INIT).c_str(), &st) == 0) {
            EXPECT_EQ(st.st_mode & 0777, 0666u) << "the umask alone narrows it";
        }
        EXPECT_EQ(g_quitCalls.load(), row.quits ? 1 : 0);
    }
    EXPECT_EQ(g_quitArg.load(), 0);
    const std::vector<Argv> calls = program.Calls();
    ASSERT_EQ(calls.size(), std::size(rows)); // once a row
    EXPECT_EQ(calls.back(),
              (Argv{"-U", "-d", "http://saved/u", "-a", "0", "-t", "0", "-s", "SER", Host(NET_SKIFFD_CONF)}));
}

// Whether the process has ended (gone, or a zombie nobody reaped yet).
bool Ended(pid_t pid)
{
    std::string stat = wztest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t paren = stat.rfind(')');
    return stat.empty() || (paren != std::string::npos && stat.compare(paren + 2, 1, "Z") == 0);
}

// The process's name as the kernel keeps it ("" once gone).
std::string Comm(pid_t pid)
{
    std::string c = wztest::ReadFile("/proc/" + std::to_string(pid) + "/comm");
    return c.empty() ? c : c.substr(0, c.size() - 1);
}

// The script starts the agent, named "tamblet", in a session of its own (as a daemon leaves its
// parent's group) or in the script's group; either way it ends with the delivery start object.
TEST_F(DeliveryTest, DeliveryStartRunsOnceAndItsAgentEndsWithItWhereverItWent)
{
    for (const char* launch : {"setsid \"$d/tamblet\" 600 &", "\"$d/tamblet\" 600 &"}) {
        SCOPED_TRACE(launch);
        wztest::ScopedManualClock clock(kT0);
        const std::string dir = Host("/home/disk1/etc/arcade");
        remove((dir + "/tamblet.pid").c_str());
        remove((dir + "/deliver_start.runs").c_str());
        WriteScript(Host(NET_DELIVER_START_SCRIPT), std::string(R"(#!/bin/sh
d=$(dirname "$0")
echo run >> "$d/deliver_start.runs"
)") + launch + R"(
echo $! > "$d/.tamblet.pid.part"
mv "$d/.tamblet.pid.part" "$d/tamblet.pid"
sleep 600
)");
        remove((dir + "/tamblet").c_str());
        ASSERT_EQ(symlink("/bin/sleep", (dir + "/tamblet").c_str()), 0);
        pid_t agent = 0;
        std::vector<Argv> kills;
        {
            CNetDeliverStart start;
            ASSERT_EQ(start.Start(), 1);
            nettest::WaitFor([&] { return !wztest::ReadFile(dir + "/tamblet.pid").empty(); });
            agent = pid_t(std::stoi(wztest::ReadFile(dir + "/tamblet.pid")));
            nettest::WaitFor([&] { return Comm(agent) == "tamblet"; });
            clock.Advance(700 * kSec);
            nettest::WaitPass(start); // a pass on the moved clock
            EXPECT_EQ(wztest::ReadFile(dir + "/deliver_start.runs"), "run\n");
            EXPECT_FALSE(Ended(agent));
            start.Stop();
            // From here the commands are answered by a pkill of this test's own: it ends the agent
            // when named, and nothing else on the machine.
            Cmd_SetHook([&](const CmdCall& c) {
                kills.push_back(c.argv);
                if (c.argv.size() == 3 && c.argv[0] == "/usr/bin/pkill" && c.argv[1] == "-9" &&
                    Comm(agent) == c.argv[2]) {
                    kill(agent, SIGKILL);
                }
                return CmdResult{};
            });
        }
        Cmd_SetHook(nullptr);
        EXPECT_EQ(kills,
                  (std::vector<Argv>{{"/usr/bin/pkill", "-9", "deliver_start"}, {"/usr/bin/pkill", "-9", "tamblet"}}));
        nettest::WaitFor([&] { return Ended(agent); });
        if (!Ended(agent)) {
            kill(agent, SIGKILL);
        }
    }
}

std::atomic<int> g_busy{0};
std::atomic<int> g_notifyCalls{0};
int QueryBusy() { return g_busy.load(); }
void Notify(int) { g_notifyCalls++; }

class CatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_busy = 0;
        g_notifyCalls = 0;
        m_listen = nettest::Listen("127.0.0.1", &m_port);
        m_client = std::make_unique<CNetGcDataClient>(m_port);
        ASSERT_EQ(m_client->Start(), 1);
    }
    void TearDown() override
    {
        m_client.reset();
        if (m_peer >= 0) {
            close(m_peer);
        }
        close(m_listen);
    }
    void Connect()
    {
        ASSERT_EQ(m_client->ConnectCatcher(), 1);
        m_peer = nettest::Accept(m_listen);
        ASSERT_GE(m_peer, 0);
        nettest::WaitFor([&] { return m_client->IsConnected(); });
    }
    std::string Ask(std::initializer_list<int> msg)
    {
        std::string bytes = nettest::Bytes(msg);
        nettest::SendAll(m_peer, bytes.data(), bytes.size());
        std::string answer(4, '\0');
        return nettest::RecvAll(m_peer, answer.data(), 4) ? answer : "<none>";
    }

    wztest::ScopedManualClock m_clock{kT0};
    int m_listen = -1;
    int m_port = 0;
    int m_peer = -1;
    std::unique_ptr<CNetGcDataClient> m_client;
};

TEST_F(CatcherTest, AgreesToStopAndNotifiesOneSecondLater)
{
    m_client->SetQueryCallback(QueryBusy);
    m_client->SetNotifyCallback(Notify);
    Connect();
    EXPECT_EQ(Ask({1, 0, 0, 0}), nettest::Bytes({0x01, 0x00, 0x01, 0xFE}));
    nettest::WaitPass(*m_client);
    EXPECT_EQ(g_notifyCalls.load(), 0);
    m_clock.Advance(1 * kSec);
    nettest::WaitFor([] { return g_notifyCalls.load() > 0; });
    m_clock.Advance(5 * kSec);
    nettest::WaitPass(*m_client);
    EXPECT_EQ(g_notifyCalls.load(), 1);
    EXPECT_FALSE(m_client->HasAnsweredBusy());
}

TEST_F(CatcherTest, AnswersBusyAndIgnoresOtherMessages)
{
    m_client->SetQueryCallback(QueryBusy);
    m_client->SetNotifyCallback(Notify);
    g_busy = 1;
    Connect();
    std::string other = nettest::Bytes({2, 0, 0, 0});
    nettest::SendAll(m_peer, other.data(), other.size());
    // The unknown message gets no answer: the next four bytes answer the question after it.
    EXPECT_EQ(Ask({1, 9, 9, 9}), nettest::Bytes({0x01, 0xFF, 0x01, 0xFF}));
    EXPECT_TRUE(m_client->HasAnsweredBusy());
    m_clock.Advance(5 * kSec);
    nettest::WaitPass(*m_client);
    EXPECT_EQ(g_notifyCalls.load(), 0);

    close(m_peer); // the catcher goes away: the connection ends
    m_peer = -1;
    nettest::WaitFor([&] { return m_client->IsIdle(); });
}

TEST_F(CatcherTest, WithoutCallbacksTheAnswerIsYes)
{
    Connect();
    EXPECT_EQ(Ask({1, 0, 0, 0}), nettest::Bytes({0x01, 0x00, 0x01, 0xFE}));
    m_clock.Advance(1 * kSec);
    EXPECT_EQ(Ask({1, 0, 0, 0}), nettest::Bytes({0x01, 0x00, 0x01, 0xFE}));
}

} // namespace
