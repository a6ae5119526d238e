// pntask.cpp -- the task tree: linking, the four phase walks, the kill sweep and lookups
//
//   [construction and destruction]  Join, Orphan, Unlink, ~PnTask, ~PnTaskSystem
//   [phases]                        the phase table, Visit/Walk, ExecPhase1..4, DrawSubtree
//   [sweep]                         SweepKilled, PurgeKilled, KillChildren
//   [lookups]                       FindTask, FindLiveTask
#include "framework/task/pntask.h"

#include "host/log/vqlog.h"

// ---------------------------------------------------------------- [construction and destruction]

PnTask::PnTask(PnTask* parent) : VqObject(VQ_TAG_TASK)
{
    // A parent outside any tree (itself made with a null parent) cannot lend a system either.
    if (parent == nullptr || parent->m_pSystem == nullptr) {
        Orphan("task parent must not be 0.\n");
        return;
    }
    Join(parent->m_pSystem, parent);
}

PnTask::PnTask(PnTaskSystem* system) : VqObject(VQ_TAG_TASK)
{
    if (system == nullptr) {
        Orphan("task system must not be 0.\n");
        return;
    }
    Join(system, nullptr);
}

void PnTask::Orphan(const char* why)
{
    VqLogWarning("%s", why);
    m_uTaskFlags = PNTASK_SKIP_ALL;
}

void PnTask::Join(PnTaskSystem* system, PnTask* parent)
{
    m_pSystem = system;
    m_pParent = parent;
    // Serial numbers are never reused; the counter wraps explicitly rather than overflowing.
    system->m_iSerialCounter = int32_t(uint32_t(system->m_iSerialCounter) + 1u);
    m_iSerial = system->m_iSerialCounter;

    PnTask*& head = parent ? parent->m_pChild : system->m_pFirst;
    PnTask*& last = parent ? parent->m_pLastChild : system->m_pLast;
    if (head == nullptr) {
        head = this;
        m_pPrev = parent; // null for the first top-level task
    } else {
        last->m_pNext = this;
        m_pPrev = last;
    }
    last = this;
}

void PnTask::Unlink()
{
    if (m_pSystem == nullptr) {
        return; // never joined a tree
    }
    if (m_pPrev == nullptr) {
        m_pSystem->m_pFirst = m_pNext;
    } else if (m_pPrev->m_pChild == this) {
        m_pPrev->m_pChild = m_pNext;
    } else {
        m_pPrev->m_pNext = m_pNext;
    }
    if (m_pNext != nullptr) {
        m_pNext->m_pPrev = m_pPrev;
    } else {
        // The last of its list: the one before it (not the parent, for a first child) is last now.
        PnTask*& last = m_pParent ? m_pParent->m_pLastChild : m_pSystem->m_pLast;
        last = m_pPrev != m_pParent ? m_pPrev : nullptr;
    }
    m_pPrev = m_pNext = m_pParent = nullptr;
}

PnTask::~PnTask()
{
    if (m_uTaskFlags & PNTASK_DETACHED) {
        return;
    }
    for (PnTask* child = m_pChild; child != nullptr;) {
        PnTask* next = child->m_pNext;
        if (!child->IsKilled()) {
            child->Kill();
        }
        delete child; // unlinks itself from this task
        child = next;
    }
    m_pChild = nullptr;
    Unlink();
}

PnTaskSystem::~PnTaskSystem()
{
    for (PnTask* task = m_pFirst; task != nullptr;) {
        PnTask* next = task->m_pNext;
        if (!task->IsKilled()) {
            task->Kill();
        }
        delete task;
        task = next;
    }
}

// ------------------------------------------------------------------------------------ [phases]

namespace {

struct PhaseDef {
    void (PnTask::*pre)();
    void (PnTask::*post)();
    uint32_t skipSelf;
    uint32_t skipChildren;
    bool markPre;  // hold the mark bit set while pre runs (the draw phases)
    bool markPost; // ... and while post runs
    uint32_t mark;
};

const PhaseDef kPhases[4] = {
    {&PnTask::Phase1Pre, &PnTask::Phase1Post, PNTASK_SKIP_P1, PNTASK_SKIP_P1_CHILDREN, false, false, 0},
    {&PnTask::Update, &PnTask::UpdatePost, PNTASK_SKIP_P2, PNTASK_SKIP_P2_CHILDREN, false, false, 0},
    {&PnTask::Draw, &PnTask::DrawPost, PNTASK_SKIP_P3, PNTASK_SKIP_P3_CHILDREN, true, true, PNTASK_SKIP_P3},
    {&PnTask::Draw2, &PnTask::Draw2Post, PNTASK_SKIP_P4, PNTASK_SKIP_P4_CHILDREN, false, false, 0},
};

// Runs one operation. When marking, the mark replaces 0x8000 while it runs and 0x8000 goes back
// to its earlier value afterwards; other bits keep whatever the operation did to them.
void Call(PnTask* task, void (PnTask::*op)(), bool marking, uint32_t mark)
{
    if (!marking) {
        (task->*op)();
        return;
    }
    uint32_t old = task->GetTaskFlags() & PNTASK_SKIP_P3;
    task->SetTaskFlags((task->GetTaskFlags() & ~PNTASK_SKIP_P3) | mark);
    (task->*op)();
    task->SetTaskFlags((task->GetTaskFlags() & ~PNTASK_SKIP_P3) | old);
}

void Walk(PnTask* task, const PhaseDef& ph, int32_t& visits);

void Visit(PnTask* task, const PhaseDef& ph, int32_t& visits)
{
    ++visits;
    uint32_t flags = task->GetTaskFlags();
    if (flags & PNTASK_KILLED) {
        return;
    }
    const uint32_t stopChildren = PNTASK_KILLED | ph.skipChildren;
    if (flags & ph.skipSelf) {
        if (task->GetFirstChild() != nullptr && !(flags & stopChildren)) {
            Walk(task->GetFirstChild(), ph, visits);
        }
        return;
    }
    Call(task, ph.pre, ph.markPre, ph.mark);
    if (task->GetFirstChild() != nullptr && !(task->GetTaskFlags() & stopChildren)) {
        Walk(task->GetFirstChild(), ph, visits);
    }
    if (!task->IsKilled()) {
        Call(task, ph.post, ph.markPost, ph.mark);
    }
}

// The next sibling is read only after a task's subtree is done, so a task appended meanwhile
// is still reached.
void Walk(PnTask* task, const PhaseDef& ph, int32_t& visits)
{
    for (; task != nullptr; task = task->GetNext()) {
        Visit(task, ph, visits);
    }
}

} // namespace

