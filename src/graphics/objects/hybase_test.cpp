// hybase_test.cpp -- the object base and the object manager: registration, image copies, release and
// the sweep with its delays, the manager's end, compaction with the owners told of each move
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyobjects.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/testkit/model_testing.h"
#include "testing/testing.h"

namespace {

// An object that writes what happens to it into a shared log.
struct Probe : HyBase {
    Probe(std::vector<std::string>* log, const char* name, int32_t delay, const void* image = nullptr,
          uint32_t bytes = 0)
        : HyBase(image, bytes), m_log(log), m_name(name)
    {
        m_iReleaseDelay = delay;
    }
    ~Probe() override { m_log->push_back("delete " + m_name); }
    void PreMove(void* oldImage, void* newImage) override
    {
        m_log->push_back(m_name + (oldImage == m_pImage && newImage != oldImage ? " pre" : " pre?"));
    }
    void PostMove(void* oldImage, void*) override
    {
        m_log->push_back(m_name + (oldImage == m_pImage ? " post" : " post?"));
    }
    std::vector<std::string>* m_log;
    std::string m_name;
};

// A plain image: the 16-byte header (tag, data size, header size, kind) and the data bytes.
std::vector<uint8_t> PlainImage(uint32_t dataSize, uint16_t kind, uint8_t fill)
{
    std::vector<uint8_t> image(HYIMAGE_HEADER_SIZE + dataSize, fill);
    const uint32_t words[3] = {VqTag("TEST"), dataSize, HYIMAGE_HEADER_SIZE};
    std::memcpy(image.data(), words, sizeof words);
    std::memcpy(image.data() + 12, &kind, 2);
    return image;
}

class ObjManagerTest : public ::testing::Test {
protected:
    void TearDown() override { HyObjManagerDestroy(); }
    std::vector<std::string> log;
};

TEST_F(ObjManagerTest, WithoutAManagerObjectsAreUnusableAndUnregistered)
{
    const std::vector<uint8_t> image = PlainImage(32, 1, 0);
    EXPECT_EQ(HyObjManagerIsGone(), 1);
    Probe p(&log, "p", 0, image.data());
    EXPECT_NE(p.m_uFlags & HYBASE_UNUSABLE, 0u);
    EXPECT_EQ(p.GetListState(), HYBASE_UNREGISTERED);
    EXPECT_EQ(p.GetImage(), nullptr);
    p.Release();
    EXPECT_EQ(p.GetListState(), HYBASE_UNREGISTERED);
    EXPECT_EQ(HyObjSweep(), 0);
    EXPECT_EQ(HyObjAlloc(16), nullptr);
    EXPECT_EQ(HyObjManagerDestroy(), 0);
    EXPECT_EQ(HyObjManagerCreate(nullptr), 1);
    EXPECT_EQ(HyObjManagerCreate(nullptr), 0) << "one manager";
    HyCamera camera;
    EXPECT_EQ(camera.GetTag(), VQ_TAG_BASE) << "cameras keep the base tag";
    EXPECT_EQ(camera.GetListState(), HYBASE_LIVE);
}

TEST_F(ObjManagerTest, ReleasedObjectsGoAfterTheirDelay)
{
    ASSERT_EQ(HyObjManagerCreate(nullptr), 1);
    HyObjManager* m = HyObjGetManager();
    jbtest::DrawModel t;
    const float white[4] = {1, 1, 1, 1};
    const int q = t.AddQuad(0, 0, 1, 1, white);
    t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
    const JcifBytes file = JcifBuild({hytest::ObjectChunk(t.Build(1, 1))}).bytes;

    auto* camera = new HyCamera;
    auto* model = new HyModel(file.data(), uint32_t(file.size()), 0);
    auto* kept = new HyCamera;
    EXPECT_EQ(model->GetReleaseDelay(), 1);
    EXPECT_EQ(HyObjCountLive(), 3);
    camera->Release();
    model->Release();
    model->Release(); // twice: still once in the list
    EXPECT_EQ(HyObjCountLive(), 1);
    EXPECT_EQ(HyObjCountReleased(), 2);
    EXPECT_EQ(m->GetObjectCount(), 3) << "released objects count until the sweep deletes them";

    HyObjSweep();
    EXPECT_EQ(HyObjCountReleased(), 1) << "the camera went, the model stays one more frame";
    EXPECT_EQ(m->GetObjectCount(), 2);
    EXPECT_EQ(model->GetTag(), HY_TAG_HMDL);
    HyObjSweep();
    EXPECT_EQ(HyObjCountReleased(), 0);
    EXPECT_EQ(m->GetObjectCount(), 1);
    EXPECT_EQ(HyObjCountLive(), 1);
    delete kept; // deleted directly: it leaves the live list
    EXPECT_EQ(HyObjCountLive(), 0);
}

TEST_F(ObjManagerTest, ImageCopiesTakeTheImagesOwnSize)
{
    ASSERT_EQ(HyObjManagerCreate(nullptr), 1);
    const std::vector<uint8_t> plain = PlainImage(100, 0x1235, 0xAB);
    Probe p(&log, "plain", 0, plain.data(), uint32_t(plain.size()));
    ASSERT_NE(p.GetImage(), nullptr);
    EXPECT_EQ(p.GetImageSize(), 116u);
    EXPECT_EQ(VqHeapGetBlockSize(p.GetImage()), 116u) << "data size + 16";
    EXPECT_EQ(std::memcmp(p.GetImage(), plain.data(), 116), 0);
    EXPECT_EQ(p.GetImageKind(), 5);

    JcifFile f = JcifBuild({hytest::RawChunk("JCXX", "data", 4)});
    f.bytes.resize(f.bytes.size() + 64, 0xEE); // bytes after JEND are not copied
    Probe c(&log, "chunk", 0, f.bytes.data(), uint32_t(f.bytes.size()));
    EXPECT_EQ(c.GetImageSize(), f.end + 16) << "JEND + 16";

    // An image whose own size words reach past the bytes given is refused.
    Probe shortImage(&log, "short", 0, plain.data(), 100);
    EXPECT_NE(shortImage.m_uFlags & HYBASE_UNUSABLE, 0u);
    EXPECT_EQ(shortImage.GetListState(), HYBASE_LIVE) << "still registered, so it can be released";
}

TEST_F(ObjManagerTest, TheManagersEndDeletesReleasedObjectsAndDetachesLiveOnes)
{
    ASSERT_EQ(HyObjManagerCreate(nullptr), 1);
    const std::vector<uint8_t> image = PlainImage(8, 0, 0);
    auto* slow = new Probe(&log, "slow", 5);
    auto* model = new Probe(&log, "model", 1);
    auto* live = new Probe(&log, "live", 0, image.data());
    model->Release();
    slow->Release(); // first in the released list, but its delay outlasts the model's
    wztest::LogCapture capture;
    ASSERT_EQ(HyObjManagerDestroy(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"delete model", "delete slow"}));
    EXPECT_FALSE(capture.Contains("(BASE)/")) << "live objects are left without a message";
    EXPECT_EQ(live->GetManager(), nullptr);
    EXPECT_EQ(live->GetListState(), HYBASE_UNREGISTERED);
    live->Release(); // does nothing now
    delete live;     // frees its image copy, which came from the global allocation
    EXPECT_EQ(log.back(), "delete live");
    EXPECT_EQ(HyObjManagerIsGone(), 1);
}

