// animchunk_test.cpp -- model chunk lookups (which chunk each takes, JEND, one relocation whoever
// looks), the relocation step alone, the object-kind selection and the chunk resources
#include "anim/objects/animchunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "anim/modules/motion.h"
#include "anim/objects/animruntime.h"
#include "graphics/hychunk.h"
#include "graphicscore/jbmotion.h"
#include "tools/jcif/jcifwriter.h"

namespace {

// Reads four bytes in host byte order. The memcpy lets p be any address in a byte buffer, aligned
// or not.
uint32_t Word(const void* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A chunk whose root record is 96 bytes with id as its first word.
JcifChunk Chunk(const char* tag, uint32_t id)
{
    JcifChunk c;
    c.tag = tag;
    c.root = c.payload.Append(nullptr, 96);
    // The id is how a test tells chunks with the same tag apart: a lookup returns the root record,
    // and its first word says which chunk was taken.
    c.payload.PutWord(c.root, id);
    return c;
}

// Chunks go into the file in the order of the list, so the list decides what "first" and "last"
// mean to a lookup. The number beside a tag becomes the id in that chunk's root record.
JcifFile Build(const std::vector<std::pair<const char*, uint32_t>>& tags)
{
    std::vector<JcifChunk> chunks;
    for (const auto& t : tags) {
        chunks.push_back(Chunk(t.first, t.second));
    }
    return JcifBuild(chunks);
}

// Null gives 0, so an output that was never set cannot pass for a chunk whose id is 1 or more.
uint32_t Id(const void* record) { return record ? Word(record) : 0; }

TEST(AnimChunkLookupTest, EachLookupTakesItsChunk)
{
    // The ids run from 1 to 15 in file order, so an expected id is also the chunk's position. Tags
    // are repeated on both sides of the chunks that end a walk: JCCA stands at 5, 6 and 8 with
    // JCMC at 7, which separates "last before the motion" (6) from "first" (5) and "last of all"
    // (8).
    JcifFile f = Build({{"JCMA", 1},
                        {"JCMA", 2},
                        {"JCMT", 3},
                        {"JCMT", 4},
                        {"JCCA", 5},
                        {"JCCA", 6},
                        {"JCMC", 7},
                        {"JCCA", 8},
                        {"JCLI", 9},
                        {"JCML", 10},
                        {"JCNN", 11},
                        {"JCOB", 12},
                        {"JCTL", 13},
                        {"JCOB", 14},
                        {"JCMO", 15}});
    void* file = f.bytes.data();
    const auto size = uint32_t(f.bytes.size());
    void *a = nullptr, *b = nullptr;
    EXPECT_EQ(AnimChunk_FindMotionA(&a, file, size), 1);
    EXPECT_EQ(Id(a), 1u); // the first
    EXPECT_EQ(AnimChunk_FindMaterial(&a, file, size), 1);
    EXPECT_EQ(Id(a), 4u); // the last
    AnimChunk_FindCameraMotion(&a, &b, file, size);
    EXPECT_EQ(Id(a), 6u); // the last camera before the first camera motion
    EXPECT_EQ(Id(b), 7u);
    AnimChunk_FindCamera(&a, file, size);
    EXPECT_EQ(Id(a), 5u);
    AnimChunk_FindLight(&a, &b, file, size);
    EXPECT_EQ(Id(a), 9u);
    EXPECT_EQ(Id(b), 10u);
    AnimChunk_FindLightOnly(&a, file, size);
    EXPECT_EQ(Id(a), 9u);
    AnimChunk_FindNodeNames(&a, file, size);
    EXPECT_EQ(Id(a), 11u);
    // JCMA at 1 and 2, JCMC at 7 and JCMO at 15 all qualify here, and the last one wins whatever
    // its tag.
    AnimChunk_FindAnyMotion(&a, file, size);
    EXPECT_EQ(Id(a), 15u);
    // Both outputs are cleared because an absent chunk would leave the ids of the earlier lookups
    // in them.
    a = b = nullptr;
    AnimChunk_FindObject(&a, &b, file, size);
    EXPECT_EQ(Id(a), 14u);
    EXPECT_EQ(Id(b), 13u);
    AnimChunk_FindObject(nullptr, &b, file, size); // a null output is skipped
    // Absent chunks: the output keeps its value, unless the lookup clears it first.
    a = file;
    // The file holds no JCMM. The file's own address serves as a non-null value that no chunk
    // lookup would return, so an unchanged output can be recognised.
    AnimChunk_FindMotionM(&a, file, size);
    EXPECT_EQ(a, file);
    JcifFile g = Build({{"JCMO", 1}});
    a = file;
    // The same starting value as above, but this lookup clears first, so a file without JCNN
    // leaves null.
    AnimChunk_FindNodeNames(&a, g.bytes.data(), uint32_t(g.bytes.size()));
    EXPECT_EQ(a, nullptr);
}

TEST(AnimChunkLookupTest, JendStopsEveryWalk)
{
    // Both lookups used here take the last match, so without the stop at JEND they would return 3
    // and 4. A lookup that takes the first match would give the same answer either way and prove
    // nothing.
    JcifFile f = Build({{"JCMT", 1}, {"JCMM", 2}, {"JEND", 0}, {"JCMT", 3}, {"JCMM", 4}});
    void *a = nullptr, *b = nullptr;
    AnimChunk_FindMaterial(&a, f.bytes.data(), uint32_t(f.bytes.size()));
    EXPECT_EQ(Id(a), 1u);
    AnimChunk_FindMotionM(&b, f.bytes.data(), uint32_t(f.bytes.size()));
    EXPECT_EQ(Id(b), 2u);
}

TEST(AnimChunkLookupTest, AFileIsRelocatedOnceWhoeverLooksItUp)
{
    JcifChunk c = Chunk("JCMO", 1);
    const uint32_t target = c.payload.Append(nullptr, 16);
    // Makes the second word of the root record a pointer to the 16 bytes appended after it, which
    // gives the relocation something to change.
    c.payload.Point(c.root + 4, target);
    JcifFile f = JcifBuild({c, Chunk("JCMT", 2)});
    void* file = f.bytes.data();
    const auto size = uint32_t(f.bytes.size());
    void* motion = nullptr;
    ASSERT_EQ(AnimChunk_FindAnyMotion(&motion, file, size), 1);
    const uint32_t first = Word(static_cast<uint8_t*>(motion) + 4);
    // A relocated word holds the low 32 bits of the target's address: start of the file in memory,
    // plus the chunk's payload offset, plus the offset inside the payload.
    EXPECT_EQ(first, uint32_t(reinterpret_cast<uintptr_t>(f.bytes.data() + f.payloads[0] + target)));
    void* other = nullptr;
    AnimChunk_FindMaterial(&other, file, size); // a second lookup,
    HyChunkFindMotion(&other, file, size);      // and the graphics objects' reader
    // A second relocation would add a base to the word again, so an unchanged value shows that the
    // mark in the file was honoured by both readers.
    EXPECT_EQ(Word(static_cast<uint8_t*>(motion) + 4), first);
}

TEST(AnimChunkLookupTest, OtherDataAndRefusedFiles)
{
    // Eight bytes whose first word is not "JCIF". The lookups hand that word back as their result,
    // so a caller must compare with 1 and not just test for non-zero.
    std::vector<uint8_t> other = {'D', 'D', 'S', ' ', 0, 0, 0, 0};
    void* out = &other;
    EXPECT_EQ(AnimChunk_FindNodeNames(&out, other.data(), uint32_t(other.size())), int32_t(Word(other.data())));
    EXPECT_EQ(out, nullptr); // cleared first, nothing more
    out = &other;
    EXPECT_EQ(AnimChunk_FindCamera(&out, other.data(), uint32_t(other.size())), int32_t(Word(other.data())));
    EXPECT_EQ(out, &other);

    JcifChunk c = Chunk("JCMT", 1);
    // One pointer in the payload ensures that the relocation list has an entry for the test to
    // overwrite.
    c.payload.Point(c.root + 4, 0);
    JcifFile f = JcifBuild({c});
    const JcifBytes before = f.bytes;
    uint32_t entry = 0xFFFF00u; // a relocation entry outside the file
    // Entries start 16 bytes into the list, so this replaces the first one.
    std::memcpy(f.bytes.data() + f.reloc + 16, &entry, 4);
    out = nullptr;
    EXPECT_EQ(AnimChunk_FindMaterial(&out, f.bytes.data(), uint32_t(f.bytes.size())), 0);
    EXPECT_EQ(out, nullptr);
    // Compares from dataBase to the end with the copy taken before the lookup: a refused file must
    // not be left partly relocated.
    EXPECT_TRUE(std::equal(f.bytes.begin() + f.dataBase, f.bytes.end(), before.begin() + f.dataBase));
}

TEST(AnimChunkRelocateTest, CountsZeroOddAndOutside)
{
    // Five words, 20 bytes. The first three are offsets inside the block, 0 is a word no list
    // entry touches successfully, and 99 is an offset past the end.
    std::vector<uint32_t> block = {8, 12, 4, 0, 99};
    const auto base = uint32_t(reinterpret_cast<uintptr_t>(block.data()));
    const auto bytes = uint32_t(block.size() * 4);
    // Word 2, the count, is 0 and the list is just its 16-byte header: a valid call that succeeds
    // and changes nothing.
    std::vector<uint32_t> list = {0, 0, 0, 0};
    const std::vector<uint32_t> copy = block;
    EXPECT_EQ(AnimChunk_Relocate(block.data(), bytes, list.data(), 16), 1);
    EXPECT_EQ(block, copy);
    // Entries 0, 5 and 8 name words 0, 1 and 2, since 5 with its low two bits dropped is 4. Word 1
    // held 12 and so becomes base + 12.
    list = {0, 0, 3, 0, 0, 5, 8}; // the low bits of an entry are ignored
    ASSERT_EQ(AnimChunk_Relocate(block.data(), bytes, list.data(), uint32_t(list.size() * 4)), 1);
    EXPECT_EQ(block[0], base + 8);
    EXPECT_EQ(block[1], base + 12);
    EXPECT_EQ(block[2], base + 4); // the last of an odd count too
    EXPECT_EQ(block[3], 0u);
    const std::vector<uint32_t> now = block;
    // Entry 12 is acceptable by itself, but entry 16 names the word 99 in a 20-byte block. The
    // comparison below shows that the good entry is not applied either. Words relocated above are
    // left out, as they now hold addresses instead of offsets.
    list = {0, 0, 2, 0, 12, 16}; // the second names 99, past the block
    EXPECT_EQ(AnimChunk_Relocate(block.data(), bytes, list.data(), uint32_t(list.size() * 4)), 0);
    EXPECT_EQ(block, now);
    // Nine entries would need 16 + 36 = 52 bytes, while the list has 20.
    list = {0, 0, 9, 0, 0}; // more entries than the list holds
    EXPECT_EQ(AnimChunk_Relocate(block.data(), bytes, list.data(), uint32_t(list.size() * 4)), 0);
}

// Wraps a file in the 16-byte record header that the create and load functions expect: the kind,
// the data size at offset 4, and 16 at offset 8, where the data follows. The file is copied, so
// loading a record does not touch the bytes passed in.
std::vector<uint8_t> Record(const JcifBytes& data)
{
    std::vector<uint8_t> r(16, 0);
    std::memcpy(r.data(), "JCIF", 4);
    const auto n = uint32_t(data.size());
    std::memcpy(r.data() + 4, &n, 4);
    r[8] = 16;
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

class AnimChunkResTest : public ::testing::Test {
protected:
    void SetUp() override { Anim_Init(m_block.data(), uint32_t(m_block.size())); }
    // Runs before the fixture's members are destroyed, so the runtime is shut down while its block
    // still exists.
    void TearDown() override { Anim_Final(); }
    std::vector<uint8_t> m_block = std::vector<uint8_t>(1u << 20);
};

TEST_F(AnimChunkResTest, SelectionByContent)
{
    const struct {
        std::vector<std::pair<const char*, uint32_t>> tags;
        // Replaces the chunk count, the word at offset 8 of the file; 0 keeps the count as built.
        // With 2 on a one-chunk file, the walk reaches the closing JEND and takes it as the last
        // chunk.
        uint32_t countOverride;
        uint32_t kind;      // selected tag as it reads in memory, 0 none
        uint32_t objectTag; // 0: no object
    } cases[] = {
        {{{"JCMO", 1}, {"JCOB", 2}}, 0, HyChunkTag("JCOB"), ANIM_TAG_JXOB},
        {{{"JCMM", 1}}, 2, HyChunkTag("JEND"), 0}, // "JCMM, JEND": the last chunk, no class
        {{{"JCMM", 1}}, 0, HyChunkTag("JCMM"), ANIM_TAG_JXMO},
        {{{"JCCA", 1}, {"JCMC", 2}}, 0, HyChunkTag("JCMC"), ANIM_TAG_JXMC},
        {{{"JCML", 1}}, 0, HyChunkTag("JCML"), ANIM_TAG_JXLD},
        {{{"JCMT", 1}, {"JCNN", 2}, {"JCMT", 3}}, 0, HyChunkTag("JCMT"), ANIM_TAG_JXMT},
        {{{"JCNN", 1}}, 0, HyChunkTag("JCNN"), 0},
        {{{"JCMO", 1}}, 0xFFFFFFFFu, 0, 0}, // a count below 1
    };
    for (const auto& c : cases) {
        JcifFile f = Build(c.tags);
        if (c.countOverride) {
            std::memcpy(f.bytes.data() + 8, &c.countOverride, 4);
        }
        EXPECT_EQ(AnimChunk_SelectKind(f.bytes.data(), uint32_t(f.bytes.size()), nullptr), c.kind) << c.tags[0].first;
        std::vector<uint8_t> rec = Record(f.bytes);
        CAnimResource* r = AnimChunkRes_Create(rec.data());
        if (!c.objectTag) {
            EXPECT_EQ(r, nullptr) << c.tags[0].first;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.tags[0].first;
        EXPECT_EQ(r->Load(rec.data()), 1);
        // The chunk resources share one GetKind, so the tag set by Load is what tells the classes
        // apart.
        EXPECT_EQ(r->m_tag, c.objectTag);
        EXPECT_EQ(r->GetKind(), ANIM_KIND_JXIF);
        delete r;
    }
}

TEST_F(AnimChunkResTest, WhatEachResourceHolds)
{
    // The last chunk, JCMC, selects the camera class; the cast below is unchecked and depends on
    // that.
    JcifFile cam = Build({{"JCCA", 1}, {"JCCA", 2}, {"JCMC", 3}});
    std::vector<uint8_t> rec = Record(cam.bytes);
    auto* camera = static_cast<CAnimCameraRes*>(AnimChunkRes_Create(rec.data()));
    ASSERT_NE(camera, nullptr);
    camera->Load(rec.data());
    EXPECT_EQ(Id(camera->m_pDesc), 2u); // the second JCCA
    EXPECT_EQ(Id(camera->m_pMotion), 3u);
    const uint32_t desc[2] = {383, 0x1234};
    // Until now m_pDesc pointed into the record. After this call it is the resource's own copy,
    // beginning with the same two words.
    camera->SetCamera(nullptr, desc);
    EXPECT_EQ(camera->m_ownsDesc, 1);
    EXPECT_EQ(std::memcmp(camera->m_pDesc, desc, 8), 0);
    delete camera;

    // JCOB selects the model class although JCTL is the last chunk.
    JcifFile model = Build({{"JCOB", 1}, {"JCMT", 2}, {"JCNN", 3}, {"JCMT", 4}, {"JCTL", 5}});
    rec = Record(model.bytes);
    auto* m = static_cast<CAnimModelRes*>(AnimChunkRes_Create(rec.data()));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Load(rec.data()), 1);
    EXPECT_EQ(Id(m->m_pMaterial), 4u); // the second JCMT
    EXPECT_EQ(Id(m->m_pNodeNames), 3u);
    EXPECT_EQ(Id(m->m_pTexList), 5u);
    EXPECT_EQ(m->m_pModel, m->m_pFileModel); // with a material the file's model is drawn
    EXPECT_EQ(m->Load(rec.data()), 0);       // loaded once
    EXPECT_EQ(m->SetupFromModel(nullptr, nullptr, nullptr), 0);
    delete m;

    // Without a material the model drawn is a private copy; the file's model is never freed.
    JcifFile plain = Build({{"JCOB", 0}, {"JCTL", 5}});
    rec = Record(plain.bytes);
    m = static_cast<CAnimModelRes*>(AnimChunkRes_Create(rec.data()));
    ASSERT_EQ(m->Load(rec.data()), 1);
    ASSERT_NE(m->m_pModel, nullptr);
    EXPECT_NE(m->m_pModel, m->m_pFileModel);
    // Taken after Load, because loading relocates the file inside the record. The comparison then
    // covers just what the delete does.
    const std::vector<uint8_t> before = rec;
    delete m;
    EXPECT_EQ(rec, before); // the file is as it was
}

} // namespace

TEST_F(AnimChunkResTest, ALengthIsTheEndFrameOfTheMotionHeld)
{
    // With null registries no kinds or node types are added, but the length function is still
    // installed, and that is all this test needs.
    AnimRuntime_RegisterTypes(nullptr, nullptr); // as the runtime's start does
    jbMotion motion = {};
    // A start other than 0 separates the end frame, 42.5, from a duration, which would be 37.5.
    motion.start = 5.0f;
    motion.end = 42.5f;
    auto* m = new CAnimMotionRes(0);
    auto* c = new CAnimCameraRes();
    auto* l = new CAnimLightRes();
    auto* t = new CAnimMaterialRes();
    m->m_tag = ANIM_TAG_JXMO; // as their loads tag them
    c->m_tag = ANIM_TAG_JXMC;
    l->m_tag = ANIM_TAG_JXLD;
    t->m_tag = ANIM_TAG_JXMT;
    EXPECT_EQ(AnimResource_GetLength(m), 0.0f) << "no motion yet";
    m->m_pMotion = c->m_pMotion = l->m_pMotion = &motion;
    // The material points at the same motion, yet its tag has no case in the length function, so
    // its length stays 0.
    t->m_pMaterial = &motion;
    EXPECT_EQ(AnimResource_GetLength(m), 42.5f);
    EXPECT_EQ(AnimResource_GetLength(c), 42.5f);
    EXPECT_EQ(AnimResource_GetLength(l), 42.5f);
    EXPECT_EQ(AnimResource_GetLength(t), 0.0f);
    EXPECT_EQ(AnimResource_GetLength(nullptr), 0.0f);
    AnimRuntime_UnregisterTypes();
    // The resource still holds its motion; the length is 0 because the function that reads it was
    // removed.
    EXPECT_EQ(AnimResource_GetLength(m), 0.0f);
    // The list's type is spelled out because the four pointers have different types. The motion is
    // a local variable that the resources merely point at.
    for (CAnimResource* r : std::initializer_list<CAnimResource*>{m, c, l, t}) {
        delete r;
    }
}
