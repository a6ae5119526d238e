// layerinstance_test.cpp -- layer and node instances played frame by frame by a track over
// scenes made by the writer: start delay and gating, emission, counts, hierarchies and links,
// lives and reaping, the layer's end, attach, motions, freezing, hostile numbers from the data
#include "anim/scene/layerinstance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/core/track.h"
#include "anim/draw/animvalue.h"
#include "anim/scene/animatorfamily.h"
#include "anim/scene/pof0.h"
#include "tools/anim/animwriter.h"

namespace {

// Type ids for the test modules. kTestModules hands them to the registry next to the animator
// family's own, so a new id must differ from the family's ids as well as from these three, and
// from 4242, which a test below uses as a type with no factory.
constexpr uint32_t kProbe = 5100;  // records its passes
constexpr uint32_t kMover = 5101;  // turns and moves the matrix by its parameters
constexpr uint32_t kFreeze = 5102; // freezes the instance in its first update

// One recorded pass. The values are copied when the module runs, so a record stays good after the
// matrix moves on or the instance is reaped.
struct Call {
    char what; // 'U' update, 'D' draw
    int32_t node;
    uint16_t index;
    float time;
    uint32_t state; // the module's window bits
    float at[3];    // the matrix's translation
};
// Global because the modules are made by plain function pointers and have no way to the fixture.
// The fixture clears it once per test; Play does not, so a test that plays several scenes or
// counts from a later point clears it itself.
std::vector<Call> g_calls;

class CProbe : public CAnimModule {
public:
    // Sets the draw bit itself; CMover and CFreeze have no OnDraw and leave it off.
    CProbe(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n) { m_state |= ANIMMOD_HAS_DRAW; }
    void OnUpdate(AnimMatrix* m, float) override { Record('U', m); }
    void OnDraw(AnimMatrix* m, float) override { Record('D', m); }
    // Keeps the node record's id, which Count filters by, and the module's time before this
    // frame's step.
    void Record(char what, const AnimMatrix* m)
    {
        g_calls.push_back({what, m_pElement->id, m_pNode->copyIndex, m_time, m_state, {m->m[12], m->m[13], m->m[14]}});
    }
};

// Words: angle (int, 16-bit units, turned about Z first), then x, y, z added to the position.
class CMover : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    // The block is raw 32-bit words, so the angle is read as an integer and the offsets by their
    // float bits. The turn does not bend the offset: from an identity matrix, Mover(0x2000, 5, 6,
    // 7) turns by 45 degrees and still ends at x = 5. The block is read without a check, so make
    // this module through Mover(), which supplies all four words.
    void OnUpdate(AnimMatrix* m, float) override
    {
        const auto* w = static_cast<const uint32_t*>(m_pParams);
        AnimMatrix_RotateZ(m, static_cast<int32_t>(w[0]), nullptr);
        const AnimVec by = {std::bit_cast<float>(w[1]), std::bit_cast<float>(w[2]), std::bit_cast<float>(w[3])};
        Anim_PlaceByMode(m, 1, &by);
    }
};

// Asks for the freeze in every update, not just the first. The freeze test relies on a repeated
// call keeping the matrix of the first one.
class CFreeze : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    void OnUpdate(AnimMatrix*, float) override { FreezeNodeMatrix(); }
};

// The recording drawable of kinds 0 and 8. Sub-node p: a quarter turn about Z at (10 p, 0, 0);
// the sub-node named n: a quarter turn at (0, n, 0).
int g_objects = 0;
// Counts its live objects in g_objects, so a test can see that reaped instances gave theirs back,
// and counts calls per object for the draw test. The provider in the attach test is one of these
// too and is included in the count.
class CRecObject : public CSpriteBase {
public:
    CRecObject() { ++g_objects; }
    ~CRecObject() override { --g_objects; }
    int32_t AttachResource(CAnimResource*) override { return 1; }
    int32_t GetPartMatrix(AnimMatrix* out, int32_t part) override { return Part(out, 10.0f * part, 0.0f); }
    int32_t GetPartMatrixByName(AnimMatrix* out, uint32_t name) override { return Part(out, 0.0f, float(name)); }
    // Parent times sub-node, in that order, so the sub-node lies in the parent's frame: part 2
    // under a parent at (1, 2, 3) without a turn comes out at (21, 2, 3). Swapping the factors
    // would turn the parent's position by the sub-node's quarter turn instead.
    int32_t GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix* in, int32_t part) override
    {
        AnimMatrix sub;
        GetPartMatrix(&sub, part);
        AnimMatrix_Multiply(out, in, &sub);
        return 1;
    }
    int32_t GetPartWorldMatrixByName(AnimMatrix* out, const AnimMatrix* in, uint32_t name) override
    {
        AnimMatrix sub;
        GetPartMatrixByName(&sub, name);
        AnimMatrix_Multiply(out, in, &sub);
        return 1;
    }
    void Apply() override { ++applies; }
    void Draw(uint32_t) override { ++draws; }
    void Tick() override { ++ticks; }
    void SetUV(uint32_t, float, float, float, float) override { ++fullRects; }
    void BeginUpdate() override { ++begins; }
    // The position is written after the turn and straight into the matrix, so the turn does not
    // affect it. Any number is accepted: part -1 would give x = -10, so a test that expects an
    // unmoved matrix for sub-node -1 shows that the caller did not apply it.
    static int32_t Part(AnimMatrix* out, float x, float y)
    {
        AnimMatrix_Identity(out);
        AnimMatrix_RotateZ(out, 0x4000, nullptr);
        out->m[12] = x;
        out->m[13] = y;
        return 1;
    }
    int applies = 0, draws = 0, ticks = 0, fullRects = 0, begins = 0;
};

CAnimModule* MakeProbe(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CProbe(e, l, n); }
CAnimModule* MakeMover(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CMover(e, l, n); }
CAnimModule* MakeFreeze(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CFreeze(e, l, n); }
CSpriteBase* MakeObject(const AnimNodeRecord*) { return new CRecObject(); }
// The constructor below passes the entry count 3 by hand; change it there when adding an entry.
const AnimModuleFactory kTestModules[] = {
    {MakeProbe, [] { return kProbe; }},
    {MakeMover, [] { return kMover; }},
    {MakeFreeze, [] { return kFreeze; }},
};

std::vector<float> g_emissions; // layer clocks of node emissions (event 2)
// The clock arrives as the bits of a float in an integer argument. Other kinds of event are
// dropped, so the list compares directly with the expected emission times.
void RecordEvent(uint32_t kind, uint32_t clock, uint32_t, uint32_t)
{
    if (kind == 2) {
        g_emissions.push_back(std::bit_cast<float>(clock));
    }
}

// Without params the module gets no parameter block. That suits the probe and the freeze, which
// read none, and is used on purpose for the light that must stay disabled.
AnimModuleDesc Module(uint32_t type, AnimBytes params = {})
{
    AnimModuleDesc m = AnimDesc_Module(type, 0.0f, -1.0f);
    m.params = std::move(params);
    return m;
}

// The brace list mixes an int and floats on purpose: each word keeps the bits of its own type, as
// CMover::OnUpdate reads them back.
AnimModuleDesc Mover(int32_t angle, float x, float y, float z)
{
    return Module(kMover, AnimParamWords({angle, x, y, z}));
}

