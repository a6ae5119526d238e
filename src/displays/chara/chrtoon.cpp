// chrtoon.cpp -- the toon renderer: its programs and their uniforms, the five off-screen blocks
// handed to the draw layers, the seats' outline values and presets, the screen split
#include "displays/chara/chrtoon.h"

// Builds and owns the resources that draw avatars with outlines. The constructor fills the values
// of the seats and records the block sizes, while the toon programs and the blocks' textures wait
// for Program and MakeBlock. The draw layers reach the blocks through a table of callbacks that
// looks up the current owner, so they can make a block or give it back between frames. g_toon
// holds the program-wide instance, which the ChrMgr functions create, adjust and destroy. GL work
// is skipped when no context is current, which leaves a renderer that holds values only.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "app/debuglog.h"
#include "app/display.h"
#include "app/sysinfo.h"
#include "displays/chara/chara.h"
#include "graphics/hybound.h"
#include "graphics/hycamera.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hytexture.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "resource/bankobjects.h"

// Indexed by ChrOutlineUniform: Program stores the location of name u in floatLocations[u], so the
// order here must match the enum or values land in the wrong uniforms.
const char* const kChrOutlineUniformNames[CHR_OUTLINE_UNIFORMS] = {
    "ThresholdDepth", "ThresholdNormal", "ThresholdProfile", "CoordOffsetH", "CoordOffsetV", "FrameColorR",
    "FrameColorG",    "FrameColorB",     "FrameAlphaOffset", "DepthVal0",    "DepthVal1",    "DepthZFar",
};

namespace {

CChrToonRenderer* g_toon = nullptr;

constexpr int32_t kDepthCamera = 11;
constexpr int32_t kIdAttachment = 2;
constexpr int32_t kDepthAttachment = 16;

// The current GLX context belongs to the calling thread, so a call from a thread without one
// counts as having no GL.
bool HasGl() { return glXGetCurrentContext() != nullptr; }

// Gives -1 for a missing program or context, the same answer GL gives for a name that is not an
// active uniform. GL ignores writes to location -1, so callers need no case of their own.
int32_t Location(uint32_t program, const char* name)
{
    return program != 0 && HasGl() ? glGetUniformLocation(GLuint(program), name) : -1;
}

// The three depth values of a camera (camera 11 when the given one is null).
void DepthValues(float out[CHR_OUTLINE_UNIFORMS], const HyCamera* camera)
{
    // Without a camera both planes count as 1, which gives far * near = 1, far - near = 0 and a
    // far plane of 1.
    const float far = camera != nullptr ? camera->GetFar() : 1.0f;
    const float near = camera != nullptr ? camera->GetNear() : 1.0f;
    out[CHR_OUTLINE_DEPTH_VAL0] = far * near;
    out[CHR_OUTLINE_DEPTH_VAL1] = far - near;
    out[CHR_OUTLINE_DEPTH_ZFAR] = far;
}

// Zeroes the caller's id even when no context is current, so the id cannot be used or deleted a
// second time.
void DeleteProgram(uint32_t* program)
{
    if (*program != 0 && HasGl()) {
        glDeleteProgram(GLuint(*program));
    }
    *program = 0;
}

// A row lists up to three kinds that share one set of values; unused slots hold -1.
struct OutlinePreset {
    int32_t kinds[3]; // -1: none
    float thresholdDepth, widthX, widthY, alphaOffset;
};
constexpr OutlinePreset kPresets[] = {
    {{2, 5, 9}, 0.25f, 0.75f, 1.1f, 0.7f},
    {{3, 7, -1}, 0.4f, 0.75f, 0.75f, 0.62f},
    {{6, -1, -1}, 0.5f, 0.3f, 0.75f, 0.5f},
    {{10, -1, -1}, 0.5f, 3.5f, 3.5f, 0.5f},
};
constexpr OutlinePreset kDefaultPreset = {{-1, -1, -1}, 0.4f, 0.75f, 0.75f, 0.7f};

const OutlinePreset& PresetOf(int32_t kind)
{
    for (const OutlinePreset& p : kPresets) {
        for (int32_t k : p.kinds) {
            // The k >= 0 test keeps the filler slots from matching: kind -1 would otherwise hit
            // the row of 3 and 7 instead of falling through to the default.
            if (k >= 0 && k == kind) {
                return p;
            }
        }
    }
    return kDefaultPreset;
}

} // namespace

