// scrdspmgr_test.cpp -- the display slot manager frame by frame on the screen kit: the slot
// contract of the requests, the banks and the load state, the order of the handler passes, when
// the groups are stepped and drawn, clearing, and the refusals of bad requests
#include "displays/quizscreen/scrdspmgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frametimer.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

using wztest::QuizScreen;

// How often the sprite was drawn in what the recorder holds (the groups' unset sprites of later
// families are drawn too, as nothing).
int Draws(const wztest::SpriteRecorder& r, const CSprite* s)
{
    int n = 0;
    for (const SpriteDrawCall& c : r.Calls()) {
        // The comparison is by address and adds 1 or 0, so two sprites that play the same
        // animation are still counted apart.
        n += c.sprite == s;
    }
    return n;
}

// The environment is built anew for each test. A QuizScreen declared in a test body is a local, so
// it is destroyed before the environment it was given.
class ScrDspMgrTest : public ::testing::Test {
protected:
    wztest::ScreenEnv env;
};

// A slot whose display type has no handlers (only its running state matters to its watchers).
constexpr int32_t kEmpty = DSP_SB_MARK;

// One request: word becomes the first of the five argument words, the other four are 0, and result
// is the expected return value. The actions are plain numbers here: 1 start, 2 stop, 3 change, 4
// pause, 5 resume, with 0 and 6 as the edges on either side.
struct ContractStep {
    int32_t action, word, result;
};
// The steps run in order, and the five numbers are the slot's expected fields after the last one.
// phase reads 1 after a start, 2 after a change and 3 after a stop; state, read through the kit,
// is 0 idle, 1 running or 2 paused.
struct ContractCase {
    const char* name;
    std::vector<ContractStep> steps;
    int32_t active, paused, phase, word, state;
};

// No frame is stepped here, so this is what the requests alone do to a slot. Pause and resume
// answer 0 even when they take effect, and they leave the words alone: in "paused" the word stays
// 4 although the pause carried 0.
TEST_F(ScrDspMgrTest, SlotContract)
{
    QuizScreen quiz(env);
    const ContractCase cases[] = {
        {"start", {{1, 4, 1}}, 1, 0, 1, 4, 1},
        {"stop idle", {{2, 4, 0}}, 0, 0, 0, 0, 0},
        {"change idle", {{3, 4, 0}}, 0, 0, 0, 0, 0},
        {"pause idle", {{4, 0, 0}}, 0, 0, 0, 0, 0},
        {"pause and resume answer 0", {{1, 4, 1}, {4, 0, 0}, {5, 0, 0}}, 1, 0, 1, 4, 1},
        {"paused", {{1, 4, 1}, {4, 0, 0}}, 1, 1, 1, 4, 2},
        {"change", {{1, 4, 1}, {3, 7, 1}}, 1, 0, 2, 7, 1},
        {"change while paused", {{1, 4, 1}, {4, 0, 0}, {3, 9, 1}}, 1, 1, 2, 9, 2},
        {"start again", {{1, 4, 1}, {4, 0, 0}, {1, 5, 1}}, 1, 0, 1, 5, 1},
        {"stop", {{1, 4, 1}, {2, 3, 1}}, 0, 0, 3, 3, 0},
        {"no action", {{0, 4, 1}}, 0, 0, 0, 0, 0},
        {"unknown action", {{6, 4, 0}}, 0, 0, 0, 0, 0},
    };
    for (const ContractCase& c : cases) {
        ScrDspSlot& slot = quiz.Mgr()->m_aSlot[kEmpty];
        // The cases share one slot. Without the reset "stop idle" would meet the slot that "start"
        // left active, and its stop would be accepted.
        slot = ScrDspSlot{};
        for (const ContractStep& s : c.steps) {
            const int32_t words[5] = {s.word, 0, 0, 0, 0};
            EXPECT_EQ(ScrDspMgr_Request(kEmpty, s.action, words), s.result) << c.name << ", action " << s.action;
        }
        EXPECT_EQ(slot.m_iActive, c.active) << c.name;
        EXPECT_EQ(slot.m_iPaused, c.paused) << c.name;
        EXPECT_EQ(slot.m_iPhase, c.phase) << c.name;
        EXPECT_EQ(slot.m_aArg[0], c.word) << c.name;
        EXPECT_EQ(quiz.State(kEmpty), c.state) << c.name;
    }
}