// One motion with id -1 holds all the modules. Near and far minimum count get the same value, so
// the number of instances does not depend on the camera distance unless a test changes one of
// them.
AnimNodeDesc Node(int32_t id, uint32_t kind, std::vector<AnimModuleDesc> modules, float count = 1.0f)
{
    AnimNodeDesc n = AnimDesc_Node(id, kind, {AnimDesc_Motion(-1, std::move(modules))});
    n.rec.countMinNear = n.rec.countMinFar = count;
    return n;
}

AnimNodeDesc ProbeNode(int32_t id, uint32_t kind = 8, float count = 1.0f)
{
    return Node(id, kind, {Module(kProbe)}, count);
}

// Follows m_pNext, so it gives one sibling list without the children below it; null gives an empty
// vector. The pointers are borrowed from the layer and go stale once a step reaps an instance.
std::vector<CAnimNodeInstance*> Instances(const CAnimNodeInstance* first)
{
    std::vector<CAnimNodeInstance*> v;
    for (auto* s = const_cast<CAnimNodeInstance*>(first); s; s = s->m_pNext) {
        v.push_back(s);
    }
    return v;
}

// Puts up the runtime and the three registries, then plays scenes built in memory. A test calls
// Play, changes the new track if it needs to (position, colour, motion) and runs frames. Play
// replaces the image, data set and track, so such changes and all instance pointers last until the
// next Play.
class LayerInstanceTest : public testing::Test {
protected:
    LayerInstanceTest() : m_runtime(4u << 20)
    {
        // A fixed seed, so that tests drawing random counts, chances and lives see the same
        // sequence in each run.
        srand(7);
        m_handlers = new CAnimHandlerRegistry();
        Anim_SetHandlerRegistry(m_handlers);
        m_nodes = new CAnimNodeRegistry(4096);
        // Kinds 8 and 0 both make the recording object. Other kinds stay unregistered: the tests
        // use kind 5 for instances without an object.
        m_nodes->Add(MakeObject, [] { return 8u; });
        m_nodes->Add(MakeObject, [] { return 0u; });
        Anim_SetNodeRegistry(m_nodes);
        m_modules = new CAnimModuleRegistry();
        Anim_RegisterModules(m_modules, kTestModules, 3);
        uint32_t n = 0;
        const AnimModuleFactory* family = AnimAnimators_GetFactories(&n);
        Anim_RegisterModules(m_modules, family, n);
        Anim_SetModuleRegistry(m_modules);
        // These globals outlive the fixture, so what an earlier test left in them has to go before
        // anything is counted.
        g_calls.clear();
        g_emissions.clear();
        g_objects = 0;
    }
    // The track goes first, while the registries its modules and objects came from still exist.
    // The global registry pointers are then cleared before the registries are deleted, so that
    // they do not point at freed memory in between.
    ~LayerInstanceTest() override
    {
        Stop();
        Anim_ClearModuleRegistry();
        Anim_ClearNodeRegistry();
        Anim_ClearHandlerRegistry();
        delete m_modules;
        delete m_nodes;
        delete m_handlers;
    }
    // The track is deleted before the data set it is bound to. Both pointers are then nulled,
    // which makes a second call harmless: Play calls this before each scene and the destructor
    // once more. Anim_ForgetFixed gets the buffer's address while m_image still owns it, since
    // Play overwrites m_image right after and a later image may land on the same address.
    void Stop()
    {
        delete m_track;
        delete m_set;
        m_track = nullptr;
        m_set = nullptr;
        if (!m_image.empty()) {
            Anim_ForgetFixed(m_image.data());
        }
    }
    // The data set is given a pointer into m_image, not a copy made here, so the member must stay
    // untouched until Stop. A provider is borrowed and must outlive the track. A failing ASSERT_EQ
    // returns from this function, not from the test that called it.
    void Play(std::vector<AnimLayerDesc> layers, void* provider = nullptr)
    {
        Stop();
        AnimDataDesc d;
        d.scenes = {AnimDesc_Scene(0.0f, -1.0f, std::move(layers))};
        m_image = AnimScene_Build(d);
        m_set = new CAnimDataSet(m_image.data(), static_cast<uint32_t>(m_image.size()));
        m_track = new CAnimTrack(1.0f);
        m_track->SetEventCallback(RecordEvent);
        ASSERT_EQ(m_track->Bind(m_set, 0, provider, nullptr), 1);
    }
    // The order of a game frame. Update evaluates at the time reached so far, Draw shows it, and
    // Step then moves the clocks, so the first frame runs at time 0 and leaves the layer clock at
    // 1. Tests that look between the phases call the three themselves.
    void Frame(float dt = 1.0f)
    {
        m_track->Update(dt);
        m_track->Draw();
        m_track->Step();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Null once the layer has ended and gone, so List must not be used on a layer that may be
    // over.
    CAnimLayerInstance* Layer(int32_t id = 1) { return m_track->GetLayer(id); }
    std::vector<CAnimNodeInstance*> List(uint32_t node, int32_t layer = 1)
    {
        return Instances(Layer(layer)->FirstInstance(node));
    }
    // A negative node counts all nodes; 0 is a real id and is filtered like the others. The
    // comparison adds 0 or 1 per record.
    int Count(char what, int32_t node = -1) const
    {
        int n = 0;
        for (const Call& c : g_calls) {
            n += c.what == what && (node < 0 || c.node == node);
        }
        return n;
    }
    // Writes into the current track, so it has to come after Play, and counts from the next Update
    // on. Any turn in the track matrix is reset to identity.
    void SetTrackPosition(float x, float y, float z)
    {
        AnimMatrix_Identity(&m_track->m_env.matrix);
        m_track->m_env.matrix.m[12] = x;
        m_track->m_env.matrix.m[13] = y;
        m_track->m_env.matrix.m[14] = z;
    }

    // Declared first, so the runtime is built before the other members and destroyed after them.
    AnimRuntimeScope m_runtime;
    CAnimHandlerRegistry* m_handlers;
    CAnimNodeRegistry* m_nodes;
    CAnimModuleRegistry* m_modules;
    AnimBytes m_image;
    CAnimDataSet* m_set = nullptr;
    CAnimTrack* m_track = nullptr;
};

// Layer id 1, which is the default of Layer() and List().
AnimLayerDesc LayerOf(std::vector<AnimNodeDesc> nodes, uint32_t flags = 0x001)
{
    return AnimDesc_Layer(1, flags, std::move(nodes));
}

} // namespace

// ---- start, steps and gating ------------------------------------------------------------------------

TEST_F(LayerInstanceTest, StartDelayWaitsThreeUpdatesAndTheFourthEvaluates)
{
    AnimLayerDesc layer = LayerOf({ProbeNode(1)});
    layer.rec.startDelay = 3.0f;
    Play({layer});
    // Steps of 1 use up the delay of 3, and nothing is emitted or evaluated meanwhile.
    Frames(3);
    EXPECT_EQ(Count('U'), 0);
    EXPECT_FALSE(Layer()->m_flags & ANIMLAYER_STARTED);
    Frame();
    EXPECT_EQ(Count('U'), 1);
    EXPECT_EQ(Count('D'), 1);
    // The delay is not part of the layer's time: after four frames the clock stands at 1, not 4.
    EXPECT_EQ(Layer()->m_layer.clock, 1.0f);
    EXPECT_EQ(Layer()->m_tag, ANIM_TAG_VDBR);
    EXPECT_EQ(List(0)[0]->m_tag, ANIM_TAG_VDLF);
}