// Returns the length without the terminating zero, as snprintf does, even when out is null and
// size 0. Program uses that to measure first: mode 3 gives 25 characters, so it needs 26 bytes.
int32_t ChrToon_FormatPrefix(char* out, int32_t size, int32_t frameMode)
{
    return std::snprintf(out, size_t(size), CHR_TOON_PREFIX, unsigned(frameMode));
}

namespace {
// Returns one dimension per call so that the default constructor can pass both as arguments to the
// other one.
uint32_t RenderDimension(int32_t which)
{
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    return which == 0 ? w : h;
}
} // namespace

CChrToonRenderer::CChrToonRenderer() : CChrToonRenderer(int32_t(RenderDimension(0)), int32_t(RenderDimension(1))) {}

namespace {
// The renderer whose blocks the draw layers make at their first use.
CChrToonRenderer* g_blockOwner = nullptr;
// The lambdas capture nothing and read g_blockOwner at call time, so this one table serves
// whichever renderer owns the blocks. The first answers whether a block is waiting: it has a size
// but no frame buffer yet, and a context is there to make it.
const DrawLayerOutlineBlocks kOwnersBlocks = {
    [](int32_t block) {
        return g_blockOwner != nullptr && block >= 0 && block < CHR_TOON_BLOCKS &&
               g_blockOwner->m_apFrameBuffer[block] == nullptr && g_blockOwner->m_aiBlockSize[block][0] > 0 && HasGl();
    },
    [](int32_t block) { return g_blockOwner != nullptr ? g_blockOwner->MakeBlock(block) : nullptr; },
    [](int32_t block, HyFBOFrameBuffer* bound) {
        return g_blockOwner != nullptr && g_blockOwner->FreeBlock(block, bound);
    },
};
} // namespace

CChrToonRenderer::CChrToonRenderer(int32_t width, int32_t height)
{
    const uint32_t w = uint32_t(width > 0 ? width : 0), h = uint32_t(height > 0 ? height : 0);
    m_iWidth = int32_t(w);
    m_iHeight = int32_t(h);
    // A size of 0 becomes 1 here, so the divisions by fw and fh below stay finite; m_iWidth and
    // m_iHeight keep the 0.
    const float fw = w != 0 ? float(w) : 1.0f, fh = h != 0 ? float(h) : 1.0f;
    const HyCamera* camera = CameraMgr_GetCamera(kDepthCamera);
    for (ChrOutlineSeat& o : m_Outline) {
        // These nine values fill the uniforms up to the alpha offset, and DepthValues writes the
        // last three. The coordinate offsets are 0.75 of a pixel in picture coordinates: at a
        // width of 1280 that is about 0.000586.
        const float values[] = {0.25f, 0.25f, 0.001f, 0.75f / fw, 0.75f / fh, 0.1f, 0.1f, 0.24f, 0.7f};
        std::copy(std::begin(values), std::end(values), o.uniforms);
        DepthValues(o.uniforms, camera);
        o.widthX = o.widthY = 0.75f;
        o.alphaOffset = 0.7f;
    }
    // One program per frame mode; every seat set holds the same four, with values of its own. The
    // programs are loaded at their first use (Program): the draw uses one frame mode only, and a
    // linked program holds about a megabyte of the process's memory on the software rasteriser.
    for (int32_t mode = 0; mode < CHR_TOON_FRAME_MODES; mode++) {
        for (int32_t s = 0; s < 4; s++) {
            HyPrimShaderState& r = m_aProgram[s][mode];
            r.samplerLocation = -1;
            r.intCount = 1;
            r.intLocations[0] = -1;
            r.intValues[0] = m_aiSeatValue[s];
            // The count covers the twelve outline uniforms only; the TexOffset location sits in
            // the slot after them, outside the count.
            r.floatCount = CHR_OUTLINE_UNIFORMS;
            for (int32_t u = 0; u < CHR_OUTLINE_UNIFORMS; u++) {
                r.floatLocations[u] = -1;
                r.floatValues[u] = m_Outline[s].uniforms[u];
            }
            r.floatLocations[CHR_TOON_TEXOFFSET] = -1;
        }
    }
    const bool gl = HasGl();
    // Unlike the toon programs, this one is loaded right away, so it needs a context at
    // construction time.
    m_Depth.program = gl ? ShaderMgr_LoadProgram("depth") : 0;
    m_Depth.samplerLocation = Location(m_Depth.program, "OrigPic");
    m_Depth.intCount = 1;
    m_Depth.intLocations[0] = Location(m_Depth.program, "OrigPic");
    m_Depth.intValues[0] = 0;
    // The v coordinate runs from 1 at y = 0 to 0 at y = fh, because the screen's y points down
    // while the rows of a GL texture start at the bottom.
    const HyPrimVertex quad[4] = {{0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0xFFFFFFFFu},
                                  {fw, 0.0f, -1.0f, 1.0f, 1.0f, 0xFFFFFFFFu},
                                  {0.0f, fh, -1.0f, 0.0f, 0.0f, 0xFFFFFFFFu},
                                  {fw, fh, -1.0f, 1.0f, 0.0f, 0xFFFFFFFFu}};
    std::copy(std::begin(quad), std::end(quad), m_aQuad);
    // The newest renderer takes the blocks over. Its CreateBlock calls below also unregister the
    // draw layers' current targets, since each goes through ReleaseBlock.
    g_blockOwner = this;
    DrawLayer_SetOutlineBlocks(&kOwnersBlocks);
    for (int32_t b = 0; b < CHR_TOON_BLOCKS; b++) {
        CreateBlock(b, m_iWidth, m_iHeight);
    }
    m_iSplitMode = 0;
    for (auto& r : m_aRect) {
        r[0] = r[1] = 0;
        r[2] = uint16_t(w);
        r[3] = uint16_t(h);
    }
}

