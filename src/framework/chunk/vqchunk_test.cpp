// vqchunk_test.cpp -- the container writer against hand-laid bytes, relocation round trips, the type
// registry and chain walks, and a table of hostile containers the check must refuse
#include "framework/chunk/vqchunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/prop/prop_testing.h"
#include "testing/testing.h"

namespace {

using Buf = std::vector<uint8_t>;

// Tests the chunk code on small byte buffers whose offsets can be worked out by hand. Helpers
// compose chunks and chains byte by byte, and the writer turns them into containers that are
// compared with expected words, relocated, walked and restored. The registry tests use routines
// that append to one shared string, which therefore has to be cleared before each part that
// inspects it. The last test alters single words of a good container and expects the check to
// refuse each variant with its own message.
void U32(Buf& b, uint32_t v)
{
    for (int i = 0; i < 4; i++) {
        b.push_back(uint8_t(v >> (8 * i)));
    }
}

// Copies the bytes, so the offset needs no alignment. The word is in the host's byte order, which
// matches the files on a little-endian machine.
uint32_t At32(const Buf& b, size_t off)
{
    uint32_t v;
    memcpy(&v, b.data() + off, 4);
    return v;
}

void Set32(Buf& b, size_t off, uint32_t v) { memcpy(b.data() + off, &v, 4); }

// A chunk: tag, data size, header size 16, flags, reserved, then data bytes of one value.
Buf Chunk(const char* tag, uint32_t dataSize, uint8_t fill)
{
    Buf b(tag, tag + 4);
    U32(b, dataSize);
    U32(b, 16);
    U32(b, 0);
    // No padding is added: 3 data bytes make a 19-byte chunk, which lets the tests see where the
    // writer pads.
    b.insert(b.end(), dataSize, fill);
    return b;
}

Buf EndChunk() { return Chunk("EOFC", 0, 0); }

// Builds with the writer into a buffer of exactly the total size.
Buf Build(VqChunkContainer& w)
{
    // The nonzero fill exposes any byte that is neither cleared nor written, since padding is
    // expected to be 0.
    Buf out(w.GetTotalSize(), 0xEE);
    EXPECT_EQ(w.SetOutputBuffer(out.data()), 1);
    EXPECT_EQ(w.Build(), 1);
    return out;
}

class ChunkTest : public wztest::OwnHeapTest {};

TEST_F(ChunkTest, WriterLayoutMatchesHandLaidBytes)
{
    // Two lists of one 32-byte chunk each (16 header + 16 data), a 4-byte user header, alignment 16.
    Buf a = Chunk("AAAA", 16, 0xA1);
    // The two chunks differ in tag and fill, so swapped chunks would show in the comparison.
    Buf b = Chunk("BBBB", 16, 0xB2);
    VqChunkContainer w;
    EXPECT_EQ(w.SetAlignment(16), 1);
    const uint8_t user[4] = {1, 2, 3, 4};
    EXPECT_EQ(w.SetUserHeader(user, 4), 1);
    EXPECT_EQ(w.AddChunk(a.data(), 0), 1);
    EXPECT_EQ(w.AddChunk(b.data(), 1), 1);
    EXPECT_EQ(w.GetListCount(), 2u);
    EXPECT_EQ(w.GetChunkCount(), 2u);
    // Two leading words (8), two list pairs (16) and two one-entry arrays (8): 32 bytes.
    EXPECT_EQ(w.GetTableSize(), 8u + 16 + 8);
    // The chunks start at 64 and take 32 bytes each, which reaches 128; the end chunk adds 16.
    EXPECT_EQ(w.GetTotalSize(), 144u);
    Buf out = Build(w);

    Buf want = {'V', 'Q', 'C', 'A'};
    // The data size leaves out the 20-byte header and the 16-byte end chunk, so it is 108.
    U32(want, 144 - 20 - 16); // data size
    U32(want, 20);            // header size 16 + U
    U32(want, 0);             // flags, reserved
    want.insert(want.end(), user, user + 4);
    U32(want, 2); // lists
    U32(want, 0);
    // Table at 20, plus 8 bytes of leading words and 16 bytes of pairs, gives 44. The single entry
    // there takes 4 bytes, hence 48 for the next list.
    U32(want, 44); // list 0: array right after the table
    U32(want, 1);
    U32(want, 48); // list 1
    U32(want, 1);
    U32(want, 64); // the arrays end at 16 + U + 32 = 52; chunks start at the next multiple of 16
    U32(want, 96); // 32 bytes after the first
    // Fills 52 to 63 with the zero padding in front of the first chunk.
    want.resize(64, 0);
    want.insert(want.end(), a.begin(), a.end());
    want.insert(want.end(), b.begin(), b.end());
    Buf end = EndChunk();
    want.insert(want.end(), end.begin(), end.end());
    EXPECT_EQ(out, want);
    EXPECT_EQ(VqChunkContainerCheck(out.data(), uint32_t(out.size())), 1);
}

TEST_F(ChunkTest, WriterRules)
{
    VqChunkContainer w;
    EXPECT_EQ(w.SetAlignment(0), 0);
    EXPECT_EQ(w.SetAlignment(6), 0);
    EXPECT_EQ(w.SetUserHeader(nullptr, 4), 0);
    EXPECT_EQ(w.SetUserHeader("x", 0), 0);
    EXPECT_EQ(w.Build(), 0); // no lists
    // The argument is the highest list index, not a count: 2 makes lists 0, 1 and 2.
    EXPECT_EQ(w.ReserveLists(2), 1);
    EXPECT_EQ(w.GetListCount(), 3u);
    EXPECT_EQ(w.Build(), 0); // no output buffer
    EXPECT_EQ(w.SetOutputBuffer(nullptr), 0);
    // No alignment was accepted above, so the default of 4 still applies and 5 rounds up to 8.
    EXPECT_EQ(w.AlignSize(5), 8u);
    Buf c = Chunk("CCCC", 5, 7); // 21 bytes: the next chunk starts aligned
    // Naming list 4 creates the missing lists up to it; only 0 to 2 existed before.
    w.AddChunk(c.data(), 4);
    // A null chunk takes up an entry of its own, so the list's count becomes 3 with the next call.
    w.AddChunk(nullptr, 4);
    w.AddChunk(c.data(), 4);
    EXPECT_EQ(w.GetListCount(), 5u);
    EXPECT_EQ(w.GetListChunkCount(4), 3u);
    EXPECT_EQ(w.GetListChunkCount(9), 0u);
    Buf out = Build(w);
    // table 8 + 40 + 12 = 60 at 16: arrays end at 76; chunks at 76 and 100; end chunk at 124.
    EXPECT_EQ(out.size(), 140u);
    // The pair of list 4 is at 16 + 8 + 4 * 8 = 56. The arrays follow the five pairs at 16 + 8 +
    // 40 = 64, and as the other lists are empty, list 4 gets the first array.
    EXPECT_EQ(At32(out, 16 + 8 + 32), 64u);
    EXPECT_EQ(At32(out, 64), 76u);
    EXPECT_EQ(At32(out, 68), 0u);
    // The first chunk ends at 76 + 21 = 97, and the next multiple of 4 is 100.
    EXPECT_EQ(At32(out, 72), 100u);
    EXPECT_EQ(At32(out, 16 + 8), 0u); // empty lists: offset 0, count 0
    EXPECT_EQ(out[97], 0);            // padding is zero
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&out[124]), 4), "EOFC");
    EXPECT_EQ(VqChunkContainerCheck(out.data(), uint32_t(out.size())), 1);
    EXPECT_EQ(w.Clear(), 1);
    EXPECT_EQ(w.GetListCount(), 0u);
}

