// registry_test.cpp -- start-up and shut-down, allocation entry points, the tables and registries
#include "anim/core/registry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <vector>

#include "anim/core/animheap.h"
#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmaterial.h"
#include "testing/testing.h"
#include "tools/anim/animwriter.h"

namespace {

// Exercises runtime start and shut-down, the texture and data tables, the keyed registries, and
// the link between runtime nodes and the draw list. The first test calls Anim_Init and Anim_Final
// itself and needs a process in which the runtime is not started. The others declare an
// AnimRuntimeScope first, so it is destroyed after the test's other locals. The create functions
// here serve only as distinct pointers to compare and are not called.
CAnimResource* MakeA(const void*) { return nullptr; }
CAnimResource* MakeB(const void*) { return nullptr; }
// Keys 2, 7 and 12 all leave remainder 2 when divided by 5 and so collide in one bucket, while 3
// has a bucket to itself.
uint32_t Key2() { return 2; }
uint32_t Key7() { return 7; }
uint32_t Key12() { return 12; }
uint32_t Key3() { return 3; }

} // namespace

TEST(AnimStartTest, InitOnceFinalOnceAndTheAllocationEntryPoints)
{
    ASSERT_FALSE(Anim_IsStarted());
    Anim_Final();                        // before any start: nothing
    EXPECT_EQ(Anim_Alloc(16), nullptr);  // no current heap
    // A new-expression can give null only when its operator new is declared non-throwing; the
    // constructor is then skipped.
    EXPECT_EQ(new CAnimBase(), nullptr); // and no construction without memory

    // Two separate blocks of 1 MiB each, so that a second Anim_Init that took effect would show up
    // as a different heap.
    std::vector<uint8_t> first(1u << 20), second(1u << 20);
    Anim_Init(first.data(), 1u << 20);
    CAnimHeap* heap = Anim_GetRuntimeHeap();
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    ASSERT_NE(heap, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Anim_GetCurrentHeap(), heap);
    EXPECT_EQ(Anim_GetObjectHeap(), heap);
    Anim_Init(second.data(), 1u << 20);
    EXPECT_EQ(Anim_GetRuntimeHeap(), heap);
    EXPECT_EQ(Anim_GetCurrentRoot(), root);

    void* p = Anim_Alloc(100);
    // The pointer must lie inside the first block, which shows that the memory comes from the
    // caller's buffer.
    EXPECT_GE(static_cast<uint8_t*>(p), first.data());
    EXPECT_LT(static_cast<uint8_t*>(p), first.data() + first.size());
    Anim_Free(p);
    // Starts after the successful calls, so the captured text holds just the messages of the null
    // free and of the 2 MiB request, which cannot fit in a 1 MiB block.
    wztest::StderrCapture cap;
    Anim_Free(nullptr);
    EXPECT_EQ(Anim_Alloc(2u << 20), nullptr);
    EXPECT_EQ(cap.Take(), "INFO: pointer is NULL. @ 0.\nheap alloc fail @ 0\n");

    Anim_Final();
    EXPECT_FALSE(Anim_IsStarted());
    EXPECT_EQ(Anim_GetCurrentRoot(), nullptr);
    EXPECT_EQ(Anim_GetCurrentHeap(), nullptr);

    // A block too small for a heap: the runtime starts, but nothing can be made in it.
    wztest::StderrCapture small;
    // Offers just 64 bytes of the same block, free for use again after Anim_Final.
    Anim_Init(first.data(), 64);
    EXPECT_EQ(small.Take(), "too small heap area @ 0\n");
    EXPECT_EQ(Anim_Alloc(8), nullptr);
    EXPECT_EQ(Anim_GetCurrentRoot(), nullptr);
    Anim_Final();
}

