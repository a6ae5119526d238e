// dataset_test.cpp -- resource chunks (check, fix-up, hostile chunks) and the data set
#include "anim/core/dataset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "anim/scene/pof0.h"
#include "testing/testing.h"
#include "tools/anim/animwriter.h"

namespace {

// Tests the chunk fix-up with hand-built relocation lists and damaged chunks, then the data set
// with sample scenes and resources. A stub resource counts its live instances in g_live, which is
// how the tests see who created and deleted what. The data set tests start a runtime scope first
// and then install a handler registry, because the objects come from runtime memory and the set
// looks the registry up in its constructor. Error lines are captured from stderr and compared with
// the expected text.
int g_live = 0;

// Load just keeps the record pointer, so a test can check which record the set passed in.
class CTestRes : public CAnimResource {
public:
    explicit CTestRes(uint32_t kind) : m_kind(kind) { ++g_live; }
    ~CTestRes() override { --g_live; }
    uint32_t GetKind() const override { return m_kind; }
    int32_t Load(const void* record) override
    {
        m_record = record;
        return 1;
    }
    uint32_t m_kind;
    const void* m_record = nullptr;
};

// The maker ignores the record. Its new draws on the runtime heap, so a runtime has to be running.
CAnimResource* MakeBlock(const void*) { return new CTestRes(AnimKind("DBLK")); }
CAnimResource* MakeTexture(const void*) { return new CTestRes(AnimKind("TEX ")); }
uint32_t BlockKind() { return AnimKind("DBLK"); }
uint32_t TextureKind() { return AnimKind("TEX "); }

// The game's set-up of the handler registry, undone at the end.
struct Handlers {
    // Without the texture maker, a "TEX " record finds no handler, which is how a failed creation
    // is provoked.
    explicit Handlers(bool withTexture = true)
    {
        r = new CAnimHandlerRegistry();
        r->Add(MakeBlock, BlockKind);
        if (withTexture) {
            r->Add(MakeTexture, TextureKind);
        }
        Anim_SetHandlerRegistry(r);
    }
    ~Handlers()
    {
        // The global pointer is cleared before the delete, so it does not point at a destroyed
        // registry in between.
        Anim_ClearHandlerRegistry();
        delete r;
    }
    CAnimHandlerRegistry* r;
};

using Chunk = AnimImage;

// A resource chunk of no resources whose list is given: words at 4, 1028 and 1036 hold offsets.
Chunk ListChunk(std::vector<uint8_t> entries)
{
    // Layout: 1100 bytes of body, the 12-byte head of the POF0 chunk, a 4-byte length word, the
    // entries, and 4 spare zero bytes.
    AnimBytes b(1100 + 12 + 4 + entries.size() + 4, 0);
    memcpy(b.data(), "VBRS", 4);
    Chunk c(b);
    c.SetWord(16, ANIMDATA_VERSION);
    c.SetWord(24, 1100);
    c.SetWord(28, 32);
    // Offset 4 lies in a header part that is not read, so relocating it disturbs no field in use.
    // The other two words sit 1024 and 8 bytes further on, distances chosen to need longer
    // entries.
    c.SetWord(4, 16);
    c.SetWord(1028, 32);
    c.SetWord(1036, 48);
    memcpy(c.bytes.data() + 1100, "POF0", 4);
    // The list starts 12 bytes into the POF0 chunk, at 1112. Its length word counts itself, hence
    // 4 plus the entries.
    c.SetWord(1108, 12);
    c.SetWord(1112, static_cast<uint32_t>(4 + entries.size()));
    memcpy(c.bytes.data() + 1116, entries.data(), entries.size());
    return c;
}

// The value the fix-up adds to an offset, in the 32 bits a chunk word holds.
uint32_t Base(Chunk& c) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c.Data())); }

} // namespace