TEST_F(ScrDspMgrTest, OnlyAcceptedStartsAndStopsAreLogged)
{
    QuizScreen quiz(env);
    wztest::StderrCapture log;
    // The stop and the change have to come before the start: they are refused only because the
    // slot is still idle.
    quiz.Stop(kEmpty);
    quiz.Change(kEmpty, 3);
    quiz.Start(kEmpty, 12);
    quiz.Stop(kEmpty);
    const std::string text = log.Take();
    EXPECT_NE(text.find("ScrDspMgr req (122, 1, 12)"), std::string::npos);
    EXPECT_NE(text.find("ScrDspMgr req (122, 2, 0)"), std::string::npos);
    EXPECT_EQ(text.find("ScrDspMgr req (122, 3"), std::string::npos);
    // This looks for a second stop line from one character past the first. With no first hit npos
    // + 1 wraps to 0 and the search proves nothing, but the check two lines up has then failed
    // already.
    EXPECT_EQ(text.find("req (122, 2", text.find("req (122, 2") + 1), std::string::npos) << "the idle stop: nothing";
}

TEST_F(ScrDspMgrTest, AStartWhileRunningRunsTheStartHandlerAgain)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_HOLD_VALUE, 0);
    // 5 is only a marker. The start handler resets the held value to -1, so a 5 that survived the
    // second start would mean the handler had been skipped.
    quiz.Mgr()->m_iHeldValue = 5;
    EXPECT_EQ(quiz.Start(DSP_HOLD_VALUE, 0), 1);
    EXPECT_EQ(quiz.Mgr()->m_iHeldValue, -1) << "the start handler ran again";
}

TEST_F(ScrDspMgrTest, AChangeToAPausedSlotIsSeenOnlyAfterTheResume)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_HOLD_VALUE, 7);
    env.Step(); // the held value becomes 7
    const int32_t none[5] = {};
    ScrDspMgr_Request(DSP_HOLD_VALUE, SCRDSP_PAUSE, none);
    // The -1 is stored in the slot at once, but the held value is still 7, since only the update
    // compares the two and a paused slot gets none.
    quiz.Change(DSP_HOLD_VALUE, -1);
    env.Step(3);
    EXPECT_EQ(quiz.State(DSP_HOLD_VALUE), 2) << "paused: its update does not run";
    ScrDspMgr_Request(DSP_HOLD_VALUE, SCRDSP_RESUME, none);
    env.Step();
    EXPECT_EQ(quiz.State(DSP_HOLD_VALUE), 0) << "-1 after another value stops it";
}

TEST_F(ScrDspMgrTest, AStartFlushesTheBanksAndIsRefusedWhenOneStaysMissing)
{
    wzbank::Drive drive;
    wzdev::AddQuizScreenBanks(&drive);
    for (wzbank::Bank& b : drive.banks) {
        b.writeBank = b.name != "quiz_commonV2"; // its file is missing: it never loads
    }
    env.UseBanks(drive);
    DataBankMgr_ReqLoad("quiz_common", 0, 0);
    DataBankMgr_ReqLoad("quiz_commonV2", 0, 0);
    // Both banks are merely queued when the manager appears, and no frame is stepped before the
    // start, so nothing but the start itself can have run the queue.
    ScrDspMgr_Create(env.Controller());
    ScrDspMgr* mgr = ScrDspMgr_Get();
    EXPECT_EQ(DataBankMgr_IsLoaded("quiz_common"), 0) << "only queued so far";
    const int32_t words[5] = {4, 0, 0, 0, 0};
    EXPECT_EQ(ScrDspMgr_Request(DSP_LAGEPOINT_L, SCRDSP_START, words), 0);
    EXPECT_EQ(DataBankMgr_IsLoaded("quiz_common"), 1) << "the start ran the bank queue";
    // Group 2 is the one to look at because the slot's row in the type table takes its sprites
    // from there.
    EXPECT_EQ(mgr->m_aGroup[2].m_iCreated, 0) << "no group is built";
    EXPECT_EQ(mgr->m_aSlot[DSP_LAGEPOINT_L].m_iActive, 0);
    EXPECT_EQ(mgr->m_iLoadState, 0);
    env.Step(3);
    EXPECT_EQ(mgr->m_iLoadState, 0);
    ScrDspMgr_Delete();
}

