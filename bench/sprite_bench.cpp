// sprite_bench.cpp -- CSpritePlayer::Evaluate of a 64-element scene, three levels deep (4 roots x 3
// x 4, every track animated), beside the same 64 quads as one flat level and beside the bare key
// track evaluations of those elements: the ratios show what the walk and the transforms add
#include <benchmark/benchmark.h>

#include "anim/sprite/spriteplayer.h"
#include "tools/sprite/dblkwriter.h"

namespace {

struct Scene {
    explicit Scene(const DblkScene& s)
        : chartBytes(DblkChart(DblkSampleChart())), sceneBytes(DblkSceneBlock(s)),
          chart(chartBytes.data(), chartBytes.size()), scene(sceneBytes.data(), sceneBytes.size())
    {
        player.SetCellChart(&chart);
        player.SetAnimation(&scene);
        player.SetSkipHidden(0); // as the game's sprites play
        player.BindElements();
    }
    DblkBytes chartBytes, sceneBytes;
    CCellChart chart;
    CSpriteScene scene;
    CSpritePlayer player;
};

// Owners evaluate when the frame changed: step through the clip.
float NextFrame(float f) { return f + 0.75f < 60.0f ? f + 0.75f : 0.0f; }

void Evaluate(benchmark::State& state, const DblkScene& s)
{
    Scene sc(s);
    float frame = 0;
    for (auto _ : state) {
        frame = NextFrame(frame);
        sc.player.SetFrame(frame);
        benchmark::DoNotOptimize(sc.player.Evaluate(0));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * sc.player.GetElementCount());
}

void BM_EvaluateThreeLevels(benchmark::State& state) { Evaluate(state, DblkSampleTree(4, 3, 4)); }

void BM_EvaluateFlat(benchmark::State& state)
{
    DblkScene s = DblkSampleTree(64, 0, 0);
    Evaluate(state, s);
}

void BM_TracksOnly(benchmark::State& state)
{
    Scene sc(DblkSampleTree(4, 3, 4));
    const CSpriteClip* clip = SpriteScene_GetClip(&sc.scene, 0);
    const CSpritePartList* parts = &SpriteScene_GetLayout(&sc.scene, 0)->m_Parts;
    float frame = 0;
    for (auto _ : state) {
        frame = NextFrame(frame);
        for (int32_t i = 0; i < clip->m_iCount; i++) {
            const CElementTracks* a = &SpriteClip_GetElementAnim(clip, i)->Tracks();
            SpriteElementValues v{};
            for (int32_t t = kTrackPosX; t <= kTrackScaleY; t++) {
                FloatTrack_Evaluate(static_cast<const CFloatTrack*>(a->Track(t)), &v.x, frame);
            }
            ColorTrack_Evaluate(&a->m_Color, &v.colour, frame);
            IntTrack_Evaluate(&a->m_Hide, &v.hide, frame);
            CellTrack_Evaluate(&a->m_Cell, &v.cell, &v.texture, &sc.chart, &SpritePartList_Get(parts, i)->m_CellRefs,
                               frame);
            for (const CColorTrack& c : a->m_Corner) {
                ColorTrack_Evaluate(&c, &v.colour, frame);
            }
            for (const CIntTrack& u : a->m_User) {
                IntTrack_Evaluate(&u, &v.hide, frame);
            }
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * clip->m_iCount);
}

} // namespace

BENCHMARK(BM_EvaluateThreeLevels);
BENCHMARK(BM_EvaluateFlat);
BENCHMARK(BM_TracksOnly);
BENCHMARK_MAIN();
