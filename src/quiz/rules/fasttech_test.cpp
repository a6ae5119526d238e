// fasttech_test.cpp -- the technical buzzer reveal frame by frame: the pattern from the quiz
// sub-manager, the hidden panels' count, widths from a worm.ini written here and read from
// "../../data/wormpanel/worm.ini", their steps and scores; the kanji-first and spread reveals as
// printed; the CPU's moods; bad worm.ini values and texts that end in a lead byte (the character
// weights are checked against glibc's CP932 table with the worm-eaten quiz's)
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/frametimer.h"
#include "app/misc/text.h"
#include "graphicscore/jbrandom.h"
#include "host/sysroot.h"
#include "quiz/modes/racemodes_testing.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/fastwormeaten.h"
#include "quiz/rules/spotlight.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/offscreen.h"
#include "render/sprites/sprite.h"
#include "testing/testing.h"

namespace {

// Drives the reveal patterns 0 to 5 call by call and reads back what was printed, played and
// logged. The fixture changes into run/bin under the test root, because the panel code opens
// worm.ini by a relative path. A reveal test calls Make for a fresh system on its question,
// FastTechSystem_Start to begin, SetProgress to set the time by hand, and PrintsOfAFrame to
// collect one frame's text. Both systems are reached through globals, so the old one has to be
// deleted before a new one can take its place.
std::string Repeat(const char* ch, int n)
{
    std::string s;
    for (int i = 0; i < n; i++) {
        s += ch;
    }
    return s;
}

// The program runs from <root>/run/bin, so "../../data/wormpanel/" lies under the root.
class ScopedCwd {
public:
    // The old directory is kept as a path for the destructor, so a test that leaves early through
    // an ASSERT still returns to it. If getcwd fails, the stored "." makes the way back a no-op.
    explicit ScopedCwd(const std::string& dir)
    {
        char buf[4096];
        m_old = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~ScopedCwd() { EXPECT_EQ(chdir(m_old.c_str()), 0); }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::string m_old;
};

// GoogleTest builds a new fixture for each test, but the two systems, the clip length and the
// sub-manager's query are globals that outlive it, so TearDown has to undo them.
class TechReveal : public ::testing::Test {
protected:
    void SetUp() override { CSprite_SetStandInClipLength(4); }
    void TearDown() override
    {
        FastTechSystem_Delete();
        Delete_FastWormEatenSystem();
        m_env.Step();
        CSprite_SetStandInClipLength(0);
        QuizMgr_SetSubQuery(nullptr);
    }
    // worm.ini with these sections ("[0011]\n00 = 3\n...").
    void WormIni(const std::string& body)
    {
        SysRoot_MakeDirs("/data/wormpanel/");
        wztest::WriteFile(m_env.Host("/data/wormpanel/worm.ini"), "[Const]\nversion = 7\n" + body);
    }
    // Keys are two digits counting from 00, the form ReadWidths asks for: Section("0019", {4, 4})
    // gives [0019] with 00 = 4 and 01 = 4. Fewer widths than panels leave the remaining keys
    // missing, which read as 0.
    static std::string Section(const char* name, const std::vector<int>& widths)
    {
        std::string s = std::string("[") + name + "]\n";
        for (size_t k = 0; k < widths.size(); k++) {
            char key[16];
            snprintf(key, sizeof key, "%02zu", k);
            s += std::string(key) + " = " + std::to_string(widths[k]) + "\n";
        }
        return s;
    }
    // Both systems are deleted first because New_FastWormEatenSystem does nothing while one
    // exists. A pointer returned by an earlier call must not be used after the next one. A pattern
    // of -1 leaves the choice to the sub-manager.
    CFastTechSystem* Make(CQuizQuestion* q, int32_t seed, int32_t pattern)
    {
        FastTechSystem_Delete();
        Delete_FastWormEatenSystem();
        m_env.Step();
        FastTechSystem_Create(m_env.Mode());
        FastTechSystem_SetQuestion(q, seed, pattern);
        return FastTechSystem_Get();
    }
    std::vector<FontPrintCall> PrintsOfAFrame()
    {
        m_env.Screen().Texts().Clear();
        m_env.Step();
        return m_env.Screen().Texts().Prints();
    }
    size_t Plays(const char* path) { return m_env.Played(path).size(); }
    // Members are built in this order and destroyed in reverse: run/bin is made before m_cwd
    // enters it, and the old working directory is back before m_env goes.
    racetest::RaceEnv m_env;
    std::string m_runDir = [] {
        SysRoot_MakeDirs("/run/bin/");
        return SysRoot_Path("/run/bin/");
    }();
    ScopedCwd m_cwd{m_runDir};
};

TEST_F(TechReveal, ThePatternComesFromTheSubManagerUnlessGiven)
{
    // Answers 4 to query code 13 alone, so a 4 in m_iPattern proves which code was asked; the
    // explicit 0 further down must win over it.
    QuizMgr_SetSubQuery([](int32_t code, int32_t, int32_t) { return code == 13 ? 4 : -1; });
    CQuizQuestion q;
    q.SetText("ABC");
    EXPECT_EQ(FastTechSystem_QueryPattern(), 4);
    EXPECT_EQ(Make(&q, 1, -1)->m_iPattern, 4);
    EXPECT_TRUE(m_env.Logged("-K 4")) << "the play log names the pattern";
    EXPECT_EQ(Make(&q, 1, 0)->m_iPattern, 0);
    EXPECT_STREQ(q.GetText(), "ＡＢＣ") << "the question keeps the full-width text for later readers";
}

TEST_F(TechReveal, ShortTextsTakeEightPanelsAndTheStepsFollowTheirCount)
{
    struct Case {
        int chars, pattern, panels;
    } cases[] = {{42, 0, 8}, {43, 0, 16}, {10, 1, 16}};
    // 42 and 43 characters stand on either side of the limit at which pattern 0 goes from 8 to 16
    // panels, while pattern 1 takes 16 even for 10. The last case's system is the one the step
    // check below runs on.
    for (const Case& c : cases) {
        CQuizQuestion q;
        q.SetText(Repeat("あ", c.chars).c_str());
        Make(&q, 5, c.pattern);
        FastTechSystem_Start();
        EXPECT_EQ(FastWormEatenSystem_GetPanelCount(), c.panels) << c.chars;
    }
    // 16 panels: a step at the first elapsed frame, then at every 56.25 frames; Stop opens the rest.
    std::vector<int32_t> stepsAt;
    for (int32_t e = 0; e <= 200; e++) {
        const size_t before = Plays("se/16panel_mekuri.adx");
        FastTechSystem_SetProgress(float(e), float(e) / 900.0f);
        if (Plays("se/16panel_mekuri.adx") > before) {
            stepsAt.push_back(e);
        }
    }
    // 900 frames over 16 panels make 56.25 a step, and a step opens at the first whole frame past
    // its mark: 0, 56.25, 112.5 and 168.75 give 1, 57, 113 and 169. The fifth mark, 225, lies
    // beyond the loop.
    EXPECT_EQ(stepsAt, (std::vector<int32_t>{1, 57, 113, 169}));
    EXPECT_EQ(FastTechSystem_Get()->m_iStep, 4);
    FastTechSystem_Stop();
    for (int32_t k = 0; k < 16; k++) {
        EXPECT_EQ(FastWormEatenSystem_Get()->m_Panels[k].opened, 1) << k;
    }
}

TEST_F(TechReveal, WidthsComeFromTheSectionOfTheLengthAndMode)
{
    WormIni(Section("0011", {3, 2, 1, 1, 0, 0, 0, 0}) + Section("1011", std::vector<int>(16, 1)) +
            Section("0019", {4, 4, 4, 4, 4}));
    CQuizQuestion q;
    q.SetText(Repeat("か", 12).c_str());
    New_FastWormEatenSystem(m_env.Mode());
    CFastWormEatenSystem* w = FastWormEatenSystem_Get();
    FastWormEatenSystem_SetQuestion(&q, 11, 0);
    // Each start is the sum of the widths before it: 3, 2, 1, 1 give 0, 3, 5, 6 and then 7 for the
    // four empty panels.
    const int32_t first0[8] = {0, 3, 5, 6, 7, 7, 7, 7};
    for (int32_t k = 0; k < 8; k++) {
        EXPECT_EQ(w->m_Panels[k].first, first0[k]) << "section 0011, panel " << k;
    }
    EXPECT_EQ(FastWormEatenSystem_GetTotalScore(), 12);
    for (int32_t i = 0; i < 8; i++) {
        FastWormEatenSystem_OpenStep();
    }
    EXPECT_EQ(FastWormEatenSystem_GetOpenScore(), 7) << "characters behind the last panel never count";
    EXPECT_EQ(FastWormEatenSystem_OpenStep(), 9) << "step 8 of eight panels opens nothing";
    FastWormEatenSystem_SetQuestion(&q, 11, 1);
    for (int32_t k = 0; k < 16; k++) {
        EXPECT_EQ(w->m_Panels[k].width, 1) << "section 1011";
        EXPECT_EQ(w->m_Panels[k].first, k);
    }
    // Ten characters, a line feed and ten more leave 20, so the last index 19 picks section 0019.
    // Its five widths of 4 cover the text, and the missing key 05 gives panel 5 the width 0.
    FastWormEatenSystem_SetSampleQuestion();
    EXPECT_EQ(w->CharCount(), 20) << "the sample's line feed dropped";
    EXPECT_EQ(w->m_Panels[4].width, 4) << "section 0019";
    EXPECT_EQ(w->m_Panels[5].width, 0);
}

TEST_F(TechReveal, TheSameSeedOpensAlikeOnEveryCabinet)
{
    CQuizQuestion q;
    q.SetText(Repeat("さ", 30).c_str());
    std::vector<int32_t> orders[2];
    for (auto& order : orders) {
        Delete_FastWormEatenSystem();
        m_env.Step();
        jbSetRandomSeed(3); // whatever the generator held before
        New_FastWormEatenSystem(m_env.Mode());
        FastWormEatenSystem_SetQuestion(&q, 2024, 1);
        order.assign(FastWormEatenSystem_Get()->m_aiOrder, FastWormEatenSystem_Get()->m_aiOrder + 16);
        jbSetRandomSeed(12345);
    }
    EXPECT_EQ(orders[0], orders[1]);
    // Sorted, the order must read 0 to 15: each panel has one step of its own, so none is left
    // shut and no step opens two.
    std::vector<int32_t> sorted = orders[0];
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_EQ(sorted[size_t(i)], i);
    }
}

TEST_F(TechReveal, BadWidthsAndLongTextsStayInsideTheCells)
{
    // Widths below 0 and past a row, and more than the 60 cells in all.
    WormIni(Section("1069", {-3, 99, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}));
    CQuizQuestion q;
    q.SetText(Repeat("ア", 70).c_str());
    New_FastWormEatenSystem(m_env.Mode());
    CFastWormEatenSystem* w = FastWormEatenSystem_Get();
    // 70 characters in mode 1 read section 1069. After clamping, the starts run 0, 0, 15, 30, 45,
    // 60, so panel 5 covers characters 60 to 74 and even the ten beyond the grid are counted: 70
    // katakana at weight 2 make 140.
    FastWormEatenSystem_SetQuestion(&q, 1, 1);
    EXPECT_EQ(w->m_Panels[0].width, 0);
    EXPECT_EQ(w->m_Panels[1].width, 15);
    for (int32_t i = 0; i < 16; i++) {
        FastWormEatenSystem_OpenStep();
    }
    EXPECT_EQ(FastWormEatenSystem_GetOpenScore(), 140) << "every katakana under a panel";
    const std::vector<FontPrintCall> prints = PrintsOfAFrame();
    EXPECT_LE(prints.size(), 60u) << "no more than the 60 cells";

    // A text ending in a lead byte: the lone byte is no character.
    q.SetText("あい\x82");
    // The count is the byte length halved with the remainder dropped, so five bytes or four both
    // give 2 characters.
    FastWormEatenSystem_SetQuestion(&q, 1, 0);
    EXPECT_EQ(w->CharCount(), 2);
    EXPECT_EQ(FastWormEatenSystem_GetTotalScore(), 2);
    CFastTechSystem* t = Make(&q, 1, 3);
    EXPECT_EQ(t->m_fTotalScore, 2.0f);
    FastTechSystem_Start();
    FastTechSystem_Stop();
    PrintsOfAFrame();

    // No worm.ini: every width 0, nothing counts.
    unlink(m_env.Host("/data/wormpanel/worm.ini").c_str());
    New_FastWormEatenSystem(m_env.Mode());
    q.SetText(Repeat("あ", 12).c_str());
    // Without the file all widths stay 0, every panel ends at 0 and PanelOf finds none for any
    // character, so eight steps open a score of 0 out of 12.
    FastWormEatenSystem_SetQuestion(&q, 1, 0);
    for (int32_t i = 0; i < 8; i++) {
        FastWormEatenSystem_OpenStep();
    }
    EXPECT_EQ(FastWormEatenSystem_GetOpenScore(), 0);
    EXPECT_EQ(FastWormEatenSystem_GetTotalScore(), 12);
}

std::vector<std::string> Texts(const std::vector<FontPrintCall>& prints)
{
    std::vector<std::string> out;
    for (const FontPrintCall& p : prints) {
        out.push_back(p.text);
    }
    return out;
}

TEST_F(TechReveal, KanjiFirstShowsOnlyTheLastCharacterOfAKanjiFreeTextUntilPointEighteen)
{
    CQuizQuestion q;
    q.SetText("あいうえお");
    CFastTechSystem* t = Make(&q, 1, 3);
    EXPECT_EQ(t->m_iKanjiNum, 0);
    FastTechSystem_Start();
    // SetProgress takes the elapsed frames and the share of the reveal separately; 0.17 and 0.19
    // lie on either side of 0.18, where the characters that are not kanji begin.
    FastTechSystem_SetProgress(150.0f, 0.17f);
    EXPECT_EQ(Texts(PrintsOfAFrame()), (std::vector<std::string>{"お"}));
    FastTechSystem_SetProgress(170.0f, 0.19f);
    EXPECT_EQ(Texts(PrintsOfAFrame()), (std::vector<std::string>{"あ", "お"})) << "the first one slides in";
    FastTechSystem_Stop();
    EXPECT_EQ(Texts(PrintsOfAFrame()), (std::vector<std::string>{"あ", "い", "う", "え", "お"}));

    // Kanji come first, in text order, the last character with them.
    q.SetText("あ山い川う");
    t = Make(&q, 1, 3);
    EXPECT_EQ(t->m_iKanjiNum, 2);
    FastTechSystem_Start();
    FastTechSystem_SetProgress(0.0f, 0.0f);
    EXPECT_EQ(Texts(PrintsOfAFrame()), (std::vector<std::string>{"山"}));
    FastTechSystem_SetProgress(0.0f, 0.011f);
    EXPECT_EQ(Texts(PrintsOfAFrame()), (std::vector<std::string>{"山", "川", "う"}));
}

TEST_F(TechReveal, TheSpreadStartsAtTheCentreAndEndsInTheGrid)
{
    CQuizQuestion q;
    q.SetText("あいうえお");
    Make(&q, 1, 5);
    FastTechSystem_Start();
    FastTechSystem_SetProgress(0.0f, 0.0f);
    std::vector<FontPrintCall> prints = PrintsOfAFrame();
    ASSERT_EQ(prints.size(), 5u);
    for (const FontPrintCall& p : prints) {
        EXPECT_EQ(p.x, 512);
        EXPECT_EQ(p.y, 224);
    }
    FastTechSystem_Stop();
    prints = PrintsOfAFrame();
    ASSERT_EQ(prints.size(), 5u);
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_EQ(prints[size_t(k)].x, 260 + k * 36) << k;
        EXPECT_EQ(prints[size_t(k)].y, 224) << k;
    }
}

