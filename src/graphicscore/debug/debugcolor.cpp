// debugcolor.cpp -- reproducible flat colours of the debug display modes and their plain GL state
#include <cstdlib>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"

using jbimpl::Gl;

namespace {

// Sets the current GL colour from an index, from a mesh's number of blend indices or from a hash
// of integers, and puts the fixed-function pipeline into a plain state for debug drawing. The
// number colours turn their input into a seed, reseed the C library's generator and draw the
// channels from rand. Equal inputs thus give equal colours with the same library, but the
// program's shared rand sequence is changed as a side effect.
constexpr uint32_t kSeedMultiplier = 0x3AD3C18Fu;
// Brings a draw into 0..1 where RAND_MAX is 2^31 - 1; a smaller RAND_MAX would give darker
// colours.
constexpr float kRandScale = 4.656613e-10f; // 2^-31

constexpr float kIndexColors[8][3] = {
    {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1},
};
constexpr float kFormatColors[5][3] = {
    {0, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 0},
};

float RandChannel() { return static_cast<float>(std::rand()) * kRandScale; }

void ColorFromSeed(uint32_t seed)
{
    std::srand(seed);
    // Separate statements fix the order of the draws. As arguments of one call they could be
    // evaluated in any order, and the channels could change places.
    const float r = RandChannel();
    const float g = RandChannel();
    const float b = RandChannel();
    Gl().glColor3f(r, g, b);
}

void FormatColor(int i)
{
    // More than four blend indices per vertex shows as four (the most the paths blend).
    Gl().glColor3fv(kFormatColors[i < 0 ? 0 : i > 4 ? 4 : i]);
}

} // namespace

void jbDebugColorByIndex(uint32_t index) { Gl().glColor3fv(kIndexColors[index < 8 ? index : 7]); }

void jbDebugColorByVertexFormat(const jbMeshEntry* entry)
{
    if (entry->kind & kJbEntryMesh) {
        const jbMesh* mesh = static_cast<const jbMesh*>(entry->data);
        // Stays 0, shown as blue, if no index stream is found; if there are several, the last one
        // counts.
        int components = 0;
        for (int32_t i = 0; i < mesh->streamCount; ++i) {
            if (mesh->streams[i].kind == kJbStreamIndices) {
                components = mesh->streams[i].components;
            }
        }
        FormatColor(components);
        return;
    }
    if (entry->kind & kJbEntryTupleMeshMask) {
        const jbTupleMesh* mesh = static_cast<const jbTupleMesh*>(entry->data);
        // Keeps bits 9 to 13 of the kind: 1027 (0x403) leaves 0x400 and shows yellow. A value with
        // no case, such as 0x2000, leaves the current colour alone.
        switch (static_cast<uint32_t>(mesh->arrays[0].kind) & 0x3E00) {
        case 0: FormatColor(0); break;
        case 0x200: FormatColor(1); break;
        case 0x400: FormatColor(2); break;
        case 0x800: FormatColor(3); break;
        case 0x1000: FormatColor(4); break;
        default: break;
        }
    }
}

void jbDebugColorFromInt(int32_t a) { ColorFromSeed(static_cast<uint32_t>(a) * kSeedMultiplier); }

void jbDebugColorFromInt2(int32_t a, int32_t b)
{
    // Unsigned arithmetic wraps, where signed overflow would be undefined: a = 5, b = -1 gives 35
    // + 0xFFFFFFFF = 34 before the multiplication.
    ColorFromSeed((static_cast<uint32_t>(a) * 7u + static_cast<uint32_t>(b)) * kSeedMultiplier);
}

void jbDebugColorFromInt3(int32_t a, int32_t b, int32_t c)
{
    ColorFromSeed((static_cast<uint32_t>(a) * 10007u + static_cast<uint32_t>(b) * 7u + static_cast<uint32_t>(c)) *
                  kSeedMultiplier);
}

void jbDebugColorFromInts(int32_t count, const uint32_t* values)
{
    // An empty list leaves these at 0, so it sets black and does not touch the generator.
    uint32_t red = 0, green = 0, blue = 0, seed = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The seed carries over from value to value, so what a value adds depends on those before
        // it.
        seed ^= values[i] * kSeedMultiplier;
        std::srand(seed);
        seed ^= static_cast<uint32_t>(std::rand());
        seed ^= static_cast<uint32_t>(std::rand()) << 10;
        seed ^= static_cast<uint32_t>(std::rand()) << 20;
        // Draws are never negative, so the XOR keeps the top bit clear and the scaled channel
        // stays in the same range as a single draw.
        red ^= static_cast<uint32_t>(std::rand());
        green ^= static_cast<uint32_t>(std::rand());
        blue ^= static_cast<uint32_t>(std::rand());
    }
    Gl().glColor3f(static_cast<float>(red) * kRandScale, static_cast<float>(green) * kRandScale,
                   static_cast<float>(blue) * kRandScale);
}

void jbSetColor4f(float r, float g, float b, float a) { Gl().glColor4f(r, g, b, a); }

void jbDisableExtraTexCoordArrays()
{
    // Unit 0 keeps its array. Unit 3 is left as the active client unit, so code that sets texture
    // coordinates next must select its own unit.
    for (int unit = 1; unit <= 3; ++unit) {
        Gl().glClientActiveTexture(GL_TEXTURE0 + unit);
        Gl().glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void jbSetPlainDebugState()
{
    Gl().glDisable(GL_CULL_FACE);
    Gl().glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    Gl().glDisable(GL_VERTEX_PROGRAM_TWO_SIDE_ARB);
    Gl().glDisable(GL_LIGHTING);
    jbApplyFog(0);
    Gl().glDepthMask(GL_TRUE);
    Gl().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Gl().glDisable(GL_COLOR_MATERIAL);
    Gl().glEnable(GL_BLEND);
    Gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Gl().glBlendEquation(GL_FUNC_ADD);
    Gl().glDisable(GL_COLOR_LOGIC_OP);
    Gl().glDisable(GL_ALPHA_TEST);
    Gl().glEnable(GL_DEPTH_TEST);
    // Fragments at the same depth as a surface already drawn still pass.
    Gl().glDepthFunc(GL_LEQUAL);
    jbBindDefaultShader();
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Gl().glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
}
