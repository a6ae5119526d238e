// storeframes.cpp -- the store's frame barrier and a cabinet's step at it
#include "hostsim/storeframes.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// One-byte tags of the protocol between Run and Step. A calendar tag is followed by kCalendarBytes
// of raw payload, so a reader must count those bytes off and not look for tags among them.
constexpr char kEnded = 'E', kGo = 'G', kGoUndrawn = 'U', kCalendar = 'C';
constexpr int32_t kCalendarBytes = 8;

// Monotonic, so setting the machine's time of day neither stretches nor cuts the join time or a
// step's wait.
int64_t NowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

sockaddr_in Loopback(int port)
{
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Messages here are one to ten bytes; with Nagle's algorithm on, one could be held back until
// earlier data is acknowledged, delaying a frame.
void NoDelay(int fd)
{
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Loops because send may take only part of the buffer. MSG_NOSIGNAL turns a write to a closed
// connection into an error return, where SIGPIPE would by default end the process.
bool SendBytes(int fd, const char* p, size_t size)
{
    while (size > 0) {
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n > 0) {
            p += n;
            size -= size_t(n);
        } else if (!(n < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

bool SendByte(int fd, char c) { return SendBytes(fd, &c, 1); }

} // namespace

CStoreFrameBarrier::CStoreFrameBarrier(int32_t cabinets, int32_t joinMs) : m_expected(cabinets), m_joinMs(joinMs) {}

CStoreFrameBarrier::~CStoreFrameBarrier()
{
    // Joinable only if Start got as far as its thread. The zero byte tells Run to stop, and the
    // join must precede the closes below, since Run polls those descriptors until it returns.
    if (m_thread.joinable()) {
        const char c = 0;
        if (write(m_wake[1], &c, 1) < 0) {
            // the thread then ends at its next look; nothing else to do
        }
        m_thread.join();
    }
    for (int fd : {m_listen, m_wake[0], m_wake[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

// On failure, descriptors already opened stay in the members for the destructor to close. The
// thread starts last, once everything it reads is set.
bool CStoreFrameBarrier::Start(int port)
{
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) {
        return false;
    }
    const int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = Loopback(port);
    socklen_t len = sizeof a;
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(m_listen, 16) != 0 ||
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0 || pipe2(m_wake, O_CLOEXEC) != 0) {
        return false;
    }
    // getsockname has overwritten the address, so a requested port 0 is by now the port the system
    // chose.
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Run(); });
    return true;
}

// The thread's loop: give each go that is due, sleep in poll, then take in wake bytes, frame ends,
// closures and new connections. The list of cabinets is local to this thread; other threads reach
// it only through the atomics, the state under m_holdLock and the wake pipe.
void CStoreFrameBarrier::Run()
{
    struct Cabinet {
        int fd;
        int64_t ended; // frames ended, counted on the goes (one that comes later starts at the goes so far)
    };
    std::vector<Cabinet> cabinets;
    int32_t joined = 0; // connected since the start, gone ones too
    const int64_t start = NowMs();
    bool open = false; // the first go may be given
    for (;;) {
        // Latched: once open, it stays so even when cabinets leave.
        open = open || joined >= m_expected || NowMs() - start >= m_joinMs;
        // Each go once every cabinet has ended its frame (a cabinet let run ahead may have ended
        // more than one since the last go).
        for (;;) {
            bool all = open && !cabinets.empty();
            char go = kGo;
            std::string calendar;
            for (const Cabinet& c : cabinets) {
                all = all && c.ended > m_goes;
            }
            if (!all) {
                break;
            }
            {
                // Held, the frame's end waits for the watcher's go.
                std::lock_guard<std::mutex> lock(m_holdLock);
                // No permit left: flag the wait and notify just once, then go back to poll until
                // Kick wakes it. The lock is dropped before any send, so a watcher's call never
                // waits on a socket.
                if (m_held && m_permits == 0) {
                    if (!m_waiting) {
                        m_waiting = true;
                        m_holdChanged.notify_all();
                    }
                    break;
                }
                m_permits = m_held ? m_permits - 1 : 0;
                m_waiting = false;
                // Chosen before the count below drops. After Go(3, false), permits 3 and undrawn 2
                // yield 'U', 'U', 'G'; the next frame end finds no permits and waits.
                go = m_held && m_undrawn > 0 ? kGoUndrawn : kGo;
                m_undrawn = m_held && m_undrawn > 0 ? m_undrawn - 1 : 0;
                calendar.swap(m_calendar);
            }
            ++m_goes; // counted before any cabinet can act on it
            if (m_frames != nullptr) {
                m_frames->Set(m_goes * m_step);
            }
            // The go follows the calendar in one buffer, so a cabinet has the new time before it
            // counts the go that starts the frame.
            calendar.push_back(go);
            for (const Cabinet& c : cabinets) {
                SendBytes(c.fd, calendar.data(), calendar.size()); // a cabinet gone shows at the next read
            }
            calendar.clear();
        }
        std::vector<pollfd> fds = {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const Cabinet& c : cabinets) {
            fds.push_back({c.fd, POLLIN, 0});
        }
        // Before the first go, at most until the join time is out.
        const int64_t joinLeft = std::max<int64_t>(0, start + m_joinMs - NowMs());
        if (poll(fds.data(), nfds_t(fds.size()), open ? -1 : int(joinLeft)) < 0 && errno != EINTR) {
            return;
        }
        if (fds[0].revents != 0) {
            char c = 0;
            if (read(m_wake[0], &c, 1) != 1 || c == 0) {
                break;
            }
            // Skipping the sockets loses nothing: poll reports unread bytes and pending
            // connections again next time round.
            continue; // the watcher's go or release: looked at above
        }
        // Each cabinet's bytes; a closed connection ends its part.
        std::vector<Cabinet> still;
        for (size_t k = 0; k < cabinets.size(); ++k) {
            Cabinet c = cabinets[k];
            // Slots 0 and 1 are the pipe and the listener, so cabinet k is at k + 2. That holds
            // only while the list is unchanged since poll, hence the accept comes after this loop.
            if (fds[k + 2].revents != 0) {
                char buf[64];
                const ssize_t n = read(c.fd, buf, sizeof buf);
                if (n <= 0 && !(n < 0 && (errno == EINTR || errno == EAGAIN))) {
                    close(c.fd);
                    continue;
                }
                for (ssize_t i = 0; i < n; ++i) {
                    c.ended += buf[i] == kEnded ? 1 : 0;
                }
            }
            still.push_back(c);
        }
        cabinets.swap(still);
        if (fds[1].revents & POLLIN) {
            const int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                NoDelay(fd);
                // Starting at the current goes, say 40, the newcomer holds back go 41 until its
                // first 'E' makes its count 41.
                cabinets.push_back({fd, m_goes.load()});
                ++joined;
            }
        }
        m_cabinets = int32_t(cabinets.size());
        if (cabinets.empty()) {
            std::lock_guard<std::mutex> lock(m_holdLock);
            m_waiting = false;
        }
    }
    for (const Cabinet& c : cabinets) {
        close(c.fd);
    }
}

void CStoreFrameBarrier::Kick()
{
    const char c = 1;
    if (write(m_wake[1], &c, 1) < 0) {
        // the thread is gone: nothing waits for it
    }
}

// Needs no Kick: holding gives the thread nothing to send, and it sees the flag when a frame next
// ends.
void CStoreFrameBarrier::Hold()
{
    std::lock_guard<std::mutex> lock(m_holdLock);
    m_held = true;
    m_permits = 0;
    m_undrawn = 0;
}

// Returns at once if the frame has already ended, and keeps doing so until Go or Release, since
// looking does not clear m_waiting.
bool CStoreFrameBarrier::AwaitEnded(int32_t ms)
{
    std::unique_lock<std::mutex> lock(m_holdLock);
    return m_held && m_holdChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_waiting; });
}

void CStoreFrameBarrier::Go(int32_t frames, bool drawnEach)
{
    {
        std::lock_guard<std::mutex> lock(m_holdLock);
        if (!m_held || !m_waiting || frames < 1) {
            return;
        }
        // Cleared here and not left to the thread, so that an AwaitEnded right after Go waits for
        // the next end and doesn't report the old one again.
        m_waiting = false;
        m_permits += frames;
        m_undrawn = drawnEach ? 0 : frames - 1;
    }
    // The thread may be in poll without a timeout while the cabinets wait silently for their go,
    // so it has to be woken to send it.
    Kick();
}

void CStoreFrameBarrier::SetCalendar(int64_t micro)
{
    std::string message(1, kCalendar);
    for (int32_t i = 0; i < kCalendarBytes; ++i) {
        // Lowest byte first: 258 goes out as 2, 1 and six zeros. The unsigned shift carries
        // negative times through bit for bit. A second call before the next go replaces the first.
        message.push_back(char(uint8_t(uint64_t(micro) >> (8 * i))));
    }
    std::lock_guard<std::mutex> lock(m_holdLock);
    m_calendar = message;
}

void CStoreFrameBarrier::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_holdLock);
        m_held = false;
        m_waiting = false;
        m_permits = 0;
        m_undrawn = 0;
    }
    Kick();
}

