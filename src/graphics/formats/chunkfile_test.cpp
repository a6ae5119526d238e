// chunkfile_test.cpp -- model chunk files: relocation once and only inside the image, the walks and
// finders, the image size, and a model's loaded record (texture list, statistics, copies)
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hychunk.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/model_testing.h"

namespace {

// Checks the chunk-file functions on small images built in memory by JcifBuild. Most tests copy
// the built bytes, overwrite a word at an offset JcifBuild reported, run one function and compare
// the result or the whole image. The raw functions come first: relocation, finders, image size.
// The ModelDataTest fixture then loads whole files through HyModelData and checks what Release
// clears. Relocation writes into the image it is given, so the tests work on copies and keep the
// built file as the reference.
uint32_t Word(const JcifBytes& b, uint32_t at)
{
    uint32_t w;
    std::memcpy(&w, b.data() + at, 4);
    return w;
}

void Put(JcifBytes& b, uint32_t at, uint32_t w) { std::memcpy(b.data() + at, &w, 4); }

// Relocated words are 32 bits wide, so the expected address is cut to the same width before
// comparing.
uint32_t Address(const void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }

// A record of count words, each pointing at the word after the last (offset 4 * count).
JcifChunk Pointers(const char* tag, uint32_t count)
{
    JcifChunk c;
    c.tag = tag;
    for (uint32_t i = 0; i < count; ++i) {
        c.payload.Point(c.payload.Append(nullptr, 4), 4 * count);
    }
    // The word all the pointers aim at. With count 3 the pointers lie at 0, 4 and 8 and hold 12,
    // which is this word. With count 0 the record is this word alone and has no pointers.
    c.payload.Append(nullptr, 4);
    return c;
}

JcifChunk Word32(const char* tag, uint32_t value) { return hytest::RawChunk(tag, &value, 4); }

TEST(ChunkRelocateTest, EveryEntryOnceAndASecondTimeNothing)
{
    // Covers an empty relocation table, a single entry, and several, where the last must be
    // handled like the others.
    for (uint32_t n : {0u, 1u, 3u}) {
        SCOPED_TRACE(n);
        JcifFile f = JcifBuild({Pointers("JCOB", n)});
        JcifBytes image = f.bytes;
        ASSERT_EQ(HyChunkRelocate(image.data(), uint32_t(image.size())), 1);
        // The address of the data base in this buffer; a relocated image keeps it in the
        // relocation chunk.
        const uint32_t base = Address(image.data() + f.dataBase);
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_EQ(Word(image, f.payloads[0] + 4 * i), Address(image.data() + f.payloads[0] + 4 * n))
                << "entry " << i << ", the last one too";
        }
        EXPECT_EQ(HyChunkIsRelocated(image.data(), uint32_t(image.size())), 1);
        // Only the entries and the mark changed.
        JcifBytes expected = f.bytes;
        // The relocated words were checked above, so they are copied into the expected image. The
        // full comparison below then fails on a change to any other byte.
        for (uint32_t i = 0; i < n; ++i) {
            Put(expected, f.payloads[0] + 4 * i, Word(image, f.payloads[0] + 4 * i));
        }
        // The word 12 bytes into the relocation chunk is the mark: after relocation it holds the
        // address the image was relocated for.
        Put(expected, f.reloc + 12, base);
        EXPECT_EQ(image, expected);

        const JcifBytes once = image;
        // The mark already matches this buffer, so the call reports success without adding the
        // base to the entries again.
        EXPECT_EQ(HyChunkRelocate(image.data(), uint32_t(image.size())), 1);
        EXPECT_EQ(image, once) << "a second relocation adds nothing";
    }
}

// The mark holds an address and not a flag. A byte copy in another buffer therefore carries a mark
// that does not fit it, counts as not relocated, and has its pointers moved to the new place.
TEST(ChunkRelocateTest, ARelocatedImageCopiedElsewhereMovesWithIt)
{
    JcifFile f = JcifBuild({Pointers("JCMO", 2)});
    JcifBytes first = f.bytes;
    ASSERT_EQ(HyChunkRelocate(first.data(), uint32_t(first.size())), 1);
    // first stays alive beside second, so the two buffers are sure to have different addresses.
    JcifBytes second = first;
    EXPECT_EQ(HyChunkIsRelocated(second.data(), uint32_t(second.size())), 0);
    ASSERT_EQ(HyChunkRelocate(second.data(), uint32_t(second.size())), 1);
    // Two pointers of four bytes come before their target, hence payload offset 8.
    EXPECT_EQ(Word(second, f.payloads[0]), Address(second.data() + f.payloads[0] + 8)) << "into the copy";
    EXPECT_EQ(HyChunkIsRelocated(second.data(), uint32_t(second.size())), 1);
}

