// table_test.cpp -- the variant table: built-in requests, request rules, sorted insertion and search
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"

namespace {

// Checks the shader variant table through its public calls, which take no table argument and so
// all work on the table last set up by Init. Every test starts on a new table of 512 slots whose
// storage is the fixture's own block. Requests append pending entries. Recording a program moves
// its entry into the compiled part at the front, which is kept in key order for searching. The
// tests follow entries by index through these moves and compare them by packed key.
class ShaderTableTest : public ::testing::Test {
protected:
    void Init(int capacity)
    {
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        // The storage is sized for the requested capacity and zeroed before the table is placed in
        // it. It is a member so that it outlives this call. A test may call Init again for another
        // capacity, as the full-table test does.
        block.assign(static_cast<size_t>(jbShaderTableMemorySize(capacity)), 0);
        jbInitShaderTable(&p, block.data(), capacity);
    }
    void SetUp() override { Init(512); }

    static jbShaderOptions Simple(int lighting, int textured, int coord)
    {
        jbShaderOptions o = {};
        o.lighting = lighting;
        o.texBase = textured;
        o.texcoord[0] = coord;
        return o;
    }
    static bool KeyIs(const jbShaderEntry* e, const jbShaderOptions& o)
    {
        const jbShaderKey k = jbMakeShaderKey(&o);
        // A null entry counts as a mismatch, so a failed lookup makes the expectation fail instead
        // of crashing the test.
        return e && std::memcmp(e->key, k.w, sizeof k.w) == 0;
    }
    // Records options as built by an outside compiler (kind 2, no GL handles).
    static void Built(const jbShaderOptions& o)
    {
        const jbShaderProgramDesc d = {2, 0, 0, 0};
        jbSetShaderProgram(&d, &o);
    }

