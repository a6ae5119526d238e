// downloadsub_test.cpp -- lists, the transfer lock and pending count, a DAREDAZUV's pass against the
// stand-in wztransd, one LIVE list round over real HTTP, and the uploads of the book folder
#include "system/downloadsub.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "app/playlog/booklog.h"
#include "app/sysinfo.h"
#include "host/frameclock.h"
#include "host/sysroot.h"
#include "hostsim/sim_transd.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "system/internal/netmgr_testing.h"
#include "testing/http_server.h"
#include "testing/screenkit.h"
#include "testing/syncrecorder.h"

namespace {

using nettest::WaitFor;

std::string ReadSys(const std::string& sysPath)
{
    std::ifstream in(SysRoot_Path(sysPath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string("<none>");
}

void WriteSys(const std::string& sysPath, const std::string& text)
{
    const size_t slash = sysPath.rfind('/');
    SysRoot_MakeDirs(sysPath.substr(0, slash).c_str());
    std::ofstream(SysRoot_Path(sysPath), std::ios::binary) << text;
}

bool Exists(const std::string& sysPath) { return access(SysRoot_Path(sysPath).c_str(), F_OK) == 0; }

// A list reaches the disk under its temporary name before it is renamed into place, so a power
// cut leaves the old list or the new one.
void ExpectSyncedBeforeRename(const wztest::SyncRecorder& disk, const std::string& sysPath)
{
    const std::string list = SysRoot_Path(sysPath);
    const int synced = disk.Find("sync " + list + ".tmp");
    const int renamed = disk.Find("rename " + list + ".tmp " + list);
    ASSERT_GE(synced, 0) << sysPath;
    ASSERT_GE(renamed, 0) << sysPath;
    EXPECT_LT(synced, renamed) << sysPath;
}

// ---- lists ----

TEST(DownloadList, HostileLinesAreRefusedAndGoodOnesKept)
{
    struct Row {
        const char* line;
        bool good;
    };
    const Row rows[] = {
        {"12 quiz/pack001.tar", true},
        {"0 a", true},
        {"536870912 big.bin", true},
        {"536870913 huge.bin", false},
        {"99999999999999999999 huge.bin", false},
        {"12 ../etc/passwd", false},
        {"12 quiz/../../x", false},
        {"12 /etc/passwd", false},
        {"12 quiz/./a", false},
        {"12 quiz//a", false},
        {"12 quiz/", false},
        {"12 a\x01"
         "b",
         false},
        {"12 a b", false},
        {"-1 a", false},
        {"12", false},
        {"12 ", false},
        {"x12 a", false},
        {"12\ta", false},
    };
    for (const Row& r : rows) {
        DownloadEntry e;
        EXPECT_EQ(DownloadList_ParseLine(r.line, strlen(r.line), &e), r.good) << r.line;
    }
    DownloadEntry e;
    const std::string longest = "1 " + std::string(DOWNLOAD_PATH_MAX, 'a');
    EXPECT_TRUE(DownloadList_ParseLine(longest.data(), longest.size(), &e));
    EXPECT_FALSE(DownloadList_ParseLine((longest + "a").data(), longest.size() + 1, &e));

    wztest::StderrCapture log;
    const std::vector<DownloadEntry> parsed = DownloadList_Parse("5 a/b\r\n7 ../c\n\n9 d\n");
    EXPECT_EQ(parsed, (std::vector<DownloadEntry>{{5, "a/b"}, {9, "d"}}));
    EXPECT_TRUE(log.Contains("DownloadList: line 2 refused"));
    EXPECT_EQ(DownloadList_Format(parsed), "5 a/b\n9 d\n");
}

TEST(DownloadList, DiffersGivesTheMissingAndTheChangedInTheWantedOrder)
{
    const std::vector<DownloadEntry> wanted = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}};
    const std::vector<DownloadEntry> have = {{4, "d"}, {9, "b"}, {1, "a"}, {5, "e"}};
    EXPECT_EQ(DownloadList_Differs(wanted, have), (std::vector<DownloadEntry>{{2, "b"}, {3, "c"}}));
}

// ---- the transfer task ----

TEST(TransferTask, TheLockNeedsTheTaskIsOwnersAndFollowsNoLink)
{
    wztest::ScreenEnv env;
    SysRoot_MakeDirs("/var/tmp");
    EXPECT_EQ(Transfer_Lock(), 0) << "no transfer task";
    EXPECT_EQ(Transfer_GetPending(), 0);
    TransferTask_Create(env.Controller());
    ASSERT_EQ(Transfer_Lock(), 1);
    struct stat st;
    ASSERT_EQ(stat(SysRoot_Path("/var/tmp/transd.lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "not world-writable";
    EXPECT_EQ(Transfer_Unlock(), 1);
    EXPECT_FALSE(Exists("/var/tmp/transd.lock"));
    WriteSys("/var/tmp/other", "keep");
    ASSERT_EQ(symlink(SysRoot_Path("/var/tmp/other").c_str(), SysRoot_Path("/var/tmp/transd.lock").c_str()), 0);
    EXPECT_EQ(Transfer_Lock(), 0) << "a link at the lock's place is not followed";
    EXPECT_EQ(ReadSys("/var/tmp/other"), "keep");
    env.Controller()->KillChildren();
    env.Step();
    EXPECT_EQ(Transfer_Unlock(), 0);
}

// A DAREDAZUV online to the stand-in master, with the LIVE's wztransd on a share folder.
class FileListTest : public nettest_sys::StoreFixture {
protected:
    FileListTest()
    {
        mkdir(m_live.c_str(), 0755);
        TransferTask_SetPort(m_transd.Port());
        SysRoot_MakeDirs("/var/tmp");
        TransferTask_Create(m_env.Controller());
        DownloadTask_Create(m_env.Controller());
    }
    ~FileListTest() override
    {
        m_env.Controller()->KillChildren();
        m_env.Step();
        TransferTask_SetPort(0);
    }
    void Live(const std::string& rel, const std::string& bytes)
    {
        const std::string path = m_live + "/" + rel;
        std::string dir = path.substr(0, path.rfind('/'));
        std::string cmd;
        for (size_t at = m_live.size() + 1; at <= dir.size(); ++at) {
            if (at == dir.size() || dir[at] == '/') {
                mkdir(dir.substr(0, at).c_str(), 0755);
            }
        }
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Frames until the pass has run and the transfers are done.
    void RunPass()
    {
        FrameUntil([&] {
            m_env.Step();
            return DownloadTask_IsBusy() == 1 || DownloadTask_StartPass() == 1;
        });
        FrameUntil([&] {
            m_env.Step();
            return DownloadTask_IsBusy() == 0;
        });
    }
    std::vector<std::string> Asked()
    {
        std::vector<std::string> out;
        for (const std::string& p : m_transd.Requests()) {
            out.push_back(p.substr(strlen("/home/disk1/share/")));
        }
        return out;
    }

    wztest::ScreenEnv m_env;
    wztest::TempDir m_dir;
    std::string m_live = m_dir.Path() + "/live";
    CSimTransd m_transd{m_live};
};

TEST_F(FileListTest, CopiesExactlyTheMissingAndChangedFilesTwoAtATime)
{
    Live("quiz/a.dat", "aaaaa");
    Live("quiz/b.dat", "bbbbbbb");
    Live("quiz/c.dat", "ccc");
    Live("item/d.dat", "dd");
    Live("item/e.dat", "eeee");
    Live("list/daredazuv.lst", "5 quiz/a.dat\n7 quiz/b.dat\n3 quiz/c.dat\n2 item/d.dat\n4 item/e.dat\n");
    WriteSys("/home/disk1/share/quiz/a.dat", "aaaaa");
    WriteSys("/home/disk1/share/quiz/b.dat", "old");
    WriteSys("/home/disk1/share/list/cache.lst", "5 quiz/a.dat\n3 quiz/b.dat\n");
    m_transd.SetDelayMs(100);
    FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_ONLINE; });
    wztest::SyncRecorder disk;
    RunPass();
    ExpectSyncedBeforeRename(disk, "/home/disk1/share/list/cache.lst");
    std::vector<std::string> asked = Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "list/daredazuv.lst") << "the LIVE's list first";
    std::sort(asked.begin() + 1, asked.end());
    EXPECT_EQ(asked,
              (std::vector<std::string>{"list/daredazuv.lst", "item/d.dat", "item/e.dat", "quiz/b.dat", "quiz/c.dat"}));
    EXPECT_EQ(m_transd.MostAtOnce(), 2);
    EXPECT_EQ(ReadSys("/home/disk1/share/quiz/b.dat"), "bbbbbbb");
    EXPECT_EQ(ReadSys("/home/disk1/share/item/e.dat"), "eeee");
    EXPECT_EQ(ReadSys("/home/disk1/share/list/cache.lst"),
              "5 quiz/a.dat\n7 quiz/b.dat\n3 quiz/c.dat\n2 item/d.dat\n4 item/e.dat\n");
}

TEST_F(FileListTest, PendingCountsTheQueuedAndTheRunning)
{
    for (const char* f : {"quiz/a.dat", "quiz/b.dat", "quiz/c.dat"}) {
        Live(f, "x");
    }
    m_transd.SetDelayMs(300);
    FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_ONLINE; });
    SysRoot_MakeDirs("/home/disk1/share/quiz");
    for (const char* f :
         {"/home/disk1/share/quiz/a.dat", "/home/disk1/share/quiz/b.dat", "/home/disk1/share/quiz/c.dat"}) {
        ASSERT_EQ(Transfer_QueueDownload(f, "/home/disk1/share/quiz"), 1);
    }
    EXPECT_EQ(Transfer_GetPending(), 3);
    EXPECT_EQ(Transfer_QueueDownload("/etc/passwd", "/home/disk1/share/quiz"), 0) << "outside the transfer folders";
    m_env.Step();
    EXPECT_EQ(Transfer_GetPending(), 3) << "two running, one queued";
    FrameUntil([&] {
        m_env.Step();
        return Transfer_GetPending() == 0;
    });
    EXPECT_EQ(ReadSys("/home/disk1/share/quiz/c.dat"), "x");
}

