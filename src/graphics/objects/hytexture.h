// hytexture.h -- texture objects: HyTexture (a texture set) and HyTexSetFile (one texture)
#pragma once

#include <cstdint>

// Minimal: identities only; the texture units, their images and GL textures come later.
class HyTexture {
public:
    int32_t m_iCount = 1;
};

class HyTexSetFile {
public:
    uint32_t m_uGlName = 0;
};
