// rescache_test.cpp -- the resource cache as a table of request/release/update scripts, its lanes,
// the synchronous load and packed textures
#include "resource/rescache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "graphics/hybase.h"
#include "graphics/hytexture.h"
#include "testing/testing.h"
#include "tools/databank/bankwriter.h"
#include "tools/dds/ddswriter.h"

namespace {

// Runs the resource cache against small files in a temporary directory, served by a real file
// server, and checks slot state, reference count and object after each script. Reads move only
// when both the cache and the file server are updated, so the tests advance time by calling Frame
// or Settle, or call the cache's Update alone to hold a read in flight. The later tests feed
// textures and packed streams, good and damaged, and look at what reached the upload queue. The
// fixture has to bring up the file server, object manager and texture system before a cache
// exists.
class ResCacheTest : public ::testing::Test {
protected:
    // Deferred mode is switched on so that finished textures wait in the queue, where the tests
    // can inspect them. The four files each hold 40 copies of their own first letter, so an
    // object's bytes tell which file it came from.
    void SetUp() override
    {
        VqFileServerCreate();
        VqFileServerAssign("fsys+", VQFS_DEVICE_HOST, (m_dir.Path() + "/").c_str(), VQFS_MODE_STD);
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        HyTexSystemSetDeferred(1);
        for (const char* name : {"a", "b", "c", "A"}) {
            Write(name, std::vector<uint8_t>(40, uint8_t(name[0])));
        }
    }
    void TearDown() override
    {
        // The sweeps run while the texture system and object manager still exist; both are torn
        // down only afterwards, in the reverse of the order they were created in.
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
        HyTexSystemDestroy();
        HyObjManagerDestroy();
        VqFileServerDestroy();
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        FILE* fp = fopen((m_dir / name).c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), fp);
        fclose(fp);
    }
    // One frame of the owner: the cache's update, then the file server.
    static void Frame(CResCache& cache)
    {
        cache.Update();
        VqFileServerUpdate();
    }
    // Runs a fixed count of frames rather than waiting for a state, so a read that fails or never
    // ends still lets the test reach its checks.
    static void Settle(CResCache& cache)
    {
        for (int i = 0; i < 20; i++) {
            Frame(cache);
        }
    }
    wztest::TempDir m_dir;
};

// A script step: 'q' request name, 'r' release slot, 'u' settle the reads, 'd' delete the file.
struct Step {
    // 'f' runs the cache's update once without the file server's, which leaves the read in flight
    // for the next step.
    char op;
    const char* name;
    int32_t slot;
    int32_t want; // request: the slot given back
};
struct Expect {
    int32_t slot;
    // The tables write the RESCACHE_ values as plain numbers: 0 free, 1 requested, 3 loaded, 4
    // failed, 5 kept.
    int32_t state;
    int32_t refs;
    bool object;
};
struct Case {
    const char* what;
    int32_t slots;
    std::vector<Step> steps;
    std::vector<Expect> after;
};

