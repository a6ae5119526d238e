// rendertarget.cpp -- frame-buffer objects, pbuffers, copies into textures and projected textures
#include "graphics/hyrendertarget.h"
#include "graphicscore/jbglcount.h"

#include <algorithm>
#include <bit>

#include "graphics/hyapp.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/internal/glext.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbmaterial.h"
#include "host/log/vqlog.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

// Stays 0 until ReadMaxColour has run with a context current; until then no colour index is valid.
int32_t g_maxColour = 0;
bool g_maxRead = false;

Display* g_display = nullptr;
// The drawable and context to go back to, taken by the HyPBuffer constructor while no pbuffer is
// current.
GLXDrawable g_mainDrawable = 0;
GLXContext g_mainContext = nullptr;
// Not owned. MakeCurrent sets it, HyPBufferRestoreMainAlways clears it, and null means that no
// HyPBuffer is current.
HyPBuffer* g_current = nullptr;

bool HasGL() { return glXGetCurrentContext() != nullptr; }

// Read once, with a context current; the table has room for 16.
void ReadMaxColour()
{
    // Without a context g_maxRead stays false, so a later call tries again.
    if (g_maxRead || !HasGL()) {
        return;
    }
    GLint n = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &n);
    g_maxColour = std::clamp(n, 0, 16);
    g_maxRead = true;
}

// Maps an attachment index to its GL point: 3 gives GL_COLOR_ATTACHMENT3_EXT. Whatever is neither
// below 16 nor HYFBO_DEPTH counts as stencil, so callers pass only valid indices.
GLenum Point(int32_t i)
{
    return i < 16             ? GLenum(GL_COLOR_ATTACHMENT0_EXT + i)
           : i == HYFBO_DEPTH ? GL_DEPTH_ATTACHMENT_EXT
                              : GL_STENCIL_ATTACHMENT_EXT;
}

int g_xError = 0;
// Stands in for Xlib's default handler, which ends the process. The stored code is never 0, since
// 0 means that no error came.
int RecordXError(Display*, XErrorEvent* e)
{
    g_xError = e->error_code ? e->error_code : 1;
    return 0;
}

uint32_t TexWidth(const HyTexSetFile* t) { return t && t->GetUnit() ? t->GetUnit()->GetWidth() : 0; }
uint32_t TexHeight(const HyTexSetFile* t) { return t && t->GetUnit() ? t->GetUnit()->GetHeight() : 0; }

// Copies from the current read buffer into the storage level 0 already has, which must exist by
// then. A null or nameless texture is skipped, so callers can pass an optional depth texture
// unchecked.
void CopySub(const HyTexSetFile* t)
{
    if (!t || !t->GetGLName()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, t->GetGLName());
    jbCountCopy();
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, GLsizei(TexWidth(t)), GLsizei(TexHeight(t)));
}

// Unlike CopySub this defines level 0 anew as GL_RGBA and tests nothing; callers check the texture
// first.
void CopyNew(const HyTexSetFile* t)
{
    glBindTexture(GL_TEXTURE_2D, t->GetGLName());
    jbCountCopy();
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, GLsizei(TexWidth(t)), GLsizei(TexHeight(t)), 0);
}

} // namespace

int32_t HyFBOMaxColourAttachments() { return g_maxColour; }

HyFBOFrameBuffer::HyFBOFrameBuffer(HyTexSetFile* colour, HyTexSetFile* depth, HyTexSetFile* stencil)
    : VqObject(VQ_TAG_BASE)
{
    // -1 marks a point with nothing attached; 0 would not do, as GetGLName can return it.
    // Attaching is left to the first Bind, which the dirty flag makes set every usable point.
    std::fill(m_boundName, m_boundName + HYFBO_POINTS, -1);
    std::fill(m_attachment, m_attachment + HYFBO_POINTS, nullptr);
    m_attachment[0] = colour;
    m_attachment[HYFBO_DEPTH] = depth;
    m_attachment[HYFBO_STENCIL] = stencil;
    ReadMaxColour();
    if (HasGL() && hyimpl::Ext().glGenFramebuffersEXT) {
        hyimpl::Ext().glGenFramebuffersEXT(1, &m_fboName);
    }
    if (g_maxRead && g_maxColour < 1) {
        VqLogWarning("HyFBOFrameBuffer::Invalid Attacment%d\n", 0);
    }
    m_iDirty = 1;
}