TEST(ChunkRelocateTest, AnythingOutsideTheImageIsRefusedAndNothingChanges)
{
    const JcifFile f = JcifBuild({Pointers("JCOB", 2), Word32("JCTL", 0)});
    const uint32_t size = uint32_t(f.bytes.size());
    // Entries are offsets from the data base, so dataSize is the first offset with no byte behind
    // it. The entries start 16 bytes into the relocation chunk, after its count at 8 and its mark
    // at 12.
    const uint32_t entries = f.reloc + 16, dataSize = size - f.dataBase;
    // Each case changes one word (two where a second is given).
    const struct {
        const char* name;
        uint32_t at, value, at2, value2;
    } kCases[] = {
        {"not a chunk file", 0, 0x464F4F42, 0, 0},
        {"relocation chunk past the end", 20, size - 8, 0, 0},
        {"relocation chunk in the header", 20, 4, 0, 0},
        {"more entries than the image holds", f.reloc + 8, 0x40000000, 0, 0},
        {"entry past the end", entries, dataSize, 0, 0},
        {"entry far past the end", entries + 4, 0xFFFFFFF0, 0, 0},
        {"entry twice", entries + 4, Word(f.bytes, entries), 0, 0},
        {"value past the end", f.payloads[0], dataSize + 1, 0, 0},
        {"data base past the end", 12, size + 4, 0, 0},
        // With the data base at 0 the entries could reach what relocation itself reads.
        {"entry on the header", 12, 0, entries, 12},
        {"entry on the relocation table", 12, 0, entries, f.reloc + 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        JcifBytes image = f.bytes;
        Put(image, c.at, c.value);
        if (c.at2) {
            Put(image, c.at2, c.value2);
        }
        // Taken after the bad words are written, so the comparison shows only what relocation
        // itself did.
        const JcifBytes before = image;
        EXPECT_EQ(HyChunkRelocate(image.data(), size), 0);
        EXPECT_EQ(image, before);
        // Starts as a non-null pointer, so the null check below proves that the finder clears its
        // result on failure.
        void* record = &image;
        EXPECT_EQ(HyChunkFindMotion(&record, image.data(), size), 0);
        EXPECT_EQ(record, nullptr);
        EXPECT_EQ(HyChunkResolveFirst(image.data(), size), nullptr);
    }
    // A shorter image than the file: the table's entries reach past it.
    JcifBytes image = f.bytes;
    EXPECT_EQ(HyChunkRelocate(image.data(), f.payloads[0] + 4), 0);
}

// Each finder has its own rule for repeated chunks: the camera finder keeps the first JCCA, while
// the JCMT finder keeps the last JCMT. The light finder fills both halves of its pair even though
// the JCML comes before the JCLI.
TEST(ChunkWalkTest, FindersTakeTheChunksTheirRulesName)
{
    const uint32_t a = 1, b = 2;
    void* motion = nullptr;
    JcifBytes image = JcifBuild({hytest::RawChunk("JCXX", &a, 4), hytest::RawChunk("JCMO", "MOTION-ONE----------", 20),
                                 hytest::RawChunk("JCMA", "MOTION-TWO----------", 20)})
                          .bytes;
    ASSERT_EQ(HyChunkFindMotion(&motion, image.data(), uint32_t(image.size())), 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(std::memcmp(motion, "MOTION-ONE", 10), 0) << "the JCMO before the JCMA";

    // Seven characters and the terminator fill the eight bytes, so these payloads can be compared
    // as C strings. The motion payloads carry no terminator and are compared with memcmp.
    const char cam1[8] = "CAMERA1", cam2[8] = "CAMERA2", light[8] = "LIGHT-1";
    image = JcifBuild({hytest::RawChunk("JCCA", cam1, 8), hytest::RawChunk("JCCA", cam2, 8)}).bytes;
    HyChunkPair pair = {nullptr, nullptr};
    ASSERT_EQ(HyChunkFindCamera(&pair, image.data(), uint32_t(image.size())), 1);
    EXPECT_STREQ(static_cast<const char*>(pair.first), "CAMERA1");
    EXPECT_EQ(pair.second, nullptr) << "no JCMC: the walk reaches JEND";

    image = JcifBuild({hytest::RawChunk("JCML", "LIGHT-MOTION--------", 20), hytest::RawChunk("JCLI", light, 8)}).bytes;
    pair = {nullptr, nullptr};
    ASSERT_EQ(HyChunkFindLight(&pair, image.data(), uint32_t(image.size())), 1);
    EXPECT_STREQ(static_cast<const char*>(pair.first), "LIGHT-1");
    EXPECT_EQ(std::memcmp(pair.second, "LIGHT-MOTION", 12), 0);

    image = JcifBuild({Word32("JCMT", a), Word32("JCOB", 0), Word32("JCMT", b)}).bytes;
    void* mt = nullptr;
    // The file holds three chunks, two of them JCMT, and the finder returns 3.
    EXPECT_EQ(HyChunkFindJCMT(&mt, image.data(), uint32_t(image.size())), 3);
    EXPECT_EQ(*static_cast<uint32_t*>(mt), b) << "the last one";
    EXPECT_EQ(*static_cast<uint32_t*>(HyChunkResolveFirst(image.data(), uint32_t(image.size()))), a);
}

// The camera is the second chunk, so each damaged word has to end the walk before it or make its
// record unusable.
TEST(ChunkWalkTest, WalksStopAtTheCountJendOrTheEndOfTheImage)
{
    const char cam[8] = "CAMERA1";
    JcifFile f = JcifBuild({Word32("JCXX", 0), hytest::RawChunk("JCCA", cam, 8)});
    const uint32_t size = uint32_t(f.bytes.size());
    const struct {
        const char* name;
        uint32_t at, value;
        bool found;
    } kCases[] = {
        {"as written", 0, 0, true},
        {"count of one", 8, 1, false},
        {"a JEND first", f.chunks[0], 0x444E454A, false},
        {"a chunk size past the end", f.chunks[0] + 4, 0xFFFFFFF0, false},
        {"a root record past the end", f.chunks[1] + 8, size, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        JcifBytes image = f.bytes;
        // Offset 0 marks the row that leaves the image as it was built.
        if (c.at) {
            Put(image, c.at, c.value);
        }
        HyChunkPair pair = {nullptr, nullptr};
        // The finder returns 1 in every row, also when no camera is found; only pair.first tells
        // the cases apart.
        EXPECT_EQ(HyChunkFindCamera(&pair, image.data(), size), 1);
        EXPECT_EQ(pair.first != nullptr, c.found);
    }
}

TEST(ChunkImageSizeTest, JendOffsetPlusSixteenWithinTheLimit)
{
    // Header chunk of 0x1F8 bytes: JEND at 0x200.
    JcifBytes image(0x210, 0);
    std::memcpy(image.data(), "JCIF", 4);
    // The size word leaves out the chunk's own 8-byte head: 0x1F8 + 8 = 0x200, and 16 more bytes
    // give 0x210.
    Put(image, 4, 0x1F8);
    std::memcpy(image.data() + 0x200, "JEND", 4);
    Put(image, 0x204, 8);
    EXPECT_EQ(HyChunkImageSize(image.data()), 0x210u);
    EXPECT_EQ(HyChunkImageSize(image.data(), 0x210), 0x210u);
    EXPECT_EQ(HyChunkImageSize(image.data(), 0x20F), 0u) << "JEND reaches past the bytes there are";
    // Moves the JEND offset to 0x7FFFFFF8, far beyond the 0x210 bytes allowed.
    Put(image, 4, 0x7FFFFFF0);
    EXPECT_EQ(HyChunkImageSize(image.data(), 0x210), 0u);
}

// ---- the model's loaded record --------------------------------------------------------------------

class ModelDataTest : public ::testing::Test {
protected:
    // Loading sets up work stacks that are reached through HyModelGetWorkStack and not through the
    // HyModelData, so they are freed here after each test.
    void TearDown() override { HyModelFreeWorkStacks(); }
    // Adds a new group, material and quad to t on each call. A test that needs a changed model
    // edits t and calls t.Build again.
    jbModel* Quad()
    {
        const float white[4] = {1, 1, 1, 1};
        const int q = t.AddQuad(0, 0, 1, 1, white);
        t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
        return t.Build(1, 1);
    }
    int32_t Load(HyModelData* d, JcifBytes& image) { return d->LoadChunkFile(image.data(), uint32_t(image.size()), 0); }
    jbtest::DrawModel t;
};

TEST_F(ModelDataTest, TextureListStatisticsAndMaterialRecord)
{
    // The first word is the count, 2, and the two names follow it.
    const uint32_t names[3] = {2, 0x11, 0x22}, material = 7;
    JcifBytes image = JcifBuild({hytest::RawChunk("JCTL", names, 12), hytest::ObjectChunk(Quad()),
                                 hytest::RawChunk("JCMT", &material, 4)})
                          .bytes;
    HyModelData d;
    ASSERT_EQ(Load(&d, image), 1);
    ASSERT_NE(d.object, nullptr);
    EXPECT_EQ(d.object->meshCount, 1);
    ASSERT_NE(d.texList, nullptr);
    EXPECT_EQ(d.texList->count, 2);
    EXPECT_EQ(d.texList->entries[1].name, 0u) << "entries start zeroed";
    EXPECT_EQ(d.stats.models, 1);
    EXPECT_EQ(d.stats.vertices, 6) << "one quad of six indices";
    EXPECT_EQ(d.stats.primitives, 1);
    EXPECT_EQ(*static_cast<uint32_t*>(d.mtRecord), material);
    EXPECT_NE(HyModelGetWorkStack(0), nullptr);
    EXPECT_NE(HyModelGetWorkStack(1), nullptr);
    d.Release();
    EXPECT_EQ(d.object, nullptr);
    EXPECT_EQ(d.texList, nullptr);
    EXPECT_EQ(d.texListBuf, nullptr);
}

// The texture list is taken only when its chunk comes before the object's, so the order of chunks
// in a file matters.
TEST_F(ModelDataTest, ATextureListAfterTheObjectIsNotSeen)
{
    const uint32_t names[2] = {1, 0};
    JcifBytes image = JcifBuild({hytest::ObjectChunk(Quad()), hytest::RawChunk("JCTL", names, 8)}).bytes;
    HyModelData d;
    ASSERT_EQ(Load(&d, image), 1);
    EXPECT_NE(d.object, nullptr);
    EXPECT_EQ(d.texNames, nullptr);
    EXPECT_EQ(d.texList, nullptr);
    d.Release();
}

TEST_F(ModelDataTest, BadRecordsAreNotTaken)
{
    // More texture names than the image has words for; an object whose table index is out of range.
    const uint32_t names[2] = {0x10000000, 0};
    JcifBytes image = JcifBuild({hytest::RawChunk("JCTL", names, 8), hytest::ObjectChunk(Quad())}).bytes;
    HyModelData d;
    // A bad texture list is dropped and the object still loads, while the bad object further down
    // makes the whole load fail.
    ASSERT_EQ(Load(&d, image), 1);
    EXPECT_EQ(d.texList, nullptr);
    d.Release();

    // The model has one material, index 0, so 5 points outside its table.
    t.groups[0].entries[0].material = 5;
    image = JcifBuild({hytest::ObjectChunk(t.Build(1, 1))}).bytes;
    EXPECT_EQ(Load(&d, image), 0);
    EXPECT_EQ(d.object, nullptr);
}

TEST_F(ModelDataTest, CopiesAndObjectsForAMotionOwnTheirBlocks)
{
    jbModel* source = Quad();
    HyModelData copy;
    ASSERT_EQ(copy.CopyObject(source), 1);
    ASSERT_NE(copy.object, nullptr);
    EXPECT_NE(copy.object, source);
    EXPECT_EQ(copy.copied, 1);
    EXPECT_EQ(copy.object->meshCount, 1);
    EXPECT_EQ(VqHeapGetBlockKind(copy.object), 2);
    copy.Release();
    EXPECT_EQ(copy.copied, 0);

    jbtest::TestMotion motion(kJbMotionMaterial, 0, 10);
    HyModelData built;
    ASSERT_EQ(built.BuildForMotion(source, motion.get()), 1);
    EXPECT_EQ(built.built, 1);
    // The built object remembers the very model it was made from, not a copy of it.
    EXPECT_EQ(built.templateObject, source);
    built.Release();
    EXPECT_EQ(built.built, 0);
}

} // namespace