TEST_F(LayerInstanceTest, StepBelowOneHundredthAdvancesInstancesButNotTheLayer)
{
    AnimNodeDesc node = ProbeNode(1);
    // An interval gives the node a running timer to look at. It reaches 1 of 2 here, so no second
    // instance may appear.
    node.rec.emitInterval = 2.0f;
    Play({LayerOf({node})});
    Frame();
    // Two steps of 0.005 add up to 0.01 on the instance and its module (1 + 0.005 + 0.005 = 1.01).
    // The layer clock and the emission timer skip such steps altogether and do not collect them,
    // so both stay at exactly 1.
    Frame(0.005f);
    Frame(0.005f);
    CAnimNodeInstance* s = List(0)[0];
    EXPECT_FLOAT_EQ(s->m_clock, 1.01f);
    EXPECT_FLOAT_EQ(s->m_pModules->m_time, 1.01f);
    EXPECT_EQ(Layer()->m_layer.clock, 1.0f);
    EXPECT_EQ(Layer()->m_pTimers[0], 1.0f);
    EXPECT_EQ(List(0).size(), 1u);
}

TEST_F(LayerInstanceTest, PausedAndRepeatedUpdatesEvaluateOnlyInstancesThatAsk)
{
    Play({LayerOf({ProbeNode(1), ProbeNode(2)})});
    Frame();
    // The mark goes on node 1 alone, so node 2 shows what a repeated update does by default:
    // nothing.
    List(0)[0]->m_node.flags |= ANIMNODE_REEVALUATE;
    g_calls.clear();
    m_track->Update(1.0f);
    m_track->Update(1.0f); // a second update in the frame
    EXPECT_EQ(Count('U', 1), 2);
    EXPECT_EQ(Count('U', 2), 1);
    // Ends the frame so that the next Update counts as the first of a new one, and brings the
    // layer clock to 2.
    m_track->Step();

    EXPECT_EQ(m_track->SuspendLayer(1), 1);
    g_calls.clear();
    m_track->Update(1.0f);
    EXPECT_EQ(Count('U'), 0); // paused: the frame's first update stops there
    m_track->Update(1.0f);
    EXPECT_EQ(Count('U', 1), 1); // a repeated one still evaluates the instance that asks
    EXPECT_EQ(Count('U', 2), 0);
    m_track->Draw();
    m_track->Step();
    EXPECT_EQ(Count('D'), 0);
    // Still the value from before the pause: the paused step did not move the clock.
    EXPECT_EQ(Layer()->m_layer.clock, 2.0f);
}

// ---- emission -------------------------------------------------------------------------------------

TEST_F(LayerInstanceTest, EmissionByIntervalDurationAndRepeatFlag)
{
    struct Case {
        float interval, duration;
        bool repeat;
        std::vector<float> at;
    } cases[] = {
        {0.0f, -1.0f, true, {0.0f}},
        {10.0f, 25.0f, true, {0.0f, 10.0f, 20.0f}},
        {10.0f, 25.0f, false, {0.0f}}, // repeats stopped: only the first emission
        {10.0f, -1.0f, true, {0.0f, 10.0f, 20.0f, 30.0f, 40.0f}},
    };
    // The 45 frames run at layer times 0 to 44. With interval 10 and duration 25 the emissions
    // fall at 0, 10 and 20, and 30 is past the duration; without a duration 30 and 40 follow. An
    // interval of 0 emits once, not in every frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval + c.duration);
        AnimNodeDesc node = ProbeNode(1);
        node.rec.flags = ANIMNODEREC_EVENT;
        node.rec.emitStart = 0.0f;
        node.rec.emitInterval = c.interval;
        node.rec.emitDuration = c.duration;
        Play({LayerOf({node})});
        // Cleared before the first frame, and the first emission must still happen: the flag
        // governs repeats alone.
        if (!c.repeat) {
            m_track->ClearLayerFlag(1);
        }
        g_emissions.clear();
        Frames(45);
        EXPECT_EQ(g_emissions, c.at);
        // The instances have no end of life, so the list is as long as the number of emissions.
        EXPECT_EQ(List(0).size(), c.at.size());
    }
}

// The count is interpolated by squared distance between bandNear and bandFar. At (15, 5) that is
// 225 + 25 = 250, and (250 - 100) / (400 - 100) = 0.5, so the count is 4 + 0.5 * (8 - 4) = 6. With
// maxima of 6 and 10 the upper average is 8, and the result is 6, 7 or 8. A maximum of -1 means no
// spread.
TEST_F(LayerInstanceTest, CountBandInterpolatesBetweenNearAndFar)
{
    CAnimCamera* camera = Anim_GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const AnimVec eye = {0, 0, 0};
    AnimCamera_SetPosition(camera, &eye);
    struct Case {
        float x, y; // the layer's position: squared distance x^2 + y^2
        float maxNear, maxFar;
        int32_t low, high;
    } cases[] = {
        {5, 5, -1, -1, 4, 4},   // 50, below the band: the near count
        {15, 5, -1, -1, 6, 6},  // 250, half way: the average of 4 and 8
        {20, 15, -1, -1, 8, 8}, // 625, beyond: the far count
        {15, 5, 6, 10, 6, 8},   // drawn between the averages: 6 + a whole number below 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * c.x + c.y * c.y);
        AnimNodeDesc node = ProbeNode(1);
        node.rec.bandNear = 100.0f;
        node.rec.bandFar = 400.0f;
        node.rec.countMinNear = 4.0f;
        node.rec.countMinFar = 8.0f;
        node.rec.countMaxNear = c.maxNear;
        node.rec.countMaxFar = c.maxFar;
        node.rec.countMinNear = 4.0f;
        // One emission per frame and a life of one frame: Step reaps the old instances before the
        // next Update, so the list holds exactly one emission's count.
        node.rec.emitInterval = 1.0f;
        node.rec.lifeMin = 1.0f;
        Play({LayerOf({node})});
        SetTrackPosition(c.x, c.y, 0.0f);
        // Thirty draws, to give the random case a chance to leave its range. The list is read
        // between Update and Step, before the instances are reaped.
        for (int i = 0; i < 30; ++i) {
            m_track->Update(1.0f);
            const auto n = static_cast<int32_t>(List(0).size());
            EXPECT_GE(n, c.low);
            EXPECT_LE(n, c.high);
            m_track->Step();
        }
    }
}

