// drawstate.cpp -- draw state words and the draw statistics totals
#include "graphics/hystate.h"

#include "graphics/hychunk.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbnode.h"
#include "graphicscore/jbrecord.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

uint32_t g_wordA = 0;
uint32_t g_wordB = 0;
uint32_t g_modeField = 0;
uint32_t g_modeCompanion = 0;
uint32_t g_firstPass = 0;
uint32_t g_objectDraw = 0;
jbDrawStats g_stats = {};

} // namespace

// Keeps all bits and sets none. The core's setter returns the state after the change, so this
// reads it unmodified.
jbStateFlags HyGetStateFlags() { return jbSetStateFlags(~0u, ~0u, 0, 0); }

void HySetDrawWordA(uint32_t keep, uint32_t set) { g_wordA = (g_wordA & keep) | set; }
uint32_t HyGetDrawWordA() { return g_wordA; }
void HySetDrawWordB(uint32_t value) { g_wordB = value; }
uint32_t HyGetDrawWordB() { return g_wordB; }

void HySetModeField(uint32_t first, uint32_t second)
{
    // Both values are cut to two bits, the first going to bits 16-17 and the second to bits 18-19.
    // For 5 and 6 that leaves 1 and 2, which gives 0x90000.
    g_modeField = (first & 3u) << 16 | (second & 3u) << 18;
    g_modeCompanion = 0;
}

uint32_t HyGetModeField() { return g_modeField & 0xF0000u; }
uint32_t HyGetModeCompanion() { return g_modeCompanion; }
void HySetFirstPassWord(uint32_t value) { g_firstPass = value; }
uint32_t HyGetFirstPassWord() { return g_firstPass; }
void HySetObjectDrawWord(uint32_t value) { g_objectDraw = value; }
uint32_t HyGetObjectDrawWord() { return g_objectDraw; }

// A null out is allowed: nothing is copied and null comes back.
jbDrawStats* HyStatsGet(jbDrawStats* out)
{
    if (out) {
        *out = g_stats;
    }
    return out;
}

int32_t HyStatsGetCounter4() { return g_stats.vertices; }
void HyStatsClear() { g_stats = {}; }

void HyAddStats(const jbDrawStats* s)
{
    if (!s) {
        return;
    }
    g_stats.models += s->models;
    g_stats.groups += s->groups;
    g_stats.nodes += s->nodes;
    g_stats.skinMatrices += s->skinMatrices;
    g_stats.vertices += s->vertices;
    g_stats.primitives += s->primitives;
    g_stats.entries += s->entries;
    g_stats.materials += s->materials;
    g_stats.textureStages += s->textureStages;
}

// Builds the skin matrices from nodes->world into nodes->skin, draws with them, then adds the
// model to the totals. Without a model or pose it returns before touching anything.
void HyDrawObjectWithMatrices(const HyModelData* data, jbPoseBuffer* nodes, const jbMatrix* matrix)
{
    const jbModel* model = data ? data->object : nullptr;
    if (!model || !nodes) {
        return;
    }
    // A local copy: the environment's mode bits are merged in for this draw and the core's own
    // flags stay as they were.
    jbStateFlags f = HyGetStateFlags();
    if (const HyEnv* env = HyGetCurrentEnv()) {
        const uint64_t mode3 = env->GetDrawMode3();
        f.low |= env->GetDrawMode2() | uint32_t(mode3);
        f.high |= uint32_t(mode3 >> 32);
    }
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    jbMakeSkinMatrices(nodes->skin, model, nodes->world, matrix ? matrix : &identity);
    // Without a current GL context the draw is skipped, but the skin matrices are already filled
    // in and the statistics below still count the model.
    if (glXGetCurrentContext() != nullptr) {
        jbDrawModelMeshes(model, nodes->skin, nodes->drawFlags, g_wordA, f.low, f.high);
    }
    jbDrawStats drawn = {};
    jbCountModelStats(nullptr, &drawn, model, 0, nodes->drawFlags, g_wordA);
    HyAddStats(&drawn);
}
