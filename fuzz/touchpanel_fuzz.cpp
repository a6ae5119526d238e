// touchpanel_fuzz.cpp -- libFuzzer target: whatever the touch panel's line delivers, in chunks as
// the per-frame pump hands them over, through the driver's receive parse, framer, packet
// processing and touch state, with a command awaiting its reply
//
// Input: a byte choosing the command in progress (none, or one awaiting 'A', 'B', 'D', 'M' or
// 'P'); then chunks, each a length byte and that many line bytes, one device pass per chunk.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "devices/touchserial.h"
#include "fuzz/fuzz_support.h"
#include "hostsim/sim_touchpanel.h"

namespace {

void Check(bool ok)
{
    if (!ok) {
        __builtin_trap();
    }
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    CTouchDevice d;
    TouchSerial_InitPort(&d.port, d.txBuffer, int32_t(sizeof(d.txBuffer)), d.rxBuffer, int32_t(sizeof(d.rxBuffer)));
    static const uint8_t kReplies[] = {'A', 'B', 'D', 'M', 'P'};
    const int which = in.Byte() % 6;
    if (which > 0) {
        const uint8_t body[] = {uint8_t(kReplies[which - 1] | 0x20)};
        TouchSerial_Queue(&d, body, 1, kReplies[which - 1]);
    }
    for (int pass = 0; pass < 64 && in.RestSize() > 0; ++pass) {
        const int n = in.Byte();
        const std::string chunk = in.Take(size_t(n));
        // As the pump appends to the receive buffer, keeping its newest bytes.
        CSerialPort& p = d.port;
        const int32_t len = int32_t(chunk.size()) < p.rxCapacity ? int32_t(chunk.size()) : p.rxCapacity;
        if (p.received + len > p.rxCapacity) {
            p.received = 0;
            p.consumed = 0;
        }
        memcpy(p.rx + p.received, chunk.data() + chunk.size() - size_t(len), size_t(len));
        p.received += len;
        TouchSerial_DevicePass(&d);
        Check(d.assembled >= 0 && d.assembled < TOUCHSERIAL_ASSEMBLY);
        Check(d.packetCount == 0);
        Check((d.flags & ~7) == 0);
        Check(d.state == 0 || d.result == TOUCHCMD_BUSY);
        Check(d.pos[0] >= 0.0f && d.pos[0] <= 1024.0f * 65535.0f / 4095.0f);
        Check(d.port.pending <= d.port.txCapacity);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string touch = Bytes(HostSim_TouchPanelPacket('T', {1, 0x00, 0x08, 0x00, 0x04, 30}));
    const std::string held = Bytes(HostSim_TouchPanelPacket('T', {2, 0x10, 0x08, 0x00, 0x04, 30}));
    const std::string ack = Bytes(HostSim_TouchPanelPacket('A', {'0', '2', 'K', 'x'}));
    const std::string baud = Bytes(HostSim_TouchPanelPacket('P', {0, 6}));
    auto chunk = [](const std::string& s) { return std::string(1, char(s.size())) + s; };
    WzFuzzSeed("touch.bin", std::string(1, '\0') + chunk(touch) + chunk(held) + chunk(""));
    WzFuzzSeed("noise.bin", std::string(1, '\0') + chunk(std::string("\x13\x00\xfe", 3) + touch));
    std::string eleven;
    for (int i = 0; i < 11; ++i) {
        eleven += touch;
    }
    WzFuzzSeed("eleven.bin", std::string(1, '\x01') + chunk(eleven) + chunk(ack));
    WzFuzzSeed("reply.bin", std::string(1, '\x05') + chunk(baud.substr(0, 4)) + chunk(baud.substr(4)));
    WzFuzzSeed("badsum.bin", std::string(1, '\x01') + chunk(ack.substr(0, 9) + "\x00" + ack));
}
