// hyobjects.h -- graphics objects: the object base, texture objects, render environments with
// their render-state and matrix stacks, immediate primitives, screen size and debug text
#pragma once

#include <cstdint>

#include "framework/object/vqobject.h"
#include "graphics/core/jbmatrix.h"

constexpr uint32_t HY_TAG_HTSF = VqTag("HTSF");

// Texture format codes.
constexpr uint32_t HYTEX_FORMAT_RGBA = 0xF2000004u;
constexpr uint32_t HYTEX_FORMAT_PLANE = 0xF2000010u;

class HyBase : public VqObject {
public:
    explicit HyBase(uint32_t tag) : VqObject(tag) {}
    // The owner lets the object go.
    virtual void MarkUsed();
    int32_t GetState() const { return m_iState; }

protected:
    int32_t m_iState = 1;
};

// A texture record begins with the GL texture name.
struct HyTexRecord {
    uint32_t glName;
    int32_t width;
    int32_t height;
    uint32_t format;
};

class HyTexSetFile : public HyBase {
public:
    // One texture of the size and format; a texture that cannot be made leaves the error bit.
    HyTexSetFile(int32_t width, int32_t height, uint32_t format, const void* data);
    ~HyTexSetFile() override;
    const HyTexRecord* GetRecord() const { return &m_record; }

private:
    HyTexRecord m_record = {};
};

// Render state of an environment.
struct HyAttr {
    uint32_t flags;
    uint8_t blendMode;
    uint8_t filter;
    uint16_t priority;
    uint32_t sortGroup;
    // flags = (flags AND keep) OR set; the previous flags.
    static uint32_t SetFlags(HyAttr* attr, uint32_t keep, uint32_t set);
};

constexpr int HYENV_STACK = 16;

class HyEnv {
public:
    HyEnv();
    static void PushAttr(HyEnv* env);
    // The current render-state block, made the environment's own before a change.
    static HyAttr* UniqueAttr(HyEnv* env);
    static void PopAttr(HyEnv* env);
    static jbMatrix* GetMatrix(HyEnv* env);
    static void PushMatrix(HyEnv* env);
    static void PopMatrix(HyEnv* env);
    static void LoadMatrix(HyEnv* env, const jbMatrix* m);

    void* frameBuffer = nullptr;
    HyAttr attrs[HYENV_STACK];
    int attrTop = 0;
    jbMatrix matrices[HYENV_STACK];
    int matrixTop = 0;
};

// The current render environment and its frame buffer.
HyEnv* HyGetCurrentEnv();
void* HyGetCurrentFrameBuffer();
void HySetCurrentEnv(HyEnv* env, void* frameBuffer);

// Vertex of a textured primitive; colour with alpha in the top byte.
struct HyPrimVertex {
    float x, y, z, u, v;
    uint32_t color;
};
static_assert(sizeof(HyPrimVertex) == 24);

int HyPrimBegin();
void HyPrimSetFormat(int kind, int blend);
void HyPrimSetModeBitsHi(int bits);
void HyPrimSetTexture(const HyTexSetFile* texture);
void HyPrimAddVertices(const void* vertices, int count, int kind, const float* matrix);
void HyPrimEnd();

float HyGetScreenWidth();
float HyGetScreenHeight();
void HySetScreenSize(float width, float height);

void HyDebugTextPush();
void HyDebugTextPop();
void HySetDebugColor(uint32_t rgba);
void HySetDebugFontSize(int size);
