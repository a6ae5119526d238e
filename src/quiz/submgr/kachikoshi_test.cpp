// kachikoshi_test.cpp -- the buzzer kinds' miss flags and counts, penalty times and displays, and
// the final-round ranking
#include <gtest/gtest.h>

#include "displays/ingame/tutorial_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "quiz/submgr/technical.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/quiz4pdata.h"

namespace {

using subtest::SubEnv;

// Sends commands and queries through the quiz manager to a freshly made sub-manager and compares
// the answers, the fields and the posed sprites. The fixture supplies sprite rows and penalty
// tables whose values show which table, row and column was read. A second fixture swaps in the
// development banks, so that the panels' words can be checked too. Tests of the final round have
// to set it before they make the manager, which reads it only in its constructor.
constexpr int32_t kFour = 6;

// The penalty tables: row r, column c holds 10 r + c + 1 seconds (+ 100 per table).
std::map<std::string, std::string> PenaltyTables()
{
    std::map<std::string, std::string> t;
    const char* names[] = {"Hayaoshi_PenaltyTime0_Tbl", "Hayaoshi_PenaltyTime1_Tbl", "Hayaoshi_PenaltyTime2_Tbl",
                           "Hayaoshi_PenaltyTime3_Tbl", "W_PenaltyTime_Tbl"};
    for (int32_t k = 0; k < 5; k++) {
        // The doubles table has four rows because it is read by kind - 37, that is 1-3; the others
        // are read by league.
        std::vector<std::vector<int32_t>> rows(k == 4 ? 4 : 6);
        for (size_t r = 0; r < rows.size(); r++) {
            for (int32_t c = 0; c < 5; c++) {
                // The value names its own place: 122 is table 1, row 2, column 1.
                rows[r].push_back(100 * k + 10 * int32_t(r) + c + 1);
            }
        }
        t[names[k]] = subtest::Table(rows);
    }
    return t;
}

class Kachikoshi : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        // Rows 57, 64 and 129 are the seat layouts by kind, row 58 the final group.
        for (int32_t row : {57, 58, 64, 129}) {
            subtest::AddRowGroup(&d, row);
        }
        env.UseBanks(d);
        env.UseParams(PenaltyTables());
        // The last argument is the league, so the expected seconds come from row 2: 21 to 25 in
        // table 0.
        env.SetGame(kFour, 0, 2);
    }
    CKachikoshiSubMgr* Make(int32_t kind)
    {
        // Both places need the kind: PenaltyTime and the kind 35 test ask the quiz manager, while
        // Query 15 asks the match.
        env.SetQuizKind(kind);
        env.Match()->m_QuizKind = kind;
        return env.Create<CKachikoshiSubMgr>(kind);
    }
    SubEnv env;
};

TEST_F(Kachikoshi, CommandThirtyThreeClearsOnlyFourSetFlags)
{
    CKachikoshiSubMgr* s = Make(16);
    for (int32_t p = 0; p < 3; p++) {
        // -1 is the base's answer; the command itself has been carried out.
        EXPECT_EQ(QuizMgr_SubCommand(35, p, 0), -1);
    }
    // 51 / 255 = 0.2, so the alpha of 1 below can only come from command 33.
    QuizMgr_SubCommand(32, 51, 0);
    QuizMgr_SubCommand(33, 0, 0);
    EXPECT_FLOAT_EQ(s->m_SeatGroups[1].GetSprite(1)->GetAlpha(), 1.0f) << "alpha restored";
    EXPECT_EQ(s->m_aMissFlag[0] + s->m_aMissFlag[1] + s->m_aMissFlag[2], 3) << "three set: kept";
    // The fourth flag completes the set, and the next 33 clears all of them.
    QuizMgr_SubCommand(35, 3, 0);
    QuizMgr_SubCommand(33, 0, 0);
    for (int32_t p = 0; p < 4; p++) {
        EXPECT_EQ(s->m_aMissFlag[p], 0) << p;
        EXPECT_EQ(s->m_aMissCounter[p], 1) << "the counters stay";
    }
}

