// animdata_test.cpp -- scene data blocks: check, fix-up once, lookups, and hostile blocks
#include "anim/scene/animdata.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "anim/scene/pof0.h"
#include "testing/testing.h"
#include "tools/anim/animwriter.h"

namespace {

// The sample's places: the list after the "POF0" head, scene records after their chunk heads.
struct Image : AnimImage {
    using AnimImage::AnimImage;
    // The offset at 24 is never relocated, so this works on a raw image and on a fixed-up one
    // alike.
    uint32_t Pof0List() const { return Word(24) + 12; }
    // Needs a raw image: the table word is a file offset only until the fix-up replaces it with a
    // pointer. Adding 12 skips the chunk head, so the record is taken to follow its head directly.
    uint32_t SceneRecord(uint32_t i) const { return Word(32 + 8 * i) + 12; }
};

std::string FixupLog(Image& img, void** result)
{
    // The capture has to start before the call, or the refusal lines would reach the real stderr
    // and the returned text would miss them.
    wztest::StderrCapture cap;
    *result = AnimData_Fixup(img.Data(), img.Size());
    return cap.Take();
}

} // namespace

TEST(AnimDataTest, SampleFixesUpOnceAndReadsThroughPointers)
{
    Image img(AnimScene_Build(AnimDesc_Sample()));
    // The count includes the empty slot 1, and it is readable this early because the lookup checks
    // only the magic.
    EXPECT_EQ(AnimData_GetSceneCount(img.Data()), 3u);
    EXPECT_EQ(AnimData_GetScene(img.Data(), 0), nullptr); // not fixed up yet
    EXPECT_EQ(AnimData_IsCurrentVersion(img.Data()), 1);

    void* r = nullptr;
    EXPECT_EQ(FixupLog(img, &r), "");
    ASSERT_EQ(r, img.Data());
    // The flags are the low half of the little-endian word at 12; the mask drops the unread half
    // above them.
    EXPECT_EQ(img.Word(12) & 0xFFFF, 0x100u);
    // Taken after the first fix-up. A second relocation would add the block's address to every
    // pointer again and show up in the byte comparison.
    const AnimBytes once = img.bytes;
    ASSERT_EQ(AnimData_Fixup(img.Data(), img.Size()), img.Data());
    EXPECT_EQ(img.bytes, once); // nothing relocated twice

    const AnimSceneRecord* s = AnimData_GetScene(img.Data(), 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->length, 60.0f);
    ASSERT_EQ(s->eventCount, 3u);
    EXPECT_EQ(s->events[2]->time, 10.0f);
    EXPECT_EQ(s->events[2]->arg2, 6u);
    ASSERT_EQ(s->layerCount, 2u);
    const AnimLayerRecord* layer = s->layers[0];
    EXPECT_EQ(layer->follows[0]->targetLayer, 1u);
    ASSERT_EQ(layer->nodeCount, 2u);
    const AnimNodeRecord* quad = layer->nodes[0];
    EXPECT_EQ(quad->objectKind, 8u);
    // An entry of refs is itself a pointer to the number, so this read passes through two
    // relocated levels below the resource list.
    EXPECT_EQ(*quad->resources[0].refs[1], 1);
    const AnimModuleRecord* mod = quad->motions[0]->modules[1];
    EXPECT_EQ(mod->typeId, 200u);
    EXPECT_EQ(mod->flags, 1u);
    EXPECT_EQ(static_cast<const uint8_t*>(mod->params)[7], 8);
    // A module without parameters keeps its zero word; had the fix-up relocated it, it would point
    // at the block's start instead of being null.
    EXPECT_EQ(quad->motions[0]->modules[0]->params, nullptr);
    EXPECT_EQ(s->layers[1]->repeatCount, 2);
    // The second word of a scene entry is plain data and must come through the fix-up unrelocated.
    EXPECT_EQ(AnimData_GetSceneWord(img.Data(), 0), 0x1234u);
    EXPECT_EQ(AnimData_GetScene(img.Data(), 1), nullptr); // an empty slot
    EXPECT_EQ(AnimData_GetScene(img.Data(), 2)->startDelay, 30.0f);
    EXPECT_EQ(AnimData_GetScene(img.Data(), 3), nullptr);
    EXPECT_EQ(AnimData_GetSceneCount(nullptr), 0u);
}

