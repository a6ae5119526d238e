// glext_test.cpp -- GlExt_Load through an injected resolver: table order, family positions,
// one warning per missing name, independent core and suffixed twins, no clash with libGL
#include "app/glext/glext.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/config_testing.h"

namespace {

// Names in the order they were asked for. A resolver is a plain function pointer without a context
// argument, so the record has to be global.
std::vector<std::string> g_asked;
void Present() {}

// Finds every name and hands out the same address each time. It serves only as a recognisable
// non-null value; calling an entry through it would use the wrong function type.
void* RecordAll(const char* name)
{
    g_asked.push_back(name);
    return reinterpret_cast<void*>(&Present);
}
void* NoneAtAll(const char*) { return nullptr; }
// A library that has only the ARB names.
void* OnlyArb(const char* name)
{
    // Matches "ARB" anywhere in the name, so a core name and its suffixed twin get different
    // answers.
    return std::string(name).find("ARB") != std::string::npos ? reinterpret_cast<void*>(&Present) : nullptr;
}

// The loaded pointers and the resolver are global. Each test therefore starts with the recording
// resolver and ends with all pointers null and the former resolver back in place.
class GlExtLoad : public ::testing::Test {
protected:
    void SetUp() override { m_old = GlExt_SetResolver(RecordAll); }
    void TearDown() override
    {
        GlExt_SetResolver(m_old);
        // The load below has to run while this resolver is installed, since it is what overwrites
        // every pointer with null. Restoring the former resolver first would fill them again.
        GlExt_SetResolver(NoneAtAll);
        GlExt_Load(0); // leave every pointer null again
        GlExt_SetResolver(m_old);
    }
    GlExtResolver m_old = nullptr;
};

TEST_F(GlExtLoad, EveryNameInFamilyOrder)
{
    // Position of each family's first name in the loading order.
    const int firsts[] = {
        1,    4,    36,   39,   85,   130,  149,  242,  276,  280,  281,  288,  290,  300,  305,  321,  383,  394,
        402,  441,  444,  445,  446,  447,  448,  450,  452,  454,  459,  469,  482,  489,  490,  496,  498,  504,
        506,  508,  510,  519,  520,  524,  526,  528,  534,  535,  536,  540,  541,  542,  544,  550,  552,  553,
        557,  563,  564,  565,  567,  569,  587,  588,  591,  597,  601,  605,  622,  623,  625,  630,  652,  653,
        661,  668,  708,  709,  710,  713,  715,  728,  729,  753,  755,  763,  764,  766,  767,  768,  775,  784,
        786,  850,  854,  868,  870,  882,  924,  969,  972,  973,  980,  982,  983,  988,  996,  1000, 1003, 1004,
        1010, 1056, 1058, 1060, 1062, 1064, 1067, 1068, 1069, 1086, 1087, 1092, 1093, 1098, 1100,
    };
    // Loads in other tests of this fixture also append to the record, so it must start empty for
    // the positions to match.
    g_asked.clear();
    GlExt_Load(0);
    // Stops the test here if the count differs, because the loops below index the record by
    // position.
    ASSERT_EQ(g_asked.size(), 1100u);
    ASSERT_EQ(GlExt_GetFamilyCount(), int(sizeof(firsts) / sizeof(firsts[0])));
    for (int i = 0; i < GlExt_GetFamilyCount(); ++i) {
        const GlExtFamily* f = GlExt_GetFamily(i);
        EXPECT_EQ(f->first, firsts[i]) << f->name;
        // Family positions count from 1 and entries from 0. The second family starts at 4, so its
        // first name is at index 3 and the first family owns indices 0 to 2.
        EXPECT_EQ(g_asked[size_t(f->first - 1)], GlExt_GetEntryName(f->first - 1));
    }
    for (size_t i = 0; i < g_asked.size(); ++i) {
        ASSERT_EQ(g_asked[i], GlExt_GetEntryName(int(i)));
    }
    EXPECT_EQ(g_asked[1086], "glElementPointerNV");
    EXPECT_EQ(g_asked[1091], "glActiveStencilFaceNV");
    EXPECT_EQ(g_asked[1092], "glVertexAttribDivisorNVX");
    // The last family starts at position 1100, so this single entry is all it holds.
    EXPECT_EQ(g_asked[1099], "glXSwapIntervalSGI");
    EXPECT_EQ(reinterpret_cast<void*>(wzgl::glXSwapIntervalSGI), reinterpret_cast<void*>(&Present));
}

TEST_F(GlExtLoad, OneWarningPerMissingNameWhenAsked)
{
    GlExt_SetResolver(OnlyArb);
    wztest::StderrCapture err;
    GlExt_Load(1);
    const std::string text = err.Take();

    std::string expected;
    // The expected text is built in entry order and compared as a whole, so a repeated, missing or
    // misplaced warning fails.
    for (int i = 0; i < GlExt_GetEntryCount(); ++i) {
        const std::string name = GlExt_GetEntryName(i);
        if (name.find("ARB") == std::string::npos) {
            expected += "WARNING: " + name + ": 0 address.\n";
        }
    }
    EXPECT_EQ(text, expected);
    // Twins resolve on their own names.
    EXPECT_EQ(wzgl::glActiveTexture, nullptr);
    EXPECT_NE(wzgl::glActiveTextureARB, nullptr);
    EXPECT_EQ(wzgl::glBindBuffer, nullptr);
    EXPECT_NE(wzgl::glBindBufferARB, nullptr);
}

TEST_F(GlExtLoad, SilentWithoutTheSwitchAndEveryPointerStaysNull)
{
    GlExt_SetResolver(NoneAtAll);
    wztest::StderrCapture err;
    GlExt_Load(0);
    EXPECT_EQ(err.Take(), "");
    int nonNull = 0;
// The entry list is included with its own macros: families expand to nothing and each entry adds
// one if its pointer is set. New entries are thus checked without a second list here.
#define GLEXT_FAMILY(name)
#define GLEXT_ENTRY(type, name) nonNull += wzgl::name != nullptr ? 1 : 0;
#include "app/glext/glext_entries.inc"
#undef GLEXT_ENTRY
#undef GLEXT_FAMILY
    EXPECT_EQ(nonNull, 0);
}

TEST_F(GlExtLoad, PointersDoNotTakeLibGLsNames)
{
    // The recording resolver is active, so our pointer now holds the address of Present and can be
    // told apart from the real function.
    GlExt_Load(0);
    // The process-wide symbol glActiveTexture is still libGL's function, not our pointer.
    void* symbol = dlsym(RTLD_DEFAULT, "glActiveTexture");
    ASSERT_NE(symbol, nullptr);
    // Compares the address of our variable, then its content. If the variable had taken the global
    // symbol name, the lookup would have returned the first of these.
    EXPECT_NE(symbol, reinterpret_cast<void*>(&wzgl::glActiveTexture));
    EXPECT_NE(symbol, reinterpret_cast<void*>(wzgl::glActiveTexture));
    EXPECT_EQ(reinterpret_cast<void*>(&::glActiveTexture), symbol);
}

TEST_F(GlExtLoad, MesasResolverFindsTheCalledEntryPoints)
{
    GlExt_SetResolver(nullptr); // glXGetProcAddressARB
    // glXGetProcAddressARB needs no current context, so this works without a window. GlExt_GetProc
    // only looks a name up and the test loads no pointers.
    for (const char* name : {"glActiveTexture", "glBindBuffer", "glCreateShaderObjectARB", "glGenFramebuffersEXT"}) {
        EXPECT_NE(GlExt_GetProc(name), nullptr) << name;
    }
}

} // namespace
