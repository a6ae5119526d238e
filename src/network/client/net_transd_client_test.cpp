// net_transd_client_test.cpp -- file transfers against a stand-in wztransd on loopback
#include "network/client/net_transd_client.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>

#include "host/sysroot.h"
#include "network/system/net_byteorder.h"
#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

// Runs the real client pool against a daemon played by the test over loopback sockets. The fixture
// gives each test its own file root, a manual clock, a listening socket and a pool pointed at that
// socket's port. A test starts a transfer, accepts the connection as a TransdPeer, checks the
// request byte for byte, then sends, reads or closes by hand. Closing the peer is what ends a
// normal transfer, so results are checked after WaitDone. Time-outs and lock ages depend on the
// manual clock, not on real waiting.
constexpr int64_t kT0 = int64_t(1236182523) * 1000000;
constexpr int64_t kSec = 1000000;
// Lies inside the transfer folder, or the client would refuse it before connecting. Its base name,
// c.bin, is the name the tests look for in kLocalDir.
const char kRemote[] = "/home/disk1/share/a/b/c.bin";
const char kLocalDir[] = "/home/disk1/share/dl";

std::string Be32(uint32_t v)
{
    uint8_t b[4];
    NetPutBe32(b, v);
    return std::string(reinterpret_cast<char*>(b), 4);
}

std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        // The i / 251 part makes 16384-byte chunks differ. i * 7 alone repeats every 256 bytes, so
        // swapped chunks would go unnoticed; with it, byte 0 is 0 and byte 16384 is 65.
        s[i] = char((i * 7 + i / 251) & 0xFF);
    }
    return s;
}

