// screencopymods.cpp -- the screen-copy module kinds: the frame grabbed into a registered texture
// and drawn back over the view, a screen region copied around a node, and a registered texture
// shown in an entry of the owner's texture list
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>

#include "anim/core/layerroot.h"
#include "anim/objects/animtexture.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbglcount.h"
#include "graphicscore/jbmesh.h"
#include "render/internal/modparams.h"
#include "render/modules/gamemodules.h"

namespace {

// The kind the draw layers register their targets under.
constexpr uint32_t kLayerTargetKind = 2;
// Extent in pixels for a node partly in front of the camera and partly not; large enough that
// clipping leaves the whole view.
constexpr float kCrossing = 1000000.0f;

float Distance(const AnimMatrix& m, const CAnimCamera* camera)
{
    // -1 is below any real distance, so a missing camera can be told from a node standing at the
    // camera.
    if (camera == nullptr) {
        return -1.0f;
    }
    const float dx = m.m[12] - camera->m_position.x, dy = m.m[13] - camera->m_position.y,
                dz = m.m[14] - camera->m_position.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Row vector (x, y, z, 1) times m.
void Transform4(const AnimMatrix& m, float x, float y, float z, float out[4])
{
    // No perspective divide happens here: out[3] is w, and the caller must check it for 0 before
    // dividing.
    for (int32_t j = 0; j < 4; ++j) {
        out[j] = x * m.m[j] + y * m.m[4 + j] + z * m.m[8 + j] + m.m[12 + j];
    }
}

} // namespace

// Resolves a registry id to a GL texture name. The kind decides the cast: layer targets are
// HyTexSetFile objects, anything else is read as a texture list whose first entry counts. A
// missing id or an empty list gives 0, on which the drawing code does nothing.
uint32_t ScreenCopy_TextureName(int32_t id)
{
    uint32_t kind = 0;
    void* object = AnimTex_Find(id, &kind);
    if (object == nullptr) {
        return 0;
    }
    if (kind == kLayerTargetKind) {
        return static_cast<HyTexSetFile*>(object)->GetGLName();
    }
    const jbTexList* list = static_cast<const jbTexList*>(object);
    return list->count > 0 ? list->entries[0].name : 0;
}

// Turns a centre and a size in pixels into a rectangle clipped to the render area. Mode 1 scales
// the node's extents by `size`, other modes take a square of `size`. Returns 0 and leaves `out`
// alone when the rectangle lies outside.
int32_t ScreenCopy_Region(int32_t mode, float x, float y, float extentX, float extentY, float size, int32_t renderW,
                          int32_t renderH, ScreenRegion* out)
{
    float w = size, h = size;
    if (mode == 1) {
        w = extentX * size;
        h = extentY * size;
    }
    // Clamped before the conversion: the extents of a node crossing the camera are huge.
    const auto whole = [](float v) { return int32_t(std::fmax(std::fmin(v, 1e9f), -1e9f)); };
    int32_t left = whole(x - w / 2), top = whole(y - h / 2);
    int32_t width = whole(w), height = whole(h);
    // The part cut off at the low edge also comes off the width: x = 10 with size 64 starts at
    // -22, which becomes left 0 and width 42.
    if (left < 0) {
        width += left;
        left = 0;
    }
    if (top < 0) {
        height += top;
        top = 0;
    }
    // This needs the left and top already clipped. With x = 1020, size 64 and a width of 1024,
    // left is 988 and the width drops from 64 to 36.
    width = width < renderW - left ? width : renderW - left;
    height = height < renderH - top ? height : renderH - top;
    // A rectangle wholly beyond an edge ends up negative: x = -100 with size 64 gives 64 - 132 =
    // -68. Exactly 0 still counts as a region, and copying it has no effect.
    if (width < 0 || height < 0) {
        return 0;
    }
    *out = {left, top, width, height};
    return 1;
}

// Projects the node's origin and the corners of its cube from -1 to 1 through the current root's
// camera, giving a centre and extents in pixels for ScreenCopy_Region. Without a root or camera,
// or with neither origin nor corner in front, it returns 0 and writes nothing.
int32_t ScreenCopy_Project(const AnimMatrix* world, float* x, float* y, float* extentX, float* extentY)
{
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    if (root == nullptr || root->m_pCamera == nullptr) {
        return 0;
    }
    AnimMatrix view = *AnimCamera_GetViewMatrix(root->m_pCamera);
    AnimMatrix worldView, full;
    AnimMatrix_Multiply(&worldView, &view, world); // the world matrix acts first
    // The right-hand operand acts first, so a point passes through world, then view, then the
    // root's matrix; swapping operands would change that order.
    AnimMatrix_Multiply(&full, &root->m_matrix, &worldView);
    const float w2 = float(root->m_width) / 2, h2 = float(root->m_height) / 2;
    float p[4];
    Transform4(full, 0, 0, 0, p);
    // In front means z / w below 0. A w of 0 cannot be divided by, so it counts as not in front,
    // and the centre then falls back to the middle of the view.
    const bool originFront = p[3] != 0.0f && p[2] / p[3] < 0.0f;
    const float px = p[3] != 0.0f ? w2 + p[0] / p[3] * w2 : w2;
    const float py = p[3] != 0.0f ? h2 + p[1] / p[3] * h2 : h2;
    float ex = 0, ey = 0;
    int32_t front = 0, behind = 0;
    for (int32_t c = 0; c < 8; ++c) {
        float q[4];
        // The three low bits of c choose the signs of x, y and z: c = 5 is the corner (1, -1, 1).
        Transform4(full, c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f, q);
        if (q[3] != 0.0f && q[2] / q[3] < 0.0f) {
            // The extent is the largest pixel distance of a front corner from the projected
            // origin, so it is a half size; mode 1 needs a size of 2 to span the cube.
            ++front;
            ex = std::fmax(ex, std::fabs(w2 + q[0] / q[3] * w2 - px));
            ey = std::fmax(ey, std::fabs(h2 + q[1] / q[3] * h2 - py));
        } else {
            ++behind;
        }
    }
    if (!originFront && front == 0) {
        return 0;
    }
    // Corners on both sides give no usable outline, so the extents are set huge and the clipping
    // reduces the region to the full view.
    if (front != 0 && behind != 0) {
        ex = ey = kCrossing;
    }
    *x = px;
    *y = py;
    if (extentX != nullptr) {
        *extentX = ex;
    }
    if (extentY != nullptr) {
        *extentY = ey;
    }
    return 1;
}

// ---- screen copy -----------------------------------------------------------------------------

float CScreenCopyNode::GetCameraDistance(const CAnimCamera* camera) { return Distance(m_matrix, camera); }

// The node carries just the matrix; texture, shader and colour stay in the module, which therefore
// has to outlive any draw of its node.
void CScreenCopyNode::Draw(uint32_t) { m_pModule->DrawNode(&m_matrix); }

CScreenCopyModule::~CScreenCopyModule() { delete m_pCopyNode; }

void CScreenCopyModule::OnEnter(AnimMatrix*, float)
{
    if (IsFailed()) {
        return;
    }
    m_pCopyNode = new CScreenCopyNode(this);
    if (m_pCopyNode == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
        return;
    }
    // The offsets are in bytes: parameters {50, 0, 0, -1, 1} mean texture 50, no shader and
    // copying on.
    m_iTexture = ModParam_Int(this, 0);
    m_iShader = ModParam_Int(this, 12);
    m_iCopy = ModParam_Int(this, 16);
}

void CScreenCopyModule::OnDraw(AnimMatrix*, float)
{
    const CSpriteBase* owner = ModOwner(this);
    if (IsFailed() || m_pCopyNode == nullptr || owner == nullptr) {
        return;
    }
    // DrawNode uses these copies of the owner's colour and matrix rather than reading the owner
    // itself.
    std::memcpy(m_fColour, owner->m_colour, sizeof m_fColour);
    m_pCopyNode->m_matrix = owner->m_matrix;
    ModPushNode(this, m_pCopyNode);
}

// Grabs the frame into the texture if asked, then draws the texture as a blended quad. The id is
// looked up at each draw, so a texture registered later or replaced is picked up.
void CScreenCopyModule::DrawNode(const AnimMatrix* world)
{
    const uint32_t texture = ScreenCopy_TextureName(m_iTexture);
    if (texture == 0) {
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The top and bottom are swapped, so y = -1 is the upper edge. The world matrix is loaded
    // without a view matrix: with identity, the quad from -1 to 1 fills the viewport.
    glOrtho(-1, 1, 1, -1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLoadMatrixf(world->m);
    // The grab has to come before the quad, or the texture would take in its own drawing. Without
    // a root the size is 0 and nothing is copied; otherwise the texture must be at least as large
    // as the root's view, or GL rejects the copy.
    if (m_iCopy) {
        const CAnimLayerRoot* root = Anim_GetCurrentRoot();
        const GLsizei w = root != nullptr ? GLsizei(root->m_width) : 0;
        const GLsizei h = root != nullptr ? GLsizei(root->m_height) : 0;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        jbCountCopy();
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
        glDisable(GL_TEXTURE_2D);
    }
    uint32_t kind = 0;
    const void* program = m_iShader != -1 ? AnimTex_Find(m_iShader, &kind) : nullptr;
    if (program != nullptr) {
        // A program entry holds its GL program name.
        GLuint name = 0;
        std::memcpy(&name, program, sizeof name);
        glUseProgram(name);
        // Set after glUseProgram because a uniform goes to the program in use; 0 matches the
        // texture unit selected just below.
        glUniform1i(glGetUniformLocation(name, "sampler1"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(m_fColour[0], m_fColour[1], m_fColour[2], m_fColour[3]);
    glBegin(GL_QUADS);
    // GL stores the lowest row of the frame at t = 0, so t = 1 goes with the upper edge, y = -1,
    // and the picture stays upright.
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glEnd();
    if (program != nullptr) {
        glUseProgram(0);
    }
    glDisable(GL_TEXTURE_2D);
    // Both stacks are popped to match the pushes above, and the model-view stack is left selected.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// ---- region copy -----------------------------------------------------------------------------

float CRegionCopyNode::SortKey(float d)
{
    // One row per sort mode: whether the key starts from the distance, what is added, and the
    // alpha and draw mode that go with it.
    struct Row {
        int32_t fromD; // 1 the key starts from d
        float add;
        float alpha;
        int32_t drawMode;
    };
    static const Row kRows[] = {
        {1, 0.01f, 0.99f, 8}, {1, -0.01f, 0.99f, 8},   {1, -0.01f, 1.0f, 4}, {1, 0.01f, 1.0f, 4},
        {0, 0.01f, 0.99f, 8}, {0, 999999.0f, 1.0f, 4}, {1, 0, 0.99f, 8},     {1, 0, 1.0f, 4},
    };
    // An unknown sort mode passes the distance through and leaves colour and draw mode as they
    // were.
    if (m_iSort < 0 || m_iSort > 7) {
        return d;
    }
    const Row& r = kRows[m_iSort];
    m_colour[0] = m_colour[1] = m_colour[2] = 1.0f;
    m_colour[3] = r.alpha;
    m_drawMode = r.drawMode;
    // Modes 6 and 7 take their offset from the parameters: distance 10 with offset 2.5 gives 12.5.
    // Mode 5 ignores the distance and gives 999999. Asking for a key also sets the node's colour
    // and draw mode.
    const float add = m_iSort >= 6 ? m_fDepthOffset : r.add;
    return r.fromD ? d + add : add;
}

float CRegionCopyNode::GetCameraDistance(const CAnimCamera* camera) { return SortKey(Distance(m_matrix, camera)); }

float CRegionCopyNode::GetViewDepth(const CAnimCamera* camera)
{
    if (camera == nullptr) {
        return SortKey(0.0f);
    }
    AnimVec p = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14]};
    AnimVec v;
    AnimMatrix_TransformPoint(&v, AnimCamera_GetViewMatrix(const_cast<CAnimCamera*>(camera)), &p);
    // The camera looks down -z, so the depth is -v.z; a node behind the camera is held at 0.
    return SortKey(std::fmax(-v.z, 0.0f));
}

// Draws nothing visible: it copies part of the frame into the texture, at the same offset it had
// in the view. Mode 0 takes the full render size, other modes the rectangle around the projected
// node.
void CRegionCopyNode::Draw(uint32_t)
{
    const uint32_t texture = ScreenCopy_TextureName(m_iTexture);
    if (texture == 0) {
        return;
    }
    ScreenRegion r = {0, 0, m_iRenderW, m_iRenderH};
    if (m_iMode == 0) {
        if (r.width < 0 || r.height < 0) {
            return;
        }
    } else {
        float x = 0, y = 0, ex = 0, ey = 0;
        if (!ScreenCopy_Project(&m_matrix, &x, &y, &ex, &ey) ||
            !ScreenCopy_Region(m_iMode, x, y, ex, ey, m_fSize, m_iRenderW, m_iRenderH, &r)) {
            return;
        }
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    jbCountCopy();
    // The viewport's corner is added to the source alone: with a viewport at (100, 50), region
    // (12, 12) is read from (112, 62) and written to texel (12, 12). GL counts rows upwards, so
    // `top` is the region's lowest row.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, viewport[0] + r.left, viewport[1] + r.top, r.width, r.height);
    glDisable(GL_TEXTURE_2D);
}

CRegionCopyModule::~CRegionCopyModule() { delete m_pCopyNode; }

void CRegionCopyModule::OnEnter(AnimMatrix*, float)
{
    if (IsFailed()) {
        return;
    }
    m_pCopyNode = new CRegionCopyNode();
    if (m_pCopyNode == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
        return;
    }
    CRegionCopyNode* n = m_pCopyNode;
    // Holds for sort modes outside 0 to 7, where SortKey sets no draw mode.
    n->m_drawMode = 8;
    n->m_iTexture = ModParam_Int(this, 0);
    n->m_iMode = ModParam_Int(this, 4);
    n->m_fSize = ModParam_Float(this, 8);
    n->m_iSort = ModParam_Int(this, 12);
    n->m_fDepthOffset = ModParam_Float(this, 16);
    // The render size is taken once on entry, so a later change of the root's size does not reach
    // the node.
    if (const CAnimLayerRoot* root = Anim_GetCurrentRoot()) {
        n->m_iRenderW = int32_t(root->m_width);
        n->m_iRenderH = int32_t(root->m_height);
    }
}

void CRegionCopyModule::OnDraw(AnimMatrix*, float)
{
    const CSpriteBase* owner = ModOwner(this);
    if (IsFailed() || m_pCopyNode == nullptr || owner == nullptr) {
        return;
    }
    m_pCopyNode->m_matrix = owner->m_matrix;
    ModPushNode(this, m_pCopyNode);
}

// ---- texture swap ----------------------------------------------------------------------------

CTextureSwapModule::~CTextureSwapModule()
{
    if (m_pCopy != nullptr) {
        m_pCopy->m_pList = nullptr; // the GL textures belong to others; the block goes with the copy
        delete m_pCopy;
    }
}

void CTextureSwapModule::OnEnter(AnimMatrix*, float)
{
    // For parameters {0, 0, 1, 40} this means the first texture resource, its entry 1, and
    // registry id 40; the value at offset 0 is not read.
    m_iTextureIndex = ModParam_Int(this, 4);
    m_iEntry = ModParam_Int(this, 8);
    m_iRegistryId = ModParam_Int(this, 12);
}

// Shows the registered texture by giving the owner a private copy of its texture set with one
// entry replaced. The copy is built at the first draw that finds a loaded source; the entry is
// refreshed at each draw.
void CTextureSwapModule::OnDraw(AnimMatrix*, float)
{
    CSpriteBase* owner = ModOwner(this);
    if (IsFailed() || owner == nullptr) {
        return;
    }
    if (m_pCopy == nullptr) {
        CAnimResource* source = m_iTextureIndex >= 0 ? GetResource(uint32_t(m_iTextureIndex)) : nullptr;
        const CAnimTextureSet* set = dynamic_cast<const CAnimTextureSet*>(source);
        if (set == nullptr || set->m_pList == nullptr) {
            return;
        }
        const int32_t n = set->m_pList->count;
        CAnimTextureSet* copy = new CAnimTextureSet();
        if (copy == nullptr) {
            return;
        }
        copy->m_pListBlock = Anim_Alloc(uint32_t(jbTexListSize(n)));
        // At least one element is requested, so an empty list does not ask for 0 bytes and a null
        // result can be read as a failed allocation.
        copy->m_pWidths = static_cast<int32_t*>(Anim_Alloc(uint32_t(4 * (n > 0 ? n : 1))));
        copy->m_pHeights = static_cast<int32_t*>(Anim_Alloc(uint32_t(4 * (n > 0 ? n : 1))));
        if (copy->m_pListBlock == nullptr || copy->m_pWidths == nullptr || copy->m_pHeights == nullptr) {
            delete copy;
            return;
        }
        jbInitTexList(&copy->m_pList, n, copy->m_pListBlock);
        // Loaded as its source is: the draw takes only a loaded set's list (else the quad drew with
        // whatever texture was bound last).
        copy->m_tag = set->m_tag;
        for (int32_t i = 0; i < n; ++i) {
            // Entries are copied by value, so replacing one in the copy leaves the source's list
            // as it was.
            copy->m_pList->entries[i] = set->m_pList->entries[i];
            copy->m_pWidths[i] = set->m_pWidths != nullptr ? set->m_pWidths[i] : 0;
            copy->m_pHeights[i] = set->m_pHeights != nullptr ? set->m_pHeights[i] : 0;
        }
        // Stored only once complete, so an attempt that returned early is tried again at the next
        // draw.
        m_pCopy = copy;
        m_pSource = source;
    }
    uint32_t kind = 0;
    void* entry = AnimTex_Find(m_iRegistryId, &kind);
    // An unregistered id or an entry outside the list returns before the attach, and the owner
    // keeps the texture it has.
    if (entry == nullptr || m_iEntry < 0 || m_iEntry >= m_pCopy->m_pList->count) {
        return;
    }
    if (kind == 2) {
        m_pCopy->m_pList->entries[m_iEntry] = {static_cast<HyTexSetFile*>(entry)->GetGLName(), {0, 0, 0}};
    } else {
        const jbTexList* list = static_cast<const jbTexList*>(entry);
        // An empty registered list leaves the entry unchanged, but the copy is still attached.
        if (list->count > 0) {
            m_pCopy->m_pList->entries[m_iEntry] = list->entries[0];
        }
    }
    owner->AttachResource(m_pCopy);
}

void CTextureSwapModule::OnLeaveDraw(AnimMatrix*, float)
{
    CSpriteBase* owner = ModOwner(this);
    // The source goes back only if the owner still shows the copy; a texture attached by someone
    // else in the meantime stays. Clearing m_pSource makes a second call do nothing.
    if (m_pSource != nullptr && owner != nullptr && owner->GetTexture() == m_pCopy) {
        owner->AttachResource(m_pSource);
        m_pSource = nullptr;
    }
}
