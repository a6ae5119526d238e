// screentask.h -- what every screen's task is built on: the one screen of its kind, which its
// creator makes and its kill forgets; the banks it frees and the skip bar it closes at its kill;
// and its phases, a table of named rows with the frames each holds and the phase after
//
//   class CNotice : public CScreenTask<CNotice> {
//   public:
//       explicit CNotice(PnTask* parent) : CScreenTask(parent) { HoldBank(kBank); }
//       void Update() override { RunRows(kPhases); }
//   private:
//       void Load() { if (DataBankMgr_IsLoaded(kBank)) GoOn(); }
//       static constexpr ScreenPhase<CNotice> kPhases[] = {
//           {NOTICE_LOAD, "load", 0.0f, NOTICE_SHOW, &CNotice::Load},   // until its step goes on
//           {NOTICE_SHOW, "show", 300.0f, NOTICE_DONE, nullptr},        // more than 300 frames, then done
//           {NOTICE_DONE, "done", 0.0f, NOTICE_DONE, &CNotice::Done},
//       };
//   };
//   void Notice_Create(PnTask* parent) { CNotice::Create(parent); }   // nothing while one is up
//   int32_t Notice_IsDone() { return CNotice::IsDone() ? 1 : 0; }
//   void Notice_Delete() { CNotice::Delete(); }
//
// A phase's number is the one the screen's logs and its description give. The runner (RunRows)
// runs the row of the current phase each frame: its step, which sees the frames counted in the
// phase up to the frame before; then, unless the step went on, the row's phase after once more
// than the row's frames have passed; then it counts this frame in the phase now current. So a row
// with frames N and phase after P moves to P by itself, N + 1 frames after it was entered by a
// step; a step only does what a row cannot say (a branch, a wait for something other than frames,
// the work of a frame). What a phase does as its frames end is its row's leave; a row whose phase
// after is itself stays, and its step asks RowOver for the work (or branch) due once its frames
// have passed. A screen whose phases do their work as they change goes on by ChangePhase,
// which runs the rows' enter and leave. A task with phases that is not the one of its kind (a page
// of a screen) is a CPhaseTask; a part of a screen that is no task, which its owner runs by calling
// it each frame, runs its rows on the same runner as a CPhaseRunner. A base whose subclasses run rows of their own
// holds them as its rows, each subclass's step by OwnStep(&Sub::Step).
//
// A screen that does its phase's first work in the frame after the change (what it shows as the
// phase starts, a clock started there), not in the change's frame as an enter would, asks FirstStep
// in its step: true in the runner's first step in the phase.
//
// A wait whose frames depend on the screen's data (a count shown, a clip's length, a kind) is a row
// all the same: its frames are the screen's const member function that returns them, as a row's
// frames mean them (kNextFrame, AtFrames): &CStamps::AddFrames where another row has a number. The
// runner calls it each frame it asks whether the frames have passed (after the step: frames the
// phase's enter or step set count, a change of the data changes the wait), and the trace reports
// the frames the phase held as for any row.
//
// A phase with steps of its own (a sequence of pages, a save and its dialogs) runs a second table
// of rows, its steps, from its row's step: RunSteps(kSaveSteps). The step (m_Step, with the frames
// counted in it) runs as the phase does: the row's step, then the row's step after once more than
// its frames have passed, with its leave and enter; its frames are counted with the phase's after
// the steps. Each change of phase, the runner's or one from outside, starts its steps at step 0 with
// no frames counted (no leave or enter runs for them); a step moves on by ChangeStep (also from
// outside the runner: from its next frame on) and StepOn, and asks StepOver for the work due once
// its row's frames have passed.
//
// Each change of phase is traced by its rows' names and the frame: into the log with WZ_PHASE_LOG=1,
// and to the trace hook (the screen kit's PhaseRecorder reads it in tests); so is each change of step,
// with the name of the phase it is in (a change of phase ends the step it was in, traced just before
// the phase's change, whether or not the phase entered runs steps; the phase's first step run begins
// its first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "app/frametimer.h"
#include "app/phasetimer.h"
#include "framework/task/pntask.h"

// The skip bar's close (screens/flow/flowscreens.h), without the rest of the flow's screens.
void SkipBar_Close(int32_t immediate);

// A row's frames: a number (0: until its step moves on), or, for a wait whose frames depend on the
// screen's data, the screen's const member function that gives them (as a number of the same
// meaning). The runner calls it each time it asks whether the row's frames have passed (each frame,
// after the step: data its enter or step sets counts); the trace reports the frames the phase held,
// so what it returned. Read outside the runner as a number, a row of frames from its screen is 0.
template <class T>
struct RowFrames {
    constexpr RowFrames() = default;
    constexpr RowFrames(float frames) : n(frames) {}
    constexpr RowFrames(float (T::*frames)() const) : of(frames) {}
    constexpr operator float() const { return n; }
    float n = 0.0f;
    float (T::*of)() const = nullptr;
};

