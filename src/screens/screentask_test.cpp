// screentask_test.cpp -- the screen base on the screen kit: one screen of a kind at a time, a
// phase table's frames and the phase after, a step that goes on by itself, and what the kill lets go
// (the bank's reference, the skip bar), once
#include "screens/screentask.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "testing/screenkit.h"
#include "tools/devdata/templatedata.h"

namespace {

enum : int32_t { PROBE_WAIT = 3, PROBE_TOUCH = 7, PROBE_DONE = 9 };

// A screen of three phases: 20 frames, then a wait its step ends, then done.
class CProbeScreen : public CScreenTask<CProbeScreen> {
public:
    CProbeScreen(PnTask* parent, bool skipBar) : CScreenTask(parent)
    {
        HoldBank("template");
        if (skipBar) {
            SkipBar_Open(2000, 932.0f, 688.0f);
            CloseSkipBarAtKill();
        }
    }
    void Update() override { RunRows(kPhases); }
    bool m_bGo = false;
    int32_t m_iSteps = 0;

private:
    void Touch()
    {
        ++m_iSteps;
        if (m_bGo) {
            m_Phase.Go(PROBE_DONE);
        }
    }
    void Done() { m_iDone = 1; }
    static const ScreenPhase<CProbeScreen> kPhases[3];
};

const ScreenPhase<CProbeScreen> CProbeScreen::kPhases[] = {
    {PROBE_WAIT, "wait", 20.0f, PROBE_TOUCH, nullptr},
    {PROBE_TOUCH, "touch", 0.0f, PROBE_TOUCH, &CProbeScreen::Touch},
    {PROBE_DONE, "done", 0.0f, PROBE_DONE, &CProbeScreen::Done},
};

// A page of phases, several up at once: each phase's enter and leave are logged as it changes.
class CProbePage : public CPhaseTask<CProbePage> {
public:
    explicit CProbePage(PnTask* parent) : CPhaseTask(parent) {}
    void Update() override { RunRows(kPhases); }
    void Change(int32_t phase) { ChangePhase(kPhases, phase); }
    std::string m_Log;

private:
    void EnterOpen() { m_Log += "+open(" + std::to_string(m_Phase.Frames()) + ")"; }
    void LeaveOpen() { m_Log += "-open(" + std::to_string(m_Phase.Phase()) + ")"; }
    void EnterShut() { m_Log += "+shut"; }
    static const ScreenPhase<CProbePage> kPhases[3];
};

const ScreenPhase<CProbePage> CProbePage::kPhases[] = {
    {PROBE_WAIT, "wait", 100.0f, PROBE_WAIT, nullptr},
    {PROBE_TOUCH, "open", 5.0f, PROBE_DONE, nullptr, &CProbePage::EnterOpen, &CProbePage::LeaveOpen},
    {PROBE_DONE, "shut", 0.0f, PROBE_DONE, nullptr, &CProbePage::EnterShut},
};

// A page whose steps read the frames counted up to the frame before (the runner counts them after
// its steps) and go on by After, NextFrame and GoOn.
class CCountedPage : public CPhaseTask<CCountedPage> {
public:
    explicit CCountedPage(PnTask* parent) : CPhaseTask(parent) {}
    void Update() override { RunRows(kPhases); }
    int32_t m_iTouchSteps = 0;
    int32_t m_iEntered = 0;

private:
    void Touch()
    {
        ++m_iTouchSteps;
        if (NextFrame()) {
            GoOn();
        }
    }
    void EnterDone() { ++m_iEntered; }
    static const ScreenPhase<CCountedPage> kPhases[3];
};

const ScreenPhase<CCountedPage> CCountedPage::kPhases[] = {
    {PROBE_WAIT, "wait", 2.0f, PROBE_TOUCH, nullptr},
    {PROBE_TOUCH, "touch", 0.0f, PROBE_DONE, &CCountedPage::Touch},
    {PROBE_DONE, "done", 0.0f, PROBE_DONE, nullptr, &CCountedPage::EnterDone},
};

// A page on the one runner: a row of 4 frames, a step that waits for its go and goes on to its row's
// phase after, then a row of 2 frames whose step reads the frames counted up to the frame before.
class CRowsPage : public CPhaseTask<CRowsPage> {
public:
    explicit CRowsPage(PnTask* parent) : CPhaseTask(parent) { m_Phase.Go(PROBE_WAIT); }
    void Update() override { RunRows(kPhases); }
    bool m_bGo = false;
    std::string m_Seen;

private:
    void Touch()
    {
        if (m_bGo) {
            GoOn();
        }
    }
    void Look() { m_Seen += std::to_string(int32_t(m_Phase.Frames())); }
    static const ScreenPhase<CRowsPage> kPhases[3];
};

const ScreenPhase<CRowsPage> CRowsPage::kPhases[] = {
    {PROBE_WAIT, "wait", 4.0f, PROBE_TOUCH, nullptr},
    {PROBE_TOUCH, "touch", 0.0f, PROBE_DONE, &CRowsPage::Touch},
    {PROBE_DONE, "done", 2.0f, PROBE_WAIT, &CRowsPage::Look},
};

// A page whose every step writes its phase's letter, upper case in its first step in the phase.
class CFirstPage : public CPhaseTask<CFirstPage> {
public:
    explicit CFirstPage(PnTask* parent) : CPhaseTask(parent) { m_Phase.Go(PROBE_WAIT); }
    void Update() override { RunRows(kPhases); }
    void Enter(int32_t phase) { EnterCounted(kPhases, phase); }
    bool m_bGo = false;
    std::string m_Log;

private:
    void Mark()
    {
        const char letter = FindPhaseRow(kPhases, m_Phase.Phase())->name[0];
        m_Log += FirstStep() ? char(letter - 'a' + 'A') : letter;
        if (m_Phase.Phase() == PROBE_TOUCH && m_bGo) {
            GoOn();
        }
    }
    static const ScreenPhase<CFirstPage> kPhases[3];
};

const ScreenPhase<CFirstPage> CFirstPage::kPhases[] = {
    {PROBE_WAIT, "wait", 1.0f, PROBE_TOUCH, &CFirstPage::Mark},
    {PROBE_TOUCH, "touch", 0.0f, PROBE_DONE, &CFirstPage::Mark},
    {PROBE_DONE, "done", 1.0f, PROBE_WAIT, &CFirstPage::Mark},
};

// A page whose second phase runs steps: a step that opens as its one frame ends, a wait its step
// ends, 3 frames, then a step that goes on to the page's next phase; that phase goes back to the
// first after 2 frames.
enum : int32_t { STEP_OPEN, STEP_WAIT, STEP_HOLD, STEP_ON };
class CStepsPage : public CPhaseTask<CStepsPage> {
public:
    explicit CStepsPage(PnTask* parent) : CPhaseTask(parent) { m_Phase.Go(PROBE_WAIT); }
    void Update() override { RunRows(kPhases); }
    void Move(int32_t step) { ChangeStep(step); }
    bool m_bGo = false;
    std::string m_Log;

private:
    void RunTouchSteps() { RunSteps(kSteps); }
    void Open() { m_Log += "open" + std::to_string(int32_t(m_Step.Frames())); }
    void Wait()
    {
        if (m_bGo) {
            StepOn();
        }
    }
    void Done() { GoOn(); }
    static const ScreenPhase<CStepsPage> kPhases[3];
    static const ScreenPhase<CStepsPage> kSteps[4];
};

const ScreenPhase<CStepsPage> CStepsPage::kPhases[] = {
    {PROBE_WAIT, "wait", kNextFrame, PROBE_TOUCH, nullptr},
    {PROBE_TOUCH, "touch", 0.0f, PROBE_DONE, &CStepsPage::RunTouchSteps},
    {PROBE_DONE, "done", 2.0f, PROBE_TOUCH, nullptr},
};

const ScreenPhase<CStepsPage> CStepsPage::kSteps[] = {
    {STEP_OPEN, "open", kNextFrame, STEP_WAIT, nullptr, nullptr, &CStepsPage::Open},
    {STEP_WAIT, "wait", 0.0f, STEP_HOLD, &CStepsPage::Wait},
    {STEP_HOLD, "hold", 3.0f, STEP_ON, nullptr},
    {STEP_ON, "on", 0.0f, STEP_ON, &CStepsPage::Done},
};

// A page whose first phase, more than 5 frames, runs steps (open more than 2 frames, then hold) and
// ends by its row's frames into a phase without steps.
class CTimedStepsPage : public CPhaseTask<CTimedStepsPage> {
public:
    explicit CTimedStepsPage(PnTask* parent) : CPhaseTask(parent) { m_Phase.Go(PROBE_WAIT); }
    void Update() override { RunRows(kPhases); }

private:
    void RunWaitSteps() { RunSteps(kSteps); }
    static const ScreenPhase<CTimedStepsPage> kPhases[2];
    static const ScreenPhase<CTimedStepsPage> kSteps[2];
};

const ScreenPhase<CTimedStepsPage> CTimedStepsPage::kPhases[] = {
    {PROBE_WAIT, "wait", 5.0f, PROBE_DONE, &CTimedStepsPage::RunWaitSteps},
    {PROBE_DONE, "done", 0.0f, PROBE_DONE, nullptr},
};

const ScreenPhase<CTimedStepsPage> CTimedStepsPage::kSteps[] = {
    {STEP_OPEN, "open", 2.0f, STEP_HOLD, nullptr},
    {STEP_HOLD, "hold", 0.0f, STEP_HOLD, nullptr},
};

// A page whose wait holds the frames its data say (more than m_fHold), then done a frame.
class CDataFramesPage : public CPhaseTask<CDataFramesPage> {
public:
    explicit CDataFramesPage(PnTask* parent) : CPhaseTask(parent) { m_Phase.Go(PROBE_WAIT); }
    void Update() override { RunRows(kPhases); }
    float m_fHold = 3.0f;

private:
    float Hold() const { return m_fHold; }
    static const ScreenPhase<CDataFramesPage> kPhases[2];
};

const ScreenPhase<CDataFramesPage> CDataFramesPage::kPhases[] = {
    {PROBE_WAIT, "wait", &CDataFramesPage::Hold, PROBE_DONE, nullptr},
    {PROBE_DONE, "done", kNextFrame, PROBE_WAIT, nullptr},
};

// A part of a screen that is no task: its owner runs its rows from its own update each frame.
class CProbePart : public CPhaseRunner<CProbePart> {
public:
    CProbePart() { m_Phase.Go(PROBE_WAIT); }
    void Update() { RunRows(kPhases); }
    bool m_bGo = false;
    int32_t m_iLate = 0; // the frames that ended in done

private:
    void Touch()
    {
        if (m_bGo) {
            GoOn();
        }
    }
    void Late() { ++m_iLate; }
    static const ScreenPhase<CProbePart> kPhases[3];
};

const ScreenPhase<CProbePart> CProbePart::kPhases[] = {
    {PROBE_WAIT, "wait", 4.0f, PROBE_TOUCH, nullptr},
    {PROBE_TOUCH, "touch", 0.0f, PROBE_DONE, &CProbePart::Touch},
    {PROBE_DONE, "done", AtFrames(2.0f), PROBE_WAIT, nullptr, nullptr, nullptr, &CProbePart::Late},
};

// The owner of two parts, the second run from the owner's third frame on.
class CPartsOwner : public PnTask {
public:
    explicit CPartsOwner(PnTask* parent) : PnTask(parent) {}
    void Update() override
    {
        m_aParts[0].Update();
        if (++m_iFrames >= 3) {
            m_aParts[1].Update();
        }
    }
    CProbePart m_aParts[2];
    int32_t m_iFrames = 0;
};

class ScreenTaskBase : public ::testing::Test {
protected:
    ScreenTaskBase()
    {
        wzbank::Drive drive;
        wzdev::AddTemplateBank(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        SkipBar_Create(env.Controller());
    }
    ~ScreenTaskBase() override
    {
        CProbeScreen::Delete();
        SkipBar_Delete();
    }
    static bool SkipBarShown() { return SkipBar_Get() != nullptr && SkipBar_Get()->m_iShown != 0; }
    static int32_t References() { return DataBankMgr_GetRefCount(DataBankMgr_FindBank("template")); }
    wztest::ScreenEnv env;
};

TEST_F(ScreenTaskBase, OneScreenOfAKindAtATimeAndTheKillForgetsIt)
{
    EXPECT_TRUE(CProbeScreen::IsDone()); // none up
    CProbeScreen* first = CProbeScreen::Create(env.Controller(), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CProbeScreen::Create(env.Controller(), false), nullptr);
    EXPECT_EQ(CProbeScreen::Get(), first);
    EXPECT_FALSE(CProbeScreen::IsDone());
    first->m_Phase.Go(PROBE_DONE);
    env.Step();
    EXPECT_TRUE(CProbeScreen::IsDone()); // its done flag
    CProbeScreen::Delete();
    EXPECT_EQ(CProbeScreen::Get(), nullptr);
    env.Step(); // the sweep deletes it
    EXPECT_NE(CProbeScreen::Create(env.Controller(), false), nullptr);
}

TEST_F(ScreenTaskBase, ARowHoldsMoreThanItsFramesAndAStepGoesOnByItself)
{
    CProbeScreen* s = CProbeScreen::Create(env.Controller(), false);
    ASSERT_NE(s, nullptr);
    s->m_Phase.Go(PROBE_WAIT); // from outside the runner: its frames count from the next one
    env.Step(21);
    EXPECT_EQ(s->m_Phase.Phase(), PROBE_WAIT); // its last step saw 20 frames: not more than its 20
    env.Step();
    EXPECT_EQ(s->m_Phase.Phase(), PROBE_TOUCH);
    env.Step(100);
    EXPECT_EQ(s->m_Phase.Phase(), PROBE_TOUCH); // no frames of its own: it waits for its step
    EXPECT_EQ(s->m_iSteps, 100);
    s->m_bGo = true;
    env.Step();
    EXPECT_EQ(s->m_Phase.Phase(), PROBE_DONE);
    EXPECT_EQ(s->m_iDone, 0); // the phase's step runs from the next frame
    env.Step();
    EXPECT_EQ(s->m_iDone, 1);
}

TEST_F(ScreenTaskBase, TheKillFreesItsBankAndClosesItsSkipBarOnce)
{
    for (const bool skipBar : {false, true}) {
        SCOPED_TRACE(skipBar ? "with the skip bar" : "without it");
        SkipBar_Open(2000, 932.0f, 688.0f); // another's bar stays open unless the screen opened one
        const int32_t before = References();
        CProbeScreen* s = CProbeScreen::Create(env.Controller(), skipBar);
        ASSERT_NE(s, nullptr);
        env.Step(); // the queue takes the load
        EXPECT_EQ(References(), before + 1);
        s->Kill();
        env.Step();
        EXPECT_EQ(References(), before);
        EXPECT_EQ(SkipBarShown(), !skipBar);
        s = CProbeScreen::Get();
        EXPECT_EQ(s, nullptr);
        SkipBar_Close(1);
    }
}

// A change runs the left row's leave while its phase still stands, then the entered row's enter on
// no frames counted, also where a row's frames go on by themselves. Two pages run side by side.
TEST_F(ScreenTaskBase, AChangeLeavesTheRowThenEntersTheNextAndPagesRunSideBySide)
{
    CProbePage* first = new CProbePage(env.Controller());
    CProbePage* second = new CProbePage(env.Controller());
    first->m_Phase.Go(PROBE_WAIT);
    second->m_Phase.Go(PROBE_WAIT);
    env.Step(3);
    first->Change(PROBE_TOUCH);
    EXPECT_EQ(first->m_Log, "+open(0.000000)");
    first->Change(PROBE_DONE);
    EXPECT_EQ(first->m_Log, "+open(0.000000)-open(7)+shut");
    second->Change(PROBE_TOUCH); // from outside the runner: its frames count from the next one
    env.Step(6);
    EXPECT_EQ(second->m_Phase.Phase(), PROBE_TOUCH); // its last step saw 5 frames: not more than its 5
    env.Step();
    EXPECT_EQ(second->m_Phase.Phase(), PROBE_DONE);
    EXPECT_EQ(second->m_Log, "+open(0.000000)-open(7)+shut");
    EXPECT_EQ(first->m_Phase.Phase(), PROBE_DONE);
    first->Kill();
    second->Kill();
}

// A row of 2 frames goes on in the frame whose step first sees 3 frames counted; a phase entered from outside
// the steps (no frame counted yet) waits a frame for NextFrame; GoOn enters the row's phase after.
TEST_F(ScreenTaskBase, ACountedPageGoesOnAfterItsFramesAndFromTheNextFrame)
{
    CCountedPage* page = new CCountedPage(env.Controller());
    page->m_Phase.Go(PROBE_WAIT);
    env.Step(3);
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_WAIT); // its steps saw 0, 1 and 2 frames
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_TOUCH);
    EXPECT_EQ(page->m_Phase.Frames(), 1.0f); // the frame it went on in is counted
    page->m_Phase.Go(PROBE_TOUCH);
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_TOUCH);
    EXPECT_EQ(page->m_iTouchSteps, 1);
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_DONE);
    EXPECT_EQ(page->m_iTouchSteps, 2);
    EXPECT_EQ(page->m_iEntered, 1);
    page->Kill();
}

