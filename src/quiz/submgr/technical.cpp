// technical.cpp -- kind 10's sub-manager: the two technical reveal patterns of a match
#include "quiz/submgr/technical.h"

#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/submgr/internal/subparts.h"

namespace {
constexpr int32_t kNoSwitch = 99999;
constexpr int32_t kColumns = 5;
// Column i of the weight table stands for this pattern.
constexpr int32_t kPatterns[kColumns] = {0, 2, 3, 4, 5};

// The league's weights (a league outside 0-5 reads row 0, logged by the getter).
void ReadWeights(int32_t w[kColumns])
{
    const int32_t league = Game_GetGameLeague();
    for (int32_t i = 0; i < kColumns; i++) {
        w[i] = GameParam_GetHayaoshiTechParam(league, i);
    }
}

int32_t Sum(const int32_t w[kColumns])
{
    int32_t s = 0;
    for (int32_t i = 0; i < kColumns; i++) {
        s += w[i];
    }
    return s;
}

// A weighted column; 0 when the draw passes every weight.
int32_t DrawColumn(const int32_t w[kColumns], int32_t sum)
{
    int32_t r = int32_t(jbRandomInt(uint32_t(sum)));
    for (int32_t i = 0; i < kColumns; i++) {
        if (r < w[i]) {
            return i;
        }
        r -= w[i];
    }
    return 0;
}
} // namespace

CTechnicalSubMgr::CTechnicalSubMgr(PnTask* parent) : CQuizSubMgr(parent)
{
    m_iSwitchQuiz = subparts::IsFourPlayerGame() ? 2 : 3;
}

CQuizSubMgr* CTechnicalSubMgr::Create(PnTask* parent, int32_t) { return new CTechnicalSubMgr(parent); }

int32_t CTechnicalSubMgr::Command(int32_t code, int32_t a, int32_t)
{
    if (code == 0) {
        DrawPatterns(a);
    }
    return -1;
}

int32_t CTechnicalSubMgr::Query(int32_t code, int32_t a, int32_t b)
{
    switch (code) {
    case 12:
        if (m_iFirstPattern == m_iSecondPattern) {
            return kNoSwitch;
        }
        if (b != 0) {
            m_iSwitchQuiz = b;
            return b;
        }
        return m_iSwitchQuiz;
    case 13: {
        const int32_t q = subparts::IsFourPlayerGame() ? GameMgr2_GetQuizNo() : GameMgr_GetQuizNo();
        return q + a < m_iSwitchQuiz ? m_iFirstPattern : m_iSecondPattern;
    }
    default: return -1;
    }
}

void CTechnicalSubMgr::DrawPatterns(int32_t seed)
{
    m_iSeed = seed;
    // Every cabinet draws from the same seed; the shared stream goes on as if untouched.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    int32_t w[kColumns];
    ReadWeights(w);
    int32_t sum = Sum(w);
    const int32_t first = sum > 0 ? DrawColumn(w, sum) : 0;
    ReadWeights(w);
    w[first] = 0;
    sum = Sum(w);
    const int32_t second = sum > 0 ? DrawColumn(w, sum) : first;
    m_iFirstPattern = kPatterns[first];
    m_iSecondPattern = kPatterns[second];
    if (m_iFirstPattern == m_iSecondPattern) {
        if (m_iFirstPattern == 0) {
            m_iSecondPattern = 1;
        }
    } else {
        if (m_iFirstPattern == 0 && jbRandomInt(100) < 50) {
            m_iFirstPattern = 1;
        }
        if (m_iSecondPattern == 0 && jbRandomInt(100) < 50) {
            m_iSecondPattern = 1;
        }
    }
    jbSetRandomSeed(saved);
}
