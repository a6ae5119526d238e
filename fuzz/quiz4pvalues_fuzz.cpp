// quiz4pvalues_fuzz.cpp -- libFuzzer target: any bytes as a run of 12-byte quiz messages from the
// other cabinets of a four-player party, each applied to the six quizzes whose seats answer at
// once or in turn (avoid, count, turn survival, bluffing, divide, bomb) and followed by a frame;
// every stored selection, mask, doubt and result stays one the boards can hold
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/amanojaku4p.h"
#include "quiz/modes4p/bombpressing4p.h"
#include "quiz/modes4p/dividealike4p.h"
#include "quiz/modes4p/tatoudoubt4p.h"
#include "quiz/modes4p/tatouturn4p.h"
#include "quiz/modes4p/tsumikasane4p.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/amanojaku.h"
#include "quiz/rules/dividealike.h"
#include "quiz/rules/tatoudoubt.h"
#include "quiz/rules/tatouturn.h"
#include "quiz/rules/tsumikasane.h"

namespace {

bool Held(int32_t v, bool ok) { return v == -1 || ok; }

void Check(CQuiz4PAmanojaku* a, CQuiz4PTsumikasane* t, CQuiz4PTatouTurn* u, CQuiz4PTatouDoubt* d, CQuiz4PDivideAlike* v,
           CQuiz4PBombPressing* b)
{
    for (int32_t m = 0; m < 4; m++) {
        const bool ok =
            (a->m_pSystem == nullptr ||
             Held(a->m_pSystem->m_iSelectID[m], a->m_pSystem->IsPick(a->m_pSystem->m_iSelectID[m]))) &&
            (t->m_pSystem == nullptr ||
             Held(t->m_pSystem->m_iSelectID[m], t->m_pSystem->IsMask(t->m_pSystem->m_iSelectID[m]))) &&
            (u->m_pSystem == nullptr ||
             Held(u->m_pSystem->m_iSelectID[m], u->m_pSystem->IsSelection(u->m_pSystem->m_iSelectID[m]))) &&
            (d->m_pDoubtSystem == nullptr ||
             (Held(d->m_pDoubtSystem->m_iSelectID[m], d->m_pDoubtSystem->IsMask(d->m_pDoubtSystem->m_iSelectID[m])) &&
              d->m_pDoubtSystem->m_iDoubtSelectID[m] >= -1 && d->m_pDoubtSystem->m_iDoubtSelectID[m] <= 3)) &&
            (v->m_pDivideSystem == nullptr ||
             (Held(v->m_pDivideSystem->m_iSelectID[m],
                   v->m_pDivideSystem->IsSelection(v->m_pDivideSystem->m_iSelectID[m])) &&
              v->m_pDivideSystem->m_iSelectDoubleUp[m] >= -1 && v->m_pDivideSystem->m_iSelectDoubleUp[m] <= 1)) &&
            (b->BMember(m) == nullptr || (b->BMember(m)->m_iParam >= 0 && b->BMember(m)->m_iParam <= 4 &&
                                          b->BMember(m)->m_ChoiceText.GetLength() < ANSWERPANEL_TEXT_MAX));
        if (!ok) {
            __builtin_trap();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        const int32_t seed = int32_t(size);
        auto* avoid = new CQuiz4PAmanojaku(scene.Top(), 1000000, seed, 0);
        auto* count = new CQuiz4PTsumikasane(scene.Top(), 1000000, seed + 1, 0);
        auto* turn = new CQuiz4PTatouTurn(scene.Top(), 1000000, seed + 2, 0);
        auto* bluff = new CQuiz4PTatouDoubt(scene.Top(), 1000000, seed + 3, 0);
        auto* divide = new CQuiz4PDivideAlike(scene.Top(), 1000000, seed + 4, 0);
        auto* bomb = new CQuiz4PBombPressing(scene.Top(), 1000000, seed + 5, 0);
        for (size_t at = 0; at + 12 <= size; at += 12) {
            int32_t w[3];
            memcpy(w, data + at, sizeof w);
            QuizComm m;
            m.Unpack(w);
            avoid->ApplyReceived(m);
            count->ApplyReceived(m);
            turn->ApplyReceived(m);
            bluff->ApplyReceived(m);
            divide->ApplyReceived(m);
            bomb->ApplyReceived(m);
            scene.Frame();
            Check(avoid, count, turn, bluff, divide, bomb);
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto add = [&](int32_t code, int32_t sender, int32_t a, int32_t b) {
        int32_t w[3];
        WzFuzzParty4P::PackQuiz(w, code, sender, a, b);
        seed.append(reinterpret_cast<const char*>(w), sizeof w);
    };
    // Selections, masks, doubts and double-ups of the remote human, good and off the board; the
    // bomb's result codes and choice; a member out of range.
    add(3, 1, 1, 2);
    add(3, 1, 1, 0x15);
    add(4, 1, 1, 0);
    add(4, 1, 1, 1);
    add(3, 1, 1, 254);
    add(3, 1, 7, 3);
    add(3, 1, 2, 1 << 12);
    add(2, 1, 0, 0);
    add(5, 1, 3, 0);
    add(4, 1, 1, 99);
    WzFuzzSeed("values.bin", seed);
}