TEST_F(ResCacheTest, RequestsReleasesAndKeptSlotsAsATable)
{
    // The steps run in order and the expectations are read after the last one. In the one-slot
    // reuse case, "b" takes over the kept slot of "a" and has had no update yet, hence state 1,
    // one reference and no object. The overlong name exceeds the 256-byte name field of a slot.
    const Case cases[] = {
        {"same name twice", 2, {{'q', "a", 0, 0}, {'q', "a", 0, 0}, {'u', nullptr, 0, 0}}, {{0, 3, 2, true}}},
        {"one release leaves it loaded, the second keeps it",
         2,
         {{'q', "a", 0, 0}, {'q', "a", 0, 0}, {'u', nullptr, 0, 0}, {'r', nullptr, 0, 0}, {'r', nullptr, 0, 0}},
         {{0, 5, 0, true}}},
        {"a kept slot comes back without a read",
         2,
         {{'q', "a", 0, 0}, {'u', nullptr, 0, 0}, {'r', nullptr, 0, 0}, {'d', "a", 0, 0}, {'q', "a", 0, 0}},
         {{0, 3, 1, true}}},
        {"a full cache with a kept slot reuses it",
         1,
         {{'q', "a", 0, 0}, {'u', nullptr, 0, 0}, {'r', nullptr, 0, 0}, {'q', "b", 0, 0}},
         {{0, 1, 1, false}}},
        {"a full cache without a kept slot refuses",
         2,
         {{'q', "a", 0, 0}, {'q', "b", 0, 1}, {'u', nullptr, 0, 0}, {'q', "c", 0, -1}},
         {{0, 3, 1, true}, {1, 3, 1, true}}},
        {"release during a read frees at once",
         2,
         {{'q', "a", 0, 0}, {'f', nullptr, 0, 0}, {'r', nullptr, 0, 0}},
         {{0, 0, 0, false}}},
        {"names differing in case are different", 2, {{'q', "a", 0, 0}, {'q', "A", 0, 1}}, {{1, 1, 1, false}}},
        {"a missing file fails, and stays failed when kept",
         2,
         {{'q', "none", 0, 0}, {'u', nullptr, 0, 0}, {'r', nullptr, 0, 0}, {'q', "none", 0, 0}},
         {{0, 4, 1, false}}},
        {"a name too long for its slot is refused",
         2,
         {{'q',
           "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
           "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
           "0123456789012345678901234567890123456789012345678901234567",
           0, -1}},
         {{0, 0, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A 'd' step of an earlier case may have deleted "a", so the files are written anew for
        // each case.
        for (const char* name : {"a", "b"}) {
            Write(name, std::vector<uint8_t>(40, uint8_t(name[0])));
        }
        // A fresh cache per case makes slot numbers start at 0 again, which the tables rely on.
        CResCacheData cache(c.slots, 1);
        for (const Step& s : c.steps) {
            switch (s.op) {
            case 'q': EXPECT_EQ(cache.Request("fsys+", s.name, 0), s.want) << s.name; break;
            case 'r': cache.Release(s.slot); break;
            case 'u': Settle(cache); break;
            case 'f':
                cache.Update(); // the read starts
                EXPECT_EQ(cache.CountBusyLanes(), 1);
                break;
            case 'd': remove((m_dir / s.name).c_str()); break;
            }
        }
        for (const Expect& e : c.after) {
            EXPECT_EQ(cache.GetState(e.slot), e.state) << "slot " << e.slot;
            EXPECT_EQ(cache.GetRefs(e.slot), e.refs) << "slot " << e.slot;
            EXPECT_EQ(cache.GetObject(e.slot) != nullptr, e.object) << "slot " << e.slot;
        }
        // Holds for every case: its reads have settled, were never started, or were dropped by the
        // release.
        EXPECT_EQ(cache.CountBusyLanes(), 0);
    }
}

TEST_F(ResCacheTest, OneLaneLoadsLowestSlotFirstAndLoadAllLoadsAtOnce)
{
    // The names are requested as c, b, a and land in slots 0, 1, 2, so loading by slot order can
    // be told apart from loading by name order.
    CResCacheData cache(3, 1);
    for (const char* n : {"c", "b", "a"}) {
        cache.Request("fsys+", n, 0);
    }
    std::vector<int32_t> order;
    for (int frame = 0; frame < 30 && order.size() < 3; frame++) {
        Frame(cache);
        EXPECT_LE(cache.CountBusyLanes(), 1);
        for (int32_t s = 0; s < 3; s++) {
            if (cache.GetState(s) == RESCACHE_LOADED && std::find(order.begin(), order.end(), s) == order.end()) {
                order.push_back(s);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2}));
    // Slot 0 was requested as "c", so its object must hold that file's 40 bytes.
    EXPECT_EQ(memcmp(cache.GetObject(0), std::string(40, 'c').data(), 40), 0);

    CResCacheData sync(3, 1);
    for (const char* n : {"a", "b", "c"}) {
        sync.Request("fsys+", n, 0);
    }
    sync.Update(); // one read in flight is put back and read with the rest
    sync.LoadAll();
    for (int32_t s = 0; s < 3; s++) {
        EXPECT_EQ(sync.GetState(s), RESCACHE_LOADED);
    }
    EXPECT_EQ(sync.CountBusyLanes(), 0);
}

// Builds a packed file: eight length bytes, lowest first, then a zlib stream. The length is a
// separate argument so that a test can state a false one; 1 << 40, for instance, sets byte 5 to 1
// and leaves the other seven 0.
std::vector<uint8_t> Packed(const std::vector<uint8_t>& plain, uint64_t statedLength)
{
    uLongf n = compressBound(uLong(plain.size()));
    std::vector<uint8_t> out(8 + n);
    compress(out.data() + 8, &n, plain.data(), uLong(plain.size()));
    // compress has replaced the bound in n with the real stream length, so the unused tail is cut
    // off here.
    out.resize(8 + n);
    for (int i = 0; i < 8; i++) {
        out[size_t(i)] = uint8_t(statedLength >> (8 * i));
    }
    return out;
}

TEST_F(ResCacheTest, PackedTexturesUnpackWithinTheirFileOrFail)
{
    const std::vector<uint8_t> image = DdsWriteSolid(8, 8, {0xFF204060u});
    Write("plain.tex", image);
    const std::vector<uint8_t> packed = Packed(image, image.size());
    Write("packed.tex", packed);
    // Nine bytes off the end remove zlib's four-byte checksum and some of the compressed data, so
    // the stream cannot finish.
    Write("cut.tex", std::vector<uint8_t>(packed.begin(), packed.end() - 9));
    Write("huge.tex", Packed(image, uint64_t(1) << 40));
    Write("garbage.tex", std::vector<uint8_t>(64, 0xEE));
    struct TexCase {
        const char* name;
        int32_t param;
        int32_t state;
    };
    const TexCase cases[] = {
        {"plain.tex", 0, RESCACHE_LOADED}, {"packed.tex", 1, RESCACHE_LOADED},  {"cut.tex", 1, RESCACHE_FAILED},
        {"huge.tex", 1, RESCACHE_FAILED},  {"garbage.tex", 1, RESCACHE_FAILED}, {"garbage.tex", 0, RESCACHE_FAILED},
    };
    CResCacheTexture cache(8, 3);
    for (const TexCase& c : cases) {
        // The same name twice shares one slot: the unpacked garbage gets its own name.
        cache.Request("fsys+", c.param == 0 && c.state == RESCACHE_FAILED ? "garbage.dds" : c.name, c.param);
    }
    // Written after the requests but before the first update, so the file exists by the time a
    // read can start.
    Write("garbage.dds", std::vector<uint8_t>(64, 0xEE));
    Settle(cache);
    // The six requests use six different names in table order, so case i sits in slot i.
    for (int32_t i = 0; i < 6; i++) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(cache.GetState(i), cases[i].state);
    }
    // Plain and packed both became texture sets of the one image, waiting in the upload queue.
    for (int32_t slot : {0, 1}) {
        SCOPED_TRACE(slot);
        auto* texture = static_cast<HyTexture*>(cache.GetObject(slot));
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->GetCount(), 1);
        HyTexUnit* unit = texture->GetUnit(0);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->IsPending());
        // Keeps the comparison below within the source image.
        ASSERT_LE(unit->m_uPendingBytes, image.size());
        EXPECT_EQ(memcmp(unit->m_pPendingData, image.data(), unit->m_uPendingBytes), 0);
    }
    cache.ReleaseAll();
    // ReleaseAll frees the slots outright; a plain Release would have left this one kept.
    EXPECT_EQ(cache.GetState(1), RESCACHE_FREE);
}

