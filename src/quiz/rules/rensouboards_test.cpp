// rensouboards_test.cpp -- the association hint boards of two and four players frame by frame:
// hints drawn by league range and seed, alike on every cabinet; the split board's sub-panels and
// their rotation; the opening steps and their sounds; the cover; questions with more hints than
// the boards' tables
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gameparam/gameparam.h"
#include "quiz/modes/racemodes_testing.h"
#include "quiz/rules/fastrensou.h"
#include "quiz/rules/rensou.h"
#include "quizdata/question.h"
#include "render/sprites/sprite.h"
#include "tools/devdata/quizscreendata.h"

namespace {

// n hints "H00".."Hnn" in group 3 after a plain first choice (short: two bytes each).
void Hints(CQuizQuestion* q, int32_t n, bool shortHints = false)
{
    // The tests refill one question with a different number or form of hints, so it is emptied
    // first.
    q->Clear();
    q->SetText("連想するものは？");
    // Slot 0 is taken by the answer, so hint i sits in choice i + 1. Its index within group 3 is
    // still i: "H05-x" is choice 6 but hint 5.
    q->SetChoiceCount(n + 1);
    q->GetChoice(0)->SetText("ANSWER");
    // These flags put the answer outside group 3, so it is not counted among the hints.
    q->GetChoice(0)->m_uFlags = 0x10001;
    for (int32_t i = 0; i < n; i++) {
        char text[16];
        // The long form is exactly five bytes, the shortest hint that may still be split in three.
        // The short form of two bytes falls under the rule for hints below five.
        snprintf(text, sizeof text, shortHints ? "%02d" : "H%02d-x", i);
        q->GetChoice(i + 1)->SetText(text);
        q->GetChoice(i + 1)->m_uFlags = 0x30000;
    }
}

// Works for both forms: "H07-x" and "07" both give 7, because atoi stops at the dash. An empty
// text also reads as 0, so it cannot be told from hint 0.
int32_t IndexOf(const char* hint) { return atoi(hint[0] == 'H' ? hint + 1 : hint); }

class RensouBoards : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSprite_SetStandInClipLength(4);
        // The parameter writes in this fixture all go to row 2 and count only while the game's
        // league matches it.
        m_env.Game().m_GameLeague = 2;
        // League 2: hints 0-2, 3-5 and 6-8.
        const int32_t ranges[6] = {0, 2, 3, 5, 6, 8};
        // The columns are pairs of first and last hint, one pair for three panels: panels 3-5 use
        // columns 2 and 3, here hints 3 to 5.
        for (int32_t c = 0; c < 6; c++) {
            g_pGameParam->RensouHintChoice_Tbl[2][c] = ranges[c];
        }
    }
    void TearDown() override
    {
        // One frame runs after the delete while m_env, a member, still exists.
        FastRensouSystem_Delete();
        m_env.Step();
        CSprite_SetStandInClipLength(0);
    }
    void Split(int32_t rate, int32_t twoParts)
    {
        // The rate is a percentage and twoParts the number of split panels cut in two, the rest
        // being cut in three. Call this before Board, because a board takes its shape when it gets
        // its question.
        g_pGameParam->RensouPanelParam_Tbl[2][0] = rate;
        g_pGameParam->RensouPanelParam_Tbl[2][1] = twoParts;
    }
    CFastRensouSystem* Board(CQuizQuestion* q, int32_t seed, int32_t noSplit)
    {
        // The old board goes first, with a frame to clear it away, so that Create starts from
        // nothing. A pointer from an earlier call must not be used after this.
        FastRensouSystem_Delete();
        m_env.Step();
        FastRensouSystem_Create(m_env.Mode());
        FastRensouSystem_SetQuestion(q, seed, noSplit);
        return FastRensouSystem_Get();
    }
    std::vector<std::string> HintsOf(const CFastRensouSystem* b)
    {
        // Copies the texts, so the result can still be compared after the next Board call has
        // removed b.
        return std::vector<std::string>(std::begin(b->m_szHint), std::end(b->m_szHint));
    }
    // The count runs over the whole test and is not reset by a new board.
    size_t Plays(const char* path) { return m_env.Played(path).size(); }
    racetest::RaceEnv m_env;
};