TEST_F(ScrDspMgrTest, TheLoadStateFollowsTheBanks)
{
    // With false as the last argument the kit leaves the banks unloaded, which is why the first
    // frame still finds load state 0.
    QuizScreen quiz(env, wzdev::QuizBankOptions{}, false);
    ScrDspMgr* mgr = quiz.Mgr();
    env.Step();
    EXPECT_EQ(mgr->m_iLoadState, 0);
    ScrDspMgr_LoadBanks();
    DataBankMgr_Flush();
    EXPECT_EQ(ScrDspMgr_AreBanksLoaded(), 1);
    // The banks are in memory already, but the state moves only in the manager's own frame and by
    // one at a time: 1, then 2, where it stays.
    const std::vector<int32_t> states = {1, 2, 2};
    for (int32_t want : states) {
        env.Step();
        EXPECT_EQ(mgr->m_iLoadState, want);
    }
    EXPECT_EQ(mgr->m_aGroup[0].m_iCreated, 1);
    EXPECT_EQ(mgr->m_aGroup[12].m_iCreated, 0) << "group 12 is never built";
    ScrDspMgr_FreeBanks();
    env.Step();
    EXPECT_EQ(mgr->m_iLoadState, 0) << "a bank went: the groups are built again later";
}

// The point gain's hand-over at its 46th frame changes slot 13 (above it) and slot 4 (below):
// 13 acts in the same pass, 4 in the next frame.
TEST_F(ScrDspMgrTest, HandlersRunInAscendingOrderAndAHigherSlotActsInTheSamePass)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_LAGEPOINT_L, 10);
    env.Step(30);
    // The word packs two halves: 15 above and 5 below. Slot 4 shows 10, so the upper half is the
    // total after a gain of 5, and it is the 15 that slot 4 receives in the end.
    quiz.Start(DSP_KAKUTOKU_MY, (15 << 16) | 5);
    // The items are named by group and index as in the type table: (0, 8) belongs to slot 13 and
    // (2, 3) to slot 4.
    CSprite* point = quiz.Item(0, 8);
    CSprite* own = quiz.Item(2, 3);
    env.Step(45);
    EXPECT_EQ(quiz.State(DSP_KAKUTOKU_MY), 1);
    env.Step();
    EXPECT_EQ(quiz.State(DSP_KAKUTOKU_MY), 0) << "handed over at 46";
    EXPECT_EQ(point->GetClip(), 1) << "slot 13 saw its -2 in the same pass";
    EXPECT_EQ(quiz.Mgr()->m_aLargePoint[0], 10) << "slot 4 has not seen its change yet";
    env.Step();
    EXPECT_EQ(quiz.Mgr()->m_aLargePoint[0], 15 | 0x10000);
    EXPECT_EQ(own->GetClip(), 12) << "the rise";
}

TEST_F(ScrDspMgrTest, GroupsAreSteppedAndDrawnOnlyInFramesInWhichAHandlerRan)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_RESULT_TIMEUP);
    CSprite* timeUp = quiz.Item(2, 2);
    env.Step(3);
    const float frame = timeUp->GetFrame();
    const int32_t none[5] = {};
    ScrDspMgr_Request(DSP_RESULT_TIMEUP, SCRDSP_PAUSE, none);
    env.Sprites().Clear();
    env.Step(2);
    EXPECT_EQ(timeUp->GetFrame(), frame) << "no handler ran: not stepped";
    EXPECT_TRUE(env.Sprites().Calls().empty()) << "and nothing drawn";
    quiz.Start(DSP_HOLD_VALUE, 0); // shows nothing, but runs
    env.Step();
    EXPECT_EQ(timeUp->GetFrame(), frame + 1.0f);
    // The recorder was cleared before the two paused frames and they added nothing, so the count
    // covers this one frame.
    EXPECT_EQ(Draws(env.Sprites(), timeUp), 1) << "the paused caption is drawn with its group";
    EXPECT_EQ(env.Sprites().Calls().back().layer, 61);
}

