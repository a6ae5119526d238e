// rendertarget_display_test.cpp -- on Mesa: frame-buffer object attachments, draw buffers and a quad
// drawn into a texture; pbuffers and the copies into textures
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "graphics/hyenv.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hytexture.h"
#include "graphicscore/jberror.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "testing/testing.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

template <class F>
F Proc(const char* name)
{
    // glXGetProcAddressARB hands back one generic function pointer type for every name. F has to
    // be the exact PFN type of the named function, since the cast hides any mismatch from the
    // compiler.
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

GLint AttachedName(GLenum point)
{
    // Starts at -1 because 0 is a real answer, meaning nothing is attached. A query that GL
    // refuses leaves -1 and so cannot pass for a detached point.
    GLint name = -1;
    Proc<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC>("glGetFramebufferAttachmentParameterivEXT")(
        GL_FRAMEBUFFER_EXT, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &name);
    return name;
}

GLint Integer(GLenum what)
{
    GLint v = -1;
    glGetIntegerv(what, &v);
    return v;
}

uint32_t TexturePixel(uint32_t name)
{
    // The texture stays bound afterwards. The size is read from GL, so callers pass just a name.
    glBindTexture(GL_TEXTURE_2D, name);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // A level without storage reports width 0, so each side counts as at least 1. The vector is
    // then never empty and the index below stays in range.
    std::vector<uint32_t> px(size_t(w > 0 ? w : 1) * size_t(h > 0 ? h : 1));
    // GL_BGRA with the reversed 8888 type packs a pixel into one native 32-bit word as 0xAARRGGBB,
    // whatever the byte order of the machine.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    // For 16x16 this is pixel 128, the start of row 8, well away from the first and last rows. The
    // mask drops alpha, so a target without alpha bits compares equal too.
    return px[px.size() / 2] & 0x00FFFFFFu;
}

int g_errors = 0;
// The hook is installed as a plain function without a context argument, so its count has to live
// at namespace scope. A test sets it to 0 before it counts.
void CountError(int, int) { ++g_errors; }

class RenderTargetTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
    }
    void TearDown() override
    {
        // The window's framebuffer must be back before GL_BACK is selected below: GL_BACK is no
        // valid draw or read buffer while a frame-buffer object is bound.
        Proc<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT")(GL_FRAMEBUFFER_EXT, 0);
        HyObjManagerDestroy();
        HyTexSystemDestroy();
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        // Takes the error without checking it, so one raised by a test does not reach the next
        // test's own checks.
        jbtest::TakeGlError();
    }
};

} // namespace

TEST_F(RenderTargetTest, AttachmentIndicesOutsideTheLimitAreLogged)
{
    HyFBOFrameBuffer fbo;
    ASSERT_EQ(HyFBOMaxColourAttachments(), 8) << "Mesa's colour attachments";
    HyTexSetFile colour(8, 8, HYTEX_FORMAT_TARGET, nullptr);
    const wztest::LogCapture log;
    // Index 8 is the first one past the eight colour slots, and 18 is refused as well.
    // SetAttachment still returns 1 for these, so the log line is the one sign of a refusal that
    // this loop can look for.
    for (int32_t bad : {8, 15, -1, 18}) {
        EXPECT_EQ(fbo.SetAttachment(bad, &colour), 1);
        EXPECT_TRUE(log.Contains("HyFBOFrameBuffer::Invalid Attacment" + std::to_string(bad) + "\n")) << bad;
    }
    // Both ends of the colour range, 0 and 7, and the two named slots are accepted.
    for (int32_t good : {0, 7, HYFBO_DEPTH, HYFBO_STENCIL}) {
        EXPECT_EQ(fbo.SetAttachment(good, &colour), 1);
        EXPECT_EQ(fbo.m_attachment[good], &colour);
    }
    EXPECT_EQ(fbo.ClearAttachment(7), 1);
    EXPECT_EQ(fbo.m_attachment[7], nullptr);
    // Clearing a valid index logs nothing, so index 7 must not turn up in the text captured since
    // the start of the test.
    EXPECT_EQ(log.Text().find("Attacment7"), std::string::npos);
}