// The attached textures are not owned and are left alone. They must live as long as a Bind may
// still read them.
HyFBOFrameBuffer::~HyFBOFrameBuffer()
{
    if (m_fboName && HasGL()) {
        hyimpl::Ext().glDeleteFramebuffersEXT(1, &m_fboName);
    }
}

// With a limit of 8, index 7 passes and 8 is refused with a warning. Depth and stencil pass
// whatever the limit is.
bool HyFBOFrameBuffer::ValidIndex(int32_t index) const
{
    ReadMaxColour();
    if ((index >= 0 && index < g_maxColour) || index == HYFBO_DEPTH || index == HYFBO_STENCIL) {
        return true;
    }
    VqLogWarning("HyFBOFrameBuffer::Invalid Attacment%d\n", index);
    return false;
}

// Only records the change; GL learns of it at the next Bind. The result is 1 for a refused index
// too.
int32_t HyFBOFrameBuffer::SetAttachment(int32_t index, HyTexSetFile* texture)
{
    if (ValidIndex(index)) {
        m_attachment[index] = texture;
        m_iDirty = 1;
    }
    return 1;
}

int32_t HyFBOFrameBuffer::ClearAttachment(int32_t index) { return SetAttachment(index, nullptr); }

int32_t HyFBOFrameBuffer::Bind(int32_t cubeFace)
{
    ++m_uBinds;
    const bool any = std::any_of(m_attachment, m_attachment + HYFBO_POINTS, [](HyTexSetFile* t) { return t; });
    // Once a Bind has detached everything, an empty object is not bound again and the current
    // framebuffer stays as it is.
    if (!any && !m_iDirty) {
        return 1;
    }
    const hyimpl::GlExt& gl = hyimpl::Ext();
    // Leaves the dirty flag set, so the attachments are still made by a later Bind that has a
    // context.
    if (!HasGL() || !gl.glBindFramebufferEXT) {
        return 1;
    }
    ReadMaxColour();
    jbCountTarget();
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_fboName);
    const GLenum faceTarget = HyCubeFaceTarget(cubeFace);
    for (int32_t i = 0; i < HYFBO_POINTS; ++i) {
        if (i < 16 && i >= g_maxColour) {
            continue;
        }
        // The cube face applies to colour points only; depth and stencil are always plain 2D
        // textures.
        const GLenum target = i < 16 ? faceTarget : GLenum(GL_TEXTURE_2D);
        if (const HyTexSetFile* t = m_attachment[i]) {
            const int32_t name = int32_t(t->GetGLName());
            // A 2D texture already attached is not attached again. A cube face always is, because
            // m_boundName keeps the name but not the face, and all six faces share one name.
            if (!(target == GL_TEXTURE_2D && name == m_boundName[i] && !m_iDirty)) {
                gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, Point(i), target, GLuint(name), 0);
            }
            m_boundName[i] = name;
        } else {
            if (m_boundName[i] != -1 || m_iDirty) {
                gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, Point(i), GL_TEXTURE_2D, 0, 0);
            }
            m_boundName[i] = -1;
        }
    }
    // Draw buffers are state of the bound framebuffer object, so this must come after
    // glBindFramebufferEXT.
    ApplyDrawBuffers();
    m_iDirty = 0;
    return 1;
}

