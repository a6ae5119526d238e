// transfer.h -- waits and header helpers shared by the HTTP client's plain and compressed exchanges
#pragma once

#include <cstdint>

class CFetcherHttpRequest;
class CFetcherHttpResponse;

namespace fetcher_internal {

// While one lives on a thread, every wait of that thread ends by the transfer limit.
class TransferDeadline {
public:
    TransferDeadline();
    ~TransferDeadline();
    TransferDeadline(const TransferDeadline&) = delete;
    TransferDeadline& operator=(const TransferDeadline&) = delete;
};

// poll() for one socket, cut to the running transfer's limit: 1 ready, 0 time-out, -1 error.
int WaitFor(int sock, short events, int waitMs);
// The number after the first blank of a reply, 0 without one (the buffer is terminated after length).
long StatusCode(const char* buf, int length);
// Offset of the body after "\r\n\r\n" within length bytes, or -1.
int HeaderEnd(const char* buf, int length);

// What every form POST needs before a byte goes out: host, request line, user agent and some
// contents. 0, or 1 with the missing field logged.
int CheckFormFields(const CFetcherHttpRequest* r);
// Reads the reply's first chunk and wants status 200: the bytes read, or -1 (logged; readFailure
// when nothing could be read).
int ReadStatusChunk(CFetcherHttpResponse* response, int sock, const char* readFailure);

} // namespace fetcher_internal