TEST_F(Kachikoshi, MissesCountForTheSeatsMemberAndBadPositionsAreIgnored)
{
    // With member 2 as the own one, position and member numbers differ, so a count stored by
    // position would be noticed.
    env.SetGame(kFour, 2);
    CKachikoshiSubMgr* s = Make(16);
    QuizMgr_SubCommand(35, 1, 0); // position 1 shows member 3
    QuizMgr_SubCommand(35, 1, 0);
    EXPECT_EQ(GameMgr2_GetMissCount(3), 2);
    EXPECT_EQ(QuizMgr_SubQuery(15, 1, 0), 2);
    EXPECT_EQ(QuizMgr_SubQuery(15, 0, 0), 0) << "no miss flag";
    // -1 and 4 lie just outside the seats. Without the range test code 35 or 39 would write beside
    // the arrays.
    for (int32_t code : {35, 39, 40, 37, 38}) {
        for (int32_t pos : {-1, 4}) {
            QuizMgr_SubCommand(code, pos, 5);
        }
    }
    EXPECT_EQ(s->m_aMissCounter[0] + s->m_aMissCounter[2] + s->m_aMissCounter[3], 0);
    EXPECT_EQ(QuizMgr_SubQuery(15, 4, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(16, -1, 0), 0);
    // b = 2 is stored as 3, and each command 41 takes one off.
    QuizMgr_SubCommand(39, 2, 2);
    EXPECT_EQ(QuizMgr_SubQuery(16, 2, 0), 3);
    QuizMgr_SubCommand(41, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(16, 2, 0), 2);
    QuizMgr_SubCommand(40, 2, 0);
    EXPECT_EQ(QuizMgr_SubQuery(16, 2, 0), 0);
    QuizMgr_SubCommand(41, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(16, 2, 0), 0) << "not below 0";
}

TEST_F(Kachikoshi, PenaltyTimeByKindAndMissCount)
{
    const struct {
        // Seconds are 100 * table + 10 * row + column + 1. Kind 21 with three misses reads table
        // 2, row 2, column 2: 223. Kind 40 with five reads table 4, row 3, column 4: 435.
        int32_t kind, misses, seconds; // league 2
    } cases[] = {
        {16, 0, 21},  {16, 1, 21},  {16, 5, 25},  {16, 9, 25}, // column clamp(n - 1, 0, 4)
        {20, 2, 122}, {21, 3, 223}, {22, 1, 321},              // kinds 20-22: tables 1-3
        {38, 1, 411}, {39, 2, 422}, {40, 5, 435},              // doubles: W rows 1-3
        {28, 4, 24},                                           // others: table 0
    };
    for (const auto& c : cases) {
        Make(c.kind);
        // 21 seconds are answered as 2099.
        EXPECT_EQ(QuizMgr_SubQuery(14, c.misses, 0), c.seconds * 100 - 1) << c.kind << " " << c.misses;
    }
    Make(16);
    // Only the quiz manager's kind changes; the sub-manager made for kind 16 stays and must follow
    // it.
    env.SetQuizKind(43);
    EXPECT_EQ(QuizMgr_SubQuery(14, 2, 0), 0) << "card dash";
    env.SetQuizKind(16);
    tuttest::Run(1, 16);
    EXPECT_EQ(QuizMgr_SubQuery(14, 2, 0), 0) << "tutorial";
    // The tutorial is ended first, so that the last 0 can only come from battle survival.
    tuttest::Run(0, -1);
    env.Game().m_BattleType = 1;
    EXPECT_EQ(QuizMgr_SubQuery(14, 2, 0), 0) << "battle survival";
}

TEST_F(Kachikoshi, EveryQueryAnswersZeroWhileTheDoublesVisualRuns)
{
    CKachikoshiSubMgr* s = Make(35);
    QuizMgr_SubCommand(35, 0, 0);
    // Gives the base's query 13 something other than 0 to answer, so the loop shows that kind 35
    // hides it and the last line that it was there.
    s->m_iFirstPattern = 4;
    for (int32_t code : {12, 13, 14, 15, 16, 99}) {
        EXPECT_EQ(QuizMgr_SubQuery(code, 0, 0), 0) << code;
    }
    // The same sub-manager answers normally once the running kind is no longer 35.
    env.SetQuizKind(22);
    EXPECT_EQ(QuizMgr_SubQuery(99, 0, 0), -1) << "the technical base's answer again";
    EXPECT_EQ(QuizMgr_SubQuery(13, 0, 0), 4);
}

TEST_F(Kachikoshi, CardDashCountsMissesWhileTheSeatSitsOut)
{
    Make(28);
    QuizMgr_SubCommand(35, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(15, 0, 0), 0) << "a miss flag alone does not count in kind 28";
    // Command 39 counts a miss of its own, hence 2 below, and with b = 0 still stores one question
    // to sit out.
    QuizMgr_SubCommand(39, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(15, 0, 0), 2);
}

TEST_F(Kachikoshi, TheRankingOnlyInTheFinalRound)
{
    CKachikoshiSubMgr* s = Make(16);
    // Outside the final round the command returns before it touches a sprite, a sound or the
    // timer.
    QuizMgr_SubCommand(36, 1, 1);
    EXPECT_EQ(s->m_fRankingTimer, 0.0f);
    EXPECT_TRUE(subtest::Played(env.Env()).empty());

    const struct {
        int32_t rank, winner;
        // The effect comes first, then the voice if that rank has one: a winner of rank 3 and a
        // loser of rank 0 have none.
        std::vector<std::string> sounds;
    } cases[] = {
        {0, 1, {"se/kachikoshi.adx", "system_mirk/500000042.adx"}},
        {2, 1, {"se/kachikoshi.adx", "system_mirk/500000040.adx"}},
        {3, 1, {"se/kachikoshi.adx"}},
        {0, 0, {"se/422_falling_down.adx"}},
        {3, 0, {"se/422_falling_down.adx", "system_mirk/500000043.adx"}},
    };
    env.Match().SetFinal(true);
    for (const auto& c : cases) {
        // A new manager is needed, since the one above was made before the final round was set.
        s = Make(16);
        // Leaves only this case's sounds, both for the comparison and for the column read after
        // the loop.
        env.Env().Sounds().Clear();
        QuizMgr_SubCommand(36, c.rank, c.winner);
        EXPECT_EQ(subtest::Played(env.Env()), c.sounds) << c.rank << " " << c.winner;
        CSprite* ranking = s->m_FinalGroup.GetSprite(3);
        EXPECT_TRUE(ranking->IsVisible());
        EXPECT_FLOAT_EQ(subtest::PosedFrame(ranking, 3), float(c.rank));
        EXPECT_FLOAT_EQ(subtest::PosedFrame(ranking, 4), float(1 - c.winner));
        EXPECT_TRUE(s->m_FinalGroup.GetSprite(4)->IsVisible());
    }
    // The sounds left are those of the last case, a loser of rank 3, so the first is the falling
    // effect on column 79.
    const SoundPlayCall& effect = env.Env().Sounds().Calls()[0];
    EXPECT_EQ(effect.column, 79);
    // The timer starts at 60 and loses one per step, so step 60 is the first to reach 0.
    env.Step(59);
    EXPECT_NE(s->m_FinalGroup.GetSprite(3)->GetClip(), 1) << "still shown";
    env.Step(1);
    EXPECT_EQ(s->m_FinalGroup.GetSprite(3)->GetClip(), 1) << "closes after 60 frames";
    EXPECT_EQ(s->m_FinalGroup.GetSprite(4)->GetAutoHide(), 1);
}

TEST_F(Kachikoshi, PenaltyDisplaysShowTheSecondsAndTheMisses)
{
    CKachikoshiSubMgr* s = Make(16);
    QuizMgr_SubCommand(35, 1, 0);
    QuizMgr_SubCommand(35, 1, 0); // two misses: column 1, 22 s
    QuizMgr_SubCommand(37, 1, -1);
    CSprite* small = s->m_SeatGroups[1].GetSprite(1);
    EXPECT_TRUE(small->IsVisible());
    EXPECT_EQ(small->GetClip(), 0);
    EXPECT_EQ(small->GetNextClip(), 2);
    // 2199 / 100 + 1 = 22 seconds in clips 5 and 6, 2 misses in clip 3, clip 7 at 1.
    EXPECT_FLOAT_EQ(subtest::PosedFrame(small, 5), 2.0f);
    // Clip 5 holds the units and clip 6 the tens of the seconds; both are 2 for 22.
    EXPECT_FLOAT_EQ(subtest::PosedFrame(small, 6), 2.0f);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(small, 3), 2.0f);
    EXPECT_FALSE(subtest::Posed(small, 4)) << "no leading zero";
    EXPECT_FLOAT_EQ(subtest::PosedFrame(small, 7), 1.0f);
    // Long enough to get past the start of the opening; whichever clip then runs must survive the
    // redraw.
    env.Step(70);
    const int32_t clip = small->GetClip();
    QuizMgr_SubCommand(37, 1, 7);
    EXPECT_EQ(small->GetClip(), clip) << "an open display is only redrawn";
    EXPECT_FLOAT_EQ(subtest::PosedFrame(small, 5), 7.0f);
    // Clip 7 is at 1 only for position 0 or while opening with -1; here it is position 1 with b =
    // 7.
    EXPECT_FLOAT_EQ(subtest::PosedFrame(small, 7), 0.0f);
    QuizMgr_SubCommand(37, 1, -2);
    EXPECT_EQ(small->GetClip(), 1);
    EXPECT_EQ(small->GetAutoHide(), 1);

    CSprite* large = s->m_SeatGroups[2].GetSprite(0);
    // This seat has no miss, yet the display opens: 0 misses read the same column as 1.
    QuizMgr_SubCommand(38, 2, -1);
    env.Env().Sounds().Clear();
    QuizMgr_SubCommand(38, 2, -2);
    EXPECT_EQ(large->GetClip(), 7);
    EXPECT_EQ(large->GetNextClip(), 1);
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/keikoku_Stop.adx"});
    // Enough steps for clip 7 and the queued clip 1 to run out; only the second one hides the
    // sprite.
    env.Step(200);
    EXPECT_FALSE(large->IsVisible()) << "hidden at the end of clip 1";
}

