// pntask_test.cpp -- phase order and skip bits, kills during a walk, the sweep and its veto,
// unlinking, lookups, DrawSubtree and tasks outside any tree
#include "framework/task/pntask.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testing/testing.h"

namespace {

using Ops = std::vector<std::string>;

// Every operation of a RecTask appends "serial:operation" here, in the order it ran.
Ops g_ops;

class RecTask : public PnTask {
public:
    explicit RecTask(PnTask* parent) : PnTask(parent) {}
    explicit RecTask(PnTaskSystem* system) : PnTask(system) {}
    ~RecTask() override { Rec("~"); }

    void Phase1Pre() override { Rec("P1"); }
    void Phase1Post() override { Rec("P1post"); }
    void Update() override { Rec("U"); }
    void UpdatePost() override { Rec("Upost"); }
    void Draw() override { Rec("D"); }
    void DrawPost() override { Rec("Dpost"); }
    void Draw2() override { Rec("D2"); }
    void Draw2Post() override { Rec("D2post"); }
    int32_t IsDestroyable() override
    {
        Rec("ask");
        return destroyable;
    }

    // An action to run when the named operation runs, after it is recorded.
    std::map<std::string, std::function<void(RecTask*)>> on;
    int32_t destroyable = 1;
    uint32_t flagsSeen = 0; // the task flags while the last operation ran

private:
    void Rec(const std::string& op)
    {
        flagsSeen = GetTaskFlags();
        g_ops.push_back(std::to_string(GetSerial()) + ":" + op);
        auto it = on.find(op);
        if (it != on.end()) {
            it->second(this);
        }
    }
};

// A fresh task system and operation record per test; the tree is deleted with the system.
class TaskTree : public ::testing::Test {
protected:
    TaskTree() { g_ops.clear(); }
    ~TaskTree() override { delete sys; }

    RecTask* Top() { return new RecTask(sys); }
    RecTask* Child(PnTask* parent) { return new RecTask(parent); }
    Ops Take()
    {
        Ops out;
        out.swap(g_ops);
        return out;
    }
    void RunPhase(int n)
    {
        switch (n) {
        case 1: sys->ExecPhase1(); break;
        case 2: sys->ExecPhase2(); break;
        case 3: sys->ExecPhase3(); break;
        default: sys->ExecPhase4(); break;
        }
    }

    PnTaskSystem* sys = new PnTaskSystem;
};

struct PhaseRow {
    int number;
    const char* pre;
    const char* post;
    uint32_t skipSelf;
    uint32_t skipChildren;
};
const PhaseRow kPhaseRows[] = {
    {1, "P1", "P1post", PNTASK_SKIP_P1, PNTASK_SKIP_P1_CHILDREN},
    {2, "U", "Upost", PNTASK_SKIP_P2, PNTASK_SKIP_P2_CHILDREN},
    {3, "D", "Dpost", PNTASK_SKIP_P3, PNTASK_SKIP_P3_CHILDREN},
    {4, "D2", "D2post", PNTASK_SKIP_P4, PNTASK_SKIP_P4_CHILDREN},
};

std::string Op(int serial, const char* op) { return std::to_string(serial) + ":" + op; }

TEST_F(TaskTree, HeaderTagsSerialsAndLinks)
{
    RecTask* a = Top();     // 1
    RecTask* a1 = Child(a); // 2
    RecTask* a2 = Child(a); // 3
    RecTask* b = Top();     // 4
    EXPECT_EQ(sys->GetTag(), VQ_TAG_BASE);
    EXPECT_EQ(a->GetTag(), VQ_TAG_TASK);
    EXPECT_EQ(a->GetTaskFlags(), 0u);
    EXPECT_EQ(a->m_uFlags, 0u); // the object header's own flags word is not the task's
    EXPECT_EQ(b->GetSerial(), 4);
    EXPECT_EQ(sys->GetSerialCounter(), 4);

    EXPECT_EQ(sys->GetFirstTask(), a);
    EXPECT_EQ(a->GetPrevLink(), nullptr);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetPrevLink(), a);
    EXPECT_EQ(a->GetFirstChild(), a1);
    EXPECT_EQ(a1->GetPrevLink(), a); // a first child links back to its parent
    EXPECT_EQ(a1->GetNext(), a2);
    EXPECT_EQ(a2->GetPrevLink(), a1);
    EXPECT_EQ(a2->GetParent(), a);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(a2->GetSystem(), sys);
}