// The chance runs from 100 percent at the near edge to 0 at the far edge, again by squared
// distance: 250 is half way, so 50 percent. Of 400 emissions about 200 then succeed, with a
// standard deviation of 10, and the limits 150 and 250 lie five deviations away.
TEST_F(LayerInstanceTest, ProbabilityBandInterpolatesTheChance)
{
    const AnimVec eye = {0, 0, 0};
    AnimCamera_SetPosition(Anim_GetCurrentCamera(), &eye);
    struct Case {
        float x, y;
        size_t low, high; // instances after 400 emissions
    } cases[] = {{5, 5, 400, 400}, {15, 5, 150, 250}, {20, 15, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        AnimNodeDesc node = ProbeNode(1);
        node.rec.bandNear = 100.0f;
        node.rec.bandFar = 400.0f;
        node.rec.probNear = 100.0f;
        node.rec.probFar = 0.0f;
        // One try per frame, and the instances stay, so the length of the list after 400 frames is
        // the number of successful emissions.
        node.rec.emitInterval = 1.0f;
        Play({LayerOf({node})});
        SetTrackPosition(c.x, c.y, 0.0f);
        Frames(400);
        const size_t n = List(0).size();
        EXPECT_GE(n, c.low);
        EXPECT_LE(n, c.high);
    }
}

// ---- hierarchies and links ----------------------------------------------------------------------------

TEST_F(LayerInstanceTest, HierarchicalLayerSpawnsUnderEachParentAndLinksByDepth)
{
    // In a hierarchical layer the order of the nodes is the depth: each of the 2 tops gets 3 mids,
    // each mid a leaf, and each leaf one of the last node. Reordering these descriptions changes
    // who is whose parent.
    AnimNodeDesc top = Node(1, 0, {Mover(0, 1, 2, 3)}, 2.0f);
    AnimNodeDesc mid = Node(2, 8, {Mover(0, 10, 0, 0)}, 3.0f);
    AnimNodeDesc leaf = ProbeNode(3);
    leaf.rec.flags = ANIMNODEREC_LINKED;
    leaf.rec.linkIndex = 0;
    AnimNodeDesc lost = ProbeNode(4); // a link index not below its depth makes no link
    lost.rec.flags = ANIMNODEREC_LINKED;
    lost.rec.linkIndex = 7;
    // 0x101 contains ANIMLAYERREC_HIERARCHY (0x100), which turns the node list into levels.
    Play({LayerOf({top, mid, leaf, lost}, 0x101)});
    Frame();
    const std::vector<CAnimNodeInstance*> tops = List(0);
    ASSERT_EQ(tops.size(), 2u);
    for (uint32_t b = 1; b < 4; ++b) {
        EXPECT_EQ(Layer()->FirstInstance(b), nullptr); // only list 0 is used
    }
    for (CAnimNodeInstance* t : tops) {
        const std::vector<CAnimNodeInstance*> mids = Instances(t->m_pFirstChild);
        ASSERT_EQ(mids.size(), 3u);
        for (CAnimNodeInstance* m : mids) {
            EXPECT_EQ(m->m_pParent, t);
            EXPECT_EQ(m->m_depth, 1);
            EXPECT_EQ(m->m_pRecord->id, 2);
            // Evaluated with the parent's matrix: (1, 2, 3) + (10, 0, 0).
            EXPECT_EQ(m->m_matrix.m[12], 11.0f);
            EXPECT_EQ(m->m_matrix.m[14], 3.0f);
            CAnimNodeInstance* leafInstance = m->m_pFirstChild;
            ASSERT_NE(leafInstance, nullptr);
            EXPECT_EQ(leafInstance->m_pLink, t); // the ancestor at depth 0
            // A linked child takes its target's matrix.
            EXPECT_EQ(leafInstance->m_matrix.m[12], 1.0f);
            CAnimNodeInstance* lostInstance = leafInstance->m_pFirstChild;
            ASSERT_NE(lostInstance, nullptr);
            EXPECT_EQ(lostInstance->m_pLink, nullptr);
        }
        // Each of the three mids under this top has one leaf, and each leaf links to the top. The
        // count has to match the live links exactly, because it stands for the instances whose
        // m_pLink must be dropped when the target goes.
        EXPECT_EQ(t->m_linkedBy, 3u);
    }
    // 2 tops * 3 mids * 1 leaf = 6 leaves.
    EXPECT_EQ(Count('U', 3), 6);
    EXPECT_EQ(Count('D', 3), 6);
    EXPECT_EQ(Count('D', 4), 0); // linked but without a target: not drawn
    // Children emit on their parent's clock: no second emission at interval 0.
    Frame();
    EXPECT_EQ(Instances(tops[0]->m_pFirstChild).size(), 3u);
}

// The child hangs on sub-node 2 of its parent's object rather than on the parent itself, so the
// parent needs a kind that makes an object. Sub-node 2 lies at (20, 0, 0) and the parent at (1, 2,
// 3), which gives (21, 2, 3) with or without combining.
TEST_F(LayerInstanceTest, ParentModeOneTakesTheParentObjectsSubNode)
{
    for (int32_t combine : {0, 1}) {
        SCOPED_TRACE(combine);
        AnimNodeDesc top = Node(1, 0, {Mover(0, 1, 2, 3)});
        AnimNodeDesc child = ProbeNode(2);
        child.rec.parentMode = 1;
        child.rec.parentCombine = combine;
        child.rec.parentSubNode = 2;
        Play({LayerOf({top, child}, 0x101)});
        Frame();
        CAnimNodeInstance* c = List(0)[0]->m_pFirstChild;
        ASSERT_NE(c, nullptr);
        // The sub-node (a quarter turn at (20, 0, 0)) in the parent's frame; without combining
        // only its position counts.
        EXPECT_FLOAT_EQ(c->m_matrix.m[12], 21.0f);
        EXPECT_FLOAT_EQ(c->m_matrix.m[13], 2.0f);
        // Element 0 is the cosine of the turn about Z: 0 after the sub-node's quarter turn, 1
        // without it. The tolerance allows for a computed cosine that is not exactly 0.
        EXPECT_NEAR(c->m_matrix.m[0], combine ? 0.0f : 1.0f, 1e-6f);
    }
}

// In a flat layer the link index is a node index, and the link goes to the first instance of that
// node. Both instances of node 2 therefore share one target, and the second instance of node 1
// gets none.
TEST_F(LayerInstanceTest, FlatLayerLinksByNodeAndIgnoresIndicesOutsideTheTable)
{
    AnimNodeDesc target = ProbeNode(1, 8, 2.0f);
    AnimNodeDesc linked = ProbeNode(2, 8, 2.0f);
    linked.rec.flags = ANIMNODEREC_LINKED;
    linked.rec.linkIndex = 0;
    AnimNodeDesc bad = ProbeNode(3);
    bad.rec.flags = ANIMNODEREC_LINKED;
    // Far beyond the four nodes of the layer, as -5 is below them: neither may be used to index
    // the lists.
    bad.rec.linkIndex = 2000000;
    // Copies the linked flag along with the rest, so the id and the index are all that differ.
    AnimNodeDesc negative = bad;
    negative.rec.id = 4;
    negative.rec.linkIndex = -5;
    Play({LayerOf({target, linked, bad, negative})});
    Frame();
    for (CAnimNodeInstance* s : List(1)) {
        EXPECT_EQ(s->m_pLink, List(0)[0]);
    }
    EXPECT_EQ(List(0)[0]->m_linkedBy, 2u);
    EXPECT_EQ(List(2)[0]->m_pLink, nullptr);
    EXPECT_EQ(List(3)[0]->m_pLink, nullptr);
    // Instances with a target are drawn; those flagged as linked but without one are kept and not
    // drawn.
    EXPECT_EQ(Count('D', 2), 2);
    EXPECT_EQ(Count('D', 3) + Count('D', 4), 0);
}

// ---- lives, reaping and the end ----------------------------------------------------------------------

TEST_F(LayerInstanceTest, LifeIsTheMinimumPlusWholeFramesOfTheSpread)
{
    struct Case {
        float min, max;
        float low, high;
    } cases[] = {{30, 40, 30, 40}, {30, -1, 30, 30}, {-1, 50, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        // With 300 draws from 11 equally likely values, the chance of missing one given end is
        // (10/11)^300, below one in a million million, so both ends can be demanded.
        AnimNodeDesc node = ProbeNode(1, 8, 300.0f);
        node.rec.lifeMin = c.min;
        node.rec.lifeMax = c.max;
        Play({LayerOf({node})});
        Frame();
        const std::vector<CAnimNodeInstance*> all = List(0);
        ASSERT_EQ(all.size(), 300u);
        bool sawLow = false, sawHigh = false;
        for (CAnimNodeInstance* s : all) {
            EXPECT_GE(s->m_life, c.low);
            EXPECT_LE(s->m_life, c.high);
            EXPECT_EQ(s->m_life, std::trunc(s->m_life));
            sawLow |= s->m_life == c.low;
            sawHigh |= s->m_life == c.high;
        }
        EXPECT_TRUE(sawLow && sawHigh);
    }
}

TEST_F(LayerInstanceTest, EndedParentStaysUntilItsChildrenAreGone)
{
    AnimNodeDesc top = ProbeNode(1);
    top.rec.lifeMin = 2.0f;
    AnimNodeDesc child = ProbeNode(2, 8, 2.0f);
    child.rec.lifeMin = 5.0f;
    Play({LayerOf({top, child}, 0x101)});
    // The parent's clock reaches its life of 2. It is marked as ended but stays linked, since its
    // children still point to it.
    Frames(2);
    ASSERT_EQ(List(0).size(), 1u);
    CAnimNodeInstance* parent = List(0)[0];
    EXPECT_TRUE(parent->m_flags & ANIMOBJ_ENDED);
    EXPECT_EQ(Instances(parent->m_pFirstChild).size(), 2u);
    g_calls.clear();
    Frames(2);
    EXPECT_EQ(Count('U', 1), 0); // ended: neither evaluated nor drawn
    // Two children in two frames, four updates: an ended parent does not stop them.
    EXPECT_EQ(Count('U', 2), 2 * 2);
    Frame(); // the children reach 5
    // Children and parent go in the same step. The parent was waiting for them alone, and the
    // object count of 0 shows that the drawables went with their instances.
    EXPECT_EQ(Layer()->HasInstances(), 0);
    EXPECT_EQ(g_objects, 0);
}

// A linked instance holds a bare pointer to its target. Reaping the target has to null it in each
// instance that links there, or the next evaluation would read freed memory.
TEST_F(LayerInstanceTest, ReapedLinkTargetLeavesNoLinkBehind)
{
    AnimNodeDesc target = ProbeNode(1);
    target.rec.lifeMin = 3.0f;
    AnimNodeDesc linked = ProbeNode(2, 8, 2.0f);
    linked.rec.flags = ANIMNODEREC_LINKED;
    linked.rec.linkIndex = 0;
    Play({LayerOf({target, linked})});
    Frames(2);
    EXPECT_EQ(List(1)[0]->m_pLink, List(0)[0]);
    Frame(); // the target ends and is reaped
    EXPECT_EQ(Layer()->FirstInstance(0), nullptr);
    for (CAnimNodeInstance* s : List(1)) {
        EXPECT_EQ(s->m_pLink, nullptr);
    }
    g_calls.clear();
    Frame();
    // Losing the target does not end the instances: both are still updated and merely no longer
    // drawn.
    EXPECT_EQ(Count('U', 2), 2);
    EXPECT_EQ(Count('D', 2), 0); // linked without a target: not drawn
}

// The layer ends when its clock reaches the length: 59 frames leave it at 59, and the sixtieth
// Step takes it to 60. The follow-up layer is made in that same Step and is given the last matrix
// of the first layer's instance.
TEST_F(LayerInstanceTest, LayerOfLength60EndsInTheStepReaching60AndHandsItsMatrixOver)
{
    AnimLayerDesc first = LayerOf({Node(1, 8, {Mover(0x1000, 5, 6, 7)})});
    first.rec.length = 60.0f;
    first.follows = {{0x2, 1, 1}};
    AnimLayerDesc second = AnimDesc_Layer(2, 0, {ProbeNode(2)});
    Play({first, second});
    Frames(59);
    ASSERT_NE(Layer(1), nullptr);
    EXPECT_EQ(Layer(1)->m_layer.clock, 59.0f);
    // The last frame is split so that the matrix can be read after its Update and before the Step
    // that deletes the layer.
    m_track->Update(1.0f);
    m_track->Draw();
    CAnimLayerInstance* ending = Layer(1);
    // A copy, not a reference: both the layer and this instance are gone after the Step, and the
    // ending pointer is stale from there on.
    const AnimMatrix last = ending->FirstInstance(0)->m_matrix;
    m_track->Step();
    EXPECT_EQ(Layer(1), nullptr); // ended in this step (and gone: no repeats)
    ASSERT_NE(Layer(2), nullptr);
    // Read before the second layer has had an Update, so this is the matrix as it was handed over.
    const AnimMatrix& h = Layer(2)->m_handover;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(h.m[i], last.m[i]) << i;
    }
    EXPECT_EQ(h.m[12], 5.0f);
    EXPECT_NE(h.m[1], 0.0f); // with its turn
}

// ---- attach ---------------------------------------------------------------------------------------------

TEST_F(LayerInstanceTest, AttachToTheProviderBySubNodeIndexOrName)
{
    struct Case {
        uint32_t mode;
        int32_t subNode;
        uint32_t name;
        uint32_t keep;
        float x, y;
        float m0; // element 0: 1 without the sub-node's turn
    } cases[] = {
        {0, 2, 0, 0, 1, 2, 1},  // no attach: the track matrix
        {1, 2, 0, 0, 21, 2, 1}, // the sub-node's position
        {1, 2, 0, 1, 21, 2, 0}, // and its turn
        {3, -1, 7, 0, 1, 9, 1}, // by name, any mode but 0 and 2
        {1, -1, 0, 1, 1, 2, 1}, // no sub-node: nothing
    };
    // Borrowed by each track in the loop. The last Play below has no provider and replaces the
    // track that still refers to this one, before the object goes out of scope.
    CRecObject provider;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.subNode * 10 + c.keep);
        AnimLayerDesc layer = LayerOf({ProbeNode(1)});
        layer.rec.attachMode = c.mode;
        layer.rec.subNode = c.subNode;
        layer.rec.subNodeName = c.name;
        layer.rec.keepRotation = c.keep;
        Play({layer}, &provider);
        SetTrackPosition(1, 2, 3);
        Frame();
        const AnimMatrix& m = Layer()->m_layer.matrix;
        EXPECT_FLOAT_EQ(m.m[12], c.x);
        EXPECT_FLOAT_EQ(m.m[13], c.y);
        EXPECT_FLOAT_EQ(m.m[14], 3.0f);
        EXPECT_NEAR(m.m[0], c.m0, 1e-6f);
        // Set in all cases, even where the mode or the missing sub-node leaves the matrix alone,
        // so modules can reach the provider regardless.
        EXPECT_EQ(Layer()->m_layer.attach, &provider);
    }
    // Without a provider the matrix stays the track's.
    AnimLayerDesc layer = LayerOf({ProbeNode(1)});
    layer.rec.attachMode = 1;
    layer.rec.subNode = 2;
    Play({layer});
    SetTrackPosition(1, 2, 3);
    Frame();
    EXPECT_EQ(Layer()->m_layer.matrix.m[12], 1.0f);
}

