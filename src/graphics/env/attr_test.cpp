// attr_test.cpp -- the render-state block: defaults as the block lists them, flags, fog, depth per
// pass, the state bits with at most two projectors, the blend modes
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/hyapplication.h"
#include "graphics/hyattr.h"
#include "graphics/hystate.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbstate.h"

namespace {

class Projector : public HyProjTexture {
public:
    explicit Projector(int32_t ok) : m_ok(ok) {}
    int32_t Apply(int32_t slot) const override
    {
        slots.push_back(slot);
        return m_ok;
    }
    int32_t m_ok;
    // Mutable because Apply is const in the base class yet has to record its argument.
    mutable std::vector<int32_t> slots;
};

// The state cache, flag pair, mode field and draw words outlive a single test, so they are reset
// on both sides of each one. Without that, a mode field set in one test would show up in the state
// bits of the next.
class AttrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        jbResetStateCache();
        jbSetStateFlags(0, 0, 0, 0);
        HySetModeField(0, 0);
        HySetDrawWordA(0, 0);
    }
    void TearDown() override { SetUp(); }
};

// Gives the exact bit pattern of a float, for comparison with raw words; 0.5 gives 0x3F000000.
// Copying the bytes avoids reading a float through an integer pointer.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

} // namespace

// Checks values by byte offset, so it pins the layout of HyAttr as well as its defaults: moving,
// resizing or inserting a member can fail it even when Init is unchanged.
TEST_F(AttrTest, DefaultsAsTheBlockListsThem)
{
    HyAttr a;
    // Changing members first means Init runs on a block that is no longer fresh from construction.
    a.m_uFlags = 0x123;
    a.m_priority = 3;
    a.Init();
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&a);
    auto word = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, b + at, 4);
        return v;
    };
    struct Word {
        size_t at;
        uint32_t value;
    };
    const Word words[] = {
        {16, 0},           {20, 0},          {24, 0},           {28, 0},
        {32, 0},           {36, Bits(0.5f)}, {40, 0xFFFFFFFFu}, {44, Bits(-65536.0f)},
        {48, Bits(-1.0f)}, {52, 0},          {56, 0},           {60, 0xFFFFFFFFu},
        {64, Bits(0.5f)},  {68, Bits(1.0f)}, {72, 0},           {76, 0},
        {80, 0},           {96, 0},          {100, 0},          {108, 7},
        {112, 0},          {116, 0},         {120, 255},
    };
    for (const Word& w : words) {
        EXPECT_EQ(word(w.at), w.value) << "offset " << w.at;
    }
    // Bytes 84 and 85 are joined with the lower address as the low byte, so 127 means 127 followed
    // by 0.
    EXPECT_EQ(b[84] | b[85] << 8, 127);
    const uint8_t bytes[] = {0, 0, 0, 1, 1, 1};
    // Bytes 86 to 91 are compared as one run: three zeros, then three ones.
    EXPECT_EQ(std::memcmp(b + 86, bytes, 6), 0);
    EXPECT_EQ(b[93], 0);
    EXPECT_EQ(b[104], 3);
    EXPECT_EQ(b[105], 7);
}

TEST_F(AttrTest, SetFlagsKeepsAndSets)
{
    HyAttr a;
    a.SetFlags(0, 0x8001);
    EXPECT_EQ(a.SetFlags(~0x40u, 0x40), 0x8041u) << "fog on, the rest kept";
    // Keep 0x8000 with nothing to set clears 0x41 from 0x8041, which shows that bits outside the
    // mask are lost.
    EXPECT_EQ(a.SetFlags(0x8000, 0), 0x8000u);
}

TEST_F(AttrTest, FogFromTheTwoDistances)
{
    HyAttr a;
    a.ApplyFog();
    EXPECT_EQ(jbGetRenderStateBlock()->fogEnabled, 0);
    EXPECT_EQ(HyGetWord11(), 0) << "the configuration's fog word";
    a.SetFlags(~0u, HYATTR_FOG);
    a.m_fogColour = 0x00102030u;
    a.m_fogNear = -10.0f;
    a.m_fogFar = 110.0f;
    a.m_fogValueNear = 0.0f;
    a.m_fogValueFar = 1.0f;
    a.ApplyFog();
    // The pointer is fetched once and read again after the next ApplyFog, so it has to refer to
    // the live block, not to a snapshot.
    const jbRenderStateBlock* r = jbGetRenderStateBlock();
    EXPECT_EQ(r->fogEnabled, 1);
    EXPECT_EQ(HyGetWord11(), 1);
    EXPECT_EQ(r->fogColor, 0x102030u);
    // The near distance of -10 comes back as a start of 10: the core reports the distance without
    // its sign.
    EXPECT_FLOAT_EQ(r->fogStart, 10.0f);
    EXPECT_FLOAT_EQ(r->fogEnd, 110.0f);
    // Near and far now coincide at -10, leaving no span to spread the fog values over. The test
    // expects start and end both at 10 and a density of 1, although the near value is 0.25.
    a.m_fogFar = -10.0f; // equal distances
    a.m_fogValueNear = 0.25f;
    a.ApplyFog();
    EXPECT_FLOAT_EQ(r->fogStart, 10.0f);
    EXPECT_FLOAT_EQ(r->fogEnd, 10.0f);
    EXPECT_FLOAT_EQ(r->fogDensity, 1.0f);
}