// Returns the record even when its program is 0, so callers must check the program before they
// draw outlines. A seat or frame mode out of range falls back to 0.
HyPrimShaderState* CChrToonRenderer::Program(int32_t seat)
{
    const int32_t mode = m_iFrameMode >= 0 && m_iFrameMode < CHR_TOON_FRAME_MODES ? m_iFrameMode : 0;
    const int32_t s = seat >= 0 && seat < 4 ? seat : 0;
    HyPrimShaderState& r = m_aProgram[s][mode];
    // Without a context the record is not marked as loaded, so a later call with one still loads
    // the program.
    if (m_abLoaded[s][mode] || !HasGl()) {
        return &r;
    }
    // Marked before the load, so a failed load is not tried again. The other seats then copy the 0
    // and the -1 locations from this record, and the message below is logged once per mode.
    m_abLoaded[s][mode] = true;
    // Every seat set holds the same program of a mode: a seat's values go to it at each draw.
    for (int32_t other = 0; other < 4; other++) {
        const HyPrimShaderState& o = m_aProgram[other][mode];
        if (other != s && m_abLoaded[other][mode]) {
            r.program = o.program;
            r.samplerLocation = o.samplerLocation;
            r.intLocations[0] = o.intLocations[0];
            std::copy(std::begin(o.floatLocations), std::end(o.floatLocations), std::begin(r.floatLocations));
            return &r;
        }
    }
    const int32_t length = ChrToon_FormatPrefix(nullptr, 0, mode);
    std::vector<char> prefix(size_t(length) + 1);
    ChrToon_FormatPrefix(prefix.data(), length + 1, mode);
    r.program = ShaderMgr_LoadProgramTraced("toon", prefix.data());
    if (r.program == 0) {
        DebugLog("CChrToonRenderer: the toon program of frame mode %d is missing: avatars without outlines", mode);
    }
    r.samplerLocation = Location(r.program, "DepthPic");
    r.intLocations[0] = Location(r.program, "TexColorIDPic");
    for (int32_t u = 0; u < CHR_OUTLINE_UNIFORMS; u++) {
        r.floatLocations[u] = Location(r.program, kChrOutlineUniformNames[u]);
    }
    r.floatLocations[CHR_TOON_TEXOFFSET] = Location(r.program, "TexOffset");
    return &r;
}