// Without kept copies the queue would read the freed read or unpack buffer: the upload comes at once.
TEST_F(ResCacheTest, TexturesUploadAtOnceWhenTheSystemKeepsNoCopy)
{
    const std::vector<uint8_t> image = DdsWriteSolid(4, 4, {0xFF00FF00u});
    Write("plain.tex", image);
    Write("packed.tex", Packed(image, image.size()));
    // Deferred mode from SetUp is still on, so this setting alone must force the immediate upload.
    // It belongs to the texture system, not the cache, and is put back at the end.
    HyTexSystemSetKeepCopy(0);
    CResCacheTexture cache(4, 1);
    cache.Request("fsys+", "plain.tex", 0);
    cache.Request("fsys+", "packed.tex", 1);
    Settle(cache);
    for (int32_t slot : {0, 1}) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(cache.GetState(slot), RESCACHE_LOADED);
        auto* texture = static_cast<HyTexture*>(cache.GetObject(slot));
        ASSERT_NE(texture->GetUnit(0), nullptr);
        EXPECT_FALSE(texture->GetUnit(0)->IsPending());
        EXPECT_TRUE(texture->GetUnit(0)->IsUploaded());
    }
    EXPECT_EQ(HyTexSystemHasPending(), 0);
    cache.ReleaseAll();
    HyTexSystemSetKeepCopy(1);
}

TEST(ResCacheUnpack, LengthsBoundedByTheFile)
{
    uint32_t n = 0;
    EXPECT_EQ(ResCache_Unpack(nullptr, 0, &n), nullptr);
    // Seven bytes cannot hold the eight-byte length.
    const std::vector<uint8_t> small(7, 0);
    EXPECT_EQ(ResCache_Unpack(small.data(), uint32_t(small.size()), &n), nullptr);
    // A long run of zeros shrinks to a tiny stream, so this checks that a large but true length is
    // accepted.
    const std::vector<uint8_t> zeros(100000, 0);
    const std::vector<uint8_t> p = Packed(zeros, zeros.size());
    void* out = ResCache_Unpack(p.data(), uint32_t(p.size()), &n);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(n, 100016u);
    // The caller owns the unpacked block.
    VqHeapFree(out, 0);
}

} // namespace
