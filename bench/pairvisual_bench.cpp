// pairvisual_bench.cpp -- CPU time of one frame of the doubles hidden-word visual quiz at its
// busiest: the buzzer phase with all 200 cover panels of the word board turning, the four seat
// controllers rolling their press times, the mode's update and draw queued into the layers and
// rendered; registered in render_bench beside BM_BusyFrame, so the ratio is what this quiz costs
// against a busy frame of plain sprites and text
#include <benchmark/benchmark.h>

#include <memory>

#include "panelwriter.h"
#include "quiz/modes4p/doubles/pairvisual.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "tools/devdata/ruleboardsdata.h"

namespace {

struct BusyVisual {
    BusyVisual()
    {
        wzbank::Drive d; // the development data's boards and buzzer displays
        wzdev::AddRuleBoardBanks(&d);
        env.Panels().UseBanks(d);
        env.Game().m_MyMemberNo = 0;
        Game_SetGameType(7);
        g_pGameParam = new GameParam();
        g_pGameParam->W_HrmkWordEfct_Tbl[0][0] = 1; // the panel effect
        env.Panels().TypingDict(QuizPack::DevTypingDict());
        QuizPack::Question q;
        q.texts[0] = "四字熟語です。";
        q.choices = {{0x60001, -1, 0, "前半の二文字|焼肉|やきにく"},
                     {0x70001, -1, 0, "後半の二文字|定食|ていしょく"},
                     {0x30000, -1, 0, ""}};
        env.Questions({q}, {9});
        env.Panels().Mgr()->m_iQuizKind = 35;
        env.SetQuizKind(35);
        QuizMgr_CreateSubObject(35);
        mode = new CQuizPairVisual(env.Mode(), 1000000, 1000, 0);
        for (int i = 0; i < 200 && mode->GetState() != VISUAL_BUZZ; i++) {
            env.Step();
        }
        // Every panel of both halves in its turn, looping; every seat rolling its time.
        for (auto& half : mode->m_Board.m_Panel) {
            for (CSprite& p : half) {
                p.SetVisible(1);
                p.SetClip(3);
                p.SetLoop(1);
                p.SetAutoHide(0);
            }
        }
        mode->SendMemberEvent(PVIS_EV_PRESS_SHOWN, 0, 0, 0);
    }
    ~BusyVisual()
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    modes4ptest::FourEnv env{0, {1, 2, 2, 2}, 1};
    CQuizPairVisual* mode = nullptr;
};

void BM_PairVisualFrame(benchmark::State& state)
{
    BusyVisual b;
    for (auto _ : state) {
        b.mode->m_fTimeLeft = 900.0f; // the buzzer phase half run, and it stays there
        for (int32_t m = 0; m < 4; m++) {
            b.mode->VMember(m)->m_iTimeStep = 1;
        }
        b.mode->Update();
        b.mode->Draw();
        DrawLayer_RenderAll(-1);
        DrawLayer_BeginFrame();
    }
    int32_t turning = 0; // panels with their animation, shown in the turn
    for (auto& half : b.mode->m_Board.m_Panel) {
        for (CSprite& p : half) {
            turning += p.GetAnimation() != nullptr && p.IsVisible() && p.GetClip() == 3 ? 1 : 0;
        }
    }
    state.counters["state"] = b.mode->GetState();
    state.counters["panels turning"] = turning;
}
BENCHMARK(BM_PairVisualFrame)->Unit(benchmark::kMillisecond);

} // namespace