CStoreFrameStep::~CStoreFrameStep() { Leave(); }

bool CStoreFrameStep::Connect(int port, int32_t ahead)
{
    // Frame and go counts hold for one connection, so a reconnect closes the old one and starts
    // them afresh, dropping any half-read calendar.
    Leave();
    m_ahead = ahead > 0 ? ahead : 0;
    m_ended = 0;
    m_goes = 0;
    m_drawn = true;
    m_calendarBytes = 0;
    m_calendarSet = false;
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        return false;
    }
    const sockaddr_in a = Loopback(port);
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        Leave();
        return false;
    }
    NoDelay(m_fd);
    return true;
}

bool CStoreFrameStep::Step(int32_t ms)
{
    if (m_fd < 0) {
        return false;
    }
    if (!SendByte(m_fd, kEnded)) {
        Leave();
        return false;
    }
    ++m_ended;
    // The goes already there are taken first; the first go is always waited for (the store's
    // boots line up at it), later ones only as far as the frames ahead allow.
    const int64_t until = NowMs() + ms;
    for (;;) {
        // With m_ahead 1, ending frame 5 needs 4 goes. Ending frame 1 would need none, which is
        // why the first go is asked for separately.
        const bool enough = m_goes >= 1 && m_goes >= m_ended - m_ahead;
        const int64_t left = until - NowMs();
        pollfd p = {m_fd, POLLIN, 0};
        // Once there are enough goes the timeout is 0, so the loop only drains what has arrived
        // and m_drawn ends up as the latest go's kind. With time out it still polls once for a go
        // already there.
        const int r = poll(&p, 1, enough || left <= 0 ? 0 : int(left));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r == 0 && enough) {
            return true;
        }
        if (r <= 0) {
            break; // no go in time
        }
        char buf[64];
        const ssize_t n = read(m_fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        bool goes = n > 0;
        for (ssize_t i = 0; i < n && goes; ++i) {
            const char c = buf[i];
            if (m_calendarBytes > 0) {
                // m_calendarBytes is one more than the payload bytes read, so the first byte
                // shifts by 0 and the eighth by 56. It is a member because a message may be split
                // across reads, and is tested before the tags because payload bytes can equal
                // them.
                m_calendarRead |= uint64_t(uint8_t(c)) << (8 * (m_calendarBytes - 1));
                if (++m_calendarBytes > kCalendarBytes) {
                    m_calendar = int64_t(m_calendarRead);
                    m_calendarSet = true;
                    m_calendarBytes = 0;
                }
            } else if (c == kCalendar) {
                m_calendarBytes = 1;
                m_calendarRead = 0;
            } else if (c == kGo || c == kGoUndrawn) {
                ++m_goes;
                m_drawn = c == kGo;
            } else {
                goes = false;
            }
        }
        if (!goes) {
            break; // closed, or not the barrier's
        }
    }
    Leave();
    return false;
}

// On false, *micro is left untouched. If several calendars came since the last call, only the
// latest is returned.
bool CStoreFrameStep::TakeCalendar(int64_t* micro)
{
    if (!m_calendarSet) {
        return false;
    }
    m_calendarSet = false;
    *micro = m_calendar;
    return true;
}

// May be called repeatedly. Closing makes the barrier's read return 0, so it stops waiting for
// this cabinet; m_fd at -1 makes Step fail at once and Drawn true.
void CStoreFrameStep::Leave()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}
