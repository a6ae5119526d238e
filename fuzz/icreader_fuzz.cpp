// icreader_fuzz.cpp -- libFuzzer target: hostile reader replies through the serial link and the
// card operations (initialisation, a two-card read, a one-card write)
//
// Input: a list of replies, each a length byte (0: no reply at all, so the exchange times out)
// and that many bytes; the next reply answers the next frame the driver sends. Once the list is
// used up the reader falls silent. The replies reach the driver through a real pty at
// "/dev/tts/0", as the cabinet's reader does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "devices/iccardserial.h"
#include "fuzz/fuzz_support.h"
#include "host/sysroot.h"

namespace {

int g_master = -1;
int g_slave = -1;

bool OpenLine()
{
    if (g_master >= 0) {
        return true;
    }
    g_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (g_master < 0 || grantpt(g_master) != 0 || unlockpt(g_master) != 0) {
        return false;
    }
    const char* name = ptsname(g_master);
    g_slave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    SysRoot_MakeDirs("/dev/tts");
    unlink(SysRoot_Path("/dev/tts/0").c_str());
    return g_slave >= 0 && symlink(name, SysRoot_Path("/dev/tts/0").c_str()) == 0;
}

void Drain()
{
    uint8_t buf[256];
    for (int i = 0; i < 50 && read(g_master, buf, sizeof(buf)) > 0; ++i) {
    }
}

void Reply(const uint8_t* bytes, size_t n)
{
    int before = 0;
    ioctl(g_slave, FIONREAD, &before);
    if (write(g_master, bytes, n) != ssize_t(n)) {
        return;
    }
    for (int i = 0; i < 20000; ++i) {
        int now = 0;
        if (ioctl(g_slave, FIONREAD, &now) != 0 || now >= before + int(n)) {
            return;
        }
        usleep(50);
    }
}

// Runs the operation, answering each frame with the next reply of the input.
void Run(WzFuzzInput& in, int limit)
{
    for (int i = 0; i < limit && IcCardSerial_GetOpState() != 14; ++i) {
        const uint32_t before = IcCardSerial_GetFramesSent();
        IcCardSerial_Poll(1);
        IcCardSerial_Process();
        if (IcCardSerial_GetFramesSent() == before) {
            continue;
        }
        Drain();
        const size_t n = in.RestSize() > 0 ? in.Byte() : 0;
        const std::string bytes = in.Take(n);
        if (!bytes.empty()) {
            Reply(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
    }
}

std::string Replies(std::initializer_list<std::vector<uint8_t>> list)
{
    std::string s;
    for (const auto& r : list) {
        s += char(r.size());
        s.append(r.begin(), r.end());
    }
    return s;
}

} // namespace

WZ_FUZZ_SEEDS
{
    const std::vector<uint8_t> ok = {0x0A};
    const std::vector<uint8_t> idle = {0x1A, 0x40};
    std::vector<uint8_t> select = {0x0B, 0, 0x36, 0, 0, 0, 0, 1, 0};
    std::vector<uint8_t> block(129, 0xFF);
    block[0] = 0x2B;
    WzFuzzSeed("init.bin", Replies({ok, ok, ok, idle, ok}));
    WzFuzzSeed("init_high.bin", Replies({{}, ok, ok, ok, idle}));
    WzFuzzSeed("read.bin",
               Replies({ok, ok, ok, idle, ok, idle, ok, ok, select, {0x8B}, block, block, block, {0x8B}, {0x5A}}));
    WzFuzzSeed("negative.bin",
               Replies({ok, ok, ok, idle, ok, {0x2A, 0}, {0x3A, 0}, {0x1A, 0x20}, {0xCB, 0x20}, {0x5A}}));
    WzFuzzSeed("noise.bin", Replies({{0x77, 0x0A}, ok, ok, ok, idle, ok, {0x8B}, std::vector<uint8_t>(200, 0x2B)}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    if (!OpenLine()) {
        return 0;
    }
    WzFuzzInput in(data, size);
    IcCardSerial_Open();
    IcCardSerial_Setup([](uint32_t id, uint8_t type) { return id ^ type; });
    Run(in, 320);
    if (IcCardSerial_IsReady()) {
        IcCardReadRequest q = {};
        q.maxCards = 2;
        q.bytesToRead = 1984;
        q.acceptAny = 1;
        IcCardSerial_RequestRead(&q);
        Run(in, 1000);
        static IcCardReadResult r;
        IcCardSerial_GetReadResult(&r);
        static IcCardWriteRequest w;
        memset(&w, 0, sizeof(w));
        w.count = 1;
        w.entry[0].cardId = r.slot[0].cardId;
        w.entry[0].length = 1984;
        memset(w.entry[0].data, 0x5A, 1984);
        IcCardSerial_RequestWrite(&w);
        Run(in, 1900);
    }
    Drain();
    IcCardSerial_Close();
    return 0;
}
