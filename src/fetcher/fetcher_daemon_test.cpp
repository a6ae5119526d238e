// fetcher_daemon_test.cpp -- wzskiffd as a real process: options and exit codes, the daemon fetching
// a delivery while polled over UDP and steered over TCP, a restart that resumes, daemon start with
// its pid file, and update mode switching versions, also across two file systems
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "fetcher/fetcher_main.h"
#include "fetcher/testkit/delivery_testing.h"
#include "fetcher/testkit/fetcher_testing.h"
#include "testing/http_server.h"
#include "testing/paths_testing.h"
#include "testing/proctree.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The daemon as the build wrote it.
std::string Daemon() { return wztest::BuildPath("src/fetcher/wzskiffd"); }

using fetchertest::Delivery;
using wztest::Fault;
using wztest::TestHttpServer;

// Owns one started process: whatever way a test ends, the destructor kills and reaps it, so no
// daemon keeps the ports or the root for the next test.
struct Process {
    pid_t pid = -1;
    std::string output; // file holding standard output and error
    ~Process()
    {
        // The guard matters beyond tidiness: kill with a pid of -1 would signal every process the
        // user may signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Exit code, or -1 when it did not end within waitMs.
    int Wait(int waitMs = 30000)
    {
        // Polls every 10 ms, so the default of 30000 ms means 3000 tries. WNOHANG keeps a hanging
        // daemon from hanging the test.
        for (int i = 0; i < waitMs / 10; ++i) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                // Once reaped, the number may be given to another process, so the destructor must
                // not use it any more.
                pid = -1;
                // An end by signal is reported as a shell does it, for example 128 + 9 = 137 for
                // SIGKILL, which keeps it apart from the daemon's own exit codes.
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            usleep(10000);
        }
        return -1;
    }
    // Reads the file anew on each call, so a test can poll it while the process is still writing.
    std::string Output() const { return wztest::ReadFile(output); }
};

struct DaemonFixture : ::testing::Test {
    fetchertest::FetcherRoot root;
    TestHttpServer server;
    Delivery delivery;