// With the development data the penalty panels say what the player reads: the misses and the
// seconds left, the tens only from 10; the small ones stand over the seats, the final round's
// banners and ranking say theirs.
class KachikoshiDevData : public Kachikoshi {
protected:
    // Replaces the base fixture's SetUp without calling it, so the tables and the game are set
    // here again.
    void SetUp() override
    {
        wzbank::Drive d;
        wzdev::AddQuiz4PBanks(&d);
        env.UseBanks(d);
        env.UseParams(PenaltyTables());
        env.SetGame(kFour, 0, 2);
    }
    // The words shown by one element of the sprite, looked up in the given bank and sheet. The
    // defaults are those of the penalty panels.
    static std::string Says(const CSprite* s, int32_t element, const char* bank = "quiz_v2_hayaoshi",
                            const char* sheet = "Wzv2_Quiz_Hayaoshi4P")
    {
        return wztest::WordsOf(s, bank, sheet, element);
    }
};

TEST_F(KachikoshiDevData, ThePenaltyPanelsSayTheMissesAndTheSecondsLeft)
{
    CKachikoshiSubMgr* s = Make(16);
    QuizMgr_SubCommand(35, 1, 0);
    QuizMgr_SubCommand(35, 1, 0); // two misses at position 1: 22 s
    QuizMgr_SubCommand(37, 1, -1);
    const CSprite* small = s->m_SeatGroups[1].GetSprite(1);
    ASSERT_TRUE(small->IsVisible());
    EXPECT_EQ(Says(small, 0), "ペナルティ");
    EXPECT_EQ(Says(small, 1), "2回");
    EXPECT_EQ(Says(small, 2), "") << "no tens below 10 misses";
    EXPECT_EQ(Says(small, 3), "2秒");
    EXPECT_EQ(Says(small, 4), "2");
    // b = 7 only redraws: the large panel is never opened here, but its numbers can be read all
    // the same.
    QuizMgr_SubCommand(38, 1, 7); // the large one, seven seconds
    const CSprite* large = s->m_SeatGroups[1].GetSprite(0);
    EXPECT_EQ(Says(large, 0), "ペナルティ");
    EXPECT_EQ(Says(large, 1), "2回");
    EXPECT_EQ(Says(large, 3), "7秒");
    // Seven seconds have no tens, so that element says nothing.
    EXPECT_EQ(Says(large, 4), "");
    // Each small panel over its seat (the seats' x), clear of the seat's badge (48 high at y 474).
    const float seatX[4] = {128, 382, 636, 890};
    for (int32_t p = 0; p < 4; p++) {
        QuizMgr_SubCommand(37, p, 3);
    }
    // A step draws the panels, and the places read below are those of the drawn elements.
    env.Step();
    for (int32_t p = 0; p < 4; p++) {
        float x = 0, y = 0;
        ASSERT_TRUE(s->m_SeatGroups[p].GetSprite(1)->GetDrawnElementPlace(0, &x, &y));
        EXPECT_FLOAT_EQ(x, seatX[p]) << p;
        // y is the panel's middle, so its lower edge must not pass 474 - 24 = 450, the top of the
        // badge.
        EXPECT_LE(y + wzdev::kQuiz4PPenaltySmallH / 2, 474.0f - 24.0f) << p;
    }
}