TEST(AnimRegistryTest, KeyedRegistriesKeepTheFirstOfAKey)
{
    AnimRuntimeScope runtime(1u << 20);
    CAnimHandlerRegistry* r = new CAnimHandlerRegistry();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_tag, ANIM_TAG_SSES);
    EXPECT_EQ(r->Add(nullptr, Key2), 0);
    EXPECT_EQ(r->Add(MakeA, Key2), 1);
    EXPECT_EQ(r->Add(MakeB, Key7), 1); // 2 and 7 share bucket 2
    EXPECT_EQ(r->Add(MakeB, Key12), 1);
    EXPECT_EQ(r->Add(MakeB, Key2), 0); // repeats are refused at any place in the bucket
    EXPECT_EQ(r->Add(MakeA, Key7), 0);
    EXPECT_EQ(r->Add(MakeA, Key12), 0);
    // Entries are appended, so bucket 2 reads 2, 7, 12.
    EXPECT_EQ(r->m_buckets[2]->next->key, 7u);
    EXPECT_EQ(r->Find(2), MakeA);
    EXPECT_EQ(r->Find(7), MakeB);
    EXPECT_EQ(r->Find(12), MakeB);
    // 17 also falls in bucket 2, so the search passes all three entries before it misses.
    EXPECT_EQ(r->Find(17), nullptr);

    // With the heap used up the entry cannot be made: the add says so.
    std::vector<void*> hog;
    // Takes up the message the heap writes when the loop below hits its limit.
    wztest::StderrCapture cap;
    while (void* p = Anim_Alloc(64)) {
        hog.push_back(p);
    }
    EXPECT_EQ(r->Add(MakeA, Key3), 0);
    EXPECT_EQ(r->Find(3), nullptr);
    // Gives the memory back, since the node registry made below needs the heap again.
    for (void* p : hog) {
        Anim_Free(p);
    }
    // Deleted while the runtime is alive, because the destructor returns the entries to the object
    // heap.
    delete r;

    CAnimNodeRegistry* nodes = new CAnimNodeRegistry(4096);
    ASSERT_NE(nodes->m_pDrawQueue, nullptr);
    EXPECT_EQ(static_cast<HyDrawList*>(nodes->m_pDrawQueue)->m_capacity, 4096);
    EXPECT_EQ(HyGetDrawList(), nodes->m_pDrawQueue) << "the list the environments render through";
    EXPECT_EQ(Anim_SetNodeRegistry(nodes), 1);
    EXPECT_EQ(Anim_SetNodeRegistry(nodes), 0); // set once
    EXPECT_EQ(Anim_GetNodeRegistry(), nodes);
    // Clearing only forgets the pointer; the registry still has to be deleted here.
    Anim_ClearNodeRegistry();
    EXPECT_EQ(Anim_GetNodeRegistry(), nullptr);
    delete nodes;
    EXPECT_EQ(HyGetDrawList(), nullptr);
}

TEST(AnimRegistryTest, TextureIdsAndNamedData)
{
    AnimRuntimeScope runtime(1u << 20);
    int a = 0, b = 0;
    uint32_t extra = 0;
    EXPECT_EQ(AnimTex_Register(&a, 5, 50), 0);
    EXPECT_EQ(AnimTex_Register(&b, 5, 60), 0); // the id is there: unchanged
    AnimTex_Register(&b, 6, 70);
    EXPECT_EQ(AnimTex_Find(5, &extra), &a);
    EXPECT_EQ(extra, 50u);
    // Id 5 is the head of the list, so this takes the path where the head moves on; id 6 must stay
    // reachable.
    AnimTex_Unregister(5);
    EXPECT_EQ(AnimTex_Find(5, nullptr), nullptr);
    EXPECT_EQ(AnimTex_Find(6, nullptr), &b);
    EXPECT_EQ(AnimTex_Register(nullptr, 9, 0), 0);
    EXPECT_EQ(AnimTex_Find(9, nullptr), nullptr);

    uint32_t e1 = 0, e2 = 0;
    AnimTable_AddNamed(&a, "STD_SHADER_DATA_BUFF", 1, 2);
    AnimTable_AddNamed(&b, "STD_SHADER_DATA_BUFF", 3, 4);
    // The adds return 0 either way, so only the find shows that the first value stayed.
    EXPECT_EQ(AnimTable_FindNamed("STD_SHADER_DATA_BUFF", &e1, &e2), &a);
    EXPECT_EQ(e2, 2u);
    // Negative ids and Shift-JIS lead bytes land in a bucket like any other key.
    AnimTable_AddById(&b, -7, 0, 0);
    // The first byte 0x83 is negative as a signed byte and leads to bucket 15.
    AnimTable_AddNamed(&b, "\x83\x65\x83\x58", 0, 0);
    EXPECT_EQ(AnimTable_FindById(-7, nullptr, nullptr), &b);
    EXPECT_EQ(AnimTable_FindNamed("\x83\x65\x83\x58", nullptr, nullptr), &b);
    EXPECT_EQ(AnimTable_FindById(13, nullptr, nullptr), nullptr); // -7 and 13 share a bucket
    // Removing an absent name must leave the table as it is.
    AnimTable_RemoveNamed("ABSENT");
    AnimTable_RemoveById(-7);
    EXPECT_EQ(AnimTable_FindById(-7, nullptr, nullptr), nullptr);
    AnimTable_RemoveNamed("STD_SHADER_DATA_BUFF");
    EXPECT_EQ(AnimTable_FindNamed("STD_SHADER_DATA_BUFF", nullptr, nullptr), nullptr);
}

