// track_test.cpp -- tracks played frame by frame over scenes made by the writer: start delay,
// steps, events, repeats, follow-ups, layer switches, hooks, rebinding and the end
#include "anim/core/track.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "anim/core/spritequad.h"
#include "anim/scene/layerinstance.h"
#include "anim/scene/pof0.h"
#include "tools/anim/animwriter.h"

namespace {

// Plays small built scenes through CAnimTrack and checks what reaches the layers, the event
// callback and the hooks. A probe module and plain recording functions append to file-wide
// vectors, and the tests compare those with the track's clock, flags and layer lookups. The
// fixture sets up the registries, Play turns a description into an image, a data set and a bound
// track, and Frame runs one update, draw and step. The vectors outlive a test, so each has to be
// emptied before its contents are counted.
constexpr uint32_t kProbe = 5000; // records its calls
constexpr uint32_t kMover = 5001; // turns and moves the node

// One probe call as it happened: dt is what the track handed over, time is the module's own m_time
// at that moment, so a test can tell a zero-length evaluation from a real advance.
struct ProbeCall {
    char what; // 'U' update, 'D' draw
    int32_t node;
    float dt;
    float time;
};
std::vector<ProbeCall> g_calls;

// Notes the node id rather than the layer, so scenes that need to tell layers apart give their
// probe nodes different ids.
class CProbe : public CAnimModule {
public:
    CProbe(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n) { m_state |= ANIMMOD_HAS_DRAW; }
    void OnUpdate(AnimMatrix*, float dt) override { g_calls.push_back({'U', m_pElement->id, dt, m_time}); }
    void OnDraw(AnimMatrix*, float dt) override { g_calls.push_back({'D', m_pElement->id, dt, m_time}); }
};

// Leaves a matrix with both a turn and the position 5, 6, 7, so a follow-up test can see which of
// the two parts was handed over.
class CMover : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    void OnUpdate(AnimMatrix* m, float) override
    {
        AnimMatrix_RotateZ(m, 0x1000, nullptr);
        const AnimVec by = {5, 6, 7};
        Anim_PlaceByMode(m, 1, &by);
    }
};

CAnimModule* MakeProbe(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CProbe(e, l, n); }
CAnimModule* MakeMover(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CMover(e, l, n); }
uint32_t ProbeType() { return kProbe; }
uint32_t MoverType() { return kMover; }
// Ignores the node record; the tests need a drawable node of the registered kind, not one with
// particular contents.
CSpriteBase* MakeQuad(const AnimNodeRecord*) { return new CSpriteQuad(); }
// Must equal the default kind of ProbeNode and the kind given to the mover node, as the registry
// pairs this number with MakeQuad.
uint32_t QuadKind() { return 8; }

struct Event {
    uint32_t kind;
    float clock;
    uint32_t a, b;
};
std::vector<Event> g_events;
void RecordEvent(uint32_t kind, uint32_t clock, uint32_t a, uint32_t b)
{
    // The clock arrives as the bit pattern of a float. For 10.0 that is 0x41200000, which a
    // numeric cast would turn into 1092616192; bit_cast gives 10.0 back.
    g_events.push_back({kind, std::bit_cast<float>(clock), a, b});
}

std::vector<int32_t> g_hookA, g_hookB;
void HookA(int32_t i) { g_hookA.push_back(i); }
void HookB(int32_t i) { g_hookB.push_back(i); }
// Records nothing on purpose: it is only a third entry in the hook list, which remains after A and
// B are removed.
void HookC(int32_t) {}

