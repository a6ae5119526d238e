// pack_fuzz.cpp -- libFuzzer target: any message through UnPackVap, under a layout the input picks
//
// Input: item count, then per item a letter byte (bits 0-3 the letter of "CHLFQPSMEBZ", bit 4 lower
// case, bit 5 a null destination, bit 6 no count digits) and its count (two bytes for S and M, one
// for the others, cut to what the destinations can take); the rest is the message. Every
// destination is a heap block of exactly the size the layout promises, so a write past one is a
// sanitizer report.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "network/system/net_pack.h"

namespace {

constexpr char kLetters[] = "CHLFQPSMEBZ";
constexpr int kMaxItems = 12;
constexpr int kMaxArgs = 128;
constexpr int kNumberCountMax = 8;
constexpr int kTextCountMax = 2047;

struct Layout {
    std::string text;
    std::vector<size_t> argSizes; // 0: a null destination
};

// The destinations one item takes: a size per argument.
void AddArgs(Layout* layout, char letter, int count, bool null)
{
    auto add = [&](size_t size) { layout->argSizes.push_back(null ? 0 : size); };
    switch (letter) {
    case 'C':
    case 'H':
    case 'L':
    case 'F':
        for (int i = 0; i < count; ++i)
            add(4);
        break;
    case 'Q':
        for (int i = 0; i < count; ++i)
            add(8);
        break;
    case 'S': add(size_t(count) + 1); break;
    case 'M': add(size_t(count) ? size_t(count) : 1); break;
    case 'B':
    case 'Z':
        add(4);
        add(NET_PACK_BLOCK_MAX);
        break;
    default: break; // P and E take none
    }
}

Layout ReadLayout(WzFuzzInput& in)
{
    Layout layout;
    int items = in.Byte() % (kMaxItems + 1);
    for (int i = 0; i < items; ++i) {
        uint8_t b = in.Byte();
        char letter = kLetters[(b & 15) % (sizeof(kLetters) - 1)];
        bool text = letter == 'S' || letter == 'M';
        // P and E take no destination: any count.
        bool noArgs = letter == 'P' || letter == 'E';
        int count = text ? in.Word() % (kTextCountMax + 1) : noArgs ? in.Byte() : in.Byte() % (kNumberCountMax + 1);
        if (b & 64) {
            count = 1;
        } else {
            layout.text += std::to_string(count);
        }
        layout.text += (b & 16) ? char(letter - 'A' + 'a') : letter;
        AddArgs(&layout, letter, count, (b & 32) != 0);
    }
    return layout;
}

#define WZ_A8(i) a[i], a[i + 1], a[i + 2], a[i + 3], a[i + 4], a[i + 5], a[i + 6], a[i + 7]
#define WZ_A32(i) WZ_A8(i), WZ_A8(i + 8), WZ_A8(i + 16), WZ_A8(i + 24)

// Item bytes of a seed: letter byte and count (two bytes for S and M).
std::string Item(char letter, int count)
{
    std::string s(1, char(strchr(kLetters, letter) - kLetters));
    if (letter == 'S' || letter == 'M') {
        s += char(count & 255);
        s += char(count >> 8);
    } else {
        s += char(count);
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    Layout layout = ReadLayout(in);
    if (layout.argSizes.size() > size_t(kMaxArgs)) {
        return 0;
    }
    void* a[kMaxArgs] = {};
    for (size_t i = 0; i < layout.argSizes.size(); ++i) {
        a[i] = layout.argSizes[i] ? malloc(layout.argSizes[i]) : nullptr;
    }
    // An exact-size copy of the message part, so a read past its end is a sanitizer report.
    const size_t length = in.RestSize();
    uint8_t* msg = static_cast<uint8_t*>(malloc(length ? length : 1));
    if (length) {
        memcpy(msg, in.Rest(), length);
    }
    UnPack(msg, int(length), layout.text.c_str(), WZ_A32(0), WZ_A32(32), WZ_A32(64), WZ_A32(96));
    free(msg);
    for (void* p : a) {
        free(p);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // A game message: the header stepped over, command code 34, a number and a block of bytes.
    {
        std::string layout = std::string(1, 8) + Item('P', 2) + Item('P', 2) + Item('P', 1) + Item('P', 2) +
                             Item('P', 1) + Item('E', 34) + Item('L', 1) + Item('M', 1000);
        uint8_t msg[1100];
        std::vector<uint8_t> block(1000);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = uint8_t(i * 7);
        int n = Pack(msg, sizeof(msg), "2P2P1P2P1P34EL1000M", 123456, block.data());
        WzFuzzSeed("game_message.bin", layout + std::string(reinterpret_cast<char*>(msg), size_t(n)));
    }
    // Every kind of number, a text and both blocks.
    {
        std::string layout = std::string(1, 8) + Item('C', 2) + Item('H', 1) + Item('L', 1) + Item('F', 1) +
                             Item('Q', 1) + Item('S', 16) + Item('B', 1) + Item('Z', 1);
        uint8_t msg[1600];
        const char plain[] = "a block that deflates: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        int n = Pack(msg, sizeof(msg), "2CHLFQ16SBZ", 1, 255, 65535, -2, 1.5, int64_t(-3), "sixteen letters!", 5u,
                     "bytes", unsigned(sizeof(plain)), plain);
        WzFuzzSeed("every_letter.bin", layout + std::string(reinterpret_cast<char*>(msg), size_t(n)));
    }
}