TEST_F(FileListTest, NothingIsInstalledUnderAFreshLockAndTheNextPassBringsIt)
{
    Live("quiz/a.dat", "aaaaa");
    WriteSys("/home/disk1/share/list/daredazuv.lst", "5 quiz/a.dat\n");
    Live("list/daredazuv.lst", "5 quiz/a.dat\n");
    FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_ONLINE; });
    ASSERT_EQ(Transfer_Lock(), 1); // a reader of delivered files
    RunPass();
    EXPECT_FALSE(Exists("/home/disk1/share/quiz/a.dat"));
    EXPECT_EQ(ReadSys("/home/disk1/share/list/cache.lst"), "");
    Transfer_Unlock();
    RunPass();
    EXPECT_EQ(ReadSys("/home/disk1/share/quiz/a.dat"), "aaaaa");
    EXPECT_EQ(ReadSys("/home/disk1/share/list/cache.lst"), "5 quiz/a.dat\n");
}

TEST(DownloadLive, OneListRoundOverHttp)
{
    wztest::ScreenEnv env;
    env.SetBoard("ABCD12345678901", MACHINE_ROLE_LIVE);
    wztest::TestHttpServer server;
    NetEndpoints e = NetMgr_GetEndpoints();
    e.webPort = server.Port();
    NetMgr_SetEndpoints(&e);
    server.Serve("/~wz/share/list.txt", "5 quiz/a.dat\n3 quiz/sub/b.dat\n4 item/c.dat\n9 ../evil\n");
    server.Serve("/~wz/share/quiz/a.dat", "aaaaa");
    server.Serve("/~wz/share/quiz/sub/b.dat", "bbb");
    server.Serve("/~wz/share/item/c.dat", "cccc");
    WriteSys("/home/disk1/share/item/c.dat", "cccc"); // held already
    WriteSys("/home/disk1/share/quiz/old.dat", "xx"); // delivered before
    SysInfo_SetCenterAddress("127.0.0.1");
    TransferTask_Create(env.Controller());
    server.SetFault("/slow", wztest::Fault::SLOW_BODY, 50);
    server.Serve("/slow", "abc");
    ASSERT_EQ(Transfer_WebRequest("127.0.0.1", "/slow", "/home/disk1/share/slow.dat"), 1);
    EXPECT_EQ(Transfer_WebRequest("127.0.0.1", "/slow", "/home/disk1/share/slow.dat"), 0) << "one web job";
    EXPECT_EQ(Transfer_GetPending(), 1) << "the web job counts one";
    WaitFor([&] {
        env.Step();
        return Transfer_GetPending() == 0;
    });
    DownloadTask_Create(env.Controller());
    wztest::SyncRecorder disk;
    WaitFor([&] {
        env.Step();
        return DownloadTask_IsBusy() == 1;
    });
    WaitFor([&] {
        env.Step();
        return DownloadTask_IsBusy() == 0;
    });
    EXPECT_EQ(ReadSys("/home/disk1/share/quiz/a.dat"), "aaaaa");
    EXPECT_EQ(ReadSys("/home/disk1/share/quiz/sub/b.dat"), "bbb");
    EXPECT_EQ(server.CountRequests("/~wz/share/item/c.dat"), 0) << "what is held is not fetched again";
    EXPECT_FALSE(Exists("/home/disk1/evil"));
    EXPECT_EQ(ReadSys("/home/disk1/share/list/daredazuv.lst"),
              "5 quiz/a.dat\n2 quiz/old.dat\n3 quiz/sub/b.dat\n4 item/c.dat\n");
    ExpectSyncedBeforeRename(disk, "/home/disk1/share/list/daredazuv.lst");
    env.Controller()->KillChildren();
    env.Step();
    NetMgr_SetEndpoints(nullptr);
}

