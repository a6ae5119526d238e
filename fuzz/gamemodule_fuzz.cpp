// gamemodule_fuzz.cpp -- the game's module kinds over parameter blocks from the input: one or two
// kinds with fuzzed block words and key lists laid out validly by the scene writer, fed fuzzed
// parameter channels and played for 40 frames with the light sets, post filter, glare and layer
// fog present. Nothing may read outside the scene data, write into it, or hang.
#include <cstdint>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/modules/testing/moduleharness.h"
#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/module_scene.h"
#include "graphics/hyobjects.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"

namespace {

const uint32_t kWords[] = {0,          1,          2,          3,          5,          7,          98,
                           99,         100,        0x3F800000, 0x42C80000, 0xBF800000, 0x7FC00000, 0x7F800000,
                           0xFF800000, 0xFFFFFFFF, 0x80000000, 99999,      1003,       0xFFFFFFFD};

struct World {
    // The members below are built before this body runs, so root and layerRoot already exist when
    // their addresses are passed on.
    World()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        CameraMgr_Create();
        LightSet_Create(&root);
        PostFilter_Create(&root);
        Glare_Create(&root);
        LayerFog_Create(&root);
        harness = new AnimModuleHarness();
        GameModules_Register(harness->Registry());
        Anim_SetCurrentRoot(&layerRoot);
    }
    // Must stay declared before root, whose initializer takes its address.
    PnTaskSystem tasks;
    PnTask root{&tasks};
    AnimModuleHarness* harness;
    CAnimLayerRoot layerRoot{-1, 8};
};

void Run(const uint8_t* data, size_t size)
{
    // Built by the first input and shared by those that follow, so whatever a run leaves in the
    // managers carries over to the next one.
    static World w;
    AnimModuleHarness& h = *w.harness;
    WzFuzzInput in(data, size);
    uint32_t typeCount = 0;
    const AnimModuleFactory* types = GameModules_GetFactories(&typeCount);
    std::vector<AnimModuleDesc> chain;
    // Pick adds the byte modulo 2 to 1, so a zero byte means one module, as the seeds rely on.
    const int count = in.Pick(1, 2);
    for (int i = 0; i < count; ++i) {
        // The table must not be empty: Pick divides by hi - lo + 1, which would be 0.
        const uint32_t type = types[in.Pick(0, static_cast<int>(typeCount) - 1)].type();
        // The second time runs from -1 to 29 (byte 30 gives 29.0, byte 0 gives -1.0), so it can
        // fall below the first.
        AnimModuleDesc m = AnimModuleHarness::Module(type, {}, static_cast<float>(in.Pick(0, 3)),
                                                     static_cast<float>(in.Pick(0, 30)) - 1.0f, in.Byte() & 1u);
        WzFuzzModuleBlock(in, kWords, 20, 2, &m);
        chain.push_back(m);
    }
    h.node.kind = in.Pick(0, 1) ? 0 : 8;
    AnimMatrix_Identity(&h.parent);
    // A chain that does not load ends the input here, before the frames index its modules.
    if (!h.Load(chain, in.Pick(0, 1))) {
        return;
    }
    // Picked a second time, so the frames may run under another node kind than the load did. A
    // zero byte, or input used up, gives 8.
    h.node.kind = in.Pick(0, 1) ? 0 : 8;
    const float steps[] = {1.0f, 1.0f, 0.0f, 2.0f, 0.5f};
    for (int frame = 0; frame < 40; ++frame) {
        // One byte drives three choices: bit 7 sends a parameter, bit 0 picks the module, and the
        // value modulo 5 picks the step. 0x85 (133) sends to module 1 of two and steps by 2.0.
        // Once the input is used up, b is 0: no parameter, step 1.0, and all 40 frames still run.
        const uint8_t b = in.Byte();
        if (b & 0x80) {
            // The low 16 bits become a finite value from -128 to just under 128: 0 gives -128.0,
            // 0x8000 gives 0.0.
            const float v =
                static_cast<float>(static_cast<int32_t>(WzFuzzModuleWord(in, kWords) & 0xFFFF) - 0x8000) / 256.0f;
            h.At((b & 1) % h.Count())->OnInput(in.Pick(-1, 12), v);
        }
        // The range exceeds 256 values, so Pick reads two bytes here; a zero word gives -200.
        h.parent.m[12] = static_cast<float>(in.Pick(-200, 200));
        h.Frame(steps[b % (sizeof(steps) / sizeof(steps[0]))]);
    }
    // The harness outlives this input, so its chain is cleared before the next one loads.
    h.Clear();
}

// Writes choices in the order Run reads them, so a change to the reads there needs the same change
// here.
struct Seed : WzFuzzModuleSeed {
    // A module: the type, an open window from 0, then its block words and keys at word 14 (the
    // screen rectangle's key set).
    void Module(uint32_t type, const std::vector<uint32_t>& words, std::vector<std::vector<uint32_t>> keys = {})
    {
        uint32_t n = 0;
        const AnimModuleFactory* f = GameModules_GetFactories(&n);
        // Stores the type's position in the factory table, not its code, because Run picks by
        // index. Reordering or inserting factories makes saved seeds select other types.
        Pick(WzFuzzTypeIndex(f, n, type));
        Pick(0);
        Pick(30);
        Pick(0);
        Block(words, keys.empty() ? std::vector<List>{} : std::vector<List>{{14, std::move(keys)}});
    }
};

constexpr auto* F = &WzFuzzFloatBits;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Longer inputs are skipped whole, not cut, before the world is built.
    if (size > 2048) {
        return 0;
    }
    Run(data, size);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzModuleSeeds<Seed> seeds(48, 53);
    auto add = [&](const char* name, auto build) {
        seeds.Add(name, [&](Seed& s) {
            // Run reads the module count first, so this byte must precede anything build writes.
            s.Pick(0); // one module
            build(s);
        });
    };
    add("axis_lock.bin", [](Seed& s) { s.Module(5080, {2, 1}); });
    add("post_effect_dof.bin", [](Seed& s) { s.Module(5001, {5}); });
    add("fog.bin", [](Seed& s) { s.Module(400, {}); });
    add("parallel_marker.bin", [](Seed& s) { s.Module(371, {99, F(1.0f)}); });
    add("ambient_set.bin", [](Seed& s) { s.Module(5054, {3, 0, F(0.2f), F(0.3f), F(0.4f)}); });
    add("panel.bin", [](Seed& s) {
        s.Module(5023,
                 {3, 0, 1, 0, 0, 0, 0, 0, F(1), F(1), F(0.1f), F(0.1f), F(0.9f), F(0.9f), F(1), F(1), F(1), F(1), 1});
    });
    add("rect.bin", [](Seed& s) {
        // The only seed that passes keys: one key of 20 words, attached at word 14.
        s.Module(5021, {0, 0, 1, 0, 0, F(-0.25f), 0, 0, 0xFFFFFFFF, 0, 0, 0, F(1), F(1), 0, 0},
                 {{F(50),  F(50),  100,    40,     F(100), F(100), F(20), F(20), 0, 30,
                   F(255), F(255), F(255), F(255), F(0),   F(0),   F(0),  F(0),  0, 30}});
    });
    add("voice.bin", [](Seed& s) { s.Module(5055, {1102, 99, F(2.0f), 3, 0xFFFFFFFF}); });
    add("seat_avatar.bin", [](Seed& s) { s.Module(5050, {1, 1, F(0.5f)}); });
    add("texture_swap.bin", [](Seed& s) { s.Module(810003, {0, 0, 0, 40}); });
    seeds.Write();
}
