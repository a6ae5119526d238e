// stackpictures_test.cpp -- picture questions on the count stacking screen and the avoid board:
// each place's picture and credit line from its own choice, the pictures on the picture layout's
// places, the picture on a stack (white when right, grey when wrong) and the one before it fading
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gameparam/gameparam.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprim.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "pictures.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/amanojaku.h"
#include "quiz/rules/internal/boards_testing.h"
#include "quiz/rules/internal/placepictures.h"
#include "quiz/rules/tsumikasane.h"
#include "quizdata/question.h"
#include "render/layers/drawlayer.h"

namespace {

using modes4ptest::FourEnv;

constexpr int32_t kChoices = 10;
constexpr uint8_t kPictureFormat = 8;
// Choice i shows picture i, a circle of 8 + 4 i pixels, and credit line i + 1.
uint32_t PictureSize(int32_t choice) { return uint32_t(8 + 4 * choice); }
std::string CreditOf(int32_t choice) { return "credit " + std::to_string(choice); }
// The board's place k sits at (100 + 100 k, 300); a button's picture point (element 6) is (5, -10)
// off it, and so is the stack frame's.
constexpr float kPlaceX0 = 100.0f, kPlaceDx = 100.0f, kPlaceY = 300.0f, kPicDx = 5.0f, kPicDy = -10.0f;

// A textured quad as queued: its texture's width and its centre.
struct Quad {
    uint32_t width;
    float x, y;
    uint32_t colour;
};

class StackPictures : public testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        QuizPack::Question q;
        q.texts[0] = "Q";
        q.flags = 1; // the places' texts under their pictures
        std::vector<std::vector<uint8_t>> images;
        std::vector<std::pair<int32_t, std::string>> credits;
        for (int32_t i = 0; i < kChoices; i++) {
            std::string error;
            images.push_back(QuizPack::DrawPicture("circle:red", PictureSize(i), &error));
            ASSERT_FALSE(images.back().empty()) << error;
            credits.push_back({i + 1, CreditOf(i)});
            QuizPack::Choice c;
            c.flags = i % 3 == 2 ? 0 : 1; // 2, 5, 8 wrong
            c.imageNo = i;
            c.value = i + 1;
            c.text = "c" + std::to_string(i);
            q.choices.push_back(c);
        }
        m_env.Panels().Questions({q}, {kPictureFormat}, images, credits);
        m_env.Panels().Mgr()->PrepareQuestion(19, 1000000);
        m_env.Panels().Mgr()->m_iQuestionId = 1000000;
        ASSERT_EQ(QuizMgr_LoadQuestion(1000000, &m_question, 1), 1);

        subtest::Places answer(18, {0.0f, 0.0f}), board(34, {0.0f, 0.0f}), button(7, {0.0f, 0.0f});
        for (int32_t p = 0; p < 4; p++) {
            answer[size_t(2 + 5 * p)] = {150.0f + 250.0f * float(p), 500.0f};
        }
        for (int32_t k = 0; k < 8; k++) {
            board[size_t(rulepick::PICSEL_PLACE + k)] = {kPlaceX0 + kPlaceDx * float(k), kPlaceY};
        }
        button[6] = {kPicDx, kPicDy};
        // Both groups on one drive: the kit writes its drive once.
        wzbank::Drive d;
        std::vector<std::string> stack;
        for (const std::string& part : rulestest::StackParts()) {
            stack.push_back("quiz_v2_tsumikasane/PXA/Wzv2_Quiz_Tumikasane4P" + part);
        }
        subtest::AddGroup(&d, "quiz_v2_tsumikasane", "quiz_v2_tsumikasane/PXC/Wzv2_Quiz_Tumikasane4P", stack,
                          {{"quiz_v2_tsumikasane/PXA/Wzv2_Quiz_Tumikasane4P_Pos_Answer", answer}});
        subtest::AddRowGroup(&d, 71,
                             {{"question_picselect/PXA/Wzv3_Quiz_PictureSelect_Base", board},
                              {"question_picselect/PXA/Wzv3_Quiz_PictureSelect_Button_Waku", button}});
        m_env.Panels().UseBanks(d);
    }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // The choice a place shows, by its text "cN".
    static int32_t ChoiceOf(const char* text) { return std::stoi(std::string(text).substr(1)); }
    static uint32_t WidthOf(HyBase* picture)
    {
        return picture != nullptr ? static_cast<HyTexture*>(picture)->GetUnit(0)->GetWidth() : 0u;
    }
    // The board drawn once: the textured quads of the pictures it queued.
    template <class Board>
    std::vector<Quad> DrawnPictures(Board* b)
    {
        // The frame's buffers empty, as at a frame start: this draw comes between the kit's frames.
        HyFrameReset();
        HyStreamReset();
        HyEnv* env = DrawLayer_Get(61);
        env->m_prims.clear();
        m_env.Panels().Screen().Texts().Clear();
        HyPrimSetTrace(1);
        b->Draw();
        HyPrimSetTrace(0);
        std::vector<Quad> out;
        for (const HyPrimTrace& p : env->m_prims) {
            if (p.textureSet == nullptr || p.batches.empty() || p.batches[0].vertices.size() != 4) {
                continue;
            }
            const auto& v = p.batches[0].vertices;
            const uint32_t w = static_cast<const HyTexture*>(p.textureSet)->GetUnit(0)->GetWidth();
            if (w < PictureSize(0)) {
                continue; // a sprite's cells
            }
            out.push_back({w, (v[0].x + v[3].x) / 2.0f, (v[0].y + v[3].y) / 2.0f, v[0].colour});
        }
        return out;
    }
    // Where a text was printed (-1, -1 when it was not).
    std::pair<int32_t, int32_t> PrintedAt(const std::string& text)
    {
        for (const FontPrintCall& c : m_env.Panels().Screen().Texts().Prints()) {
            if (c.text == text) {
                return {c.x, c.y};
            }
        }
        return {-1, -1};
    }
    hytest::TextureSystemScope m_textures; // made before the kit's objects, gone after them
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
    CQuizQuestion m_question;
};

