// animscene_bench.cpp -- one frame (update, draw pass, step) of a scene whose layer keeps 1,000
// node instances alive, each running two modules (speed receiver and background colour) on a
// quad object; side by side with the same instances without modules and with 100 instances
#include <benchmark/benchmark.h>

#include <cstdint>

#include "anim/core/spritequad.h"
#include "anim/core/track.h"
#include "anim/scene/animatorfamily.h"
#include "anim/scene/layerinstance.h"
#include "anim/scene/pof0.h"
#include "tools/anim/animwriter.h"

namespace {

CSpriteBase* MakeQuad(const AnimNodeRecord*) { return new CSpriteQuad(); }

void BM_SceneFrame(benchmark::State& state)
{
    const auto instances = static_cast<float>(state.range(0));
    // Any non-zero value adds both modules: the 2 in the argument rows is just their number, and 1
    // would give the same chain.
    const bool modules = state.range(1) != 0;
    AnimRuntimeScope runtime(16u << 20);
    auto* handlers = new CAnimHandlerRegistry();
    Anim_SetHandlerRegistry(handlers);
    auto* nodes = new CAnimNodeRegistry(4096);
    // AnimDesc_Node below is given the same 8; change the two together.
    nodes->Add(MakeQuad, [] { return 8u; });
    Anim_SetNodeRegistry(nodes);
    auto* registry = new CAnimModuleRegistry();
    Anim_RegisterModule(registry, AnimBgColour_Create, AnimBgColour_Type);
    Anim_RegisterModule(registry, AnimSpeedInput_Create, AnimSpeedInput_Type);

    std::vector<AnimModuleDesc> chain;
    if (modules) {
        chain = {AnimDesc_Module(ANIMMOD_TYPE_SPEED_INPUT, 0.0f, -1.0f),
                 AnimDesc_Module(ANIMMOD_TYPE_BG_COLOUR, 0.0f, -1.0f)};
    }
    AnimNodeDesc node = AnimDesc_Node(1, 8, {AnimDesc_Motion(-1, chain)});
    node.rec.countMinNear = instances;
    AnimDataDesc d;
    d.scenes = {AnimDesc_Scene(0.0f, -1.0f, {AnimDesc_Layer(1, 0x001, {node})})};
    AnimBytes image = AnimScene_Build(d);
    auto* set = new CAnimDataSet(image.data(), static_cast<uint32_t>(image.size()));
    auto* track = new CAnimTrack(1.0f);
    track->Bind(set, 0, nullptr, registry);
    // This first frame runs before the timed loop, so creating the instances is not part of the
    // measured frames.
    track->Update(1.0f); // the emission
    track->Draw();
    track->Step();
    for (auto _ : state) {
        track->Update(1.0f);
        track->Draw();
        track->Step();
    }
    // One item is one instance in one frame: 1000 instances over 50 iterations count as 50,000
    // items, so rows of different size compare per instance.
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    // The track goes before the set and the module registry it was bound to, and the node and
    // handler registries are cleared as the current ones before they are deleted. The benchmark
    // library may call this function several times for one row, so each call has to undo its own
    // set-up.
    delete track;
    delete set;
    Anim_ForgetFixed(image.data());
    Anim_ClearNodeRegistry();
    Anim_ClearHandlerRegistry();
    delete registry;
    delete nodes;
    delete handlers;
}

} // namespace

BENCHMARK(BM_SceneFrame)
    ->ArgNames({"instances", "modules"})
    ->Args({1000, 2})
    ->Args({1000, 0})
    ->Args({100, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