TEST_F(AttrTest, StateBitsFromTheFlags)
{
    // The overrides these bits switch on are read back from GL in attr_display_test.cpp.
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t low, high;
    };
    // Expected words hold only what the flags add, because each run starts from a cleared pair and
    // switches the mode field off. In the last row one flag fills both words.
    const Case cases[] = {
        {"nothing", 0, 0, 0},
        {"replace wins over add", 0x3, 0x100000, 0},
        {"diffuse add", 0x2, 0x100000, 0},
        {"ambient add", 0x20000000, 0x200000, 0},
        {"black ambient after the override", 0x10000020, 0x200000, 0},
        {"alpha multiply", 0x8, 0x800000, 0},
        {"model blend", 0x4, 0x2000000, 0},
        {"single bits", 0x10 | 0x8000 | 0x1000000 | 0x400000, 0x80 | 0x400 | 0x20 | 0x80000000u, 0},
        {"extra state", 0x200000, 0x800004C0u, 0x3FDFC00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ApplyState carries the old high word over, so without this reset a row placed after
        // "extra state" would still show 0x3FDFC00.
        jbSetStateFlags(0, 0, 0, 0);
        HyAttr a;
        a.m_blendMode = 4;
        a.m_colour[0] = 0.5f;
        a.SetFlags(0, c.flags | HYATTR_NO_MODE_FIELD);
        const jbStateFlags s = a.ApplyState();
        EXPECT_EQ(s.low, c.low);
        EXPECT_EQ(s.high, c.high);
        EXPECT_EQ(HyGetDrawWordB(), 1u);
    }
    // The old pair keeps its low bits in 0x0C00F31F and its whole high word.
    jbSetStateFlags(0, 0, 0xFFFFFFFFu, 0x5);
    HyAttr a;
    // Neither flag adds a state bit, so the result shows purely what survives from the old pair.
    a.SetFlags(0, HYATTR_WORD_B_OFF | HYATTR_NO_MODE_FIELD);
    const jbStateFlags s = a.ApplyState();
    EXPECT_EQ(s.low, 0x0C00F31Fu);
    EXPECT_EQ(s.high, 0x5u);
    EXPECT_EQ(HyGetDrawWordB(), 0u);
}

// A newly built block has HYATTR_NO_MODE_FIELD clear, so the field set here enters the low word.
// The other state tests set that flag to keep their expected values free of it.
TEST_F(AttrTest, ModeFieldUnlessSwitchedOff)
{
    HySetModeField(5, 6);
    HyAttr a;
    EXPECT_EQ(a.ApplyState().low, 0x90000u);
    jbSetStateFlags(0, 0, 0, 0);
    a.SetFlags(0, HYATTR_NO_MODE_FIELD);
    EXPECT_EQ(a.ApplyState().low, 0u);
}

// The failing projector is offered slot 0 and doesn't use it up, so `first` gets slot 0 again and
// `second` gets slot 1. That success brings the counter to 0x40000000 and ends the loop before
// `third` is asked.
TEST_F(AttrTest, AtMostTwoProjectorsApply)
{
    Projector fails(0), first(1), second(1), third(1);
    const HyProjTexture* projectors[4] = {&fails, &first, &second, &third};
    HyAttr a;
    a.SetFlags(0, HYATTR_NO_MODE_FIELD | 0x20000 | 0x40000 | 0x80000 | 0x100000);
    EXPECT_EQ(a.ApplyState(projectors).low, 0x40000000u);
    EXPECT_EQ(fails.slots, std::vector<int32_t>{0});
    EXPECT_EQ(first.slots, std::vector<int32_t>{0});
    EXPECT_EQ(second.slots, std::vector<int32_t>{1});
    EXPECT_TRUE(third.slots.empty());
    jbSetStateFlags(0, 0, 0, 0);
    // 0x80000 is the first projector flag shifted by two, so only entry 2, `second`, is applied.
    a.SetFlags(0, HYATTR_NO_MODE_FIELD | 0x80000);
    EXPECT_EQ(a.ApplyState(projectors).low, 0x20000000u) << "one projector";
    jbSetStateFlags(0, 0, 0, 0);
    a.SetFlags(0, HYATTR_NO_MODE_FIELD);
    EXPECT_EQ(a.ApplyState(projectors).low, 0u);
    EXPECT_EQ(third.slots.size(), 0u) << "no flag, no projector";
}

