// pad_fuzz.cpp -- libFuzzer target: any pad assign text through the pad server (the mapping of raw
// joystick buttons and axes to pad buttons and sticks)
//
// Input: the raw buttons (four bytes) and four raw axes (two bytes each), then the assign text.
#include <cstdint>
#include <string>

#include "framework/input/vqpad.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    uint32_t buttons = uint32_t(in.Word()) | uint32_t(in.Word()) << 16;
    float axes[4];
    for (float& a : axes) {
        a = float(int16_t(in.Word()));
    }
    std::string text = in.Take(in.RestSize());
    VqPadServer server;
    server.LoadAssign(text.c_str());
    for (VqPadPort& port : server.m_aPort) {
        port.m_uRawButtons = buttons;
        for (int i = 0; i < 4; ++i) {
            port.m_aRawAxis[i] = axes[i];
        }
    }
    server.Update();
    server.Update();
    server.UnloadAssign();
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string raw = {char(0x11), 0, 0, 0, char(0x80), char(0xC1), 0, 0x40, 0, 0, 0, 0};
    WzFuzzSeed("assign.txt", raw + "PADS {\n"
                                   "  ASSIGN_PORT_A {\n"
                                   "    VQ_PAD_A(KIND = \"Btn\") { 0 }\n"
                                   "    VQ_PAD_START(KIND = \"Btn\") { 4 }\n"
                                   "    VQ_PAD_LEFT(KIND = \"Axe\") { 0, \"<\", -16000 }\n"
                                   "    VQ_PAD_RIGHT(KIND = \"Axe\") { 0, \">\", 16000 }\n"
                                   "    VQ_PAD_AKEY_X1(KIND = \"Axe\") { 1, -32767, 0, 32767 }\n"
                                   "  }\n"
                                   "  ASSIGN_PORT_B { VQ_PAD_B(KIND = \"Btn\") { 1 } }\n"
                                   "}\n");
}
