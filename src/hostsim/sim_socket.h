// sim_socket.h -- what the stand-ins' sockets share: a blocking send of a whole buffer
#pragma once

#include <cstddef>

// Sends all n bytes (no SIGPIPE); false when the peer went.
bool HostSim_SendAll(int fd, const void* data, size_t n);