int32_t HyFBOFrameBuffer::Unbind()
{
    if (HasGL() && hyimpl::Ext().glBindFramebufferEXT) {
        jbCountTarget();
        hyimpl::Ext().glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
    return 1;
}

// Packs the used colour points without gaps: textures at 0 and 2 give two entries, attachments 0
// and 2, so shader output 1 lands in attachment 2.
void HyFBOFrameBuffer::ApplyDrawBuffers()
{
    m_iDrawBufferCount = 0;
    for (int32_t i = 0; i < g_maxColour; ++i) {
        if (m_attachment[i]) {
            m_drawBuffers[m_iDrawBufferCount++] = GL_COLOR_ATTACHMENT0_EXT + uint32_t(i);
        }
    }
    if (!HasGL()) {
        return;
    }
    if (m_iDrawBufferCount > 0 && hyimpl::Ext().glDrawBuffers) {
        hyimpl::Ext().glDrawBuffers(m_iDrawBufferCount, m_drawBuffers);
    } else {
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
}

HyPBuffer::HyPBuffer(int32_t width, int32_t height, int32_t depthBits)
    : VqObject(VQ_TAG_BASE), m_iWidth(width), m_iHeight(height)
{
    g_display = HyGetDisplay() ? reinterpret_cast<Display*>(HyGetDisplay()) : glXGetCurrentDisplay();
    // While another pbuffer is current, the current context is that pbuffer's and must not be
    // taken for the main one.
    if (!g_current) {
        g_mainDrawable = glXGetCurrentDrawable();
        g_mainContext = glXGetCurrentContext();
    }
    if (g_display) {
        const int config[] = {GLX_DOUBLEBUFFER,
                              False,
                              GLX_DEPTH_SIZE,
                              depthBits,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT | GLX_PBUFFER_BIT,
                              None};
        int n = 0;
        GLXFBConfig* configs = glXChooseFBConfig(g_display, DefaultScreen(g_display), config, &n);
        if (configs && n > 0) {
            const int attributes[] = {
                GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, GLX_LARGEST_PBUFFER, False, None};
            // A refused request is an X error: caught here, so the object is only left unusable.
            XSync(g_display, False);
            g_xError = 0;
            int (*old)(Display*, XErrorEvent*) = XSetErrorHandler(RecordXError);
            const GLXPbuffer pb = glXCreatePbuffer(g_display, configs[0], attributes);
            // X errors arrive late. This sync brings in the reply to the pbuffer request before
            // g_xError is read; the sync before it let older errors reach the old handler.
            XSync(g_display, False);
            if (g_xError == 0) {
                m_pbuffer = pb;
                if (XVisualInfo* vi = glXGetVisualFromFBConfig(g_display, configs[0])) {
                    // Shares objects with the main context, so texture names made there also work
                    // while the pbuffer is current.
                    m_context = glXCreateContext(g_display, vi, g_mainContext, True);
                    XFree(vi);
                }
                // Lets errors from making the context arrive while RecordXError is still
                // installed.
                XSync(g_display, False);
            }
            XSetErrorHandler(old);
        }
        if (configs) {
            XFree(configs);
        }
    }
    if (!m_pbuffer || !m_context) {
        jbReportError(3, 8);
        SetUnusable();
    }
}

HyPBuffer::~HyPBuffer()
{
    // Leaves the context before destroying it and keeps g_current from pointing at a dead object.
    if (g_current == this) {
        HyPBufferRestoreMainAlways();
    }
    if (m_context) {
        glXDestroyContext(g_display, static_cast<GLXContext>(m_context));
    }
    if (m_pbuffer) {
        VqLogDebug("Release Context\n");
        glXDestroyPbuffer(g_display, m_pbuffer);
    }
}

int32_t HyPBuffer::MakeCurrent()
{
    if (g_current == this) {
        return 1;
    }
    // A change from one pbuffer to another goes through the main context. If this one then fails,
    // g_current is null and the result is 0.
    if (g_current) {
        HyPBufferRestoreMainAlways();
    }
    if (!m_pbuffer || !m_context) {
        return 0;
    }
    jbCountTarget();
    if (!glXMakeContextCurrent(g_display, m_pbuffer, m_pbuffer, static_cast<GLXContext>(m_context))) {
        return 0;
    }
    g_current = this;
    return 1;
}

int32_t HyPBufferRestoreMain()
{
    if (g_current) {
        HyPBufferRestoreMainAlways();
    }
    return 1;
}

// Switches even when no pbuffer is current, which HyFinishPBufferRender needs:
// HyBeginPBufferRender changes the context without setting g_current.
int32_t HyPBufferRestoreMainAlways()
{
    if (g_display && g_mainContext) {
        jbCountTarget();
        glXMakeCurrent(g_display, g_mainDrawable, g_mainContext);
    }
    g_current = nullptr;
    return 1;
}

HyPBuffer* HyPBufferGetCurrent() { return g_current; }

int32_t HyEnvSetPBufferTarget(HyEnv* env, HyTexSetFile* colour, HyTexSetFile* depth, int32_t mode)
{
    if (!env) {
        return 0;
    }
    HyEnvPBufferTarget& t = env->m_pbufferTarget;
    // Nothing to do for the same colour texture in the same mode, or when an empty target is
    // cleared again; this keeps the pbuffer from being remade.
    if (colour == t.colour && (!colour || mode == t.mode)) {
        return 1;
    }
    // The target owns its pbuffer but not the textures. If the pbuffer is current, its destructor
    // first goes back to the main context.
    delete t.pbuffer; // its context goes with it
    t.pbuffer = nullptr;
    t.colour = colour;
    t.depth = depth;
    t.mode = colour ? mode : 0;
    // Only mode 0 with a colour texture gets a pbuffer and fresh texture storage.
    if (!colour || t.mode != 0) {
        return 1;
    }
    uint32_t w = TexWidth(colour), h = TexHeight(colour);
    // The screen's size, when there is one, goes before the colour texture's.
    if (const HyScreen* screen = env->GetScreen()) {
        w = uint32_t(screen->GetWidth());
        h = uint32_t(screen->GetHeight());
    }
    t.pbuffer = new HyPBuffer(int32_t(w), int32_t(h), 24);
    if (!HasGL()) {
        return 1;
    }
    if (depth && depth->GetGLName()) {
        static const GLfloat kBorder[4] = {1, 1, 1, 1};
        // From here w and h are the depth texture's size, and the colour storage below is made
        // with them too.
        w = TexWidth(depth);
        h = TexHeight(depth);
        glBindTexture(GL_TEXTURE_2D, depth->GetGLName());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GLsizei(w), GLsizei(h), 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Outside the map lookups read the border, 1, the farthest depth, so the LEQUAL test
        // passes there.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, kBorder);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Lookups return the test's result, not the depth: against a stored 0.5, a reference of
        // 0.4 gives 1 and 0.6 gives 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
    }
    if (colour->GetGLName()) {
        glBindTexture(GL_TEXTURE_2D, colour->GetGLName());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(w), GLsizei(h), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists; GL's default mipmapping filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    }
    return 1;
}

// The pbuffer is only tested for null, not made current: with one, both textures are filled in
// place; without, colour alone is redefined.
int32_t HyCopyToTextures(HyTexSetFile* colour, HyTexSetFile* depth, HyPBuffer* pbuffer)
{
    if (!colour || !colour->GetGLName()) {
        return 0;
    }
    if (pbuffer) {
        CopySub(colour);
        CopySub(depth);
    } else {
        CopyNew(colour);
    }
    return 1;
}

int32_t HyFinishPBufferRender(HyTexSetFile* colour, HyTexSetFile* depth, int32_t copyOnly)
{
    if (!colour || !colour->GetGLName()) {
        return 0;
    }
    glFlush();
    if (copyOnly) {
        CopyNew(colour);
        return 1;
    }
    // The copies read the current drawable, so they must come before the return to the main
    // context.
    CopySub(colour);
    CopySub(depth);
    HyPBufferRestoreMainAlways();
    return 1;
}

int32_t HyBeginPBufferRender(HyTexSetFile* colour, HyTexSetFile* /*depth*/, unsigned long drawable, void* context,
                             int32_t copyOnly)
{
    if (!colour || !colour->GetGLName()) {
        return 0;
    }
    // g_display is set by the first HyPBuffer made; before that no switch takes place, yet the
    // result is still 1.
    if (!copyOnly && drawable && context && g_display) {
        glXMakeCurrent(g_display, drawable, static_cast<GLXContext>(context));
    }
    return 1;
}

HyProjTexture::HyProjTexture() { jbIdentityMatrix(&m_matrix); }

int32_t HyProjTexture::Apply(int32_t slot) const
{
    if (slot < 0 || slot >= 2 || !m_pTexture) {
        return 0;
    }
    // The parameters are kept as raw words and reread as floats bit for bit, without conversion:
    // 0x3F800000 becomes 1.0.
    jbSetShadowTexture(slot, m_pTexture->GetGLName(), &m_matrix, std::bit_cast<float>(m_params[0]),
                       std::bit_cast<float>(m_params[1]), std::bit_cast<float>(m_params[2]));
    return 1;
}
