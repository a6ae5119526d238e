// chrtoon.h -- the program-wide toon renderer CChrToonRenderer: the "toon" programs of the four
// frame modes for each seat and the "depth" program with their uniforms, the seats' outline
// values and presets, five off-screen blocks (block 0 the shared full-screen one, blocks 1-4 the
// seats') and the seats' screen rectangles of the split mode
//
//   ChrMgr_Init();                  // start-up (none when the program started in test mode)
//   ChrMgr_SetOutlinePreset(3, -1); // a screen's outline on every seat
//   ChrMgr_SetToonSplitMode(2);     // four columns
//   ChrMgr_Finalize();              // shut-down
#pragma once

#include <cstdint>

#include "graphics/hyprim.h"

class HyFBOFrameBuffer;
class HyTexSetFile;

// The outline uniforms of a seat, in this order.
enum ChrOutlineUniform : int32_t {
    CHR_OUTLINE_THRESHOLD_DEPTH = 0,
    CHR_OUTLINE_THRESHOLD_NORMAL,
    CHR_OUTLINE_THRESHOLD_PROFILE,
    CHR_OUTLINE_COORD_OFFSET_H,
    CHR_OUTLINE_COORD_OFFSET_V,
    CHR_OUTLINE_FRAME_COLOR_R,
    CHR_OUTLINE_FRAME_COLOR_G,
    CHR_OUTLINE_FRAME_COLOR_B,
    CHR_OUTLINE_FRAME_ALPHA_OFFSET,
    CHR_OUTLINE_DEPTH_VAL0,
    CHR_OUTLINE_DEPTH_VAL1,
    CHR_OUTLINE_DEPTH_ZFAR,
    CHR_OUTLINE_UNIFORMS,
};
extern const char* const kChrOutlineUniformNames[CHR_OUTLINE_UNIFORMS];

// One seat's outline: the uniforms and the three values the outline pass derives uniforms from.
struct ChrOutlineSeat {
    float uniforms[CHR_OUTLINE_UNIFORMS];
    float widthX;
    float widthY;
    float alphaOffset;
};

constexpr int32_t CHR_TOON_BLOCKS = 5;
constexpr int32_t CHR_TOON_FRAME_MODES = 4;
// A block's textures: 0 the depth (texture 1), 1 the colour identifiers (texture 2, colour
// attachment 2), 2 the colours (texture 3, colour attachment 0).
enum : int32_t { CHR_TOON_DEPTH = 0, CHR_TOON_IDS = 1, CHR_TOON_COLOURS = 2 };
// Where the "TexOffset" location sits after the twelve outline locations of a program record.
constexpr int32_t CHR_TOON_TEXOFFSET = CHR_OUTLINE_UNIFORMS;
// The prefix line of the "toon" sources of a frame mode.
constexpr const char* CHR_TOON_PREFIX = "#define FRAMEMODE (0x%02x)\n";

// A composite quad's reach into a block (an outline or a colour quad): the quad's corners 0 and 3
// (pixels x, y and picture coordinates u, v), the block's texture it gates its pixels by (the
// identifiers or the colours: where their alpha is 0 the quad draws nothing) and how far its samples
// reach from a pixel's own (in picture coordinates: the outline width; 0 for the colours).
struct ChrToonReach {
    const HyTexSetFile* texture = nullptr;
    float corners[2][4] = {};
    float reach[2] = {};
};
// The reach of a composite quad (its vertices as queued) gated by the block texture gate.
ChrToonReach ChrToon_Reach(const HyPrimVertex quad[4], const HyTexSetFile* gate, float reachU, float reachV);
// The pixels of the quad that may show something (HyPrimBoundFn): the block's texels of alpha above 0
// read back, widened by the reach and a linear filter's texel, through the quad's mapping; false
// (the whole quad) when the texture cannot be read.
bool ChrToon_ReachBox(const void* reach, float box[4]);

class CChrToonRenderer {
public:
    // Programs and blocks need a GL context; without one the renderer keeps its values only. The
    // render size is the display's (Display_GetRenderSize) unless given.
    CChrToonRenderer();
    CChrToonRenderer(int32_t width, int32_t height);
    ~CChrToonRenderer();
    CChrToonRenderer(const CChrToonRenderer&) = delete;
    CChrToonRenderer& operator=(const CChrToonRenderer&) = delete;

    // Block b's targets of the size, or none for a size of 0. They are made at their first use
    // (MakeBlock): each is a full target's memory, and a screen uses either the shared block or
    // the seats' blocks, and only while it draws avatars.
    void CreateBlock(int32_t block, int32_t width, int32_t height);
    void ReleaseBlock(int32_t block);
    // Block b's frame buffer, made now (and registered with the draw layers) if it waits; null for
    // a block without targets or without a GL context. Its layer asks for it before it draws into
    // it, the outline composite before it reads it.
    HyFBOFrameBuffer* MakeBlock(int32_t block);
    // Block b's textures freed while it holds only a clear (kept by the draw layers), its size kept
    // for the next MakeBlock; false unless `bound` is its frame buffer.
    bool FreeBlock(int32_t block, const HyFBOFrameBuffer* bound);
    void SetSplitMode(int32_t mode);

    HyFBOFrameBuffer* m_apFrameBuffer[CHR_TOON_BLOCKS] = {};
    HyTexSetFile* m_apTexture[CHR_TOON_BLOCKS][3] = {};
    int32_t m_aiBlockSize[CHR_TOON_BLOCKS][2] = {}; // width, height of the block's targets (0: none)
    // Per seat and frame mode: the "toon" program, "DepthPic" (sampler), "TexColorIDPic" with the
    // seat's int, the twelve outline uniforms (then "TexOffset") and their values.
    HyPrimShaderState m_aProgram[4][CHR_TOON_FRAME_MODES] = {};
    bool m_abLoaded[4][CHR_TOON_FRAME_MODES] = {}; // whether the record's program was loaded
    // The seat's record of the frame mode, its program loaded (and its locations looked up) at
    // its first use; the values are the record's from the construction on.
    HyPrimShaderState* Program(int32_t seat);
    int32_t m_iFrameMode = 3;
    ChrOutlineSeat m_Outline[4] = {};
    int32_t m_aiSeatValue[4] = {4, 4, 4, 4};
    // The "depth" program: "OrigPic" as its sampler and as its int (the count word's stage).
    HyPrimShaderState m_Depth = {};
    HyPrimVertex m_aQuad[4] = {};
    // The composite quads' reaches this frame, per block: the outline's and the colours'.
    ChrToonReach m_aReach[CHR_TOON_BLOCKS][2] = {};
    int32_t m_iCount = 4;
    int32_t m_iPreloadDone = 0;
    uint16_t m_aRect[4][4] = {};
    int32_t m_iSplitMode = 0;
    int32_t m_iWidth = 0, m_iHeight = 0;
};

// The program-wide renderer (ChrMgr_Init makes it unless the program started in test mode), or null.
CChrToonRenderer* ChrToon_Get();
void ChrToon_Create();
void ChrToon_Destroy();
// The "toon" prefix of a frame mode into out (at least 32 bytes): its length.
int32_t ChrToon_FormatPrefix(char* out, int32_t size, int32_t frameMode);

// The preset of kind (2/5/9, 3/7, 6, 10, every other kind the default) on seat 0-3, or on all four
// seats for a seat below 0 or above 3; nothing without the renderer.
void ChrMgr_SetOutlinePreset(int32_t kind, int32_t seat);
void ChrToon_SetOutlinePreset(CChrToonRenderer* renderer, int32_t kind, int32_t seat);