TEST_F(TaskTree, EachPhaseRunsPreChildrenPostInTreeOrder)
{
    // 1 (2, 3 (4)), 5
    RecTask* t1 = Top();
    Child(t1);
    RecTask* t3 = Child(t1);
    Child(t3);
    Top();
    int phaseSeen = -1;
    t3->on["P1"] = t3->on["U"] = t3->on["D"] =
        t3->on["D2"] = [&](RecTask* t) { phaseSeen = t->GetSystem()->GetPhase(); };

    for (const auto& row : kPhaseRows) {
        SCOPED_TRACE(row.number);
        RunPhase(row.number);
        EXPECT_EQ(Take(), (Ops{Op(1, row.pre), Op(2, row.pre), Op(2, row.post), Op(3, row.pre), Op(4, row.pre),
                               Op(4, row.post), Op(3, row.post), Op(1, row.post), Op(5, row.pre), Op(5, row.post)}));
        EXPECT_EQ(phaseSeen, row.number);
        EXPECT_EQ(sys->GetPhase(), 0);
        EXPECT_EQ(sys->GetVisitCount(), 5);
    }
}

TEST_F(TaskTree, SkipBitsOfEachPhase)
{
    RecTask* p = Top(); // 1
    Child(p);           // 2
    for (const auto& row : kPhaseRows) {
        SCOPED_TRACE(row.number);
        p->SetTaskFlags(row.skipSelf);
        RunPhase(row.number);
        EXPECT_EQ(Take(), (Ops{Op(2, row.pre), Op(2, row.post)}));

        p->SetTaskFlags(row.skipChildren);
        RunPhase(row.number);
        EXPECT_EQ(Take(), (Ops{Op(1, row.pre), Op(1, row.post)}));

        p->SetTaskFlags(row.skipSelf | row.skipChildren);
        RunPhase(row.number);
        EXPECT_EQ(Take(), Ops{});
        EXPECT_EQ(sys->GetVisitCount(), 1);

        // The bits of the other phases do not stop this one.
        p->SetTaskFlags(PNTASK_SKIP_ALL & ~(row.skipSelf | row.skipChildren));
        RunPhase(row.number);
        EXPECT_EQ(Take().size(), 4u);
        p->SetTaskFlags(0);
    }
}

TEST_F(TaskTree, DrawHoldsItsSkipBitWhileRunning)
{
    RecTask* t = Top();
    t->on["D"] = [](RecTask* self) { self->OrTaskFlags(0x1); }; // other bits stick
    sys->ExecPhase3();
    EXPECT_TRUE(t->flagsSeen & PNTASK_SKIP_P3);
    EXPECT_EQ(t->GetTaskFlags(), 0x1u);

    sys->ExecPhase2();
    EXPECT_EQ(t->flagsSeen & PNTASK_SKIP_P3, 0u);

    // A draw that clears the bit on itself gets it back to its earlier value afterwards.
    t->SetTaskFlags(0);
    t->on["Dpost"] = [](RecTask* self) { self->ClearTaskFlags(PNTASK_SKIP_P3); };
    sys->ExecPhase3();
    EXPECT_EQ(t->GetTaskFlags() & PNTASK_SKIP_P3, 0u);
}