TEST_F(ObjManagerTest, CompactionMovesOnlyOwnedImagesWithoutRelocatedPointers)
{
    std::vector<uint64_t> area(64 * 1024 / 8);
    VqHeap heap(area.data(), uint32_t(area.size() * 8), 64);
    ASSERT_EQ(HyObjManagerCreate(&heap), 1);
    const std::vector<uint8_t> a = PlainImage(1000, 0, 0xA), b = PlainImage(1000, 0, 0xB);
    JcifFile jf = JcifBuild({hytest::RawChunk("JCMO", "MOTION-RECORD-------", 20)});
    // The heap hands out blocks from its top: top, b, unowned, relocated motion, c.
    auto* top = new Probe(&log, "top", 0, a.data());
    auto* moving = new Probe(&log, "b", 0, b.data());
    void* unowned = HyObjAlloc(500);
    auto* motion = new HyMotion(jf.bytes.data(), uint32_t(jf.bytes.size()));
    ASSERT_NE(motion->GetData(), nullptr);
    const void* motionImage = motion->GetImage();
    const void* oldB = moving->GetImage();

    top->Release();
    HyObjRequestCompaction();
    HyObjSweep(); // deletes top, then compacts
    EXPECT_EQ(log, (std::vector<std::string>{"delete top", "b pre", "b post"}));
    EXPECT_NE(moving->GetImage(), oldB);
    EXPECT_GT(moving->GetImage(), oldB) << "moved into the space top left";
    EXPECT_EQ(std::memcmp(moving->GetImage(), b.data(), b.size()), 0);
    EXPECT_EQ(HyObjGetManager()->CompactionRequested(), 0);

    // The unowned block is asked next and stays; below it the motion never moves.
    moving->Release();
    HyObjSweep();
    log.clear();
    EXPECT_EQ(HyObjGetManager()->Compact(), 0u);
    EXPECT_EQ(motion->GetImage(), motionImage);
    EXPECT_EQ(motion->GetData(), static_cast<const void*>(static_cast<const uint8_t*>(motionImage) + jf.payloads[0]));
    HyObjFree(unowned);
    EXPECT_EQ(HyObjGetManager()->Compact(), 0u) << "the relocated motion stays where its pointers point";
    EXPECT_EQ(motion->GetImage(), motionImage);
    motion->Release();
    HyObjSweep();
    EXPECT_EQ(heap.Check(), 1);
    VqHeapInfo info;
    ASSERT_EQ(HyObjGetHeapInfo(&info), 1);
    EXPECT_EQ(info.usedCount, 0u);
    HyObjManagerDestroy();
}

} // namespace
