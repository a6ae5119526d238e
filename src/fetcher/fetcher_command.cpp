// fetcher_command.cpp -- the command port: one line "WORD argument" CR LF per connection, no reply
#include "fetcher/fetcher_command.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "fetcher/fetcher_log.h"

namespace {

// The longest input including its CR LF, so the text itself has at most 509 characters. The buffer
// has one byte more for the terminator.
constexpr int kMaxLine = 511;

// The steady clock does not jump when the system time is set, so a deadline built on it keeps its
// length.
int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CFetcherCommandServer::~CFetcherCommandServer()
{
    if (m_conn >= 0) {
        close(m_conn);
    }
    if (m_listen >= 0) {
        close(m_listen);
    }
}

// The state becomes LISTENING only at the very end. After a failed step it is still CLOSED and the
// socket stays in m_listen, so a further call goes on with that socket instead of making another.
int Fetcher_OpenCommandPort(CFetcherCommandServer* server, uint16_t port)
{
    if (server->m_state != COMMAND_PORT_CLOSED) {
        return 0;
    }
    try {
        server->m_buffer.assign(kMaxLine + 1, '\0');
    } catch (...) {
        return -1;
    }
    if (server->m_listen < 0) {
        server->m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    }
    int s = server->m_listen;
    if (s < 0) {
        Fetcher_Log("Failed to create socket for listen Port:%d", port);
        return 1;
    }
    int on = 1;
    // Lets a restarted process bind the port while connections of the previous one are still in
    // TIME_WAIT.
    if (setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0) {
        Fetcher_Log("Failed to setsockopt socket for listen Port:%d", port);
        return 1;
    }
    struct sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<struct sockaddr*>(&sa), sizeof(sa)) != 0) {
        Fetcher_Log("Failed to bind socket for listen Port:%d", port);
        return 1;
    }
    if (listen(s, 5) != 0) {
        Fetcher_Log("Failed to listen socket Port:%d", port);
        return 1;
    }
    server->m_state = COMMAND_PORT_LISTENING;
    return 0;
}

int CFetcherCommandServer::Accept()
{
    if (m_state != COMMAND_PORT_LISTENING) {
        return -1;
    }
    struct pollfd p = {m_listen, POLLIN, 0};
    // A zero timeout makes this a pure check, so the caller's loop is not held up when nobody
    // connects.
    if (poll(&p, 1, 0) <= 0) {
        return -1;
    }
    struct sockaddr_in peer;
    socklen_t len = sizeof(peer);
    int c = accept4(m_listen, reinterpret_cast<struct sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    if (c < 0) {
        return -1;
    }
    if (peer.sin_family != AF_INET || peer.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) {
        char text[INET_ADDRSTRLEN] = "?";
        inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text));
        Fetcher_Log("Refuse connect from %s", text);
        close(c);
        return -1;
    }
    m_conn = c;
    m_state = COMMAND_PORT_READING;
    return c;
}

// 0 a line ending in CR LF is in the buffer (cut there), 1 the read failed, 2 the line is too long.
// The whole line must arrive within the read wait, so a slow client cannot hold the engine.
int CFetcherCommandServer::ReadLine()
{
    int held = 0;
    const int64_t deadline = SteadyMs() + m_readWaitMs;
    for (;;) {
        // Worked out again on each pass, so bytes that trickle in do not extend the wait: with
        // 3000 ms, data arriving after 2900 ms leaves 100 ms for the rest.
        int64_t left = deadline - SteadyMs();
        struct pollfd p = {m_conn, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0) {
            return 1;
        }
        // At most kMaxLine bytes are ever held, which keeps index held inside the buffer for the
        // terminator. The room is never 0 here, because a full buffer has already returned 2.
        ssize_t n = recv(m_conn, m_buffer.data() + held, size_t(kMaxLine - held), 0);
        if (n <= 0) {
            return 1;
        }
        held += int(n);
        m_buffer[size_t(held)] = '\0';
        // Searches from the start each time, since the CR may end one read and the LF begin the
        // next.
        char* end = static_cast<char*>(memmem(m_buffer.data(), size_t(held), "\r\n", 2));
        if (end) {
            *end = '\0';
            return 0;
        }
        // Checked after the search, so a line whose CR LF ends exactly at byte 511 is still
        // accepted.
        if (held >= kMaxLine) {
            return 2;
        }
    }
}

int Fetcher_AcceptCommand(CFetcherCommandServer* server, const char** command, const char** argument)
{
    *command = nullptr;
    *argument = nullptr;
    if (server->m_state == COMMAND_PORT_CLOSED) {
        return -1;
    }
    if (server->m_state == COMMAND_PORT_LISTENING && server->Accept() < 0) {
        return 0;
    }
    int read = server->ReadLine();
    // Closed before the result is looked at, so a failed or overlong read also brings the port
    // back to LISTENING for the next client.
    close(server->m_conn);
    server->m_conn = -1;
    server->m_state = COMMAND_PORT_LISTENING;
    if (read == 1) {
        Fetcher_Log("command recv  failed.");
        return -1;
    }
    if (read == 2) {
        Fetcher_Log("command is too long.");
        return -1;
    }
    char* text = server->m_buffer.data();
    // Splits at the first blank only: "PAUSE 1" gives "PAUSE" and "1", and further blanks stay in
    // the argument. Both results point into m_buffer and hold until the next line is read.
    char* blank = strchr(text, ' ');
    if (blank == nullptr) {
        Fetcher_Log("wrong command format");
        Fetcher_Log("[%s]", text);
        return -1;
    }
    *blank = '\0';
    *command = text;
    *argument = blank + 1;
    return 1;
}

// Answers 1 for a byte, 0 with a zero byte when the peer has closed, and -1 on a timeout or error,
// where the output is left as it was.
int CFetcherCommandServer::ReadRequestByte(int sock, char* out)
{
    struct pollfd p = {sock, POLLIN, 0};
    if (poll(&p, 1, m_readWaitMs) <= 0) {
        Fetcher_Log("select() timeout while waiting request packet");
        return -1;
    }
    ssize_t n = recv(sock, out, 1, 0);
    if (n < 0) {
        Fetcher_Log("Failed to recv request packet");
        return -1;
    }
    if (n == 0) {
        *out = 0;
        return 0;
    }
    return 1;
}

int CFetcherCommandServer::SendReply(int sock, const void* buffer, int length)
{
    const char* p = static_cast<const char*>(buffer);
    int sent = 0;
    while (sent < length) {
        // Readability is watched too, because a peer's close shows up as a readable socket.
        struct pollfd pf = {sock, short(POLLOUT | POLLIN), 0};
        if (poll(&pf, 1, m_readWaitMs) <= 0) {
            Fetcher_Log("select() timeout while wait to send requestReply packet");
            return -1;
        }
        if (pf.revents & POLLIN) {
            char c;
            // MSG_PEEK leaves any data of the peer in the socket for a later read; only the result
            // matters here.
            ssize_t n = recv(sock, &c, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n == 0) {
                Fetcher_Log("Socket terminated by requestSend side(FIN)..");
                return -1;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                Fetcher_Log("Failed to send requestReply packet by (FIN/RST)chk. \"%s\"", strerror(errno));
                return -1;
            }
        }
        if (pf.revents & POLLOUT) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
            // that could end the process. The send may take only part of the data, and the loop
            // goes on from there.
            ssize_t n = send(sock, p + sent, size_t(length - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    continue;
                }
                Fetcher_Log("Failed to send requestReply packet. \"%s\"", strerror(errno));
                return -1;
            }
            sent += int(n);
        }
    }
    return sent;
}
