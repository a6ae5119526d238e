// fetcher_engine_test.cpp -- the engine's passes on the manual clock: states, retries, commands over
// the real command port, status over the real status port, reports, and the in-process version switch
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fetcher/fetcher_main.h"
#include "fetcher/fetcher_split.h"
#include "fetcher/fetcher_update.h"
#include "fetcher/testkit/delivery_testing.h"
#include "fetcher/testkit/fetcher_testing.h"
#include "host/clock.h"
#include "testing/http_server.h"

namespace {

using fetchertest::Delivery;
using fetchertest::FetcherLog;
using wztest::Fault;
using wztest::TestHttpServer;

constexpr int64_t kNow = int64_t(1700000000) * 1000000;

struct EngineFixture : ::testing::Test {
    fetchertest::FetcherRoot root;
    wztest::ScopedManualClock clock{kNow};
    TestHttpServer server;
    Delivery delivery;
    CFetcherEngine engine;
    FetcherLog log;

    EngineFixture()
    {
        delivery.partitions = {{"quiz.bin", Delivery::Pattern(3000, 1), 1000},
                               {"pics.bin", Delivery::Pattern(900, 2), 500}};
        delivery.report = server.Url("/report");
        Fetcher_SetDownloadCursor(0);
    }
    void SetUp() override
    {
        ASSERT_EQ(engine.config.Load("/etc/skiffd.conf"), 0);
        engine.config.boardSerial = "A2345678901";
        engine.config.instructionUrl = server.Url("/request.txt");
        engine.status.last_sysa = 5;
        engine.statusServer.SetIdleWaitMs(50);
        engine.statusServer.SetRecord(&engine.status);
        engine.commandServer.SetReadWaitMs(200);
        ASSERT_EQ(Fetcher_OpenCommandPort(&engine.commandServer, uint16_t(root.commandPort)), 0);
        delivery.Publish(server);
    }
    int State() const { return engine.status.dld_st; }
    // Runs passes until the state is reached (at most n passes).
    bool RunUntil(int state, int n = 40)
    {
        for (int i = 0; i < n && State() != state; ++i) {
            engine.RunPass();
        }
        return State() == state;
    }
    void Command(const std::string& line) { ASSERT_TRUE(fetchertest::SendCommand(root.commandPort, line)); }
};

TEST_F(EngineFixture, RequestToMergedThenReadyWithStatusAndReports)
{
    engine.RunPass(); // fetch, setup, first split in one pass
    EXPECT_EQ(State(), DLST_DOWNLOAD);
    EXPECT_EQ(engine.status.nb_ftd, 5);
    EXPECT_EQ(engine.status.nb_dld, 1);
    EXPECT_EQ(engine.status.sysa_st, 2);
    std::string reply = fetchertest::QueryStatus(root.statusPort);
    ASSERT_EQ(reply.size(), 47u);
    EXPECT_EQ(reply[46], DLST_DOWNLOAD);
    EXPECT_EQ(fetchertest::ReplyField(reply, 9), 7);  // work
    EXPECT_EQ(fetchertest::ReplyField(reply, 21), 5); // nb_ftd
    EXPECT_EQ(fetchertest::ReplyField(reply, 41), 12);

    ASSERT_TRUE(RunUntil(DLST_MERGED));
    EXPECT_EQ(engine.status.nb_dld, 5);
    EXPECT_TRUE(log.Has("Download and merge files complete."));
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/work//.TMP_0012_7_pics.bin")), delivery.partitions[1].content);
    // One report on the first pass, one forced after the merge.
    auto posts = server.Requests();
    int reports = 0;
    for (const auto& r : posts) {
        reports += r.method == "POST";
    }
    EXPECT_EQ(reports, 2);
    EXPECT_NE(posts.back().body.find("&dld_st=4&"), std::string::npos);
    EXPECT_EQ(server.CountRequests("/dl/" + delivery.SplitName(1, 0)), 1);

    // Merged stays until a URI command; the same request then finds the merged files.
    engine.RunPass();
    EXPECT_EQ(State(), DLST_MERGED);
    Command("URI " + server.Url("/request.txt") + "\r\n");
    engine.RunPass();
    EXPECT_EQ(State(), DLST_READY);
    EXPECT_TRUE(log.Has("All merged files detected."));
    EXPECT_EQ(engine.status.nb_dld, 5);
    EXPECT_EQ(server.CountRequests("/dl/" + delivery.SplitName(1, 0)), 1);
}

TEST_F(EngineFixture, RetryRulesForFetchesAndStoppedState)
{
    engine.config.instructionUrl.reset();
    engine.RunPass();
    EXPECT_EQ(State(), DLST_STOPPED);
    EXPECT_EQ(engine.status.work, -1);

    // A URI command starts a fetch on the next pass; a failing fetch waits 30 s plus the pass.
    server.SetFault("/request.txt", Fault::STATUS, 503);
    Command("URI " + server.Url("/request.txt") + "\r\n");
    const int64_t t0 = Clock_NowMicro();
    engine.RunPass();
    EXPECT_EQ(State(), DLST_REQUEST);
    EXPECT_EQ(engine.failedFetches, 1);
    EXPECT_TRUE(log.Has("Failed to get DownloadRequestFileInfo. (1 time[s])"));
    EXPECT_EQ(Clock_NowMicro() - t0, 32 * 1000000LL);

    engine.failedFetches = 2879;
    engine.RunPass();
    EXPECT_EQ(engine.failedFetches, 2880);
    engine.RunPass();
    EXPECT_EQ(State(), DLST_STOPPED); // though a URL is set

    // Empty URI clears the URL; stopped reports from the saved request when authorised.
    server.ClearFaults();
    Command("URI " + server.Url("/request.txt") + "\r\n");
    ASSERT_TRUE(RunUntil(DLST_MERGED));
    Command("URI \r\n");
    engine.RunPass();
    EXPECT_EQ(State(), DLST_STOPPED);
    EXPECT_FALSE(engine.config.instructionUrl.has_value());
    EXPECT_NE(engine.reporter, nullptr);
    EXPECT_EQ(engine.status.nb_ftd, 0);
}

TEST_F(EngineFixture, OrderTimePauseAndCommands)
{
    delivery.orderTime = Delivery::TimeText(1700000000 + 3600);
    delivery.Publish(server);
    engine.RunPass();
    EXPECT_EQ(State(), DLST_WAIT_ORDER);
    engine.RunPass();
    EXPECT_EQ(log.Count("Wait to passing order time."), 1);

    // TIME moves the server clock past the order time.
    Command("TIME " + std::to_string(1700000000 + 7200) + "\r\n");
    engine.RunPass();
    EXPECT_EQ(State(), DLST_DOWNLOAD);

    Command("PAUSE 1\r\n");
    engine.RunPass();
    const int dld = engine.status.nb_dld;
    const int64_t t0 = Clock_NowMicro();
    engine.RunPass();
    EXPECT_EQ(Clock_NowMicro() - t0, 2 * 1000000LL);
    EXPECT_EQ(engine.status.nb_dld, dld);
    EXPECT_TRUE(log.Has("Pause ..."));
    Command("PAUSE 0\r\n");
    engine.RunPass();
    EXPECT_EQ(engine.status.nb_dld, dld + 1);

    struct Row {
        const char* line;
        const char* message;
    } rows[] = {{"BB x\r\n", "Failed to set broad band."},     {"PAUSE x\r\n", "Failed to pause command."},
                {"AUTH x\r\n", "Failed to set SysAuth time."}, {"TIME x\r\n", "Failed to set server time."},
                {"HELLO 1\r\n", "Command: HELLO 1"},           {"AUTH 99\r\n", "Command: AUTH 99"}};
    for (const Row& r : rows) {
        Command(r.line);
        engine.RunPass();
        EXPECT_TRUE(log.Has(r.message)) << r.message;
    }
    EXPECT_EQ(engine.status.last_sysa, 99);
    EXPECT_EQ(engine.pause, 0);
}

TEST_F(EngineFixture, CurrentNetDeliveryIsDoneAndWriteFailuresStopTheEngine)
{
    wztest::WriteFile(root.Host("/var/skiff/deliver/version.txt"), "7");
    engine.RunPass();
    EXPECT_EQ(State(), DLST_DONE);
    EXPECT_FALSE(wztest::FileExists(root.Host("/var/skiff/save/sysinfo")));
    EXPECT_FALSE(wztest::FileExists(root.Host("/var/skiff/save/url")));

    // A split file that cannot be written completely moves the engine to the I/O error state.
    unlink(root.Host("/var/skiff/deliver/version.txt").c_str());
    Command("URI " + server.Url("/request.txt") + "\r\n");
    engine.RunPass();
    ASSERT_EQ(State(), DLST_DOWNLOAD);
    // The split is written whole under a temporary name; a folder in its place fails the rename.
    ASSERT_EQ(mkdir(root.Work(delivery.SplitName(1, 1)).c_str(), 0755), 0);
    engine.RunPass();
    EXPECT_EQ(State(), DLST_IO_ERROR);
    EXPECT_EQ(engine.status.io_error, 1);
    EXPECT_EQ(fetchertest::QueryStatus(root.statusPort)[46], char(0x65));
    engine.RunPass();
    EXPECT_EQ(State(), DLST_IO_ERROR);
}

TEST(FetcherPacing, IntervalByHalfHourAndLevel)
{
    CDownloadRequestInfo r;
    int32_t interval[4] = {-1, 5, 70000, 300};
    int32_t bb[4] = {1, 2, 3, 4};
    std::copy(interval, interval + 4, r.interval);
    std::copy(bb, bb + 4, r.bbInterval);
    for (int i = 0; i < 48; ++i) {
        r.cloud[i] = i % 6; // levels above 3 act as 3
    }
    struct tm t {};
    t.tm_year = 120;
    t.tm_mday = 1;
    struct Row {
        int hour;
        int minute;
        int broadband;
        int expected;
    } rows[] = {{0, 0, 0, -1},  {0, 30, 0, 10},  {1, 0, 0, 60000}, {1, 29, 0, 60000}, {1, 30, 0, 300},
                {2, 0, 0, 300}, {2, 30, 0, 300}, {0, 30, 1, 10},   {23, 59, 0, 300}};
    for (const Row& row : rows) {
        t.tm_hour = row.hour;
        t.tm_min = row.minute;
        t.tm_isdst = -1;
        EXPECT_EQ(Fetcher_Interval(&r, row.broadband, mktime(&t)), row.expected) << row.hour << ":" << row.minute;
    }
}

// [SECTION] version switch in process

struct SwitchFixture : EngineFixture {
    CFetcherStatus status;
    void PrepareMerged()
    {
        engine.config.dlidThreshold = 5000;
        ASSERT_TRUE(RunUntil(DLST_MERGED));
    }
};

TEST_F(SwitchFixture, ReleaseTimeBoundaryAndFailedRename)
{
    delivery.releaseTime = Delivery::TimeText(1700000000);
    delivery.downloadId = 5000; // an ETC delivery
    delivery.Publish(server);
    PrepareMerged();
    EXPECT_EQ(Fetcher_UpdateBinary(&engine.config, &status, false), FETCHER_UPDATE_NONE);
    EXPECT_EQ(status.dld_st, DLST_READY);

    // ETCDIR gone: the rename fails and the switch reports failure, not success.
    clock.Advance(1000000);
    ASSERT_EQ(rename(root.Host("/var/skiff/etc").c_str(), root.Host("/var/skiff/etc.away").c_str()), 0);
    EXPECT_EQ(Fetcher_UpdateBinary(&engine.config, &status, false), FETCHER_UPDATE_NONE);
    EXPECT_TRUE(log.Has("Failed to update NET version."));
    EXPECT_EQ(status.dld_st, DLST_WAIT_ORDER);

    ASSERT_EQ(rename(root.Host("/var/skiff/etc.away").c_str(), root.Host("/var/skiff/etc").c_str()), 0);
    EXPECT_EQ(Fetcher_UpdateBinary(&engine.config, &status, false), FETCHER_UPDATE_ETC);
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/etc/quiz.bin")), delivery.partitions[0].content);
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/etc/00FILES.LST")).size(), strlen("quiz.bin\npics.bin\n"));
}

TEST_F(SwitchFixture, InterruptedNetSwitchKeepsWhatWasSwitched)
{
    delivery.downloadId = 4999;
    delivery.Publish(server);
    PrepareMerged();
    // The first partition was switched by an earlier run that stopped before the version file.
    const std::string src1 = root.Host("/var/skiff/work//.TMP_4999_7_quiz.bin");
    const std::string dst1 = root.Host("/var/skiff/net/quiz.bin");
    ASSERT_EQ(rename(src1.c_str(), dst1.c_str()), 0);
    ASSERT_EQ(symlink(dst1.c_str(), src1.c_str()), 0);
    wztest::WriteFile(root.Host("/var/skiff/net/stale.bin"), "old");
    EXPECT_EQ(Fetcher_UpdateBinary(&engine.config, &status, false), FETCHER_UPDATE_NET);
    EXPECT_EQ(wztest::ReadFile(dst1), delivery.partitions[0].content);
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/pics.bin")), delivery.partitions[1].content);
    EXPECT_FALSE(wztest::FileExists(root.Host("/var/skiff/net/stale.bin")));
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/version.txt")), "7");
    EXPECT_EQ(status.net, 7);
    EXPECT_EQ(status.dld_st, DLST_DONE);
}

TEST(FetcherPidFile, WrittenOnlyAsAFileOfItsOwn)
{
    wztest::ScopedSysRoot root;
    SysRoot_MakeDirs("/var/run");
    ASSERT_EQ(Fetcher_WritePidFile("/usr/sbin/wzskiffd"), 0);
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/run/wzskiffd.pid")), std::to_string(getpid()) + "\n");
    struct stat st;
    ASSERT_EQ(stat(root.Host("/var/run/wzskiffd.pid").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0022, 0u);

    wztest::WriteFile(root.Host("/victim"), "keep");
    ASSERT_EQ(symlink(root.Host("/victim").c_str(), root.Host("/var/run/x.pid").c_str()), 0);
    EXPECT_EQ(Fetcher_WritePidFile("x"), 1);
    EXPECT_EQ(wztest::ReadFile(root.Host("/victim")), "keep");
}

TEST(FetcherSignals, BlockerReportsAndDeliversAPendingSignal)
{
    static volatile sig_atomic_t got = 0;
    struct sigaction sa {};
    struct sigaction old {};
    sa.sa_handler = [](int) { got = got + 1; };
    sigaction(SIGTERM, &sa, &old);
    CSignalBlocker b;
    b.Block();
    EXPECT_FALSE(b.Pending());
    EXPECT_FALSE(b.Release());
    b.Block();
    raise(SIGTERM);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(b.Pending());
    EXPECT_TRUE(b.Release());
    EXPECT_EQ(got, 1);
    sigaction(SIGTERM, &old, nullptr);
}

} // namespace
