// fontport_test.cpp -- memory and string routines against the C library, memory hooks, converter
#include "font/base/fontport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "font/internal/font_testing.h"
#include "framework/heap/vqheap.h"

namespace {

TEST(FontPortMem, MoveMatchesMemmoveForEveryAlignmentAndOverlap)
{
    std::mt19937 rng(7);
    const uint32_t lengths[] = {0, 1, 3, 15, 17, 64, 300, 1100, 5000};
    std::vector<uint8_t> base(16000);
    for (auto& b : base)
        b = uint8_t(rng());
    // Reused buffers: a fresh pair per case would fill the sanitizer's quarantine.
    std::vector<uint8_t> got(base.size()), want(base.size());
    for (uint32_t n : lengths) {
        for (int so = 0; so < 16; ++so) {
            for (int dof = 0; dof < 16; ++dof) {
                // Disjoint, source below and above the destination, and overlapping both ways.
                const int shifts[] = {0, 6000, -1, 1, 3, -7, int(n) / 2, -int(n) / 2};
                for (int shift : shifts) {
                    got = base;
                    want = base;
                    const int src = 3000 + so;
                    const int dst = 3000 + dof + shift;
                    FontPortMemMove(got.data() + src, got.data() + dst, n);
                    memmove(want.data() + dst, want.data() + src, n);
                    ASSERT_EQ(got, want) << "n " << n << " src " << src << " dst " << dst;
                }
            }
        }
    }
}

TEST(FontPortMem, MoveUpByOneDoesNotSmear)
{
    std::vector<uint8_t> b(400);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(i);
    FontPortMemMove(b.data() + 10, b.data() + 11, 300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(b[11 + i], uint8_t(10 + i));
}

TEST(FontPortMem, SetMatchesMemset)
{
    std::mt19937 rng(11);
    std::vector<uint8_t> base(4096, 0xAB), got(base.size()), want(base.size());
    for (int t = 0; t < 2000; ++t) {
        const uint32_t off = rng() % 64;
        const uint32_t n = t % 3 == 0 ? rng() % 40 : rng() % 3000;
        const int v = int(rng());
        got = base;
        want = base;
        FontPortMemSet(got.data() + off, v, n);
        memset(want.data() + off, v & 0xFF, n);
        ASSERT_EQ(got, want) << off << " " << n;
    }
}

std::string RandomText(std::mt19937& rng, bool high)
{
    std::string s;
    const int n = int(rng() % 6);
    for (int i = 0; i < n; ++i)
        s += char(high ? 1 + rng() % 255 : 'a' + rng() % 3);
    return s;
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(FontPortStr, RoutinesMatchTheCLibrary)
{
    std::mt19937 rng(3);
    for (int t = 0; t < 3000; ++t) {
        const bool high = t % 2 == 1;
        const std::string a = RandomText(rng, high), b = RandomText(rng, high);
        const int got = FontPortStrCmp(a.c_str(), b.c_str());
        // The difference of the first differing characters, taken as signed bytes.
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        const int want = i < a.size() || i < b.size() ? int(int8_t(a.c_str()[i])) - int(int8_t(b.c_str()[i])) : 0;
        ASSERT_EQ(got, want) << a << "|" << b;
        if (!high) {
            ASSERT_EQ(Sign(got), Sign(strcmp(a.c_str(), b.c_str())));
        }
        EXPECT_EQ(FontPortStrLen(a.c_str()), a.size());
        char buf[32] = {};
        EXPECT_EQ(FontPortStrCpy(buf, a.c_str()), 0);
        EXPECT_STREQ(buf, a.c_str());
        EXPECT_EQ(FontPortStrCat(buf, b.c_str()), 0);
        EXPECT_EQ(std::string(buf), a + b);

        std::wstring wa(a.begin(), a.end()), wb(b.begin(), b.end());
        ASSERT_EQ(Sign(FontPortWcsCmp(wa.c_str(), wb.c_str())), Sign(wcscmp(wa.c_str(), wb.c_str())));
        EXPECT_EQ(FontPortWcsLen(wa.c_str()), wcslen(wa.c_str()));
        wchar_t wbuf[32] = {};
        FontPortWcsCpy(wbuf, wa.c_str());
        FontPortWcsCat(wbuf, wb.c_str());
        EXPECT_EQ(std::wstring(wbuf), wa + wb);
    }
    EXPECT_LT(FontPortStrCmp("x", "xy"), 0);
    EXPECT_EQ(FontPortStrLen(""), 0u);
    EXPECT_EQ(FontPortWcsLen(L"abc"), 3u);
}

TEST(FontPortConverter, JisRowCellAndConversionsThatAlwaysFail)
{
    int row = 0, cell = 0;
    CgTextConverter::JisToRowCell(0x2422, &row, &cell);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(cell, 2);
    uint32_t code = 0;
    CgTextConverter::RowCellToJis(4, 2, &code);
    EXPECT_EQ(code, 0x2422u);

    CgTextConverter conv;
    int32_t r = 5;
    EXPECT_EQ(conv.ConvertChar(0x41, 1, &r), 0);
    EXPECT_EQ(r, -1);
    r = 5;
    EXPECT_EQ(conv.ConvertCharTo(1, 0x41, &r), 0);
    EXPECT_EQ(r, -1);
    char dst[8] = "keep";
    uint32_t count = 9;
    EXPECT_EQ(conv.ConvertText("ab", 2, 1, dst, sizeof(dst), &count), -1);
    EXPECT_EQ(count, 0u);
    count = 9;
    EXPECT_EQ(conv.ConvertTextTo(1, "ab", 2, dst, sizeof(dst), &count), -1);
    EXPECT_EQ(count, 0u);
    EXPECT_STREQ(dst, "keep");
}

// Hooks over a real framework heap, so that released blocks can be told from live ones.
class FontPortHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        VqHeapResetGlobal();
        m_heap = new VqHeap(m_area.data(), uint32_t(m_area.size()), 32);
        VqHeapSetCurrent(m_heap);
    }
    void TearDown() override
    {
        VqHeapSetCurrent(nullptr);
        delete m_heap;
        VqHeapResetGlobal();
    }

    std::vector<uint8_t> m_area = std::vector<uint8_t>(64 * 1024);
    VqHeap* m_heap = nullptr;
};

TEST_F(FontPortHooks, ReallocCopiesTheSmallerSizeAndAlwaysReleasesTheOldBlock)
{
    uint8_t* old = static_cast<uint8_t*>(FontPortAlloc(64));
    ASSERT_NE(old, nullptr);
    for (int i = 0; i < 64; ++i)
        old[i] = uint8_t(i + 1);
    uint8_t* smaller = static_cast<uint8_t*>(FontPortRealloc(16, old));
    ASSERT_NE(smaller, nullptr);
    EXPECT_NE(VqHeapGetBlockKind(old), 2); // no longer a live block
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(smaller[i], i + 1);

    uint8_t* larger = static_cast<uint8_t*>(FontPortRealloc(200, smaller));
    ASSERT_NE(larger, nullptr);
    for (uint32_t i = 0; i < VqHeapGetBlockSize(smaller) && i < 16; ++i)
        EXPECT_EQ(larger[i], i + 1);

    {
        fonttest::FailAllocs fail(0, 1);
        EXPECT_EQ(FontPortRealloc(400, larger), nullptr);
    }
    EXPECT_NE(VqHeapGetBlockKind(larger), 2);

    uint8_t* z = static_cast<uint8_t*>(FontPortCalloc(100));
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(z[i], 0);
    FontPortFree(z);
    {
        fonttest::FailAllocs fail(1, 1);
        void* ok = FontPortAlloc(8);
        EXPECT_NE(ok, nullptr);
        EXPECT_EQ(FontPortCalloc(8), nullptr);
        EXPECT_NE(FontPortAlloc(8), nullptr);
        FontPortFree(ok);
    }
}

} // namespace