// The daemon's side of one connection, driven step by step by the test.
struct TransdPeer {
    int fd = -1;
    ~TransdPeer() { Close(); }
    void Close()
    {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    std::string Read(size_t n)
    {
        std::string s(n, '\0');
        // A failed read gives a text that does not match the expected bytes, so the comparison in
        // the test fails visibly.
        return nettest::RecvAll(fd, s.data(), n) ? s : "<none>";
    }
    // Drops the zero padding of a 128-byte field.
    static std::string Text(const std::string& field) { return field.substr(0, field.find('\0')); }
    void Send(const std::string& bytes) { nettest::SendAll(fd, bytes.data(), bytes.size()); }
    // Sends the file's size and its bytes in chunks of at most 16384, the daemon's way.
    void SendFile(const std::string& bytes)
    {
        Send(Be32(uint32_t(bytes.size())));
        // For an empty file the loop does not run and only the size goes out.
        for (size_t at = 0; at < bytes.size(); at += NET_TRANSD_CHUNK) {
            Send(bytes.substr(at, NET_TRANSD_CHUNK));
        }
    }
    // Waits for the next byte or the end: whether it was the end.
    bool SeesClose()
    {
        char c;
        nettest::WaitReadable(fd);
        // A reset counts: the client may close with bytes it had no more use for.
        return recv(fd, &c, 1, 0) <= 0;
    }
    // Once the client's threads have done what they can: nothing came (no byte, no end).
    bool Quiet()
    {
        nettest::Settle();
        // Readable covers both a byte and an end of the connection, so Quiet also shows that the
        // client has not closed.
        return !nettest::ReadableNow(fd);
    }
};

class TransdTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Listen fills in the port, and the pool made below connects to it.
        m_listen = nettest::Listen("127.0.0.1", &m_port);
        ASSERT_TRUE(SysRoot_MakeDirs(kLocalDir));
        ASSERT_TRUE(SysRoot_MakeDirs("/var/tmp"));
        m_pool = std::make_unique<CNetTransdClientPool>(m_port);
    }
    void TearDown() override
    {
        // The pool goes first, so its connection threads have stopped before the listening socket
        // is closed.
        m_pool.reset();
        close(m_listen);
    }
    bool Accept(TransdPeer* peer) { return (peer->fd = nettest::Accept(m_listen)) >= 0; }
    // Starts a download of a remote file and takes its request; the connection index.
    int StartDownload(TransdPeer* peer, int blockSize = 0, int pause = 0, const char* remote = kRemote)
    {
        int index = m_pool->Download("127.0.0.1", remote, kLocalDir, blockSize, pause, 1);
        EXPECT_GE(index, 0);
        EXPECT_TRUE(Accept(peer));
        // 1 byte of kind, 128 of path, 4 of block size and 4 of pause; the two numbers therefore
        // start at offsets 129 and 133.
        std::string req = peer->Read(137);
        EXPECT_EQ(req[0], 1);
        EXPECT_EQ(TransdPeer::Text(req.substr(1, 128)), remote);
        m_lastBlock = NetGetBe32(req.data() + 129);
        m_lastPause = NetGetBe32(req.data() + 133);
        return index;
    }
    // Until the transfer ended and its connection's thread is idle again: a connection is given
    // to the next transfer only then, however slowly its thread winds down on a loaded machine.
    void WaitDone(int index)
    {
        // Waiting for the busy flag alone would not do: the next transfer could then find this
        // connection not idle and get another index or -1.
        nettest::WaitFor([&] { return !m_pool->IsBusy(index) && m_pool->Get(index)->IsIdle(); });
    }
    std::string Installed() const { return wztest::ReadFile(m_root.Host("/home/disk1/share/dl/c.bin")); }
    bool TmpLeft() const { return wztest::FileExists(m_root.Host("/home/disk1/share/dl/c.bin.tmp")); }
    // Once the client's threads have done what they can: no connection reached the daemon.
    bool NoConnection()
    {
        nettest::Settle();
        // A pending connection makes the listening socket readable, so nothing has to be accepted
        // to find out.
        return !nettest::ReadableNow(m_listen);
    }

    // Declared before the pool, so it is destroyed after it.
    wztest::ScopedSysRoot m_root;
    // Time stands still unless a test advances it, so a slow machine cannot cause a time-out.
    wztest::ScopedManualClock m_clock{kT0};
    int m_listen = -1;
    int m_port = 0;
    std::unique_ptr<CNetTransdClientPool> m_pool;
    uint32_t m_lastBlock = 0;
    uint32_t m_lastPause = 0;
};

TEST_F(TransdTest, DownloadArrivesInChunksAndIsInstalledAfterTheAcknowledgement)
{
    TransdPeer peer;
    int index = StartDownload(&peer, 0, 5000);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(m_lastBlock, 65536u); // 0 means the default block
    EXPECT_EQ(m_lastPause, 5000u);
    const std::string file = Pattern(40000);
    peer.Send(Be32(40000));
    peer.Send(file.substr(0, 16384));
    peer.Send(file.substr(16384, 16384));
    // 32768 of the 40000 bytes are out at this point.
    EXPECT_TRUE(peer.Quiet()); // no acknowledgement before the last byte
    peer.Send(file.substr(32768));
    EXPECT_EQ(peer.Read(1), std::string(1, char(255)));
    // The acknowledgement does not end the transfer; the client stays busy until the daemon
    // closes.
    EXPECT_TRUE(m_pool->IsBusy(index));
    peer.Close();
    WaitDone(index);
    EXPECT_FALSE(m_pool->IsFailed(index));
    EXPECT_EQ(Installed(), file);
    EXPECT_FALSE(TmpLeft());

    // An empty file is complete as soon as its size arrives: no wait for a time-out.
    TransdPeer empty;
    index = StartDownload(&empty);
    empty.SendFile("");
    EXPECT_EQ(empty.Read(1), std::string(1, char(255)));
    empty.Close();
    WaitDone(index);
    EXPECT_FALSE(m_pool->IsFailed(index));
    EXPECT_TRUE(wztest::FileExists(m_root.Host("/home/disk1/share/dl/c.bin")));
    // The empty file has replaced the 40000 bytes installed by the first transfer.
    EXPECT_EQ(Installed(), "");
}