// One phase of a screen: its number, its name, the frames it holds (0: until its step moves on; or
// the screen's function that gives them, above), the phase after those frames, and its step each
// frame (null: none). A screen whose phases do their
// work as they change (ChangePhase) also gives what it does as it enters the phase and as it leaves
// it (null: nothing).
template <class T>
struct ScreenPhase {
    int32_t phase;
    const char* name;
    RowFrames<T> frames;
    int32_t next;
    void (T::*step)();
    void (T::*enter)() = nullptr;
    void (T::*leave)() = nullptr;
    // What the phase does late in the runner's frame, after the screen's work that follows the step
    // (RunRows' then: its sprites moved), for the phase current then: the touches it reads (null: none).
    void (T::*late)() = nullptr;
};

// A row's frames for a phase that goes on in the frame after the one it was entered in (once any
// frame has passed in it; a row's 0 frames wait for its step).
constexpr float kNextFrame = 1.0f / 1024.0f;
// A row's frames for a phase that goes on once n frames have passed in it (n reached, not more than
// n): just under n.
constexpr float AtFrames(float n) { return n - kNextFrame; }

// One change of a task's phase, as the trace reports it: the phase left (kNoPhase before the task's
// first frame) with the frames spent in it, and the phase entered, each with its row's name ("" for
// a phase without a row); the frame is the task's own, its runner's frames since it first ran. A
// change made outside the runner and ChangePhase (m_Phase.Go from another task) is seen at the
// runner's next frame.
struct PhaseTraceCall {
    const void* task;
    const char* screen; // the task's class, as the compiler names it
    int32_t left;
    const char* leftName;
    float leftFrames;
    int32_t entered;
    const char* enteredName;
    int32_t frame;
    // For a step within a phase: the phase's row name (null for a change of phase). A change of phase
    // is a step left into kNoPhase, then a step entered from kNoPhase as the new phase runs its steps.
    const char* within = nullptr;
};
constexpr int32_t kNoPhase = -0x7fffffff - 1;
using PhaseTraceHook = void (*)(const PhaseTraceCall& call);
// The hook every phase change is reported to (null: none); returns the one it replaces.
PhaseTraceHook ScreenPhase_SetTraceHook(PhaseTraceHook hook);
// To the hook and, with WZ_PHASE_LOG=1, into the log.
void ScreenPhase_Trace(const PhaseTraceCall& call);

// The row of a phase in a table, or null.
template <class T, size_t N>
const ScreenPhase<T>* FindPhaseRow(const ScreenPhase<T> (&table)[N], int32_t phase)
{
    for (const ScreenPhase<T>& row : table) {
        if (row.phase == phase) {
            return &row;
        }
    }
    return nullptr;
}

// The banks of the data-bank queue a screen frees at its kill (resource/databank.h).
class CScreenBanks {
public:
    static constexpr int32_t kMax = 8;
    // Asks the queue for the bank (its tag and flag as DataBankMgr_ReqLoad takes them) and frees
    // it at the kill; the name is the screen's own constant.
    void Hold(const char* name, uint32_t tag = 0, int32_t flag = 0);
    // Frees every bank held, once.
    void FreeAll();

private:
    const char* m_apNames[kMax] = {};
    int32_t m_iCount = 0;
};

// The runner of a phase table and its trace, for whatever runs it once a frame: the base of every
// task with phases (CPhaseTask), and on its own of a part of a screen that is no task, which its
// owner runs from its own update each frame (a scene, a row of a list, a bar): the same rows, the
// same frames, the same trace, named by the part's class.
template <class T>
class CPhaseRunner {
public:
    CPhaseTimer m_Phase;
    // The step within the phase, for a phase that runs steps (RunSteps), and the frames counted in it.
    CPhaseTimer m_Step;

protected:
    CPhaseRunner() = default;