TEST_F(ChunkTest, RelocateWalkAndUnrelocateRestoreTheBytes)
{
    VqChunkContainer w;
    // The sizes 24, 19 and 16 differ, and the 19-byte chunk needs padding, so a wrong offset can't
    // land on a chunk start by luck.
    Buf a = Chunk("AAAA", 8, 1), b = Chunk("BBBB", 3, 2), c = Chunk("CCCC", 0, 0);
    w.AddChunk(a.data(), 0);
    w.AddChunk(nullptr, 0);
    w.AddChunk(b.data(), 0);
    w.ReserveLists(2); // list 1 stays empty
    w.AddChunk(c.data(), 2);
    Buf file = Build(w);
    // The copy is what gets relocated; file stays as the reference for the stored offsets and for
    // the comparison at the end.
    Buf mem = file;
    ASSERT_EQ(VqChunkContainerCheck(mem.data(), uint32_t(mem.size())), 1);

    // Before relocation the walk reads the offsets; after it the addresses: the same chunks.
    EXPECT_EQ(VqChunkContainerGetChunk(mem.data(), 0, 2), mem.data() + At32(file, At32(file, 24) + 8));
    EXPECT_EQ(VqChunkContainerRelocate(mem.data()), 1);
    // A snapshot after the first call shows that the second one changes no byte; adding the base
    // twice would spoil every address.
    Buf once = mem;
    EXPECT_EQ(VqChunkContainerRelocate(mem.data()), 1);
    EXPECT_EQ(mem, once);
    EXPECT_EQ(VqChunkContainerGetListCount(mem.data()), 3u);
    EXPECT_EQ(VqChunkContainerGetListSize(mem.data(), 0), 3u);
    EXPECT_EQ(VqChunkContainerGetListSize(mem.data(), 1), 0u);
    EXPECT_EQ(VqChunkContainerGetListSize(mem.data(), 3), 0u);
    // Three entries in list 0, one of them empty, none in list 1 and one in list 2.
    EXPECT_EQ(VqChunkContainerCountChunks(mem.data()), 4u);
    auto* a2 = static_cast<uint8_t*>(VqChunkContainerGetChunk(mem.data(), 0, 0));
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(Buf(a2, a2 + a.size()), a);
    EXPECT_EQ(VqChunkContainerGetChunk(mem.data(), 0, 1), nullptr);
    EXPECT_EQ(VqChunkGetTag(VqChunkContainerGetChunk(mem.data(), 0, 2)), VqChunkTag("BBBB"));
    EXPECT_EQ(VqChunkGetTag(VqChunkContainerGetChunk(mem.data(), 2, 0)), VqChunkTag("CCCC"));
    // List 0 has entries 0 to 2, so index 3 is just outside.
    EXPECT_EQ(VqChunkContainerGetChunk(mem.data(), 0, 3), nullptr);
    EXPECT_EQ(VqChunkContainerGetChunk(mem.data(), 5, 0), nullptr);
    // Without a user header the table is at 16 and the first pair at 24, so this word is the array
    // address of list 0.
    EXPECT_EQ(At32(mem, 24), uint32_t(uintptr_t(mem.data())) + At32(file, 24));
    // List 1 has its pair at 16 + 8 + 8 = 32.
    EXPECT_EQ(At32(mem, 32), 0u); // an empty list stays 0

    EXPECT_EQ(VqChunkContainerUnrelocate(mem.data()), 1);
    // Comparing the whole buffer covers the flag as well as the words.
    EXPECT_EQ(mem, file);
    // The flag is already clear, so the base must not be subtracted a second time.
    EXPECT_EQ(VqChunkContainerUnrelocate(mem.data()), 1);
    EXPECT_EQ(mem, file);

    Buf notContainer = Chunk("NOPE", 4, 0);
    // Without the tag test, the words of a foreign chunk would be taken for a list table.
    EXPECT_EQ(VqChunkContainerRelocate(notContainer.data()), 0);
    EXPECT_EQ(VqChunkContainerRelocate(nullptr), 0);
    EXPECT_EQ(VqChunkContainerUnrelocate(notContainer.data()), 0);
    EXPECT_EQ(VqChunkContainerGetListCount(notContainer.data()), 0u);
}

