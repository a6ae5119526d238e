// backup_fuzz.cpp -- libFuzzer target: any contents of a backup device (SRAM or EEPROM) through the
// record reads: CRC, unique id, the mirrored pair and its repair
//
// Input: a record count, per record its start, size and flags (two, two and one bytes), then the
// device image.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/am_backup.h"

namespace {

std::vector<uint8_t> g_device;

int DeviceRead(uint32_t address, void* buffer, uint32_t size)
{
    if (uint64_t(address) + size > g_device.size()) {
        abort(); // the layer checks the range before the device is asked
    }
    memcpy(buffer, g_device.data() + address, size);
    return 0;
}

int DeviceWrite(const void* buffer, uint32_t address, uint32_t size)
{
    if (uint64_t(address) + size > g_device.size()) {
        abort();
    }
    memcpy(g_device.data() + address, buffer, size);
    return 0;
}

int DeviceCopy(uint32_t source, uint32_t destination, uint32_t size)
{
    if (uint64_t(source) + size > g_device.size() || uint64_t(destination) + size > g_device.size()) {
        abort();
    }
    memmove(g_device.data() + destination, g_device.data() + source, size);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    const int count = 1 + in.Byte() % 4;
    // Descriptors are the program's own: sizes from the CRC word up, inside the device.
    struct Desc {
        uint32_t start;
        int32_t size;
        uint8_t flags;
    } desc[4];
    for (int i = 0; i < count; ++i) {
        desc[i].start = in.Word() % 4096;
        desc[i].size = 12 + in.Word() % 1024;
        desc[i].flags = in.Byte();
    }
    g_device.assign(in.Rest(), in.Rest() + in.RestSize());
    g_device.resize(8192);
    const amBackupDevice device = {uint32_t(g_device.size()), 1, DeviceRead, DeviceWrite, DeviceCopy};
    for (int i = 0; i < count; ++i) {
        // A mirrored pair: the primary, then its mirror right behind it.
        amBackupRecord pair[2];
        for (int k = 0; k < 2; ++k) {
            pair[k] = {&device,
                       desc[i].start + uint32_t(k * desc[i].size),
                       desc[i].size,
                       uint32_t(desc[i].flags & 1),
                       uint32_t((desc[i].flags >> 1) & 1),
                       {'W', 'Z', 'S', 'A', 'T', 'L', '0', '1'}};
        }
        // The image is exactly one record long, so a write past it is a sanitizer report.
        uint8_t* image = static_cast<uint8_t*>(malloc(size_t(desc[i].size)));
        amBackupRecordRead(&pair[0], image);
        amBackupRecordCheckValid(&pair[0], image);
        if (desc[i].flags & 4) {
            amBackupRecordReadDupEx(&pair[0], image);
        } else {
            amBackupRecordReadDup(&pair[0], image);
        }
        free(image);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Two good mirrored records written by the layer itself, and one whose mirror is damaged.
    std::vector<uint8_t> device(8192, 0xFF);
    g_device = device;
    const amBackupDevice dev = {uint32_t(g_device.size()), 1, DeviceRead, DeviceWrite, DeviceCopy};
    std::string head = {2}; // three records
    auto add = [&](uint16_t start, uint16_t size, uint8_t flags) {
        amBackupRecord r = {&dev,
                            start,
                            size,
                            uint32_t(flags & 1),
                            uint32_t((flags >> 1) & 1),
                            {'W', 'Z', 'S', 'A', 'T', 'L', '0', '1'}};
        std::vector<uint8_t> image(size);
        for (size_t i = 0; i < image.size(); ++i) {
            image[i] = uint8_t(i * 13);
        }
        amBackupRecordWriteDup(image.data(), &r);
        uint16_t encodedSize = uint16_t(size - 12);
        head += std::string(reinterpret_cast<const char*>(&start), 2);
        head += std::string(reinterpret_cast<const char*>(&encodedSize), 2);
        head += char(flags);
    };
    add(0, 64, 3);
    add(256, 28, 1);
    add(1024, 100, 7);
    g_device[1024 + 100 + 9] ^= 0x40;
    WzFuzzSeed("mirrored.bin", head + std::string(g_device.begin(), g_device.begin() + 1400));
}
