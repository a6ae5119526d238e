// reveal_test.cpp -- the visual buzzer reveal frame by frame: the pattern from the question, the
// league's weights and the seed (negative seeds too), alike on two instances and leaving the
// shared generator as it was; the open-rate law, its key cells and sounds; a repeated question;
// deletion through the sweep; the spotlights' motion and bounce sound; the doubles hidden-word
// board's effect, halves and partner cover
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "gameparam/gameparam.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/racemodes_testing.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/internal/revealfx.h"
#include "quiz/rules/pairvisualboard.h"
#include "quiz/rules/spotlight.h"
#include "quizdata/question.h"
#include "render/sprites/sprite.h"

namespace {

uint64_t GeneratorState()
{
    // The setter returns the state it replaces, which is the way to read it here. The state must
    // be put back at once, or the check itself would change the draws that follow.
    const uint64_t s = jbSetRandomSeed(0);
    jbSetRandomSeed(s);
    return s;
}

// A text question whose word (the first choice of group 3) is the given text.
void Word(CQuizQuestion* q, const char* word)
{
    // The word is the only choice and carries the group-3 flag, so it is the first of that group.
    q->Clear();
    q->SetText("これは何？");
    q->SetChoiceCount(1);
    q->GetChoice(0)->SetText(word);
    q->GetChoice(0)->m_uFlags = 0x30000;
}

// A picture question with the flag word.
void Picture(CQuizQuestion* q, int32_t flags)
{
    // Flags used by the tests: 0x0C allows the mosaic and the zoom, 0x30 forces the zoom, and 0x01
    // mirrors the picture on an even seed.
    q->Clear();
    q->SetText("これは何？");
    q->SetImage(new HyTexture());
    q->m_iFlags = flags;
}

class Reveal : public ::testing::Test {
protected:
    void SetUp() override { CSprite_SetStandInClipLength(4); }
    void TearDown() override
    {
        // Delete only kills the system; the frame after it sweeps it away while m_env still
        // exists.
        FastPanelSystem_Delete();
        m_env.Step();
        CSprite_SetStandInClipLength(0);
    }
    void Weights(const std::vector<int32_t>& picture, const std::vector<int32_t>& text)
    {
        // The picture columns are plain, mosaic, zoom, spotlights and wave; the text columns are
        // plain, mosaic and zoom. Columns not given are written as 0, so no weight is left over
        // from the case before.
        for (size_t c = 0; c < 5; c++) {
            g_pGameParam->GazouSpQueRate1_Tbl[0][c] = c < picture.size() ? picture[c] : 0;
        }
        for (size_t c = 0; c < 3; c++) {
            g_pGameParam->VisualKanjiPatRatio_Tbl[0][c] = c < text.size() ? text[c] : 0;
        }
    }
    // A fresh system given the question.
    CFastPanelSystem* Fresh(CQuizQuestion* q, int32_t seed, int32_t id = 1000000)
    {
        // Create keeps a living instance, so the old one is deleted first, and the step lets the
        // sweep destroy it. Pointers from an earlier call are dead after this; callers copy what
        // they want to compare.
        FastPanelSystem_Delete();
        m_env.Step();
        FastPanelSystem_Create(m_env.Mode());
        FastPanelSystem_SetQuestion(id, q, seed);
        return FastPanelSystem_Get();
    }
    // Counts from the start of the test, so expected numbers add up over the steps.
    size_t Plays(const char* path) { return m_env.Played(path).size(); }
    racetest::RaceEnv m_env;
};

TEST_F(Reveal, ThePatternComesFromTheFlagsTheWeightsAndTheSeed)
{
    struct Case {
        const char* what;
        bool picture;
        const char* word;
        // The seed picks by its remainder over the sum of the weights. In C++ -3 % 4 is -3, so a
        // negative remainder has to be wrapped up into the range, giving 1.
        int32_t flags, seed;
        std::vector<int32_t> pictureWeights, textWeights;
        // The panel grid has 100 panels where it is used and 0 under an effect or the
        // four-character layout, which has 4 pieces instead.
        int32_t pattern, layout, panels, pieces;
    } cases[] = {
        {"one character, no weights", false, "犬", 0, 7, {}, {}, 0, 0, 100, 0},
        {"two characters", false, "富士", 0, 7, {}, {}, 1, 1, 100, 0},
        {"a longer word, odd seed: one line", false, "富士山", 0, 7, {}, {}, 3, 3, 100, 0},
        {"a longer word, even seed: four characters", false, "富士山", 0, 8, {}, {}, 13, 13, 0, 4},
        {"a picture without weights", true, nullptr, 0x0C, 9, {}, {}, 4, 0, 100, 0},
        {"bits 4 and 5 force the zoom", true, nullptr, 0x30, 4, {5, 5, 5, 5, 5}, {}, 6, 0, 0, 0},
        {"seed 4 of 4: mosaic", true, nullptr, 0x0C, 4, {0, 1, 1, 1, 1}, {}, 5, 0, 0, 0},
        {"seed 5 of 4: zoom", true, nullptr, 0x0C, 5, {0, 1, 1, 1, 1}, {}, 6, 0, 0, 0},
        {"seed 6 of 4: spotlights", true, nullptr, 0x0C, 6, {0, 1, 1, 1, 1}, {}, 7, 0, 0, 0},
        {"seed 7 of 4: wave", true, nullptr, 0x0C, 7, {0, 1, 1, 1, 1}, {}, 8, 0, 0, 0},
        {"mosaic and zoom not allowed: their weights drop", true, nullptr, 0, 4, {0, 1, 1, 1, 1}, {}, 7, 0, 0, 0},
        {"seed -3 of 4 is 1 of 4: zoom", true, nullptr, 0x0C, -3, {0, 1, 1, 1, 1}, {}, 6, 0, 0, 0},
        {"seed -4 of 4 is 0 of 4: mosaic", true, nullptr, 0x0C, -4, {0, 1, 1, 1, 1}, {}, 5, 0, 0, 0},
        {"the plain weight keeps the panels", true, nullptr, 0x0C, 5, {9, 1, 0, 0, 0}, {}, 4, 0, 100, 0},
        {"text seed 3 of 3: mosaic", false, "富士", 0, 3, {}, {1, 1, 1}, 9, 1, 0, 0},
        {"text seed 4 of 3: zoom", false, "富士", 0, 4, {}, {1, 1, 1}, 10, 1, 0, 0},
        {"text seed 5 of 3: plain", false, "富士", 0, 5, {}, {1, 1, 1}, 1, 1, 100, 0},
        {"text seed -2 of 3 is 1 of 3: zoom", false, "富士", 0, -2, {}, {1, 1, 1}, 10, 1, 0, 0},
        {"four characters keep their layout under the mosaic", false, "富士山頂", 0, 6, {}, {1, 1, 1}, 9, 13, 0, 4},
    };
    for (const Case& c : cases) {
        // With flags 0 the weights {0, 1, 1, 1, 1} keep just the spotlights and the wave. Their
        // sum is 2, and seed 4 leaves 0, the spotlights. For text {1, 1, 1} the remainders 0, 1, 2
        // mean mosaic, zoom, plain: the plain column is reached last.
        Weights(c.pictureWeights, c.textWeights);
        CQuizQuestion q;
        if (c.picture) {
            Picture(&q, c.flags);
        } else {
            Word(&q, c.word);
        }
        CFastPanelSystem* s = Fresh(&q, c.seed);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(FastPanelSystem_GetPattern(), c.pattern) << c.what;
        EXPECT_EQ(s->m_iTextLayout, c.layout) << c.what;
        EXPECT_EQ(s->GetPanelCount(), c.panels) << c.what;
        EXPECT_EQ(s->m_iPieceNum, c.pieces) << c.what;
        EXPECT_EQ(s->m_pEffect != nullptr, c.pattern >= 5 && c.pattern <= 10) << c.what;
        // The counts exist for the panel patterns 0-4. Pattern 13 has neither an effect target nor
        // a count, so it answers -1 as well.
        const bool counted = c.pattern < 5;
        EXPECT_EQ(FastPanelSystem_GetOpenedCount(), counted ? 0 : -1) << c.what;
        EXPECT_EQ(FastPanelSystem_GetOpenedKeyCount(), counted ? 0 : -1) << c.what;
        // q is a local of this pass, so the system is removed before the question goes.
        FastPanelSystem_Delete();
        m_env.Step();
    }
}

TEST_F(Reveal, TheSameQuestionAndSeedRevealAlikeAndLeaveTheGeneratorAsItWas)
{
    Weights({}, {});
    CQuizQuestion q;
    Picture(&q, 0x01);
    // The seeds cover a negative one, INT_MIN, whose sign cannot be turned in 32 bits, and 511,
    // the largest remainder of 512 and the only odd seed here.
    for (int32_t seed : {1234568, -1234568, INT_MIN, 511}) {
        // A known state goes in first, so the next check can tell whether the shuffle put it back.
        jbSetRandomSeed(0xABCDEF);
        CFastPanelSystem* a = Fresh(&q, seed);
        EXPECT_EQ(GeneratorState(), 0xABCDEFu) << seed << ": the order's draws restore the generator";
        // The order is copied because the next Fresh destroys this instance.
        const std::vector<int32_t> order(a->m_piOrder, a->m_piOrder + 100);
        const int32_t mirror = a->m_bMirror;
        const float fx = a->m_fFocusX, fy = a->m_fFocusY;
        // The second instance starts from another generator state, so an equal order must come
        // from the seed alone.
        jbSetRandomSeed(77);
        CFastPanelSystem* b = Fresh(&q, seed);
        EXPECT_EQ(std::vector<int32_t>(b->m_piOrder, b->m_piOrder + 100), order) << seed;
        EXPECT_EQ(b->m_bMirror, mirror) << seed;
        EXPECT_EQ(b->m_fFocusX, fx) << seed;
        EXPECT_EQ(b->m_fFocusY, fy) << seed;
        std::vector<int32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int32_t i = 0; i < 100; i++) {
            ASSERT_EQ(sorted[size_t(i)], i) << seed << ": a permutation";
        }
        EXPECT_EQ(mirror, seed % 2 == 0 ? 1 : 0) << seed << ": bit 0 mirrors on an even seed";
        // The focus keeps to the middle half of the picture, for a negative seed too.
        const int64_t rx = ((int64_t(seed) % 512) + 512) % 512, ry = ((int64_t(seed / 512) % 512) + 512) % 512;
        // For 511 the remainders are 511 and 0, so the focus is at about 0.749 and exactly 0.25.
        // For -1234568 the first remainder is -136, wrapped to 376, which gives about 0.617.
        EXPECT_FLOAT_EQ(fx, 0.25f + float(rx) / 512.0f * 0.5f) << seed;
        EXPECT_FLOAT_EQ(fy, 0.25f + float(ry) / 512.0f * 0.5f) << seed;
        EXPECT_GE(fx, 0.25f);
        EXPECT_LT(fx, 0.75f);
        EXPECT_GE(fy, 0.25f);
        EXPECT_LT(fy, 0.75f);
    }
    CFastPanelSystem* one = Fresh(&q, 1);
    const std::vector<int32_t> first(one->m_piOrder, one->m_piOrder + 100);
    CFastPanelSystem* two = Fresh(&q, 2);
    EXPECT_NE(std::vector<int32_t>(two->m_piOrder, two->m_piOrder + 100), first) << "another seed, another order";
}

