// material_test.cpp -- the texture-stage mask and the texture-kind indices (no GL)
#include <gtest/gtest.h>

#include "graphicscore/jbcaps.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"

namespace {

TEST(StageMaskTest, HighDrawFlagsRemoveTextureKinds)
{
    struct Case {
        uint32_t high;
        uint32_t mask;
    };
    const Case cases[] = {
        {0, 0xFFFFF},
        {0x2, 0xFFFFF},                        // outside the removal bits
        {0x400, 0xFFFFE},                      // normal map
        {0x800, 0xFFFF7},                      // specular
        {0x2000, 0xFFBFF},                     // dual paraboloid
        {0x8000 | 0x10000, 0xFFFCF},           // modulate and add
        {0x40000, 0xFEFFF},                    // user 1
        {0x2000000, 0x7FFFF},                  // user 8
        {0x3FFFC00, 0x2 | 0x4 | 0x80 | 0x100}, // base and decals are never removed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jbTexStageMask(0xFFFFFFFF, c.high), c.mask) << std::hex << c.high;
    }
}

TEST(StageMaskTest, KindIndicesOfShaderStages)
{
    struct Case {
        uint32_t flags;
        int32_t index;
    };
    const Case cases[] = {{0x1, 0},      {0x2, 1},    {0x4, 2},        {0x80, 3}, {0x100, 4}, {0x8, 5},
                          {0x200, 6},    {0x800, 7},  {0x10, 8},       {0x20, 9}, {0x40, 10}, {0x1000, 11},
                          {0x80000, 18}, {0x400, 19}, {0x20000002, 1}, {0x6, -1}, {0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(jbTexKindIndex(c.flags), c.index) << std::hex << c.flags;
    }
}

// At shut-down the banks free their textures: the library keeps none of their names.
TEST(GraphicsCacheTest, ResetForgetsEveryTextureNameTheLibraryKeeps)
{
    alignas(8) unsigned char block[64] = {};
    jbTexList* list = nullptr;
    jbInitTexList(&list, 1, block);
    jbSetCurrentTexList(list);
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbSetShadowTexture(1, 7, &m, 0.5f, 0.25f, 1.0f);
    GraphicsCache_Reset();
    jbTexList* current = nullptr;
    EXPECT_EQ(jbGetCurrentTexList(&current), -1);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(jbGetShadowColor(slot)[0], 0.0f);
        EXPECT_EQ(jbGetShadowColor(slot)[2], 0.0f);
    }
}

} // namespace