TEST_F(StackPictures, EveryPlaceOfBothBoardsHoldsItsOwnChoicesPictureAndCreditLine)
{
    auto* count = new CTsumikasaneSystem(m_env.Mode());
    count->SetQuestion(&m_question, 11, 0);
    ASSERT_EQ(count->m_iPictureMode, 1);
    ASSERT_EQ(count->m_iChoiceNum, 8);
    auto* avoid = new CAmanojakuSystem(m_env.Mode());
    avoid->SetQuestion(&m_question, 11, 0);
    ASSERT_EQ(avoid->m_iSlotNum, 6);
    for (int32_t k = 0; k < count->m_iChoiceNum; k++) {
        const CTsumikasaneChoice& c = count->m_Choice[k];
        const int32_t choice = ChoiceOf(c.m_szText);
        EXPECT_EQ(WidthOf(c.m_pPicture), PictureSize(choice)) << "count place " << k;
        EXPECT_EQ(std::string(c.m_strCredit.GetText()), CreditOf(choice)) << "count place " << k;
    }
    for (int32_t k = 0; k < avoid->m_iSlotNum; k++) {
        const AmanojakuSlot& s = avoid->m_Slot[k];
        const int32_t choice = ChoiceOf(s.m_szText);
        EXPECT_EQ(WidthOf(s.m_pPicture), PictureSize(choice)) << "avoid place " << k;
        EXPECT_EQ(std::string(s.m_pCredit.GetText()), CreditOf(choice)) << "avoid place " << k;
    }
}

TEST_F(StackPictures, ThePlacesPicturesAndTextsSitOnTheirPlacesOnceTheLayoutOpens)
{
    auto* s = new CTsumikasaneSystem(m_env.Mode());
    s->SetQuestion(&m_question, 11, 0);
    EXPECT_TRUE(DrawnPictures(s).empty()) << "nothing before the layout opens";
    s->ShowButtons();
    m_env.Step();
    const std::vector<Quad> quads = DrawnPictures(s);
    ASSERT_EQ(quads.size(), 8u);
    for (int32_t k = 0; k < 8; k++) {
        const int32_t choice = ChoiceOf(s->m_Choice[k].m_szText);
        const float x = kPlaceX0 + kPlaceDx * float(k) + kPicDx, y = kPlaceY + kPicDy;
        EXPECT_EQ(quads[size_t(k)].width, PictureSize(choice)) << k;
        EXPECT_FLOAT_EQ(quads[size_t(k)].x, x) << k;
        EXPECT_FLOAT_EQ(quads[size_t(k)].y, y) << k;
        EXPECT_EQ(quads[size_t(k)].colour & 0xFFFFFFu, 0xFFFFFFu) << k;
        EXPECT_EQ(PrintedAt(s->m_Choice[k].m_szText), std::make_pair(int32_t(x), int32_t(y + 32.0f))) << k;
    }
    // A place picked and dropped again: pressed, then idle.
    CSprite* button = s->m_grpPicture.GetSprite(rulepick::PICSEL_BUTTON + 3);
    s->SetSelect(3);
    EXPECT_EQ(button->GetClip(), 3);
    EXPECT_EQ(button->GetNextClip(), 4);
    s->SetSelect(3);
    EXPECT_EQ(button->GetClip(), 2);
    EXPECT_EQ(button->GetNextClip(), -1);
}