void PnTaskSystem::ExecPhase(int32_t number)
{
    if (m_pFirst == nullptr) {
        return;
    }
    m_iVisitCount = 0;
    m_iPhase = number;
    Walk(m_pFirst, kPhases[number - 1], m_iVisitCount);
    m_iPhase = 0;
}

void PnTaskSystem::ExecPhase1() { ExecPhase(1); }
void PnTaskSystem::ExecPhase2() { ExecPhase(2); }
void PnTaskSystem::ExecPhase3() { ExecPhase(3); }
void PnTaskSystem::ExecPhase4() { ExecPhase(4); }

void PnTask::DrawSubtree(uint32_t marker)
{
    if (m_pSystem == nullptr) {
        return; // outside any tree: never run
    }
    const PhaseDef ph = {&PnTask::Draw, &PnTask::DrawPost, marker, PNTASK_SKIP_P3_CHILDREN, true, false, marker};
    Visit(this, ph, m_pSystem->m_iVisitCount);
}

// ------------------------------------------------------------------------------------- [sweep]

namespace {

// Every task of the list and below it answers IsDestroyable non-zero; asked parent before
// children, stopping at the first refusal.
bool AllDestroyable(PnTask* task)
{
    for (; task != nullptr; task = task->GetNext()) {
        if (task->IsDestroyable() == 0 || !AllDestroyable(task->GetFirstChild())) {
            return false;
        }
    }
    return true;
}

} // namespace

void PnTaskSystem::SweepList(PnTask* task)
{
    while (task != nullptr) {
        ++m_iVisitCount;
        PnTask* next = task->m_pNext;
        if (!task->IsKilled()) {
            SweepList(task->m_pChild);
        } else if (task->IsDestroyable() != 0 && AllDestroyable(task->m_pChild)) {
            delete task;
        }
        task = next;
    }
}

void PnTaskSystem::SweepKilled()
{
    if (m_pFirst == nullptr) {
        return;
    }
    m_iPhase = PNTASK_PHASE_SWEEP;
    m_iVisitCount = 0;
    SweepList(m_pFirst);
    m_iPhase = 0;
}

namespace {

void PurgeList(PnTask* task)
{
    while (task != nullptr) {
        PnTask* next = task->GetNext();
        if (task->IsKilled()) {
            delete task; // kills the children that still live, then deletes them
        } else {
            PurgeList(task->GetFirstChild());
        }
        task = next;
    }
}

} // namespace

void PnTaskSystem::PurgeKilled() { PurgeList(m_pFirst); }

void PnTask::KillChildren()
{
    for (PnTask* child = m_pChild; child != nullptr; child = child->m_pNext) {
        child->KillChildren();
        child->Kill();
    }
}

// ----------------------------------------------------------------------------------- [lookups]

namespace {

PnTask* FindBelow(PnTask* task, int32_t serial, bool liveOnly);

PnTask* FindInList(PnTask* task, int32_t serial, bool liveOnly)
{
    for (; task != nullptr; task = task->GetNext()) {
        if (PnTask* hit = FindBelow(task, serial, liveOnly)) {
            return hit;
        }
    }
    return nullptr;
}

PnTask* FindBelow(PnTask* task, int32_t serial, bool liveOnly)
{
    if (task->GetSerial() == serial && !(liveOnly && task->IsKilled())) {
        return task;
    }
    return FindInList(task->GetFirstChild(), serial, liveOnly);
}

PnTask* Find(PnTask* anyTask, int32_t serial, PnTask* start, bool liveOnly)
{
    if (start != nullptr) {
        return FindBelow(start, serial, liveOnly);
    }
    if (anyTask == nullptr || anyTask->GetSystem() == nullptr) {
        return nullptr;
    }
    return FindInList(anyTask->GetSystem()->GetFirstTask(), serial, liveOnly);
}

} // namespace

PnTask* PnTaskSystem::FindTask(PnTask* anyTask, int32_t serial, PnTask* start)
{
    return Find(anyTask, serial, start, false);
}

PnTask* PnTask::FindLiveTask(PnTask* anyTask, int32_t serial, PnTask* start)
{
    return Find(anyTask, serial, start, true);
}