// ---- uploads ----

class UploadTest : public nettest_sys::StoreFixture {
protected:
    // An upload the master received: kind, name, offset, size, bytes.
    struct Piece {
        int32_t kind;
        std::string name;
        int32_t offset, size;
        std::string bytes;
    };
    UploadTest()
    {
        // The store server's answer to each book piece that asks for one: the reply code its file
        // was given (1 unless a test says otherwise; -1 none).
        m_master.SetHandler([this](const CFakeStoreMaster::Request& r, std::vector<CFakeStoreMaster::Reply>& out) {
            if (r.code != 68 || r.sendId == 0) {
                return false;
            }
            std::lock_guard<std::mutex> hold(m_lock);
            const auto it = m_answers.find(Parse(r).name);
            const int code = it != m_answers.end() ? it->second : UPLOAD_TAKEN;
            if (code >= 0) {
                out.push_back({68, CFakeStoreMaster::Pack("C", code)});
            }
            return true;
        });
    }
    void Answer(const std::string& name, int code)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_answers[name] = code;
    }
    static Piece Parse(const CFakeStoreMaster::Request& r)
    {
        Piece p{-1, "", 0, 0, ""};
        int32_t len = 0;
        static thread_local uint8_t block[NET_PACK_BLOCK_MAX];
        const std::string& m = r.message;
        if (UnPack(m.data() + NET_MSG_MIN, int(m.size()) - NET_MSG_MIN, "CZ", &p.kind, &len, block) != 1) {
            return p;
        }
        if (p.kind == UPLOAD_KIND_BOOK) {
            char sig[33], name[65];
            UnPack(block, len, "32S64SLL", sig, name, &p.offset, &p.size);
            p.name = name;
            p.bytes.assign(reinterpret_cast<const char*>(block) + 104, size_t(len - 104));
        } else {
            p.bytes.assign(reinterpret_cast<const char*>(block), size_t(len));
        }
        return p;
    }
    std::vector<Piece> Pieces()
    {
        std::vector<Piece> out;
        for (const auto& r : RequestsOf(68)) {
            if (Piece p = Parse(r); p.kind >= 0) {
                out.push_back(p);
            }
        }
        return out;
    }
    void Online()
    {
        FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_ONLINE; });
        WaitFor([&] { return m_master.IsConnected(); });
    }
    // Time passes on the manual clock (or as frames on the frame clock) while the link stays up: the
    // master sends something every half minute.
    void Wait(int64_t us, bool frames = false)
    {
        for (int i = 0; us > 0; ++i, us -= 30 * nettest_sys::kSec) {
            const int64_t step = us < 30 * nettest_sys::kSec ? us : 30 * nettest_sys::kSec;
            if (frames) {
                FrameClock_Pass(int32_t(step * 60 / nettest_sys::kSec));
            } else {
                m_clock.Advance(step);
            }
            ASSERT_TRUE(m_master.SendTo(9000 + i, {99, ""}));
            FrameUntil([&] { return Link().HasReply(9000 + i) == 1; });
            Link().Recv(9000 + i, NET_LAYOUT_HEADER "99E");
        }
    }
    std::string Book(const std::string& name) { return "/home/disk1/share/book/" + name; }

    wztest::ScopedSysRoot m_root;
    std::mutex m_lock;
    std::map<std::string, int> m_answers;
};