TEST_F(TaskTree, KillsDuringAWalk)
{
    // Killed in its own pre operation: no children, no post.
    RecTask* a = Top(); // 1
    Child(a);           // 2
    a->on["U"] = [](RecTask* self) { self->Kill(); };
    // Killed by its child: the children finish, the post does not run.
    RecTask* b = Top();     // 3
    RecTask* b1 = Child(b); // 4
    Child(b);               // 5
    b1->on["U"] = [b](RecTask*) { b->Kill(); };

    sys->ExecPhase2();
    EXPECT_EQ(Take(), (Ops{"1:U", "3:U", "4:U", "4:Upost", "5:U", "5:Upost"}));

    // Skipped by the later phases of the frame; deleted by its sweep, with the subtree.
    sys->ExecPhase3();
    sys->ExecPhase4();
    EXPECT_EQ(Take(), Ops{});
    EXPECT_EQ(sys->GetVisitCount(), 2); // killed tasks are reached, their subtrees are not
    sys->SweepKilled();
    EXPECT_EQ(Take(), (Ops{"1:ask", "2:ask", "1:~", "2:~", "3:ask", "4:ask", "5:ask", "3:~", "4:~", "5:~"}));
    EXPECT_EQ(sys->GetFirstTask(), nullptr);
    EXPECT_EQ(sys->GetPhase(), 0);
}

TEST_F(TaskTree, TasksAreDeletedOnlyByTheSweep)
{
    RecTask* a = Top();
    RecTask* b = Top();
    a->Kill();
    for (int n = 1; n <= 4; ++n) {
        RunPhase(n);
    }
    EXPECT_EQ(Take(), (Ops{"2:P1", "2:P1post", "2:U", "2:Upost", "2:D", "2:Dpost", "2:D2", "2:D2post"}));
    EXPECT_EQ(sys->GetFirstTask(), a);
    sys->SweepKilled();
    EXPECT_EQ(Take(), (Ops{"1:ask", "1:~"}));
    EXPECT_EQ(sys->GetFirstTask(), b);
    EXPECT_EQ(b->GetPrevLink(), nullptr);
}

TEST_F(TaskTree, TasksAppendedDuringTheWalkRunInTheSamePass)
{
    RecTask* a = Top(); // 1
    Child(a);           // 2
    bool once = false;
    a->on["U"] = [this, &once](RecTask* self) {
        if (!std::exchange(once, true)) {
            Child(self); // 3: behind 2
            Top();       // 4: behind a
        }
    };
    sys->ExecPhase2();
    EXPECT_EQ(Take(), (Ops{"1:U", "2:U", "2:Upost", "3:U", "3:Upost", "1:Upost", "4:U", "4:Upost"}));

    // A child appended by the last child itself is reached too.
    RecTask* last = static_cast<RecTask*>(a->GetFirstChild()->GetNext()); // 3
    bool again = false;
    last->on["U"] = [&again](RecTask* self) {
        if (!std::exchange(again, true)) {
            new RecTask(self->GetParent()); // 5
        }
    };
    sys->ExecPhase2();
    EXPECT_EQ(Take(), (Ops{"1:U", "2:U", "2:Upost", "3:U", "3:Upost", "5:U", "5:Upost", "1:Upost", "4:U", "4:Upost"}));
}

TEST_F(TaskTree, SweepWaitsForEveryDescendantToAgree)
{
    // 1 (2 (3), 4); 5
    RecTask* a = Top();
    RecTask* a1 = Child(a);
    RecTask* a11 = Child(a1);
    Child(a);
    Top();
    a11->destroyable = 0;
    a->Kill();

    sys->SweepKilled();
    EXPECT_EQ(Take(), (Ops{"1:ask", "2:ask", "3:ask"})); // stops at the first refusal
    EXPECT_EQ(sys->GetFirstTask(), a);
    EXPECT_EQ(sys->GetVisitCount(), 2);
    sys->ExecPhase2();
    EXPECT_EQ(Take(), (Ops{"5:U", "5:Upost"})); // still skipped

    // The killed task itself may refuse too; then its subtree is not asked.
    a11->destroyable = 1;
    a->destroyable = 0;
    sys->SweepKilled();
    EXPECT_EQ(Take(), Ops{"1:ask"});

    a->destroyable = 1;
    sys->SweepKilled();
    EXPECT_EQ(Take(), (Ops{"1:ask", "2:ask", "3:ask", "4:ask", "1:~", "2:~", "3:~", "4:~"}));
    EXPECT_EQ(sys->GetFirstTask()->GetSerial(), 5);
}