TEST(AnimDataTest, VersionMismatchPrintsThreeLinesAndTouchesNothing)
{
    AnimDataDesc d = AnimDesc_Sample();
    // Gives 2005080903, which the message splits by 100 into version 20050809 and revision 3; the
    // supported version differs only in its R2.
    d.version = ANIMDATA_VERSION + 1;
    Image img(AnimScene_Build(d));
    const AnimBytes before = img.bytes;
    // Starts out non-null, so the null check below proves that the call returned null.
    void* r = &img;
    EXPECT_EQ(FixupLog(img, &r), "[Vdk][Err]VBDA(Velunox Native Data) Version is incorrect.\n"
                                 "[Vdk][Err] -> Dravik : Ver20050809 R2.\n"
                                 "[Vdk][Err] -> VBDA    : Ver20050809 R3.\n");
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(img.bytes, before);
    EXPECT_EQ(AnimData_IsCurrentVersion(img.Data()), 0);
}

TEST(AnimDataTest, ListStartingWithZeroRelocatesNothingButMarks)
{
    AnimDataDesc d;
    d.scenes.resize(1);
    // An absent scene has offset 0 in the table, which the scene check and the record walk skip,
    // leaving the relocation list as the only thing under test.
    d.scenes[0].present = false;
    Image img(AnimScene_Build(d));
    // Word 4 is a header word nobody reads. Its small value would pass as an offset, so a
    // relocation that wrongly touched it would show as a change from 16.
    img.SetWord(4, 16);
    const uint32_t list = img.Pof0List();
    // The image now ends at list + 8: the length word, then four data bytes that start out zero.
    // The place is kept as an offset because resizing may move the storage.
    img.bytes.resize(list + 8, 0);
    img.SetWord(list, 8);
    img.bytes[list + 5] = 0x41; // after the 0 that ends the list
    void* r = nullptr;
    EXPECT_EQ(FixupLog(img, &r), "");
    EXPECT_EQ(r, img.Data());
    EXPECT_EQ(img.Word(4), 16u);
    EXPECT_EQ(img.Word(12) & 0xFFFF, 0x100u);
}

// An image fixed up here, its memory given back, and a file carrying the fix-up flag loaded at the
// same place with the same size: its offsets are no pointers, so it is refused.
TEST(AnimDataTest, AFlaggedFileWhereAFixedImageLivedIsRefused)
{
    Image img(AnimScene_Build(AnimDesc_Sample()));
    const AnimBytes raw = img.bytes;
    ASSERT_EQ(AnimData_Fixup(img.Data(), img.Size()), img.Data());
    EXPECT_EQ(AnimData_Fixup(img.Data(), img.Size()), img.Data()) << "the fixed image itself is taken again";
    // Copies into the same storage instead of building a new image, since the case depends on the
    // address and the size both staying the same.
    std::memcpy(img.Data(), raw.data(), raw.size());
    // Byte 13 is the high half of the flags, so 0x01 there is the 0x100 fixed-up flag.
    img.bytes[13] = 0x01;
    wztest::StderrCapture cap;
    EXPECT_EQ(AnimData_Fixup(img.Data(), img.Size()), nullptr);
    EXPECT_NE(cap.Take().find("[Vdk][Err]VBDA is not fixed up here.\n"), std::string::npos);
    // Magic, flag and index are all in order here, so the null can only come from Anim_FixedSize
    // no longer knowing the block.
    EXPECT_EQ(AnimData_GetScene(img.Data(), 0), nullptr);
    Anim_ForgetFixed(img.Data());
}