// attachLayer is a position in the track's layers, not a layer id: 0 means the leader, whose id is
// 1. The leader is turned by 45 degrees at (5, 6, 7), so its sub-node 1 at (10, 0, 0) comes out at
// x = 5 + 10 * cos 45 = 12.07.
TEST_F(LayerInstanceTest, AttachToAnotherLayersFirstInstance)
{
    struct Case {
        int32_t index;
        int32_t subNode;
        uint32_t keep;
        float x;
        bool turned;
    } cases[] = {
        {0, -1, 0, 5, false},                  // its matrix without the turn
        {0, -1, 1, 5, true},                   // with it
        {0, 1, 0, 5 + 10 * 0.70710678f, true}, // the sub-node's position in its turned frame
        {7, -1, 1, 0, false},                  // no such layer: the layer keeps its own matrix
        {-1, -1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 100 + c.subNode * 10 + int32_t(c.keep));
        AnimLayerDesc leader = AnimDesc_Layer(1, 1, {Node(1, 8, {Mover(0x2000, 5, 6, 7)})});
        AnimLayerDesc follower = AnimDesc_Layer(2, 1, {ProbeNode(2)});
        follower.rec.attachMode = 2;
        follower.rec.attachLayer = c.index;
        follower.rec.subNode = c.subNode;
        follower.rec.keepRotation = c.keep;
        // The leader comes first, and the follower shows the leader's matrix of this very frame
        // after a single Frame.
        Play({leader, follower});
        Frame();
        const AnimMatrix& m = Layer(2)->m_layer.matrix;
        EXPECT_NEAR(m.m[12], c.x, 1e-3f); // the graphics core's polynomial sine
        // Element 1 is the sine of the turn: about 0.71 for 45 degrees and 0 without a turn, so
        // 0.1 separates the two cases.
        EXPECT_EQ(std::fabs(m.m[1]) > 0.1f, c.turned);
        if (c.index == 0) {
            EXPECT_EQ(Layer(2)->m_layer.attach, Layer(1)->FirstInstance(0)->m_node.node);
        }
    }
}