TEST(AnimResFixupTest, EntryFormsAndTerminators)
{
    // The top two bits give an entry's length and the rest is a distance in words. 0x41 is 1 word,
    // to offset 4; 0x81 0x00 is 256 words, to 4 + 1024 = 1028; the four-byte entry is 2 words, to
    // 1036.
    Chunk c = ListChunk({0x41, 0x81, 0x00, 0xC0, 0x00, 0x00, 0x02});
    ASSERT_EQ(AnimRes_Fixup(c.Data(), c.Size()), c.Data());
    EXPECT_EQ(c.Word(4), Base(c) + 16);
    EXPECT_EQ(c.Word(1028), Base(c) + 32);
    EXPECT_EQ(c.Word(1036), Base(c) + 48);
    EXPECT_EQ(c.Word(12) & 0xFFFF, 0x100u);
    // A second call must change nothing, or the base would be added to the words twice.
    const AnimBytes once = c.bytes;
    EXPECT_EQ(AnimRes_Fixup(c.Data(), c.Size()), c.Data());
    EXPECT_EQ(c.bytes, once);

    struct Ending {
        const char* how;
        std::vector<uint8_t> entries;
        uint32_t lengthWord; // 0: the entries' own
        uint32_t fixedWords; // how many of 4, 1028, 1036 moved
    };
    // Each list stops early. In the second, 0x41 moves the word at 4, then 0x3F has top bits 00
    // and ends the list before 0x81 is read. In the third, a length of 6 leaves 2 entry bytes,
    // which cuts the two-byte entry in half.
    const Ending endings[] = {
        {"a zero byte first", {0x00, 0x41}, 0, 0},
        {"a byte with top bits 00", {0x41, 0x3F, 0x81, 0x00}, 0, 1},
        {"the length ends inside an entry", {0x41, 0x81, 0x00}, 6, 1},
        {"a length word of 4", {0x41}, 4, 0},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.how);
        Chunk d = ListChunk(e.entries);
        if (e.lengthWord) {
            d.SetWord(1112, e.lengthWord);
        }
        ASSERT_EQ(AnimRes_Fixup(d.Data(), d.Size()), d.Data());
        EXPECT_EQ(d.Word(4) != 16, e.fixedWords >= 1);
        // No ending gets as far as the second entry, so this word keeps its offset.
        EXPECT_EQ(d.Word(1028), 32u);
        EXPECT_EQ(d.Word(12) & 0xFFFF, 0x100u);
    }
}

TEST(AnimResFixupTest, HostileChunksAreRefusedUntouched)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> entries;
        void (*damage)(Chunk&);
        uint32_t size; // 0: the chunk's
        const char* line;
    };
    // The numbers behind some cases: 0xFF 0x00 0x00 0x00 is a distance of 0x3F000000 words, far
    // past the end; 1000 table entries need 8000 bytes after offset 32; a size of 1050 ends before
    // the POF0 chunk at 1100.
    const Case cases[] = {
        {"wrong tag", {0x41}, [](Chunk& c) { c.bytes[3] = 'Z'; }, 0, "[Vdk][Err]VBRS is wrong.\n"},
        {"no POF0 chunk", {0x41}, [](Chunk& c) { c.bytes[1100] = 'X'; }, 0, "[Vdk][Err]Not found POF0.\n"},
        {"POF0 offset past the end",
         {0x41},
         [](Chunk& c) { c.SetWord(24, 0xFFFFFFF0); },
         0,
         "[Vdk][Err]Not found POF0.\n"},
        {"entry past the end", {0xFF, 0x00, 0x00, 0x00}, nullptr, 0, "[Vdk][Err]POF0 entry is out of the chunk.\n"},
        {"table past the end",
         {0x41},
         [](Chunk& c) { c.SetWord(20, 1000); },
         0,
         "[Vdk][Err]VBRS table is out of the chunk.\n"},
        {"table inside the header, over the fixed-up flag",
         {0x41},
         [](Chunk& c) {
             // One 8-byte entry at offset 12 would cover the flags, so setting the fixed-up bit
             // would alter the entry itself.
             c.SetWord(20, 1);
             c.SetWord(28, 12);
         },
         0,
         "[Vdk][Err]VBRS table is out of the chunk.\n"},
        {"flag that came with the file",
         {0x41},
         [](Chunk& c) { c.bytes[13] = 1; },
         0,
         "[Vdk][Err]VBRS is not fixed up here.\n"},
        {"cut before the list", {0x41}, nullptr, 1050, "[Vdk][Err]Not found POF0.\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chunk c = ListChunk(k.entries);
        if (k.damage) {
            k.damage(c);
        }
        // Compared after the call, because a refusal must leave the whole chunk as it came, with
        // no word half relocated.
        const AnimBytes before = c.bytes;
        wztest::StderrCapture cap;
        EXPECT_EQ(AnimRes_Fixup(c.Data(), k.size ? k.size : c.Size()), nullptr);
        EXPECT_EQ(cap.Take(), k.line);
        EXPECT_EQ(c.bytes, before);
    }
    wztest::StderrCapture cap;
    EXPECT_EQ(AnimRes_Fixup(nullptr, 100), nullptr);
    EXPECT_EQ(cap.Take(), "[Vdk][Err]VBRS chunk is NULL.\n");
}