    // The runner (above): the row's step, the row's phase after once more than its frames have
    // passed, then what the screen does after its step before the frame is counted (its touches,
    // for a screen whose clock counts after them), then the late work of the row of the phase now
    // current, then this frame counted.
    template <size_t N, class Then>
    void RunRows(const ScreenPhase<T> (&table)[N], Then&& then)
    {
        m_pRows = table;
        m_nRows = N;
        TraceFrame();
        m_bFirstStep = m_bEntered || m_Phase.Phase() != m_iStepped;
        m_bEntered = false;
        m_iStepped = m_Phase.Phase();
        if (const ScreenPhase<T>* row = Row(table, N, m_Phase.Phase())) {
            if (row->step != nullptr) {
                (static_cast<T*>(this)->*(row->step))();
            }
            if (row->next != row->phase && m_Phase.Phase() == row->phase && Over(*row)) {
                ChangePhase(table, N, row->next);
            }
        }
        then();
        if (const ScreenPhase<T>* row = Row(table, N, m_Phase.Phase()); row != nullptr && row->late != nullptr) {
            (static_cast<T*>(this)->*(row->late))();
        }
        m_Phase.Elapsed(0.0f);
        m_Step.Elapsed(0.0f);
        TraceChange();
    }
    template <size_t N>
    void RunRows(const ScreenPhase<T> (&table)[N])
    {
        RunRows(table, [] {});
    }
    // From the step of a phase RunRows runs: the row of the current step in the phase's steps, as
    // RunRows runs the phase's row (above); the steps of a phase entered since its last run start at 0.
    template <size_t N>
    void RunSteps(const ScreenPhase<T> (&steps)[N])
    {
        const int32_t phase = m_Phase.Phase();
        if (phase != m_iStepsPhase) {
            StartSteps();
        }
        m_pSteps = steps;
        m_nSteps = N;
        TraceStep(true);
        m_fTraceStepFrames += FrameTimer_GetFrameDelta();
        if (const ScreenPhase<T>* row = Row(steps, N, m_Step.Phase())) {
            if (row->step != nullptr) {
                (static_cast<T*>(this)->*(row->step))();
            }
            if (row->next != row->phase && m_Phase.Phase() == phase && m_Step.Phase() == row->phase &&
                Over(m_Step, *row)) {
                ChangeStep(row->next);
            }
        }
        TraceStep(m_Phase.Phase() == phase);
    }
    // Into a step of the phase's steps (from a step, or from outside the runner): what the row left does
    // as it is left, the step with no frames counted, then what the row entered does as it is entered.
    void ChangeStep(int32_t step)
    {
        const ScreenPhase<T>* left = Row(m_pSteps, m_nSteps, m_Step.Phase());
        if (left != nullptr && left->leave != nullptr) {
            (static_cast<T*>(this)->*(left->leave))();
        }
        m_Step.Go(step);
        const ScreenPhase<T>* entered = Row(m_pSteps, m_nSteps, step);
        if (entered != nullptr && entered->enter != nullptr) {
            (static_cast<T*>(this)->*(entered->enter))();
        }
    }
    // From a step's step: on to its row's step after.
    void StepOn()
    {
        if (const ScreenPhase<T>* row = Row(m_pSteps, m_nSteps, m_Step.Phase())) {
            ChangeStep(row->next);
        }
    }
    // For a step's step: more than its row's frames have passed in the step (never for 0 frames).
    bool StepOver() const
    {
        const ScreenPhase<T>* row = Row(m_pSteps, m_nSteps, m_Step.Phase());
        return row != nullptr && Over(m_Step, *row);
    }
    // Into a phase: what the row left does as it is left, the phase with no frames counted, then
    // what the row entered does as it is entered.
    template <size_t N>
    void ChangePhase(const ScreenPhase<T> (&table)[N], int32_t phase)
    {
        ChangePhase(table, N, phase);
    }
    // Into a phase from outside the runner (the construction, a first-phase step, another task's
    // call) for a screen whose clock counts each frame before its step: as ChangePhase, and the frame
    // of the call counts in the phase, as the frame of a step counts in the phase it enters.
    template <size_t N>
    void EnterCounted(const ScreenPhase<T> (&table)[N], int32_t phase)
    {
        ChangePhase(table, N, phase);
        m_Phase.Elapsed(0.0f);
    }
    // For a step the runner runs: more than the current row's frames have passed in the phase (never
    // for a row of 0 frames).
    bool RowOver() const
    {
        const ScreenPhase<T>* row = Row(m_pRows, m_nRows, m_Phase.Phase());
        return row != nullptr && Over(*row);
    }
    // The step of a phase entered in an earlier frame.
    bool NextFrame() const { return m_Phase.Frames() > 0.0f; }
    // For a step RunRows runs: its first in the phase, the frame after the change that entered it
    // (the runner's, a step's, one from outside the runner; a phase entered before the runner's first
    // frame: that frame).
    bool FirstStep() const { return m_bFirstStep; }
    // From a step the runner runs: on to its row's phase after (as by ChangePhase).
    void GoOn()
    {
        if (const ScreenPhase<T>* row = Row(m_pRows, m_nRows, m_Phase.Phase())) {
            ChangePhase(m_pRows, m_nRows, row->next);
        }
    }
    // A subclass's step in a table of this task's rows (rows only that subclass's object runs).
    template <class S>
    static constexpr void (T::*OwnStep(void (S::*step)()))()
    {
        return static_cast<void (T::*)()>(step);
    }
    // The row of a phase, or null.
    template <size_t N>
    static const ScreenPhase<T>* Row(const ScreenPhase<T> (&table)[N], int32_t phase)
    {
        return FindPhaseRow(table, phase);
    }

private:
    // The object the trace names (the task's own address, as the runner's owner sees it).
    const void* Self() const { return static_cast<const T*>(this); }
    bool Over(const ScreenPhase<T>& row) const { return Over(m_Phase, row); }
    bool Over(const CPhaseTimer& timer, const ScreenPhase<T>& row) const
    {
        const float frames =
            row.frames.of != nullptr ? (static_cast<const T*>(this)->*(row.frames.of))() : row.frames.n;
        return frames > 0.0f && timer.Frames() > frames;
    }
    void StartSteps()
    {
        m_Step.Go(0);
        m_iStepsPhase = m_Phase.Phase();
    }
    static const ScreenPhase<T>* Row(const ScreenPhase<T>* table, size_t count, int32_t phase)
    {
        for (size_t i = 0; i < count; ++i) {
            if (table[i].phase == phase) {
                return &table[i];
            }
        }
        return nullptr;
    }
    void ChangePhase(const ScreenPhase<T>* table, size_t count, int32_t phase)
    {
        const ScreenPhase<T>* left = Row(table, count, m_Phase.Phase());
        if (left != nullptr && left->leave != nullptr) {
            (static_cast<T*>(this)->*(left->leave))();
        }
        m_Phase.Go(phase);
        StartSteps();
        m_bEntered = true;
        TraceChange(table, count);
        const ScreenPhase<T>* entered = Row(table, count, phase);
        if (entered != nullptr && entered->enter != nullptr) {
            (static_cast<T*>(this)->*(entered->enter))();
        }
    }

