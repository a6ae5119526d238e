// pnsfd_test.cpp -- the movie system: one system, the table of 16, the kill-then-sweep deletion
#include "movie/pnsfd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "movie/sfd_testing.h"

namespace {

using wztest::LogCapture;
using wztest::SfdTest;

// The counters live outside the object so that a test can still read them after the sweep has
// deleted it.
struct Calls {
    int stop = 0, release = 0, update = 0;
};

class TestObject : public PnSfdBase {
public:
    explicit TestObject(Calls* c) : m_c(c) {}
    void ReleaseOutput() override { m_c->release++; }
    void Update() override { m_c->update++; }
    void Stop() override { m_c->stop++; }

private:
    Calls* m_c;
};

class SfdSystemTest : public SfdTest {};

TEST_F(SfdSystemTest, ASecondSystemIsRefusedAndTheFirstStays)
{
    PnSfdSystem* first = PnSfdSystemGet();
    EXPECT_EQ(PnSfdSystemCreate(60.0f, 2), 0);
    EXPECT_EQ(PnSfdSystemGet(), first);
    EXPECT_EQ(first->GetTag(), PNSFD_TAG_SYSTEM);

    // The running system has to go first, as a second create is refused. The one made below stays
    // for the fixture's teardown.
    PnSfdSystemDestroy();
    LogCapture log(3);
    ASSERT_EQ(PnSfdSystemCreate(59.94f, 1), 1);
    EXPECT_TRUE(log.Contains("\tV-Sync Hz       ... 59.940"));
    EXPECT_TRUE(log.Contains("\ttimer channel   ... 1"));
}

TEST_F(SfdSystemTest, TheSeventeenthObjectIsRefused)
{
    Calls c;
    std::vector<std::unique_ptr<TestObject>> objs;
    for (int i = 0; i < PNSFD_CAPACITY; i++) {
        objs.push_back(std::make_unique<TestObject>(&c));
        EXPECT_EQ(objs.back()->GetId(), uint32_t(i));
        EXPECT_FALSE(objs.back()->HasError());
    }
    LogCapture log;
    auto extra = std::make_unique<TestObject>(&c);
    EXPECT_TRUE(log.Contains("[pnsfd]err: cannot registe.\n"));
    EXPECT_TRUE(extra->HasError());
    // A refused object never reaches SetId, so it still has its initial id.
    EXPECT_EQ(extra->GetId(), 0xFFFFFFFFu);
    PnSfdSystemUpdate();
    EXPECT_EQ(c.update, PNSFD_CAPACITY); // the refused one is never updated
    // The table is full, yet this returns 1: Regist looks for the object itself before it looks
    // for a free slot.
    EXPECT_EQ(PnSfdSystemRegist(objs[3].get()), 1);
    EXPECT_TRUE(log.Contains("[pnsfd]war: registered twice.\n"));
    for (auto& o : objs) {
        o->SetTtl(-1); // deleted by the test, no TTL line
    }
    extra->SetTtl(-1);
}

TEST_F(SfdSystemTest, AKilledObjectIsDeletedByTheNextUpdate)
{
    Calls c;
    auto* o = new TestObject(&c);
    uint32_t id = o->GetId();
    EXPECT_EQ(PnSfdSystemIsRegisteredId(id), 1);
    LogCapture log;
    o->Kill();
    EXPECT_EQ(c.stop, 1);
    EXPECT_EQ(c.release, 1);
    // The TTL starts at 0, so this first update takes it to -1 and deletes the object. The empty
    // log below shows that the destructor had no TTL to complain about.
    PnSfdSystemUpdate();
    EXPECT_EQ(PnSfdSystemIsRegisteredId(id), 0);
    EXPECT_EQ(PnSfdSystemIsAnyRegistered(), 0);
    EXPECT_EQ(log.Text(), "");

    // A TTL of 2 delays the deletion by two updates.
    auto* late = new TestObject(&c);
    late->SetTtl(2);
    late->Kill();
    // The three updates take the TTL from 2 to 1, 0 and -1; only the last one deletes.
    PnSfdSystemUpdate();
    PnSfdSystemUpdate();
    EXPECT_EQ(PnSfdSystemIsAnyRegistered(), 1);
    PnSfdSystemUpdate();
    EXPECT_EQ(PnSfdSystemIsAnyRegistered(), 0);
    // Ids are not reused.
    TestObject next(&c);
    // The killed object had id, the late one id + 1, so this one gets id + 2 although the table
    // was empty again.
    EXPECT_EQ(next.GetId(), id + 2);
    next.SetTtl(-1);
}

TEST_F(SfdSystemTest, DeletingDirectlyLogsTheTtl)
{
    Calls c;
    auto* o = new TestObject(&c);
    LogCapture log;
    // Without Kill nothing counts the TTL down, so it is still 0 and the destructor warns, but it
    // unregisters all the same.
    delete o;
    EXPECT_EQ(log.Text().find("[pnsfd]war: TTL doesn't pass.<0>\n") != std::string::npos, true);
    EXPECT_EQ(PnSfdSystemIsAnyRegistered(), 0);
}

TEST_F(SfdSystemTest, DestroyDeletesKilledObjectsAndReportsLiveOnes)
{
    Calls c;
    auto* killed = new TestObject(&c);
    killed->Kill();
    auto* live = new TestObject(&c);
    LogCapture log;
    // The drain takes the killed object's TTL below zero before deleting it, hence no TTL line;
    // the live object is only reported.
    PnSfdSystemDestroy();
    EXPECT_FALSE(log.Contains("TTL"));
    EXPECT_TRUE(log.Contains("[pnsfd]err: PnSfdBase has not been deleted.\n"));
    // The live object is still its owner's to delete.
    live->SetTtl(-1);
    // With the system gone, the destructor's call to unregister finds no usable system and does
    // nothing.
    delete live;
    EXPECT_EQ(PnSfdSystemGet(), nullptr);
    PnSfdSystemUpdate(); // nothing without a system
    ASSERT_EQ(PnSfdSystemCreate(59.94f, 1), 1);
}

} // namespace
