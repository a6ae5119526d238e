// pntask.h -- the task tree: every screen, manager and mode is a PnTask run in four phases per frame
//
// A frame runs ExecPhase1..4 over the whole tree and then SweepKilled. A task never deletes
// another task: it kills it (Kill), and the sweep deletes it once its whole subtree agrees
// (IsDestroyable). So no link changes while a phase walks the tree, and a task appended during
// a walk is reached in the same pass.
#pragma once

#include <cstdint>

#include "host/vqobject.h"

constexpr uint32_t VQ_TAG_TASK = VqTag("TASK");

// Task flag bits (PnTask::GetTaskFlags; separate from the object header's flags word).
constexpr uint32_t PNTASK_KILLED = 0x80000000u;   // in no phase any more; the sweep deletes it
constexpr uint32_t PNTASK_DETACHED = 0x40000000u; // already unlinked; the destructor leaves links alone
constexpr uint32_t PNTASK_SKIP_P1 = 0x08000000u;
constexpr uint32_t PNTASK_SKIP_P1_CHILDREN = 0x00800000u;
constexpr uint32_t PNTASK_SKIP_P2 = 0x04000000u;
constexpr uint32_t PNTASK_SKIP_P2_CHILDREN = 0x00400000u;
constexpr uint32_t PNTASK_SKIP_P3 = 0x00008000u; // also held set while the task's own draw runs
constexpr uint32_t PNTASK_SKIP_P3_CHILDREN = 0x00200000u;
constexpr uint32_t PNTASK_SKIP_P4 = 0x02000000u;
constexpr uint32_t PNTASK_SKIP_P4_CHILDREN = 0x00100000u;
constexpr uint32_t PNTASK_SKIP_ALL = 0x0EF08000u; // all eight skip bits

// Current phase of the system while the sweep runs (1-4 while a phase runs, 0 otherwise).
constexpr int32_t PNTASK_PHASE_SWEEP = 5;

class PnTaskSystem;

class PnTask : public VqObject {
public:
    // Appends the task as the parent's last child. A null parent (or one outside any tree)
    // logs a warning and leaves a task that joins no tree and never runs.
    explicit PnTask(PnTask* parent);
    // Appends the task as the last top-level task of the system.
    explicit PnTask(PnTaskSystem* system);
    // Kills and deletes the children, then unlinks the task (see PNTASK_DETACHED).
    ~PnTask() override;

    // Phase 1 (preparation), 2 (update), 3 (main draw), 4 (second draw): each runs before and
    // after the task's children.
    virtual void Phase1Pre() {}
    virtual void Phase1Post() {}
    virtual void Update() {}
    virtual void UpdatePost() {}
    virtual void Draw() {}
    virtual void DrawPost() {}
    virtual void Draw2() {}
    virtual void Draw2Post() {}
    // 0 asks the sweep to keep the task (and the killed subtree it is part of) for now.
    virtual int32_t IsDestroyable() { return 1; }
    // Overrides stop their own activity and then set the killed bit the same way.
    virtual void Kill() { m_uTaskFlags |= PNTASK_KILLED; }

    // Kill on every descendant, deepest first.
    void KillChildren();
    // Phase-3 operations over this task's subtree with marker in place of 0x8000; a marker
    // other than 0x8000 stays set on every task drawn, until the caller clears it.
    void DrawSubtree(uint32_t marker);
    // As PnTaskSystem::FindTask, but a killed match counts as not found.
    static PnTask* FindLiveTask(PnTask* anyTask, int32_t serial, PnTask* start);

    int32_t GetSerial() const { return m_iSerial; }
    uint32_t GetTaskFlags() const { return m_uTaskFlags; }
    void SetTaskFlags(uint32_t flags) { m_uTaskFlags = flags; }
    void OrTaskFlags(uint32_t bits) { m_uTaskFlags |= bits; }
    void ClearTaskFlags(uint32_t bits) { m_uTaskFlags &= ~bits; }
    bool IsKilled() const { return (m_uTaskFlags & PNTASK_KILLED) != 0; }

    PnTask* GetFirstChild() const { return m_pChild; }
    PnTask* GetNext() const { return m_pNext; }
    // The previous sibling, the parent for a first child, null for the first top-level task.
    PnTask* GetPrevLink() const { return m_pPrev; }
    PnTask* GetParent() const { return m_pParent; }
    PnTaskSystem* GetSystem() const { return m_pSystem; }

private:
    void Join(PnTaskSystem* system, PnTask* parent);
    void Orphan(const char* why);
    void Unlink();

    int32_t m_iSerial = 0;
    uint32_t m_uTaskFlags = 0;
    PnTask* m_pChild = nullptr;
    PnTask* m_pNext = nullptr;
    PnTask* m_pPrev = nullptr;
    PnTask* m_pParent = nullptr;
    PnTaskSystem* m_pSystem = nullptr;
    PnTask* m_pLastChild = nullptr; // so that appending a child needs no walk of its siblings

    friend class PnTaskSystem;
};

class PnTaskSystem : public VqObject {
public:
    PnTaskSystem() : VqObject(VQ_TAG_BASE) {}
    // Kills and deletes every top-level task: deleting the system deletes the whole tree.
    ~PnTaskSystem() override;

    void ExecPhase1();
    void ExecPhase2();
    void ExecPhase3();
    void ExecPhase4();
    // Deletes the killed tasks whose whole subtree answers IsDestroyable non-zero.
    void SweepKilled();
    // Deletes every killed task at once, without asking IsDestroyable.
    void PurgeKilled();

    // The task with that serial in start's subtree (start included) or, with a null start, in
    // the whole tree of anyTask's system: top-level tasks in order, parents before children.
    static PnTask* FindTask(PnTask* anyTask, int32_t serial, PnTask* start);

    PnTask* GetFirstTask() const { return m_pFirst; }
    int32_t GetSerialCounter() const { return m_iSerialCounter; }
    int32_t GetVisitCount() const { return m_iVisitCount; }
    int32_t GetPhase() const { return m_iPhase; }

private:
    void ExecPhase(int32_t number);
    void SweepList(PnTask* task);

    int32_t m_iSerialCounter = 0;
    PnTask* m_pFirst = nullptr;
    PnTask* m_pLast = nullptr; // the last top-level task
    int32_t m_iVisitCount = 0;
    int32_t m_iPhase = 0;

    friend class PnTask;
};
