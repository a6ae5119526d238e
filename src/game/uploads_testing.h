// uploads_testing.h -- what the stand-in store master received of the play logs: request 68's
// kind and inflated block, request 66's record (tests only)
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

#include "hostsim/master/fakemaster.h"
#include "network/system/net_msg_header.h"

namespace gametest {

inline uint32_t Be(const std::string& s, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | uint8_t(s[at + size_t(i)]);
    }
    return v;
}

// Request 68: the kind byte and the block inflated with zlib (empty when it does not inflate).
struct Upload {
    int kind = -1;
    std::string block;
};
inline Upload ReadUpload(const CFakeStoreMaster::Request& r)
{
    Upload u;
    const std::string& m = r.message;
    const size_t at = NET_MSG_HEADER_SIZE + 1;
    if (m.size() < at + 3) {
        return u;
    }
    u.kind = uint8_t(m[at]);
    const uint32_t packed = Be(m, at + 1, 2);
    std::vector<uint8_t> out(4096);
    uLongf size = uLongf(out.size());
    if (m.size() >= at + 3 + packed &&
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(m.data() + at + 3), uLong(packed)) == Z_OK) {
        u.block.assign(reinterpret_cast<const char*>(out.data()), size);
    }
    return u;
}

inline std::vector<Upload> UploadsOf(CFakeStoreMaster& master)
{
    std::vector<Upload> out;
    for (const auto& r : master.Requests()) {
        if (r.code == 68) {
            out.push_back(ReadUpload(r));
        }
    }
    return out;
}

// Request 66: user id, team id, kind, a zero byte, value (big-endian on the wire).
struct EventUpload {
    uint32_t userId, teamId;
    int kind, zero, value;
};
inline std::vector<EventUpload> EventUploadsOf(CFakeStoreMaster& master)
{
    std::vector<EventUpload> out;
    for (const auto& r : master.Requests()) {
        const size_t at = NET_MSG_HEADER_SIZE + 1;
        if (r.code == 66 && r.message.size() >= at + 12) {
            out.push_back({Be(r.message, at, 4), Be(r.message, at + 4, 4), int(uint8_t(r.message[at + 8])),
                           int(uint8_t(r.message[at + 9])), int(Be(r.message, at + 10, 2))});
        }
    }
    return out;
}

} // namespace gametest
