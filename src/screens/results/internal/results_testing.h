// results_testing.h -- what the result screens' tests share: a sprite that keeps the clips and
// frames it was evaluated at, and the screen kit made ready for a result screen (tests only)
//
//   RecordingSprite plate; ... EXPECT_EQ(plate.seen, (Cells{{3, 5}, {4, 2}}));
//   wztest::ScreenEnv env(...); results::UseResultScreen(env);
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "render/sprites/sprite.h"
#include "screens/flow/flowscreens.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/widgetsdata.h"

// A sprite that keeps every clip and frame it was evaluated at (the digits a plate was given).
struct RecordingSprite : CSprite {
    int32_t Evaluate(int32_t) override
    {
        seen.emplace_back(GetClip(), int32_t(GetFrame()));
        return 1;
    }
    std::vector<std::pair<int32_t, int32_t>> seen;
};
using Cells = std::vector<std::pair<int32_t, int32_t>>;

namespace results {

// A frame a step, the animation runtime, the quiz screen's, the widgets' and the results' banks
// (the common one loaded), the devices, a skip bar, no titles won.
inline void UseResultScreen(wztest::ScreenEnv& env)
{
    wztest::SetFrameDelta(1.0f);
    env.UseAnimation();
    wzbank::Drive drive;
    wzdev::AddQuizScreenBanks(&drive);
    wzdev::AddWidgetBanks(&drive);
    wzdev::AddResultBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
    wztest::QuizScreen::LoadBank("common");
    SkipBar_Create(env.Controller());
}

} // namespace results