// The text of a gzip file's bytes.
std::string Inflated(const std::string& bytes)
{
    z_stream z = {};
    std::string out;
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        return out;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    char buf[4096];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof(buf);
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof(buf) - z.avail_out);
    }
    inflateEnd(&z);
    return r == Z_STREAM_END ? out : "<cut>";
}

// A cabinet killed in the middle of a play leaves its play log as text, which no close packs: the
// next start packs it, and the uploads send it whole.
TEST_F(UploadTest, APlayLogLeftByAKillGoesUpAfterTheNextStart)
{
    SysRoot_MakeDirs("/home/disk1/share/book");
    const pid_t child = fork();
    if (child == 0) {
        BookLog_Create();
        BookLog_Open();
        BookLog_Printf("Q1 A");
        BookLog_Printf("Q2 B");
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string name;
    DIR* d = opendir(SysRoot_Path(Book("")).c_str());
    ASSERT_NE(d, nullptr);
    while (const struct dirent* e = readdir(d)) {
        name = std::string(e->d_name).rfind("qlog_", 0) == 0 ? e->d_name : name;
    }
    closedir(d);
    ASSERT_EQ(name.substr(name.size() - 4), ".txt") << name;
    const std::string text = ReadSys(Book(name));
    ASSERT_EQ(text.substr(text.size() - 10), "Q1 A\nQ2 B\n") << "every line the play wrote, and no END";

    EXPECT_EQ(BookLog_PackLeftovers(), 1) << "the next start";
    Online();
    EXPECT_EQ(DownloadSub_UploadLogs(), 1);
    FrameUntil([&] { return DownloadSub_GetPendingUploads() == 0; });
    const std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].name, name + ".gz");
    EXPECT_EQ(Inflated(pieces[0].bytes), text);
    EXPECT_FALSE(Exists(Book(name)));
    EXPECT_FALSE(Exists(Book(name + ".gz"))) << "taken: gone";
}