// The runner moves on by a row's frames alone (more than them: 5 frames for 4 after a step's change,
// one more for a phase entered outside the runner, which counts from the next frame), by a step's
// GoOn, and the trace names each phase left with the frames it held, by the rows' names; a change
// made from outside is seen at the runner's next frame, with the frames it held up to it.
TEST_F(ScreenTaskBase, TheRunnerGoesOnByTheRowsFramesAndTheTraceNamesEachPhaseWithItsFrames)
{
    wztest::PhaseRecorder phases;
    CRowsPage* page = new CRowsPage(env.Controller());
    env.Step(5);
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_WAIT);
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_TOUCH);
    env.Step(5);
    page->m_bGo = true;
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_DONE);
    env.Step(3);
    EXPECT_EQ(page->m_Seen, "123"); // its step saw 1 and 2, then the row went on after it saw 3
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_WAIT);
    env.Step(2);
    page->m_Phase.Go(PROBE_DONE);
    env.Step();
    const wztest::PhaseCourse want = {{"wait", 6}, {"touch", 6}, {"done", 3}, {"wait", 2}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CRowsPage"), want);
    EXPECT_EQ(wztest::PhaseTrace(phases, "CRowsPage", "done"), (wztest::PhaseCourse{{"done", 3}, {"wait", 2}}));
    EXPECT_TRUE(wztest::PhaseTrace(phases, "CProbePage").empty());
    page->Kill();
}

