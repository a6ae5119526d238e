// quiz4pbase_test.cpp -- the four-player mode base and seat controller: controllers from the seat
// table in and out of the tutorial, drops and their log lines, the lost points' strikes, the
// "TIME OVER" plate, the reaction pick and the look-ups
#include "displays/widgets/answertable_testing.h"
#include "displays/widgets/charatouch.h"
#include "quiz/modes4p/quiz4pbase.h"
#include "tools/devdata/tabledata.h"

#include <gtest/gtest.h>

#include <set>

#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/ingame/tutorial_testing.h"
#include "quiz/modes4p/modes4p_testing.h"

namespace {

using modes4ptest::FourEnv;

// A mode with the base's controllers only.
class PlainMode : public CQuiz4PBase {
public:
    // CreateMembers is called here as every mode must do it, since the base's constructor creates
    // no controllers.
    PlainMode(PnTask* parent, int32_t seed) : CQuiz4PBase(parent, 1000000, seed, 0) { CreateMembers(); }
};

// One seat table and the controllers expected from it. The arrays are indexed by seat; in types, 1
// is the own player, 2 a remote human and 3 a CPU.
struct SeatCase {
    int32_t own;
    std::array<int32_t, 4> types;
    bool tutorial;
    std::array<int32_t, 4> positions, cpu, self;
    int32_t ownSeat;
};

TEST(Quiz4PBase, ControllersComeFromTheSeatTableOrTheTutorialsFixedSeats)
{
    const SeatCase cases[] = {
        // Own member 2: position = seat - 2 (mod 4); a remote human is neither self nor CPU.
        {2, {2, 3, 1, 2}, false, {2, 3, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, 2},
        {0, {1, 2, 3, 3}, false, {0, 1, 2, 3}, {0, 0, 1, 1}, {1, 0, 0, 0}, 0},
        // The tutorial ignores the seat table: positions by seat, seat 0 the own one, no CPU.
        {2, {2, 3, 1, 2}, true, {0, 1, 2, 3}, {0, 0, 0, 0}, {1, 0, 0, 0}, 0},
    };
    PnTaskSystem chara;
    ChrMgr_Create(new PnTask(&chara)); // the members' framing switch is the manager's
    for (const SeatCase& c : cases) {
        FourEnv env(c.own, c.types);
        // Set before the mode is built, because CreateMembers asks for the tutorial only once, in
        // the constructor.
        tuttest::Run(c.tutorial ? 1 : 0, 16);
        // The mode is a task below env.Mode() and is not deleted by the test.
        auto* m = new PlainMode(env.Mode(), 500);
        for (int32_t s = 0; s < 4; s++) {
            ASSERT_NE(m->Member(s), nullptr);
            EXPECT_EQ(m->Member(s)->m_iSeat, s);
            EXPECT_EQ(m->Member(s)->m_iPos, c.positions[size_t(s)]) << "seat " << s;
            EXPECT_EQ(m->Member(s)->m_iCpu, c.cpu[size_t(s)]) << "seat " << s;
            EXPECT_EQ(m->Member(s)->m_iSelf, c.self[size_t(s)]) << "seat " << s;
            EXPECT_EQ(m->Member(s)->m_iSeed, 500 + s) << "the quiz seed plus the seat";
            EXPECT_EQ(m->Member(s)->m_iPartnerPos, c.positions[size_t(s)] == 1 ? 1 : 0);
            // FindMember must undo the mapping: in the first case seat 0 stands at position 2, so
            // FindMember(2) has to return seat 0.
            EXPECT_EQ(m->FindMember(c.positions[size_t(s)]), m->Member(s));
        }
        EXPECT_EQ(m->m_pOwnMember, m->Member(c.ownSeat));
        EXPECT_EQ(m->FindPartner(), m->FindMember(1));
        EXPECT_EQ(m->FindOpponent(1), m->FindMember(3));
        EXPECT_EQ(ChrMgr_Get()->m_iMemberFraming, 1);
        // A second CreateMember for a seat leaves its controller as it was.
        CQuiz4PMember* before = m->Member(1);
        // Position, CPU flag, own flag and seed all differ from what seat 1 has, so a repeated
        // Setup would show: its seed would be 9 and not 501.
        m->CreateMember(1, 3, 1, 1, 9);
        EXPECT_EQ(m->Member(1), before);
        EXPECT_EQ(before->m_iSeed, 501);
        // The tutorial state is shared by all cases, so it is switched off before the next one.
        tuttest::Run(0, -1);
    }
    ChrMgr_ClearAll();
}

TEST(Quiz4PBase, ADropIsLoggedOnlyForASeatWithAController)
{
    FourEnv env;
    auto* m = new PlainMode(env.Mode(), 1);
    // Seat 1 exists, while 7 and -1 lie on either side of the range 0-3 and must be ignored
    // without a log line.
    m->OnEvent(3, 1, 0);
    m->OnEvent(3, 7, 0);
    m->OnEvent(3, -1, 0);
    EXPECT_EQ(m->Member(1)->m_iDropped, 1);
    EXPECT_EQ(m->Member(2)->m_iDropped, 0);
    EXPECT_EQ(m->m_iAllOff, 0);
    EXPECT_EQ(m->OnEvent(5, 0, 0), -1);
    EXPECT_EQ(m->m_iAllOff, 1);
    const std::vector<std::string> lines = env.BookLines();
    EXPECT_EQ(env.Count(lines, "@OFF 1"), 1);
    EXPECT_EQ(env.Count(lines, "@OFF 7"), 0);
    EXPECT_EQ(env.Count(lines, "@OFF -1"), 0);
    EXPECT_EQ(env.Count(lines, "@OFF ALL"), 1);
}

TEST(Quiz4PBase, ARemoteSeatTurnedCpuIsDroppedAndACpuFromTheStartNever)
{
    FourEnv env(0, {1, 2, 3, 3});
    auto* m = new PlainMode(env.Mode(), 1);
    // A first frame with the unchanged table shows that a remote human alone is not taken for a
    // drop.
    env.Step();
    EXPECT_EQ(m->Member(1)->m_iDropped, 0);
    // Only the table changes. The controller took its CPU flag in Setup and still has 0, and this
    // difference is what Update takes for a drop. Seats 2 and 3 had the flag from the start.
    env.Game().m_Seat[1].m_iPlayerType = 3; // the member left: the seat table has a CPU there
    env.Step();
    EXPECT_EQ(m->Member(1)->m_iDropped, 1);
    EXPECT_EQ(m->Member(2)->m_iDropped, 0) << "a CPU seat from the start";
    EXPECT_EQ(m->Member(0)->m_iDropped, 0);
}

TEST(Quiz4PBase, LostPointsStrikeOncePerPointFromTheDelayOn)
{
    FourEnv env(0, {1, 2, 3, 3});
    auto* m = new PlainMode(env.Mode(), 1);
    CQuiz4PMember* seat2 = m->Member(2); // display position 2
    env.Match().SetScore(2, 10);
    seat2->LosePoints(3, 10.0f);
    EXPECT_EQ(GameMgr2_GetScore(2), 7) << "at once";
    // Has to stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(env.Scores().size(), 1u);
    EXPECT_EQ(env.Scores()[0].effect, 18);
    std::vector<int> strikeFrames;
    for (int frame = 1; frame <= 120; frame++) {
        // Slot 72 is the character at position 2. A frame counts as a strike when the list of
        // codes sent to that slot has grown during it.
        const size_t before = env.Codes(72).size();
        env.Step();
        if (env.Codes(72).size() > before) {
            EXPECT_EQ(env.Codes(72).back(), 8400);
            strikeFrames.push_back(frame);
        }
    }
    EXPECT_EQ(strikeFrames, (std::vector<int>{26, 62, 98})) << "2 x 8 + 10, then 36 apart";
    EXPECT_EQ(env.Played("se/514_thunder.adx"), 3u);

    // Zero points still add a score entry, which is why two are expected below. The strike count
    // stays 0, so Update sends nothing to slot 73.
    m->Member(3)->LosePoints(0, 5.0f);
    env.Step(60);
    EXPECT_TRUE(env.Codes(73).empty()) << "no point, no strike";
    // Setup sets this flag only in survival, so the test sets it by hand. The two entries counted
    // below are those of the losses of 3 and of 0 points.
    m->Member(1)->m_iAbsent = 1;
    m->Member(1)->LosePoints(2, 0.0f);
    EXPECT_EQ(env.Scores().size(), 2u) << "an absent seat loses nothing";
}

TEST(Quiz4PBase, TheTimeOverPlateIsSetUpOnceAndNeverDimmed)
{
    FourEnv env;
    auto* m = new PlainMode(env.Mode(), 1);
    CQuiz4PMember* c = m->Member(0);
    c->ShowTimeOver(QUIZ4P_TEXT_TIMEOVER);
    EXPECT_EQ(c->m_iTextShown, 1);
    EXPECT_STREQ(c->m_Text.GetText(), "TIME OVER");
    EXPECT_EQ(c->m_Plate.GetClip(), 0);
    // No frame runs in this test, so the plate is moved to its shown clip by hand. If the next
    // call set the plate up again, the clip would be back at 0.
    c->m_Plate.SetClip(2); // opened
    c->ShowTimeOver(QUIZ4P_TEXT_TIMEOVER);
    EXPECT_EQ(c->m_Plate.GetClip(), 2) << "a second call only sets the state";
    c->ShowTimeOver(QUIZ4P_TEXT_DIM);
    EXPECT_EQ(c->m_iTextState, QUIZ4P_TEXT_TIMEOVER) << "the red text stays";
    c->ShowTimeOver(QUIZ4P_TEXT_CLOSE);
    EXPECT_EQ(c->m_Plate.GetClip(), 1);
    EXPECT_EQ(c->m_iTextState, QUIZ4P_TEXT_CLOSE);
}

TEST(Quiz4PBase, ReactionPickByIndexAndCoin)
{
    struct Case {
        int32_t index, a, b;
    };
    // Indexes 3 and -1 lie outside 0-2 and must use the middle pair, just as 1 does.
    const Case cases[] = {{0, 10, 40}, {1, 20, 50}, {2, 30, 60}, {3, 20, 50}, {-1, 20, 50}};
    for (const Case& c : cases) {
        std::set<int32_t> seen;
        // With 64 tosses, the chance of seeing only one of the two codes is 1 in 2 to the power of
        // 63. A code from another pair would make the set differ too.
        for (int i = 0; i < 64; i++) {
            seen.insert(Quiz_PickReaction(c.index, 10, 20, 30, 40, 50, 60));
        }
        EXPECT_EQ(seen, (std::set<int32_t>{c.a, c.b})) << "index " << c.index;
    }
}

TEST(Quiz4PBase, CharaSlotIsTheCutInWhileItRunsAndTheEndCleansUp)
{
    PnTaskSystem chara;
    ChrMgr_Create(new PnTask(&chara)); // holds the touch exclusion and the framing switch
    FourEnv env;
    // Four tables with their walls up, and the touch switches of a running character touch.
    wzbank::Drive banks;
    wzdev::AddAnswerTableBanks(&banks);
    env.Panels().UseBanks(banks);
    new_TableDspMgr(env.Panels().Screen().Controller());
    TableDspMgr_NewTables(1, 0);
    // The tables need some frames to get ready. The limit keeps the test from hanging, and the
    // assertion below then reports the failure.
    for (int i = 0; i < 100 && !TableDspMgr_IsReady(); i++) {
        env.Step();
    }
    ASSERT_EQ(AnswerTable_Of(3)->m_iDisplaysReady, 1);
    // All three kinds of wall go up on every table, so that the end of the mode has some to remove
    // and one to leave.
    for (int32_t type : {1, 2, 3}) {
        TableDspMgr_SetWallEffect(-1, type, 1);
    }
    CharaTouchState& touch = *CharaTouch_State();
    // The touch state is global, so it starts from defaults here and is put back to them once it
    // has been checked.
    touch = CharaTouchState{};
    touch.exists = 1;
    touch.mode = 1;
    // Every seat is set to 1, so the zeros expected after the end can only come from the clean-up.
    std::fill(std::begin(touch.seatBlock), std::end(touch.seatBlock), 1);
    auto* m = new PlainMode(env.Mode(), 1);
    EXPECT_EQ(m->GetCharaSlot(2), 72);
    // Slot 95 is 93 + 2, the cut-in of position 2. The states 1, 2 and 0 are tried in turn, and
    // only 1 may select it.
    env.SetSlotState(95, 1);
    EXPECT_EQ(m->GetCharaSlot(2), 95);
    env.SetSlotState(95, 2);
    EXPECT_EQ(m->GetCharaSlot(2), 72) << "a paused cut-in is not running";
    env.SetSlotState(95, 0);
    m->Kill();
    // The clean-up is done by the destructor, and this frame lets the task system remove the
    // killed mode before the checks.
    env.Step();
    for (int32_t s = 0; s < 4; s++) {
        const CAnswerTable* t = AnswerTable_Of(s);
        EXPECT_FALSE(t->m_Wall[0].IsVisible()) << "every circle goes " << s;
        EXPECT_FALSE(t->m_Wall[1].IsVisible()) << "every cross goes " << s;
        EXPECT_TRUE(t->m_Wall[2].IsVisible()) << "a drop-out wall stays " << s;
    }
    EXPECT_EQ(std::vector<int32_t>(std::begin(touch.seatBlock), std::end(touch.seatBlock)),
              (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(touch.mode, 0) << "the seats cleared";
    touch = CharaTouchState{};
    delete_TableDspMgr();
    // Filled with ones, so that the zeros expected below must have been written by the call.
    float free[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(ChrMgr_GetTouchExclusion(free), 1);
    EXPECT_EQ(std::vector<float>(free, free + 8), std::vector<float>(8, 0.0f)) << "both rectangles cleared";
    // The controllers' destructors have switched the framing off again; it was on while they
    // lived.
    EXPECT_EQ(ChrMgr_Get()->m_iMemberFraming, 0);
    ChrMgr_ClearAll();
}

} // namespace
