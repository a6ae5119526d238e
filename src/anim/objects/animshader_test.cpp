// animshader_test.cpp -- the shader directory, the loader's paths and failures, the variant table
#include "anim/objects/animshader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/testing.h"

namespace {

// The directory and the variant table are process-wide, and the table is kept as a pointer. A
// test's own tables die when its body returns, so TearDown must put the initial pointer back
// before anything else reads it.
class AnimShaderTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        AnimShader_SetDirectory("");
        AnimStdShader_SetVariantTable(m_initial);
    }
    // Read while the fixture is constructed, before the test body can install a table of its own.
    const AnimShaderVariant* m_initial = AnimStdShader_GetVariantTable();
};

TEST_F(AnimShaderTest, LoaderUsesTheDirectoryAsAPrefixAndFailsOnMissingOrLongPaths)
{
    wztest::TempDir dir;
    const std::string prefix = dir.Path() + "/std_";
    AnimShader_SetDirectory(prefix.c_str()); // no separator is added
    EXPECT_EQ(AnimShader_GetDirectory(), prefix);
    EXPECT_EQ(AnimShader_LoadStd(), -1); // nothing there
    std::ofstream(prefix + "jbstdshader.vert") << "void main() { gl_Position = ftransform(); }\n";
    EXPECT_EQ(AnimShader_LoadStd(), -1); // the fragment source is missing
    std::ofstream(prefix + "jbstdshader.frag") << "void main() { gl_FragColor = vec4(1.0); }\n";
    EXPECT_EQ(AnimShader_LoadStd(), 1);

    // The two separators, 250 letters and 16 characters of "jbstdshader.vert" already make 268,
    // past the 260 limit whatever the temporary directory is called.
    const std::string deep = dir.Path() + "/" + std::string(250, 'd') + "/";
    AnimShader_SetDirectory(deep.c_str());
    EXPECT_EQ(AnimShader_LoadStd(), -1);
    AnimShader_SetDirectory(std::string(400, 'x').c_str());
    EXPECT_EQ(std::string(AnimShader_GetDirectory()).size(), 287u);
}

TEST_F(AnimShaderTest, VariantTableOfAtMost512Pairs)
{
    const AnimShaderVariant* t = AnimStdShader_GetVariantTable();
    ASSERT_EQ(t[0].flags, 0x10000);
    EXPECT_EQ(t[0].second, 0);
    EXPECT_EQ(t[1].second, 2);
    EXPECT_EQ(t[2].flags, -1);

    // 512 pairs plus the end pair is the largest table accepted; the 513 pairs below are one too
    // many.
    std::vector<AnimShaderVariant> full(512, {0x10000, 4});
    full.push_back({-1, -1});
    EXPECT_EQ(AnimStdShader_SetVariantTable(full.data()), 1);
    EXPECT_EQ(AnimStdShader_GetVariantTable(), full.data());
    std::vector<AnimShaderVariant> over(513, {0x10000, 4});
    over.push_back({-1, -1});
    EXPECT_EQ(AnimStdShader_SetVariantTable(over.data()), 0);
    EXPECT_EQ(AnimStdShader_SetVariantTable(nullptr), 0);
    // Both refusals, the long table and the null one, must leave the earlier table installed.
    EXPECT_EQ(AnimStdShader_GetVariantTable(), full.data());
    EXPECT_EQ(AnimStdShader_BuildVariants(nullptr), -1);
    const AnimShaderVariant empty[] = {{-1, -1}};
    AnimStdShader_SetVariantTable(empty);
    // The pointer itself is not null here, unlike the call above, and the table holds just its end
    // pair.
    alignas(8) uint8_t model[88] = {};
    EXPECT_EQ(AnimStdShader_BuildVariants(reinterpret_cast<const jbModel*>(model)), -1);
}

} // namespace
