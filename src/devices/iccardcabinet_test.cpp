// iccardcabinet_test.cpp -- the card manager with its default links on the simulated cabinet: the
// card switch from the JVS board, the solenoid on the board's output byte, the lamp event
#include <gtest/gtest.h>

#include <vector>

#include "devices/iccardmgr.h"
#include "devices/lamp.h"
#include "framework/task/pntask.h"
#include "testing/cabinetkit.h"
#include "testing/screenkit.h"

namespace {

class IcCardCabinet : public ::testing::Test {
protected:
    IcCardCabinet()
    {
        // The reader again, on the line under the JVS cabinet's system root.
        EXPECT_TRUE(SimIcReader_Start(false));
        SimIcReader_SetAccessCheck(IcCardAccessCode_AccessValue);
        IcCardMgr_ResetLinks();
        Lamp_CreateTask(env.Controller());
        IcCardMgr_Create(nullptr);
    }
    ~IcCardCabinet() override
    {
        delete IcCardMgr_GetTask();
        IcCardMgr_ResetLinks();
    }
    // One frame: the manager's update and the reader's answer, then the program's I/O.
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            const uint32_t sent = IcCardSerial_GetFramesSent();
            IcCardMgr_GetTask()->Phase1Pre();
            wztest::IcCardRig::Answer(sent);
            cab.Frame();
        }
    }
    // The byte board 0 last received.
    static int BoardByte()
    {
        const std::vector<uint8_t> out = HostSim_JvsOutputs(0);
        return out.empty() ? -1 : out[0];
    }
    wztest::IcCardRig rig; // its own cabinet first: the JVS one below replaces it
    wztest::ScreenEnv env;
    wztest::CabinetRig cab{env};
};

TEST_F(IcCardCabinet, LockHoldsTheCardOnTheBoardAndLightsEventSix)
{
    for (int i = 0; i < 400 && IcCardMgr_GetInitState() == ICCARD_INIT_BUSY; ++i) {
        Frame();
    }
    ASSERT_EQ(IcCardMgr_GetInitState(), ICCARD_INIT_READY);
    Frame(2);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 1); // the board reports no card
    ASSERT_EQ(IcCardMgr_RequestLock(), 1);
    Frame(2);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 1); // the lock waits for the switch
    EXPECT_EQ(BoardByte() & JVSIO_OUT_SOLENOID, 0);

    // The inserted card closes the board's card switch; the next frame's update locks.
    wztest::IcCardRig::MakeCard("p", 0x100);
    ASSERT_TRUE(SimIcCard_Insert("p"));
    const uint8_t coin = JvsIo_GetOutputByte(0) & JVSIO_OUT_COIN;
    for (int i = 0; i < 3 && IcCardMgr_GetModuleState() != 2; ++i) {
        Frame();
    }
    ASSERT_EQ(IcCardMgr_GetModuleState(), 2);
    EXPECT_EQ(IcCardMgr_IsSolenoidOn(), 1);
    EXPECT_EQ(IcCardMgr_GetLastLampEvent(), 6);
    ASSERT_NE(Lamp_Get(), nullptr);
    EXPECT_EQ(Lamp_Get()->m_sPattern, 7); // event type 6
    EXPECT_FLOAT_EQ(Lamp_Get()->m_fEventSeconds, 0.3f);
    Frame(); // latched, then sent
    EXPECT_EQ(BoardByte() & JVSIO_OUT_SOLENOID, JVSIO_OUT_SOLENOID);
    EXPECT_EQ(BoardByte() & JVSIO_OUT_COIN, coin); // the other bits kept
    for (int i = 0; i < 3000 && IcCardMgr_GetModuleState() == 2; ++i) {
        Frame();
    }
    EXPECT_EQ(IcCardMgr_GetModuleState(), 6); // a new card, read

    // Unlocked: the solenoid drops on the next frame and the board gets the byte without it.
    IcCardMgr_RequestUnlock();
    Frame(3);
    EXPECT_EQ(IcCardMgr_IsSolenoidOn(), 0);
    EXPECT_EQ(BoardByte() & JVSIO_OUT_SOLENOID, 0);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 0); // the switch still reports the card
    SimIcCard_PullAll();
    Frame(3);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 1);
}

} // namespace