// Each row damages the sample and names the line; the block must come back untouched.
TEST(AnimDataTest, HostileBlocksAreRefusedUntouched)
{
    struct Case {
        const char* what;
        std::function<void(Image&)> damage;
        uint32_t size; // 0: the image's
        // Only the start of the log is compared, so the last row can accept whichever check
        // refuses the shortened block first.
        const char* line;
    };
    // Some values sit on arithmetic edges. A scene count of 0x20000000 times 8 is 2^32, which
    // would wrap to 0 in 32 bits and pass. Offset 48 is the entry of scene 2 (32 + 8 * 2), and
    // size - 4 lies inside the block but leaves no room for a 12-byte chunk head. In the scene
    // record, 28 is the event count, 36 the layer count and 40 the layer table.
    const Case cases[] = {
        {"wrong magic", [](Image& i) { i.bytes[0] = 'X'; }, 0, "[Vdk][Err]VBDA is wrong.\n"},
        {"shorter than the header", [](Image&) {}, 20, "[Vdk][Err]VBDA is wrong.\n"},
        {"flag set by the file", [](Image& i) { i.bytes[13] = 0x01; }, 0, "[Vdk][Err]VBDA is not fixed up here.\n"},
        {"POF0 offset past the end", [](Image& i) { i.SetWord(24, 0x7FFFFFF0); }, 0, "[Vdk][Err]Not found POF0.\n"},
        {"POF0 tag wrong", [](Image& i) { i.bytes[i.Word(24)] = 'Q'; }, 0, "[Vdk][Err]Not found POF0.\n"},
        {"POF0 body past the end", [](Image& i) { i.SetWord(i.Word(24) + 8, 0x10000000); }, 0,
         "[Vdk][Err]POF0 is out of the chunk.\n"},
        {"scene count past the end", [](Image& i) { i.SetWord(20, 0x20000000); }, 0,
         "[Vdk][Err]VBDA scene is out of the chunk.\n"},
        {"scene offset past the end", [](Image& i) { i.SetWord(48, i.Size() - 4); }, 0,
         "[Vdk][Err]VBDA scene is out of the chunk.\n"},
        {"listed word past the end", [](Image& i) { i.SetWord(i.Pof0List() + 4, 0xFFFFFFFF); }, 0,
         "[Vdk][Err]POF0 entry is out of the chunk.\n"},
        {"list longer than the block", [](Image& i) { i.SetWord(i.Pof0List(), i.Size()); }, 0,
         "[Vdk][Err]POF0 entry is out of the chunk.\n"},
        {"listed word holding an offset past the end", [](Image& i) { i.SetWord(i.SceneRecord(0) + 40, i.Size() + 4); },
         0, "[Vdk][Err]POF0 entry is out of the chunk.\n"},
        {"scene table word not listed", [](Image& i) { i.bytes[i.Pof0List() + 4] = 0; }, 0,
         "[Vdk][Err]VBDA record is out of the chunk.\n"},
        {"layer count past the end", [](Image& i) { i.SetWord(i.SceneRecord(0) + 36, 0x10000000); }, 0,
         "[Vdk][Err]VBDA record is out of the chunk.\n"},
        {"event table past the end", [](Image& i) { i.SetWord(i.SceneRecord(0) + 28, 0x3FFFFFFF); }, 0,
         "[Vdk][Err]VBDA record is out of the chunk.\n"},
        {"record placed past the end (cut short)", [](Image&) {}, 600, "[Vdk][Err]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row damages a fresh sample, so no refusal can be owed to an earlier row.
        Image img(AnimScene_Build(AnimDesc_Sample()));
        c.damage(img);
        // Copied after the damage: untouched means equal to the damaged input, not to the sample.
        const AnimBytes before = img.bytes;
        wztest::StderrCapture cap;
        EXPECT_EQ(AnimData_Fixup(img.Data(), c.size ? c.size : img.Size()), nullptr);
        const std::string log = cap.Take();
        EXPECT_EQ(log.rfind(c.line, 0), 0u) << log;
        EXPECT_EQ(img.bytes, before);
        EXPECT_EQ(AnimData_GetScene(img.Data(), 0), nullptr);
    }
    wztest::StderrCapture cap;
    EXPECT_EQ(AnimData_Fixup(nullptr, 100), nullptr);
    EXPECT_EQ(cap.Take(), "[Vdk][Err]VBDA chunk is NULL.\n");
    // After all the refusals a healthy block must still be accepted, so a refusal may leave no
    // state behind that blocks later calls.
    Image good(AnimScene_Build(AnimDesc_Sample()));
    EXPECT_NE(AnimData_Fixup(good.Data(), good.Size()), nullptr);
}

// Random damage: a block is either refused untouched or every table in it can be walked.
TEST(AnimDataTest, MutatedSamplesAreRefusedOrWalkable)
{
    const AnimBytes sample = AnimScene_Build(AnimDesc_Sample());
    // A fixed seed repeats the same damage on each run with the same C library, so a reported
    // round number can be reproduced.
    srand(11);
    int accepted = 0;
    wztest::StderrCapture cap; // the refusals' lines
    for (int round = 0; round < 3000; ++round) {
        Image img(sample);
        // Changes one to four bytes. A random byte may equal the old one or hit the same place
        // twice, so some rounds alter little or nothing.
        for (int k = 1 + rand() % 4; k > 0; --k) {
            img.bytes[static_cast<size_t>(rand()) % img.bytes.size()] = static_cast<uint8_t>(rand());
        }
        const AnimBytes before = img.bytes;
        if (AnimData_Fixup(img.Data(), img.Size())) {
            ++accepted;
            // Follows the tables of an accepted block; a pointer that the bounds walk wrongly let
            // through would be dereferenced here.
            AnimScene_WalkAll(img.Data());
        } else {
            ASSERT_EQ(img.bytes, before) << "round " << round;
        }
    }
    // Without an accepted block the walk above would never run and the test would pass without
    // proving anything.
    EXPECT_GT(accepted, 0);
}
