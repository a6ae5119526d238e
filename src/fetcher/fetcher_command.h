// fetcher_command.h -- the command port: one line "WORD argument" CR LF per connection from 127.0.0.1
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum { COMMAND_PORT_CLOSED = 0, COMMAND_PORT_LISTENING = 1, COMMAND_PORT_READING = 2 };

class CFetcherCommandServer {
public:
    CFetcherCommandServer() = default;
    virtual ~CFetcherCommandServer();
    CFetcherCommandServer(const CFetcherCommandServer&) = delete;
    CFetcherCommandServer& operator=(const CFetcherCommandServer&) = delete;

    // The accepting half of a poll: the connection socket (state 2), or -1.
    int Accept();
    int ReadRequestByte(int sock, char* out);
    int SendReply(int sock, const void* buffer, int length);

    int State() const { return m_state; }
    // Tests: the time a client has to deliver its whole line (3000 ms).
    void SetReadWaitMs(int ms) { m_readWaitMs = ms; }

private:
    friend int Fetcher_OpenCommandPort(CFetcherCommandServer* server, uint16_t port);
    friend int Fetcher_AcceptCommand(CFetcherCommandServer* server, const char** command, const char** argument);
    int ReadLine();

    int m_state = COMMAND_PORT_CLOSED;
    int m_listen = -1;
    int m_conn = -1;
    std::vector<char> m_buffer;
    int m_readWaitMs = 3000;
};

// 0 listening (or already open), 1 the socket could not be made, bound or set listening, -1 no buffer.
int Fetcher_OpenCommandPort(CFetcherCommandServer* server, uint16_t port);
// Polls without waiting: 1 and both texts, 0 nobody waiting (or refused), -1 not open or a bad request.
int Fetcher_AcceptCommand(CFetcherCommandServer* server, const char** command, const char** argument);