// A chunk fixed up here, its memory given back, and a file with the fix-up flag loaded at the same
// place with the same size: its table holds offsets, no pointers, so it is refused.
TEST(AnimResFixupTest, AFlaggedFileWhereAFixedChunkLivedIsRefused)
{
    Chunk c(AnimResources_Build(AnimDesc_SampleResources()));
    const AnimBytes raw = c.bytes;
    ASSERT_EQ(AnimRes_Fixup(c.Data(), c.Size()), c.Data());
    EXPECT_EQ(AnimRes_Fixup(c.Data(), c.Size()), c.Data()) << "the fixed chunk itself is taken again";
    // Puts the raw offsets back at the same address with the same size, so address and size alone
    // cannot tell this from the chunk fixed up before.
    memcpy(c.Data(), raw.data(), raw.size());
    // Byte 13 is the high byte of the flags at offset 12, so a 1 there is the fixed-up bit 0x100.
    c.bytes[13] = 1;
    wztest::StderrCapture cap;
    EXPECT_EQ(AnimRes_Fixup(c.Data(), c.Size()), nullptr);
    EXPECT_NE(cap.Take().find("[Vdk][Err]VBRS is not fixed up here.\n"), std::string::npos);
    EXPECT_EQ(AnimRes_GetRecord(c.Data(), 0), nullptr);
    Anim_ForgetFixed(c.Data());
}

TEST(AnimDataSetTest, LoadResourcesStatusesAndLoadNumbers)
{
    // Declared first and so destroyed last, after the handler registry declared below it.
    AnimRuntimeScope runtime(2u << 20);
    Chunk scene(AnimScene_Build(AnimDesc_Sample()));
    Chunk res(AnimResources_Build(AnimDesc_SampleResources()));
    {
        CAnimDataSet* none = new CAnimDataSet(scene.Data(), scene.Size()); // no handler registry yet
        EXPECT_EQ(none->m_status, ANIMDS_NO_HANDLERS);
        EXPECT_TRUE(none->IsFailed());
        delete none;
    }
    Handlers handlers;
    g_live = 0;
    CAnimDataSet* set = new CAnimDataSet(scene.Data(), scene.Size(), 11, 22);
    ASSERT_EQ(set->m_status, ANIMDS_OK);
    EXPECT_EQ(set->m_tag, ANIM_TAG_VLBS);
    EXPECT_EQ(set->GetSceneCount(), 3u);
    // The null chunk fails the set but uses up no load number: the next load returns 1 and resets
    // the status.
    EXPECT_EQ(set->LoadResources(nullptr, 0), 0u);
    EXPECT_EQ(set->m_status, ANIMDS_NO_CHUNK);
    EXPECT_EQ(set->LoadResources(res.Data(), res.Size()), 1u);
    EXPECT_EQ(set->m_status, ANIMDS_OK);
    ASSERT_EQ(set->m_resCount, 3u);
    // Three slots but two objects, because the middle record is referenced by number only.
    EXPECT_EQ(g_live, 2);
    EXPECT_EQ(set->GetResource(0)->GetKind(), AnimKind("DBLK"));
    EXPECT_EQ(static_cast<CTestRes*>(set->GetResource(0))->m_record, AnimRes_GetRecord(res.Data(), 0));
    EXPECT_EQ(set->GetResource(1), nullptr); // referenced by number only
    EXPECT_EQ(set->m_pResIds[1], 1);         // its id became its index
    EXPECT_EQ(set->m_pResIds[2], 200);
    EXPECT_EQ(set->m_pResLoad[2], 1u);
    EXPECT_EQ(set->GetResource(-1), nullptr);
    EXPECT_EQ(set->GetResource(3), nullptr);
    EXPECT_EQ(set->LoadResources(res.Data(), res.Size()), 2u); // all slots full: nothing new
    EXPECT_EQ(g_live, 2);
    EXPECT_EQ(set->m_pResLoad[0], 1u);

    // The count goes from 2 to 3 here, back to 2 when SetResource deletes the texture in the slot,
    // and to 1 when the set deletes its block. The last one is this object, which the set had only
    // borrowed.
    CTestRes* mine = new CTestRes(AnimKind("TEX "));
    EXPECT_EQ(set->SetResource(mine, 200, 0), 1);
    EXPECT_EQ(set->GetResource(2), mine);
    EXPECT_EQ(set->SetResource(mine, -1, 0), 0);
    EXPECT_EQ(set->SetResource(mine, 999, 0), 0);
    EXPECT_EQ(g_live, 2); // the replaced texture went, the borrowed one came
    delete set;
    EXPECT_EQ(g_live, 1); // the borrowed object outlives the set
    EXPECT_EQ(mine->GetKind(), AnimKind("TEX "));
    delete mine;
}