TEST_F(KachikoshiDevData, TheFinalRoundsBannersAndRankingSayTheirWords)
{
    env.Match().SetFinal(true);
    CKachikoshiSubMgr* s = Make(16);
    const char* const banners[] = {"総取り！", "山分け！", "正解者なし"};
    for (int32_t i = 0; i < 3; i++) {
        CSprite* banner = s->m_FinalGroup.GetSprite(i);
        // The sub-manager's own commands play only sprites 3 and 4 of this group, so the test
        // starts the banners itself.
        banner->PlayFromStart(0, 2, 0);
        banner->SetVisible(1);
        banner->Evaluate(0);
        EXPECT_EQ(Says(banner, 0, "v2_tablestar", "Wzv2_GyakutenRound"), banners[i]) << i;
    }
    for (int32_t rank = 0; rank < 4; rank++) {
        // Ranks 0 and 1 are sent as winners, 2 and 3 as losers, so both words appear.
        QuizMgr_SubCommand(36, rank, rank < 2 ? 1 : 0);
        env.Step();
        const CSprite* ranking = s->m_FinalGroup.GetSprite(3);
        // The rank sent counts from 0, the words from 1: rank 0 reads as first place.
        EXPECT_EQ(Says(ranking, 1, "v2_tablestar", "Wzv2_GyakutenRound"), std::to_string(rank + 1) + "位");
        EXPECT_EQ(Says(ranking, 2, "v2_tablestar", "Wzv2_GyakutenRound"), rank < 2 ? "勝ち越し" : "負け越し");
        EXPECT_EQ(Says(s->m_FinalGroup.GetSprite(4), 0, "v2_tablestar", "Wzv2_GyakutenRound"), "最終順位");
    }
}

} // namespace