    // The trace: a frame of the runner counted in the phase traced (a change from outside first).
    void TraceFrame()
    {
        TraceChange();
        m_fTraceFrames += FrameTimer_GetFrameDelta();
        ++m_iTraceFrame;
    }
    void TraceChange() { TraceChange(m_pRows, m_nRows); }
    void TraceChange(const ScreenPhase<T>* table, size_t count)
    {
        const int32_t phase = m_Phase.Phase();
        if (phase == m_iTracePhase) {
            return;
        }
        TraceStepLeft();
        const ScreenPhase<T>* left = Row(table, count, m_iTracePhase);
        const ScreenPhase<T>* entered = Row(table, count, phase);
        const PhaseTraceCall call{Self(),
                                  typeid(T).name(),
                                  m_iTracePhase,
                                  left != nullptr ? left->name : m_pTraceName,
                                  m_fTraceFrames,
                                  phase,
                                  entered != nullptr ? entered->name : "",
                                  m_iTraceFrame};
        m_iTracePhase = phase;
        m_pTraceName = call.enteredName;
        m_fTraceFrames = 0.0f;
        ScreenPhase_Trace(call);
    }

    // The step's trace: each change since the one last reported. A change of phase leaves the step
    // it was in (into kNoPhase), reported before the phase's change; the phase's steps, once they run
    // (current: this frame, in the phase now current), name the step they begin with.
    void TraceStep(bool current)
    {
        const int32_t phase = m_Phase.Phase();
        const int32_t step = m_Step.Phase();
        if (m_iTraceStep != kNoPhase && phase != m_iTraceStepPhase) {
            TraceStepLeft();
        }
        if (m_iTraceStep != kNoPhase && step != m_iTraceStep) {
            TraceStepTo(step, Row(m_pSteps, m_nSteps, step));
        }
        if (m_iTraceStep == kNoPhase && current) {
            const ScreenPhase<T>* row = Row(m_pSteps, m_nSteps, step);
            const ScreenPhase<T>* within = Row(m_pRows, m_nRows, phase);
            m_iTraceStep = step;
            m_iTraceStepPhase = phase;
            m_pTraceStepName = row != nullptr ? row->name : "";
            m_pTraceWithin = within != nullptr ? within->name : "";
            m_fTraceStepFrames = 0.0f;
            ScreenPhase_Trace(
                {Self(), typeid(T).name(), kNoPhase, "", 0.0f, step, m_pTraceStepName, m_iTraceFrame, m_pTraceWithin});
        }
    }

