// generalbar_testing.h -- the general bar on its development banks in a screen-kit environment of
// the test's mode, its first update done; its commands, sprites and digit layers read back (tests only)
#pragma once

#include <gtest/gtest.h>

#include "anim/core/track.h"
#include "app/modecontrol.h"
#include "displays/widgets/generalbar.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace bartest {

class GeneralBarTest : public ::testing::Test {
protected:
    explicit GeneralBarTest(int32_t mode = MODE_GAME, const wzdev::QuizStageOptions& banks = {})
        : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), mode)
    {
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive, banks);
        env.UseBanks(drive);
        for (const char* bank : {"common", "updateinfo"}) {
            wztest::QuizScreen::LoadBank(bank);
        }
        GeneralBar_Create();
        env.Step(); // the first update arms the bar
        bar = GeneralBar_Get();
    }
    int32_t Send(int32_t part, int32_t command, int32_t value = 0, float x = 0.0f, float y = 0.0f)
    {
        const GeneralBarParam p{value, x, y, 0.0f, 0.0f};
        return GeneralBar_SendCommand(part, command, &p);
    }
    CSprite* Item(int32_t group, int32_t item) { return bar->Sprite(group, item); }
    int32_t Element(const CAnimTrack* track, int32_t layer) { return wztest::ElementValue(env.Tracks(), track, layer); }
    bool Restarted(const CAnimTrack* track, int32_t layer)
    {
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.track == track && c.kind == ANIMTRACK_CALL_START && c.layer == layer && c.a == 1) {
                return true;
            }
        }
        return false;
    }

    wztest::ScreenEnv env;
    CGeneralBar* bar = nullptr;
};

} // namespace bartest
