// model_display_test.cpp -- on Mesa: a model's GL buffers made at load and deleted with it, a motion
// resource bound to a model, and a screen applied to GL's viewport and scissor box
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphics/hyscreen.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/jbview.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "graphicscore/testkit/model_testing.h"

namespace {

// The entry point is looked up through GLX on each call and needs a current context. GL reports a
// name as a buffer only from its first bind until its deletion.
bool IsBuffer(GLuint name)
{
    return reinterpret_cast<PFNGLISBUFFERPROC>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glIsBuffer")))(
               name) == GL_TRUE;
}

class ModelDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        HyObjManagerCreate(nullptr);
        const float white[4] = {1, 1, 1, 1};
        const int q = t.AddQuad(0, 0, 1, 1, white);
        t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
        file = JcifBuild({hytest::ObjectChunk(t.Build(1, 1))}).bytes;
    }
    void TearDown() override
    {
        HyObjManagerDestroy();
        HyModelFreeWorkStacks();
        // The screen size is global and one test sets it to 1280 by 720, so it is put back for the
        // tests that follow.
        HySetScreenSize(640, 480);
    }
    jbtest::DrawModel t;
    JcifBytes file;
};

TEST_F(ModelDisplayTest, GlBuffersMadeAtLoadGoWithTheModel)
{
    // The model lives on the heap because the sweep deletes it after Release.
    auto* model = new HyModel(file.data(), uint32_t(file.size()), 1);
    const jbModel* object = model->GetData()->object;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->flags & kJbModelOwnsBuffers, kJbModelOwnsBuffers);
    // Both names are read out while the object exists. After the second sweep the meshes are gone
    // and only the names can still be asked about.
    const GLuint array = static_cast<const jbMesh*>(object->meshes[0].data)->arrayBuffer;
    const GLuint elements = static_cast<const jbPrimSet*>(object->primSets[0].data)->elementBuffer;
    EXPECT_TRUE(IsBuffer(array));
    EXPECT_TRUE(IsBuffer(elements));

    HyModel unbuffered(file.data(), uint32_t(file.size()), 0);
    EXPECT_EQ(unbuffered.GetData()->object->flags & kJbModelOwnsBuffers, 0u);

    model->Release();
    // With a release delay of 1 the first sweep leaves the model alone and the second deletes it,
    // buffers included.
    HyObjSweep();
    EXPECT_TRUE(IsBuffer(array)) << "the frame may still draw it";
    HyObjSweep();
    EXPECT_FALSE(IsBuffer(array));
    EXPECT_FALSE(IsBuffer(elements));
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(ModelDisplayTest, AMotionResourceBindsAWritableCopyForItsModel)
{
    HyModel model(file.data(), uint32_t(file.size()), 0);
    // The motion gets two tracks, 0x1 and 0x2, so the bound resource has values 0 and 1, and index
    // 2 is the first one out of range.
    jbtest::TestMotion material(kJbMotionMaterial, 0, 10);
    const jbKeyF1 keys[] = {jbtest::F(0, 0.5f)};
    material.Add(0x1, kJbInterpLinear, 0, keys, 1);
    material.Add(0x2, kJbInterpLinear, 0, keys, 1);
    HyMotion motion(material.get());
    JcifBytes motionFile = JcifBuild({hytest::MotionChunk(material.get(), sizeof(jbKeyF1))}).bytes;
    HyMotionResource resource(motionFile.data(), uint32_t(motionFile.size()));
    // Bind needs the model object to copy from, so SetModelObject has to come first.
    EXPECT_EQ(resource.Bind(&motion), 0) << "no model object yet";
    resource.SetModelObject(model.GetData()->object);
    ASSERT_EQ(resource.Bind(&motion), 1);
    ASSERT_NE(resource.GetStateObject(), nullptr);
    EXPECT_EQ(resource.GetStateObject()->meshCount, 1);
    ASSERT_NE(resource.GetPoseObject(), nullptr);
    resource.SetAllNodeValues(2.0f);
    resource.SetNodeValue(1, 3.0f);
    resource.SetNodeValue(2, 9.0f); // past the two channels: ignored
    EXPECT_EQ(resource.GetNodeValue(0), 2.0f);
    EXPECT_EQ(resource.GetNodeValue(1), 3.0f);
    EXPECT_EQ(resource.GetNodeValue(2), 0.0f);
    // Binding again starts with fresh values: the 2.0 set on index 0 above reads 0 afterwards.
    ASSERT_EQ(resource.Bind(&motion), 1) << "a second bind frees the first buffers";
    EXPECT_EQ(resource.GetNodeValue(0), 0.0f);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(ModelDisplayTest, AScreenSetsViewportScissorAndTheScreenMapping)
{
    HySetScreenSize(1280, 720);
    HyScreen s;
    // The arguments are edges, not a size: 100 to 500 is 400 wide and 50 to 350 is 300 high. The y
    // edge reaches GL unflipped, as 50, though the screen is 720 high.
    s.SetViewport(100, 50, 500, 350);
    s.SetCenter(300, 200);
    s.Apply();
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ((std::vector<GLint>{box[0], box[1], box[2], box[3]}), (std::vector<GLint>{100, 50, 400, 300}));
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>{box[0], box[1], box[2], box[3]}), (std::vector<GLint>{100, 50, 400, 300}));
    const jbViewState* v = jbGetViewState();
    // Width and height follow from the viewport edges, while the centre is the one given to
    // SetCenter, not the middle of the viewport. The view state's own viewport keeps edges, so its
    // third entry is 500 and not 400.
    EXPECT_EQ((std::vector<float>{v->width, v->height, v->centreX, v->centreY}),
              (std::vector<float>{400, 300, 300, 200}));
    EXPECT_EQ(v->viewport[2], 500);

    s.SetScissor(0, 0, 10.9f, 10.9f);
    s.Apply();
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ((std::vector<GLint>{box[0], box[1], box[2], box[3]}), (std::vector<GLint>{0, 0, 10, 10}))
        << "the scissor rectangle, truncated, whatever the viewport says";
    // The view state outlives the test, so it is set back to the size of the test surface.
    jbResetView(jbtest::kSurface, jbtest::kSurface);
}

} // namespace