// ---- motions, freezing and broken chains ------------------------------------------------------------

TEST_F(LayerInstanceTest, MotionSwitchTakesTheBaseMatrixOfItsMode)
{
    struct Case {
        uint32_t mode, keep;
        float x;
        bool turned;
    } cases[] = {
        {0, 0, 0, false}, // no base: the parent's matrix again
        {1, 0, 5, false}, // the position where the switch happened, not the turn
        {1, 1, 5, true},
        {2, 0, 35, false}, // times the object's sub-node 3: (30, 0, 0) in the instance's frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.keep);
        AnimNodeDesc node =
            AnimDesc_Node(1, 8, {AnimDesc_Motion(1, {Mover(0, 5, 6, 7)}), AnimDesc_Motion(2, {Module(kProbe)})});
        if (c.turned) {
            node.motions[0] = AnimDesc_Motion(1, {Mover(0x2000, 5, 6, 7)});
        }
        node.motions[1].rec.baseMode = c.mode;
        node.motions[1].rec.keepRotation = c.keep;
        node.motions[1].rec.subNode = 3;
        Play({LayerOf({node})});
        Frame();
        // Layer 1, node id 1, motion 2. Set between two frames, so the first motion has played
        // exactly once and left a matrix to start from.
        m_track->SetElementValue(1, 1, 2);
        Frame();
        CAnimNodeInstance* s = List(0)[0];
        EXPECT_EQ(s->m_motionId, 2);
        // Motion 1 has no probe, so the one update recorded comes from motion 2 and proves that
        // its chain was built and run.
        ASSERT_EQ(Count('U'), 1);
        EXPECT_NEAR(s->m_matrix.m[12], c.x, 1e-5f);
        EXPECT_EQ(std::fabs(s->m_matrix.m[1]) > 0.1f, c.turned);
        g_calls.clear();
    }
}

// The change is made before any instance exists, so it has to be kept in the node's slot. With
// interval 2, three frames emit at 0 and 2, and both instances must start on motion 2.
TEST_F(LayerInstanceTest, SetElementValueReachesLaterInstancesOfTheNode)
{
    AnimNodeDesc node = AnimDesc_Node(1, 8, {AnimDesc_Motion(1, {}), AnimDesc_Motion(2, {Module(kProbe)})});
    node.rec.emitInterval = 2.0f;
    Play({LayerOf({node})});
    m_track->SetElementValue(1, 1, 2);
    m_track->SetElementValue(1, 9, 1); // no such node
    Frames(3);
    const std::vector<CAnimNodeInstance*> all = List(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->m_motionId, 2);
    EXPECT_EQ(all[1]->m_motionId, 2);   // spawned after the change
    EXPECT_EQ(all[0]->SetMotion(5), 0); // no such motion: nothing changes
    EXPECT_EQ(all[0]->m_motionId, 2);
}

// A fresh slot holds the pair (0, 0): a new instance of a node with id 0 starts on that node's
// motion 0 although the game set nothing; a node of another id keeps its first motion.
TEST_F(LayerInstanceTest, AFreshSlotStartsANodeOfIdZeroOnItsMotionZero)
{
    // Motion 0 is second in the list and alone has a probe, so a recorded update shows that the
    // slot's motion was taken rather than the first one.
    AnimNodeDesc zero = AnimDesc_Node(0, 8, {AnimDesc_Motion(5, {}), AnimDesc_Motion(0, {Module(kProbe)})});
    AnimNodeDesc other = AnimDesc_Node(1, 8, {AnimDesc_Motion(5, {}), AnimDesc_Motion(0, {Module(kProbe)})});
    Play({LayerOf({zero, other})});
    Frame();
    ASSERT_EQ(List(0).size(), 1u);
    ASSERT_EQ(List(1).size(), 1u);
    EXPECT_EQ(List(0)[0]->m_motionId, 0);
    EXPECT_NE(List(1)[0]->m_motionId, 0);
    EXPECT_EQ(Count('U', 0), 1);
    EXPECT_EQ(Count('U', 1), 0);
}

TEST_F(LayerInstanceTest, FreezeKeepsThatFramesParentMatrix)
{
    // The freeze comes before the probe in the chain and runs once in each of the three frames.
    Play({LayerOf({Node(1, 8, {Module(kFreeze), Module(kProbe)})})});
    SetTrackPosition(3, 0, 0);
    Frame();
    // Moved after the first frame: an instance that still followed the track would end at 50.
    SetTrackPosition(50, 0, 0);
    Frames(2);
    CAnimNodeInstance* s = List(0)[0];
    EXPECT_EQ(s->m_matrix.m[12], 3.0f);
    ASSERT_NE(s->m_pFrozen, nullptr);
    // The drawable must follow the frozen matrix too, or it would be drawn away from its instance.
    EXPECT_EQ(static_cast<CRecObject*>(s->m_node.node)->m_matrix.m[12], 3.0f);
}