CChrToonRenderer::~CChrToonRenderer()
{
    // The callbacks must stop leading to this object before its blocks go. When the program-wide
    // renderer itself is being destroyed, g_toon still equals this and the draw layers get null.
    if (g_blockOwner == this) {
        g_blockOwner = g_toon != this ? g_toon : nullptr; // a test's own renderer beside the program's
        DrawLayer_SetOutlineBlocks(g_blockOwner != nullptr ? &kOwnersBlocks : nullptr);
    }
    for (int32_t b = 0; b < CHR_TOON_BLOCKS; b++) {
        ReleaseBlock(b);
    }
    for (auto& seat : m_aProgram) {
        for (HyPrimShaderState& r : seat) {
            // Every seat set holds the same four programs: each deleted once.
            const uint32_t program = r.program;
            // Clears the id in all the records that share it before deleting it; the later passes
            // then find 0, which DeleteProgram skips.
            for (auto& other : m_aProgram) {
                for (HyPrimShaderState& o : other) {
                    if (o.program == program) {
                        o.program = 0;
                    }
                }
            }
            uint32_t p = program;
            DeleteProgram(&p);
        }
    }
    DeleteProgram(&m_Depth.program);
}

void CChrToonRenderer::ReleaseBlock(int32_t block)
{
    // The draw layers drop their pointer first, since the frame buffer behind it is deleted below.
    // The sizes go to 0 as well, so MakeBlock returns null until CreateBlock sets new ones. The
    // block index is not checked here and must be 0 to 4.
    DrawLayer_SetOutlineTarget(block, nullptr);
    m_aiBlockSize[block][0] = m_aiBlockSize[block][1] = 0;
    delete m_apFrameBuffer[block];
    m_apFrameBuffer[block] = nullptr;
    for (HyTexSetFile*& t : m_apTexture[block]) {
        Bank_KillObject(t); // deleted at once when no object manager sweeps it
        t = nullptr;
    }
}

bool CChrToonRenderer::FreeBlock(int32_t block, const HyFBOFrameBuffer* bound)
{
    // The comparison with bound refuses a caller that still holds the pointer of an earlier frame
    // buffer.
    if (block < 0 || block >= CHR_TOON_BLOCKS || m_apFrameBuffer[block] == nullptr || m_apFrameBuffer[block] != bound) {
        return false;
    }
    // Read before ReleaseBlock, which sets both to 0.
    const int32_t width = m_aiBlockSize[block][0], height = m_aiBlockSize[block][1];
    ReleaseBlock(block);
    m_aiBlockSize[block][0] = width; // made again at its next use
    m_aiBlockSize[block][1] = height;
    return true;
}

// Only records the size, after dropping what the block held. If either side is 0 or less both
// become 0, so 64 x 0 is stored as 0 x 0 and the block counts as having no targets.
void CChrToonRenderer::CreateBlock(int32_t block, int32_t width, int32_t height)
{
    ReleaseBlock(block);
    m_aiBlockSize[block][0] = width > 0 && height > 0 ? width : 0;
    m_aiBlockSize[block][1] = width > 0 && height > 0 ? height : 0;
}

