// uniforms_test.cpp -- an environment's shader uniforms: copy on write, the upload of each kind by
// the view matrix, a matrix that does not fit refused with its message, and the apply cache
#include <gtest/gtest.h>

#include "framework/heap/vqheap.h"
#include "graphics/hyapplication.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbshader.h"
#include "testing/testing.h"

namespace {

// Runs environment uniform blocks against a graphics core started with 12 uniform slots. Each test
// fills a block through GetUniforms, then either uploads it with ApplyUniforms and reads the slots
// back, or queues primitives and checks which values they kept. The work area belongs to the
// fixture and has to outlive the graphics core.
class UniformsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyGraphicsConfig c{};
        c.word13 = 12; // the uniform count
        c.frameBufferSize = 64u << 10;
        // The work size is computed from the config, so its fields are filled in first.
        m_area = VqHeapAllocAlign(HyGraphicsWorkSize(&c), 64);
        ASSERT_EQ(HyGraphicsStart(nullptr, 0, nullptr, &c, m_area), 1);
        for (int i = 0; i < 12; ++i) {
            // A value no test uploads, so a slot still holding -7 was never written.
            jbSetUserUniform(i, -7, -7, -7, -7);
        }
    }
    void TearDown() override
    {
        // Stop comes before the free because the core was started on this area.
        HyGraphicsStop();
        VqHeapFree(m_area);
    }
    // Spreads a matrix over four consecutive entries, one row each. Only the first carries the
    // kind; element 12, the x translation, lands in e[3].v[0].
    static void SetMatrix(HyUniform* e, int kind, const jbMatrix& m)
    {
        for (int r = 0; r < 4; ++r) {
            e[r].kind = r == 0 ? kind : 0;
            for (int c = 0; c < 4; ++c) {
                e[r].v[c] = m.m[4 * r + c];
            }
        }
    }
    static std::vector<float> Slot(int i)
    {
        const float* v = jbGetUserUniform(i);
        return {v[0], v[1], v[2], v[3]};
    }
    void* m_area = nullptr;
};

TEST_F(UniformsTest, EachKindIsUploadedByTheViewMatrix)
{
    HyEnv env(4);
    ASSERT_EQ(env.GetUniformCount(), 12);
    // A shift of 10 in x tells the kinds apart: a point moves, a vector does not, and the inverse
    // view shows -10.
    jbMakeTranslationMatrix(&env.m_view, 10, 0, 0);
    HyUniform* u = env.GetUniforms();
    // x becomes 1 + 10 = 11, and w is uploaded as 1 although the entry holds 0.
    u[0] = {1, {1, 2, 3, 0}};
    u[1] = {2, {1, 2, 3, 0}};
    jbMatrix id;
    jbIdentityMatrix(&id);
    // Takes slots 2 to 5, so the translation row is read from slot 5; the next matrix takes 6 to
    // 9.
    SetMatrix(&u[2], 3, id);
    SetMatrix(&u[6], 7, id);
    u[10] = {0, {5, 6, 7, 8}};
    u[11] = {3, {9, 9, 9, 9}}; // its matrix would need slots 11-14

    wztest::LogCapture log;
    env.ApplyUniforms(u);
    EXPECT_EQ(Slot(0), (std::vector<float>{11, 2, 3, 1})) << "a point";
    EXPECT_EQ(Slot(1), (std::vector<float>{1, 2, 3, 1})) << "a vector";
    EXPECT_EQ(Slot(5), (std::vector<float>{10, 0, 0, 1})) << "V x I: the view's translation row";
    EXPECT_EQ(Slot(2), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(Slot(9), (std::vector<float>{-10, 0, 0, 1})) << "I x inverse V";
    EXPECT_EQ(Slot(10), (std::vector<float>{5, 6, 7, 8})) << "plain values";
    // Not even the first row, which would fit in slot 11, is written.
    EXPECT_EQ(Slot(11), (std::vector<float>{-7, -7, -7, -7})) << "refused";
    EXPECT_NE(log.Text().find("uniform number [14] out of range."), std::string::npos) << log.Text();

    // The same block again reaches nothing; after the caches reset it is uploaded again.
    jbSetUserUniform(10, 0, 0, 0, 0);
    env.ApplyUniforms(u);
    // The slot was zeroed directly, so zeros still there show that the upload was skipped.
    EXPECT_EQ(Slot(10), (std::vector<float>{0, 0, 0, 0}));
    env.m_iUniformsApplied = 0;
    env.ApplyUniforms(u);
    EXPECT_EQ(Slot(10), (std::vector<float>{5, 6, 7, 8}));
}

TEST_F(UniformsTest, QueuedPrimitivesKeepTheBlockTheyCaptured)
{
    HyEnv env(4);
    env.GetUniforms()[0] = {0, {1, 1, 1, 1}};
    HyPrimNode* first = env.NewPrimitive();
    ASSERT_NE(first, nullptr);
    // Returns 1 because the first primitive shares the block and a copy had to be made.
    EXPECT_EQ(env.UniqueUniforms(), 1);
    // Fetches the block again after the copy, so the write misses the one the first primitive
    // holds.
    env.GetUniforms()[0].v[0] = 2;
    HyPrimNode* second = env.NewPrimitive();
    EXPECT_EQ(static_cast<const HyUniform*>(first->m_pUniforms)[0].v[0], 1.0f);
    EXPECT_EQ(static_cast<const HyUniform*>(second->m_pUniforms)[0].v[0], 2.0f);
    // Queuing the second primitive shared the block again, hence another copy.
    EXPECT_EQ(env.UniqueUniforms(), 1);
    EXPECT_EQ(env.UniqueUniforms(), 0) << "already private";
    env.EndFrame();
    EXPECT_EQ(env.GetUniforms()[0].v[0], 2.0f) << "the frame's last block becomes the persistent one";
}

} // namespace
