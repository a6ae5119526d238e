// licensetest.h -- CV2LicenseTest, the notice before a four-player match of a player in a
// rank-licence exam: the exam's level and condition, one stamp per exam match played, marked by its
// result. Players outside an exam get no notice (the task is finished at once).
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

// The notice's states.
enum LicenseTestState : int32_t {
    LICENSE_START = 0,
    LICENSE_OPEN = 1,
    LICENSE_SHOWN = 2,
    LICENSE_CLOSE = 3,
    LICENSE_CLOSING = 4,
};

class CV2LicenseTest : public CPhaseTask<CV2LicenseTest> {
public:
    CV2LicenseTest(PnTask* parent, int32_t priority);
    ~CV2LicenseTest() override;
    void Update() override;
    void Draw() override;
    int32_t IsFinished() const { return m_bFinished; }
    // The frame of clip 4 that shows a condition (0-9), and of a stamp for a condition's result.
    static int32_t ConditionFrame(int32_t condition);
    static int32_t StampFrame(int32_t condition, int32_t result);

    int32_t m_bFinished = 0, m_bLayoutReady = 0, m_iPriority = 5000;
    int32_t m_iLevel = 1, m_iCondition = 9, m_iPlays = 4;
    int32_t m_aResults[5] = {0, 1, 2, 3, 4};
    int32_t m_iSoundSlot = -1;
    CSprite m_Plate;
    CSprite m_Stamps[5];

private:
    void Show();
    // The states' steps, in the order of their table.
    void Open();
    void Shown();
    void Close();
    void Closing();
    static const ScreenPhase<CV2LicenseTest> kStates[5];
};