TEST_F(ScrDspMgrTest, ClearStopsEverySlotAndTheTaskGoesOn)
{
    QuizScreen quiz(env);
    quiz.Start(kEmpty, 9);
    quiz.Stop(kEmpty);
    quiz.Start(DSP_NAMEPLATE_DETAIL_MY);
    quiz.Start(DSP_MY_BAKUHA_PENALTY, 0, 100.0f);
    quiz.Start(DSP_RESULT_TIMEUP, 6);
    ScrDspMgr* mgr = quiz.Mgr();
    ASSERT_NE(mgr->m_pNamePlate[0][0], nullptr);
    ASSERT_NE(mgr->m_pExplosionGroup, nullptr);
    mgr->m_aSlot[kEmpty].m_aArg[1] = 77; // an idle slot keeps its words
    ScrDspMgr_Clear();
    for (int32_t slot :
         {int32_t(DSP_NAMEPLATE_DETAIL_MY), int32_t(DSP_MY_BAKUHA_PENALTY), int32_t(DSP_RESULT_TIMEUP)}) {
        EXPECT_EQ(quiz.State(slot), 0) << slot;
        for (int32_t w : mgr->m_aSlot[slot].m_aArg) {
            EXPECT_EQ(w, 0) << slot;
        }
    }
    EXPECT_EQ(mgr->m_aSlot[kEmpty].m_aArg[1], 77);
    EXPECT_EQ(mgr->m_pNamePlate[0][0], nullptr);
    EXPECT_EQ(mgr->m_pExplosionGroup, nullptr);
    EXPECT_EQ(ScrDspMgr_Get(), mgr) << "the task stays";
    EXPECT_EQ(quiz.Start(DSP_HOLD_VALUE, 0), 1);
}