// The first step in a phase is the frame after each change into it: the runner's, a step's, one
// made from outside (also into the phase it was in), and for the phase entered before the runner's
// first frame, that frame.
TEST_F(ScreenTaskBase, TheFirstStepInAPhaseIsTheFrameAfterEachChangeIntoIt)
{
    CFirstPage* page = new CFirstPage(env.Controller());
    env.Step(5);
    page->m_bGo = true;
    env.Step(4); // the touch goes on, the done's row after its frame
    page->m_Phase.Go(PROBE_TOUCH);
    env.Step(2); // the touch goes on at once
    page->Enter(PROBE_DONE);
    env.Step(2);
    EXPECT_EQ(page->m_Log, "WwwTttDdWTDDd");
    page->Kill();
}

// A phase's steps run on the phase's runner with its meaning of frames: each change of phase starts
// them at step 0 (the runner's counted from the frame it was made in, one from outside from the next),
// a step moved from outside counts from the next frame, a step's leave runs as its frames end, and
// the trace names each step in its phase with the frames it held.
TEST_F(ScreenTaskBase, APhasesStepsRunOnItsRunnerAndTheTraceNamesEachStepInItsPhase)
{
    wztest::PhaseRecorder phases;
    CStepsPage* page = new CStepsPage(env.Controller());
    env.Step(2); // the wait's frame and the next: into the touch, its open counted in the second
    EXPECT_EQ(page->m_Log, "");
    env.Step();
    EXPECT_EQ(page->m_Log, "open1"); // its one frame over in its first run
    EXPECT_EQ(page->m_Step.Phase(), STEP_WAIT);
    env.Step(4);
    page->m_bGo = true;
    env.Step(6); // the wait goes on, the hold more than 3 frames, the on to the page's done
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_DONE);
    env.Step(3);
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_TOUCH);
    EXPECT_EQ(page->m_Step.Phase(), STEP_OPEN);
    env.Step(2);
    EXPECT_EQ(page->m_Log, "open1open1");
    page->Move(STEP_HOLD); // from outside: counted from the next frame
    env.Step(4);
    EXPECT_EQ(page->m_Step.Phase(), STEP_HOLD);
    env.Step();
    EXPECT_EQ(page->m_Step.Phase(), STEP_ON);
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_DONE);
    page->m_Phase.Go(PROBE_TOUCH); // from outside: its steps start again, counted from the next frame
    env.Step();
    EXPECT_EQ(page->m_Step.Phase(), STEP_OPEN);
    EXPECT_EQ(page->m_Log, "open1open1");
    env.Step(2);
    EXPECT_EQ(page->m_Log, "open1open1open1");
    const wztest::PhaseCourse want = {{"wait", 2}, {"touch", 11}, {"done", 3}, {"touch", 8}, {"done", 0}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CStepsPage"), want);
    const wztest::PhaseCourse steps = {{"touch: open", 1}, {"touch: wait", 5}, {"touch: hold", 4}, {"touch: on", 1},
                                       {"touch: open", 1}, {"touch: wait", 1}, {"touch: hold", 5}, {"touch: on", 1},
                                       {"touch: open", 2}, {"touch: wait", 1}};
    EXPECT_EQ(wztest::StepTrace(phases, "CStepsPage"), steps);
    page->Kill();
}

