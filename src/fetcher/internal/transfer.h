// transfer.h -- waits and header helpers shared by the HTTP client's plain and compressed exchanges
#pragma once

#include <cstdint>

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

} // namespace fetcher_internal