TEST_F(ScrDspMgrTest, AccessorsAndTheirEdges)
{
    // The calls down to the request run before any QuizScreen exists. Without a manager the camera
    // question answers 1, so a caller waiting for the cut-in goes on; with a fresh manager the
    // same question answers 0.
    EXPECT_EQ(ScrDspMgr_GetSlot(3), nullptr) << "no manager";
    EXPECT_EQ(ScrDspMgr_IsCutInCameraDone(), 1);
    const int32_t words[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(ScrDspMgr_Request(DSP_LAGEPOINT_L, SCRDSP_START, words), 0);
    QuizScreen quiz(env);
    EXPECT_EQ(ScrDspMgr_Create(env.Controller()), 0) << "one manager";
    EXPECT_EQ(ScrDspMgr_GetSlot(200), ScrDspMgr_GetSlot(0));
    EXPECT_EQ(ScrDspMgr_GetSlot(-1), ScrDspMgr_GetSlot(0));
    EXPECT_EQ(ScrDspMgr_IsCutInCameraDone(), 0);
    quiz.Start(DSP_NAMEPLATE_DETAIL_RIVAL);
    CNamePlateV2* rival = quiz.Mgr()->m_pNamePlate[0][1];
    // The arguments are the side and then the group, the reverse of the array's indices:
    // m_pNamePlate[0][1] is found as (1, 0).
    EXPECT_EQ(ScrDspMgr_FindNamePlate(1, 0), rival);
    EXPECT_EQ(ScrDspMgr_FindNamePlate(1, 2), nullptr) << "no third group";
    EXPECT_EQ(ScrDspMgr_FindNamePlate(0, 0), nullptr);
    EXPECT_EQ(ScrDspMgr_SetStarMemberOrder(2, 3), 3);
    EXPECT_EQ(ScrDspMgr_SetStarMemberOrder(4, 1), 1);
    EXPECT_EQ(quiz.Mgr()->m_aStarMemberOrder[2], 3);
    EXPECT_EQ(ScrDspMgr_GetTurnValue(), -1);
}

// Requests carry match values: a slot or an action outside the table is refused with a log line
// and the running slots stay as they are; so is a display whose animation the bank lacks.
TEST_F(ScrDspMgrTest, BadRequestsAreRefusedAndLogged)
{
    wzdev::QuizBankOptions o;
    o.without.insert("Quiz_Fight_Fight");
    // Slot 5 needs 14 clips and gets 0 to 8. The log names clip 13, not 9: the last clip needed is
    // looked up, not the first one missing.
    o.clips["Quiz_Result_LagePoint_R"] = 9; // its rise and fall clips are missing
    QuizScreen quiz(env, o);
    quiz.Start(DSP_LAGEPOINT_L, 3);
    // A copy, not a reference: a reference would follow the slot and compare it with itself at the
    // end.
    const ScrDspSlot before = quiz.Mgr()->m_aSlot[DSP_LAGEPOINT_L];
    struct Case {
        int32_t slot, action;
        const char* log;
    } cases[] = {
        {128, SCRDSP_START, "ScrDspMgr req refused: slot 128"},
        {-3, SCRDSP_STOP, "ScrDspMgr req refused: slot -3"},
        {DSP_LAGEPOINT_L, 9, "slot 4 action 9"},
        {DSP_QUIZ_FIGHT, SCRDSP_START, "display 42 off, quiz_common/PXA/Quiz_Fight_Fight lacks clip 0"},
        {DSP_LAGEPOINT_R, SCRDSP_START, "display 5 off, quiz_common/PXA/Quiz_Result_LagePoint_R lacks clip 13"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier request cannot satisfy a
        // later one.
        wztest::StderrCapture log;
        const int32_t words[5] = {};
        EXPECT_EQ(ScrDspMgr_Request(c.slot, c.action, words), 0) << c.log;
        EXPECT_TRUE(log.Contains(c.log)) << log.Text();
    }
    EXPECT_EQ(quiz.State(DSP_QUIZ_FIGHT), 0);
    EXPECT_EQ(quiz.State(DSP_LAGEPOINT_R), 0);
    const ScrDspSlot& after = quiz.Mgr()->m_aSlot[DSP_LAGEPOINT_L];
    EXPECT_EQ(after.m_iActive, before.m_iActive);
    EXPECT_EQ(after.m_iPhase, before.m_iPhase);
    EXPECT_EQ(after.m_aArg[0], before.m_aArg[0]);
}

TEST_F(ScrDspMgrTest, SuspendedTheDisplaysHoldButTheyAreStillDrawn)
{
    QuizScreen quiz(env);
    // This type stops itself in its first update, so its state shows whether an update pass ran.
    // Unlike a frame in which all slots are paused, a suspended frame still draws: two frames, two
    // draws of the caption.
    quiz.Start(DSP_STOP_ON_UPDATE);
    quiz.Start(DSP_RESULT_TIMEUP);
    ScrDspMgr_Suspend();
    env.Sprites().Clear();
    env.Step(2);
    EXPECT_EQ(quiz.State(DSP_STOP_ON_UPDATE), 1) << "no update";
    EXPECT_EQ(Draws(env.Sprites(), quiz.Item(2, 2)), 2) << "the draw goes on";
    ScrDspMgr_Resume();
    env.Step();
    EXPECT_EQ(quiz.State(DSP_STOP_ON_UPDATE), 0);
}

TEST_F(ScrDspMgrTest, TheRequestRecorderSeesEveryRequestAsAsked)
{
    // The recorder has to exist before the request. There is no manager here, so the request
    // cannot be carried out, yet it is recorded with all its words.
    wztest::ScrDspRecorder record;
    const int32_t words[5] = {1, 2, 3, 4, 5};
    ScrDspMgr_Request(DSP_QUIZ_TOUCH, SCRDSP_CHANGE, words); // no manager
    ASSERT_EQ(record.Calls().size(), 1u);
    EXPECT_EQ(record.Calls()[0].slot, DSP_QUIZ_TOUCH);
    EXPECT_EQ(record.Calls()[0].action, SCRDSP_CHANGE);
    EXPECT_EQ(record.Calls()[0].words[4], 5);
}

} // namespace