// A step the phase's change ends is traced as left at that change, just before the phase's, also
// when the phase entered runs no steps: by the runner's frames (the phase entered before its first
// frame: more than 5 frames are 7, its first step's more than 2 are 4), and by a change from outside.
TEST_F(ScreenTaskBase, AStepIsTracedAsLeftAsItsPhaseChanges)
{
    wztest::PhaseRecorder phases;
    CTimedStepsPage* page = new CTimedStepsPage(env.Controller());
    env.Step(9);
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_DONE);
    const wztest::PhaseCourse steps = {{"wait: open", 4}, {"wait: hold", 3}};
    EXPECT_EQ(wztest::StepTrace(phases, "CTimedStepsPage"), steps);
    EXPECT_EQ(wztest::PhaseTrace(phases, "CTimedStepsPage"), (wztest::PhaseCourse{{"wait", 7}}));
    ASSERT_GE(phases.Calls().size(), 2u);
    const PhaseTraceCall& step = phases.Calls()[phases.Calls().size() - 2];
    const PhaseTraceCall& phase = phases.Calls().back();
    EXPECT_NE(step.within, nullptr);
    EXPECT_EQ(step.entered, kNoPhase);
    EXPECT_EQ(phase.within, nullptr);
    EXPECT_EQ(phase.entered, PROBE_DONE);
    EXPECT_EQ(step.frame, phase.frame);
    page->m_Phase.Go(PROBE_WAIT);
    env.Step(2);
    page->m_Phase.Go(PROBE_DONE); // seen at the runner's next frame
    env.Step();
    const wztest::PhaseCourse again = {{"wait: open", 4}, {"wait: hold", 3}, {"wait: open", 2}};
    EXPECT_EQ(wztest::StepTrace(phases, "CTimedStepsPage"), again);
    page->Kill();
}