    DaemonFixture()
    {
        // 20000 bytes in splits of 1000 make 20 files and 3000 bytes make 3, which gives the 23
        // splits the status checks below expect.
        delivery.partitions = {{"quiz.bin", Delivery::Pattern(20000, 1), 1000},
                               {"pics.bin", Delivery::Pattern(3000, 2), 1000}};
        delivery.downloadId = 4000; // below DLID_THRESHOLD 5000: a NET delivery
        // Comes after the fields are filled in. A test that changes the delivery afterwards has to
        // publish it again.
        delivery.Publish(server);
    }
    std::unique_ptr<Process> Start(std::vector<std::string> args)
    {
        auto p = std::make_unique<Process>();
        // Each start in a test uses this same file and truncates it, so the output of an earlier
        // process has to be checked before the next one starts.
        p->output = root.Host("/out.txt");
        args.insert(args.begin(), Daemon());
        // The pointers refer to the strings in args, which is this function's own copy and must
        // not change from here on.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        // The test's own settings go in first and inherited ones of the same names are left out
        // below, so the daemon finds each name once and works under the test's root.
        std::vector<std::string> env = {"WZ_SYSROOT=" + root.root.Path(), "ASAN_OPTIONS=detect_leaks=0"};
        for (char** e = environ; *e; ++e) {
            // 11 and 13 are the lengths of the two names with their equals sign, so a longer name
            // with the same beginning is still passed on.
            if (strncmp(*e, "WZ_SYSROOT=", 11) != 0 && strncmp(*e, "ASAN_OPTIONS=", 13) != 0) {
                env.emplace_back(*e);
            }
        }
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        // The path, arguments and environment are all built before the fork. After it the child
        // has only the forking thread, and a lock held by another one, such as the allocator's,
        // would never be released.
        const std::string daemon = Daemon();
        // Taken before the fork, because getpid in the child would give the child's own number.
        const pid_t test = getpid();
        p->pid = fork();
        if (p->pid == 0) {
            wztest::TieToParent(test);
            const int fd = open(p->output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Both streams share one open file and so one write position, which keeps them from
            // overwriting each other.
            dup2(fd, 1);
            dup2(fd, 2);
            execve(daemon.c_str(), argv.data(), envp.data());
            // Reached only when execve fails. _exit skips the exit handlers and buffered output
            // inherited from the test, and 127 differs from the codes the tests expect.
            _exit(127);
        }
        EXPECT_GT(p->pid, 0);
        return p;
    }
    // Polls the status port until the download state is reached; the last reply.
    std::string WaitForState(int state, int waitMs = 30000)
    {
        std::string reply;
        // 30000 ms gives 600 tries, each a query and a pause. After the last one the latest reply
        // is returned whatever its state, so the caller has to check it.
        for (int i = 0; i < waitMs / 50; ++i) {
            reply = fetchertest::QueryStatus(root.statusPort, 1, 50);
            // A full reply has 47 bytes, and the download state is the last of them, at index 46.
            if (reply.size() == 47 && reply[46] == char(state)) {
                return reply;
            }
            usleep(20000);
        }
        return reply;
    }
};

TEST_F(DaemonFixture, OptionsUsageAndExitCodes)
{
    struct Row {
        std::vector<std::string> args;
        int code;
        const char* line;
    } rows[] = {
        {{"-x"}, 1, "skiffd for CORVANTIS ver.2.20"},
        {{"-"}, 1, "  -D       not become a daemon"},
        {{"/etc/skiffd.conf", "/etc/other"}, 1, " Usage: skiffd [options] [/etc/skiffd.conf]"},
        {{"-s"}, 1, "* -s num   board serial number"},
        {{"-a", "abc", "-s", "1"}, 1, "  -a time  authorize time"},
        {{"-u", "/etc/skiffd.conf"}, 1, "Board serial number is not specified."},
        {{"-u", "-s", "1", "/etc/none.conf"}, 1, "Failed to read ini File. \"<root>/etc/none.conf\""},
        {{"--help"}, 1, "* -s num   board serial number"},
        {{"-s", "1", "--help"}, 1, "unknown option \"--help\""},
        {{"-u", "-s", "1", "-a", "0", "-t", "0", "/etc/skiffd.conf"}, 0, "Update BinaryMode."},
        // Each refused value is named, before the usage.
        {{"-u", "-s", "", "/etc/skiffd.conf"}, 1, "-s \"\": not a serial number (printable, no space)"},
        {{"-u", "-s", "1\r\nHost: x", "/etc/skiffd.conf"}, 1, "  -D       not become a daemon"},
        {{"-u", "-s", "1", "-d", "", "/etc/skiffd.conf"}, 1, "-d \"\": not an http:// URL with a host"},
        {{"-u", "-s", "1", "-a", "-1"}, 1, "-a \"-1\": not a number of seconds in 0 to 2147483647"},
        {{"-u", "-s", "1", "-t", "4294967296"}, 1, "-t \"4294967296\": not a number of seconds in 0 to 2147483647"},
        {{"-x", "-s", "1"}, 1, "unknown option \"-x\""},
        {{"-u", "-s", "1", "-a", "2147483647", "-t", "2147483647", "/etc/skiffd.conf"}, 0, "Update BinaryMode."},
    };
    for (const Row& r : rows) {
        auto p = Start(r.args);
        // Only the first argument is printed on a failure, which is enough to narrow the row down
        // but not always to name it.
        EXPECT_EQ(p->Wait(), r.code) << r.args[0];
        // A path is named where it was looked for, under the root.
        std::string line = r.line;
        // The root is a different folder in each run, so the table holds a marker that is replaced
        // here.
        if (line.find("<root>") != std::string::npos) {
            line.replace(line.find("<root>"), 6, root.root.Path());
        }
        // The added line end means the text must run to the end of an output line, so a longer
        // message with the same beginning does not pass.
        EXPECT_NE(p->Output().find(line + "\n"), std::string::npos) << line << "\n" << p->Output();
    }
}

// Each option's value is refused outside what it means, the last value of each side of a bound
// taken: -s the User-Agent (printable, no space), -d an http URL with a host, -a and -t seconds that
// the record's 32 signed bits hold.
TEST(FetcherOptions, EachValueIsTakenWithinItsRangeAndRefusedOutsideIt)
{
    // The rows sit on both sides of each bound. '!' and '~' are the first and last printable
    // characters after the space, and 0x7f follows '~'. 4294967296 would become 0 if it were cut
    // to 32 bits, so it shows that the range is checked before any narrowing.
    const struct {
        const char* option;
        const char* value;
        bool taken;
    } rows[] = {
        {"-s", "A1234-5678901", true},
        {"-s", "~!", true},
        {"-s", "", false},
        {"-s", "AB 12", false},
        {"-s", "AB\n12", false},
        {"-s", "AB\x7f", false},
        {"-s", "\xa0", false},
        {"-d", "http://127.0.0.1:8080/u", true},
        {"-d", "http://h/", true},
        {"-d", "http://h:65535/", true},
        {"-d", "", false},
        {"-d", "http:///path", false},
        {"-d", "http://h", false},
        {"-d", "https://h/", false},
        {"-d", "http://h:0/", false},
        {"-d", "http://h:65536/", false},
        {"-d", "http://h/a b", false},
        {"-d", "http://h/\r\nX: y", false},
        {"-a", "0", true},
        {"-a", "2147483647", true},
        {"-a", "2147483648", false},
        {"-a", "4294967295", false},
        {"-a", "4294967296", false},
        {"-a", "-1", false},
        {"-a", "", false},
        {"-a", "12s", false},
        {"-t", "0", true},
        {"-t", "2147483647", true},
        {"-t", "2147483648", false},
        {"-t", "-1", false},
        {"-t", "+1", false},
        {"-t", " 1", false},
    };
    for (const auto& r : rows) {
        // Copies are needed because argv takes writable characters, while the table holds
        // literals.
        std::string option = r.option, value = r.value, name = "wzskiffd";
        char* argv[] = {name.data(), option.data(), value.data(), nullptr};
        FetcherOptions o;
        std::string why;
        ASSERT_EQ(Fetcher_ParseOptions(3, argv, &o, &why), r.taken ? 0 : 1) << r.option << " " << r.value;
        if (!r.taken) {
            // rfind from position 0 tests for a beginning: the reason must open with the option
            // and the quoted value, as in -a "-1": and then the explanation.
            EXPECT_EQ(why.rfind(option + " \"" + value + "\": ", 0), 0u) << why;
            continue;
        }
        switch (r.option[1]) {
        case 's': EXPECT_EQ(o.serial, std::optional<std::string>(r.value)); break;
        case 'd': EXPECT_EQ(o.url, std::optional<std::string>(r.value)); break;
        // stoul cannot throw here, because refused values have already left the loop body and the
        // accepted ones are plain digits.
        case 'a': EXPECT_EQ(o.authTime, uint32_t(std::stoul(r.value))); break;
        default: EXPECT_EQ(o.serverTime, uint32_t(std::stoul(r.value))); break;
        }
    }
}

TEST_F(DaemonFixture, FetchesOverHttpAnswersStatusTakesCommandsAndResumesAfterRestart)
{
    // The last split of the delivery cannot be had yet: the daemon stays on it and retries.
    const std::string missing = "/dl/" + delivery.SplitName(2, 2);
    // Partitions count from 1 and splits from 0, so this is the third and last split of pics.bin.
    // The other 20 + 2 = 22 can be fetched.
    server.SetFault(missing, Fault::STATUS, 500);
    const std::vector<std::string> args = {"-D", "-s", "A-23-456789012",           "-a",
                                           "5",  "-d", server.Url("/request.txt"), "/etc/skiffd.conf"};
    auto p = Start(args);
    std::string reply;
    // Waits for the count of 22 and not just for the downloading state, which would already hold
    // while earlier splits are still missing.
    for (int i = 0; i < 600; ++i) {
        reply = fetchertest::QueryStatus(root.statusPort, 1, 50);
        if (reply.size() == 47 && fetchertest::ReplyField(reply, 25) == 22) {
            break;
        }
        usleep(20000);
    }
    ASSERT_EQ(reply.size(), 47u) << p->Output();
    EXPECT_EQ(reply[46], 3);                           // downloading
    EXPECT_EQ(fetchertest::ReplyField(reply, 21), 23); // nb_ftd
    EXPECT_EQ(fetchertest::ReplyField(reply, 25), 22); // nb_dld
    EXPECT_EQ(fetchertest::ReplyField(reply, 9), 7);   // work
    EXPECT_EQ(fetchertest::ReplyField(reply, 29), 5);  // last_sysa
    EXPECT_EQ(fetchertest::ReplyField(reply, 41), 4000);
    // The serial without its first '-', cut to 11 characters, is the User-Agent.
    auto reqs = server.Requests();
    ASSERT_FALSE(reqs.empty());
    // "A-23-456789012" becomes "A23-456789012" and its first 11 characters are "A23-4567890". The
    // line end in the search proves that nothing follows the cut.
    EXPECT_NE(reqs[0].head.find("User-Agent: A23-4567890\n"), std::string::npos);

    // PAUSE stops the retries; SIGTERM ends the daemon with 0.
    ASSERT_TRUE(fetchertest::SendCommand(root.commandPort, "PAUSE 1\r\n"));
    // The command port sends no reply, so the log is the sign that the command was carried out; it
    // is polled for about 2 seconds.
    for (int i = 0; i < 100 && p->Output().find("Pause ...") == std::string::npos; ++i) {
        usleep(20000);
    }
    EXPECT_NE(p->Output().find("Command: PAUSE 1\n"), std::string::npos);
    kill(p->pid, SIGTERM);
    // A 0 shows that the daemon handles the signal and leaves by itself; being ended by it would
    // give 128 + 15 = 143.
    EXPECT_EQ(p->Wait(), 0);

    // Restart: the 22 valid splits are found again and only the missing one is fetched.
    server.ClearFaults();
    // Forgets the first run's requests, so the counts below belong to the restarted daemon alone.
    server.ClearRequests();
    auto again = Start(args);
    reply = WaitForState(4);
    ASSERT_EQ(reply.size(), 47u) << again->Output();
    EXPECT_EQ(fetchertest::ReplyField(reply, 25), 23);
    // Exactly one request: the split is fetched, and not fetched again once it is valid.
    EXPECT_EQ(server.CountRequests(missing), 1);
    EXPECT_EQ(server.CountRequests("/dl/" + delivery.SplitName(1, 0)), 0);
    EXPECT_EQ(server.CountRequests("/dl/" + delivery.ChecksumName(1)), 0);
    // The merged file is named after the download id, the game version and the file, here 4000, 7
    // and quiz.bin.
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/work//.TMP_4000_7_quiz.bin")), delivery.partitions[0].content);
    kill(again->pid, SIGTERM);
    EXPECT_EQ(again->Wait(), 0);
}

TEST_F(DaemonFixture, BecomesADaemonWithAPidFile)
{
    // Without -D the started process only launches the daemon. The daemon itself is not held by
    // the Process object, so the test has to find and end it through the pid file.
    auto p = Start({"-s", "1", "/etc/skiffd.conf"});
    EXPECT_EQ(p->Wait(), 0); // the starting process ends at once
    std::string pidText;
    // The starting process may end before the file is written, so an absent or empty file just
    // means another try, for up to 5 seconds.
    for (int i = 0; i < 500 && pidText.empty(); ++i) {
        pidText = wztest::ReadFile(root.Host("/var/run/wzskiffd.pid"));
        usleep(10000);
    }
    ASSERT_FALSE(pidText.empty());
    pid_t daemon = pid_t(atoi(pidText.c_str()));
    // atoi gives 0 for text without a number, and kill with 0 would signal the test's own process
    // group.
    ASSERT_GT(daemon, 1);
    // Without -d it stops at once and keeps answering.
    std::string reply = WaitForState(7);
    EXPECT_EQ(reply.size(), 47u);
    EXPECT_EQ(kill(daemon, SIGTERM), 0);
    // Signal 0 sends nothing and only asks whether the process exists. waitpid is no use here, as
    // the daemon is not a child of the test.
    for (int i = 0; i < 500 && kill(daemon, 0) == 0; ++i) {
        usleep(10000);
    }
    EXPECT_NE(kill(daemon, 0), 0);
}

// [SECTION] update mode

struct UpdateFixture : DaemonFixture {
    // Takes -u, where the started process does the switch itself, or -U, which hands it to an
    // updater process.
    std::vector<std::string> Args(const char* mode) const
    {
        return {mode, "-s", "1", "-d", server.Url("/request.txt"), "/etc/skiffd.conf"};
    }
    // Lays the merged files into the work folder as the daemon leaves them (no saved request).
    void PlaceMerged()
    {
        for (size_t i = 0; i < delivery.partitions.size(); ++i) {
            char name[128];
            // For id 4000, version 7 and quiz.bin this gives /.TMP_4000_7_quiz.bin. The id is read
            // now, so a test that changes it must do so before calling this.
            snprintf(name, sizeof(name), "/.TMP_%04d_%d_%s", delivery.downloadId, delivery.gameVer,
                     delivery.partitions[i].fileName.c_str());
            wztest::WriteFile(root.Work(name), delivery.partitions[i].content);
        }
    }
};

TEST_F(UpdateFixture, NetSwitchWritesVersionAndLinksThenIsDone)
{
    PlaceMerged();
    // A file the delivery does not contain. It has to be gone afterwards, which shows that a
    // switch replaces the content of the net folder and does not add to it.
    wztest::WriteFile(root.Host("/var/skiff/net/old.bin"), "old");
    auto p = Start(Args("-u"));
    // The exit code tells what was switched: 2 here for a NET delivery, 3 in the etc test, and 0
    // when there was nothing to switch.
    ASSERT_EQ(p->Wait(), 2) << p->Output();
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/quiz.bin")), delivery.partitions[0].content);
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/version.txt")), "7");
    EXPECT_FALSE(wztest::FileExists(root.Host("/var/skiff/net/old.bin")));
    struct stat st;
    // lstat looks at the entry itself; stat would follow the link and report the regular file
    // behind it.
    ASSERT_EQ(lstat(root.Work("/.TMP_4000_7_pics.bin").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(wztest::FileExists(root.Host("/var/skiff/save/sysinfo")));
    EXPECT_TRUE(wztest::FileExists(root.Host("/var/skiff/etc/00FILES.LST")));
    // A second run finds the request renewed, empties the work folder and switches nothing.
    auto again = Start(Args("-u"));
    EXPECT_EQ(again->Wait(), 0);
    EXPECT_FALSE(wztest::FileExists(root.Work("/.TMP_4000_7_pics.bin")));
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/version.txt")), "7");
}

TEST_F(UpdateFixture, EtcDeliveryIsPlacedWithoutLinksOrVersion)
{
    // 5000 is the threshold itself, so the bound belongs to the etc side: 4999 would still be a
    // NET delivery. Publishing again puts the new id into the request that is served.
    delivery.downloadId = 5000;
    delivery.Publish(server);
    PlaceMerged();
    // Unlike old.bin in the net folder, this file must stay, and the list below has to name it
    // beside the new ones.
    wztest::WriteFile(root.Host("/var/skiff/etc/keep.txt"), "k");
    auto p = Start(Args("-u"));
    ASSERT_EQ(p->Wait(), 3) << p->Output();
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/etc/pics.bin")), delivery.partitions[1].content);
    EXPECT_FALSE(wztest::FileExists(root.Work("/.TMP_5000_7_pics.bin")));
    EXPECT_NE(p->Output().find("CREATE SYMLINK /var/skiff/work//.TMP_5000_7_pics.bin AS /var/skiff/etc/pics.bin\n"),
              std::string::npos)
        << p->Output();
    EXPECT_FALSE(wztest::FileExists(root.Host("/var/skiff/etc/version.txt")));
    std::string list = wztest::ReadFile(root.Host("/var/skiff/etc/00FILES.LST"));
    for (const char* name : {"keep.txt\n", "quiz.bin\n", "pics.bin\n"}) {
        EXPECT_NE(list.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(list.find("00FILES"), std::string::npos);
    // All three names were found and the length equals theirs, 3 x 9 = 27 characters, so the list
    // holds nothing else.
    EXPECT_EQ(list.size(), strlen("keep.txt\nquiz.bin\npics.bin\n"));
}

// The work folder on tmpfs, the target on disk: moves become copies.
struct CrossDeviceFixture : UpdateFixture {
    std::string shm;
    void SetUp() override
    {
        char templ[] = "/dev/shm/wzfetch.XXXXXX";
        // The preparation is in SetUp because a failing ASSERT returns from its function, which a
        // constructor does not allow.
        ASSERT_NE(mkdtemp(templ), nullptr);
        shm = templ;
        // rmdir removes only an empty folder, so this also checks that nothing was in the work
        // folder before the link takes its place.
        ASSERT_EQ(rmdir(root.Host("/var/skiff/work").c_str()), 0);
        ASSERT_EQ(symlink(shm.c_str(), root.Host("/var/skiff/work").c_str()), 0);
        // Must come after the link is made, so that the files land on the other file system.
        // rename cannot move them from there, which forces the copy.
        PlaceMerged();
    }
    void TearDown() override
    {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(shm, ec);
    }
};

TEST_F(CrossDeviceFixture, CopiesAcrossFileSystems)
{
    auto p = Start(Args("-u"));
    ASSERT_EQ(p->Wait(), 2) << p->Output();
    EXPECT_NE(p->Output().find("MOVING /var/skiff/work//.TMP_4000_7_quiz.bin TO /var/skiff/net/quiz.bin\n"),
              std::string::npos);
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/quiz.bin")), delivery.partitions[0].content);
    // The temporary name beside the target must not be left over once the copy is complete.
    EXPECT_FALSE(wztest::FileExists(root.Host("/var/skiff/net/quiz.bin.tmp")));
    EXPECT_EQ(wztest::ReadFile(shm + "/.TMP_4000_7_quiz.bin"), delivery.partitions[0].content); // through the link
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/version.txt")), "7");
}

TEST_F(CrossDeviceFixture, ImmediateModeHandsTheCopyToAnUpdaterProcess)
{
    auto p = Start(Args("-U"));
    // This is the end of the starting process only. The updater may still be copying, which is why
    // the version file is polled below.
    ASSERT_EQ(p->Wait(), 2) << p->Output();
    std::string version;
    for (int i = 0; i < 1000 && version.empty(); ++i) {
        version = wztest::ReadFile(root.Host("/var/skiff/net/version.txt"));
        usleep(10000);
    }
    EXPECT_EQ(version, "7");
    // Read once and without waiting, so it relies on the updater writing version.txt only after
    // the files are in place.
    EXPECT_EQ(wztest::ReadFile(root.Host("/var/skiff/net/pics.bin")), delivery.partitions[1].content);
}

} // namespace