TEST_F(RenderTargetTest, AQuadDrawnIntoTheColourTexture)
{
    HyTexSetFile colour(16, 16, HYTEX_FORMAT_TARGET, nullptr);
    HyTexSetFile depth(16, 16, HYTEX_FORMAT_DEPTH, nullptr);
    HyFBOFrameBuffer fbo(&colour, &depth);
    ASSERT_EQ(fbo.Bind(), 1);
    EXPECT_EQ(Proc<PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC>("glCheckFramebufferStatusEXT")(GL_FRAMEBUFFER_EXT),
              GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
    // One colour texture in slot 0 makes draw buffer 0 point at attachment 0.
    EXPECT_EQ(Integer(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0_EXT);
    glViewport(0, 0, 16, 16);
    // Red first, then a green quad over all of it. If the clear landed but the quad did not, the
    // final read would give 0xFF0000 instead of 0x00FF00.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With both matrices at identity, vertex coordinates are clip coordinates, so the strip from
    // -1 to 1 covers the whole 16x16 viewport.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // State left enabled by earlier drawing could change the colour or reject the fragments, and
    // the read-back expects exact green.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4f(0, 1, 0, 1);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(-1, 1, 0);
    glVertex3f(1, 1, 0);
    glEnd();
    EXPECT_EQ(fbo.Unbind(), 1);
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    // Read after Unbind, so the texture is no longer the target being drawn into when GL copies it
    // out.
    EXPECT_EQ(TexturePixel(colour.GetGLName()), 0x0000FF00u);
}

TEST_F(RenderTargetTest, AnUnchangedSecondBindAttachesNothing)
{
    HyTexSetFile colour(8, 8, HYTEX_FORMAT_TARGET, nullptr);
    HyFBOFrameBuffer fbo(&colour);
    fbo.Bind();
    EXPECT_EQ(AttachedName(GL_COLOR_ATTACHMENT0_EXT), GLint(colour.GetGLName()));
    // Detached behind the object's back: an unchanged bind does not attach again.
    Proc<PFNGLFRAMEBUFFERTEXTURE2DEXTPROC>("glFramebufferTexture2DEXT")(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                                                        GL_TEXTURE_2D, 0, 0);
    fbo.Bind();
    EXPECT_EQ(AttachedName(GL_COLOR_ATTACHMENT0_EXT), 0);
    fbo.SetAttachment(0, &colour); // marks it changed
    fbo.Bind();
    EXPECT_EQ(AttachedName(GL_COLOR_ATTACHMENT0_EXT), GLint(colour.GetGLName()));
}

TEST_F(RenderTargetTest, NothingAttachedIsNotBoundAndDrawBuffersFollowTheColours)
{
    HyFBOFrameBuffer empty;
    empty.Bind(); // dirty at construction: bound once
    EXPECT_EQ(Integer(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(Integer(GL_READ_BUFFER), GL_NONE);
    empty.Unbind();
    // The first Bind used up the initial dirty mark. With nothing attached and nothing changed,
    // this one leaves the 0 that Unbind set.
    empty.Bind();
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), 0) << "not bound";

    HyTexSetFile a(8, 8, HYTEX_FORMAT_TARGET, nullptr), b(8, 8, HYTEX_FORMAT_TARGET, nullptr);
    HyFBOFrameBuffer two(&a);
    // Slot 1 is left empty on purpose of the check below: draw buffers are packed, so buffer 1
    // goes to attachment 2 and the count is 2, not 3.
    two.SetAttachment(2, &b);
    two.Bind();
    EXPECT_EQ(two.m_iDrawBufferCount, 2);
    EXPECT_EQ(Integer(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0_EXT);
    EXPECT_EQ(Integer(GL_DRAW_BUFFER1), GL_COLOR_ATTACHMENT2_EXT);
    two.ClearAttachment(0);
    two.ClearAttachment(2);
    // The two clears count as changes, so this Bind still reaches the object. It detaches the old
    // textures and sets the draw buffer to none.
    two.Bind();
    EXPECT_EQ(AttachedName(GL_COLOR_ATTACHMENT0_EXT), 0);
    EXPECT_EQ(Integer(GL_DRAW_BUFFER), GL_NONE);
}

TEST_F(RenderTargetTest, CubeFacesAreAttachedOnEveryBind)
{
    // A kind whose top byte is 0xF9 makes a cube map, with all six faces of the same square size.
    HyTexSetFile cube(8, 8, 0xF9000000u, nullptr);
    HyFBOFrameBuffer fbo(&cube);
    // The argument picks the face in GL's order +X, -X, +Y, -Y, +Z, -Z, so 3 is negative Y.
    fbo.Bind(3);
    GLint face = 0;
    Proc<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC>("glGetFramebufferAttachmentParameterivEXT")(
        GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE_EXT, &face);
    EXPECT_EQ(face, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y);
    // The same detaching as for the flat texture above, but here the next Bind attaches again
    // without any SetAttachment, because the face may differ from call to call.
    Proc<PFNGLFRAMEBUFFERTEXTURE2DEXTPROC>("glFramebufferTexture2DEXT")(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                                                        GL_TEXTURE_2D, 0, 0);
    fbo.Bind(3);
    EXPECT_EQ(AttachedName(GL_COLOR_ATTACHMENT0_EXT), GLint(cube.GetGLName()));
}

TEST_F(RenderTargetTest, PBufferRenderCopiedIntoTheTexture)
{
    HyTexSetFile colour(16, 16, HYTEX_FORMAT_TARGET, nullptr);
    const GLXContext main = glXGetCurrentContext();
    {
        // The inner scope destroys the pbuffer before the texture is read, which shows that the
        // copied pixels do not depend on it.
        HyPBuffer pb(16, 16);
        ASSERT_FALSE(pb.IsUnusable());
        ASSERT_EQ(pb.MakeCurrent(), 1);
        EXPECT_NE(glXGetCurrentContext(), main);
        EXPECT_EQ(HyPBufferGetCurrent(), &pb);
        // Making the current pbuffer current again is no error.
        EXPECT_EQ(pb.MakeCurrent(), 1);
        glViewport(0, 0, 16, 16);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The copy needs the pbuffer's context to be current, so it comes before the switch back
        // to the main one.
        EXPECT_EQ(HyFinishPBufferRender(&colour, nullptr, 0), 1) << "copies, then the main context";
        EXPECT_EQ(glXGetCurrentContext(), main);
        EXPECT_EQ(HyPBufferGetCurrent(), nullptr);
    }
    EXPECT_EQ(TexturePixel(colour.GetGLName()), 0x000000FFu) << "the context shares the texture";
    // Restoring while the main context is already current succeeds and changes nothing.
    EXPECT_EQ(HyPBufferRestoreMain(), 1);
    EXPECT_EQ(glXGetCurrentContext(), main);
}

TEST_F(RenderTargetTest, APBufferGLXCannotMakeIsUnusable)
{
    g_errors = 0;
    // The hook covers just the constructor, so the count checked below is the number of errors
    // from that one attempt.
    const JbErrorHook old = jbSetErrorHook(CountError);
    HyPBuffer pb(-1, -1);
    jbSetErrorHook(old);
    if (!pb.IsUnusable()) {
        GTEST_SKIP() << "this GLX makes empty pbuffers";
    }
    EXPECT_EQ(g_errors, 1);
    EXPECT_EQ(pb.MakeCurrent(), 0);
    // The refused MakeCurrent must leave a context current, or the GL calls in TearDown would have
    // none to work on.
    EXPECT_NE(glXGetCurrentContext(), nullptr);
}

TEST_F(RenderTargetTest, TheWindowCopiedIntoATexture)
{
    HyTexSetFile colour(8, 8, HYTEX_FORMAT_TARGET, nullptr);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(HyCopyToTextures(&colour, nullptr, nullptr), 1);
    EXPECT_EQ(TexturePixel(colour.GetGLName()), 0x00FF00FFu);
    // A default-constructed texture has no unit and so GL name 0. Each copy or pbuffer call given
    // it returns 0.
    HyTexSetFile none;
    EXPECT_EQ(HyCopyToTextures(&none, nullptr, nullptr), 0);
    EXPECT_EQ(HyBeginPBufferRender(&none, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(HyFinishPBufferRender(&none, nullptr, 1), 0);
}

TEST_F(RenderTargetTest, OnePBufferPerEnvironmentTarget)
{
    HyEnv env;
    HyTexSetFile colour(16, 16, HYTEX_FORMAT_TARGET, nullptr), other(8, 8, HYTEX_FORMAT_TARGET, nullptr);
    HyTexSetFile depth(16, 16, HYTEX_FORMAT_DEPTH, nullptr);
    EXPECT_EQ(HyEnvSetPBufferTarget(&env, &colour, &depth, 0), 1);
    HyPBuffer* first = env.m_pbufferTarget.pbuffer;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsUnusable());
    EXPECT_EQ(first->m_iWidth, 16);
    // glGetTexParameteriv answers for the bound texture, so the depth texture is bound before its
    // compare mode is read.
    glBindTexture(GL_TEXTURE_2D, depth.GetGLName());
    GLint compare = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    EXPECT_EQ(compare, GL_COMPARE_R_TO_TEXTURE);
    EXPECT_EQ(HyEnvSetPBufferTarget(&env, &colour, &depth, 0), 1);
    EXPECT_EQ(env.m_pbufferTarget.pbuffer, first) << "the same target keeps its pbuffer";
    // The width tells the new pbuffer from the old one. Comparing addresses would not, since a new
    // object may be given the memory of a deleted one.
    EXPECT_EQ(HyEnvSetPBufferTarget(&env, &other, nullptr, 0), 1);
    ASSERT_NE(env.m_pbufferTarget.pbuffer, nullptr);
    EXPECT_EQ(env.m_pbufferTarget.pbuffer->m_iWidth, 8);
    EXPECT_EQ(HyEnvSetPBufferTarget(&env, &other, nullptr, 1), 1);
    EXPECT_EQ(env.m_pbufferTarget.pbuffer, nullptr) << "other modes draw without a pbuffer";
    // A null colour texture clears the stored target and still counts as success.
    EXPECT_EQ(HyEnvSetPBufferTarget(&env, nullptr, nullptr, 0), 1);
    EXPECT_EQ(env.m_pbufferTarget.colour, nullptr);
}
