// jvs_fuzz.cpp -- libFuzzer target: any reply of a JVS I/O board, handed back by the simulated base
// board, through the acknowledge (unescaping, length, checksum), the reply split and every reader
//
// Input: a command count and per command a selector and two argument bytes (the request the
// reply answers); a flag byte (bit 0: the board claims a length of its own, the next byte); the
// rest is the raw reply, escaped as on the bus.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/clock.h"
#include "hostsim/hostsim.h"
#include "platform/am_jvs.h"
#include "platform/am_lib.h"

namespace {

// An unknown command's reply takes as many bytes as its report byte says (-1 skips one).
int UnknownSize(const uint8_t*, int, const uint8_t* report, int) { return int(report[0] % 8) - 1; }

void AddCommand(amJvsRequest* r, int which, uint8_t a, uint8_t b)
{
    const uint8_t bytes[4] = {a, b, uint8_t(a ^ b), uint8_t(a + b)};
    switch (which) {
    case 0: amJvsReqIoId(r); break;
    case 1: amJvsReqCmdRev(r); break;
    case 2: amJvsReqJvsRev(r); break;
    case 3: amJvsReqCommVer(r); break;
    case 4: amJvsReqFeatures(r); break;
    case 5: amJvsReqMainId(r, "MAIN", 4); break;
    case 6: amJvsReqSwitch(r, a % 4, b % 4); break;
    case 7: amJvsReqCoin(r, a % 4); break;
    case 8: amJvsReqAnalog(r, a % 9); break;
    case 9: amJvsReqRotary(r, a % 9); break;
    case 10: amJvsReqKeyCode(r); break;
    case 11: amJvsReqScreenPos(r, a % 3); break;
    case 12: amJvsReqMiscSwitch(r, a % 4); break;
    case 13: amJvsReqPayout(r, a % 3); break;
    case 14: amJvsReqCoinDecrease(r, a % 3, uint16_t(b * 3)); break;
    case 15: amJvsReqPayoutIncrease(r, a % 3, b); break;
    case 16: amJvsReqOutput1(r, a % 4, bytes); break;
    case 17: amJvsReqAnalogOut(r, a % 2, bytes); break;
    case 18: amJvsReqCharOut(r, a % 4, bytes); break;
    case 19: amJvsReqCoinIncrease(r, a % 3, b); break;
    case 20: amJvsReqPayoutDecrease(r, a % 3, b); break;
    case 21: amJvsReqOutput2(r, a, b); break;
    case 22: amJvsReqOutput3(r, a, b); break;
    case 23: amJvsReqAddressSet(r, a); break;
    case 24: amJvsReqRevisions(r); break;
    default: amJvsReqRaw(r, bytes, 1 + a % 3); break;
    }
}

// Every reader, on whatever the reply holds.
void ReadAll(const amJvsRequest* r, const amJvsReply* reply)
{
    char text[256];
    uint8_t v, four[4], many[64], record[3];
    amJvsFeatures features;
    amJvsNodeInfo info;
    amJvsGetIoId(r, reply, text);
    amJvsGetCmdRev(r, reply, &v);
    amJvsGetJvsRev(r, reply, &v);
    amJvsGetCommVer(r, reply, &v);
    amJvsGetKeyCode(r, reply, &v);
    amJvsGetFeatures(r, reply, &features);
    amJvsGetMainId(r, reply);
    for (int player : {0, 1, 2, 255}) {
        amJvsGetSwitch(r, reply, player, int(sizeof(many)), many);
        amJvsGetSwitch(r, reply, player, 1, many);
    }
    for (int channel = 0; channel < 9; ++channel) {
        amJvsGetCoin(r, reply, channel, four);
        amJvsGetAnalog(r, reply, channel, four);
        amJvsGetRotary(r, reply, channel, four);
    }
    amJvsGetScreenPos(r, reply, four);
    amJvsGetMiscSwitch(r, reply, int(sizeof(many)), many);
    amJvsGetMiscSwitch(r, reply, 1, many);
    amJvsGetPayout(r, reply, &v, record);
    amJvsGetCoinDecrease(r, reply);
    amJvsGetPayoutIncrease(r, reply);
    amJvsGetOutput1(r, reply);
    amJvsGetAnalogOut(r, reply);
    amJvsGetCharOut(r, reply);
    amJvsGetCoinIncrease(r, reply);
    amJvsGetPayoutDecrease(r, reply);
    amJvsGetOutput2(r, reply);
    amJvsGetOutput3(r, reply);
    amJvsGetAddressSet(r, reply);
    amJvsGetRevisions(r, reply, &info);
}

// A reply frame as a board sends it: node 0, length, body, checksum; 0xE0 and 0xD0 escaped.
std::string Frame(const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> plain = {0x00, uint8_t(body.size() + 1)};
    plain.insert(plain.end(), body.begin(), body.end());
    uint8_t sum = 0;
    for (uint8_t b : plain) {
        sum = uint8_t(sum + b);
    }
    plain.push_back(sum);
    std::string out(1, char(AM_JVS_SYNC));
    for (uint8_t b : plain) {
        if (b == AM_JVS_SYNC || b == AM_JVS_MARK) {
            out += char(AM_JVS_MARK);
            b = uint8_t(b - 1);
        }
        out += char(b);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool up = [] {
        WzFuzzSetup();
        HostSim_Install();
        HostSim_SetJvsBoardCount(1);
        amLibInit(nullptr);
        amJvsInit();
        amJvsSetUnknownHandler(UnknownSize);
        return true;
    }();
    (void)up;
    // The board's record of what it was sent is for tests: it would only grow here.
    HostSim_ClearBoardCommands();
    HostSim_JvsClearPackets();
    WzFuzzInput in(data, size);
    amJvsRequest r;
    amJvsInitRequest(&r, 1);
    const int commands = 1 + in.Byte() % 8;
    for (int i = 0; i < commands; ++i) {
        int which = in.Byte() % 26;
        uint8_t a = in.Byte();
        AddCommand(&r, which, a, in.Byte());
    }
    const uint8_t flags = in.Byte();
    const uint32_t claimed = (flags & 1) ? in.Byte() * 2u : 0;
    std::vector<uint8_t> raw(in.Rest(), in.Rest() + in.RestSize());
    HostSim_JvsInjectReply(raw, claimed ? claimed : uint32_t(raw.size()));
    amJvsReply reply;
    memset(&reply, 0xA5, sizeof(reply));
    if (amJvsSendRequest(&r) == 0) {
        int rc = 1;
        for (int i = 0; i < 64 && rc == 1; ++i) {
            rc = amJvsRecvAcknowledge(&r, &reply);
            Clock_Advance(1000);
        }
        // Only a reply that was taken apart is read, as the frame loop does.
        if (rc == 0) {
            ReadAll(&r, &reply);
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Switches (2 players x 2 bytes), two coin slots and the identification.
    std::string request = {2, 6, 2, 2, 7, 2, 0, 0, 0, 0};  // three commands
    WzFuzzSeed("inputs.bin", request + std::string(1, 0) + // flags: the board's length is the frame's
                                 Frame({1, 1, 0, 1, 2, 3, 4, 1, 0, 1, 0, 2, 1, 'O', 'K', 0}));
    // The feature list.
    std::string features = {0, 4, 0, 0}; // one command
    WzFuzzSeed("features.bin",
               features + std::string(1, 0) + Frame({1, 1, 0x01, 2, 13, 0, 0x02, 2, 0, 0, 0xE0, 0, 0, 0, 0}));
}