// The game's runtime set-up around one scene: registries, a data set and a track on scene 0.
class TrackTest : public testing::Test {
protected:
    TrackTest() : m_runtime(2u << 20)
    {
        m_handlers = new CAnimHandlerRegistry();
        Anim_SetHandlerRegistry(m_handlers);
        m_nodes = new CAnimNodeRegistry(4096);
        m_nodes->Add(MakeQuad, QuadKind);
        Anim_SetNodeRegistry(m_nodes);
        m_modules = new CAnimModuleRegistry();
        Anim_RegisterModule(m_modules, MakeProbe, ProbeType);
        Anim_RegisterModule(m_modules, MakeMover, MoverType);
        Anim_SetModuleRegistry(m_modules);
        // Only these two vectors are emptied here; the hook and call-hook vectors are cleared by
        // the tests that use them.
        g_calls.clear();
        g_events.clear();
    }
    ~TrackTest() override
    {
        // The track goes before the data set it is bound to, and the set before the image it was
        // built over. The registries are taken out of the global slots before they are deleted, so
        // no slot refers to a deleted object. Deleting a null track or set is harmless.
        delete m_track;
        delete m_set;
        Anim_ForgetFixed(m_image.data());
        Anim_ClearModuleRegistry();
        Anim_ClearNodeRegistry();
        Anim_ClearHandlerRegistry();
        delete m_modules;
        delete m_nodes;
        delete m_handlers;
    }
    // Builds the scene and binds a track to its scene 0. Needs m_track and m_set to be free, since
    // it overwrites both pointers without deleting what they held.
    void Play(const AnimDataDesc& d)
    {
        // The image is kept in a member because the data set is made from its address; a local
        // would be gone when Play returns.
        m_image = AnimScene_Build(d);
        m_set = new CAnimDataSet(m_image.data(), static_cast<uint32_t>(m_image.size()));
        m_track = new CAnimTrack(1.0f);
        // Set before Bind, because layers created while binding already send their event.
        m_track->SetEventCallback(RecordEvent);
        ASSERT_EQ(m_track->Bind(m_set, 0, nullptr, nullptr), 1);
    }
    // One frame in the order the tests assume. The clock moves in Step, so the first frame
    // evaluates at 0 and leaves the clock at dt.
    void Frame(float dt = 1.0f)
    {
        m_track->Update(dt);
        m_track->Draw();
        m_track->Step();
    }
    // Counts updates of all probes together, draws left out, so it suits scenes with a single
    // probe node.
    int Updates() const
    {
        int n = 0;
        for (const ProbeCall& c : g_calls) {
            n += c.what == 'U';
        }
        return n;
    }
    static AnimNodeDesc ProbeNode(int32_t id, uint32_t kind = 8)
    {
        // One motion with one probe module that begins at 0.
        return AnimDesc_Node(id, kind, {AnimDesc_Motion(-1, {AnimDesc_Module(kProbe, 0.0f, -1.0f)})});
    }
    // A scene length of -1 is how the tests ask for a scene without an end; a positive length ends
    // the track when the clock reaches it.
    static AnimDataDesc OneLayer(float start, float sceneLength, AnimLayerDesc layer)
    {
        AnimDataDesc d;
        d.scenes = {AnimDesc_Scene(start, sceneLength, {layer})};
        return d;
    }

    // Declared first, so it is constructed before the registries are made and destroyed last,
    // after the image and after the destructor body has deleted the track and the set.
    AnimRuntimeScope m_runtime;
    CAnimHandlerRegistry* m_handlers;
    CAnimNodeRegistry* m_nodes;
    CAnimModuleRegistry* m_modules;
    AnimBytes m_image;
    CAnimDataSet* m_set = nullptr;
    CAnimTrack* m_track = nullptr;
};

} // namespace

TEST_F(TrackTest, StartDelayOf30FirstEvaluatesOnThe31stUpdate)
{
    Play(OneLayer(30.0f, -1.0f, AnimDesc_Layer(1, 1, {ProbeNode(1)})));
    EXPECT_EQ(m_track->m_tag, ANIM_TAG_VDTR);
    EXPECT_EQ(m_track->Bind(m_set, 0, nullptr, nullptr), 0); // bound already
    // Thirty frames of 1.0 use up the delay without one evaluation; the 31st update is the first
    // to reach the probe. The assertion stops at the first early update and names it.
    for (int i = 1; i <= 30; ++i) {
        Frame();
        ASSERT_EQ(Updates(), 0) << "update " << i;
    }
    Frame();
    EXPECT_EQ(Updates(), 1);
    EXPECT_EQ(m_track->m_flags & ANIMTRACK_STARTED, ANIMTRACK_STARTED);
}