TEST_F(LayerInstanceTest, UnregisteredTypeLeavesTheInstanceBrokenWithoutModules)
{
    // The probe before the unknown type could be built on its own, but the chain is all or
    // nothing: when 4242 finds no factory the modules already made are dropped as well.
    Play({LayerOf({Node(1, 8, {Module(kProbe), Module(4242)}), Node(2, 5, {Module(kProbe)})})});
    Frames(2);
    CAnimNodeInstance* broken = List(0)[0];
    EXPECT_TRUE(broken->m_flags & ANIMOBJ_FAILED);
    EXPECT_EQ(broken->m_pModules, nullptr);
    EXPECT_EQ(Count('U', 1), 0);
    // A broken instance refuses any motion, even -1, which otherwise picks the node's first one.
    EXPECT_EQ(broken->SetMotion(-1), 0);
    auto* object = static_cast<CRecObject*>(broken->m_node.node);
    // The object was made and is still held by the instance, but an instance with a broken chain
    // is not drawn.
    EXPECT_EQ(object->draws, 0);
    // Kind 5 has no create function here: the instance runs without an object.
    CAnimNodeInstance* bare = List(1)[0];
    EXPECT_EQ(bare->m_node.node, nullptr);
    EXPECT_EQ(Count('U', 2), 2);
}

// Alpha below 1 makes an object translucent by itself. Node flag 0x100 adds render flag 0x20, and
// also translucency with blend words 0 and 0x8 but not with 0x3. A hidden node sets
// SPRITE_RF_NO_QUAD for both kinds, yet stops the draw call for kind 0 alone; a kind 8 object is
// still drawn.
TEST_F(LayerInstanceTest, ObjectsAreColouredAppliedTickedAndDrawnByTheirFlags)
{
    struct Case {
        uint32_t kind, flags, blend;
        float alpha;
        int draws;
        uint32_t renderFlags; // of 0x20 | 0x08 | 0x20000
    } cases[] = {
        {8, 0, 0, 1.0f, 2, 0},
        {8, 0, 0, 0.5f, 2, SPRITE_RF_TRANSLUCENT},
        {8, 0x100, 0, 1.0f, 2, 0x20 | SPRITE_RF_TRANSLUCENT},
        {8, 0x100, 0x3, 1.0f, 2, 0x20},
        {8, 0x100, 0x8, 1.0f, 2, 0x20 | SPRITE_RF_TRANSLUCENT},
        {8, ANIMNODEREC_HIDDEN, 0, 1.0f, 2, SPRITE_RF_NO_QUAD},
        {0, ANIMNODEREC_HIDDEN, 0, 1.0f, 0, SPRITE_RF_NO_QUAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.flags + c.blend);
        AnimNodeDesc node = ProbeNode(1, c.kind);
        node.rec.flags = c.flags;
        node.rec.blendWord = c.blend;
        Play({LayerOf({node})});
        // Set after Play, which makes a new track with its own colour.
        m_track->m_env.colour[3] = c.alpha;
        Frames(2);
        auto* object = static_cast<CRecObject*>(List(0)[0]->m_node.node);
        EXPECT_EQ(object->draws, c.draws);
        // Masked to the three bits under test, since the object may carry others.
        EXPECT_EQ(object->m_renderFlags & (0x20 | SPRITE_RF_TRANSLUCENT | SPRITE_RF_NO_QUAD), c.renderFlags);
        EXPECT_EQ(object->m_colour[3], c.alpha);
        EXPECT_EQ(object->applies, 2);
        EXPECT_EQ(object->ticks, 2);
        // Kind 8 gets its texture rectangle set once per frame, and kind 0 gets BeginUpdate
        // instead.
        EXPECT_EQ(c.kind == 8 ? object->fullRects : object->begins, 2);
    }
}

// The view test needs the instance's matrix, which does not exist before the first evaluation. The
// first frame therefore updates and draws it wherever it is; from then on the matrix is known to
// be out of view and frames two and three skip both passes, which leaves the counts at 1 rather
// than 3.
TEST_F(LayerInstanceTest, FreshInstanceIsEvaluatedEvenWhenCulledByView)
{
    AnimNodeDesc node = ProbeNode(1);
    node.rec.flags = 0x00C;
    Play({LayerOf({node})});
    SetTrackPosition(100000, 0, 0); // far beside the camera's view
    Frames(3);
    EXPECT_EQ(Count('U'), 1); // only while fresh
    EXPECT_EQ(Count('D'), 1);
    EXPECT_TRUE(List(0)[0]->m_state & ANIMINST_OUT_OF_VIEW);
}

// ---- the animator family's receiver and light --------------------------------------------------------

TEST_F(LayerInstanceTest, SpeedInputSumsTheInputsSinceTheLastStep)
{
    Play({LayerOf({Node(1, 8, {Module(ANIMMOD_TYPE_SPEED_INPUT), Module(kProbe)})})});
    Frame();
    CAnimNodeInstance* s = List(0)[0];
    CAnimModule* speed = s->m_pModules;
    EXPECT_EQ(speed->m_tag, VqTag("MTRN"));
    // A speed of 0 counts as a speed, because ANIMNODE_OWN_SPEED is set. Without that flag the
    // instance would move by the plain frame step.
    EXPECT_EQ(s->m_node.speed, 0.0f); // no input: the instance stands
    EXPECT_TRUE(s->m_node.flags & ANIMNODE_OWN_SPEED);
    speed->OnInput(0, 1.5f);
    speed->OnInput(0, 0.5f);
    speed->OnInput(1, 9.0f); // other indices are ignored
    m_track->Update(1.0f);
    EXPECT_EQ(s->m_node.speed, 2.0f);
    m_track->Step();
    EXPECT_EQ(s->m_clock, 2.0f); // the first step stood still
    EXPECT_EQ(s->m_pModules->m_pNext->m_time, 2.0f);
    // A sum below zero differs from no input at all: it keeps the last speed of 2, while an empty
    // sum sets 0, as the update after the next step shows.
    speed->OnInput(0, -1.0f);
    m_track->Update(1.0f);
    EXPECT_EQ(s->m_node.speed, 2.0f); // a negative sum leaves it
    m_track->Step();
    m_track->Update(1.0f);
    EXPECT_EQ(s->m_node.speed, 0.0f); // nothing since the step
    // Removing the module has to take the flag back, or the instance would keep running at a speed
    // that nothing updates any more.
    s->ClearModules();
    EXPECT_FALSE(s->m_node.flags & ANIMNODE_OWN_SPEED);
}

TEST_F(LayerInstanceTest, NodeLightsTakeFreeViewSlots)
{
    AnimModuleDesc own = Module(ANIMMOD_TYPE_NODE_LIGHT, AnimParamWords({0, 0, 0.5f, 0.25f, 1.0f}));
    AnimModuleDesc node = Module(ANIMMOD_TYPE_NODE_LIGHT, AnimParamWords({0, 1, 0.0f, 0.0f, 0.0f}));
    AnimModuleDesc none = Module(ANIMMOD_TYPE_NODE_LIGHT);
    // Order matters here: the first light runs before the mover and sees x = 0, the second runs
    // after it and sees x = 4. The third has no parameters and must not take a slot.
    Play({LayerOf({Node(1, 8, {own, Mover(0, 4, 5, 6), node, none})})});
    m_track->m_env.colour[3] = 0.75f;
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    // What the slots held before: the kind-2 light leaves the values and the first vector alone.
    for (uint32_t i = 0; i < 2; ++i) {
        // Marks both slots with values the lights would not write, so that a field left alone can
        // be told from one set to 0.
        root->m_pSlots[i].params[0] = 9.0f;
        root->m_pSlots[i].position[0] = 7.0f;
    }
    Frame();
    const AnimViewSlot& a = root->m_pSlots[0];
    const AnimViewSlot& b = root->m_pSlots[1];
    EXPECT_EQ(a.inUse, 1u);
    EXPECT_EQ(a.type, 2u);
    EXPECT_EQ(a.direction[0], 0.0f); // the second vector: the position before the mover
    EXPECT_EQ(a.colour[0], 0.5f);
    EXPECT_EQ(a.colour[2], 1.0f);
    // The light's own colour has three words, so the fourth component comes out as 0; the second
    // light takes the node's colour with its alpha of 0.75.
    EXPECT_EQ(a.colour[3], 0.0f);
    EXPECT_EQ(b.inUse, 1u);
    EXPECT_EQ(b.direction[0], 4.0f);
    EXPECT_EQ(b.direction[3], 1.0f);
    EXPECT_EQ(b.position[0], 7.0f);
    EXPECT_EQ(b.params[0], 9.0f);
    EXPECT_EQ(b.colour[3], 0.75f);          // the node's colour
    EXPECT_EQ(root->m_pSlots[2].inUse, 0u); // no parameter block disables the module
    CAnimModule* light = List(0)[0]->m_pModules;
    EXPECT_EQ(light->m_tag, VqTag("MSLD"));
    EXPECT_TRUE(light->m_state & ANIMMOD_HAS_DRAW);
}

