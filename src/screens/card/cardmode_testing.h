// cardmode_testing.h -- the card mode tests' rig: the screen kit in the game mode with the devices and
// the card mode's touch areas, starting the screen and stepping it to a state while recording the path
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/modecontrol.h"
#include "hostsim/sim_icreader.h"
#include "screens/card/cardmode.h"
#include "testing/screenkit.h"
#include "tools/devdata/touchareadata.h"

class CardModeRig : public testing::Test {
protected:
    CardModeRig()
    {
        env.UseDevices();
        env.UseTouchAreas({wzdev::CardModeTouchGroup()});
    }
    ~CardModeRig() override { SimIcReader_SetFaults(SimIcReaderFaults{}); }
    // The game starts; the card mode is up once its set-up has run.
    CCardMode& Start()
    {
        env.UseGame(wztest::RunningGame());
        for (int i = 0; i < 10 && (CardMode_Get() == nullptr || CardMode_Get()->m_bReady == 0); ++i) {
            env.Step();
        }
        EXPECT_NE(CardMode_Get(), nullptr);
        return *CardMode_Get();
    }
    // Steps until the screen reaches the state (recording every state it passes), at most n frames.
    bool StepTo(int32_t state, int n = 3000)
    {
        for (int i = 0; i < n; ++i) {
            CCardMode* s = CardMode_Get();
            if (s == nullptr) {
                return false;
            }
            if (m_path.empty() || m_path.back() != s->State()) {
                m_path.push_back(s->State());
            }
            if (s->State() == state) {
                return true;
            }
            env.Step();
        }
        return false;
    }
    // A touch held two frames and released.
    void TouchAt(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step();
    }
    // The system dialog of that kind and number the screen opened, if it did.
    const SysDialogCall* Opened(int32_t kind, int32_t number)
    {
        for (const SysDialogCall& c : env.Dialogs().Calls()) {
            if (c.kind == kind && c.number == number) {
                return &c;
            }
        }
        return nullptr;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::vector<int32_t> m_path;
};