TEST_F(TrackTest, SecondUpdateEvaluatesStillAndItsStepWaits)
{
    Play(OneLayer(0.0f, -1.0f, AnimDesc_Layer(1, 1, {ProbeNode(1)})));
    Frame();
    // Only an instance that asks for it is evaluated by a repeated update.
    m_track->GetLayer(1)->FirstInstance(0)->m_node.flags |= ANIMNODE_REEVALUATE;
    // Drops the calls of the opening frame, so that the two updates below are entries 0 and 1.
    g_calls.clear();
    m_track->Update(1.0f);
    // The later dt replaces the earlier one for the coming step. The clock stands at 1 after the
    // first frame, and the step adds 2, not 1 + 2, so it reaches 3.
    m_track->Update(2.0f);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].dt, 1.0f);
    EXPECT_EQ(g_calls[1].dt, 0.0f); // the repeat evaluates without moving
    const float clock = m_track->m_clock;
    m_track->Step();
    EXPECT_EQ(m_track->m_clock, clock + 2.0f); // the held step
    m_track->Update(1.0f);
    EXPECT_EQ(g_calls.back().time, 3.0f); // the module advanced by 1, then by 2
    m_track->Update(-5.0f);               // never negative
    // The negative dt counts as 0 and also replaces the 1.0 given just before, so this step leaves
    // the clock at 3.
    m_track->Step();
    EXPECT_EQ(m_track->m_clock, clock + 2.0f);
}

TEST_F(TrackTest, EventsFireInTableOrderAndTheSceneEndsAtItsLength)
{
    AnimDataDesc d = OneLayer(0.0f, 12.0f, AnimDesc_Layer(1, 0x021, {ProbeNode(1)}));
    // Each entry is a time and two arguments. The two entries at 10 share their time, so only
    // their place in the table decides which fires first.
    d.scenes[0].events = {{0.0f, 1, 2}, {10.0f, 3, 4}, {10.0f, 5, 6}};
    d.scenes[0].layers[0].rec.event1Arg1 = 70;
    Play(d);
    // The event at time 0 is not among these: keyframe events wait for a step, even when they are
    // due at once.
    ASSERT_EQ(g_events.size(), 1u); // the layer made at bind time
    EXPECT_EQ(g_events[0].kind, 1u);
    EXPECT_EQ(g_events[0].a, 70u);
    g_events.clear();
    // Stops as soon as the three events are in, with ten frames as the limit, so a track that
    // never fires fails the assertion below instead of looping on.
    for (int i = 0; i < 10 && g_events.size() < 3; ++i) {
        Frame();
    }
    ASSERT_EQ(g_events.size(), 3u);
    EXPECT_EQ(g_events[0].a, 1u);
    // The event due at 0 reports 1.0, because the callback gets the clock after the step has moved
    // it.
    EXPECT_EQ(g_events[0].clock, 1.0f);
    EXPECT_EQ(g_events[1].a, 3u);
    EXPECT_EQ(g_events[2].a, 5u);
    EXPECT_EQ(g_events[1].clock, 10.0f); // both in the same step
    EXPECT_EQ(g_events[2].clock, 10.0f);
    EXPECT_EQ(m_track->IsEnd(), 0);
    // From 10, two frames of 1.0 bring the clock to the scene length of 12, where the track ends.
    Frame();
    Frame();
    EXPECT_EQ(m_track->m_flags & ANIMOBJ_ENDED, ANIMOBJ_ENDED);
    // Polling that starts only now still learns that the track is over.
    EXPECT_EQ(m_track->IsEnd(), 1);
    const size_t calls = g_calls.size();
    Frame();
    // An ended track neither updates nor draws, so a further frame leaves the record as it was.
    EXPECT_EQ(g_calls.size(), calls);
}