TEST_F(TaskTree, KilledTasksDeepInTheTreeAreSwept)
{
    RecTask* a = Top();     // 1
    RecTask* a1 = Child(a); // 2
    Child(a1);              // 3
    RecTask* a2 = Child(a); // 4
    a1->Kill();
    sys->SweepKilled();
    EXPECT_EQ(Take(), (Ops{"2:ask", "3:ask", "2:~", "3:~"}));
    EXPECT_EQ(a->GetFirstChild(), a2);
    EXPECT_EQ(a2->GetPrevLink(), a);
    EXPECT_EQ(sys->GetVisitCount(), 3); // 1, 2, 4
}

TEST_F(TaskTree, UnlinkingFirstMiddleLastAndTopLevelTasks)
{
    RecTask* p = Top();     // 1
    RecTask* c1 = Child(p); // 2
    RecTask* c2 = Child(p); // 3
    RecTask* c3 = Child(p); // 4
    RecTask* c4 = Child(p); // 5
    RecTask* q = Top();     // 6
    RecTask* r = Top();     // 7

    c2->Kill(); // middle
    sys->SweepKilled();
    EXPECT_EQ(c1->GetNext(), c3);
    EXPECT_EQ(c3->GetPrevLink(), c1);

    c1->Kill(); // first child: the next one becomes first
    sys->SweepKilled();
    EXPECT_EQ(p->GetFirstChild(), c3);
    EXPECT_EQ(c3->GetPrevLink(), p);

    c4->Kill(); // last child
    sys->SweepKilled();
    EXPECT_EQ(c3->GetNext(), nullptr);

    q->Kill(); // middle top-level task
    sys->SweepKilled();
    EXPECT_EQ(p->GetNext(), r);
    EXPECT_EQ(r->GetPrevLink(), p);

    p->Kill(); // first top-level task: the next one becomes first
    sys->SweepKilled();
    EXPECT_EQ(sys->GetFirstTask(), r);
    EXPECT_EQ(r->GetPrevLink(), nullptr);

    Take();
    sys->ExecPhase2();
    EXPECT_EQ(Take(), (Ops{"7:U", "7:Upost"}));

    // Serials keep counting across deletions.
    EXPECT_EQ(Top()->GetSerial(), 8);
}

// The serials of a list, following the next links, and checking each previous link on the way.
std::vector<int32_t> Serials(PnTask* first, PnTask* prevOfFirst)
{
    std::vector<int32_t> out;
    PnTask* prev = prevOfFirst;
    for (PnTask* t = first; t; prev = t, t = t->GetNext()) {
        EXPECT_EQ(t->GetPrevLink(), prev) << t->GetSerial();
        out.push_back(t->GetSerial());
    }
    return out;
}

TEST_F(TaskTree, AppendingAfterTheLastTaskWasDeleted)
{
    using S = std::vector<int32_t>;
    RecTask* p = Top();     // 1
    Child(p);               // 2
    RecTask* c3 = Child(p); // 3
    RecTask* q = Top();     // 4

    delete c3; // the last child
    Child(p);  // 5
    EXPECT_EQ(Serials(p->GetFirstChild(), p), (S{2, 5}));

    p->KillChildren();
    sys->SweepKilled();
    EXPECT_EQ(p->GetFirstChild(), nullptr);
    Child(p); // 6: the only child again
    Child(p); // 7
    EXPECT_EQ(Serials(p->GetFirstChild(), p), (S{6, 7}));

    delete q; // the last top-level task
    Top();    // 8
    EXPECT_EQ(Serials(sys->GetFirstTask(), nullptr), (S{1, 8}));

    delete sys->GetFirstTask()->GetNext();
    delete sys->GetFirstTask();
    EXPECT_EQ(sys->GetFirstTask(), nullptr);
    Top(); // 9
    Top(); // 10
    EXPECT_EQ(Serials(sys->GetFirstTask(), nullptr), (S{9, 10}));
    Take();
}