TEST_F(StackPictures, ThePictureDecideButtonWaitsGreyForAPickAndLeavesAfterItsPressOrATimeUp)
{
    for (const bool picked : {true, false}) {
        auto* s = new CTsumikasaneSystem(m_env.Mode());
        s->SetQuestion(&m_question, 11, 0);
        s->ShowButtons();
        CSprite* d = s->m_grpPicture.GetSprite(rulepick::PICSEL_DECIDE);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->IsVisible(), 1);
        EXPECT_EQ(d->GetClip(), 3) << "disabled: held at the end of its pressed clip";
        EXPECT_FLOAT_EQ(d->GetSpeed(), 0.0f);
        EXPECT_FLOAT_EQ(d->GetRed(), 0.5f);
        if (picked) {
            s->SetSelect(1);
            EXPECT_EQ(d->GetClip(), 2);
            EXPECT_FLOAT_EQ(d->GetSpeed(), 1.0f);
            EXPECT_FLOAT_EQ(d->GetRed(), 1.0f);
            s->SetSelectID(0, s->GetSelectMask());
            EXPECT_EQ(d->GetClip(), 3) << "pressed";
            m_env.Step(20);
            EXPECT_EQ(d->GetClip(), 3) << "pressed for 20 frames";
            m_env.Step(2);
        } else {
            s->TimeUp();
            EXPECT_EQ(s->GetSelectID(0), 0);
        }
        EXPECT_EQ(d->GetClip(), 1) << (picked ? "after its press" : "a time-up with nothing picked");
        EXPECT_EQ(d->GetAutoHide(), 1);
        s->Kill();
        m_env.Step();
    }
}

TEST_F(StackPictures, AStacksPictureIsItsLastJudgedPlaceWhiteOrGreyAndTheOneBeforeFades)
{
    auto* s = new CTsumikasaneSystem(m_env.Mode());
    s->SetQuestion(&m_question, 11, 0);
    // Member 0 marks a correct then a wrong place; the others nothing.
    int32_t right = -1, wrong = -1;
    for (int32_t k = 0; k < s->m_iChoiceNum; k++) {
        int32_t& pick = s->m_Choice[k].m_iCorrect ? right : wrong;
        pick = pick < 0 ? k : pick;
    }
    ASSERT_GE(right, 0);
    ASSERT_GE(wrong, 0);
    s->SetSelectID(0, 1 << right | 1 << wrong);
    for (int32_t m = 1; m < 4; m++) {
        s->SetSelectID(m, 0);
    }
    s->Judge();
    ASSERT_EQ(s->m_iStackOrder[0][0], right) << "correct before wrong";
    s->ShowStacks();
    s->StackStep(0);
    s->RevealStep(0);
    m_env.Step();
    std::vector<Quad> quads = DrawnPictures(s);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].width, PictureSize(ChoiceOf(s->m_Choice[right].m_szText)));
    EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu) << "opaque white: right";
    // Position 0 stands at 170 across; the picture one pixel left of the frame's picture place,
    // 80 above the stack's top.
    EXPECT_FLOAT_EQ(quads[0].x, 170.0f + kPicDx - 1.0f);
    const float top = float(s->m_iPictureY[0]);
    EXPECT_FLOAT_EQ(quads[0].y, top - 80.0f + kPicDy);
    EXPECT_EQ(s->m_sprPictureFrame[0].IsVisible(), 1);
    EXPECT_EQ(PrintedAt(s->m_Choice[right].m_strCredit.GetText()),
              std::make_pair(int32_t(quads[0].x - 88.0f), int32_t(quads[0].y - 43.0f)))
        << "the credit line at the picture's top left";
    EXPECT_EQ(s->m_sprPictureFrame[1].IsVisible(), 0) << "no picture on an empty stack";

    s->StackStep(1);
    s->RevealStep(1);
    quads = DrawnPictures(s);
    ASSERT_EQ(quads.size(), 2u) << "the wrong one on top, the right one fading";
    std::map<uint32_t, uint32_t> colourOf;
    for (const Quad& q : quads) {
        colourOf[q.width] = q.colour;
    }
    EXPECT_EQ(colourOf[PictureSize(ChoiceOf(s->m_Choice[wrong].m_szText))], 0xFFC0C0C0u) << "opaque grey: wrong";
    EXPECT_EQ(colourOf[PictureSize(ChoiceOf(s->m_Choice[right].m_szText))] >> 24, 0xFFu) << "fading from 1.0";
    // The fade loses 0.125 a frame: gone once it falls below 0.
    int32_t draws = 1;
    while (DrawnPictures(s).size() == 2u && draws < 20) {
        draws++;
    }
    EXPECT_EQ(draws, 9);
    s->ShowResultEffects();
    EXPECT_EQ(s->m_iPictureTop[0], -1);
    EXPECT_EQ(s->m_iPictureFade[0], wrong + 100);
    EXPECT_EQ(DrawnPictures(s).size(), 1u) << "the last one fades too";
    EXPECT_EQ(s->m_sprPictureFrame[0].IsVisible(), 0);
}

} // namespace