TEST_F(TransdTest, TheLockFileHoldsOffInstallingForAMinute)
{
    const std::string lock = m_root.Host(NET_TRANSD_LOCK_FILE);
    const struct {
        int age;
        bool installed;
    } rows[] = {{30, false}, {59, false}, {60, true}, {90, true}};
    // 59 and 60 sit on either side of the limit: a lock counts as fresh while its age is below 60,
    // so exactly 60 is already stale.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.age);
        wztest::WriteFile(m_root.Host("/home/disk1/share/dl/c.bin"), "old");
        wztest::WriteFile(lock, "");
        // The lock is dated back from the manual clock's start, kT0 being in microseconds and file
        // times in seconds. The clock does not move, so the age is exact when the client looks.
        struct timeval times[2] = {{time_t(kT0 / kSec - row.age), 0}, {time_t(kT0 / kSec - row.age), 0}};
        ASSERT_EQ(utimes(lock.c_str(), times), 0);
        TransdPeer peer;
        int index = StartDownload(&peer);
        peer.SendFile("new");
        // The acknowledgement comes in the dropped cases too, because the lock is looked at only
        // after the connection has ended.
        EXPECT_EQ(peer.Read(1), std::string(1, char(255)));
        peer.Close();
        WaitDone(index);
        EXPECT_EQ(Installed(), row.installed ? "new" : "old");
        EXPECT_EQ(wztest::FileExists(lock), !row.installed); // a stale lock is removed
        EXPECT_EQ(m_pool->IsFailed(index), !row.installed);  // a dropped file did not arrive
        EXPECT_FALSE(TmpLeft());
    }
}

TEST_F(TransdTest, UploadSendsNameDirectorySizeAndBytes)
{
    ASSERT_TRUE(SysRoot_MakeDirs("/home/disk1/share/up"));
    const std::string file = Pattern(20000);
    wztest::WriteFile(m_root.Host("/home/disk1/share/up/report.bin"), file);
    // A block of 5000 splits the 20000 bytes into four chunks; the peer sees one stream and checks
    // just the total.
    int index = m_pool->Upload("127.0.0.1", "/home/disk1/share/up/report.bin", "/home/disk1/share/in", 5000, 0, 1);
    ASSERT_EQ(index, 0);
    TransdPeer peer;
    ASSERT_TRUE(Accept(&peer));
    // 1 byte of kind, 128 of file name and 128 of remote directory.
    std::string req = peer.Read(257);
    EXPECT_EQ(req[0], 2);
    EXPECT_EQ(TransdPeer::Text(req.substr(1, 128)), "report.bin");
    EXPECT_EQ(TransdPeer::Text(req.substr(129, 128)), "/home/disk1/share/in");
    EXPECT_EQ(peer.Read(4), Be32(20000));
    EXPECT_EQ(peer.Read(20000), file);
    EXPECT_TRUE(peer.Quiet()); // nothing more is sent
    // An upload has no acknowledgement byte: the daemon's close after the last byte is the sign of
    // success.
    peer.Close();
    WaitDone(index);
    EXPECT_FALSE(m_pool->IsFailed(index));

    // A daemon that ends the upload early has not got the file.
    index = m_pool->Upload("127.0.0.1", "/home/disk1/share/up/report.bin", "/home/disk1/share/in", 0, 0, 1);
    TransdPeer early;
    ASSERT_TRUE(Accept(&early));
    // Takes 1261 of the 20261 bytes and closes, so most of the file has not been read.
    early.Read(257 + 4 + 1000);
    early.Close();
    WaitDone(index);
    EXPECT_TRUE(m_pool->IsFailed(index));
}