// The two-character key map, string c giving column c from row 0 to row 9.
const char* const kTwoCharKeys[10] = {"0000000000", "0010110100", "0001001000", "0010110100", "0000000000",
                                      "0000000000", "0010110100", "0001001000", "0010110100", "0000000000"};

TEST_F(Reveal, PanelsOpenByTheRateLawInTheSeededOrder)
{
    Weights({}, {});
    CQuizQuestion q;
    Word(&q, "富士");
    CFastPanelSystem* s = Fresh(&q, 4242);
    std::vector<int32_t> order(s->m_piOrder, s->m_piOrder + 100);
    // Works out the key count from the order itself. Panel k lies in column k % 10 and row k / 10,
    // and the map is indexed by column first: panel 21 is column 1, row 2, which is a key cell.
    auto keysOfFirst = [&](int32_t n) {
        int32_t keys = 0;
        for (int32_t i = 0; i < n; i++) {
            const int32_t k = order[size_t(i)];
            keys += kTwoCharKeys[k % 10][k / 10] == '1' ? 1 : 0;
        }
        return keys;
    };
    struct Step {
        float rate;
        // "returned" is the number the rate asks for, "opened" the number open so far, which does
        // not fall with the rate. The numbers fit 80 panels per unit of rate up to 0.75 (0.6 gives
        // 48) and a steeper climb from 60 to 100 after it (0.875 gives 80).
        int32_t returned, opened;
        size_t sounds;
    } steps[] = {
        {0.5f, 40, 40, 40},   {0.75f, 60, 60, 60},  {0.6f, 48, 60, 60}, // falling: nothing more
        {0.875f, 80, 80, 80}, {1.0f, 100, 100, 80},                     // all at once, silently
        {0.2f, 16, 100, 80},
    };
    for (const Step& st : steps) {
        EXPECT_EQ(FastPanelSystem_SetOpenRate(st.rate), st.returned) << st.rate;
        EXPECT_EQ(FastPanelSystem_GetOpenedCount(), st.opened) << st.rate;
        EXPECT_EQ(FastPanelSystem_GetOpenedKeyCount(), keysOfFirst(st.opened)) << st.rate;
        // One sound for each panel opened below rate 1.0: 40, then 20 more, then 20 more. The last
        // twenty come at rate 1.0 and add none.
        EXPECT_EQ(Plays("se/panel_turn.adx"), st.sounds) << st.rate;
        for (int32_t i = 0; i < 100; i++) {
            // Clip 3 is the opening flip and clip 2 the closed panel. The index goes through the
            // order, so place i is the i-th panel to open and not the i-th on the grid.
            const int32_t clip = s->m_pPanel[order[size_t(i)]].GetClip();
            EXPECT_EQ(clip, i < st.opened ? 3 : 2) << st.rate << ": place " << i;
        }
        m_env.Step();
    }
    EXPECT_EQ(FastPanelSystem_GetOpenedKeyCount(), 20) << "the map's twenty key cells";
    // The flips hide themselves at their end and are drawn no more.
    m_env.Step(6);
    // The record is emptied so that it holds the draws of a single frame.
    m_env.Screen().Sprites().Clear();
    m_env.Step();
    for (const SpriteDrawCall& c : m_env.Screen().Sprites().Calls()) {
        // A draw belongs to a panel when its address lies inside the array of 100; other sprites
        // may go on drawing.
        EXPECT_TRUE(c.sprite < s->m_pPanel || c.sprite >= s->m_pPanel + 100) << "an opened panel drawn";
    }
}