namespace {
// Counts the maker's calls per id, which tells an object made once from one made at every find.
int g_made[4] = {};
int g_objects[4] = {};
// Registers an object for ids 0-2; id 3 is made as nothing.
void MakeForId(int32_t id)
{
    // The id indexes arrays of four, so only ids 0 to 3 may be registered with this maker.
    g_made[id]++;
    if (id < 3) {
        AnimTex_Register(&g_objects[id], id, uint32_t(10 + id));
    }
}
} // namespace

TEST(AnimRegistryTest, AnIdWaitingForItsFirstFindIsMadeOnceThere)
{
    AnimRuntimeScope runtime(1u << 20);
    // The counters are globals and would carry over if the test ran again in the same process.
    std::fill(std::begin(g_made), std::end(g_made), 0);
    for (int32_t id = 0; id < 4; ++id) {
        AnimTex_RegisterAtFirstFind(id, MakeForId);
    }
    EXPECT_EQ(AnimTex_IsTaken(0), 1);
    EXPECT_EQ(AnimTex_IsTaken(5), 0);
    EXPECT_EQ(g_made[0], 0) << "a look at it makes nothing";
    uint32_t extra = 0;
    EXPECT_EQ(AnimTex_Find(0, &extra), &g_objects[0]);
    EXPECT_EQ(extra, 10u);
    // The second find meets the registered entry, so the maker's count stays at 1.
    EXPECT_EQ(AnimTex_Find(0, nullptr), &g_objects[0]);
    EXPECT_EQ(g_made[0], 1);

    int other = 0;
    AnimTex_RegisterAtFirstFind(0, MakeForId); // taken: refused
    AnimTex_Register(&other, 1, 7);            // registered before its first find: the wait ends
    EXPECT_EQ(AnimTex_Find(1, nullptr), &other);
    AnimTex_Unregister(2); // no longer waits, never made
    EXPECT_EQ(AnimTex_IsTaken(2), 0);
    EXPECT_EQ(AnimTex_Find(2, nullptr), nullptr);
    EXPECT_EQ(AnimTex_Find(3, nullptr), nullptr) << "made as nothing";
    EXPECT_EQ(AnimTex_IsTaken(3), 0);
    // The wait ended with the first find although nothing was registered, so the maker is not
    // tried again.
    EXPECT_EQ(AnimTex_Find(3, nullptr), nullptr);
    // Id 0 was made once, id 1 was registered by hand, id 2 was unregistered while waiting, and id
    // 3 was made once as nothing.
    EXPECT_EQ((std::vector<int>(std::begin(g_made), std::end(g_made))), (std::vector<int>{1, 0, 0, 1}));

    AnimTex_RegisterAtFirstFind(2, MakeForId);
    AnimTex_DestroyRegistry(); // the waits end with the registry
    // A new registry is needed for the checks below: without one, AnimTex_Find returns null before
    // it looks at the waiting ids.
    AnimTex_CreateRegistry();
    EXPECT_EQ(AnimTex_IsTaken(2), 0);
    EXPECT_EQ(AnimTex_Find(2, nullptr), nullptr);
    EXPECT_EQ(g_made[2], 0);
}

