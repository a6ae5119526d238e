// template_test.cpp -- the screen to copy, frame by frame on the screen kit: the bank it loads
// (the development data's own), the plates and the text line it shows, a touch answer or the
// time-out, the sound, the mode it asks for, and what it releases
#include "screens/_template/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/devdata/templatedata.h"

namespace {

class TemplateScreen : public ::testing::Test {
protected:
    TemplateScreen()
    {
        wzbank::Drive drive;
        wzdev::AddTemplateBank(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        Template_Create(env.Controller());
    }
    static int32_t Phase() { return Template_Get()->m_Phase.Phase(); }
    // Frames until the phase is left (or the limit); the frames taken.
    int StepThrough(int32_t phase, int limit = 1000)
    {
        int n = 0;
        while (Template_Get() != nullptr && Phase() == phase && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    std::string Line() { return env.Texts().Prints().back().text; }
    int DecideSounds()
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == wzdev::kTemplateSound && c.row == 2 && c.column == 22;
        }
        return n;
    }
    wztest::ScreenEnv env;
};

TEST_F(TemplateScreen, LoadsItsBankAndShowsThePlatesAndTheQuestion)
{
    EXPECT_EQ(DataBankMgr_IsLoaded("template"), 0);
    StepThrough(TEMPLATE_PHASE_LOAD, 20);
    ASSERT_EQ(Phase(), TEMPLATE_PHASE_SHOW);
    EXPECT_EQ(DataBankMgr_IsLoaded("template"), 1);
    EXPECT_EQ(StepThrough(TEMPLATE_PHASE_SHOW), 13); // more than 12 frames
    ASSERT_EQ(Phase(), TEMPLATE_PHASE_ASK);

    env.Sprites().Clear();
    env.Texts().Clear();
    env.Step();
    const std::vector<SpriteDrawCall>& plates = env.Sprites().Calls();
    ASSERT_EQ(plates.size(), 2u);
    const struct {
        int32_t clip;
        float x, y;
    } expected[] = {{0, 352, 480}, {1, 672, 480}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(plates[i].clip, expected[i].clip);
        EXPECT_EQ(plates[i].x, expected[i].x);
        EXPECT_EQ(plates[i].y, expected[i].y);
        EXPECT_EQ(plates[i].layer, 49);
    }
    EXPECT_EQ(Line(), "IS THIS THE TEMPLATE?  10");
    env.Step(60);
    EXPECT_EQ(Line(), "IS THIS THE TEMPLATE?   9");
}

struct AnswerCase {
    const char* name;
    std::vector<std::pair<float, float>> touches; // one after another, each released
    int32_t answer;
    const char* line;
};

class TemplateAnswers : public TemplateScreen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TemplateAnswers, AnAnswerOrTheTimeOutThenTheAttractModeAndTheBankIsReleased)
{
    const AnswerCase& c = GetParam();
    StepThrough(TEMPLATE_PHASE_LOAD, 20);
    StepThrough(TEMPLATE_PHASE_SHOW);
    ASSERT_EQ(Phase(), TEMPLATE_PHASE_ASK);
    for (const auto& [x, y] : c.touches) {
        env.Touch(x, y);
        env.Step();
        env.Release();
        env.Step();
    }
    const int waited = StepThrough(TEMPLATE_PHASE_ASK);
    if (c.answer == TEMPLATE_NO_ANSWER) {
        EXPECT_EQ(waited + 2 * int(c.touches.size()), 601); // more than 600 frames
    } else {
        EXPECT_EQ(waited, 0);
    }
    ASSERT_EQ(Phase(), TEMPLATE_PHASE_ANSWERED);
    EXPECT_EQ(Template_Get()->m_iAnswer, c.answer);
    EXPECT_EQ(DecideSounds(), c.answer == TEMPLATE_NO_ANSWER ? 0 : 1);
    env.Step();
    EXPECT_EQ(Line(), c.line);

    EXPECT_EQ(wztest::PendingRequest(nullptr, nullptr), 0);
    StepThrough(TEMPLATE_PHASE_ANSWERED);
    env.Step(); // the screen asks and goes; the sweep deletes it
    int32_t mode = -1;
    EXPECT_EQ(wztest::PendingRequest(&mode, nullptr), 1);
    EXPECT_EQ(mode, MODE_ATTRACT);
    EXPECT_EQ(wztest::RequestCount(), 1);
    EXPECT_EQ(Template_Get(), nullptr);
    EXPECT_EQ(DataBankMgr_IsLoaded("template"), 0);
}

INSTANTIATE_TEST_SUITE_P(Touches, TemplateAnswers,
                         ::testing::Values(AnswerCase{"yes", {{352, 480}}, TEMPLATE_YES, "YES"},
                                           // Between the plates, then near the right one's corner.
                                           AnswerCase{"missThenNo", {{512, 480}, {612, 452}}, TEMPLATE_NO, "NO"},
                                           // Just left of the left plate.
                                           AnswerCase{"besideThenTimeOut", {{284, 480}}, TEMPLATE_NO_ANSWER, "TIME UP"},
                                           AnswerCase{"timeOut", {}, TEMPLATE_NO_ANSWER, "TIME UP"}),
                         [](const ::testing::TestParamInfo<AnswerCase>& i) { return std::string(i.param.name); });

} // namespace
