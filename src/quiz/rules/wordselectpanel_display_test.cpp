// wordselectpanel_display_test.cpp -- on GL: the word panel's question text rendered once into a
// real text texture with its gradient and fit, and the instruction line printed in layer 61
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphicscore/testkit/glenv_testing.h"
#include "quiz/rules/wordselectpanel.h"
#include "quizdata/question.h"
#include "render/layers/layers_testing.h"
#include "render/text/texttexture.h"
#include "render/texttexture_testing.h"
#include "testing/screenkit.h"

namespace {

// Checks the panel's question text with a real GL text renderer. Each test gets square layers and
// written fonts before TextRenderer_Init, and TearDown closes the renderer before the layers go.
// The test builds a small question, shows the panel twice to see the texture kept, then draws once
// and inspects the texture's scale and the recorded prints.
class WordPanelDisplay : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<jbtest::kSurface>>();
        m_fonts.Write();
        ASSERT_EQ(TextRenderer_Init(), 1);
    }
    void TearDown() override
    {
        TextRenderer_Final();
        m_layers.reset();
    }
    wztest::FontFolder m_fonts;
    std::unique_ptr<rendertest::SquareLayers<jbtest::kSurface>> m_layers;
};

TEST_F(WordPanelDisplay, QuestionTextureMadeOnceAndTheInstructionLine)
{
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"; // 32 bytes: fitted to half
    CQuizQuestion q;
    q.SetText(text.c_str());
    q.SetChoiceCount(2);
    // This flag makes the choice a plain piece; choice 1 has three fields, the fewest SetQuestion
    // accepts for a blank.
    q.GetChoice(0)->m_uFlags = 0x30000;
    q.GetChoice(0)->SetText("AB");
    q.GetChoice(1)->SetText("R0|W0a|W0b");
    auto p = std::make_unique<CWordSelectPanel>();
    p->SetQuestion(&q, 5, 8);
    EXPECT_EQ(p->m_pTextTexture, nullptr) << "made by the first Show";
    p->Show();
    CTextTexture* t = p->m_pTextTexture;
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->texture, nullptr);
    EXPECT_EQ(t->width, 1024);
    EXPECT_EQ(t->height, 64);
    EXPECT_GT(t->textWidth, 0) << "the text was rendered";
    EXPECT_EQ(t->colourA, 0xffbedcf0u);
    EXPECT_EQ(t->colourB, 0xffffffffu);
    // Before any Draw the scale comes from the byte count, 16 / 32.
    EXPECT_FLOAT_EQ(t->scaleX, 0.5f);
    p->Show();
    EXPECT_EQ(p->m_pTextTexture, t) << "once only";

    wztest::TextRecorder texts;
    p->Draw();
    EXPECT_EQ(t->mode, 2);
    const float fit = 550.0f / float(t->textWidth);
    EXPECT_FLOAT_EQ(t->scaleX, fit < 1.0f ? fit : 1.0f) << "no quiz window: scale 1";
    const auto prints = texts.Prints();
    ASSERT_FALSE(prints.empty());
    // The question goes through its texture, so the instruction line is the first print; its y is
    // 130 + 80 at scale 1.
    EXPECT_EQ(prints[0].text, "  についての、正しい記述を選びなさい。");
    EXPECT_EQ(prints[0].x, 512);
    EXPECT_EQ(prints[0].y, 210);
    EXPECT_EQ(prints[0].layer, 61);
    p.reset(); // releases the texture (checked by the sanitizers)
}

} // namespace