TEST_F(Reveal, ARepeatedQuestionStartsOver)
{
    Weights({}, {});
    // All four questions live to the end of the test because one system is given them in turn.
    CQuizQuestion first, second, mirrored, plain;
    Word(&first, "富士山頂");
    Word(&second, "富士");
    Picture(&mirrored, 0x01);
    Picture(&plain, 0);
    CFastPanelSystem* s = Fresh(&first, 2);
    ASSERT_EQ(s->m_iPieceNum, 4);
    EXPECT_EQ(FastPanelSystem_SetOpenRate(0.5f), 0) << "no panels";
    // The same instance and the same id are used again, so the state must be reset by SetQuestion
    // itself and not by a new object or a changed id.
    s->SetQuestion(1000000, &second, 2);
    EXPECT_EQ(s->m_iPieceNum, 0);
    EXPECT_EQ(s->m_bPanelOn, 1);
    EXPECT_EQ(FastPanelSystem_GetPattern(), 1);
    EXPECT_EQ(FastPanelSystem_SetOpenRate(0.75f), 60);
    // Seed 2 is even, so the mirror bit takes effect. The next question lacks the bit and must
    // clear it again.
    s->SetQuestion(1000000, &mirrored, 2);
    EXPECT_EQ(s->m_bMirror, 1);
    EXPECT_EQ(FastPanelSystem_GetOpenedCount(), 0) << "the count starts over";
    s->SetQuestion(1000000, &plain, 2);
    EXPECT_EQ(s->m_bMirror, 0) << "the last question's mirror is not kept";
    // The weights are read when a question is set, so the same question becomes a spotlight
    // question on the next call.
    Weights({0, 0, 0, 1, 0}, {});
    s->SetQuestion(1000000, &plain, 2);
    EXPECT_EQ(FastPanelSystem_GetPattern(), 7);
    EXPECT_EQ(s->m_bPanelOn, 0) << "the panel switch goes off for the spotlights";
    // There are no panels to open, so even the full rate returns 0.
    EXPECT_EQ(FastPanelSystem_SetOpenRate(1.0f), 0);
}