TEST_F(RensouBoards, WholePanelsTakeTheirHintsFromTheLeaguesRanges)
{
    Split(0, 0);
    CQuizQuestion q;
    Hints(&q, 12);
    for (int32_t seed : {1, 2, -77, 123456}) {
        CFastRensouSystem* b = Board(&q, seed, 0);
        ASSERT_EQ(FastRensouSystem_GetType(), 0) << "rate 0: always whole";
        EXPECT_EQ(FastRensouSystem_GetPanelNum(), 9);
        std::set<int32_t> seen;
        for (int32_t c = 0; c < 9; c++) {
            const int32_t i = IndexOf(b->m_szHint[c]);
            // Panel 4, for example, has 4 / 3 = 1 and so must show one of hints 3 to 5.
            EXPECT_GE(i, 3 * (c / 3)) << seed << " panel " << c;
            EXPECT_LE(i, 3 * (c / 3) + 2) << seed << " panel " << c;
            seen.insert(i);
        }
        // Three panels share a range of three hints, so the nine panels use up hints 0-8, and
        // hints 9-11 stay out.
        EXPECT_EQ(seen.size(), 9u) << "no hint twice while a range has free ones";
        const std::vector<std::string> first = HintsOf(b);
        EXPECT_EQ(HintsOf(Board(&q, seed, 0)), first) << "the same seed, the same board";
    }
    // A range wider than the hints: kept to those there are; an empty range gives hint 0.
    g_pGameParam->RensouHintChoice_Tbl[2][4] = 9;
    g_pGameParam->RensouHintChoice_Tbl[2][5] = 99;
    // With ten hints the highest index is 9, so the range 9-99 shrinks to 9-9. Panel 6 takes that
    // one hint and panel 7 finds none free.
    Hints(&q, 10);
    CFastRensouSystem* b = Board(&q, 5, 0);
    EXPECT_EQ(IndexOf(b->m_szHint[6]), 9);
    EXPECT_EQ(IndexOf(b->m_szHint[7]), 0) << "the only one used: the first hint again";
}

TEST_F(RensouBoards, TheSplitRateAndTheTwoPartCountShapeTheBoard)
{
    CQuizQuestion q;
    Hints(&q, 12);
    Split(100, 9);
    EXPECT_EQ(Board(&q, 8, 1)->m_iType, 0) << "the tutorial's no-split flag wins";
    CFastRensouSystem* b = Board(&q, 8, 0);
    ASSERT_EQ(FastRensouSystem_GetType(), 2) << "rate 100: always split";
    EXPECT_EQ(FastRensouSystem_GetPanelNum(), 18) << "nine panels in two";
    Split(100, 0);
    EXPECT_EQ(Board(&q, 8, 0)->GetPanelNum(), 27) << "nine panels in three";
    // The count of two-part panels is still 0 here, which gave 27 a moment ago; the short texts
    // override it.
    Hints(&q, 12, true);
    b = Board(&q, 8, 0);
    EXPECT_EQ(b->GetPanelNum(), 18) << "hints shorter than 5 bytes always in two";
    Split(150, 20);
    // The five-byte hints come back so that the 18 below is due to the count clamped to 9 and not
    // to the short-hint rule.
    Hints(&q, 12);
    b = Board(&q, 8, 0);
    EXPECT_EQ(b->m_iBunkatsuRate, 100) << "clamped";
    EXPECT_EQ(b->m_iBunkatsu2Num, 9);
    EXPECT_EQ(b->GetPanelNum(), 18);
    // Three in two, the rest in three.
    Split(100, 3);
    b = Board(&q, 31, 0);
    int32_t two = 0;
    // m_iSplit holds the number of parts less one: 1 for two parts, 2 for three. Which panels get
    // two parts is up to the seed, so the test counts them instead of naming them.
    for (int32_t s : b->m_iSplit) {
        two += s == 1 ? 1 : 0;
    }
    EXPECT_EQ(two, 3);
    EXPECT_EQ(b->GetPanelNum(), 3 * 2 + 6 * 3);
}