TEST_F(ChunkTest, Dump)
{
    VqChunkContainer w;
    Buf a = Chunk("AAAA", 4, 1);
    // Six entries are one more than fits on an output line, so the line break is covered; the
    // second entry is empty and prints as dashes.
    for (int i = 0; i < 6; i++) {
        w.AddChunk(i == 1 ? nullptr : a.data(), 0);
    }
    w.ReserveLists(1);
    Buf mem = Build(w);
    // Printing a relocated container shows that the dump follows addresses; the sizes it prints
    // are not touched by relocation.
    VqChunkContainerRelocate(mem.data());
    testing::internal::CaptureStdout();
    VqChunkContainerDump(mem.data());
    // Must print nothing, as the captured text is compared as a whole.
    VqChunkContainerDump(nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    // The sizes are taken from the container itself, so the expected text doesn't depend on the
    // writer's layout.
    uint32_t header = At32(mem, 8), data = At32(mem, 4);
    EXPECT_EQ(out, "//***** VQCA Informations. *****//\n"
                   "List No.000(  6) : [AAAA] [----] [AAAA] [AAAA] [AAAA] \n"
                   "                   [AAAA] \n"
                   "List No.001(  0) : \n"
                   "\nSize\n"
                   "  Header : " +
                       std::to_string(header) +
                       "\n"
                       "  Data   : " +
                       std::to_string(data) +
                       "\n"
                       "  EOFC   : 16\n"
                       "  Total  : " +
                       std::to_string(header + data + 16) + "\n");
}

// Records every routine call as "<routine>:<tag>:<user0>" in the order they happen.
std::string g_calls;

int Record(const char* what, void* chunk, uintptr_t user0)
{
    // The tag is read from the chunk passed in, so the log shows which chunk a routine really
    // received.
    uint32_t t = VqChunkGetTag(chunk);
    g_calls += std::string(what) + ":" + std::string{char(t >> 24), char(t >> 16), char(t >> 8), char(t)} + ":" +
               std::to_string(user0) + " ";
    return 1;
}

int Init(void* c, VqChunkUtility*, uintptr_t u0, uintptr_t) { return Record("init", c, u0); }
int Rel(void* c, VqChunkUtility*, uintptr_t u0, uintptr_t) { return Record("rel", c, u0); }
int Clr(void* c, VqChunkUtility*, uintptr_t u0, uintptr_t) { return Record("clr", c, u0); }
// Differs from Init in its label alone, which lets a test tell which of two records with one tag
// was used.
int Init2(void* c, VqChunkUtility*, uintptr_t u0, uintptr_t) { return Record("init2", c, u0); }

Buf Chain(std::initializer_list<Buf> chunks)
{
    Buf b;
    for (const Buf& c : chunks) {
        b.insert(b.end(), c.begin(), c.end());
    }
    // Adds the end chunk itself, so the callers list just the chunks in front of it.
    Buf end = EndChunk();
    b.insert(b.end(), end.begin(), end.end());
    return b;
}

TEST_F(ChunkTest, RegistryAndChainWalks)
{
    VqChunkUtility u;
    int list = -1;
    ASSERT_NE(u.Find(VQCHUNK_TAG_EOFC, &list), nullptr);
    // Confirms that the entry sits in the list chosen by the tag modulo 5, the number of lists.
    EXPECT_EQ(list, int(VQCHUNK_TAG_EOFC % 5));

    const VqChunkType a = {VqChunkTag("AAAA"), Init, Rel, Clr};
    // The same tag as the record above with another initializer, to test the order of duplicates.
    const VqChunkType a2 = {VqChunkTag("AAAA"), Init2, nullptr, nullptr};
    const VqChunkType b = {VqChunkTag("BBBB"), Init, nullptr, nullptr};
    EXPECT_EQ(u.Register(&a), 1);
    EXPECT_EQ(u.Register(&a2), 1);
    EXPECT_EQ(u.Register(&b), 1);
    EXPECT_EQ(u.Register(nullptr), 0);
    EXPECT_EQ(u.Find(VqChunkTag("AAAA"))->type.initializer, Init); // the first registered

    // The chunks take 20, 18, 16 and 17 bytes, so the walk has to follow odd sizes too. No record
    // is registered for the second tag.
    Buf chain = Chain({Chunk("AAAA", 4, 0), Chunk("XXXX", 2, 0), Chunk("BBBB", 0, 0), Chunk("AAAA", 1, 0)});
    g_calls.clear();
    EXPECT_EQ(u.InitializeChain(chain.data(), 7, 0), 1);
    EXPECT_EQ(u.ReleaseChain(chain.data(), 8, 0), 1);
    EXPECT_EQ(u.ClearChain(chain.data(), 9, 0), 1);
    // The user word tells the three passes apart. The unregistered chunk leaves no trace, and
    // "BBBB" shows up once because its releaser and clear routine are null.
    EXPECT_EQ(g_calls, "init:AAAA:7 init:BBBB:7 init:AAAA:7 rel:AAAA:8 rel:AAAA:8 clr:AAAA:9 clr:AAAA:9 ");
    EXPECT_EQ(u.InitializeChain(nullptr, 0, 0), 0);
    EXPECT_EQ(u.InitializeChunk(nullptr, 0, 0), 0);

    // Takes away the first record only, so the second one answers in the next call.
    EXPECT_EQ(u.Unregister(VqChunkTag("AAAA")), 1);
    g_calls.clear();
    u.InitializeChunk(chain.data(), 1, 0);
    EXPECT_EQ(g_calls, "init2:AAAA:1 ");
    EXPECT_EQ(u.Unregister(VqChunkTag("AAAA")), 1);
    // Both records are gone by now, so there is nothing left to remove.
    EXPECT_EQ(u.Unregister(VqChunkTag("AAAA")), 0);

    EXPECT_EQ(VqChunkUtility::GetChainSize(chain.data()), uint32_t(chain.size()));
    EXPECT_EQ(VqChunkUtility::FindChunk(chain.data(), VqChunkTag("AAAA"), 0), chain.data());
    // The second match lies behind chunks of 20, 18 and 16 bytes, at offset 54.
    EXPECT_EQ(VqChunkUtility::FindChunk(chain.data(), VqChunkTag("AAAA"), 1), chain.data() + 20 + 18 + 16);
    EXPECT_EQ(VqChunkUtility::FindChunk(chain.data(), VqChunkTag("AAAA"), 2), nullptr);
    // The search stops before it compares the end chunk's tag, so that chunk can't be found.
    EXPECT_EQ(VqChunkUtility::FindChunk(chain.data(), VQCHUNK_TAG_EOFC, 0), nullptr);
    EXPECT_EQ(VqChunkUtility::NextChunk(chain.data()), chain.data() + 20);
    EXPECT_EQ(VqChunkUtility::NextChunk(chain.data() + 20 + 18 + 16), nullptr); // the next is the end

    // A chain that starts with its end chunk.
    Buf empty = EndChunk();
    g_calls.clear();
    // An empty chain still counts as success; only a null pointer gives 0.
    EXPECT_EQ(u.InitializeChain(empty.data(), 0, 0), 1);
    EXPECT_EQ(g_calls, "");
    EXPECT_EQ(VqChunkUtility::GetChainSize(empty.data()), 16u);
    EXPECT_EQ(VqChunkUtility::FindChunk(empty.data(), VqChunkTag("AAAA"), 0), nullptr);

    testing::internal::CaptureStdout();
    u.Dump();
    std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_NE(dump.find("//***** VqChunkUtility Debug Informations. *****//\nHash list No.0\n"), std::string::npos);
    EXPECT_NE(dump.find("\tTag         : BBBB\n\tInitializer : Exist\n\tReleaser    : Not found\n"
                        "\tClrAdrInfo  : Not found\n\n"),
              std::string::npos);
    u.Clear();
    // Clearing also drops the entry that the constructor registered.
    EXPECT_EQ(u.Find(VQCHUNK_TAG_EOFC), nullptr);
    VqChunkType copy;
    EXPECT_EQ(VqChunkUtility::CopyEntry(&copy, &b), 1);
    EXPECT_EQ(copy.tag, b.tag);
    EXPECT_EQ(VqChunkUtility::CopyEntry(nullptr, &b), 0);
}

TEST_F(ChunkTest, MoveChainClearsThenInitializes)
{
    VqChunkUtility u;
    const VqChunkType a = {VqChunkTag("AAAA"), Init, Rel, Clr};
    u.Register(&a);
    Buf chain = Chain({Chunk("AAAA", 4, 5), Chunk("ZZZZ", 4, 6)});
    // The 8 spare bytes leave room to shift the chain within one buffer. It is 56 bytes long, so
    // source and destination overlap.
    Buf space(chain.size() + 8, 0);
    memcpy(space.data(), chain.data(), chain.size());
    g_calls.clear();
    EXPECT_EQ(u.MoveChain(space.data() + 8, space.data()), 1); // overlapping move
    // Clearing comes before initializing, and the user word is 0 in both. The chunk without a
    // record is moved without a call.
    EXPECT_EQ(g_calls, "clr:AAAA:0 init:AAAA:0 ");
    // The test's routines write nothing into the chunk, so the moved bytes must equal the original
    // ones.
    EXPECT_EQ(Buf(space.begin() + 8, space.end()), chain);
    EXPECT_EQ(u.MoveChain(nullptr, space.data()), 0);
}

TEST_F(ChunkTest, NestedContainersRelocateThroughTheUtility)
{
    VqChunkContainer inner;
    Buf x = Chunk("XXXX", 4, 9);
    inner.AddChunk(x.data(), 0);
    Buf innerBytes = Build(inner);
    // The inner file is 72 bytes: table at 16, array at 32, chunk from 36 to 55, then the end
    // chunk. Cutting 16 leaves the 56 bytes that the container's own sizes cover.
    innerBytes.resize(innerBytes.size() - 16); // the container chunk alone, without its end chunk

    VqChunkContainer outer;
    Buf y = Chunk("YYYY", 2, 8);
    outer.AddChunk(y.data(), 0);
    outer.AddChunk(innerBytes.data(), 1);
    Buf file = Build(outer);
    ASSERT_EQ(VqChunkCheckChain(file.data(), uint32_t(file.size())), 1);

    VqChunkUtility u;
    // This record is what carries relocation into the inner container; without it, the utility
    // would find no routine for the tag and leave the inner words as offsets.
    u.Register(VqChunkContainerType());
    Buf mem = file;
    EXPECT_EQ(VqChunkContainerRelocate(mem.data(), &u), 1);
    void* nested = VqChunkContainerGetChunk(mem.data(), 1, 0);
    ASSERT_NE(nested, nullptr);
    // The inner container is read with the same function as the outer one and goes by its own
    // flag.
    auto* inX = static_cast<uint8_t*>(VqChunkContainerGetChunk(nested, 0, 0));
    ASSERT_NE(inX, nullptr);
    EXPECT_EQ(Buf(inX, inX + x.size()), x);
    // Makes sure relocation did change the memory, so that the equality after undoing it proves
    // something.
    EXPECT_NE(memcmp(mem.data(), file.data(), file.size()), 0);
    EXPECT_EQ(VqChunkContainerUnrelocate(mem.data(), &u), 1);
    // The inner container is undone through the utility before the outer words change, and both
    // must be back to their stored form.
    EXPECT_EQ(mem, file);
    // The container holds offsets again here, which release accepts as well.
    EXPECT_EQ(VqChunkContainerRelease(mem.data(), &u), 1);
}

// Every refusal logs exactly one warning line and reads nothing outside the buffer (the buffers
// are exactly their size, so the address sanitizer catches any stray read).
TEST_F(ChunkTest, HostileContainersAreRefused)
{
    VqChunkContainer w;
    Buf a = Chunk("AAAA", 8, 1), b = Chunk("BBBB", 4, 2);
    // Two entries in list 0 and one in list 1 give the cases both a later entry and a later list
    // to damage.
    w.AddChunk(a.data(), 0);
    w.AddChunk(b.data(), 0);
    w.AddChunk(a.data(), 1);
    const Buf good = Build(w);
    ASSERT_EQ(good.size(), 16u + 8 + 16 + 12 + 24 + 20 + 24 + 16);
    // Table at 16: lists 2; list 0 at (24, 2), list 1 at (32, 1); arrays at 40..51; chunks at 52, 76, 96.

    const struct {
        // Each row has a name for failure messages, a change to a copy of the good container, and
        // a part of the expected warning. The message part matters: it shows that the intended
        // test refused the data and not an earlier one.
        const char* what;
        void (*mutate)(Buf&);
        const char* log;
    } cases[] = {
        {"not a container", [](Buf& m) { m[0] = 'X'; }, "VQCA: not a chunk container."},
        {"relocated flag in the file", [](Buf& m) { m[13] = 1; }, "VQCA at 0: stored with its offsets relocated."},
        {"header size past the end", [](Buf& m) { Set32(m, 8, 0x7FFFFFF0); }, "chunk file: chunk at 0 runs past"},
        {"huge list count", [](Buf& m) { Set32(m, 16, 0x20000000); }, "VQCA at 0: list table lies outside"},
        {"list array outside", [](Buf& m) { Set32(m, 24, 0x1000); },
         "VQCA at 0: list 0 array at 4096 is out of place."},
        {"list arrays overlap", [](Buf& m) { Set32(m, 32, 40); }, "VQCA at 0: list 1 array at 40 is out of place."},
        {"list array inside the table", [](Buf& m) { Set32(m, 24, 16); }, "VQCA at 0: list 0 array at 16"},
        {"entries without an array", [](Buf& m) { Set32(m, 24, 0); }, "VQCA at 0: list 0 has 2 entries and no array."},
        {"huge entry count", [](Buf& m) { Set32(m, 36, 0x40000000); }, "VQCA at 0: list 1 array runs past"},
        {"chunk offset outside", [](Buf& m) { Set32(m, 48, 0xFFFFFFF0); }, "VQCA at 0: chunk 1/0 at 4294967280 lies"},
        {"chunk offset into the table", [](Buf& m) { Set32(m, 40, 20); }, "VQCA at 0: chunk 0/0 at 20 overlaps"},
        {"chunks overlap", [](Buf& m) { Set32(m, 44, 60); }, "VQCA at 0: chunk 0/1 at 60 overlaps"},
        {"chunk data past the container", [](Buf& m) { Set32(m, 96 + 4, 1000); }, "VQCA at 0: chunk 1/0 at 96 runs"},
        {"chunk header size too small", [](Buf& m) { Set32(m, 76 + 8, 4); }, "VQCA at 0: chunk 0/1 at 76 runs"},
        {"no end chunk", [](Buf& m) { m.erase(m.end() - 16, m.end()); }, "chunk file: no end chunk within 120 bytes."},
        {"end chunk cut short", [](Buf& m) { m.pop_back(); }, "chunk file: chunk at 120 runs past the end"},
        {"end chunk replaced", [](Buf& m) { m[120] = 'Z'; }, "chunk file: no end chunk within 136 bytes."},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh copy, so the changes don't add up.
        Buf m = good;
        c.mutate(m);
        // A vector that was shortened keeps its old capacity. Copying it into a new one gives
        // storage of the exact size, where a read past the end can be noticed.
        Buf exact(m.begin(), m.end());
        wztest::LogCapture log;
        EXPECT_EQ(VqChunkContainerCheck(exact.data(), uint32_t(exact.size())), 0) << c.what;
        EXPECT_EQ(log.Pieces().size(), 3u) << c.what << ": " << log.Text(); // prefix, line, line feed
        EXPECT_NE(log.Text().find(c.log), std::string::npos) << c.what << ": " << log.Text();
        // Loading refuses it and leaves every byte as it was read: nothing is relocated.
        EXPECT_EQ(VqChunkContainerLoad(exact.data(), uint32_t(exact.size())), 0) << c.what;
        EXPECT_EQ(exact, m) << c.what;
    }

    // Every truncation is refused.
    for (size_t n = 0; n < good.size(); n++) {
        // Cuts at every length from 0 to one byte short of the whole. Below 16 bytes the container
        // test refuses the data; from there on, the chain walk finds that a chunk doesn't fit or
        // that the end chunk is missing.
        Buf cut(good.begin(), good.begin() + long(n));
        wztest::LogCapture log;
        // The data pointer of an empty vector is unspecified, so null is passed explicitly for
        // length 0.
        EXPECT_EQ(VqChunkContainerCheck(cut.empty() ? nullptr : cut.data(), uint32_t(n)), 0) << n;
        EXPECT_FALSE(log.Text().empty()) << n;
    }

    // A bad container nested in a good one.
    VqChunkContainer outer;
    Buf inner = good;
    inner.resize(inner.size() - 16);
    // The word at 40 is the first entry of list 0; 20 points into the table, which starts at 16.
    Set32(inner, 40, 20);
    outer.AddChunk(inner.data(), 0);
    Buf nested = Build(outer);
    {
        wztest::LogCapture log;
        EXPECT_EQ(VqChunkContainerCheck(nested.data(), uint32_t(nested.size())), 0);
        // The reported offset is relative to the inner container, so it is the 20 set above and
        // not a position in the outer file.
        EXPECT_TRUE(log.Contains("chunk 0/0 at 20 overlaps")) << log.Text();
    }

    wztest::LogCapture log;
    Buf m = good;
    EXPECT_EQ(VqChunkContainerCheck(m.data(), uint32_t(m.size())), 1);
    // A container that passes must not log anything.
    EXPECT_EQ(log.Text(), "");
    // No utility is needed here, as the container has no nested ones.
    EXPECT_EQ(VqChunkContainerLoad(m.data(), uint32_t(m.size())), 1);
    EXPECT_EQ(VqChunkGetTag(VqChunkContainerGetChunk(m.data(), 1, 0)), VqChunkTag("AAAA"));
    EXPECT_EQ(At32(m, 24), uint32_t(uintptr_t(m.data())) + At32(good, 24)); // relocated in place
    // A null chain is refused whatever size is given with it.
    EXPECT_EQ(VqChunkCheckChain(nullptr, 10), 0);
}

} // namespace
