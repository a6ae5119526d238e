// nameplatetask_test.cpp -- the name-plate overlay frame by frame: its banks, the main and seat
// plates, stored positions and priorities, release and the calls without a task
#include "screens/items/nameplatetask.h"

#include <gtest/gtest.h>

#include "displays/plates/nameplate.h"
#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/devdata/nameplatedata.h"

namespace {

// Runs the overlay against a test environment with the name-plate banks and a default game state.
// The tests drive it through the free functions, step frames where loading or drawing is needed,
// then read the task's and plates' fields. The destructor deletes the task while env still exists,
// since members are destroyed after the destructor body, and so the singleton does not reach the
// next test.
class NamePlateOverlay : public ::testing::Test {
protected:
    NamePlateOverlay() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddNamePlateBanks(&drive);
        env.UseBanks(drive);
        env.UseGame(wztest::GameState{});
    }
    ~NamePlateOverlay() override { NamePlateTask_Delete(); }
    CNamePlateTask* Task() { return NamePlateTask_Get(); }
    wztest::ScreenEnv env;
};

TEST_F(NamePlateOverlay, AMainPlateShownBeforeItExistsTakesTheStoredPlaceAndPriority)
{
    NamePlateTask_Create(env.Controller());
    ASSERT_NE(Task(), nullptr);
    CNamePlateTask* first = Task();
    NamePlateTask_Create(env.Controller());
    EXPECT_EQ(Task(), first) << "one overlay";
    // Loading takes a varying number of frames, so the loop stops at the first loaded one and
    // gives up after 120; the check below then reports the failure.
    for (int i = 0; i < 120 && DataBankMgr_IsLoaded("nameplateV2_e") == 0; ++i) {
        env.Step();
    }
    EXPECT_EQ(DataBankMgr_IsLoaded("nameplateV2_e"), 1) << "the overlay loads the plates' group";

    // 4000 differs from the default priority of 5000, so finding it on the plate later proves that
    // the stored value was used.
    NamePlateTask_ShowMain(122.0f, 596.0f, 1, 4000);
    EXPECT_EQ(Task()->m_pMain, nullptr) << "nothing opened";
    NamePlateTask_CreateMain();
    CNamePlateV2* main = Task()->m_pMain;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetKind(), 8);
    EXPECT_EQ(main->m_iPriority, 4000);
    NamePlateTask_CreateMain();
    EXPECT_EQ(Task()->m_pMain, main) << "an existing plate stays";
    env.Step(3);
    EXPECT_TRUE(main->IsReady());
    EXPECT_EQ(main->m_lastPosition.x, 122.0f);
    EXPECT_EQ(main->m_lastPosition.y, 596.0f);

    // Here the stored priority and the plate's own part ways: the task holds 5000 while the plate
    // keeps 4000 until a call with open 1.
    NamePlateTask_ShowMain(152.0f, 596.0f, 2, 5000);
    EXPECT_EQ(main->m_iPriority, 4000) << "open 2 only moves";
    EXPECT_EQ(Task()->m_iMainPriority, 5000);
    env.Step();
    EXPECT_EQ(main->m_lastPosition.x, 152.0f);
    NamePlateTask_ShowMain(152.0f, 596.0f, 1, 5000);
    EXPECT_EQ(main->m_iPriority, 5000);
    EXPECT_EQ(main->m_iDetailOpen, 1);
    NamePlateTask_CloseAll();
    EXPECT_EQ(main->m_iDetailOpen, 0);
}

TEST_F(NamePlateOverlay, SeatPlatesAreMadeForEachSeatAndReleasedWithTheMain)
{
    NamePlateTask_Create(env.Controller());
    // Set before any plate exists, so the position seen after stepping must come from the task.
    NamePlateTask_SetPlatePos(10.0f, 20.0f, 2);
    NamePlateTask_CreatePlates();
    NamePlateTask_CreateMain();
    for (int32_t i = 0; i < NAMEPLATETASK_SEATS; ++i) {
        ASSERT_NE(Task()->m_pPlates[i], nullptr) << i;
        EXPECT_EQ(Task()->m_pPlates[i]->m_iSeat, i);
    }
    env.Step(3);
    EXPECT_EQ(Task()->m_pPlates[2]->m_lastPosition.x, 10.0f);
    NamePlateTask_Release();
    EXPECT_EQ(Task()->m_pMain, nullptr);
    for (CNamePlateV2* p : Task()->m_pPlates) {
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_EQ(Task()->m_vPlatePos[2][0], 10.0f) << "positions survive a release";
    NamePlateTask_CreatePlates();
    EXPECT_NE(Task()->m_pPlates[0], nullptr) << "fresh plates";

    NamePlateTask_Delete();
    EXPECT_EQ(Task(), nullptr);
    // Each wrapper must return quietly once the singleton is gone.
    NamePlateTask_CreateMain(); // no task: nothing happens
    NamePlateTask_ShowMain(1, 2, 1, 3);
    NamePlateTask_Release();
    NamePlateTask_CloseAll();
    env.Step(2);
    EXPECT_EQ(Task(), nullptr);
}

} // namespace
