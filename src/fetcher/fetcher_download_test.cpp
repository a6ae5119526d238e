// fetcher_download_test.cpp -- the request file, split-file checks, the download step, the merge and
// the version files, against deliveries written by our own writer and served over loopback
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_request.h"
#include "fetcher/fetcher_split.h"
#include "fetcher/fetcher_status.h"
#include "fetcher/testkit/delivery_testing.h"
#include "fetcher/testkit/fetcher_testing.h"
#include "host/clock.h"
#include "testing/http_server.h"

namespace {

using fetchertest::Delivery;
using fetchertest::FetcherLog;
using wztest::Fault;
using wztest::TestHttpServer;

struct DownloadFixture : ::testing::Test {
    fetchertest::FetcherRoot root;
    wztest::ScopedManualClock clock{int64_t(1700000000) * 1000000};
    TestHttpServer server;
    Delivery delivery;
    CFetcherConfig config;
    CFetcherStatus status;
    std::unique_ptr<CDownloadRequestInfo> request;

    DownloadFixture()
    {
        delivery.partitions = {{"quiz.bin", Delivery::Pattern(5000, 1), 1024},
                               {"pics.bin", Delivery::Pattern(1500, 2), 1000}};
        Fetcher_SetDownloadCursor(0);
    }
    void SetUp() override
    {
        ASSERT_EQ(config.Load("/etc/skiffd.conf"), 0);
        Fetcher_SetLogMode(FETCHER_LOG_STDOUT);
        config.boardSerial = "A2345678901";
        config.instructionUrl = server.Url("/request.txt");
        delivery.Publish(server);
    }
    int Fetch() { return Fetcher_GetDownloadRequest(&config, &request); }
    std::string Work(const std::string& name) const { return root.Work(name); }
    // Runs download steps until none is missing (bounded).
    void DownloadAll()
    {
        for (int i = 0; i < 100 && Fetcher_DownloadParts(&config, request.get(), &status) != 2; ++i) {
        }
    }
};

TEST(FetcherChecksum, SumsAndNames)
{
    EXPECT_EQ(Fetcher_Checksum16("abc", 3), 0x0126);
    EXPECT_EQ(Fetcher_Checksum16("\x80", 1), 0xFF80);
    EXPECT_EQ(Fetcher_Checksum16("\x01\xff", 2), 0);
    EXPECT_EQ(Fetcher_Checksum16("bc", 2, Fetcher_Checksum16("a", 1)), 0x0126);
    const std::string data = Delivery::Pattern(70000, 9);
    EXPECT_EQ(Fetcher_Checksum16(data.data(), data.size()), Delivery::Sum(data));

    CDownloadRequestInfo r;
    memcpy(r.gameId, "ABCD", 4);
    r.downloadId = 12;
    r.gameVer = 3;
    r.partitions.resize(1);
    r.partitions[0].fileName = "f.bin";
    EXPECT_EQ(Fetcher_SplitFileName(&r, 1, 255), "ABCD_0012P01_0000FF.bin");
    EXPECT_EQ(Fetcher_ChecksumFileName(&r, 1), "ABCD_0012P01.bin");
    EXPECT_EQ(Fetcher_MergedName("/w/", &r, 1), "/w//.TMP_0012_3_f.bin");
}

// [SECTION] the request file

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST_F(DownloadFixture, RequestFileKeysAndHostileValues)
{
    const std::string good = delivery.RequestText("http://127.0.0.1:1");
    std::string part1 = good.substr(good.find("PARTITION01="));
    part1 = part1.substr(0, part1.find("\r\n"));
    struct Row {
        std::string text;
        const char* message; // null: parses
    } rows[] = {
        {"\r\n" + good, nullptr}, // an empty line is noise: it does not become part of the next key
        {"noise\r\n" + good, nullptr},
        {Replace(good, "PARTITION02=", "PARTITION2="), "Invalid ReqFileDetected (can't find PARTITION02 value)"},
        {Replace(good, "TOTAL_PARTITION=2", "TOTAL_PARTITION=0"), "Invalid ReqFileDetected TOTAL_PARTITION is Invalid"},
        {Replace(good, "TOTAL_PARTITION=2", "TOTAL_PARTITION=4000000000"),
         "Invalid ReqFileDetected TOTAL_PARTITION is Invalid"},
        {Replace(good, "TOTAL_PARTITION=", "TOTAL_PARTITIONS="),
         "Invalid ReqFileDetected (can't find TOTAL_PARTITION  value)"},
        {Replace(good, std::string(48, '0'), std::string(47, '0')), "Invalid ReqFileDetected CLOUD is Invalid"},
        {Replace(good, "quiz.bin", "../quiz.bin"), "Invalid ReqFileDetected PARTITION01 is Invalid"},
        {Replace(good, "quiz.bin", "/etc/passwd"), "Invalid ReqFileDetected PARTITION01 is Invalid"},
        {Replace(good, ",quiz.bin,", ",,"), "Invalid ReqFileDetected PARTITION01 is Invalid"},
        {Replace(good, ",5,", ",99999999,"), "Invalid ReqFileDetected PARTITION01 is Invalid"},
        {Replace(good, "GAME_ID=ABCD", "GAME_ID=A/.."), "Invalid ReqFileDetected GAME_ID is Invalid"},
        {Replace(good, "GAME_VER=7", "GAME_VER="), "Invalid ReqFileDetected (can't find GAME_VER value)"},
        {"", "Invalid ReqFileDetected (can't find DLFORMAT value)"},
        {good, nullptr},
    };
    for (const Row& r : rows) {
        FetcherLog log;
        CDownloadRequestInfo req;
        req.context.ParseBody(r.text.data(), r.text.size());
        EXPECT_EQ(Fetcher_ParseDownloadRequest(&req), r.message ? 1 : 0) << r.text.substr(0, 60);
        if (r.message) {
            EXPECT_TRUE(log.Has(r.message)) << r.message << " got " << ::testing::PrintToString(log.Lines());
        }
    }
}

TEST_F(DownloadFixture, RequestFileValues)
{
    delivery.gameId = "ABCDEF";
    delivery.interval = "100,-1";
    delivery.bbInterval = "5,6,7";
    delivery.cloud = "0123x" + std::string(43, '9') + "77";
    delivery.report = "http://127.0.0.1:1/report";
    delivery.reportInterval = 10;
    std::string text = delivery.RequestText("http://127.0.0.1:8080");
    CDownloadRequestInfo r;
    r.context.ParseBody(text.data(), text.size());
    ASSERT_EQ(Fetcher_ParseDownloadRequest(&r), 0);
    EXPECT_STREQ(r.gameId, "ABCD");
    EXPECT_EQ(r.downloadId, 12u);
    EXPECT_EQ(r.gameVer, 7);
    EXPECT_EQ(*r.gameDesc, "test delivery");
    EXPECT_EQ(r.orderTime.tm_year, 100);
    EXPECT_EQ((std::vector<int>(r.interval, r.interval + 4)), (std::vector<int>{100, -1, -1, -1}));
    EXPECT_EQ((std::vector<int>(r.bbInterval, r.bbInterval + 4)), (std::vector<int>{5, 6, 6, 6}));
    EXPECT_EQ((std::vector<int>(r.cloud, r.cloud + 5)), (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(r.cloud[47], 9);
    EXPECT_EQ(*r.report, "http://127.0.0.1:1/report");
    EXPECT_EQ(r.reportInterval, 60);
    ASSERT_EQ(r.partitions.size(), 2u);
    EXPECT_EQ(*r.partitions[0].host, "127.0.0.1");
    EXPECT_EQ(r.partitions[0].port, 8080);
    EXPECT_EQ(*r.partitions[0].resourcePath, "/dl/");
    EXPECT_EQ(r.partitions[0].splitCount, 5);
    EXPECT_EQ(uint16_t(r.partitions[0].fileSum), Delivery::Sum(delivery.partitions[0].content));
    EXPECT_EQ(r.SplitCount(), 7);

    // No comma keeps the defaults; REPORT_INTERVAL absent gives 43200.
    delivery.interval = "300";
    delivery.reportInterval = -1;
    text = delivery.RequestText("http://h");
    CDownloadRequestInfo d;
    d.context.ParseBody(text.data(), text.size());
    ASSERT_EQ(Fetcher_ParseDownloadRequest(&d), 0);
    EXPECT_EQ(d.interval[0], 2000);
    EXPECT_EQ(d.reportInterval, 43200);
    EXPECT_TRUE(d.Differs(r)) << "the partitions lie on other hosts";
    EXPECT_FALSE(r.Differs(r));
    EXPECT_TRUE(d.ReportDiffers(r));
}

// Two partitions are equal when every field but the checksum table is; each field alone tells them
// apart, and a partition always equals itself.
TEST(FetcherPartition, EqualsComparesEveryFieldButTheChecksumTable)
{
    CPartitionInfo base;
    base.checksumFileSum = 0x1234;
    base.splitCount = 5;
    base.host = "h";
    base.port = 8080;
    base.resourcePath = "/dl/";
    base.fileName = "quiz.bin";
    base.fileSum = 0x55;
    base.splitSums = std::vector<uint16_t>{1, 2};
    const struct {
        void (*change)(CPartitionInfo*);
        bool equal;
    } rows[] = {
        {[](CPartitionInfo*) {}, true},
        {[](CPartitionInfo* p) { p->splitSums = std::vector<uint16_t>{9}; }, true},
        {[](CPartitionInfo* p) { p->splitSums.reset(); }, true},
        {[](CPartitionInfo* p) { p->checksumFileSum = 0x1235; }, false},
        {[](CPartitionInfo* p) { p->splitCount = 6; }, false},
        {[](CPartitionInfo* p) { p->host = "H"; }, false},
        {[](CPartitionInfo* p) { p->host.reset(); }, false},
        {[](CPartitionInfo* p) { p->port = 80; }, false},
        {[](CPartitionInfo* p) { p->resourcePath = "/dl"; }, false},
        {[](CPartitionInfo* p) { p->fileName = "quiz.bin "; }, false},
        {[](CPartitionInfo* p) { p->fileSum = 0x56; }, false},
    };
    int row = 0;
    for (const auto& r : rows) {
        CPartitionInfo other = base;
        r.change(&other);
        EXPECT_EQ(base.Equals(other), r.equal) << row;
        EXPECT_EQ(other.Equals(base), r.equal) << row;
        ++row;
    }
    EXPECT_TRUE(base.Equals(base));
}

TEST_F(DownloadFixture, FetchSavesTheRequestAndEmptiesWorkOnlyWhenRenewed)
{
    FetcherLog log;
    wztest::WriteFile(Work("old.bin"), "x");
    ASSERT_EQ(Fetch(), 0); // first run: nothing saved, so renewed
    EXPECT_TRUE(log.Has("DownloadRequestFile is renewed. Cleanup WORKDIR...."));
    EXPECT_FALSE(wztest::FileExists(Work("old.bin")));
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/save/url")), server.Url("/request.txt"));
    std::string saved = wztest::ReadFile(root.Host("/var/skiff/save/sysinfo"));
    EXPECT_EQ(saved.substr(0, 13), "SectionName: ");
    EXPECT_NE(saved.find("\nGAME_ID=ABCD\n"), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 11), "SectionEnd\n");
    struct stat st;
    ASSERT_EQ(stat(root.Host("/var/skiff/save/sysinfo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0002, 0u); // never world-writable

    // The same request again (as after a restart): work stays, nothing is rewritten.
    log.Clear();
    wztest::WriteFile(Work("keep.bin"), "k");
    wztest::WriteFile(root.Host("/var/skiff/save/url"), "marker");
    ASSERT_EQ(Fetch(), 0);
    EXPECT_TRUE(wztest::FileExists(Work("keep.bin")));
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/save/url")), "marker");

    // Only the report settings differ: the saved copy is rewritten, work stays.
    delivery.report = "http://127.0.0.1:1/r";
    delivery.Publish(server);
    ASSERT_EQ(Fetch(), 0);
    EXPECT_TRUE(wztest::FileExists(Work("keep.bin")));
    EXPECT_NE(wztest::ReadFile(root.Host("/var/skiff/save/sysinfo")).find("REPORT=http"), std::string::npos);

    // A new download id empties work.
    delivery.downloadId = 13;
    delivery.Publish(server);
    ASSERT_EQ(Fetch(), 0);
    EXPECT_FALSE(wztest::FileExists(Work("keep.bin")));

    // A failed fetch leaves the slot empty.
    server.SetFault("/request.txt", Fault::STATUS, 500, 1);
    EXPECT_EQ(Fetch(), 1);
    EXPECT_EQ(request, nullptr);
    EXPECT_TRUE(log.Has("Failed to get DownloadRequestFile from HTTP server \"" + server.Url("/request.txt") + "\"."));
}

TEST_F(DownloadFixture, DamagedSavedCopyNeverCostsAFinishedDownload)
{
    ASSERT_EQ(Fetch(), 0);
    ASSERT_EQ(Fetcher_SetupDownload(&config, request.get(), &status), 0);
    DownloadAll();
    ASSERT_EQ(Fetcher_MergeParts(&config, request.get(), &status), 0);
    for (const char* damage : std::vector<const char*>{"SectionName: \nGAME_ID=AB", "", nullptr}) {
        if (damage) {
            wztest::WriteFile(root.Host("/var/skiff/save/sysinfo"), damage);
        } else {
            unlink(root.Host("/var/skiff/save/sysinfo").c_str());
        }
        ASSERT_EQ(Fetch(), 0);
        EXPECT_EQ(Fetcher_CheckMergedFiles(&config, request.get(), &status), 0);
        EXPECT_TRUE(wztest::FileExists(Work(delivery.SplitName(1, 0))));
    }
    // The saved copy is written again, so the next fetch compares as usual.
    CDownloadRequestInfo saved;
    EXPECT_EQ(Fetcher_LoadLocalRequest("/var/skiff/save/sysinfo", &saved), 0);
}

// [SECTION] split files

TEST_F(DownloadFixture, SetupFindsValidSplitsAndRemovesBadOnes)
{
    ASSERT_EQ(Fetch(), 0);
    wztest::WriteFile(Work(delivery.SplitName(1, 1)), delivery.Split(1, 1));
    wztest::WriteFile(Work(delivery.SplitName(2, 0)), "corrupt");
    FetcherLog log;
    ASSERT_EQ(Fetcher_SetupDownload(&config, request.get(), &status), 0);
    EXPECT_EQ(status.nb_ftd, 7);
    EXPECT_EQ(status.nb_dld, 1);
    EXPECT_EQ(status.split_state, (std::vector<uint8_t>{0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(status.split_sum[5], Delivery::Sum(delivery.Split(2, 0)));
    EXPECT_FALSE(wztest::FileExists(Work(delivery.SplitName(2, 0))));
    EXPECT_TRUE(
        log.Has("Invalid split binary file detected. removing \"/var/skiff/work/" + delivery.SplitName(2, 0) + "\""));
    EXPECT_TRUE(wztest::FileExists(Work(delivery.ChecksumName(1))));

    std::string host;
    std::string path;
    int port = 0;
    uint16_t sum = 0;
    // A partition without its checksum table leaves the record with no split files at all.
    ASSERT_EQ(Fetch(), 0);
    EXPECT_EQ(Fetcher_CheckSplitFile(&status, request.get(), config.workDir->c_str()), 1);
    EXPECT_EQ(status.nb_ftd, 0);
    EXPECT_EQ(status.nb_dld, 0);
    EXPECT_TRUE(status.split_state.empty());
    EXPECT_TRUE(log.Has("Failed to get checksum info while setup download status."));
    ASSERT_EQ(Fetcher_SetupDownload(&config, request.get(), &status), 0);
    ASSERT_EQ(Fetcher_SplitFileSource(&status, request.get(), 6, &host, &port, &path, &sum), 0);
    EXPECT_EQ(path, "/dl/" + delivery.SplitName(2, 1));
    EXPECT_EQ(port, server.Port());
    EXPECT_EQ(Fetcher_SplitFileSource(&status, request.get(), 7, &host, &port, &path, &sum), 1);
    EXPECT_EQ(Fetcher_SplitFileSource(&status, request.get(), -1, &host, &port, &path, &sum), 1);
}

TEST_F(DownloadFixture, ChecksumFileLengthAndSum)
{
    ASSERT_EQ(Fetch(), 0);
    CPartitionInfo& p = request->partitions[0];
    const std::string name = delivery.ChecksumName(1);
    const std::string sums = delivery.ChecksumFile(1);
    wztest::WriteFile(Work(name), sums + "trailing bytes are not read");
    p.ReadChecksumFile(config.workDir->c_str(), name.c_str(), true);
    ASSERT_TRUE(p.splitSums.has_value());
    EXPECT_EQ((*p.splitSums)[4], Delivery::Sum(delivery.Split(1, 4)));
    FetcherLog log;
    wztest::WriteFile(Work(name), sums.substr(0, sums.size() - 1));
    p.ReadChecksumFile(config.workDir->c_str(), name.c_str(), true);
    EXPECT_FALSE(p.splitSums.has_value());
    EXPECT_TRUE(log.Has("Failed to read checksum file \"/var/skiff/work/" + name + "\""));

    // A checksum file whose own sum is wrong on the server is not stored.
    unlink(Work(name).c_str());
    server.SetFault("/dl/" + name, Fault::FLIP_BYTE, 0, 1);
    EXPECT_EQ(Fetcher_LoadChecksum(&p, "S", config.workDir->c_str(), name.c_str()), 1);
    EXPECT_FALSE(wztest::FileExists(Work(name)));
    EXPECT_EQ(Fetcher_LoadChecksum(&p, "S", config.workDir->c_str(), name.c_str()), 0);
    EXPECT_EQ(wztest::ReadFile(Work(name)), sums);
}

TEST_F(DownloadFixture, DownloadStepSearchesFromTheCursorAndRetriesFailures)
{
    ASSERT_EQ(Fetch(), 0);
    ASSERT_EQ(Fetcher_SetupDownload(&config, request.get(), &status), 0);
    // Everything present except overall index 5, cursor beyond it: the search wraps.
    for (int g = 0; g < 7; ++g) {
        status.split_state[size_t(g)] = g == 5 ? 0 : 2;
    }
    Fetcher_SetDownloadCursor(6);
    const std::string path = "/dl/" + delivery.SplitName(2, 0);
    server.SetFault(path, Fault::FLIP_BYTE, 3, 1);
    FetcherLog log;
    EXPECT_EQ(Fetcher_DownloadParts(&config, request.get(), &status), 1);
    EXPECT_TRUE(log.Has("Failed to get split binaryFile(InvalidChecksum) [127.0.0.1 " + path + "]"));
    EXPECT_EQ(Fetcher_GetDownloadCursor(), 5);
    EXPECT_FALSE(wztest::FileExists(Work(delivery.SplitName(2, 0))));
    for (Fault f : {Fault::SHORT_BODY, Fault::CUT}) {
        server.SetFault(path, f, 0, 1);
        EXPECT_EQ(Fetcher_DownloadParts(&config, request.get(), &status), 1);
    }
    EXPECT_EQ(Fetcher_DownloadParts(&config, request.get(), &status), 0);
    EXPECT_EQ(wztest::ReadFile(Work(delivery.SplitName(2, 0))), delivery.Split(2, 0));
    EXPECT_EQ(Fetcher_DownloadParts(&config, request.get(), &status), 2);
    EXPECT_EQ(server.CountRequests(path), 4);
    EXPECT_EQ(status.io_error, 0);
}

TEST_F(DownloadFixture, MergeChecksSizesAndTheMergedSum)
{
    ASSERT_EQ(Fetch(), 0);
    ASSERT_EQ(Fetcher_SetupDownload(&config, request.get(), &status), 0);
    EXPECT_EQ(Fetcher_MergeParts(&config, request.get(), &status), 1); // splits missing
    DownloadAll();
    ASSERT_EQ(Fetcher_MergeParts(&config, request.get(), &status), 0); // the last split of each is shorter
    const std::string merged1 = root.Host("/var/skiff/work//.TMP_0012_7_quiz.bin");
    EXPECT_EQ(wztest::ReadFile(merged1), delivery.partitions[0].content);
    EXPECT_EQ(Fetcher_CheckMergedFiles(&config, request.get(), &status), 0);

    // A second split shorter than the first: the partition loses all its splits.
    FetcherLog log;
    wztest::WriteFile(Work(delivery.SplitName(1, 1)), "short");
    EXPECT_EQ(Fetcher_MergeParts(&config, request.get(), &status), 1);
    EXPECT_TRUE(log.Has("Deleting split binary files of merged file."));
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(wztest::FileExists(Work(delivery.SplitName(1, k)))) << k;
    }
    EXPECT_FALSE(wztest::FileExists(merged1));
    EXPECT_EQ(status.io_error, 0);

    // Splits that pass their own sums but not the merged one.
    ASSERT_EQ(Fetcher_SetupDownload(&config, request.get(), &status), 0);
    DownloadAll();
    request->partitions[1].fileSum ^= 1;
    log.Clear();
    EXPECT_EQ(Fetcher_MergeParts(&config, request.get(), &status), 1);
    EXPECT_TRUE(log.Has("Failed to making merged file.(ChecksumProblem) \"/var/skiff/work//.TMP_0012_7_pics.bin\""));
    EXPECT_FALSE(wztest::FileExists(Work(delivery.SplitName(2, 0))));
}

TEST_F(DownloadFixture, AMergedFileCutInsideItsZeroTailIsRefused)
{
    delivery.partitions[0].content = Delivery::Pattern(3000, 1) + std::string(2000, '\0');
    delivery.Publish(server);
    ASSERT_EQ(Fetch(), 0);
    ASSERT_EQ(Fetcher_SetupDownload(&config, request.get(), &status), 0);
    DownloadAll();
    ASSERT_EQ(Fetcher_MergeParts(&config, request.get(), &status), 0);
    EXPECT_FALSE(wztest::FileExists(Work(delivery.SplitName(1, 4) + ".tmp"))); // splits land whole
    EXPECT_EQ(Fetcher_MergedLength(config.workDir->c_str(), request.get(), 1), 5000);

    // As a power cut can leave it: the zeros at the end missing, the sum unchanged.
    const std::string merged = root.Host("/var/skiff/work//.TMP_0012_7_quiz.bin");
    ASSERT_EQ(truncate(merged.c_str(), 4100), 0);
    ASSERT_EQ(Delivery::Sum(wztest::ReadFile(merged)), Delivery::Sum(delivery.partitions[0].content));
    FetcherLog log;
    EXPECT_EQ(Fetcher_CheckMergedFiles(&config, request.get(), &status), 1);
    EXPECT_TRUE(log.Has("Invalid binary file detected.(LengthProblem) \"/var/skiff/work//.TMP_0012_7_quiz.bin\""));
    EXPECT_FALSE(wztest::FileExists(merged));
    // The next merge rebuilds it from the splits.
    ASSERT_EQ(Fetcher_MergeParts(&config, request.get(), &status), 0);
    EXPECT_EQ(wztest::ReadFile(merged), delivery.partitions[0].content);
    EXPECT_EQ(Fetcher_CheckMergedFiles(&config, request.get(), &status), 0);
}

TEST_F(DownloadFixture, CheckMergedFilesRemovesBadOnesQuietlyCountsMissingOnes)
{
    ASSERT_EQ(Fetch(), 0);
    FetcherLog log;
    EXPECT_EQ(Fetcher_CheckMergedFiles(&config, request.get(), &status), 1);
    EXPECT_TRUE(log.Lines().empty());
    const std::string merged = root.Host("/var/skiff/work//.TMP_0012_7_quiz.bin");
    wztest::WriteFile(merged, "wrong");
    wztest::WriteFile(root.Host("/var/skiff/work//.TMP_0012_7_pics.bin"), delivery.partitions[1].content);
    EXPECT_EQ(Fetcher_CheckMergedFiles(&config, request.get(), &status), 1);
    EXPECT_FALSE(wztest::FileExists(merged));
    EXPECT_TRUE(
        log.Has("Invalid temporary merged file detected.. removing \"/var/skiff/work//.TMP_0012_7_quiz.bin\"\n"));
    EXPECT_TRUE(wztest::FileExists(root.Host("/var/skiff/work//.TMP_0012_7_pics.bin")));
}

TEST_F(DownloadFixture, VersionFiles)
{
    wztest::WriteFile(root.Host("/var/skiff/dvd/version.txt"), "12\n");
    wztest::WriteFile(root.Host("/var/skiff/net/version.txt"), "  -3");
    wztest::WriteFile(root.Host("/var/skiff/deliver/version.txt"), "abc");
    FetcherLog log;
    status.dld_id = 77;
    Fetcher_ReadVersions(&status, &config, nullptr);
    EXPECT_EQ(status.dvd, 12);
    EXPECT_EQ(status.net, -3);
    EXPECT_EQ(status.deliver, -1);
    EXPECT_EQ(status.work, -1);
    EXPECT_EQ(status.order_time, 0);
    EXPECT_EQ(status.dld_id, 77);
    EXPECT_TRUE(
        log.Has("Failed to read deliverVersion File. \"" + SysRoot_Path("/var/skiff/deliver/version.txt") + "\""));
    unlink(root.Host("/var/skiff/dvd/version.txt").c_str());
    ASSERT_EQ(Fetch(), 0);
    Fetcher_ReadVersions(&status, &config, request.get());
    EXPECT_EQ(status.dvd, -1);
    EXPECT_EQ(status.work, 7);
    EXPECT_EQ(status.dld_id, 12);
    EXPECT_EQ(status.order_time, int32_t(Fetcher_RequestTime(request->orderTime)));

    // Image header: type nibble at 14, little-endian year and the date at 20-26.
    std::string image(32, '\0');
    image[14] = char(0x13);
    image[20] = char(2010 & 0xFF);
    image[21] = char(2010 >> 8);
    image[22] = 5;
    image[23] = 6;
    image[24] = 7;
    int32_t v = 0;
    wztest::WriteFile(root.Host("/img"), image);
    ASSERT_EQ(Fetcher_ImageVersion("/img", &v), 0);
    struct tm t {};
    t.tm_year = 110;
    t.tm_mon = 4;
    t.tm_mday = 6;
    t.tm_hour = 7;
    EXPECT_EQ(uint32_t(v), (3u << 27) | ((uint32_t(mktime(&t)) / 32) & 0x0EFFFFFFu));
    wztest::WriteFile(root.Host("/img"), "short");
    EXPECT_EQ(Fetcher_ImageVersion("/img", &v), -1);
    EXPECT_EQ(v, -1);
}

} // namespace