// A row's frames from its screen's data mean what a number there means, read each frame: more than
// 3 frames (entered before the runner's first frame: 5; by the runner: 4), then more than 10 once the
// data change within the phase.
TEST_F(ScreenTaskBase, ARowsFramesFromTheScreensDataAreReadEachFrame)
{
    wztest::PhaseRecorder phases;
    CDataFramesPage* page = new CDataFramesPage(env.Controller());
    env.Step(10);
    EXPECT_EQ(wztest::PhaseTrace(phases, "CDataFramesPage"),
              (wztest::PhaseCourse{{"wait", 5}, {"done", 1}, {"wait", 4}}));
    env.Step(3);
    page->m_fHold = 10.0f;
    env.Step(8);
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_WAIT);
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), PROBE_DONE);
    const wztest::PhaseCourse want = {{"wait", 5}, {"done", 1}, {"wait", 4}, {"done", 1}, {"wait", 11}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CDataFramesPage"), want);
    page->Kill();
}

// A part that is no task runs its rows on the same runner: the same frames (a row's frames entered
// before its first frame, a step's GoOn, AtFrames; a row's late work in each frame that ends in its
// phase, the one its step entered it in included), and the trace names it by its class, each part by
// its own address, counting the frames its owner ran it.
TEST_F(ScreenTaskBase, APartThatIsNoTaskRunsItsRowsOnTheRunnerAndTheTraceNamesIt)
{
    wztest::PhaseRecorder phases;
    CPartsOwner* owner = new CPartsOwner(env.Controller());
    CProbePart& first = owner->m_aParts[0];
    CProbePart& second = owner->m_aParts[1];
    env.Step(5);
    EXPECT_EQ(first.m_Phase.Phase(), PROBE_WAIT);
    env.Step();
    EXPECT_EQ(first.m_Phase.Phase(), PROBE_TOUCH);
    env.Step(3);
    first.m_bGo = true;
    second.m_bGo = true;
    env.Step();
    EXPECT_EQ(first.m_Phase.Phase(), PROBE_DONE);
    EXPECT_EQ(first.m_iLate, 1);
    env.Step(2);
    EXPECT_EQ(first.m_Phase.Phase(), PROBE_WAIT);
    EXPECT_EQ(first.m_iLate, 2);
    // The second part, run from the owner's third frame, leaves its wait at the owner's eighth frame and
    // its touch at the same frame as the first.
    const wztest::PhaseCourse want = {{"wait", 6}, {"wait", 6}, {"touch", 4}, {"touch", 2}, {"done", 2}, {"done", 2}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CProbePart"), want);
    std::vector<const void*> order;
    for (const PhaseTraceCall& call : phases.Calls()) {
        order.push_back(call.task);
    }
    const std::vector<const void*> byPart = {&first, &second, &first, &second, &first, &second, &first, &second};
    EXPECT_EQ(order, byPart);
    owner->Kill();
}

} // namespace