TEST_F(UploadTest, BinAndWholeGzGoUpInPiecesAndGoOnceTakenTheRestStays)
{
    const std::string big(5000, 'z');
    WriteSys(Book("bk_1_ABCD_1.bin"), "binary");
    WriteSys(Book("qlog_x_01.txt"), "261218-030000\nAAGE01A1234\nEND\n");
    ASSERT_EQ(BookLog_GzipFile(SysRoot_Path(Book("qlog_x_01.txt"))), 1);
    const std::string gz = ReadSys(Book("qlog_x_01.txt.gz"));
    WriteSys(Book("qlog_cut_01.txt.gz"), gz.substr(0, gz.size() - 4));             // as a packing in place left it
    WriteSys(Book("qlog_y_01.txt.gz") + BOOKLOG_PACKING_SUFFIX, gz.substr(0, 12)); // a packing stopped
    WriteSys(Book("big.bin"), big);
    WriteSys(Book("a.gz.gz"), "twice");
    WriteSys(Book("notes.txt"), "text");
    WriteSys("/home/disk1/share/conf/signature.txt", "SIG-0001\nsecond line\n");
    NetMgr_ReadSignature();
    EXPECT_STREQ(NetMgr_GetSignature(), "SIG-0001");

    EXPECT_EQ(DownloadSub_UploadLogs(), 0) << "the link is not up: a refused send keeps its file";
    EXPECT_TRUE(Exists(Book("big.bin")));
    Online();
    EXPECT_EQ(DownloadSub_UploadLogs(), 3);
    EXPECT_TRUE(Exists(Book("big.bin"))) << "sent, not yet taken";
    EXPECT_EQ(DownloadSub_UploadLogs(), 0) << "what waits for its answers is not sent twice";
    FrameUntil([&] { return DownloadSub_GetPendingUploads() == 0; });
    const std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 7u);
    std::string joined;
    std::vector<int32_t> offsets;
    for (const Piece& p : pieces) {
        EXPECT_EQ(p.kind, UPLOAD_KIND_BOOK);
        EXPECT_NE(p.name, "qlog_cut_01.txt.gz") << "a cut copy never goes up";
        if (p.name == "big.bin") {
            joined += p.bytes;
            offsets.push_back(p.offset);
            EXPECT_EQ(p.size, 5000);
            EXPECT_LE(p.bytes.size(), size_t(UPLOAD_PIECE));
        }
        if (p.name == "qlog_x_01.txt.gz") {
            EXPECT_EQ(p.bytes, gz);
        }
    }
    EXPECT_EQ(joined, big) << "never cut";
    EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1024, 2048, 3072, 4096}));
    for (const char* gone : {"big.bin", "bk_1_ABCD_1.bin", "qlog_x_01.txt.gz", "qlog_y_01.txt.gz.tmp"}) {
        EXPECT_FALSE(Exists(Book(gone))) << gone;
    }
    for (const char* kept : {"qlog_cut_01.txt.gz", "a.gz.gz", "notes.txt"}) {
        EXPECT_TRUE(Exists(Book(kept))) << kept;
    }

    EXPECT_EQ(DownloadSub_SendStatusLine("VER 3.500"), 1);
    ASSERT_TRUE(m_master.WaitRequests(1 + 8));
    EXPECT_EQ(Pieces().back().kind, UPLOAD_KIND_STATUS);
    EXPECT_EQ(Pieces().back().bytes, std::string("VER 3.500", 10));
}

