// pairtsumikasane_member.cpp -- the stacking quiz's seat controller (a CPU seat's answer time,
// hit flags and pick counts, drawn from the seat seed) and the simulated selection of a turn
//
// Both draw from the shared generator and leave it as they found it: the seat seed for the
// parameters, the controller's own pick state (0 at every question) for the picks. So every
// cabinet simulates the same selections without exchanging them.
#include <vector>

#include "app/misc/random.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/doubles/pairtsumikasane.h"

namespace {
// CPU parameters: the chance (percent) of a miss in a first and a second turn, the largest pick
// counts of the two turns.
constexpr int32_t kParamMiss1 = 129, kParamMiss2 = 130, kParamPicks1 = 131, kParamPicks2 = 132;
constexpr int32_t kTimeLow = 800, kTimeHigh = 1400; // 1/100 s

// 1 + a draw below the largest count; one pick without a positive count.
int32_t DrawPicks(int32_t largest) { return largest > 0 ? int32_t(jbRandomInt(uint32_t(largest))) + 1 : 1; }
} // namespace

CQuizPairTsumikasaneMember::~CQuizPairTsumikasaneMember() = default;

void CQuizPairTsumikasaneMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                       int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_iAnswerTime = WzMisc::RandomRange(kTimeLow, kTimeHigh);
    CpuParam_SetSeat(seat);
    m_bCpuHit1 = int32_t(jbRandomInt(100)) >= CpuParam_GetInt(kParamMiss1) ? 1 : 0;
    m_bCpuHit2 = int32_t(jbRandomInt(100)) >= CpuParam_GetInt(kParamMiss2) ? 1 : 0;
    m_iCpuPicks1 = DrawPicks(CpuParam_GetInt(kParamPicks1));
    m_iCpuPicks2 = DrawPicks(CpuParam_GetInt(kParamPicks2));
    m_iTurnVariant = int32_t(jbRandomInt(3));
    jbSetRandomSeed(saved);
}

void CQuizPairTsumikasaneMember::Update() { CQuiz4PMember::Update(); }
void CQuizPairTsumikasaneMember::Draw() { CQuiz4PMember::Draw(); }
int32_t CQuizPairTsumikasaneMember::OnEvent(int32_t, int32_t, int32_t, int32_t) { return 0; }

void CQuizPairTsumikasane::CpuPick(CQuizPairTsumikasaneMember* m, int32_t pair, int32_t t)
{
    if (m == nullptr || pair < 0 || pair > 1) {
        return;
    }
    const bool first = t == 1;
    const bool hit = (first ? m->m_bCpuHit1 : m->m_bCpuHit2) != 0;
    const int32_t n = first ? m->m_iCpuPicks1 : m->m_iCpuPicks2;
    std::vector<int32_t> right, wrong;
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        if (m_aPick[pair][i] == 0) {
            (ChoiceCorrect(i) ? right : wrong).push_back(i);
        }
    }
    const bool untouched = int32_t(right.size() + wrong.size()) == m_iChoiceCount;
    int32_t* marks = m_aPick[pair];
    // k draws from a list, each taken element replaced by the list's last.
    auto drawOut = [](std::vector<int32_t>& list) {
        const size_t r = jbRandomInt(uint32_t(list.size()));
        const int32_t c = list[r];
        list[r] = list.back();
        list.pop_back();
        return c;
    };
    auto take = [&](std::vector<int32_t>& list, int32_t k) {
        for (int32_t j = 0; j < k && !list.empty(); j++) {
            marks[drawOut(list)] = t;
        }
    };
    auto joined = [&] {
        std::vector<int32_t> list = right;
        list.insert(list.end(), wrong.begin(), wrong.end());
        return list;
    };
    const uint64_t saved = jbSetRandomSeed(m->m_qCpuRandom);
    if (wrong.empty()) {
        take(right, n);
    } else if (untouched && hit) {
        take(right, n);
    } else if (untouched) {
        const bool single = wrong.size() == 1;
        take(wrong, 1);
        if (single) {
            take(right, n - 1);
        } else {
            drawOut(wrong); // set aside: a first miss never takes every wrong choice
            std::vector<int32_t> rest = joined();
            take(rest, n - 1);
        }
    } else if (hit) {
        take(right.empty() ? wrong : right, right.empty() ? 1 : n);
    } else {
        take(wrong, 1);
        std::vector<int32_t> rest = joined();
        take(rest, n - 1);
    }
    m->m_qCpuRandom = jbSetRandomSeed(saved);
}