TEST_F(TaskTree, KillChildrenGoesDeepestFirst)
{
    struct KillRec : RecTask {
        using RecTask::RecTask;
        void Kill() override
        {
            g_ops.push_back(std::to_string(GetSerial()) + ":kill");
            PnTask::Kill();
        }
    };
    RecTask* root = Top();          // 1
    KillRec* a = new KillRec(root); // 2
    new KillRec(a);                 // 3
    new KillRec(new KillRec(a));    // 4, and 5 below it
    new KillRec(root);              // 6
    root->KillChildren();
    EXPECT_EQ(Take(), (Ops{"3:kill", "5:kill", "4:kill", "2:kill", "6:kill"}));
    EXPECT_FALSE(root->IsKilled());
}

TEST_F(TaskTree, FindTaskAndFindLiveTask)
{
    RecTask* a = Top();       // 1
    RecTask* a1 = Child(a);   // 2
    RecTask* a11 = Child(a1); // 3
    RecTask* b = Top();       // 4
    RecTask* b1 = Child(b);   // 5

    EXPECT_EQ(PnTaskSystem::FindTask(b1, 3, nullptr), a11);
    EXPECT_EQ(PnTaskSystem::FindTask(a, 5, nullptr), b1);
    EXPECT_EQ(PnTaskSystem::FindTask(a, 1, a), a); // the start task counts
    EXPECT_EQ(PnTaskSystem::FindTask(a, 3, a1), a11);
    EXPECT_EQ(PnTaskSystem::FindTask(a, 4, a1), nullptr); // only below the start
    EXPECT_EQ(PnTaskSystem::FindTask(a, 99, nullptr), nullptr);
    EXPECT_EQ(PnTaskSystem::FindTask(nullptr, 1, nullptr), nullptr);

    a1->Kill();
    EXPECT_EQ(PnTaskSystem::FindTask(a, 2, nullptr), a1);
    EXPECT_EQ(PnTask::FindLiveTask(a, 2, nullptr), nullptr);
    EXPECT_EQ(PnTask::FindLiveTask(a, 3, nullptr), a11); // killed parent, live child
    EXPECT_EQ(PnTask::FindLiveTask(b, 5, b), b1);

    sys->SweepKilled();
    EXPECT_EQ(PnTaskSystem::FindTask(a, 2, nullptr), nullptr);
    EXPECT_EQ(PnTaskSystem::FindTask(a, 3, nullptr), nullptr);
}