HyFBOFrameBuffer* CChrToonRenderer::MakeBlock(int32_t block)
{
    // A block that already exists is returned as it is, so repeated calls are cheap and keep its
    // picture; an index out of range gives null.
    if (block < 0 || block >= CHR_TOON_BLOCKS || m_apFrameBuffer[block] != nullptr) {
        return block >= 0 && block < CHR_TOON_BLOCKS ? m_apFrameBuffer[block] : nullptr;
    }
    const int32_t width = m_aiBlockSize[block][0], height = m_aiBlockSize[block][1];
    if (width <= 0 || height <= 0 || !HasGl()) {
        return nullptr;
    }
    // A reference to the member array, so the assignments below store the textures in the
    // renderer, where ReleaseBlock finds them.
    HyTexSetFile*(&t)[3] = m_apTexture[block];
    t[CHR_TOON_DEPTH] = new HyTexSetFile(width, height, HYTEX_FORMAT_DEPTH, nullptr);
    t[CHR_TOON_IDS] = new HyTexSetFile(width, height, HYTEX_FORMAT_TARGET, nullptr);
    t[CHR_TOON_COLOURS] = new HyTexSetFile(width, height, HYTEX_FORMAT_TARGET, nullptr);
    m_apFrameBuffer[block] = new HyFBOFrameBuffer(t[CHR_TOON_COLOURS], t[CHR_TOON_DEPTH]);
    m_apFrameBuffer[block]->SetAttachment(kDepthAttachment, t[CHR_TOON_DEPTH]);
    m_apFrameBuffer[block]->SetAttachment(kIdAttachment, t[CHR_TOON_IDS]);
    DrawLayer_SetOutlineTarget(block, m_apFrameBuffer[block]);
    return m_apFrameBuffer[block];
}

// Works out the four rectangles first, then gives blocks 1 to 4 the matching sizes. Block 0 keeps
// its full-screen size. Modes other than 1, 2 and 3 give each seat the whole screen.
void CChrToonRenderer::SetSplitMode(int32_t mode)
{
    // Setting the same mode again returns here, so the blocks and their pictures survive.
    if (mode == m_iSplitMode) {
        return;
    }
    m_iSplitMode = mode;
    const int32_t w = m_iWidth, h = m_iHeight;
    bool targets[4] = {true, true, true, true};
    for (int32_t s = 0; s < 4; s++) {
        uint16_t* r = m_aRect[s];
        int32_t x0 = 0, x1 = w;
        switch (mode) {
        case 1:
            // The middle quarter of the screen for all four seats: a width of 1280 gives x from
            // 480 to 800.
            x0 = (3 * w) >> 3;
            x1 = (5 * w) >> 3;
            break;
        case 2:
            // Four equal columns with the width rounded down: 1282 gives columns of 320, and the
            // last one ends at 1280, leaving two pixels over.
            x0 = s * (w / 4);
            x1 = s == 3 ? w / 4 * 4 : (s + 1) * (w / 4);
            break;
        case 3:
            if (s >= 2) {
                // Seats 2 and 3 get no targets in this mode; the loop below releases their blocks
                // without a new size, so MakeBlock returns null for them.
                targets[s] = false;
                continue; // keeps its rectangle
            }
            break;
        default: break;
        }
        r[0] = uint16_t(x0);
        r[1] = 0;
        r[2] = uint16_t(x1);
        r[3] = uint16_t(h);
    }
    for (int32_t s = 0; s < 4; s++) {
        ReleaseBlock(s + 1);
        if (targets[s]) {
            const uint16_t* r = m_aRect[s];
            CreateBlock(s + 1, r[2] > r[0] ? r[2] - r[0] : 0, r[3] > r[1] ? r[3] - r[1] : 0);
        }
    }
}

ChrToonReach ChrToon_Reach(const HyPrimVertex quad[4], const HyTexSetFile* gate, float reachU, float reachV)
{
    ChrToonReach r;
    r.texture = gate;
    for (int32_t c = 0; c < 2; c++) {
        // Index c * 3 picks vertices 0 and 3, the opposite corners, which describe the whole
        // mapping as long as the quad is axis-aligned.
        const HyPrimVertex& v = quad[c * 3];
        r.corners[c][0] = v.x;
        r.corners[c][1] = v.y;
        r.corners[c][2] = v.u;
        r.corners[c][3] = v.v;
    }
    r.reach[0] = reachU;
    r.reach[1] = reachV;
    return r;
}