TEST_F(TechReveal, ACpuThatNeverBuzzesWaitsSixThousandFrames)
{
    // Mood 1 for sure (parameter 64 at 100 %), factor 1.
    m_env.CpuParams({{64, 100.0}, {66, 0.0}, {67, 0.0}, {68, 30.0}, {69, 2.0}, {70, 30.0}, {73, 2.0}});
    CQuizQuestion q;
    q.SetText("あいうえお");
    for (int32_t pattern : {2, 5}) {
        CFastTechSystem* t = Make(&q, 1, pattern);
        EXPECT_EQ(t->m_iCpuMood, 1) << pattern;
        // The delay is 6000 frames give or take 1 %, so 5939 lies before and 6061 after any value
        // it can take, and the check holds whatever was drawn.
        EXPECT_GE(t->m_fCpuDelay, 5940.0f) << pattern;
        EXPECT_LE(t->m_fCpuDelay, 6060.0f) << pattern;
        EXPECT_EQ(FastTechSystem_IsCpuBuzzTime(5939.0f), 0) << pattern;
        EXPECT_EQ(FastTechSystem_IsCpuBuzzTime(6061.0f), 1) << pattern;
    }
    for (int32_t pattern : {0, 1, 3}) {
        CFastTechSystem* t = Make(&q, 1, pattern);
        // These patterns wait for an opened share instead of a time. A threshold of 1000 cannot be
        // met by a share of 100, so the CPU stays silent.
        EXPECT_EQ(t->m_fCpuPercent, 1000.0f) << pattern;
        t->m_fOpenPercent = 100.0f;
        for (int32_t f = 0; f < 200; f++) {
            ASSERT_EQ(FastTechSystem_IsCpuBuzzTime(float(f)), 0) << pattern;
        }
    }
    // A normal mood over the panels: the countdown starts past the threshold and runs its delay.
    m_env.CpuParams({{64, 0.0}, {66, 0.0}, {67, 0.0}, {68, 30.0}});
    CFastTechSystem* t = Make(&q, 1, 1);
    EXPECT_EQ(t->m_iCpuMood, 0);
    // 29 and 31 lie on either side of the 30 set for parameter 68; the share is written straight
    // into the system, so no reveal has to run.
    t->m_fOpenPercent = 29.0f;
    EXPECT_EQ(FastTechSystem_IsCpuBuzzTime(10.0f), 0);
    EXPECT_EQ(t->m_bCpuCount, 0);
    t->m_fOpenPercent = 31.0f;
    EXPECT_EQ(FastTechSystem_IsCpuBuzzTime(11.0f), 0) << "the first call past it only starts the countdown";
    EXPECT_EQ(t->m_bCpuCount, 1);
}