TEST_F(TrackTest, RepeatCountThreeRunsTheLayerThreeTimes)
{
    AnimLayerDesc layer = AnimDesc_Layer(1, 0x021, {ProbeNode(1)});
    layer.rec.length = 4.0f;
    // The count includes the first run: 3 means three instances in all, not one and three repeats.
    layer.rec.repeatCount = 3;
    Play(OneLayer(0.0f, -1.0f, layer));
    // Three runs of length 4 need about 12 frames; 40 leave ample room for a fourth run to show up
    // if the count were not kept.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    int made = 0;
    // Kind 1 is sent when a layer instance is made, so counting it counts the runs, the one from
    // bind time included.
    for (const Event& e : g_events) {
        made += e.kind == 1;
    }
    EXPECT_EQ(made, 3);
    EXPECT_EQ(m_track->GetLayer(1), nullptr);
    EXPECT_EQ(m_track->IsLayerRunning(1), 0);
}

TEST_F(TrackTest, FollowUpsHandOverTheMatrixWithAndWithoutOrientation)
{
    for (uint32_t keep : {0u, 1u}) {
        SCOPED_TRACE(keep);
        AnimNodeDesc mover = AnimDesc_Node(1, 8, {AnimDesc_Motion(-1, {AnimDesc_Module(kMover, 0.0f, -1.0f)})});
        AnimLayerDesc first = AnimDesc_Layer(1, 1, {mover});
        first.rec.length = 2.0f;
        // The last field is the position of the layer in the scene, not its id: 1 picks the second
        // layer, whose id is 2. The middle field is the one under test, whether the orientation is
        // handed over too.
        first.follows = {{0x2, keep, 1}, {0x1, 0, 7}}; // the second names no layer: skipped
        AnimLayerDesc second = AnimDesc_Layer(2, 0, {ProbeNode(2)});
        AnimDataDesc d;
        d.scenes = {AnimDesc_Scene(0.0f, -1.0f, {first, second})};
        // Clears what the previous pass left, the track before its set, since Play overwrites both
        // pointers. On the first pass both are null.
        delete m_track;
        delete m_set;
        m_track = nullptr;
        m_set = nullptr;
        Play(d);
        // The second layer has start value 0 where the first has 1, so binding does not create it
        // and only the follow-up can.
        EXPECT_EQ(m_track->GetLayer(2), nullptr);
        Frame();
        // The first layer has length 2, so the second frame ends it and starts its follow-up.
        Frame();
        CAnimLayerInstance* follow = m_track->GetLayer(2);
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(m_track->GetLayer(1), nullptr); // ended, repeat 0
        EXPECT_TRUE(follow->m_status & ANIMLAYER_HAS_INITIAL);
        const AnimMatrix& h = follow->m_handover;
        // Elements 12 and 14 hold the x and z of the mover's position 5, 6, 7; they come along
        // with either setting.
        EXPECT_FLOAT_EQ(h.m[12], 5.0f);
        EXPECT_FLOAT_EQ(h.m[14], 7.0f);
        if (keep) {
            EXPECT_NE(h.m[1], 0.0f); // the turn came along
        } else {
            // Elements 0 and 1 are those of an identity matrix, although the mover had turned its
            // own.
            EXPECT_EQ(h.m[0], 1.0f); // only the position
            EXPECT_EQ(h.m[1], 0.0f);
        }
        Frame();
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.back().node, 2);
    }
}