// The helpers must refuse addresses outside the parameter data instead of reading them, and their
// random draws must repeat. The probe's block has three words; word 1 refers to a list of two
// keys, of 8 and 4 bytes, and word 2 to a plain block.
TEST_F(LayerInstanceTest, FamilyConventionsDrawAndReadOnlyInsideTheData)
{
    AnimModuleDesc probe = Module(kProbe, AnimParamWords({7, 0, 0}));
    probe.refs = {{1, true, {AnimParamWords({1.0f, 2.0f}), AnimParamWords({3.0f})}}, {2, false, {AnimParamWords({9})}}};
    Play({LayerOf({Node(1, 8, {probe}, 3.0f)})});
    Frame();
    const std::vector<CAnimNodeInstance*> all = List(0);
    CAnimModule* m = all[1]->m_pModules;
    EXPECT_EQ(AnimModule_ParamBytes(m) % 4, 0u);
    EXPECT_GE(AnimModule_ParamBytes(m), 12u);
    const auto* words = static_cast<const uint32_t*>(m->m_pParams);
    // Once the data is loaded the word holds the list's address in 32 bits, so it is widened
    // before the cast.
    const auto* list = reinterpret_cast<const AnimKeyList*>(uintptr_t(words[1]));
    EXPECT_EQ(AnimModule_KeyCount(m, list), 2u);
    const auto* k0 = static_cast<const float*>(AnimModule_Key(m, list, 0, 8));
    ASSERT_NE(k0, nullptr);
    EXPECT_EQ(k0[1], 2.0f);
    // The second key holds a single float, so 4 bytes is the size to ask for.
    EXPECT_EQ(AnimModule_Key(m, list, 1, 4) != nullptr, true);
    EXPECT_EQ(AnimModule_Key(m, list, 2, 4), nullptr);                             // past the count
    EXPECT_EQ(AnimModule_Key(m, list, 1, AnimModule_ParamBytes(m) + 64), nullptr); // past the data
    const uint32_t raw = 12;                                                       // an offset never relocated
    EXPECT_EQ(AnimModule_KeyCount(m, reinterpret_cast<const AnimKeyList*>(uintptr_t(raw))), 0u);
    // The four bytes from offset 2 lie inside the block, so it is the alignment that gets them
    // refused.
    EXPECT_FALSE(AnimModule_InData(m, reinterpret_cast<const uint8_t*>(m->m_pParams) + 2, 4)); // misaligned

    // Table modes repeat per clock frame and spawn index; the spawn index changes the draw.
    CAnimModule* other = all[2]->m_pModules;
    EXPECT_EQ(AnimModule_Draw(m, 0, 0, 2.0f, 4.0f), AnimModule_Draw(m, 0, 0, 2.0f, 4.0f));
    // An offset of 1 on the second instance gives the same value as 0 on the third: offset and
    // spawn index are added before the table is read.
    EXPECT_EQ(AnimModule_Draw(m, 0, 1, 2.0f, 4.0f), AnimModule_Draw(other, 0, 0, 2.0f, 4.0f));
    // A table value t is scaled as low + t * (high - low), here 2 + t * 2.
    EXPECT_EQ(AnimModule_Draw(m, 1, 0, 2.0f, 4.0f), 2.0f + AnimRandTable_Float(1 + 1) * 2.0f);
    for (int32_t mode : {2, 3}) {
        const float v = AnimModule_Draw(m, mode, 0, 2.0f, 4.0f);
        EXPECT_GT(v, 2.0f);
        EXPECT_LT(v, 4.0f);
    }
    // An unknown mode gives 0, not the lower bound.
    EXPECT_EQ(AnimModule_Draw(m, 4, 0, 2.0f, 4.0f), 0.0f);
}

// ---- hostile numbers from the data ----------------------------------------------------------------------

// Counts from the data multiply through the levels of a hierarchical layer: the layer stops
// spawning at its most live instances, so a small file cannot ask for millions.
TEST_F(LayerInstanceTest, ALayerHoldsAtMostItsMostLiveInstances)
{
    // 80 tops with 80 leaves each would make 80 + 6400 = 6480 instances from a single emission,
    // already past the limit of 4096, and the interval asks for more tops in each later frame.
    AnimNodeDesc top = ProbeNode(1, 5, 80.0f);
    top.rec.emitInterval = 1.0f;
    AnimNodeDesc leaf = ProbeNode(2, 5, 80.0f);
    Play({LayerOf({top, leaf}, 0x101)});
    Frames(4);
    // Counted by walking the lists, so the layer's own counter is checked against what is really
    // there. Two levels are all this layer has, so tops and their children are complete.
    size_t live = 0;
    for (CAnimNodeInstance* t : List(0)) {
        live += 1 + Instances(t->m_pFirstChild).size();
    }
    EXPECT_EQ(live, 4096u);
    EXPECT_EQ(Layer()->m_liveInstances, CAnimLayerInstance::kMaxLiveInstances);
}

// A count that is not a number, negative or below 1 makes no instance. For the lives, six frames
// pass a life of 5, so the two instances with an infinite maximum must not fall back to their
// minimum of 5: both have to be alive at the end.
TEST_F(LayerInstanceTest, HostileCountsAndLivesEndInDefinedResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float count, lifeMin, lifeMax;
        size_t low, high;
    } cases[] = {
        {nan, -1, -1, 0, 0},        {-3, -1, -1, 0, 0},
        {0.5f, -1, -1, 0, 0},       {2, nan, 5, 2, 2}, // a NaN life never ends
        {2, 5, inf, 2, 2},          {2, 1e30f, 1e38f, 2, 2},
        {1e9f, -1, -1, 10, 100000}, // made until the heap is full, then the emission stops
        {inf, -1, -1, 10, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        AnimNodeDesc node = ProbeNode(1, 5, c.count); // kind 5: no object, to fill the heap faster
        node.rec.lifeMin = c.lifeMin;
        node.rec.lifeMax = c.lifeMax;
        Play({LayerOf({node})});
        Frames(6);
        const size_t n = Layer()->FirstInstance(0) ? List(0).size() : 0;
        // The limits are loose for the huge counts, where the test asks that some instances are
        // made and that the emission stops.
        EXPECT_GE(n, c.low);
        EXPECT_LE(n, c.high);
    }
}