TEST_F(TechReveal, TheTickerCutsItsLinesAndSetsTheFrameTimer)
{
    CQuizQuestion q;
    q.SetText(Repeat("あ", 40).c_str());
    CFastTechSystem* t = Make(&q, 1, 4);
    EXPECT_EQ(std::string(t->m_Line[0].GetText()), Repeat("あ", 15)) << "fifteen characters a line";
    EXPECT_EQ(std::string(t->m_Line[2].GetText()), Repeat("あ", 10));
    EXPECT_TRUE(t->m_Line[3].IsEmpty());
    ASSERT_NE(t->m_pEffect, nullptr) << "its 564 x 204 target";
    EXPECT_EQ(t->m_pEffect->width, 564);
    EXPECT_EQ(t->m_pEffect->height, 204);
    FastTechSystem_Start();
    CFrameTimer* timer = FrameTimer_Get();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->m_Pending.word2, 10);
    EXPECT_EQ(timer->m_Pending.word3, 10);
    FastTechSystem_SetProgress(0.0f, 0.0f);
    EXPECT_EQ(Plays("se/slide_in.adx"), 1u) << "the first pass begins";
    EXPECT_EQ(t->m_iPass, 0);
    FastTechSystem_SetProgress(1.0f, 0.001f);
    EXPECT_EQ(Plays("se/slide_in.adx"), 1u);
    // One call jumps from the start to the end of the reveal; it may add just one slide-in sound,
    // whatever passes it skips.
    FastTechSystem_SetProgress(900.0f, 1.0f);
    EXPECT_GT(t->m_iPass, 0) << "65000 units run the lines through again and again";
    EXPECT_EQ(Plays("se/slide_in.adx"), 2u);
    FastTechSystem_Stop();
    EXPECT_EQ(t->m_bSlide, 0);
    m_env.Step();
    // Emptied so that the 5 and 20 read next can have come from no call but the one in between.
    timer->m_Pending = {};
    FastTechSystem_RestoreFrameTimer();
    EXPECT_EQ(timer->m_Pending.word2, 5);
    EXPECT_EQ(timer->m_Pending.word3, 20);
    timer->m_Pending = {};
    FastTechSystem_Delete();
    m_env.Step();
    EXPECT_EQ(timer->m_Pending.word2, 5) << "the ticker's end restores the timer too";
    EXPECT_EQ(timer->m_Pending.word3, 20);
}

