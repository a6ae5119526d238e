// titleplate_test.cpp -- the title plate frame by frame: the ways Set refuses a title, the text's
// 10-frame fade and the frame's clips, the draw's band of y, the outline copies and offsets of each
// kind, the squeeze of a wide text, the blend override
#include "displays/plates/titleplate.h"

#include <gtest/gtest.h>

#include "game/titles/titles_testing.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/titleplatedata.h"

namespace {

// Drives real plates through Set, the fades, Update and Draw, and checks their public fields, the
// planned text draws and the recorded sprite calls. The fixture supplies three titles and a fixed
// clip length, so most tests run without any bank loaded. The last test stands outside the fixture
// because it loads banks and takes the clips from them. Several tests reuse one plate from step to
// step, so the order of their calls matters.
class TitlePlate : public ::testing::Test {
protected:
    TitlePlate()
    {
        CSprite_SetStandInClipLength(5); // a frame without its bank plays 5-frame clips
        // Titles 12 and 13 with names (12 on plate name 30: design 17), 14 past its limit date.
        m_titles.Write(titletest::kMain, titletest::Const(1) + titletest::Title(12, "name=ACE\nplatename=30\n") +
                                             titletest::Title(13, "name=KING\n") +
                                             titletest::Title(14, "name=OLD\nlimitdate=2000 1 1\n"));
        m_titles.Create();
    }
    // The clip length is set through a free function and outlives the fixture, so it is put back
    // to 0 for the tests that follow.
    ~TitlePlate() override { CSprite_SetStandInClipLength(0); }
    // Frames of the owner: the plate's update in the frame.
    void Frames(CTitlePlate& p, int n)
    {
        for (int i = 0; i < n; ++i) {
            // One step for each Update, so that every turn is worth one frame of fade.
            env.Step();
            p.Update();
        }
    }
    // Declared before m_titles, so it is built first and destroyed last.
    wztest::ScreenEnv env;
    titletest::Files m_titles;
};

// One plate goes through accepted and refused calls in turn, so each refusal is checked against
// what the call before it left behind.
TEST_F(TitlePlate, SetRefusesTitlesItCannotShowAndKindsOutsideTheTable)
{
    CTitlePlate p;
    EXPECT_EQ(p.Set(12, 1, 4000, 1, 0), 1);
    EXPECT_EQ(p.m_iActive, 1);
    EXPECT_EQ(p.m_iDesign, 17) << "plate name 30";
    EXPECT_EQ(p.m_iHiding, 1) << "set up hidden";
    EXPECT_EQ(p.m_Sprite.GetPriority(), 4000);
    EXPECT_EQ(p.Set(0, 2, 4000, 1, 0), 0) << "a title the manager cannot show";
    EXPECT_EQ(p.Set(14, 2, 4000, 1, 0), 0) << "a title past its limit date";
    EXPECT_EQ(p.m_iActive, 0);
    // Still the values of the first Set: both refusals asked for kind 2, but a title is refused
    // before the kind is stored.
    EXPECT_EQ(p.m_iKind, 1) << "kind and title kept";
    EXPECT_EQ(p.m_iTitle, 12);
    p.FadeIn(1);
    EXPECT_EQ(p.m_iHiding, 1) << "an inactive plate ignores fades";
    // Run with and without the frame because the kind also sets the text's size, so the range
    // check must not depend on the frame.
    for (const int32_t withFrame : {1, 0}) {
        EXPECT_EQ(p.Set(12, 3, 4000, withFrame, 0), 0) << withFrame;
        EXPECT_EQ(p.m_iActive, 0) << withFrame;
        EXPECT_EQ(p.m_pText, nullptr) << "no text texture of an unknown size";
    }
    EXPECT_EQ(p.Set(-1, 0, 4000, 1, 0), 1) << "no title: the design-0 frame without a name";
    EXPECT_EQ(p.m_iDesign, 0);
    ASSERT_NE(p.m_pText, nullptr);
    EXPECT_EQ(p.m_pText->width, 360);
    EXPECT_EQ(p.m_pText->height, 14);
    // The 0 here is not a refusal, so the next line checks m_iActive to tell the two apart.
    EXPECT_EQ(p.Set(12, 2, 4000, 0, 1), 0) << "frameless: the with-frame argument";
    EXPECT_EQ(p.m_iActive, 1);
    EXPECT_EQ(p.m_pText->width, 1024);
    EXPECT_EQ(p.m_pText->height, 50) << "y-up text size of kind 2";
}

TEST_F(TitlePlate, TheTextFadesInTenFramesAndTheFrameHidesAtItsClipsEnd)
{
    CTitlePlate p;
    p.Set(12, 1, 4000, 1, 0);
    p.FadeIn(0);
    EXPECT_EQ(p.m_Sprite.GetClip(), 0);
    EXPECT_EQ(p.m_Sprite.IsVisible(), 1);
    // Nine steps of 0.1 leave the text near 0.9; the tenth brings it to 1.
    Frames(p, 9);
    EXPECT_LT(p.m_fAlpha, 1.0f);
    Frames(p, 1);
    EXPECT_FLOAT_EQ(p.m_fAlpha, 1.0f);
    p.FadeIn(0);
    EXPECT_FLOAT_EQ(p.m_fAlpha, 1.0f) << "fading in again restarts nothing";
    p.FadeOut(0);
    EXPECT_EQ(p.m_Sprite.GetClip(), 1);
    EXPECT_EQ(p.m_Sprite.GetAutoHide(), 1);
    // Ten frames cover both endings: the 5-frame clip finishes on the way and the text reaches 0
    // on the last one.
    Frames(p, 10);
    EXPECT_FLOAT_EQ(p.m_fAlpha, 0.0f);
    EXPECT_EQ(p.m_Sprite.IsVisible(), 0) << "the disappearing clip hid the frame at its end";
    // Clears the record so that what follows counts only the Draw below.
    env.Sprites().Clear();
    p.SetPos(640, 300, 1, 1);
    p.Draw();
    EXPECT_TRUE(env.Sprites().Calls().empty()) << "hidden and faded out: nothing drawn";
    // FadeIn(1) shows the end of the appearing clip and the full text at once.
    p.FadeIn(1);
    EXPECT_FLOAT_EQ(p.m_fAlpha, 1.0f);
    EXPECT_EQ(p.m_Sprite.GetFrame(), float(p.m_Sprite.GetClipLength()));
    // A new Set hides a shown plate.
    p.Set(13, 1, 4000, 1, 0);
    EXPECT_EQ(p.m_iHiding, 1);
}

TEST_F(TitlePlate, DrawnOnlyInTheBandOfY)
{
    CTitlePlate p;
    p.Set(12, 0, 4000, 1, 0);
    p.FadeIn(1);
    // Both limits belong to the band, and half a unit beyond either is outside. The last case
    // shows that x is not tested at all.
    const struct {
        float x, y;
        bool drawn;
    } cases[] = {
        {640, 1200.0f, true}, {640, 1200.5f, false}, {640, -200.5f, false}, {640, -200.0f, true}, {50000, 300, true}};
    for (const auto& c : cases) {
        env.Sprites().Clear();
        p.SetPos(c.x, c.y, 1, 1);
        p.Draw();
        EXPECT_EQ(!env.Sprites().Calls().empty(), c.drawn) << c.x << " " << c.y;
    }
}

TEST_F(TitlePlate, OutlineCopiesOffsetsAndDepthsByKind)
{
    // The copies are the box's columns times its rows, less the centre: 4 x 4 - 1 = 15 for kind 1
    // and 6 x 6 - 1 = 35 for kind 2. Only kind 0 has another box when y is up.
    const struct {
        int32_t kind, yUp, copies;
    } cases[] = {{0, 0, 8}, {1, 0, 15}, {2, 0, 35}, {0, 1, 14}, {1, 1, 15}, {2, 1, 35}};
    for (const auto& c : cases) {
        CTitlePlate p;
        p.Set(12, c.kind, 5000, 1, c.yUp);
        p.SetPos(100, 200, 1, 1);
        TitlePlateTextDraw d[40];
        // One more than the copies, for the text itself.
        EXPECT_EQ(p.PlanText(255, d, 40), c.copies + 1) << c.kind << " " << c.yUp;
        p.SetBlendOverride(1);
        EXPECT_EQ(p.PlanText(255, d, 40), 1) << "the override draws no outline";
        EXPECT_EQ(p.m_Sprite.GetBlendMode(), 4);
    }
    // Design 50 of kind 2: offset -1 + 3 = 2, mirrored for a y-up plate; text colour FFB871 over
    // white, the outline black into the tint A06000; depths from the priority.
    for (const int32_t yUp : {0, 1}) {
        CTitlePlate p;
        p.Set(12, 2, 5000, 1, yUp);
        // Written straight into the field, since Set would take the design from the title.
        p.m_iDesign = 50;
        p.SetPos(100, 200, 1, 1);
        TitlePlateTextDraw d[40];
        const int32_t n = p.PlanText(0x80, d, 40);
        // The text is the last entry: 200 + 2 = 202, or 200 - 2 = 198 when y is up.
        EXPECT_FLOAT_EQ(d[n - 1].y, yUp ? 198.0f : 202.0f);
        EXPECT_EQ(d[n - 1].colourA, 0x80FFB871u);
        EXPECT_EQ(d[n - 1].colourB, 0x80FFFFFFu);
        // The text's depth uses the priority less 4, so 5000 gives 4996; the outline below uses
        // 5000 less 2.
        EXPECT_FLOAT_EQ(d[n - 1].z, -1.01f - 4996 * 0.0001f);
        EXPECT_EQ(d[0].colourA, 0x80000000u);
        EXPECT_EQ(d[0].colourB, 0x80A06000u);
        // The first copy is the box's corner, at i = -2, so 100 - 2 = 98.
        EXPECT_FLOAT_EQ(d[0].x, 98.0f);
        EXPECT_FLOAT_EQ(d[0].z, -1.01f - 4998 * 0.0001f);
    }
    CTitlePlate small;
    small.Set(12, 0, 5000, 1, 0);
    TitlePlateTextDraw d[40];
    small.PlanText(255, d, 40);
    EXPECT_EQ(d[0].colourB, 0xFF000000u) << "kind 0 outlines in black alone";
    small.m_iDesign = 500;
    // Clamped to the last design, the plan is still kind 0's 8 copies and the text.
    EXPECT_EQ(small.PlanText(255, d, 40), 9) << "a design past the table is clamped";
}

TEST_F(TitlePlate, AWideTextIsSqueezedToThreeQuartersOfTheRoom)
{
    CTitlePlate p;
    p.Set(12, 1, 5000, 0, 0);
    p.FadeIn(1);
    p.SetPos(100, 200, 1.0f, 2.0f);
    // 330 x 0.75 = 247.5, so a width of 495 is halved. A width of 100 would give 2.475 and is held
    // at 1, and 0 must not be divided by.
    const struct {
        int32_t width;
        float scale;
    } cases[] = {{495, 0.5f}, {100, 1.0f}, {0, 1.0f}};
    for (const auto& c : cases) {
        // Overwrites the measured width, so the result does not depend on how wide the name comes
        // out.
        p.m_pText->textWidth = c.width;
        p.Draw();
        EXPECT_FLOAT_EQ(p.m_pText->scaleX, c.scale) << c.width << ": room 330 x 0.75";
        // The height keeps the 2.0 given to SetPos in every case; the squeeze is for the width
        // alone.
        EXPECT_FLOAT_EQ(p.m_pText->scaleY, 2.0f);
    }
}

// With the plate kinds' banks (the development data's writer): the frame's clips come from them.
TEST(TitlePlateBanks, TheFrameTakesItsDesignAndPlaysTheBanksClips)
{
    wztest::ScreenEnv env;
    env.UseAnimation();
    titletest::Files titles;
    titles.Write(titletest::kMain, titletest::Const(1) + titletest::Title(12, "name=ACE\n"));
    titles.Create();
    wzbank::Drive drive;
    wzdev::AddTitlePlateBanks(&drive);
    env.UseBanks(drive);
    for (const char* bank : {"titleplate_a", "titleplate_b", "titleplate_c"}) {
        wztest::QuizScreen::LoadBank(bank);
        ASSERT_TRUE(DataBankMgr_IsLoaded(bank)) << bank;
    }
    for (int32_t kind = 0; kind < 3; ++kind) {
        CTitlePlate p;
        ASSERT_EQ(p.Set(12, kind, 4000, 1, 0), 1);
        ASSERT_NE(p.m_Sprite.GetAnimation(), nullptr) << kind;
        // Selected by hand only to read its length; the FadeIn below must switch to clip 0 by
        // itself.
        p.m_Sprite.SetClip(2);
        EXPECT_EQ(p.m_Sprite.GetClipLength(), wzdev::kTitlePlateDesigns) << "a frame per design";
        p.FadeIn(1);
        EXPECT_EQ(p.m_Sprite.GetClip(), 0);
        EXPECT_GT(p.m_Sprite.GetClipLength(), 0);
        EXPECT_EQ(p.m_Sprite.GetFrame(), float(p.m_Sprite.GetClipLength())) << "at the appearing clip's end";
        env.Sprites().Clear();
        p.SetPos(640, 300, 1, 1);
        p.Draw();
        EXPECT_EQ(env.Sprites().Calls().size(), 1u) << kind;
    }
}

} // namespace