TEST_F(RensouBoards, StepsOpenOnePanelEachAndTheTenthIsSilent)
{
    Split(0, 0);
    CQuizQuestion q;
    Hints(&q, 9);
    CFastRensouSystem* b = Board(&q, 3, 0);
    for (int32_t step = 0; step < 9; step++) {
        FastRensouSystem_OpenNext();
        // All nine flags are checked after each step, so a panel opened early, late or out of turn
        // fails at once.
        for (int32_t c = 0; c < 9; c++) {
            EXPECT_EQ(b->m_iPanelClose[c], c > step ? 1 : 0) << "step " << step;
        }
        EXPECT_EQ(b->m_sprPanel[step].GetClip(), 3);
    }
    EXPECT_EQ(Plays("se/panel_open.adx"), 9u);
    FastRensouSystem_OpenNext();
    EXPECT_EQ(Plays("se/panel_open.adx"), 9u) << "nothing left: no sound";

    // The split board goes round the panels, each in its own shuffled order.
    Split(100, 4);
    b = Board(&q, 77, 0);
    // Four panels in two and five in three make 4 * 2 + 5 * 3 = 23 steps. The loop runs two steps
    // more to show that nothing else opens.
    const int32_t steps = b->GetPanelNum();
    std::vector<std::pair<int32_t, int32_t>> opened;
    for (int32_t s = 0; s < steps + 2; s++) {
        int32_t before[9][3];
        // The opened piece is found by comparing the closed flags before and after the step. The
        // copy must keep the shape of m_iSubClose, since memcpy takes its size from it.
        memcpy(before, b->m_iSubClose, sizeof before);
        FastRensouSystem_OpenNext();
        for (int32_t c = 0; c < 9; c++) {
            for (int32_t k = 0; k < 3; k++) {
                if (before[c][k] && !b->m_iSubClose[c][k]) {
                    // k is the piece's place on the panel; the value kept is its rank in the
                    // panel's shuffled order.
                    opened.push_back({c, b->m_iSubOrder[c][k]});
                }
            }
        }
    }
    ASSERT_EQ(int32_t(opened.size()), steps) << "one a step, then nothing";
    EXPECT_EQ(Plays("se/panel_turn.adx"), size_t(steps));
    // Every panel has at least two pieces, so the first two rounds are complete: step 10 opens
    // panel 1, rank 1. Steps 18-22 then visit the five panels with a third piece.
    for (int32_t s = 0; s < 18; s++) {
        EXPECT_EQ(opened[size_t(s)].first, s % 9) << "rounds of panels 0-8";
        EXPECT_EQ(opened[size_t(s)].second, s / 9) << "lowest rank first";
    }
    for (int32_t s = 18; s < steps; s++) {
        EXPECT_EQ(b->m_iSplit[opened[size_t(s)].first], 2) << "the third round only where three";
    }
}

TEST_F(RensouBoards, TheCoverComesAndGoesOnce)
{
    Split(0, 0);
    CQuizQuestion q;
    Hints(&q, 9);
    CFastRensouSystem* b = Board(&q, 3, 0);
    FastRensouSystem_HideCover();
    EXPECT_EQ(b->m_sprCover.IsVisible(), 0) << "no cover to hide";
    FastRensouSystem_ShowCover();
    EXPECT_EQ(b->m_iCover, 1);
    EXPECT_EQ(b->m_sprCover.IsVisible(), 1);
    m_env.Step(2);
    // No frame runs between this reading and the second show, so an equal frame number means that
    // the clip was not started again.
    const float frame = b->m_sprCover.GetFrame();
    ASSERT_GT(frame, 0.0f);
    FastRensouSystem_ShowCover();
    EXPECT_EQ(b->m_sprCover.GetFrame(), frame) << "a second show changes nothing";
    FastRensouSystem_HideCover();
    EXPECT_EQ(b->m_iCover, 0);
    EXPECT_EQ(b->m_sprCover.GetClip(), 1);
    // Eight frames are more than the four-frame clip needs; until it ends the cover is still
    // leaving.
    m_env.Step(8);
    EXPECT_EQ(b->m_sprCover.IsVisible(), 0) << "gone at the end of its clip";
}

TEST_F(RensouBoards, MoreHintsThanTheTablesHoldAreNeverPlaced)
{
    CQuizQuestion q;
    Hints(&q, 80);
    g_pGameParam->RensouHintChoice_Tbl[2][0] = 0;
    g_pGameParam->RensouHintChoice_Tbl[2][1] = 79;
    Split(100, 9); // the split board draws from every hint
    // One draw could stay below the limit by chance, so forty seeds are tried.
    for (int32_t seed = 0; seed < 40; seed++) {
        CFastRensouSystem* b = Board(&q, seed, 0);
        for (const char* h : b->m_szHint) {
            ASSERT_LT(IndexOf(h), 32) << seed;
        }
    }
    for (int32_t seed = 0; seed < 40; seed++) {
        auto* four = new CRensouSystem(m_env.Mode());
        four->SetQuestion(&q, seed, 0);
        // Only the first range was widened to 0-79, so on this board panels 0-2 are the ones that
        // could reach a hint past 63.
        for (const CRensouHint& h : four->m_Hint) {
            ASSERT_LT(IndexOf(h.m_szText), 64) << seed;
        }
        four->Kill();
    }
}