TEST_F(TrackTest, LayerSwitchesSuspendResumeAndEnd)
{
    AnimLayerDesc a = AnimDesc_Layer(1, 1, {ProbeNode(1)});
    // Endless repeats. This matters at the end of the test, where a hard end must not start the
    // layer again.
    a.rec.repeatCount = -1;
    AnimLayerDesc b = AnimDesc_Layer(2, 0, {ProbeNode(2)});
    AnimDataDesc d;
    d.scenes = {AnimDesc_Scene(0.0f, -1.0f, {a, b})};
    Play(d);
    Frame();
    CAnimLayerInstance* first = m_track->GetLayer(1);
    ASSERT_NE(first, nullptr);
    // With -1 every layer matches, but without the restart argument only the one that is not
    // running is started.
    EXPECT_EQ(m_track->SetLayerActive(-1, 0), 1);
    EXPECT_EQ(m_track->GetLayer(1), first); // running: kept
    ASSERT_NE(m_track->GetLayer(2), nullptr);
    EXPECT_EQ(m_track->SetLayerActive(9, 0), 0);

    EXPECT_EQ(m_track->SuspendLayer(1), 1);
    g_calls.clear();
    Frame();
    Frame();
    int calls1 = 0;
    for (const ProbeCall& c : g_calls) {
        // Filtered by node, since layer 2 keeps running and goes on recording during these frames.
        calls1 += c.node == 1;
    }
    EXPECT_EQ(calls1, 0); // paused: neither evaluated in the frame's update, nor drawn, nor stepped
    EXPECT_EQ(m_track->ResumeLayer(1), 1);
    g_calls.clear();
    Frame();
    ASSERT_FALSE(g_calls.empty());
    // Layers are updated in scene order, so the resumed layer 1 comes first, before layer 2.
    EXPECT_EQ(g_calls.front().node, 1);
    // One frame was stepped before the suspension and the two suspended frames added nothing, so
    // the time is 1, not 3.
    EXPECT_EQ(g_calls.front().time, 1.0f); // it goes on where it stopped

    EXPECT_EQ(m_track->ClearLayerFlag(1), 1);
    // Clearing the flag takes the repeat emission bit out of the status and leaves the instance in
    // place.
    EXPECT_FALSE(m_track->GetLayer(1)->m_status & ANIMLAYER_REPEAT_EMISSION);
    EXPECT_EQ(m_track->SetLayerFlag(1), 1);
    EXPECT_EQ(m_track->EndLayer(1, 1), 1); // soft: only the repeat emission stops
    EXPECT_NE(m_track->GetLayer(1), nullptr);
    EXPECT_EQ(m_track->EndLayer(1, 0), 1); // hard: gone, and endless repeats do not restart here
    EXPECT_EQ(m_track->GetLayer(1), nullptr);
    EXPECT_NE(m_track->GetLayer(2), nullptr);
}