TEST_F(TaskTree, DrawSubtreeWithAMarker)
{
    constexpr uint32_t kMarker = 0x00000100;
    RecTask* a = Top();              // 1
    RecTask* a1 = Child(a);          // 2
    RecTask* a2 = Child(a);          // 3
    Child(a1);                       // 4
    a->SetTaskFlags(PNTASK_SKIP_P3); // the main draw leaves this subtree to its owner
    a2->SetTaskFlags(kMarker);       // already drawn this round

    sys->ExecPhase3(); // the main draw knows nothing of the marker
    EXPECT_EQ(Take(), (Ops{"2:D", "4:D", "4:Dpost", "2:Dpost", "3:D", "3:Dpost"}));

    uint32_t atDraw = 0;
    a->on["D"] = [&atDraw](RecTask* self) { atDraw = self->GetTaskFlags(); };
    a->DrawSubtree(kMarker);
    EXPECT_EQ(Take(), (Ops{"1:D", "2:D", "4:D", "4:Dpost", "2:Dpost", "1:Dpost"}));
    EXPECT_EQ(atDraw, kMarker);                             // the marker stands in for 0x8000 while the draw runs
    EXPECT_EQ(a->GetTaskFlags(), PNTASK_SKIP_P3 | kMarker); // 0x8000 back, the marker stays
    EXPECT_EQ(a1->GetTaskFlags(), kMarker);
    EXPECT_EQ(sys->GetVisitCount(), 4 + 4); // advanced on from the phase, not restarted

    a->DrawSubtree(kMarker); // nothing drawn twice
    EXPECT_EQ(Take(), Ops{});

    a1->ClearTaskFlags(kMarker);
    a->DrawSubtree(kMarker);
    EXPECT_EQ(Take(), (Ops{"2:D", "2:Dpost"}));

    // With 0x8000 as the marker it behaves like the main draw and leaves no mark.
    a->ClearTaskFlags(PNTASK_SKIP_P3 | kMarker);
    a->DrawSubtree(PNTASK_SKIP_P3);
    EXPECT_EQ(Take(), (Ops{"1:D", "2:D", "4:D", "4:Dpost", "2:Dpost", "3:D", "3:Dpost", "1:Dpost"}));
    EXPECT_EQ(a->GetTaskFlags(), 0u);

    a->Kill();
    a->DrawSubtree(kMarker);
    EXPECT_EQ(Take(), Ops{});
}

TEST_F(TaskTree, TaskWithoutParentJoinsNoTree)
{
    RecTask* a = Top(); // 1
    Child(a);           // 2
    wztest::LogCapture log;
    RecTask* orphan = new RecTask(static_cast<PnTask*>(nullptr));
    EXPECT_TRUE(log.Contains("task parent must not be 0.\n"));
    EXPECT_EQ(orphan->GetTaskFlags(), PNTASK_SKIP_ALL);
    EXPECT_EQ(orphan->GetSystem(), nullptr);
    EXPECT_EQ(orphan->GetParent(), nullptr);
    EXPECT_EQ(orphan->GetPrevLink(), nullptr);
    EXPECT_EQ(sys->GetSerialCounter(), 2);

    // A task under it would have no system either: it joins no tree.
    RecTask* under = new RecTask(orphan);
    EXPECT_EQ(orphan->GetFirstChild(), nullptr);
    EXPECT_EQ(under->GetSystem(), nullptr);

    log.Clear();
    RecTask* noSys = new RecTask(static_cast<PnTaskSystem*>(nullptr));
    EXPECT_TRUE(log.Contains("task system must not be 0.\n"));
    EXPECT_EQ(noSys->GetTaskFlags(), PNTASK_SKIP_ALL);

    orphan->DrawSubtree(0x100);
    delete under;
    delete orphan;
    delete noSys;
    Take();
    EXPECT_EQ(sys->GetFirstTask(), a);
    EXPECT_EQ(a->GetNext(), nullptr);
    EXPECT_EQ(a->GetFirstChild()->GetSerial(), 2);
    sys->ExecPhase2();
    EXPECT_EQ(Take(), (Ops{"1:U", "2:U", "2:Upost", "1:Upost"}));
}

TEST_F(TaskTree, PurgeAndSystemDeletion)
{
    RecTask* a = Top();     // 1
    RecTask* a1 = Child(a); // 2
    Child(a1);              // 3
    RecTask* b = Top();     // 4
    a1->destroyable = 0;
    a1->Kill();
    b->Kill();
    sys->PurgeKilled(); // asks nobody
    EXPECT_EQ(Take(), (Ops{"2:~", "3:~", "4:~"}));
    EXPECT_EQ(a->GetFirstChild(), nullptr);
    EXPECT_EQ(a->GetNext(), nullptr);

    Child(a); // 5
    Top();    // 6
    delete sys;
    sys = nullptr;
    EXPECT_EQ(Take(), (Ops{"1:~", "5:~", "6:~"}));
}

} // namespace