    // The step last reported left into kNoPhase (nothing without one): its phase has changed.
    void TraceStepLeft()
    {
        if (m_iTraceStep != kNoPhase) {
            TraceStepTo(kNoPhase, nullptr);
        }
    }
    void TraceStepTo(int32_t step, const ScreenPhase<T>* entered)
    {
        const PhaseTraceCall call{Self(),
                                  typeid(T).name(),
                                  m_iTraceStep,
                                  m_pTraceStepName,
                                  m_fTraceStepFrames,
                                  step,
                                  entered != nullptr ? entered->name : "",
                                  m_iTraceFrame,
                                  m_pTraceWithin};
        m_iTraceStep = call.entered;
        m_pTraceStepName = call.enteredName;
        m_fTraceStepFrames = 0.0f;
        ScreenPhase_Trace(call);
    }

    // The table the runner runs (GoOn's rows).
    const ScreenPhase<T>* m_pRows = nullptr;
    size_t m_nRows = 0;
    // The steps the phase ran last (ChangeStep's rows), and the phase whose steps the step counts.
    const ScreenPhase<T>* m_pSteps = nullptr;
    size_t m_nSteps = 0;
    int32_t m_iStepsPhase = kNoPhase;
    // The step the trace last reported (kNoPhase: none), its name, its phase and the phase's name, and
    // the frames its phase's steps have run in it.
    int32_t m_iTraceStep = kNoPhase;
    const char* m_pTraceStepName = "";
    int32_t m_iTraceStepPhase = kNoPhase;
    const char* m_pTraceWithin = "";
    float m_fTraceStepFrames = 0.0f;
    // FirstStep: a phase entered since the runner's last step, the phase of that step, and the answer.
    bool m_bEntered = false;
    int32_t m_iStepped = kNoPhase;
    bool m_bFirstStep = false;
    // The phase the trace last reported (its name as it was entered: a phase of another table of the
    // screen's than the one it is left by), the frames the runner has counted in it, and the runner's frames.
    int32_t m_iTracePhase = kNoPhase;
    const char* m_pTraceName = "";
    float m_fTraceFrames = 0.0f;
    int32_t m_iTraceFrame = 0;
};

// A task that runs a phase table: the base of every screen (CScreenTask), and on its own of a task
// with phases of which several may be up at once, or that nothing remembers (a screen's page, a
// screen its creator forgets).
template <class T>
class CPhaseTask : public PnTask, public CPhaseRunner<T> {
protected:
    explicit CPhaseTask(PnTask* parent) : PnTask(parent) {}
};

template <class T>
class CScreenTask : public CPhaseTask<T> {
public:
    // The screen up, or null.
    static T* Get() { return static_cast<T*>(s_pScreen); }
    // A new screen under the parent, unless one is up (then null).
    template <class... Args>
    static T* Create(PnTask* parent, Args&&... args)
    {
        if (s_pScreen != nullptr) {
            return nullptr;
        }
        return new T(parent, std::forward<Args>(args)...);
    }
    // Kills the screen up and forgets it; nothing without one.
    static void Delete()
    {
        if (T* screen = Get()) {
            screen->Kill();
            s_pScreen = nullptr;
        }
    }
    // True once no screen is up, or the one up has ended (its done flag set).
    static bool IsDone() { return s_pScreen == nullptr || s_pScreen->m_iDone != 0; }

    void Kill() override
    {
        PnTask::Kill();
        Release();
        Forget();
    }

    int32_t m_iDone = 0;

protected:
    // The screen is up from its construction (its own constructor may already be asked for it).
    explicit CScreenTask(PnTask* parent) : CPhaseTask<T>(parent) { s_pScreen = this; }
    // A screen the sweep deletes without a kill (its parent's subtree) lets go all the same.
    ~CScreenTask() override
    {
        Release();
        Forget();
    }

    // The bank the screen loads now and frees at its kill.
    void HoldBank(const char* name, uint32_t tag = 0, int32_t flag = 0) { m_Banks.Hold(name, tag, flag); }
    // The skip bar, which the screen opens, is closed at its kill.
    void CloseSkipBarAtKill() { m_bSkipBar = true; }

private:
    void Release()
    {
        m_Banks.FreeAll();
        if (m_bSkipBar) {
            m_bSkipBar = false;
            SkipBar_Close(0);
        }
    }
    void Forget()
    {
        if (s_pScreen == this) {
            s_pScreen = nullptr;
        }
    }

    CScreenBanks m_Banks;
    bool m_bSkipBar = false;
    // The base's own pointer: while the base is made or unmade the object is no T.
    static inline CScreenTask* s_pScreen = nullptr;
};
