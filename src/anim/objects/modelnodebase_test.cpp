// modelnodebase_test.cpp -- the object bases: tags, defaults, the resource base
#include "anim/objects/modelnodebase.h"

#include <gtest/gtest.h>

#include "tools/anim/animwriter.h"

namespace {

// Supplies just enough to create a resource object for the base checks; Load accepts any input and
// reads nothing.
class CTestResource : public CAnimResource {
public:
    uint32_t GetKind() const override { return AnimKind("DBLK"); }
    int32_t Load(const void*) override { return 1; }
};

} // namespace

TEST(AnimObjectBasesTest, TagsDefaultsAndRefusals)
{
    // Created before the objects and destroyed after them, so each delete below runs while the
    // runtime exists.
    AnimRuntimeScope runtime(4u << 20);
    CAnimBase* base = new CAnimBase();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->m_tag, ANIM_TAG_VLBS);
    EXPECT_EQ(base->m_flags, 0);
    delete base;

    CAnimResource* res = new CTestResource();
    EXPECT_EQ(res->m_tag, ANIM_TAG_SPEB);
    EXPECT_EQ(res->GetKind(), 0x44424C4Bu); // 'DBLK', first letter high
    CAnimModelNodeBase* node = new CAnimModelNodeBase();
    EXPECT_EQ(node->m_tag, ANIM_TAG_SBPM);
    EXPECT_EQ(node->AttachResource(res), 0);
    EXPECT_EQ(node->m_index, -1);
    EXPECT_EQ(node->m_drawMode, 3);
    EXPECT_EQ(node->m_visible, 1);
    EXPECT_EQ(node->m_matrix.m[0], 1.0f);
    EXPECT_EQ(node->GetTextureIndex(), -1);
    AnimMatrix part;
    part.m[0] = 5.0f;
    EXPECT_EQ(node->GetPartMatrix(&part, 3), 0);
    // The base refuses but still writes an identity matrix, whereas the model node leaves the
    // output untouched.
    EXPECT_EQ(part.m[0], 1.0f);
    const float add[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    node->ApplyColour(3, add);
    node->ApplyColour(1, add);
    node->ApplyColour(7, add);
    // After the three calls only alpha has grown, once, from 1 to 2.
    EXPECT_EQ(node->m_colour[0], 1.0f);
    EXPECT_EQ(node->m_colour[3], 2.0f);
    const float half[4] = {1.0f, 0.5f, 0.25f, 0.5f};
    node->ApplyColour(0, half);
    // Mode 0 multiplies: alpha is 2 * 0.5 = 1, so 255. Green 0.5 * 255 = 127.5 is cut to 127, and
    // blue 63.75 to 63.
    EXPECT_EQ(Anim_PackColour(node->m_colour), 0xFF7F3FFFu); // 255, 127, 63, 255
    delete node;
    delete res;
}