    std::vector<char> block;
};

TEST_F(ShaderTableTest, FreshTableHoldsTheSixBuiltinVariantsInOrder)
{
    EXPECT_EQ(jbShaderTableMemorySize(512), 512 * 276);
    ASSERT_EQ(jbShaderEntryCount(), 6);
    EXPECT_EQ(jbPendingShaderCount(), 6);
    // The index is 3 * lighting plus the place of the texture pair (0, 0), (1, 0), (1, -1).
    // Simple(1, 0, 0) is therefore entry 3, which the full-table test relies on.
    const jbShaderOptions expected[] = {Simple(0, 0, 0), Simple(0, 1, 0), Simple(0, 1, -1),
                                        Simple(1, 0, 0), Simple(1, 1, 0), Simple(1, 1, -1)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(KeyIs(jbGetShaderEntry(i), expected[i])) << i;
        EXPECT_EQ(jbGetShaderEntry(i)->kind, 0);
    }
    jbShaderOptions next;
    // The result counts the entry being handed out, so it is 6 while nothing has been built.
    EXPECT_EQ(jbGetNextPendingShader(&next), 6);
    EXPECT_EQ(std::memcmp(&next, &expected[0], sizeof next), 0);
}

TEST_F(ShaderTableTest, RequestsAddEachKeyOnceAndStopWhenFull)
{
    // Six built-ins leave exactly one free slot, index 6.
    Init(7);
    jbShaderOptions o = {};
    o.texSpecular = 1;
    EXPECT_EQ(jbRequestShader(&o), 6);
    EXPECT_EQ(jbRequestShader(&o), 6);
    const jbShaderKey k = jbMakeShaderKey(&o);
    EXPECT_EQ(jbRequestShaderKey(k.w[0], k.w[1], k.w[2], k.w[3]), 6);
    EXPECT_EQ(jbShaderEntryCount(), 7);
    o.texAdd = 1;
    // A new key with no slot left gives -1 and leaves the count alone.
    EXPECT_EQ(jbRequestShader(&o), -1);
    EXPECT_EQ(jbShaderEntryCount(), 7);
    const jbShaderOptions builtin = Simple(1, 0, 0);
    EXPECT_EQ(jbRequestShader(&builtin), 3) << "a known key is found even in a full table";
}

TEST_F(ShaderTableTest, RecordedProgramsMoveIntoTheSortedCompiledPart)
{
    const jbShaderOptions last = Simple(1, 1, -1);
    Built(last);
    int32_t compiled = 0, total = 0;
    // The return value is the pending count: 6 entries less 1 compiled.
    EXPECT_EQ(jbGetShaderCounts(&compiled, &total), 5);
    EXPECT_EQ(compiled, 1);
    EXPECT_TRUE(KeyIs(jbGetShaderEntry(0), last));
    EXPECT_EQ(jbGetShaderEntry(0)->kind, 2);
    EXPECT_EQ(jbGetShaderEntry(0)->uniforms[0], -1);
    // The first pending entry took the recorded one's place.
    EXPECT_TRUE(KeyIs(jbGetShaderEntry(5), Simple(0, 0, 0)));

    // Each pass must record the entry it was handed, since that is what removes it from the
    // pending part. Five passes empty it.
    for (int i = 0; i < 5; ++i) {
        jbShaderOptions o;
        jbGetNextPendingShader(&o);
        Built(o);
    }
    ASSERT_EQ(jbPendingShaderCount(), 0);
    for (int i = 1; i < 6; ++i) {
        const jbShaderKey a = {{jbGetShaderEntry(i - 1)->key[0], jbGetShaderEntry(i - 1)->key[1],
                                jbGetShaderEntry(i - 1)->key[2], jbGetShaderEntry(i - 1)->key[3]}};
        const jbShaderKey b = {{jbGetShaderEntry(i)->key[0], jbGetShaderEntry(i)->key[1], jbGetShaderEntry(i)->key[2],
                                jbGetShaderEntry(i)->key[3]}};
        // Strictly less for each neighbouring pair proves both the order and that no key occurs
        // twice.
        EXPECT_LT(jbCompareShaderKeys(&a, &b), 0) << i;
    }
    for (const jbShaderOptions& o : {Simple(0, 0, 0), Simple(1, 1, 0), Simple(0, 1, -1)}) {
        const jbShaderKey k = jbMakeShaderKey(&o);
        EXPECT_TRUE(KeyIs(jbFindShaderKey(k.w[0], k.w[1], k.w[2], k.w[3]), o));
    }
}

TEST_F(ShaderTableTest, PendingVariantsAreNotFoundUntilBuilt)
{
    jbShaderOptions o = {};
    o.texOpacity = 1;
    jbRequestShader(&o);
    const jbShaderKey k = jbMakeShaderKey(&o);
    EXPECT_EQ(jbFindShaderKey(k.w[0], k.w[1], k.w[2], k.w[3]), nullptr);
    const jbShaderKey* keys = jbPendingShaderKeys();
    // Nothing is compiled yet, so pending position 6 is the entry just after the six built-ins.
    EXPECT_EQ(std::memcmp(keys[6].w, k.w, sizeof k.w), 0);
    Built(o);
    EXPECT_TRUE(KeyIs(jbFindShaderKey(k.w[0], k.w[1], k.w[2], k.w[3]), o));

    // Recording options that were never requested appends and builds them at once.
    jbShaderOptions fresh = {};
    fresh.texEnvMask = 1;
    Built(fresh);
    const jbShaderKey f = jbMakeShaderKey(&fresh);
    EXPECT_TRUE(KeyIs(jbFindShaderKey(f.w[0], f.w[1], f.w[2], f.w[3]), fresh));
    EXPECT_EQ(jbShaderEntryCount(), 8);

    // Compiled entries survive the reset: 2 built plus 6 requested again makes 8.
    jbResetPendingShaders();
    EXPECT_EQ(jbShaderEntryCount(), 8) << "the two built ones and the six built-ins again";
    EXPECT_EQ(jbPendingShaderCount(), 6);
}

TEST_F(ShaderTableTest, ModelRequestsRefuseBadIndicesAndForeignKinds)
{
    jbShaderMaterial sm = {};
    jbMaterialEntry materials[2] = {{kJbEntryMaterialShader, &sm}, {0, nullptr}};
    jbMeshEntry meshes[1] = {{0, nullptr}};
    jbDrawEntry entries[1] = {};
    jbDrawGroup group = {0x101, 1, entries, 0, nullptr};
    jbModel model = {};
    model.materialCount = 2;
    model.materials = materials;
    model.meshCount = 1;
    model.meshes = meshes;
    model.drawGroupCount = 1;
    model.drawGroups = &group;
    EXPECT_EQ(jbRequestModelShaders(&model, 0, 0), 6) << "the default variant is known";
    // Index 1 is inside the table, but that entry's kind is 0.
    entries[0].material = 1;
    EXPECT_EQ(jbRequestModelShaders(&model, 0, 0), -1) << "neither material kind";
    // With two materials, 2 is the first index out of range, so it has to be refused before the
    // array is read.
    entries[0].material = 2;
    EXPECT_EQ(jbRequestModelShaders(&model, 0, 0), -1) << "outside the table";
}

} // namespace