TEST(AnimDataSetTest, CreateAndMemoryFailures)
{
    AnimRuntimeScope runtime(1u << 20);
    Chunk scene(AnimScene_Build(AnimDesc_Sample()));
    Chunk res(AnimResources_Build(AnimDesc_SampleResources()));
    {
        // The inner scope removes this registry before the full one is installed below.
        Handlers noTexture(false);
        g_live = 0;
        CAnimDataSet* set = new CAnimDataSet(scene.Data(), scene.Size());
        set->LoadResources(res.Data(), res.Size());
        // The block record comes first and is created; the texture record then fails the set. One
        // live object is thus left for the destructor to give back.
        EXPECT_EQ(set->m_status, ANIMDS_CREATE_FAILED);
        EXPECT_TRUE(set->IsFailed());
        EXPECT_EQ(set->GetResource(0), nullptr); // a failed set hands out nothing
        delete set;
        EXPECT_EQ(g_live, 0); // and still gives back what it made
    }
    Handlers handlers;
    CAnimDataSet* set = new CAnimDataSet(scene.Data(), scene.Size());
    std::vector<void*> hog;
    wztest::StderrCapture cap;
    // Takes 16-byte pieces until none is left, so the slot arrays cannot be allocated. The capture
    // above collects the heap's failure output.
    while (void* p = Anim_Alloc(16)) {
        hog.push_back(p);
    }
    // The load is numbered although it made nothing.
    EXPECT_EQ(set->LoadResources(res.Data(), res.Size()), 1u);
    EXPECT_EQ(set->m_status, ANIMDS_NO_MEMORY);
    for (void* p : hog) {
        Anim_Free(p);
    }
    delete set;
}

TEST(AnimDataSetTest, CursorOverScenesLayersElementsAndModules)
{
    AnimRuntimeScope runtime(1u << 20);
    Handlers handlers;
    Chunk scene(AnimScene_Build(AnimDesc_Sample()));
    CAnimDataSet* set = new CAnimDataSet(scene.Data(), scene.Size());
    // Scene 1 is absent yet counted: the sample reports three scenes, so 3 is the first index
    // refused.
    EXPECT_EQ(set->HasScene(1), 0);
    EXPECT_EQ(set->GetSceneId(0), 0x1234u);
    EXPECT_EQ(set->SelectScene(3), 0);
    ASSERT_EQ(set->SelectScene(0), 1);
    EXPECT_EQ(set->SelectLayer(2), 0);
    ASSERT_EQ(set->SelectLayer(0), 1);
    ASSERT_EQ(set->SelectElement(1), 1);
    EXPECT_EQ(set->m_pCurElement->id, 11);
    EXPECT_EQ(set->GetModuleCount(-1), 1u); // the first motion
    EXPECT_EQ(set->GetModuleCount(2), 0u);
    EXPECT_EQ(set->GetModuleCount(9), 0u);
    // The motion with id 1 has module 0 but no module 1; the refused call leaves the cursor alone.
    EXPECT_EQ(set->SelectModuleEntry(1, 1), 0);
    ASSERT_EQ(set->SelectModuleEntry(1, 0), 1);
    EXPECT_EQ(set->m_pCurModule->typeId, 20u);
    ASSERT_EQ(set->SelectElement(0), 1);
    EXPECT_EQ(set->m_pCurModule, nullptr); // a new element clears the module
    ASSERT_EQ(set->SelectModuleEntry(-1, 1), 1);
    EXPECT_EQ(set->m_pCurModule->typeId, 200u);
    // Selecting the same scene again still resets the layer and all below it.
    EXPECT_EQ(set->SelectScene(0), 1);
    EXPECT_EQ(set->m_pCurLayer, nullptr);
    delete set;

    // A refused scene block leaves a set without scenes.
    Chunk bad(AnimScene_Build(AnimDesc_Sample()));
    // Breaks the first letter of the tag, so the fix-up refuses the block and the set is built
    // without scene data.
    bad.bytes[0] = 'X';
    wztest::StderrCapture cap;
    CAnimDataSet* empty = new CAnimDataSet(bad.Data(), bad.Size());
    EXPECT_EQ(empty->GetSceneCount(), 0u);
    EXPECT_EQ(empty->SelectScene(0), 0);
    EXPECT_EQ(cap.Take(), "[Vdk][Err]VBDA is wrong.\n");
    delete empty;
}