TEST_F(Reveal, TheRevealSoundBelongsToThePattern)
{
    struct Case {
        bool picture;
        int32_t seed;
        std::vector<int32_t> pictureWeights, textWeights;
        const char* path;
        int32_t column;
    } cases[] = {
        {true, 0, {0, 1, 0, 0, 0}, {}, "se/mozaiku.adx", 449},
        {true, 0, {0, 0, 1, 0, 0}, {}, "se/camera_hanare.adx", 373},
        {true, 0, {0, 0, 0, 1, 0}, {}, "se/spot_ido.adx", 507},
        {true, 0, {0, 0, 0, 0, 1}, {}, "se/spot_ido.adx", 507},
        {false, 0, {}, {0, 1, 0}, "se/mozaiku.adx", 449},
        {false, 0, {}, {0, 0, 1}, "se/camera_hanare.adx", 373},
        {false, 2, {}, {}, "se/kanji_hanre.adx", 438},
        {true, 0, {}, {}, nullptr, 0},
        {false, 1, {}, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        Weights(c.pictureWeights, c.textWeights);
        CQuizQuestion q;
        if (c.picture) {
            Picture(&q, 0x0C);
        } else {
            // Four characters with an even seed and no weights come in pieces and have a sound of
            // their own; with an odd seed they stay on one line and are silent.
            Word(&q, "富士山頂");
        }
        Fresh(&q, c.seed);
        // Sounds made while setting up are dropped, so exactly one call is expected below.
        m_env.Screen().Sounds().Clear();
        const int32_t port = FastPanelSystem_PlayRevealSound();
        if (c.path == nullptr) {
            EXPECT_EQ(port, -1) << FastPanelSystem_GetPattern();
            EXPECT_TRUE(m_env.Screen().Sounds().Calls().empty());
            continue;
        }
        ASSERT_EQ(m_env.Screen().Sounds().Calls().size(), 1u) << c.path;
        const SoundPlayCall& call = m_env.Screen().Sounds().Calls()[0];
        EXPECT_EQ(call.path, c.path);
        EXPECT_EQ(call.row, 2);
        EXPECT_EQ(call.column, c.column);
        // The returned port must be the one the sound was played on, since a caller has no other
        // handle to it.
        EXPECT_EQ(call.port, port);
    }
    FastPanelSystem_Delete();
    EXPECT_EQ(FastPanelSystem_PlayRevealSound(), -1) << "without the system";
    // Without a system the calls give fixed answers. Pattern 0 is also that of a one-character
    // word, so it does not tell whether a system exists; Get does.
    EXPECT_EQ(FastPanelSystem_GetPattern(), 0);
    EXPECT_EQ(FastPanelSystem_GetOpenedCount(), -1);
    EXPECT_EQ(FastPanelSystem_SetOpenRate(1.0f), 0);
}

TEST_F(Reveal, TheSpotlightDarknessFadesOnlyOnceTheRevealIsComplete)
{
    Weights({0, 0, 0, 1, 0}, {});
    CQuizQuestion q;
    Picture(&q, 0);
    CFastPanelSystem* s = Fresh(&q, 5); // kind 5 % 3 = 2: the spiral
    FastPanelSystem_ShowRate();
    ASSERT_EQ(FastPanelSystem_GetPattern(), 7);
    // The rate climbs to 0.99 * 19 / 20, about 0.94, so for twenty frames the reveal is nearly but
    // not quite complete.
    for (int32_t f = 0; f < 20; f++) {
        FastPanelSystem_SetOpenRate(0.99f * float(f) / 20.0f);
        m_env.Step();
    }
    EXPECT_FLOAT_EQ(s->m_fDark, 1.0f);
    EXPECT_EQ(s->m_pSpotlight->m_Spots[0].active, 1);
    FastPanelSystem_SetOpenRate(1.0f);
    m_env.Step(5);
    // Five frames take five tenths away. The small tolerance covers the rounding of repeated float
    // steps.
    EXPECT_NEAR(s->m_fDark, 0.5f, 1e-4f) << "a tenth a frame";
    m_env.Step(6);
    // The comparison is exact: eleven frames have passed, so the value must be held at 0 and not
    // run below it.
    EXPECT_EQ(s->m_fDark, 0.0f) << "gone after ten frames, never below 0";
}

TEST_F(Reveal, DeletingKillsTheSystemAndTheSweepTakesIt)
{
    Weights({}, {});
    CQuizQuestion q;
    Word(&q, "富士");
    // Kept to look at the instance after the delete. It may be read up to the next step, whose
    // sweep destroys it.
    CFastPanelSystem* old = Fresh(&q, 3);
    FastPanelSystem_Delete();
    EXPECT_EQ(FastPanelSystem_Get(), nullptr) << "forgotten at once";
    EXPECT_TRUE(old->IsKilled()) << "killed, not deleted in the middle of the frame";
    // The new instance is made while the killed one is still waiting for the sweep, so both exist
    // for a moment.
    FastPanelSystem_Create(m_env.Mode());
    CFastPanelSystem* next = FastPanelSystem_Get();
    ASSERT_NE(next, nullptr);
    m_env.Step(); // the old one goes in this sweep
    // The old destructor runs after the new pointer was set and must not clear it.
    EXPECT_EQ(FastPanelSystem_Get(), next) << "the old one's destruction leaves the new instance";
    // A further Create while one is alive changes nothing.
    FastPanelSystem_Create(m_env.Mode());
    EXPECT_EQ(FastPanelSystem_Get(), next) << "one at a time";
}

TEST(RevealFx, MosaicCellsByStrengthAndRate)
{
    struct Case {
        // At s = 0 the wanted cell is m + 1 wide and is stretched until a whole number fits: 512 /
        // 31 is cut to 16 cells, so each is 32 wide. For 272 and 36, 272 / 37 is cut to 7 cells.
        // At s = 1 the cell is one pixel.
        float side, m, s, cell;
    } cases[] = {
        {512, 30, 0, 32},             // picture, level 0, rate 0: 16 cells of 32
        {512, 60, 0, 512.0f / 8.0f},  // level 2: 61 -> 8 cells
        {512, 30, 1, 1},              // rate 1: the plain picture
        {512, 48, 0, 512.0f / 10.0f}, // text, level 0
        {272, 36, 0, 272.0f / 7.0f},  // the doubles board's halves
        {272, 64, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(RevealFx::MosaicCell(c.side, c.m, c.s), c.cell) << c.side << " " << c.m << " " << c.s;
    }
}

// ---- the spotlight mover

double CosD(double degrees) { return std::cos(degrees * M_PI / 180.0); }
double SinD(double degrees) { return std::sin(degrees * M_PI / 180.0); }

class Spotlights : public ::testing::Test {
protected:
    // Counted over the whole test, like the other sound counts.
    size_t Bounds() { return m_env.Played("se/spot_bound.adx").size(); }
    racetest::RaceEnv m_env;
};

TEST_F(Spotlights, EachKindMovesByTheRate)
{
    const float w = 520, h = 260;
    // Kinds 0 and 1: the pair's x back and forth, y bouncing (0) or swinging (1).
    for (int32_t kind : {0, 1}) {
        auto* e = new CSpotlightEffect(m_env.Mode(), 520, 260);
        e->SetupSpots(kind);
        // The rates take in both ends and two points between; SetRate places the spots directly,
        // with no frame run.
        for (float r : {0.0f, 0.3f, 0.8f, 1.0f}) {
            e->SetRate(r);
            // The spot grows from 32 to 160, and its centre stays half a size from the edges, so
            // the way left for it shrinks to wr by hr.
            const double s = 128.0 * r + 32.0, wr = w - s, hr = h - s;
            // At r = 0.3 the size is 70.4 and wr is 449.6. The distance 480 is past wr, so it
            // folds back to 899.2 - 480 = 419.2. Spot 0 is then at x = 454.4, and spot 1, running
            // the other way, at 65.6.
            double t = double(int32_t(1600.0f * r) % int32_t(2.0f * float(wr)));
            if (t > wr) {
                t = 2.0 * float(wr) - t;
            }
            for (int32_t i = 0; i < 2; i++) {
                const SpotlightSpot& spot = e->m_Spots[i];
                const double x = (i == 0 ? t : wr - t) + s / 2;
                // Kind 0 takes the absolute cosine, which gives sharp turns at one edge; kind 1
                // takes the smooth cosine. Both repeat eight times over the reveal: 1440 / 180 and
                // 2880 / 360.
                const double y = kind == 0 ? hr - std::fabs(CosD(1440.0 * r + 90.0 * i)) * hr + s / 2
                                           : hr - (CosD(2880.0 * r + 180.0 * i) + 1.0) * 0.5 * hr + s / 2;
                EXPECT_NEAR(spot.x, x, 0.6) << kind << " " << r << " spot " << i;
                EXPECT_NEAR(spot.y, y, 0.6) << kind << " " << r << " spot " << i;
                EXPECT_NEAR(spot.size, s, 1e-3) << kind << " " << r;
            }
            // The pair uses two slots; the third must stay off.
            EXPECT_EQ(e->m_Spots[2].active, 0);
        }
        e->Kill();
    }
    // At rate 0 the pair starts in opposite corners.
    auto* pair = new CSpotlightEffect(m_env.Mode(), 520, 260);
    pair->SetupSpots(0);
    pair->SetRate(0.0f);
    // The size at rate 0 is 32, so the centres stand 16 from the edges: (16, 16) and (520 - 16,
    // 260 - 16).
    EXPECT_NEAR(pair->m_Spots[0].x, 16.0f, 1e-3);
    EXPECT_NEAR(pair->m_Spots[0].y, 16.0f, 1e-3);
    EXPECT_NEAR(pair->m_Spots[1].x, 504.0f, 1e-3);
    EXPECT_NEAR(pair->m_Spots[1].y, 244.0f, 0.6);

    // Kind 2: a spiral to the centre, then one spot opening to 848 pixels.
    auto* spiral = new CSpotlightEffect(m_env.Mode(), 520, 260);
    spiral->SetupSpots(2);
    EXPECT_EQ(spiral->m_Spots[1].active, 0) << "one spot";
    spiral->SetRate(0.0f);
    // 1560 degrees is four turns and 120 degrees, so the spiral starts at about (130, 242.6), on
    // the ellipse that touches the edges.
    EXPECT_NEAR(spiral->m_Spots[0].x, 260.0 + CosD(1560.0) * 260.0, 0.6);
    EXPECT_NEAR(spiral->m_Spots[0].y, 130.0 + SinD(1560.0) * 130.0, 0.6);
    EXPECT_EQ(spiral->m_Spots[0].size, 48.0f);
    spiral->SetRate(0.8f);
    // From rate 0.6 the size is (rate - 0.6) / 0.4 * 800 + 48, so 0.8 gives 448.
    EXPECT_NEAR(spiral->m_Spots[0].size, 448.0f, 1e-2);
    spiral->SetRate(1.0f);
    EXPECT_EQ(spiral->m_Spots[0].x, 260.0f);
    EXPECT_EQ(spiral->m_Spots[0].y, 130.0f);
    // The full size is wider than the diagonal of 520 by 260, about 581, so the centred spot
    // uncovers everything.
    EXPECT_NEAR(spiral->m_Spots[0].size, 848.0f, 1e-2);

    // Kind 3: waypoints from the shared generator, alike from the same state.
    jbSetRandomSeed(99);
    auto* wander = new CSpotlightEffect(m_env.Mode(), 520, 260);
    wander->SetupSpots(3);
    // The same seed goes in again because the first set of waypoints has moved the generator on.
    jbSetRandomSeed(99);
    auto* twin = new CSpotlightEffect(m_env.Mode(), 520, 260);
    twin->SetupSpots(3);
    const SpotlightWaypoint* p = wander->m_Spots[0].waypoints;
    for (int32_t i = 0; i < 13; i++) {
        EXPECT_EQ(p[i].x, twin->m_Spots[0].waypoints[i].x) << i;
        EXPECT_EQ(p[i].y, twin->m_Spots[0].waypoints[i].y) << i;
        // Eleven waypoints come every 0.05 of the rate, from 0 to 0.5; the last two follow at 0.6
        // and 0.8.
        EXPECT_FLOAT_EQ(p[i].time, i < 11 ? float(i) / 20.0f : i == 11 ? 0.6f : 0.8f) << i;
    }
    // The list ends at the first inactive waypoint, here index 13.
    EXPECT_EQ(p[13].active, 0);
    EXPECT_GE(p[0].x, 32.0f);
    EXPECT_LE(p[0].x, w - 32.0f);
    for (int32_t i = 1; i < 11; i++) {
        // 32 is half the size the spot starts with, so the whole spot is inside at first. From
        // waypoint 5 the margin is doubled.
        const float margin = i < 5 ? 32.0f : 64.0f;
        const bool inside = p[i].x >= margin && p[i].x <= w - margin && p[i].y >= margin && p[i].y <= h - margin;
        EXPECT_TRUE(inside) << "waypoint " << i << " keeps its margin";
        // Neighbouring waypoints are 200 pixels apart, so over equal times the spot moves at an
        // even speed. Waypoints 11 and 12 are outside this rule.
        EXPECT_NEAR(std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y), 200.0, 0.5) << i;
    }
    wander->SetRate(0.0f);
    EXPECT_EQ(wander->m_Spots[0].x, p[0].x);
    EXPECT_EQ(wander->m_Spots[0].size, 64.0f);
    wander->SetRate(0.125f); // half way from waypoint 2 to 3
    // 0.125 * 20 = 2.5, so the place is the mean of the waypoints at 0.10 and 0.15.
    EXPECT_NEAR(wander->m_Spots[0].x, (p[2].x + p[3].x) / 2.0f, 1e-2);
    for (float r : {0.8f, 1.0f}) {
        wander->SetRate(r);
        // From 0.8 on the spot rests at a quarter of the width and three quarters of the height.
        // The far corner (520, 0) is about 436 away, less than the radius of 455, so the whole
        // picture is uncovered.
        EXPECT_NEAR(wander->m_Spots[0].x, 130.0f, 1e-3) << r;
        EXPECT_NEAR(wander->m_Spots[0].y, 195.0f, 1e-3) << r;
        EXPECT_NEAR(wander->m_Spots[0].size, 910.0f, 1e-2) << r;
    }

    auto* none = new CSpotlightEffect(m_env.Mode(), 520, 260);
    // These are the values just outside kinds 0-3. Setting them up leaves all spots off, so
    // nothing is uncovered.
    for (int32_t kind : {-1, 4}) {
        none->SetupSpots(kind);
        for (const SpotlightSpot& spot : none->m_Spots) {
            EXPECT_EQ(spot.active, 0) << kind;
        }
    }
}

TEST_F(Spotlights, NoBoundSoundInTheFirstTenFrames)
{
    auto* e = new CSpotlightEffect(m_env.Mode(), 520, 260);
    e->SetupSpots(0);
    // Back and forth each frame: every call turns the spots round.
    for (int32_t f = 0; f < 10; f++) {
        // The loop ends on rate 0, so the call after it turns the spots once more, and the silence
        // here is due to the frame count alone.
        e->SetRate(f % 2 == 0 ? 0.01f : 0.0f);
        m_env.Step();
    }
    EXPECT_EQ(Bounds(), 0u);
    e->SetRate(0.01f);
    m_env.Step();
    ASSERT_EQ(Bounds(), 1u) << "the eleventh frame's turn sounds, once for the pair";
    const SoundPlayCall c = m_env.Played("se/spot_bound.adx")[0];
    EXPECT_EQ(c.row, 2);
    EXPECT_EQ(c.column, 506);
    // The rate is not set in this frame, so the spots keep their direction.
    m_env.Step();
    EXPECT_EQ(Bounds(), 1u) << "no turn, no sound";
}

// ---- the doubles hidden-word board

class HiddenWord : public ::testing::Test {
protected:
    void SetUp() override { CSprite_SetStandInClipLength(4); }
    void TearDown() override { CSprite_SetStandInClipLength(0); }
    void Weights(const std::vector<int32_t>& w)
    {
        // The columns are panels, mosaic and zoom. The fourth is not part of the draw: a weight of
        // 7 there alone still gives the panels, as does a row of zeros.
        for (size_t c = 0; c < 4; c++) {
            g_pGameParam->W_HrmkWordEfct_Tbl[0][c] = w[c];
        }
    }
    void Ask(CPairVisualBoard* b, int32_t seed, int32_t side)
    {
        // The texts are the same in all tests, so the seed and the side are what makes two boards
        // differ.
        b->SetQuestion(seed, side, "漢字は？", "左", "右", "木", "林");
    }
    size_t Turns() { return m_env.Played("se/panel_turn.adx").size(); }
    racetest::RaceEnv m_env;
};

TEST_F(HiddenWord, TheEffectComesFromTheWeightsAndTheSeedsMagnitude)
{
    struct Case {
        std::vector<int32_t> w;
        // The draw uses the seed's size without its sign, unlike the single-player reveal: -4
        // gives 4 % 3 = 1, where wrapping would give 2. The size of INT_MIN does not fit in 32
        // signed bits and needs a wider or unsigned type.
        int32_t seed, effect;
    } cases[] = {
        {{0, 0, 0, 0}, 5, CPairVisualBoard::EFFECT_PANELS},       {{0, 0, 0, 7}, 5, CPairVisualBoard::EFFECT_PANELS},
        {{0, 5, 0, 0}, 3, CPairVisualBoard::EFFECT_MOSAIC},       {{0, 0, 5, 0}, 3, CPairVisualBoard::EFFECT_ZOOM},
        {{1, 1, 1, 0}, -4, CPairVisualBoard::EFFECT_MOSAIC},      // |-4| % 3 = 1
        {{1, 1, 1, 0}, INT_MIN, CPairVisualBoard::EFFECT_ZOOM},   // 2147483648 % 3 = 2
        {{1, 1, 1, 0}, INT_MAX, CPairVisualBoard::EFFECT_MOSAIC}, // 2147483647 % 3 = 1
    };
    for (const Case& c : cases) {
        Weights(c.w);
        CPairVisualBoard b;
        Ask(&b, c.seed, 0);
        EXPECT_EQ(b.m_iEffect, c.effect) << c.seed;
        EXPECT_EQ(b.m_pEffect[0] != nullptr, c.effect != CPairVisualBoard::EFFECT_PANELS) << c.seed;
        EXPECT_EQ(b.m_bReady, 1);
    } // The league's row: league 3 its own, a league past the table row 0.
    // Row 0 can give only the panels and row 3 only the zoom, so the effect tells which row was
    // read.
    Weights({1, 0, 0, 0});
    for (int32_t c = 0; c < 4; c++) {
        g_pGameParam->W_HrmkWordEfct_Tbl[3][c] = c == 2 ? 1 : 0;
    }
    const struct {
        int32_t league, effect;
    } leagues[] = {
        {3, CPairVisualBoard::EFFECT_ZOOM}, {9, CPairVisualBoard::EFFECT_PANELS}, {0, CPairVisualBoard::EFFECT_PANELS}};
    for (const auto& l : leagues) {
        m_env.Game().m_GameLeague = l.league;
        CPairVisualBoard b;
        Ask(&b, 5, 0);
        EXPECT_EQ(b.m_iEffect, l.effect) << "league " << l.league;
    }
    m_env.Game().m_GameLeague = 0;
}

TEST_F(HiddenWord, EachHalfOpensInItsOwnOrderAndThePartnersCoverLeavesLast)
{
    Weights({1, 0, 0, 0});
    // Any known state will do; it is compared after both boards have drawn their orders.
    jbSetRandomSeed(0x1234);
    CPairVisualBoard own, partner;
    Ask(&own, 808, 0);
    Ask(&partner, 808, 1);
    EXPECT_EQ(GeneratorState(), 0x1234u) << "the orders' draws restore the generator";
    // m_iOrder is indexed by the index given to SetRate, and m_Panel by the half of the screen. On
    // the side-1 cabinet index 0 means half 1, so the two boards hold the same two orders the
    // other way round.
    for (int32_t half = 0; half < 2; half++) {
        for (int32_t p = 0; p < 100; p++) {
            // Half 0 opens in the first shuffle's order on both cabinets of the pair.
            EXPECT_EQ(own.m_iOrder[half][p], partner.m_iOrder[1 - half][p]) << half << " " << p;
        }
    }
    own.Show();
    EXPECT_EQ(m_env.Played("se/quiz_hyoji.adx").size(), 1u);
    // Here the count is simply a hundred times the rate, without the steeper end of the
    // single-player law.
    EXPECT_EQ(own.SetRate(0, 0.5f), 50);
    for (int32_t p = 0; p < 100; p++) {
        // Checked in both directions: the first fifty places are flipping and the other fifty are
        // not.
        EXPECT_EQ(own.m_Panel[0][own.m_iOrder[0][p]].GetClip() == 3, p < 50) << p;
        EXPECT_NE(own.m_Panel[1][p].GetClip(), 3) << "the partner's half stays closed";
    }
    EXPECT_EQ(Turns(), 50u);
    EXPECT_EQ(own.SetRate(0, 1.0f), 100);
    EXPECT_EQ(Turns(), 50u) << "the rest at once, silently";
    // The partner's cover is sprite 1 of the group; clip 1 is its leaving clip.
    CSprite* cover = own.m_Group.GetSprite(1);
    ASSERT_NE(cover, nullptr);
    // Ninety of the partner's panels are open by now, yet the cover is tied to the full rate and
    // not to the panels.
    EXPECT_EQ(own.SetRate(1, 0.9f), 90);
    EXPECT_NE(cover->GetClip(), 1) << "below 1.0 the cover stays";
    EXPECT_EQ(cover->IsVisible(), 1);
    EXPECT_EQ(own.SetRate(1, 1.0f), 100);
    EXPECT_EQ(cover->GetClip(), 1) << "and leaves at 1.0";
    EXPECT_EQ(own.SetRate(2, 1.0f), 0) << "another index only stores the rate";

    // On the side-1 cabinet index 0 works on the right half.
    partner.Show();
    partner.SetRate(0, 0.3f);
    // The panels are looked up in half 1 but the order under index 0, as SetRate does on this
    // side.
    for (int32_t p = 0; p < 30; p++) {
        EXPECT_EQ(partner.m_Panel[1][partner.m_iOrder[0][p]].GetClip(), 3) << p;
    }
}

TEST_F(HiddenWord, UnderAnEffectNoPanelShowsOrSounds)
{
    Weights({0, 0, 1, 0});
    CPairVisualBoard b;
    Ask(&b, 1, 0);
    ASSERT_EQ(b.m_iEffect, CPairVisualBoard::EFFECT_ZOOM);
    b.Show();
    // Ten frames give any panel that was wrongly started time to become visible.
    m_env.Step(10);
    b.SetRate(0, 0.5f);
    EXPECT_EQ(Turns(), 0u) << "no panel sounds under an effect";
    for (const CSprite& p : b.m_Panel[0]) {
        EXPECT_EQ(p.IsVisible(), 0) << "no panels shown under an effect";
    }
}

} // namespace
