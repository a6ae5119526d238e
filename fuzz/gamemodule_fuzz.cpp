// gamemodule_fuzz.cpp -- the game's module kinds over parameter blocks from the input: one or two
// kinds with fuzzed block words and key lists laid out validly by the scene writer, fed fuzzed
// parameter channels and played for 40 frames with the light sets, post filter, glare and layer
// fog present. Nothing may read outside the scene data, write into it, or hang.
#include <cstdint>
#include <cstring>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/modules/testing/moduleharness.h"
#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "graphics/objects/hyobjects.h"
#include "render/gamemodules.h"
#include "render/render.h"

namespace {

const uint32_t kWords[] = {0,          1,          2,          3,          5,          7,          98,
                           99,         100,        0x3F800000, 0x42C80000, 0xBF800000, 0x7FC00000, 0x7F800000,
                           0xFF800000, 0xFFFFFFFF, 0x80000000, 99999,      1003,       0xFFFFFFFD};

uint32_t Word(WzFuzzInput& in)
{
    const uint8_t b = in.Byte();
    if (b < 0xC0) {
        return kWords[b % (sizeof(kWords) / sizeof(kWords[0]))];
    }
    return static_cast<uint32_t>(in.Word()) | static_cast<uint32_t>(in.Word()) << 16;
}

struct World {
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
    PnTaskSystem tasks;
    PnTask root{&tasks};
    AnimModuleHarness* harness;
    CAnimLayerRoot layerRoot{-1, 8};
};

void Run(const uint8_t* data, size_t size)
{
    static World w;
    AnimModuleHarness& h = *w.harness;
    WzFuzzInput in(data, size);
    uint32_t typeCount = 0;
    const AnimModuleFactory* types = GameModules_GetFactories(&typeCount);
    std::vector<AnimModuleDesc> chain;
    const int count = in.Pick(1, 2);
    for (int i = 0; i < count; ++i) {
        const uint32_t type = types[in.Pick(0, static_cast<int>(typeCount) - 1)].type();
        AnimModuleDesc m = AnimModuleHarness::Module(type, {}, static_cast<float>(in.Pick(0, 3)),
                                                     static_cast<float>(in.Pick(0, 30)) - 1.0f, in.Byte() & 1u);
        const int words = in.Pick(0, 20);
        for (int k = 0; k < words; ++k) {
            const uint32_t v = Word(in);
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
            m.params.insert(m.params.end(), p, p + 4);
        }
        const int lists = words ? in.Pick(0, 4) : 0;
        for (int l = 0; l < lists; ++l) {
            std::vector<std::vector<AnimWord>> keys(in.Pick(0, 2));
            for (auto& key : keys) {
                const int n = in.Pick(1, 20);
                for (int k = 0; k < n; ++k) {
                    key.push_back(static_cast<int32_t>(Word(in)));
                }
            }
            AnimModuleHarness::AddList(&m, static_cast<uint32_t>(in.Pick(0, words - 1)), keys);
        }
        chain.push_back(m);
    }
    h.node.kind = in.Pick(0, 1) ? 0 : 8;
    AnimMatrix_Identity(&h.parent);
    if (!h.Load(chain, in.Pick(0, 1))) {
        return;
    }
    h.node.kind = in.Pick(0, 1) ? 0 : 8;
    const float steps[] = {1.0f, 1.0f, 0.0f, 2.0f, 0.5f};
    for (int frame = 0; frame < 40; ++frame) {
        const uint8_t b = in.Byte();
        if (b & 0x80) {
            const float v = static_cast<float>(static_cast<int32_t>(Word(in) & 0xFFFF) - 0x8000) / 256.0f;
            h.At((b & 1) % h.Count())->OnInput(in.Pick(-1, 12), v);
        }
        h.parent.m[12] = static_cast<float>(in.Pick(-200, 200));
        h.Frame(steps[b % (sizeof(steps) / sizeof(steps[0]))]);
    }
    h.Clear();
}

struct Seed {
    std::vector<uint8_t> bytes;
    void Pick(int index) { bytes.push_back(static_cast<uint8_t>(index)); }
    void Raw(uint32_t v)
    {
        bytes.push_back(0xFF);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    void Module(int typeIndex, std::vector<uint32_t> words, std::vector<std::vector<uint32_t>> keysAtZero = {})
    {
        Pick(typeIndex);
        Pick(0);
        Pick(30);
        Pick(0);
        Pick(static_cast<int>(words.size()));
        for (uint32_t v : words) {
            Raw(v);
        }
        if (!words.empty()) {
            Pick(keysAtZero.empty() ? 0 : 1);
        }
        if (!keysAtZero.empty()) {
            Pick(static_cast<int>(keysAtZero.size()));
            for (const auto& k : keysAtZero) {
                Pick(static_cast<int>(k.size()) - 1);
                for (uint32_t v : k) {
                    Raw(v);
                }
            }
            Pick(14); // the key set word of the screen rectangle
        }
    }
};

uint32_t F(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

int TypeIndex(uint32_t type)
{
    uint32_t n = 0;
    const AnimModuleFactory* f = GameModules_GetFactories(&n);
    for (uint32_t i = 0; i < n; ++i) {
        if (f[i].type() == type) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 2048) {
        return 0;
    }
    Run(data, size);
    return 0;
}

WZ_FUZZ_SEEDS
{
    struct Named {
        const char* name;
        Seed seed;
    };
    std::vector<Named> seeds;
    auto add = [&](const char* name, auto build) {
        Seed s;
        s.Pick(0); // one module
        build(s);
        for (int i = 0; i < 48; ++i) {
            s.bytes.push_back(static_cast<uint8_t>(i * 53));
        }
        seeds.push_back({name, s});
    };
    add("axis_lock.bin", [](Seed& s) { s.Module(TypeIndex(5080), {2, 1}); });
    add("post_effect_dof.bin", [](Seed& s) { s.Module(TypeIndex(5001), {5}); });
    add("fog.bin", [](Seed& s) { s.Module(TypeIndex(400), {}); });
    add("parallel_marker.bin", [](Seed& s) { s.Module(TypeIndex(371), {99, F(1.0f)}); });
    add("ambient_set.bin", [](Seed& s) { s.Module(TypeIndex(5054), {3, 0, F(0.2f), F(0.3f), F(0.4f)}); });
    add("panel.bin", [](Seed& s) {
        s.Module(TypeIndex(5023),
                 {3, 0, 1, 0, 0, 0, 0, 0, F(1), F(1), F(0.1f), F(0.1f), F(0.9f), F(0.9f), F(1), F(1), F(1), F(1), 1});
    });
    add("rect.bin", [](Seed& s) {
        s.Module(TypeIndex(5021), {0, 0, 1, 0, 0, F(-0.25f), 0, 0, 0xFFFFFFFF, 0, 0, 0, F(1), F(1), 0, 0},
                 {{F(50),  F(50),  100,    40,     F(100), F(100), F(20), F(20), 0, 30,
                   F(255), F(255), F(255), F(255), F(0),   F(0),   F(0),  F(0),  0, 30}});
    });
    add("voice.bin", [](Seed& s) { s.Module(TypeIndex(5055), {1102, 99, F(2.0f), 3, 0xFFFFFFFF}); });
    add("seat_avatar.bin", [](Seed& s) { s.Module(TypeIndex(5050), {1, 1, F(0.5f)}); });
    add("texture_swap.bin", [](Seed& s) { s.Module(TypeIndex(810003), {0, 0, 0, 40}); });
    for (const Named& n : seeds) {
        WzFuzzSeed(n.name, n.seed.bytes.data(), n.seed.bytes.size());
    }
}