TEST_F(TechReveal, ANegativeSeedStillLightsItsSpots)
{
    // The party's seed may be negative: its spotlight kind is the non-negative remainder, so the
    // text is never left under the darkness alone.
    CQuizQuestion q;
    q.SetText("あいうえお");
    // In C++ -3 % 2 is -1, which is neither kind; the expected remainder is 1, as for seed 5, and
    // -4 gives 0.
    const struct {
        int32_t seed, kind;
    } cases[] = {{-3, 1}, {-4, 0}, {5, 1}};
    for (const auto& c : cases) {
        Make(&q, c.seed, 2);
        FastTechSystem_Start();
        CSpotlightEffect* spots = FastTechSystem_Get()->m_pSpotlight;
        ASSERT_NE(spots, nullptr);
        EXPECT_EQ(spots->m_Spots[0].active, 1) << c.seed;
        EXPECT_EQ(spots->m_Spots[1].active, 1) << c.seed;
        EXPECT_EQ(spots->m_Spots[0].kind, c.kind) << c.seed;
    }
    FastTechSystem_Delete();
}

TEST_F(TechReveal, OnlyTheSpotlightsHaveTheirSound)
{
    CQuizQuestion q;
    q.SetText("あいうえお");
    for (int32_t pattern = 0; pattern <= 5; pattern++) {
        Make(&q, 3, pattern);
        FastTechSystem_Start();
        // Start may have played sounds of its own; cleared here, the list holds just what
        // PlaySpotSound adds.
        m_env.Screen().Sounds().Clear();
        const int32_t port = FastTechSystem_PlaySpotSound();
        const std::vector<SoundPlayCall> spot = m_env.Played("se/spot_ido.adx");
        if (pattern != 2) {
            EXPECT_EQ(port, -1) << pattern;
            EXPECT_TRUE(spot.empty()) << pattern;
            continue;
        }
        ASSERT_EQ(spot.size(), 1u);
        EXPECT_EQ(spot[0].column, 507);
        EXPECT_EQ(spot[0].port, port);
        CFastTechSystem* t = FastTechSystem_Get();
        ASSERT_NE(t->m_pSpotlight, nullptr);
        EXPECT_EQ(t->m_pSpotlight->m_Spots[0].kind, 1) << "kind seed % 2";
        EXPECT_EQ(t->m_pSpotlight->m_fWidth, 564.0f);
    }
    FastTechSystem_Delete();
    EXPECT_EQ(FastTechSystem_PlaySpotSound(), -1) << "without the system";
    EXPECT_EQ(FastTechSystem_IsCpuBuzzTime(99999.0f), 0);
}

} // namespace