TEST_F(TransdTest, TwoTransfersRunAtOnceAndAThirdWaits)
{
    TransdPeer first, second;
    EXPECT_EQ(StartDownload(&first, 0, 0, "/home/disk1/share/one"), 0);
    EXPECT_EQ(StartDownload(&second, 0, 0, "/home/disk1/share/two"), 1);
    EXPECT_EQ(m_pool->CountBusy(), 2);
    EXPECT_EQ(m_pool->FindIdle(), -1);
    // Both connections are taken, so the request is turned away, not queued.
    EXPECT_EQ(m_pool->Download("127.0.0.1", kRemote, kLocalDir, 0, 0, 1), -1);
    second.SendFile("two");
    EXPECT_EQ(second.Read(1), std::string(1, char(255)));
    second.Close();
    WaitDone(1);
    // Index 1 must be free again while index 0 is still waiting for its file, which shows that the
    // two do not hold each other up.
    nettest::WaitFor([&] { return m_pool->FindIdle() == 1; });
    EXPECT_TRUE(m_pool->IsBusy(0));
    TransdPeer third;
    EXPECT_EQ(StartDownload(&third, 0, 0, "/home/disk1/share/three"), 1);
    // Both peers are served with their transfers open at the same time; the contents checked at
    // the end show that no bytes crossed over.
    first.SendFile("one");
    third.SendFile("three");
    EXPECT_EQ(first.Read(1), std::string(1, char(255)));
    EXPECT_EQ(third.Read(1), std::string(1, char(255)));
    first.Close();
    third.Close();
    WaitDone(0);
    WaitDone(1);
    EXPECT_EQ(m_pool->CountBusy(), 0);
    EXPECT_FALSE(m_pool->IsFailed(0));
    EXPECT_FALSE(m_pool->IsFailed(1));
    for (const char* name : {"one", "two", "three"}) {
        EXPECT_EQ(wztest::ReadFile(m_root.Host("/home/disk1/share/dl/") + name), name);
    }
}

TEST_F(TransdTest, BrokenTransfersAreMarkedFailedAndLeaveNothingHalfWritten)
{
    // Must survive all the cases below, since a broken download may touch only its temporary file.
    wztest::WriteFile(m_root.Host("/home/disk1/share/dl/c.bin"), "old");
    {
        SCOPED_TRACE("daemon closes before the size");
        TransdPeer peer;
        int index = StartDownload(&peer);
        // No size came, so no temporary file was opened, and the transfer still has to count as
        // failed.
        peer.Close();
        WaitDone(index);
        EXPECT_TRUE(m_pool->IsFailed(index));
    }
    {
        SCOPED_TRACE("daemon closes in the middle of the file");
        TransdPeer peer;
        int index = StartDownload(&peer);
        // 400 of the 1000 announced bytes leave a temporary file behind for the client to remove.
        peer.Send(Be32(1000) + Pattern(400));
        peer.Close();
        WaitDone(index);
        EXPECT_TRUE(m_pool->IsFailed(index));
    }
    {
        SCOPED_TRACE("daemon goes silent");
        nettest::StderrCapture log;
        TransdPeer peer;
        int index = StartDownload(&peer);
        peer.Send(Be32(1000) + Pattern(400));
        nettest::WaitFor([&] {
            // Advanced on each try, not just once: the client may take in the 400 bytes after an
            // advance and start its 10 seconds anew.
            m_clock.Advance(NET_TRANSD_TIMEOUT_SECONDS * kSec);
            return !m_pool->IsBusy(index);
        });
        WaitDone(index);
        EXPECT_TRUE(m_pool->IsFailed(index));
        EXPECT_TRUE(log.Contains("TRANSFER(RECV) TIMEOUT"));
    }
    {
        SCOPED_TRACE("a cancelled download is not a failure");
        TransdPeer peer;
        int index = StartDownload(&peer);
        peer.Send(Be32(1000) + Pattern(400));
        m_pool->CancelUploads(); // not this kind
        EXPECT_TRUE(m_pool->IsBusy(index));
        m_pool->CancelDownloads();
        // Holds right after the call, as Cancel clears the flag itself and does not wait for the
        // connection thread.
        EXPECT_FALSE(m_pool->IsBusy(index));
        EXPECT_TRUE(peer.SeesClose());
        // The failed flag is checked only after the thread has wound down, because OnDisconnect
        // could still have set it before.
        nettest::WaitFor([&] { return m_pool->Get(index)->IsIdle(); });
        EXPECT_FALSE(m_pool->IsFailed(index));
    }
    {
        SCOPED_TRACE("nobody listens");
        int closedPort = 0;
        // Opening and closing a listener yields a port on which nothing answers.
        close(nettest::Listen("127.0.0.1", &closedPort));
        CNetTransdClientPool pool(closedPort);
        int index = pool.Download("127.0.0.1", kRemote, kLocalDir, 0, 0, 1);
        // The request itself is accepted; the failure shows up later, through OnConnectFail.
        ASSERT_GE(index, 0);
        nettest::WaitFor([&] { return !pool.IsBusy(index); });
        EXPECT_TRUE(pool.IsFailed(index));
    }
    EXPECT_EQ(Installed(), "old");
    EXPECT_FALSE(TmpLeft());
}

