// hytexture.h -- texture objects: HyTexture (a texture set) and HyTexSetFile (one texture)
#pragma once

#include <cstdint>

#include "graphics/objects/hybase.h"

constexpr uint32_t HY_TAG_HTSF = VqTag("HTSF");

// Texture format codes.
constexpr uint32_t HYTEX_FORMAT_RGBA = 0xF2000004u;
constexpr uint32_t HYTEX_FORMAT_PLANE = 0xF2000010u;

// Minimal: a texture set as an identity; its units and images come later.
class HyTexture {
public:
    int32_t m_iCount = 1;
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
    // A texture with no image (an identity for callers that only pass it on).
    HyTexSetFile() : HyBase() { m_uTag = HY_TAG_HTSF; }
    // One texture of the size and format; a texture that cannot be made (or made without an object
    // manager) is unusable.
    HyTexSetFile(int32_t width, int32_t height, uint32_t format, const void* data);
    ~HyTexSetFile() override;
    const HyTexRecord* GetRecord() const { return &m_record; }

private:
    HyTexRecord m_record = {};
};