// The draw list calls this once per run of runtime nodes: the drawing is marked as started, and the
// environment's projectors apply, as many as the current root has view slots.
TEST(AnimRegistryTest, ARunOfNodesMarksTheDrawingAndAppliesTheProjectors)
{
    AnimRuntimeScope runtime(1u << 20);
    CAnimNodeRegistry* nodes = new CAnimNodeRegistry(8);
    // The callback is local to its source file, so the test fetches the one that the registry's
    // constructor installed.
    const HyDrawRuntimeRunFn start = HyDrawList_GetRuntimeRunStart();
    ASSERT_NE(start, nullptr);
    HyTexSetFile texture;
    HyEnv env;
    for (uint32_t k = 0; k < 4; k++) {
        env.m_projectors[k].m_pTexture = &texture;
        // The parameter words hold the bits of a float. The value k + 1 marks the projector, so
        // that 2.0 read from a unit means projector 1 was applied there.
        env.m_projectors[k].m_params[0] = std::bit_cast<uint32_t>(float(k + 1));
    }
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    // Zeroes both units, so a colour left from an earlier start cannot pass for a new one.
    auto clear = [&] {
        jbSetShadowTexture(0, 0, &identity, 0.0f, 0.0f, 0.0f);
        jbSetShadowTexture(1, 0, &identity, 0.0f, 0.0f, 0.0f);
    };
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    ASSERT_EQ(root->m_slotCount, 3u);

    clear();
    EXPECT_FALSE(Anim_IsDrawStarted());
    start(&env);
    EXPECT_TRUE(Anim_IsDrawStarted());
    EXPECT_EQ(jbGetShadowColor(0)[0], 1.0f) << "projector 0 as unit 0";
    EXPECT_EQ(jbGetShadowColor(1)[0], 2.0f) << "projector 1 as unit 1";

    // With 0 slots both units keep the cleared zero, with 1 slot just unit 0 changes, and 9 is
    // more than the four projectors set up above.
    const struct {
        uint32_t slots;
        float unit0, unit1;
    } cases[] = {{0, 0.0f, 0.0f}, {1, 1.0f, 0.0f}, {9, 1.0f, 2.0f}}; // more slots: still units 0 and 1 only
    for (const auto& c : cases) {
        clear();
        root->m_slotCount = c.slots;
        start(&env);
        EXPECT_EQ(jbGetShadowColor(0)[0], c.unit0) << c.slots;
        EXPECT_EQ(jbGetShadowColor(1)[0], c.unit1) << c.slots;
    }
    root->m_slotCount = 3;
    clear();
    delete nodes;
}

TEST(AnimRegistryTest, DrawQueuePriorityTakesTheWordAfterTheDrawMode)
{
    AnimRuntimeScope runtime(1u << 20);
    CAnimNodeRegistry* nodes = new CAnimNodeRegistry(8);
    auto* list = static_cast<HyDrawList*>(nodes->m_pDrawQueue);
    CSpriteQuad later, plain;
    // The attribute reaches the list as the priority bias, through the node operations the
    // registry installed.
    later.m_attribute = 5;
    ASSERT_EQ(list->PushNode(&later), 1);
    ASSERT_EQ(list->PushNode(&plain), 1);
    // The bias is added to the priority: 5 gives 132, while the other quad stays at 127.
    EXPECT_EQ(list->m_items[0].priority, 127 + 5);
    EXPECT_EQ(list->m_items[1].priority, 127);
    list->SortForEnv(nullptr);
    // The plain quad was pushed second, so finding it at index 0 shows that the sort moved it.
    EXPECT_EQ(list->GetAscending(0)->node, &plain) << "the lower priority first, whatever the depth";
    EXPECT_EQ(list->GetDescending(0)->node, &plain);
    list->Clear();
    delete nodes;
}