TEST_F(TransdTest, NeverAsksForAPathOutsideTheTransferFolders)
{
    // Covers a foreign folder, ".." parts, a folder that merely shares the prefix, relative paths,
    // a missing file name, a "." part and a control character.
    const char* const badRemote[] = {
        "/etc/passwd",
        "/home/disk1/share/../../etc/passwd",
        "/home/disk1/share/quiz/../../../etc/shadow",
        "/home/disk1/sharex/a.bin",
        "relative/a.bin",
        "a.bin",
        "/home/disk1/share/",
        "/home/disk1/share/quiz/.",
        "/home/disk1/share/a\nb.bin",
    };
    for (const char* path : badRemote) {
        EXPECT_EQ(m_pool->Download("127.0.0.1", path, kLocalDir, 0, 0, 1), -1) << path;
    }
    const struct {
        const char* local;
        const char* remoteDir;
    } badUploads[] = {
        {"/home/disk1/share/up/report.bin", "/tmp"},
        {"/home/disk1/share/up/report.bin", "/home/disk1/share/../x"},
        {"/home/disk1/share/up/..", "/home/disk1/share/in"},
        {"/home/disk1/share/up/", "/home/disk1/share/in"},
    };
    // The first two fail on the remote directory. The last two fail on the name taken from the
    // local path, which is ".." and then empty.
    for (const auto& u : badUploads) {
        EXPECT_EQ(m_pool->Upload("127.0.0.1", u.local, u.remoteDir, 0, 0, 1), -1) << u.local << " " << u.remoteDir;
    }
    // A local name that would have to be cut is refused too.
    std::string longDir = "/home/disk1/share/" + std::string(100, 'd');
    // 118 characters of directory, the '/', 14 of name and 4 for ".tmp" make 137, over the limit
    // of 127, though each text fits by itself.
    EXPECT_EQ(m_pool->Download("127.0.0.1", "/home/disk1/share/abcdefghij.bin", longDir.c_str(), 0, 0, 1), -1);
    // The refusals must come before any connect request, so the daemon's side sees nothing at all.
    EXPECT_TRUE(NoConnection());
    EXPECT_EQ(m_pool->CountBusy(), 0);

    // The doubled '/' is folded before the comparison with the transfer folder.
    EXPECT_EQ(NetTransdIsTransferPath("/home/disk1//share/quiz/pack.tar"), 1);
    EXPECT_EQ(NetTransdIsTransferPath("/home/disk1/share"), 1);
    EXPECT_EQ(NetTransdIsFileName("pack.tar"), 1);
    EXPECT_EQ(NetTransdIsFileName(".."), 0);
    EXPECT_EQ(NetTransdIsFileName("a/b"), 0);
}

} // namespace