// The signature the uploads carry comes from a regular file only: a pipe or a link planted under
// the delivered share folder reads as no signature, at once.
TEST_F(UploadTest, TheSignatureIsReadFromARegularFileOnly)
{
    const std::string sig = "/home/disk1/share/conf/signature.txt";
    SysRoot_MakeDirs("/home/disk1/share/conf");
    WriteSys("/home/disk1/share/other.txt", "LINKED\n");
    ASSERT_EQ(mkfifo(SysRoot_Path(sig).c_str(), 0644), 0);
    NetMgr_ReadSignature();
    EXPECT_STREQ(NetMgr_GetSignature(), "");
    unlink(SysRoot_Path(sig).c_str());
    ASSERT_EQ(symlink(SysRoot_Path("/home/disk1/share/other.txt").c_str(), SysRoot_Path(sig).c_str()), 0);
    NetMgr_ReadSignature();
    EXPECT_STREQ(NetMgr_GetSignature(), "");
}

// A file goes only once the store server took every one of its pieces: a piece refused, no answer
// in time or the link lost before the answers keeps the file, and the next run sends it again.
TEST_F(UploadTest, AnUploadNotConfirmedStays)
{
    Online();
    WriteSys(Book("refused.bin"), std::string(1500, 'r')); // two pieces
    WriteSys(Book("silent.bin"), "s");
    WriteSys(Book("taken.bin"), "t");
    Answer("refused.bin", 0);
    Answer("silent.bin", -1);
    wztest::StderrCapture log;
    ASSERT_EQ(DownloadSub_UploadLogs(), 3);
    FrameUntil([&] { return DownloadSub_GetPendingUploads() == 1; });
    EXPECT_FALSE(Exists(Book("taken.bin")));
    EXPECT_TRUE(Exists(Book("refused.bin")));
    Wait(UPLOAD_ANSWER_MICRO - nettest_sys::kSec);
    Frame();
    EXPECT_EQ(DownloadSub_GetPendingUploads(), 1) << "still in time";
    Wait(nettest_sys::kSec);
    Frame();
    EXPECT_EQ(DownloadSub_GetPendingUploads(), 0);
    EXPECT_TRUE(Exists(Book("silent.bin")));
    const std::string text = log.Take();
    EXPECT_NE(text.find("UploadLogs: refused.bin not taken (0), kept"), std::string::npos) << text;
    EXPECT_NE(text.find("UploadLogs: silent.bin not answered, kept"), std::string::npos) << text;

    // The link lost while the answers are due.
    Answer("refused.bin", -1);
    EXPECT_EQ(DownloadSub_UploadLogs(), 2);
    m_master.Drop();
    FrameUntil([&] { return NetMgr_GetLinkState() != NETLINK_ONLINE; });
    Frame();
    EXPECT_EQ(DownloadSub_GetPendingUploads(), 0);
    EXPECT_TRUE(Exists(Book("refused.bin")));
    EXPECT_TRUE(Exists(Book("silent.bin")));
}