// Finds the rectangle of texels with alpha, widens it and maps it to pixels as left, top, right,
// bottom. The pointer must be to a ChrToonReach, as the cast checks nothing. The box is not
// clipped to the quad, so it may stick out past its edges.
bool ChrToon_ReachBox(const void* reach, float box[4])
{
    const auto* r = static_cast<const ChrToonReach*>(reach);
    std::vector<HyAlphaRow> rows;
    int32_t w = 0;
    if (!HasGl() || !DrawLayer_TexAlphaRows(r->texture, &rows, &w)) {
        return false;
    }
    const int32_t h = int32_t(rows.size());
    int32_t x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int32_t y = 0; y < h; y++) {
        if (!rows[size_t(y)].Empty()) {
            x0 = std::min(x0, rows[size_t(y)].first);
            x1 = std::max(x1, rows[size_t(y)].last);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    // x1 still holds its starting -1 when no row had alpha. The answer is true with an empty box,
    // which differs from false, where the whole quad is drawn.
    if (x1 < 0) {
        box[0] = box[1] = box[2] = box[3] = 0.0f; // nothing: the quad draws no pixel
        return true;
    }
    const float* a = r->corners[0];
    const float* b = r->corners[1];
    // Equal u or v at both corners would make the mappings below divide by zero.
    if (a[2] == b[2] || a[3] == b[3]) {
        return false;
    }
    // A sample at u reads texel i with a linear filter while |u w - 0.5 - i| < 1; two texels more
    // for the rounding of the coordinates, and the samples' reach.
    const float u0 = (float(x0) - 2.0f) / float(w) - r->reach[0], u1 = (float(x1) + 3.0f) / float(w) + r->reach[0];
    const float v0 = (float(y0) - 2.0f) / float(h) - r->reach[1], v1 = (float(y1) + 3.0f) / float(h) + r->reach[1];
    const auto px = [&](float u) { return a[0] + (u - a[2]) * (b[0] - a[0]) / (b[2] - a[2]); };
    const auto py = [&](float v) { return a[1] + (v - a[3]) * (b[1] - a[1]) / (b[3] - a[3]); };
    // The minimum and maximum are needed because a coordinate may run against the pixels: with v
    // going from 1 at the top to 0 at the bottom, py(v0) is the larger y.
    box[0] = std::min(px(u0), px(u1));
    box[2] = std::max(px(u0), px(u1));
    box[1] = std::min(py(v0), py(v1));
    box[3] = std::max(py(v0), py(v1));
    return true;
}

CChrToonRenderer* ChrToon_Get() { return g_toon; }

void ChrToon_Create()
{
    // A second call keeps the existing renderer with its values and blocks.
    if (g_toon == nullptr) {
        g_toon = new CChrToonRenderer();
    }
}

void ChrToon_Destroy()
{
    // A context should still be current here: without one the destructor only forgets the program
    // ids and makes no GL call to delete them.
    delete g_toon;
    g_toon = nullptr;
}

// Returns 0 and makes no renderer in test mode, which is why the functions below accept a null
// g_toon.
int32_t ChrMgr_Init()
{
    if (SysInfo_IsTestStart()) {
        return 0;
    }
    ChrToon_Create();
    return 1;
}

int32_t ChrMgr_Finalize()
{
    ChrToon_Destroy();
    return 1;
}

// A mode set before ChrMgr_Init is dropped, not remembered; a new renderer starts in mode 0.
void ChrMgr_SetToonSplitMode(int32_t mode)
{
    if (g_toon != nullptr) {
        g_toon->SetSplitMode(mode);
    }
}

// Changes the seats' values in m_Outline only. The copies that the constructor put into the
// program records stay as they were, and the coordinate offsets are not recomputed from the new
// widths here.
void ChrToon_SetOutlinePreset(CChrToonRenderer* renderer, int32_t kind, int32_t seat)
{
    if (renderer == nullptr) {
        return;
    }
    const OutlinePreset& p = PresetOf(kind);
    const bool all = seat < 0 || seat > 3;
    // Seat 2 runs the loop once, from 2 to 2; seat -1 or 4 runs it from 0 to 3.
    for (int32_t s = all ? 0 : seat; s <= (all ? 3 : seat); s++) {
        ChrOutlineSeat& o = renderer->m_Outline[s];
        o.uniforms[CHR_OUTLINE_THRESHOLD_DEPTH] = p.thresholdDepth;
        o.widthX = p.widthX;
        o.widthY = p.widthY;
        o.alphaOffset = p.alphaOffset;
    }
}

void ChrMgr_SetOutlinePreset(int32_t kind, int32_t seat) { ChrToon_SetOutlinePreset(g_toon, kind, seat); }
