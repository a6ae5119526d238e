// iccard_testing.h -- a simulated cabinet with the pty card reader, stepped frame by frame
// (tests only)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/iccardaccess.h"
#include "devices/iccardserial.h"
#include "hostsim/hostsim_testing.h"
#include "hostsim/sim_icreader.h"

namespace wztest {

class IcCardRig {
public:
    explicit IcCardRig(bool reader = true)
    {
        IcCardKeys_Reset();
        if (reader) {
            EXPECT_TRUE(SimIcReader_Start(false));
            SimIcReader_SetAccessCheck(IcCardAccessCode_AccessValue);
        }
    }
    ~IcCardRig()
    {
        IcCardSerial_Close();
        SimIcReader_Stop();
    }
    IcCardRig(const IcCardRig&) = delete;
    IcCardRig& operator=(const IcCardRig&) = delete;

    // Lets the reader answer whatever the frame sent.
    static void Answer(uint32_t sentBefore)
    {
        if (IcCardSerial_GetFramesSent() != sentBefore) {
            SimIcReader_Pump(1000);
        }
    }
    // One frame of the reader layers: poll, operation step, the reader's answer.
    static void Frame()
    {
        const uint32_t before = IcCardSerial_GetFramesSent();
        IcCardSerial_Poll(1);
        IcCardSerial_Process();
        Answer(before);
    }
    // Frames until the operation is idle (or the limit); the frames taken.
    static int RunOperation(int limit = 4000)
    {
        int n = 0;
        while (IcCardSerial_GetOpState() != 14 && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Opens the port and initialises the reader.
    static void Ready()
    {
        IcCardSerial_Open();
        IcCardSerial_Setup(IcCardAccessCode_AccessValue);
        RunOperation();
        EXPECT_EQ(IcCardSerial_IsReady(), 1);
    }
    // A card with its access code and an optional data area.
    static void MakeCard(const std::string& name, uint32_t id, uint8_t type = 0x36,
                         const std::vector<uint8_t>& data = {})
    {
        ASSERT_TRUE(SimIcCard_Make(name, id, type, 0x01020304u + id));
        if (!data.empty()) {
            SimIcCard_SetData(name, 0, data);
        }
    }
    static std::vector<uint8_t> CommandsSent()
    {
        std::vector<uint8_t> c;
        for (const auto& f : SimIcReader_Frames()) {
            c.push_back(f[0]);
        }
        return c;
    }

private:
    SimCabinet m_cabinet;
};

} // namespace wztest