// In lock-step the answers are awaited sixty seconds of frames: the machine's clock running on (a
// slow machine's frames) times out none.
TEST_F(UploadTest, OnTheFrameClockAnAnswerIsAwaitedSixtySecondsOfFrames)
{
    struct FrameClock {
        FrameClock() { FrameClock_Start(); }
        ~FrameClock() { FrameClock_Stop(); }
    } frameClock;
    Online();
    WriteSys(Book("silent.bin"), "s");
    Answer("silent.bin", -1);
    ASSERT_EQ(DownloadSub_UploadLogs(), 1);
    FrameUntil([&] { return DownloadSub_GetPendingUploads() == 1; });
    Wait(10 * UPLOAD_ANSWER_MICRO);
    Frame();
    EXPECT_EQ(DownloadSub_GetPendingUploads(), 1) << "ten minutes of the machine's, no frame";
    Wait(UPLOAD_ANSWER_MICRO - nettest_sys::kSec, true);
    Frame();
    EXPECT_EQ(DownloadSub_GetPendingUploads(), 1) << "59 s of frames";
    Wait(nettest_sys::kSec, true);
    Frame();
    EXPECT_EQ(DownloadSub_GetPendingUploads(), 0) << "60 s of frames";
    EXPECT_TRUE(Exists(Book("silent.bin")));
}

TEST_F(UploadTest, TheStatusLineGoesUpAnHourAfterTheLinkCameUp)
{
    NetMgr_SetStatusLineSource([](char* buffer, int size) { snprintf(buffer, size_t(size), "LINE 1"); });
    FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_ONLINE; });
    // The link is up once its connect completes; the master takes the connection on its own thread.
    WaitFor([&] { return m_master.IsConnected(); });
    // Half a minute at a time, each step's message taken, so the link stays up.
    for (int i = 0; i < 119; ++i) {
        m_clock.Advance(30 * nettest_sys::kSec);
        ASSERT_TRUE(m_master.SendTo(9000 + i, {99, ""}));
        FrameUntil([&] { return Link().HasReply(9000 + i) == 1; });
        Link().Recv(9000 + i, NET_LAYOUT_HEADER "99E");
    }
    EXPECT_TRUE(Pieces().empty());
    m_clock.Advance(31 * nettest_sys::kSec);
    Frame();
    EXPECT_EQ(NetMgr_GetLinkState(), NETLINK_ONLINE);
    ASSERT_TRUE(m_master.WaitRequests(2));
    WaitFor([&] { return !Pieces().empty(); });
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0].kind, UPLOAD_KIND_STATUS);
    EXPECT_EQ(Pieces()[0].bytes, std::string("LINE 1", 7));
    NetMgr_SetStatusLineSource(nullptr);
}

} // namespace