TEST_F(TrackTest, LayerHooksAndRebind)
{
    AnimDataDesc d;
    d.scenes = {
        AnimDesc_Scene(0.0f, 3.0f, {AnimDesc_Layer(1, 1, {ProbeNode(1)}), AnimDesc_Layer(2, 1, {ProbeNode(2)})})};
    Play(d);
    // The fixture does not empty the hook vectors, so they are cleared here.
    g_hookA.clear();
    g_hookB.clear();
    AnimTrack_AddLayerHook(HookA);
    AnimTrack_AddLayerHook(HookB);
    AnimTrack_AddLayerHook(HookC);
    Frame();
    // The hook gets the layer's position in the scene, 0 and 1, not the ids 1 and 2. One frame
    // makes four calls: both layers in the update, then both in the draw.
    EXPECT_EQ(g_hookA, (std::vector<int32_t>{0, 1, 0, 1})); // update, then draw
    EXPECT_TRUE(g_hookB.empty());                           // only the first hook is called
    AnimTrack_RemoveLayerHook(HookB);                       // not the first: A stays first
    Frame();
    EXPECT_EQ(g_hookA.size(), 8u);
    // With A and B gone HookC is the first in the list, so neither recorded vector may grow from
    // here on.
    AnimTrack_RemoveLayerHook(HookA);
    Frame(); // the track ends at 3
    EXPECT_EQ(g_hookA.size(), 8u);
    EXPECT_TRUE(g_hookB.empty());
    // The hook list belongs to no track and outlasts this test; null empties it, HookC included,
    // so later tests start without hooks.
    AnimTrack_RemoveLayerHook(nullptr);

    EXPECT_EQ(m_track->IsEnd(), 1);
    EXPECT_EQ(m_track->Rebind(), 1);
    // Compared as a whole, not by bit: started, ended and failed must all be gone after rebinding.
    EXPECT_EQ(m_track->m_flags, ANIMTRACK_BOUND);
    EXPECT_EQ(m_track->m_clock, 0.0f);
    EXPECT_NE(m_track->GetLayer(1), nullptr);
    EXPECT_EQ(m_track->IsEnd(), 0);
    Frame();
    EXPECT_EQ(m_track->m_clock, 1.0f);
    // A track that was never bound has nothing to rebind, refuses a null data set, and does not
    // count as ended.
    CAnimTrack* never = new CAnimTrack(1.0f);
    EXPECT_EQ(never->Rebind(), 0);
    EXPECT_EQ(never->Bind(nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(never->IsEnd(), 0);
    delete never;
}

TEST_F(TrackTest, IsEndOfAnEndlessSceneNeedsToHaveSeenItBusy)
{
    AnimLayerDesc layer = AnimDesc_Layer(1, 1, {ProbeNode(1)});
    layer.rec.length = 3.0f;
    Play(OneLayer(0.0f, -1.0f, layer));
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    EXPECT_EQ(m_track->IsEnd(), 0); // finished, but no call ever saw it busy
    // The first track goes before the second is bound, but the data set stays and serves both.
    delete m_track;
    m_track = new CAnimTrack(1.0f);
    m_track->Bind(m_set, 0, nullptr, nullptr);
    int ends = 0;
    for (int i = 0; i < 6; ++i) {
        Frame();
        // Polled each frame: the early calls find the layer busy and answer 0, and once it has
        // finished they answer 1. Only having seen it busy makes the difference from the first
        // half of the test.
        ends += m_track->IsEnd();
    }
    EXPECT_GT(ends, 0);
    EXPECT_EQ(m_track->IsEnd(), 1);
}

namespace {
std::vector<AnimTrackCall> g_trackCalls;
// Stores a copy, since the call is handed over only by reference.
void RecordTrackCall(const AnimTrackCall& c) { g_trackCalls.push_back(c); }
} // namespace

TEST_F(TrackTest, TheCallHookHearsEveryRequestAsAskedAlsoThoseThatMatchNoLayer)
{
    AnimDataDesc d;
    d.scenes = {AnimDesc_Scene(0.0f, -1.0f, {AnimDesc_Layer(1, 0, {ProbeNode(1)})})};
    g_trackCalls.clear();
    // Installed before Play, so the bind is the first call heard.
    const AnimTrackCallHook old = AnimTrack_SetCallHook(RecordTrackCall);
    Play(d);
    m_track->SetLayerActive(1, 1);
    m_track->SetElementValue(-1, 1, 4701);
    m_track->SuspendLayer(9); // no such layer: still heard
    m_track->EndLayer(1, 0);
    // The address is kept for comparison only; the object is deleted on the next line and never
    // reached through it.
    const CAnimTrack* track = m_track;
    delete m_track;
    m_track = nullptr;
    // Puts the previous hook back before any assertion that could leave the test, and checks in
    // the same call that ours was still installed.
    EXPECT_EQ(AnimTrack_SetCallHook(old), RecordTrackCall);
    m_track = new CAnimTrack(1.0f); // not heard: the hook is gone
    // An assertion rather than an expectation, because the loop below indexes the six expected
    // rows by the number of recorded calls.
    ASSERT_EQ(g_trackCalls.size(), 6u);
    // In order of the requests. The bind carries the scene as its layer, the start carries 1 for
    // restart, and the deletion carries -1, as it concerns no single layer.
    const struct {
        int32_t kind, layer, a, b;
    } want[] = {{ANIMTRACK_CALL_BIND, 0, 0, 0},        {ANIMTRACK_CALL_START, 1, 1, 0},
                {ANIMTRACK_CALL_ELEMENT, -1, 1, 4701}, {ANIMTRACK_CALL_SUSPEND, 9, 0, 0},
                {ANIMTRACK_CALL_END, 1, 0, 0},         {ANIMTRACK_CALL_DELETE, -1, 0, 0}};
    for (size_t i = 0; i < g_trackCalls.size(); i++) {
        const AnimTrackCall& c = g_trackCalls[i];
        EXPECT_EQ(c.track, track) << i;
        EXPECT_EQ(c.kind, want[i].kind) << i;
        EXPECT_EQ(c.layer, want[i].layer) << i;
        EXPECT_EQ(c.a, want[i].a) << i;
        EXPECT_EQ(c.b, want[i].b) << i;
    }
}
