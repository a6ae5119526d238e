// keytrack_test.cpp -- key tracks: reading, the segment search, wrapping, the fills by kind, the cell track
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "anim/sprite/keytrack.h"
#include "tools/sprite/dblkwriter.h"

namespace {

// Reads a track written by the writer; false when the read failed.
bool Load(CKeyTrack* track, const DblkTrack& d, size_t cut = 0)
{
    DblkPayload p;
    DblkWriteTrack(&p, d);
    DblkBytes payload = p.Bytes();
    // The cut comes off the payload before it is wrapped, so the block itself still opens and the
    // failure falls inside the track's own read. It must not exceed the payload size, because the
    // subtraction is unsigned and would wrap to a huge length.
    payload.resize(payload.size() - cut);
    const DblkBytes block = DblkBlock("SCNE", payload);
    CDataBlockReader r;
    return DataBlock_Open(&r, block.data(), block.size()) && track->Read(&r);
}

DblkTrack Keys(std::vector<DblkKey> keys, uint8_t loop = 0) { return {loop, std::move(keys)}; }

TEST(KeyTrack, FloatCases)
{
    // A slope of 10 per frame keeps the expected values easy to check: frame 2.5 gives 25.
    const DblkTrack line = Keys({DblkFloatKey(0, 0), DblkFloatKey(10, 100)});
    DblkTrack looped = line;
    looped.loop = 1;
    // Looping wraps over the span from first to last key, not from frame 0: with keys at 5 and 15,
    // frame 27.5 lies 22.5 past the first key, drops two spans of 10 and reads as 7.5, a quarter
    // of the way, hence 25. Both hermite slopes sit on the key that opens the segment and count
    // per frame. With slopes of 0 at frame 2 the weight is 3 * 0.04 - 2 * 0.008 = 0.104, which
    // gives 1.04 of 10.
    struct Case {
        const char* what;
        DblkTrack track;
        float frame, want;
    } cases[] = {
        {"linear", line, 2.5f, 25.0f},
        {"on the last key", line, 10.0f, 100.0f},
        {"before the first key", line, -1.0f, 0.0f},
        {"after the last key", line, 12.0f, 100.0f},
        {"loop wraps", looped, 12.5f, 25.0f},
        {"loop: the last frame itself is not wrapped", looped, 10.0f, 100.0f},
        {"loop from a later first key", Keys({DblkFloatKey(5, 0), DblkFloatKey(15, 100)}, 1), 27.5f, 25.0f},
        {"loop whose last key is at 0 never wraps", Keys({DblkFloatKey(-10, 0), DblkFloatKey(0, 100)}, 1), 5.0f,
         100.0f},
        {"loop of one key", Keys({DblkFloatKey(3, 7)}, 1), 50.0f, 7.0f},
        {"step", Keys({DblkFloatKey(0, 5, kKeyStep), DblkFloatKey(10, 9)}), 7.0f, 5.0f},
        {"hermite, slopes 1: straight", Keys({DblkFloatKey(0, 0, kKeyHermite, 1, 1), DblkFloatKey(10, 10)}), 7.5f,
         7.5f},
        {"hermite, slopes 1: straight", Keys({DblkFloatKey(0, 0, kKeyHermite, 1, 1), DblkFloatKey(10, 10)}), 2.0f,
         2.0f},
        {"hermite, slopes 0: midpoint", Keys({DblkFloatKey(0, 0, kKeyHermite), DblkFloatKey(10, 10)}), 5.0f, 5.0f},
        {"hermite, slopes 0: eases in", Keys({DblkFloatKey(0, 0, kKeyHermite), DblkFloatKey(10, 10)}), 2.0f, 1.04f},
        // Kind 0 is passed over: the segment of key 1 decides, reaching back to frame 5.
        {"other kinds passed over", Keys({DblkFloatKey(0, 0, 0), DblkFloatKey(10, 100), DblkFloatKey(20, 200)}), 5.0f,
         50.0f},
    };
    for (const Case& c : cases) {
        CFloatTrack t;
        ASSERT_TRUE(Load(&t, c.track)) << c.what;
        // The odd starting value shows whether the evaluator wrote anything at all.
        float out = -999.0f;
        EXPECT_TRUE(FloatTrack_Evaluate(&t, &out, c.frame)) << c.what;
        EXPECT_FLOAT_EQ(out, c.want) << c.what << " at " << c.frame;
    }
    // A track without keys must report false and leave the output alone. EvaluateElement ignores
    // the result and relies on this, so that a value set at binding survives when no track drives
    // it.
    CFloatTrack empty;
    float out = -999.0f;
    EXPECT_FALSE(FloatTrack_Evaluate(&empty, &out, 1.0f));
    EXPECT_EQ(out, -999.0f);
}

TEST(KeyTrack, IntAndColourCases)
{
    // Interpolated integers drop their fraction toward zero: a third of 10 gives 3, and a third of
    // -10 gives -3 where rounding down would give -4. The value 16777217 is 2^24 + 1, which a
    // float cannot hold, so getting it back exactly proves that end values and step values bypass
    // float arithmetic.
    struct IntCase {
        const char* what;
        DblkTrack track;
        float frame;
        // In the overflow case both ends are INT32_MAX, and at a fifth of the segment the slopes
        // add (0.128 - 0.032) * 10 * 1e9, about 0.96e9. The sum, near 3.1e9, no longer fits 32
        // bits and converts to INT32_MIN.
        int32_t want;
    } ints[] = {
        {"linear truncates", Keys({DblkIntKey(0, 0), DblkIntKey(3, 10)}), 1.0f, 3},
        {"toward zero", Keys({DblkIntKey(0, 0), DblkIntKey(3, -10)}), 1.0f, -3},
        {"before the first key", Keys({DblkIntKey(0, 0), DblkIntKey(3, 10)}), -0.5f, 0},
        {"end values exact", Keys({DblkIntKey(0, 0), DblkIntKey(3, 16777217)}), 4.0f, 16777217},
        {"step exact", Keys({DblkIntKey(0, 16777217, kKeyStep), DblkIntKey(3, 0)}), 2.0f, 16777217},
        // An overshoot past 32 bits gives the processor's answer, never an undefined conversion.
        {"beyond 32 bits", Keys({{kKeyHermite, uint32_t(INT32_MAX), 0, 1e9f, 1e9f}, DblkIntKey(10, INT32_MAX)}), 2.0f,
         INT32_MIN},
    };
    for (const IntCase& c : ints) {
        CIntTrack t;
        ASSERT_TRUE(Load(&t, c.track)) << c.what;
        int32_t out = -999;
        EXPECT_TRUE(IntTrack_Evaluate(&t, &out, c.frame)) << c.what;
        EXPECT_EQ(out, c.want) << c.what;
    }

    // Each byte blends on its own: halfway, 0xFF falling to 0 and 0 rising to 0xFF are both 127.5,
    // cut to 0x7F. Blending the whole word as one number would give 0x7FFF instead of 0x7F7F. In
    // the hermite case the bytes climb by 64 in ten frames, so five frames before key 1 they stand
    // at 64 - 32 = 0x20.
    struct ColourCase {
        const char* what;
        DblkTrack track;
        float frame;
        uint32_t want;
    } colours[] = {
        {"per byte, truncated", Keys({DblkColorKey(0, 0x000000FF), DblkColorKey(10, 0x0000FF00)}), 5.0f, 0x00007F7F},
        {"step copies", Keys({DblkColorKey(0, 0x12345678, kKeyStep), DblkColorKey(10, 0)}), 9.0f, 0x12345678},
        // Hermite is no colour kind: key 1's segment decides, reaching back to frame 5.
        {"hermite passed over",
         Keys({DblkColorKey(0, 0xFF0000FF, kKeyHermite), DblkColorKey(10, 0x00404040), DblkColorKey(20, 0x00808080)}),
         5.0f, 0x00202020},
        {"after the end", Keys({DblkColorKey(0, 1), DblkColorKey(10, 0xABCDEF01)}), 11.0f, 0xABCDEF01},
    };
    for (const ColourCase& c : colours) {
        CColorTrack t;
        ASSERT_TRUE(Load(&t, c.track)) << c.what;
        // A start value that matches no expected colour, so an evaluator that writes nothing fails
        // the comparison.
        uint32_t out = 0xDEADBEEF;
        EXPECT_TRUE(ColorTrack_Evaluate(&t, &out, c.frame)) << c.what;
        EXPECT_EQ(out, c.want) << c.what << std::hex << " got " << out;
    }
}

TEST(KeyTrack, ReadingKeys)
{
    CFloatTrack t;
    // The loop byte is 7 rather than 1 to show that it is kept as read, not reduced to a flag.
    ASSERT_TRUE(Load(&t, Keys({{int8_t(-1), std::bit_cast<uint32_t>(1.5f), 4, 0.25f, -0.5f}}, 7)));
    EXPECT_EQ(KeyTrack_GetLoop(&t), 7);
    const TrackKey* k = KeyTrack_GetKey(&t, 0);
    EXPECT_EQ(k->kind, -1); // sign-extended
    // A key holds its value as 32 raw bits, and the kind of track decides whether they are a
    // float, an integer or a colour. Reading a float therefore takes a bit cast, not a conversion.
    EXPECT_EQ(std::bit_cast<float>(k->value), 1.5f);
    EXPECT_EQ(k->frame, 4);
    EXPECT_EQ(k->slope0, 0.25f);
    EXPECT_EQ(k->slope1, -0.5f);
    // An index at the count yields null instead of a pointer past the keys.
    EXPECT_EQ(KeyTrack_GetKey(&t, 1), nullptr);
    KeyTrack_SetLoop(&t, 0);
    EXPECT_EQ(KeyTrack_GetLoop(&t), 0);

    // Cut in the second key: the first stays, the rest keep zero bytes (kind 0, passed over).
    CIntTrack cut;
    // A key takes 17 bytes, so the cut removes the whole third key and 10 bytes of the second,
    // leaving 7 of its 17.
    EXPECT_FALSE(Load(&cut, Keys({DblkIntKey(0, 5), DblkIntKey(10, 6), DblkIntKey(20, 7)}), 17 + 10));
    // The count stays at the announced 3 although the read failed, so code that ignores the
    // failure can still index every key.
    ASSERT_EQ(cut.m_iCount, 3);
    EXPECT_EQ(KeyTrack_GetKey(&cut, 0)->value, 5u);
    EXPECT_EQ(KeyTrack_GetKey(&cut, 2)->kind, 0);
    EXPECT_EQ(KeyTrack_GetKey(&cut, 2)->frame, 0);
}

// Chart: texture id 1 (cells 0 and 1), texture id 2 (cell 0). References by index:
// 0 = (1, 0), 1 = (1, 1), 2 = (7, 0) texture missing, 3 = (2, 5) cell missing.
struct CellFixture {
    CellFixture()
    {
        const DblkBytes block = DblkChart(
            {{1, "a", {{0, 0, 0, 0.5f, 0.5f}, {1, 0.5f, 0.5f, 1, 1}}}, {2, "b", {{0, 0.25f, 0.25f, 0.75f, 0.75f}}}});
        CDataBlockReader r;
        // The fatal ASSERT macros return from the enclosing function and cannot be used in a
        // constructor, so a failed setup is recorded here and the test runs on.
        EXPECT_TRUE(DataBlock_Open(&r, block.data(), block.size()));
        EXPECT_TRUE(CellChart_Read(&chart, &r));
        refs.Resize(4);
        const CellRef list[4] = {{1, 0}, {1, 1}, {7, 0}, {2, 5}};
        for (int32_t i = 0; i < 4; i++) {
            *refs.Get(i) = list[i];
        }
    }
    CCellChart chart;
    CCellRefList refs;
};

// The texture written is an index into the chart, not an id: id 1 comes out as 0 and id 2 as 1.
// Between two keys the rectangles are blended, not the reference numbers, so halfway from cell 0
// to cell 1 gives 0.25 to 0.75. In the looping case frame 17 wraps to 7, where the step key at 5
// still holds cell 1.
TEST(KeyTrack, CellTrackCases)
{
    // Neither this rectangle nor texture -5 can come from the chart, so they reveal which outputs
    // were written. A missing texture writes -1 and keeps the rectangle, a missing cell writes the
    // texture and a zero rectangle, and a reference outside the list writes neither.
    const SpriteRect before = {9, 9, 9, 9};
    struct Case {
        const char* what;
        DblkTrack track;
        float frame;
        bool result;
        int32_t texture;
        SpriteRect rect;
    } cases[] = {
        {"step", Keys({DblkIntKey(0, 1, kKeyStep), DblkIntKey(10, 0)}), 3, true, 0, {0.5f, 0.5f, 1, 1}},
        {"linear between cells", Keys({DblkIntKey(0, 0), DblkIntKey(10, 1)}), 5, true, 0, {0.25f, 0.25f, 0.75f, 0.75f}},
        {"hermite, slopes 0",
         Keys({DblkIntKey(0, 0, kKeyHermite), DblkIntKey(10, 1)}),
         5,
         true,
         0,
         {0.25f, 0.25f, 0.75f, 0.75f}},
        {"texture missing", Keys({DblkIntKey(0, 2)}), 3, true, -1, before},
        {"texture missing in a segment", Keys({DblkIntKey(0, 0), DblkIntKey(10, 2)}), 3, true, -1, before},
        {"cell missing: zero rectangle", Keys({DblkIntKey(0, 3)}), 3, true, 1, {0, 0, 0, 0}},
        {"last key outside the list", Keys({DblkIntKey(0, 0, kKeyStep), DblkIntKey(10, 4)}), 12, false, -5, before},
        {"first key outside the list", Keys({DblkIntKey(5, 9), DblkIntKey(10, 0)}), 1, true, -5, before},
        {"looping flip-book",
         Keys({DblkIntKey(0, 0, kKeyStep), DblkIntKey(5, 1, kKeyStep), DblkIntKey(10, 0)}, 1),
         17,
         true,
         0,
         {0.5f, 0.5f, 1, 1}},
    };
    CellFixture f;
    for (const Case& c : cases) {
        CIntTrack t;
        ASSERT_TRUE(Load(&t, c.track)) << c.what;
        // Both outputs are reset for each case, otherwise a result left by the previous case could
        // pass for an untouched one.
        SpriteRect rect = before;
        int32_t texture = -5;
        EXPECT_EQ(CellTrack_Evaluate(&t, &rect, &texture, &f.chart, &f.refs, c.frame), c.result) << c.what;
        EXPECT_EQ(texture, c.texture) << c.what;
        EXPECT_FLOAT_EQ(rect.ua, c.rect.ua) << c.what;
        EXPECT_FLOAT_EQ(rect.va, c.rect.va) << c.what;
        EXPECT_FLOAT_EQ(rect.ub, c.rect.ub) << c.what;
        EXPECT_FLOAT_EQ(rect.vb, c.rect.vb) << c.what;
    }
    CIntTrack t;
    ASSERT_TRUE(Load(&t, Keys({DblkIntKey(0, 0)})));
    SpriteRect rect = before;
    int32_t texture = -5;
    // Without a chart or a reference list the call fails before it writes, even though the track
    // has a usable key.
    EXPECT_FALSE(CellTrack_Evaluate(&t, &rect, &texture, nullptr, &f.refs, 0));
    EXPECT_FALSE(CellTrack_Evaluate(&t, &rect, &texture, &f.chart, nullptr, 0));
    EXPECT_EQ(texture, -5);
}

TEST(KeyTrack, CellReferenceLists)
{
    DblkPayload p;
    // Two references are announced but only three of their four 16-bit values follow: texture and
    // cell of the first, then the texture of the second.
    p.Count(2).U16(0xFFFF).U16(3).U16(4);
    const DblkBytes block = DblkBlock("SCNE", p.Bytes());
    CDataBlockReader r;
    ASSERT_TRUE(DataBlock_Open(&r, block.data(), block.size()));
    CCellRefList list;
    EXPECT_FALSE(CellRefList_Read(&list, &r)); // the second cell id is missing
    // As with key tracks, the list keeps its announced size after a failed read, and the first
    // entry, read in full, stays usable.
    ASSERT_EQ(list.m_iCount, 2);
    EXPECT_EQ(CellRefList_Get(&list, 0)->texture, 0xFFFFu); // widened without sign
    EXPECT_EQ(CellRefList_Get(&list, 0)->cell, 3u);
    EXPECT_EQ(CellRefList_Get(&list, 2), nullptr);
}

} // namespace