TEST_F(RensouBoards, TheFourPlayerBoardOpensItsNinePanelsInOrder)
{
    CQuizQuestion q;
    Hints(&q, 12);
    auto* a = new CRensouSystem(m_env.Mode());
    auto* b = new CRensouSystem(m_env.Mode());
    a->SetQuestion(&q, 4711, 0);
    // The flag differs on purpose: equal hints show that it has no effect here.
    b->SetQuestion(&q, 4711, 1);
    std::set<int32_t> seen;
    for (int32_t c = 0; c < 9; c++) {
        EXPECT_STREQ(a->m_Hint[c].m_szText, b->m_Hint[c].m_szText) << "equal seeds, equal hints";
        const int32_t i = IndexOf(a->m_Hint[c].m_szText);
        EXPECT_GE(i, 3 * (c / 3)) << c;
        EXPECT_LE(i, 3 * (c / 3) + 2) << c;
        seen.insert(i);
        EXPECT_EQ(a->m_Hint[c].m_iPieceNum, 1);
    }
    EXPECT_EQ(seen.size(), 9u);
    a->ShowPanels();
    for (int32_t step = 0; step < 10; step++) {
        a->OpenNext();
        for (int32_t c = 0; c < 9; c++) {
            // A panel has one piece, kept in slot 0. At step 9 the condition is false for all
            // nine, so the extra call must leave everything open.
            EXPECT_EQ(a->m_iSubClose[c][0], c > step ? 1 : 0) << "step " << step;
        }
    }
    EXPECT_EQ(Plays("se/panel_turn.adx"), 9u) << "the tenth opens nothing and is silent";
    m_env.Step(6);
    for (int32_t c = 0; c < 9; c++) {
        EXPECT_EQ(a->m_sprPiece[c][0].IsVisible(), 0) << "opened pieces hide at their clip's end";
    }
    a->HideAll();
    EXPECT_EQ(a->m_sprBase.GetClip(), 1);
    a->Kill();
    b->Kill();
}

} // namespace

// With the development data's boards (the two-player one and the four-player one) each of the
// nine hints is printed on its own panel: three rows of three below the question window.
TEST_F(RensouBoards, TheDevelopmentBoardsPrintEachHintOnItsOwnPanel)
{
    wzbank::Drive d;
    wzdev::AddQuizScreenBanks(&d);
    m_env.UseBanks(d);
    Split(0, 0);
    CQuizQuestion q;
    Hints(&q, 12);
    // The hint text comes through a callable because the two boards store their hints in different
    // members.
    const auto onItsPanel = [&](const char* board, auto hint) {
        m_env.Step(30); // the board has come in
        // The record is emptied before a single frame, or the prints of the thirty frames before
        // it would be counted too.
        m_env.Screen().Texts().Clear();
        m_env.Step();
        for (int32_t i = 0; i < 9; i++) {
            // Hint 5 is in column 2, row 1: x = 212 + 600 = 812, y = 480 + 80 = 560.
            const int32_t x = 212 + 300 * (i % 3), y = 480 + 80 * (i / 3);
            int32_t printed = 0;
            for (const FontPrintCall& c : m_env.Screen().Texts().Prints()) {
                // Place and text must both match, so a hint on the wrong panel counts as missing.
                // Prints are recorded even under a closed panel.
                printed += c.op == "print" && c.x == x && c.y == y && c.text == hint(i) ? 1 : 0;
            }
            EXPECT_EQ(printed, 1) << board << " hint " << i << " at " << x << "," << y;
        }
    };
    CFastRensouSystem* b = Board(&q, 1, 0);
    ASSERT_EQ(FastRensouSystem_GetPanelNum(), 9);
    onItsPanel("two-player", [&](int32_t i) { return std::string(b->m_szHint[i]); });
    // The first panel opened uncovers its hint; the others still cover theirs.
    b->ShowPanels();
    m_env.Step(30);
    FastRensouSystem_OpenNext();
    m_env.Step(2);
    const auto covers = [&](int32_t i) {
        const SpriteElementValues* v = b->m_sprPanel[i].GetElementValues(0);
        // A panel covers its hint while it is visible and wider than half its size. The null test
        // must come before scaleX is read.
        return b->m_sprPanel[i].IsVisible() && v != nullptr && v->scaleX > 0.5f;
    };
    EXPECT_FALSE(covers(0)) << "the opened panel";
    for (int32_t i = 1; i < 9; i++) {
        EXPECT_TRUE(covers(i)) << "closed panel " << i;
    }
    // Both boards print at the same places, so the first must be gone before the second is
    // checked.
    FastRensouSystem_Delete();
    m_env.Step();
    auto* four = new CRensouSystem(m_env.Mode());
    four->SetQuestion(&q, 4711, 0);
    four->ShowPanels();
    onItsPanel("four-player", [&](int32_t i) { return std::string(four->m_Hint[i].m_szText); });
}