// The block stores "write off" switches while the core reports "write on", so a 1 in
// m_depthWriteOff is expected as a 0 in depthWrite.
TEST_F(AttrTest, DepthPerPass)
{
    HyAttr a;
    a.m_depthWriteOff[0] = 1; // opaque pass
    a.m_depthTestOn[2] = 0;   // translucent pass
    HySetDrawWordA(0, 5);
    a.ApplyDepth();
    EXPECT_EQ(HyGetStateFlags().high, 0x200u) << "the opaque pass does not write depth";
    const jbRenderStateBlock* r = jbGetRenderStateBlock();
    EXPECT_EQ(r->depthWrite[0], 0);
    EXPECT_EQ(r->depthWrite[2], 1);
    EXPECT_EQ(r->depthTest[2], 0);
    HySetDrawWordA(0, 2);
    // The translucent pass still writes depth, so this call has to clear the 0x200 left by the
    // opaque one.
    a.ApplyDepth();
    EXPECT_EQ(HyGetStateFlags().high, 0u);
    HyAttr plain;
    HySetDrawWordA(0, 5);
    plain.ApplyDepth();
    EXPECT_EQ(r->depthWrite[0], 1);
    EXPECT_EQ(r->depthTest[0], 1);
}

// Parameters 1, 4 and 6 are never assigned here, so their checks see the defaults 7, 255 and 0.
// Parameter 7 is cut to seven bits, from 0x1FF to 0x7F, both as a parameter and as the draw object
// profile.
TEST_F(AttrTest, ShaderParametersAndExtraBits)
{
    HyAttr a;
    a.m_param7 = 0x1FF;
    a.m_param5 = 2.5f;
    a.m_param3 = -1.0f;
    a.ApplyShaderParams();
    a.ApplyParam5();
    a.ApplyParam6();
    a.ApplyParam7();
    // The core keeps each parameter's bits: 1, 4 and 7 words, the others floats.
    EXPECT_EQ(jbGetShaderParam(1), 7u);
    EXPECT_EQ(jbGetShaderParam(3), Bits(-1.0f));
    EXPECT_EQ(jbGetShaderParam(4), 255u);
    EXPECT_EQ(jbGetShaderParam(5), Bits(2.5f));
    EXPECT_EQ(jbGetShaderParam(6), 0u);
    EXPECT_EQ(jbGetShaderParam(7), 0x7Fu);
    EXPECT_EQ(jbGetShaderParam(8), 0u) << "outside 1-7";
    EXPECT_EQ(jbGetRenderStateBlock()->drawObjectProfile, 0x7F);
    a.m_extraBits[0] = 0xFFFFFFFFu;
    a.ApplyExtraBits();
    // Of a low word with every bit set, the core keeps just 0x800.
    EXPECT_EQ(jbGetRenderStateBlock()->textureOff, 0x800u);
    EXPECT_EQ(jbGetRenderStateBlock()->textureKinds, 0u);
    // Clearing the word and applying again also shows that a new call replaces the earlier texture
    // mask: 0x800 must be gone afterwards.
    a.m_extraBits[0] = 0;
    a.SetFlags(0, HYATTR_EXTRA_STATE);
    a.ApplyExtraBits();
    EXPECT_EQ(jbGetRenderStateBlock()->textureOff, 0u) << "0x4C0 has no bit the core keeps";
    EXPECT_EQ(jbGetRenderStateBlock()->textureKinds, 0x3FDFC00u);
}

TEST_F(AttrTest, ProjectorSlotsTakeTextureMatrixAndParameters)
{
    HyObjManagerCreate(nullptr);
    HyTexSystemCreate(nullptr);
    {
        // The inner scope destroys the texture and the projector before the texture system and
        // object manager are taken down below.
        HyTexSetFile texture(8, 8, HYTEX_FORMAT_TARGET, nullptr);
        HyProjTexture p;
        EXPECT_EQ(p.m_matrix.m[0], 1.0f) << "identity at construction";
        EXPECT_EQ(p.Apply(0), 0) << "empty slot";
        p.m_pTexture = &texture;
        // The parameters are raw words, so the float goes in as its bits and is read back as 9.0
        // from the shadow colour.
        p.m_params[2] = Bits(9.0f);
        p.m_matrix.m[12] = 4.0f;
        // Slots 0 and 1 are the ones in use; slot 2 is refused even though the projector now has a
        // texture.
        EXPECT_EQ(p.Apply(2), 0);
        EXPECT_EQ(p.Apply(1), 1);
        EXPECT_EQ(jbGetShadowColor(1)[2], 9.0f) << "the parameters are the shadow slot's colour";
        EXPECT_EQ(jbGetShadowColor(1)[0], 0.0f);
        // The same projector stands in entries 0 and 2, matching flags 0x20000 and 0x80000. It is
        // applied once per entry, to slots 0 and 1, so it counts as two.
        const HyProjTexture* projectors[4] = {&p, nullptr, &p, nullptr};
        HyAttr a;
        a.SetFlags(0, HYATTR_NO_MODE_FIELD | 0x20000 | 0x80000);
        EXPECT_EQ(a.ApplyState(projectors).low, 0x40000000u);
    }
    // Torn down in the reverse order of creation.
    HyTexSystemDestroy();
    HyObjManagerDestroy();
}
