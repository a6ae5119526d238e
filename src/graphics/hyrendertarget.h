// hyrendertarget.h -- drawing into textures: frame-buffer objects (HyFBOFrameBuffer), GLX pbuffers
// with their own context (HyPBuffer) and the copies from a frame buffer into textures
#pragma once

#include <cstdint>

#include "host/vqobject.h"

class HyTexSetFile;

constexpr int32_t HYFBO_POINTS = 18;
constexpr int32_t HYFBO_DEPTH = 16;
constexpr int32_t HYFBO_STENCIL = 17;

class HyFBOFrameBuffer : public VqObject {
public:
    explicit HyFBOFrameBuffer(HyTexSetFile* colour = nullptr, HyTexSetFile* depth = nullptr,
                              HyTexSetFile* stencil = nullptr);
    ~HyFBOFrameBuffer() override;

    // Colour points below the attachment limit, 16 depth, 17 stencil; others are logged and ignored.
    int32_t SetAttachment(int32_t index, HyTexSetFile* texture);
    int32_t ClearAttachment(int32_t index);
    // Attaches what changed (cube face 0-5 of cube-map colour textures, else 2D) and sets the draw
    // buffers; a frame buffer with nothing attached and nothing changed is not bound.
    int32_t Bind(int32_t cubeFace = -1);
    int32_t Unbind();
    void ApplyDrawBuffers();

    int32_t m_boundName[HYFBO_POINTS];
    HyTexSetFile* m_attachment[HYFBO_POINTS];
    uint32_t m_fboName = 0;
    int32_t m_iDirty = 1;
    int32_t m_iDrawBufferCount = 0;
    uint32_t m_drawBuffers[16] = {};
    // Times it was bound to be drawn into: what its attachments hold may have changed since a
    // count read before.
    uint32_t m_uBinds = 0;

private:
    bool ValidIndex(int32_t index) const;
};

// The number of usable colour attachments (read from GL once, at most 16; 0 before).
int32_t HyFBOMaxColourAttachments();

class HyPBuffer : public VqObject {
public:
    // A pbuffer of the size with a context sharing objects with the main one (the context current
    // at construction). One GLX cannot make leaves the object unusable (reported to the error hook).
    HyPBuffer(int32_t width, int32_t height, int32_t depthBits = 16);
    ~HyPBuffer() override;
    int32_t MakeCurrent();

    unsigned long m_pbuffer = 0;
    void* m_context = nullptr;
    int32_t m_iWidth, m_iHeight;
};

// A render environment's pbuffer target: its colour and depth textures and the pbuffer they are
// drawn through (mode 0; other modes have none).
struct HyEnvPBufferTarget {
    HyTexSetFile* colour = nullptr;
    HyTexSetFile* depth = nullptr;
    int32_t mode = 0;
    HyPBuffer* pbuffer = nullptr;
};
class HyEnv;
// Keeps the pbuffer while the colour target and mode stay; textures get their storage. 1.
int32_t HyEnvSetPBufferTarget(HyEnv* env, HyTexSetFile* colour, HyTexSetFile* depth, int32_t mode);

int32_t HyPBufferRestoreMain();       // when a pbuffer is current
int32_t HyPBufferRestoreMainAlways(); // whatever is current
HyPBuffer* HyPBufferGetCurrent();

// The copies: 0 when the colour object has no texture.
int32_t HyCopyToTextures(HyTexSetFile* colour, HyTexSetFile* depth, HyPBuffer* pbuffer);
int32_t HyFinishPBufferRender(HyTexSetFile* colour, HyTexSetFile* depth, int32_t copyOnly);
int32_t HyBeginPBufferRender(HyTexSetFile* colour, HyTexSetFile* depth, unsigned long drawable, void* context,
                             int32_t copyOnly);
