// util_test.cpp -- handle slots, owner lists, byte swaps, data handles and their error reports
#include "graphicscore/jbutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphicscore/jberror.h"

namespace {

// Exercises the utility functions by their results: handle slots, owner lists, byte swaps and
// copies, data handles bound to a small hand-built chunk image, and the library hooks. The slot
// lists, error table, hooks and settings are global, so the cases that use them set them up first
// or put values back afterwards. This helper walks a slot list from its head, so the ids it
// returns are ordered from the latest push to the earliest.
std::vector<int> Ids(int kind)
{
    std::vector<int> ids;
    for (const jbHandleSlot* s = jbGetHandleList(kind); s; s = s->next) {
        ids.push_back(s->id);
    }
    return ids;
}

TEST(JbHandleSlots, AllocationOrderListsAndExhaustion)
{
    int data = 0;
    jbInitHandleSlots();
    // Initialising pushes slots 1 to 32 in turn at the front of the free list, so 32 is on top.
    EXPECT_EQ(jbAllocHandleSlot1(&data), 32);
    EXPECT_EQ(jbAllocHandleSlot1(&data), 31);
    EXPECT_EQ(jbFreeHandleSlot(32), 1);
    // The slot just freed went back on top, so 32 is reused before 30 is touched.
    EXPECT_EQ(jbAllocHandleSlot1(&data), 32);
    EXPECT_EQ(Ids(1), (std::vector<int>{32, 31}));

    int id2 = jbAllocHandleSlot2(nullptr);
    EXPECT_EQ(id2, 30);
    EXPECT_EQ(Ids(1), (std::vector<int>{32, 31}));
    EXPECT_EQ(Ids(2), (std::vector<int>{30}));
    EXPECT_EQ(jbFreeHandleSlot(id2), 1);
    EXPECT_EQ(Ids(1), (std::vector<int>{32, 31}));
    EXPECT_TRUE(Ids(2).empty());
    EXPECT_EQ(jbGetHandleList(1)->data, &data);

    // Ids that are not allocated are refused and change nothing.
    for (int bad : {0, 33, -1, id2}) {
        // The value id2 is 30, freed just above, so this pass also covers a double free.
        EXPECT_EQ(jbFreeHandleSlot(bad), 0) << bad;
    }
    // Slots 32 and 31 are still taken, which leaves 32 - 2 = 30 free.
    EXPECT_EQ(Ids(0).size(), 30u);

    while (jbAllocHandleSlot2(nullptr) != 0) {
    }
    EXPECT_EQ(Ids(2).size(), 30u);
    // Both kinds draw from one pool, so using it up through kind 2 leaves nothing for kind 1.
    EXPECT_EQ(jbAllocHandleSlot1(nullptr), 0);

    jbClearHandleSlots();
    EXPECT_EQ(jbGetHandleList(0), nullptr);
    // Clearing does not refill the free list, so allocation keeps failing.
    EXPECT_EQ(jbAllocHandleSlot1(nullptr), 0);
}

TEST(JbListElements, LinkAtTheFrontAndUnlinkAnywhere)
{
    jbListOwner owner = {nullptr};
    // The copies are taken before any linking, so all three share the owner and start with null
    // links.
    jbListElement a = {nullptr, nullptr, &owner}, b = a, c = a;
    jbLinkListElement(&a);
    jbLinkListElement(&b);
    jbLinkListElement(&c); // c, b, a
    EXPECT_EQ(owner.head, &c);
    // Removals run middle, head, then sole element, which covers each branch of the unlink.
    jbUnlinkListElement(&b);
    EXPECT_EQ(c.next, &a);
    EXPECT_EQ(a.prev, &c);
    jbUnlinkListElement(&c);
    EXPECT_EQ(owner.head, &a);
    EXPECT_EQ(a.prev, nullptr);
    jbUnlinkListElement(&a);
    EXPECT_EQ(owner.head, nullptr);
}

TEST(JbMemory, SwapsAndElementCopies)
{
    const unsigned char in[4] = {0x01, 0x02, 0x03, 0x04};
    uint32_t w;
    EXPECT_EQ(jbSwap32(&w, in), 0x01020304u);
    unsigned char bytes[4];
    std::memcpy(bytes, &w, 4);
    // The value 0x01020304 has 04 as its first byte only on a little-endian host, so this check
    // assumes one.
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    uint16_t h;
    EXPECT_EQ(jbSwap16(&h, in), &h);
    EXPECT_EQ(h, 0x0102);

    uint32_t words[8] = {1, 2, 3, 4, 5, 6, 7, 8}, copy[8] = {};
    jbCopyQuads(copy, words, 1);
    // Copies 5 and 6 behind the first quad; the word after them must stay 0, which shows that the
    // count is in words.
    jbCopyWords(copy + 4, words + 4, 2);
    EXPECT_EQ(copy[3], 4u);
    EXPECT_EQ(copy[5], 6u);
    EXPECT_EQ(copy[6], 0u);
    jbZeroWords(words, 3);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(words[3], 4u);
}

// Global because the error hook is a plain function pointer, so its lambda cannot capture locals.
int g_level, g_code;

// A chunk file: header (tag, size, count, data base offset), then one data chunk whose +8 word
// gives its root record's offset from the data base.
struct ChunkFile {
    uint32_t words[12] = {};
    ChunkFile(const char* tag)
    {
        std::memcpy(&words[0], tag, 4);
        // The two offsets add up to 24 + 12 = 36 bytes, which is word 9, the address Root returns.
        words[3] = 24;     // data base at byte 24 (word 6)
        words[6 + 2] = 12; // root record at data base + 12 (word 9)
        float value = 0.75f;
        std::memcpy(&words[9 + 2], &value, 4); // the record's third word
    }
    void* Root() { return &words[9]; }
};

TEST(JbDataHandles, BindByTagAndReportWrongTags)
{
    jbInitErrorTable();
    jbSetErrorHook([](int level, int code) {
        g_level = level;
        g_code = code;
    });

    ChunkFile good("JCIF"), bad("JCOB");
    jbModelHandle model = nullptr;
    EXPECT_EQ(jbBindModelHandle(&model, good.words), 1);
    EXPECT_EQ(model, good.Root());
    EXPECT_EQ(jbBindModelHandle(&model, bad.words), 0);
    EXPECT_EQ(g_code, 55);
    EXPECT_EQ(g_level, 3);
    EXPECT_EQ(jbClearModelHandle(&model), &model);
    EXPECT_EQ(model, nullptr);

    float weights[2] = {0.1f, 0.2f};
    jbMorphHandle morph;
    jbInitMorphHandle(&morph);
    morph.weights = weights;
    jbMorphHandle keep = morph;
    // Cleared so that the 56 expected below cannot be a code left from an earlier report.
    g_code = 0;
    EXPECT_EQ(jbBindMorphHandle(&morph, bad.words), 0);
    EXPECT_EQ(g_code, 56);
    EXPECT_EQ(std::memcmp(&morph, &keep, sizeof morph), 0); // left as it was
    EXPECT_EQ(jbBindMorphHandle(&morph, good.words), 1);
    EXPECT_EQ(morph.data, good.Root());
    // Binding wiped the weights pointer, so it is attached again before the weight calls.
    EXPECT_EQ(morph.weights, nullptr);
    EXPECT_EQ(jbGetMorphHandleValue(&morph), 0.75f);
    morph.weights = weights;
    // The setter hands back the value it replaced.
    EXPECT_EQ(jbSetMorphHandleWeight(&morph, 0, 1, 0.9f), 0.2f);
    EXPECT_EQ(jbGetMorphHandleWeight(&morph, 0, 1), 0.9f);
    jbClearMorphHandle(&morph);
    EXPECT_EQ(morph.data, nullptr);
    jbInitErrorTable();
}

int g_notified;

TEST(JbLibrarySettings, HooksAndCallbacks)
{
    EXPECT_EQ(jbCallNotifyHook(), 0);
    jbSetNotifyHook([](int what, void* record) { return g_notified = what + (record ? 10 : 0); });
    // The hook receives 1 and a non-null record: 1 + 10 = 11.
    EXPECT_EQ(jbCallNotifyHook(), 11);
    jbSetNotifyHook(nullptr);

    jbNodeCallback cb = [](int, jbMatrix*, uint32_t) {};
    EXPECT_EQ(jbSetNodeCallback(cb), 1);
    EXPECT_EQ(jbSetNodeCallback(nullptr), 1); // a null routine leaves the installed one
    EXPECT_EQ(jbGetNodeCallback(), cb);

    EXPECT_EQ(jbGetLibraryFlag(), 1u);
    jbSetLibraryFlag(5);
    EXPECT_EQ(jbGetLibraryFlag(), 5u);
    // The flag is global, so it goes back to its start value of 1.
    jbSetLibraryFlag(1);
    EXPECT_EQ(jbResetGraphicsState(), 1);
}

} // namespace
