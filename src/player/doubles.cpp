// doubles.cpp -- the doubles pair's rank, levels and promotion missions, the compatibility level,
// and the rewards of a doubles match (worked out, then applied)
//
// Pair level L = PairRank x 10 + PairRankLv: ranks 0-6 have ten levels each, rank 7 ("star") up to
// level 9998. A level whose mission requirement is non-zero is left only by winning that many
// games in a row.
#include "app/config/configmgr.h"
#include "gameparam/gameparam.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"
#include "player/playerservices.h"

namespace {

// Keeps a doubles pair's standing and turns one match into rewards. CalcDoublesResult first
// records the match, then fills m_DoublesEval and the experience and power fields;
// ApplyDoublesResult later books those values on the card, the pair points and the love points.
// The pair's Licence links the two halves: while it is non-zero a mission runs, pair points stand
// still, and match results go to MissionResult instead. The calculation also raises counters and
// claims bonuses, so it should run once per match, before the apply step.
constexpr int32_t kNeedMissing = 1999999999;
constexpr int32_t kStarRank = 7;
constexpr uint32_t kStarLevelMax = 9998;

// Keeps table values that serve as divisors from being zero or negative.
int32_t AtLeastOne(int32_t v) { return v > 0 ? v : 1; }

// Whether the current level carries a mission (rank 7: every p-th level, p = star value 1).
bool IsMissionLevel(const ServDoublesData& d)
{
    if (d.PairRank < kStarRank) {
        return ServDoublesData::MissionRequirement(d.GetLevel()) != 0;
    }
    // Lv + 2 is the same number as level - 68 in MissionRequirement, so both must change together.
    // With p = 5 the mission levels are 3, 8, 13 and so on; p = 0 makes each star level one.
    const int32_t p = GameParam_GetW_PairRankStar(1);
    return p == 0 || (int64_t(d.PairRankLv) + 2) % p == 0;
}

} // namespace

int32_t ServDoublesData::LevelNeed() const
{
    // The need is a running total of PairPt at which the level is left, not the points of that
    // level alone.
    if (PairRank < kStarRank) {
        return GameParam_GetW_PairRankUpNeed(GetLevel());
    }
    return GameParam_GetW_PairRankUpNeedOver(int32_t(PairRankLv));
}

void ServDoublesData::RecomputePairRank()
{
    // Rebuilds rank and level from PairPt alone, counting up from zero while the need is met. With
    // needs of 10 (l + 1), 250 points pass 25 levels and give rank 2, level 5. Missions are not
    // looked at here, so the caller has to hold PairPt back at a mission level.
    PairRank = PairRankLv = 0;
    // Seventy steps reach the star rank and 9998 more its last level, 10068 in all, so the bound
    // leaves room for the full climb.
    for (int32_t step = 0; step < 10069 && int64_t(PairPt) >= LevelNeed(); ++step) {
        if (PairRank == kStarRank && PairRankLv >= kStarLevelMax) {
            break;
        }
        ++PairRankLv;
        // In the star rank the level is not carried over and simply goes on counting.
        if (PairRank < kStarRank && PairRankLv >= 10) {
            ++PairRank;
            PairRankLv = 0;
        }
    }
}

int32_t ServDoublesData::MissionRequirement(int32_t level)
{
    if (level < 70) {
        return GameParam_GetW_PairRankUpMission(level);
    }
    const int32_t p = AtLeastOne(GameParam_GetW_PairRankStar(1));
    const int32_t b = AtLeastOne(GameParam_GetW_PairRankStar(2));
    const int32_t d = AtLeastOne(GameParam_GetW_PairRankStar(3));
    const int32_t s = GameParam_GetW_PairRankStar(4) > 0 ? GameParam_GetW_PairRankStar(4) : 0;
    // Level 70, the first star level, gives t = 2. With p = 4, b = 2, d = 8 and s = 1, level 80
    // gives t = 12, a multiple of 4, and asks for 2 + 1 x (12 / 8) = 3 wins.
    const int32_t t = level - 68;
    return t % p != 0 ? 0 : int32_t(int64_t(b) + int64_t(s) * (t / d));
}

void ServDoublesData::StartMission()
{
    // A running mission is left alone, streak included. The requirement is read for the stored
    // rank and level, so these must still be those of the mission level.
    if (Licence == 0) {
        LicenceWinConti = 0;
        Licence = uint32_t(MissionRequirement(GetLevel()));
    }
}

void ServDoublesData::AddPairPoints(int32_t delta, int32_t noMissionOnFirstLevel)
{
    if (Licence != 0) {
        return;
    }
    // A loss of points may lower rank and level; missions are not checked on the way down. A delta
    // of 0 also ends here and just rebuilds the rank.
    if (delta <= 0) {
        PairPt = int64_t(PairPt) + delta < 0 ? 0 : uint32_t(int64_t(PairPt) + delta);
        RecomputePairRank();
        return;
    }
    int64_t remaining = delta;
    // Gains climb one level at a time so that no mission level is jumped. From 25 points, +100
    // with needs of 30 and 40 goes to 30 with 95 left, then to 40, where a mission on level 3
    // stops it.
    for (int32_t step = 0; step < 10059; ++step) {
        const bool first = step == 0 && noMissionOnFirstLevel;
        // After a passed mission the first step must not meet the same mission again. The huge
        // need makes the whole sum fit at once, and RecomputePairRank then moves the pair on: 40 +
        // 1 = 41 leaves level 3.
        const int64_t need = first ? kNeedMissing : LevelNeed();
        const bool mission = !first && IsMissionLevel(*this);
        const int64_t sum = int64_t(PairPt) + remaining;
        if (sum < need) {
            PairPt = uint32_t(sum);
            RecomputePairRank();
            return;
        }
        PairPt = uint32_t(need < 0 ? 0 : need);
        remaining = sum - need;
        // The rank is deliberately not rebuilt here: PairPt now equals the need, so
        // RecomputePairRank would already move the pair to the next level, and StartMission would
        // read that level's requirement.
        if (mission) {
            StartMission(); // the points beyond the mission level are lost
            return;
        }
        RecomputePairRank();
    }
}

int32_t ServDoublesData::MissionResult(int32_t result)
{
    // Returns 1 for passed, 0 for still running and -1 for failed. A draw neither adds to the
    // streak nor breaks it. Licence stays set; MissionPassed or MissionFailed clears it.
    if (result == 1) {
        IncTo(LicenceWinConti, uint32_t(1999999999));
        return LicenceWinConti >= Licence ? 1 : 0;
    }
    return result == 2 ? 0 : -1;
}

void ServDoublesData::MissionPassed()
{
    // Must be cleared before the points are added, since AddPairPoints returns at once while
    // Licence is set.
    Licence = 0;
    const int32_t gauge = GameParam_GetW_PairRankMsnGauge(0);
    AddPairPoints(gauge > 0 ? gauge : 1, 1);
}

void ServDoublesData::MissionFailed()
{
    Licence = 0;
    const int32_t gauge = GameParam_GetW_PairRankMsnGauge(1);
    // The pair stands exactly on the need, so at least one point has to go: 40 becomes 39, the
    // level stays 3, and reaching 40 again starts the mission anew.
    AddPairPoints(gauge < 0 ? gauge : -1, 0);
}

int32_t ServDoublesData::AddLovePoints(int32_t points, int32_t store)
{
    // Returns the level-ups gained; with store 0 it is a trial that leaves the pair unchanged.
    // With a need of 10, 7 points plus 25 use 3, 10 and 10, which gives 3 levels and leaves 2
    // points.
    const int64_t need = GameParam_GetW_AisyoUpNeed(0) > 0 ? GameParam_GetW_AisyoUpNeed(0) : 10;
    int64_t pt = LovePt;
    int64_t level = LoveLevel;
    int64_t left = points;
    int32_t ups = 0;
    bool stopped = false;
    while (pt + left >= need) {
        left -= need - pt;
        pt = 0;
        ++level;
        ++ups;
        // Either limit ends the climb, and LovePt then stays at the 0 set above.
        if (level >= 99998 || ups >= 999) {
            level = level > 99998 ? 99998 : level;
            stopped = true;
            break;
        }
    }
    if (!stopped) {
        pt = pt + left < need ? pt + left : need;
        // Negative points can empty the current level but do not lower LoveLevel.
        pt = pt < 0 ? 0 : pt;
    }
    if (store) {
        LovePt = uint32_t(pt);
        LoveLevel = uint32_t(level);
    }
    return ups;
}

int32_t ServDoublesData::LoveCoefficient(int32_t value)
{
    int32_t a = 10;
    // Walks down from row 4 and keeps the last row whose threshold is still at or above value,
    // stopping at the first that is not. With thresholds 50 and 20 in rows 4 and 3, a value of 30
    // takes row 4 and 60 keeps the default 10.
    for (int32_t n = 4; n >= 0 && GameParam_GetW_AisyoPtKeisu(n, 0) >= value; --n) {
        a = GameParam_GetW_AisyoPtKeisu(n, 1);
    }
    return a != 0 ? a : 1;
}

// --- the match's rewards --------------------------------------------------------------------------

namespace {

// 0, 1-9, 10-49: the rival pair's ranking position band, -1 when none.
int32_t PositionBand(int32_t position)
{
    // The band is also an index: it picks the defeat counter and is added to the first row of the
    // pair-point, experience and power bonuses, so a new band needs entries in each.
    if (position == 0) {
        return 0;
    }
    if (position >= 1 && position <= 9) {
        return 1;
    }
    return position >= 10 && position <= 49 ? 2 : -1;
}

// The threshold i (0-4) a count equals, or 5 for a non-zero multiple of threshold 5; -1 none.
int32_t ThresholdIndex(int32_t c, int32_t (*table)(int32_t, int32_t))
{
    // Exact thresholds come first, so a count that is also a multiple of the repeat value keeps
    // its own row. Counts between thresholds earn nothing.
    for (int32_t i = 0; i < 5; ++i) {
        if (c == table(0, i)) {
            return i;
        }
    }
    const int32_t every = table(0, 5);
    return c != 0 && every > 0 && c % every == 0 ? 5 : -1;
}

// An empty seat counts as a CPU, so a partner found human here is also not null.
bool IsCpuShown(const CPlayerData* p) { return p == nullptr || p->GetShownPlayerType() == PLAYERTYPE_CPU; }

} // namespace

// The match as the doubles result sees it.
struct CPlayerData::DoublesMatch {
    int32_t result; // 0 lost, 1 won, 2 drawn
    bool win;
    int32_t vsCpu;        // 1 against a CPU pair
    uint64_t gamesBefore; // doubles games before this one
    int32_t band;         // the rival pair's position band, -1 none
    int32_t ownGap;       // the own pair's rank gap
};

void CPlayerData::CalcDoublesResult()
{
    const PlayerServices& svc = PlayerSvc();
    PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    if (svc.isOfflineMode() || s.SpPlayerId != 0) {
        return;
    }
    int32_t r = m_iResult2;
    // The corrected value is written back because ApplyDoublesResult reads m_iResult2 again for
    // the mission.
    if (r != 0 && r != 1 && r != 2) {
        r = 0;
        m_iResult2 = 0;
    }
    DoublesMatch m = {r, r == 1, 0, 0, -1, 0};
    // Comes first: the outside-partner bonus below tests the count that this call has just raised.
    RecordDoublesMatch(&m);
    m.band = PositionBand(svc.rivalPairRank());
    m.ownGap = svc.ownPairRankGap();
    if (m.win) {
        CountDoublesDefeats(m);
    }
    CalcPairPoints(m);
    CalcLoveSum();
    CalcDoublesBase();
    CalcDoublesBonus(m);

    // Copied before the rate is applied, so the shown power leaves the pro-ranking increase out.
    m_iPowBaseShown = m_iPowBase;
    m_iPowBonusShown = m_iPowBonus;
    ApplyProRankingRate();

    const DoublesEval& e = m_DoublesEval;
    const bool win = m.win;
    // The two entries mirror each other: a win logs 1 and 2, a loss 2 and 1, a draw 0 and 0.
    svc.addPlayLog(111, 0, win ? 1 : r == 0 ? 2 : 0, 0, 0);
    svc.addPlayLog(111, 1, win ? 2 : r == 0 ? 1 : 0, 0, 0);
    // During a mission the pair points are not credited, so 0 is logged.
    svc.addPlayLog(112, 0, m_ServData.m_DoublesData.Licence != 0 ? 0 : int64_t(e.PositionBonus) + e.PairPoints, 0, 0);
    svc.addPlayLog(113, 0, e.LoveSum, 0, 0);
}

// The month's work, the result in the pair's and the player's records, an outside partner.
void CPlayerData::RecordDoublesMatch(DoublesMatch* m)
{
    const PlayerServices& svc = PlayerSvc();
    ServDoublesData& d = m_ServData.m_DoublesData;
    ServDoublesPlData& pl = m_ServData.m_DoublesPlData;
    int32_t workId = 0;
    const int32_t work = svc.evalMonthlyWork(this, &workId);
    // Work 4 counts any doubles match, work 5 a win.
    if (work == 4 || (work == 5 && m->win)) {
        CountMonthlyWork(workId);
    }
    // Taken before AddResult, so that 0 means the pair's first match; CalcDoublesBonus relies on
    // it. Widened first so the sum cannot wrap at 32 bits.
    m->gamesBefore = uint64_t(d.Win) + d.Lose + d.Draw;
    m->vsCpu = svc.isVsCpuPair() ? 1 : 0;
    d.AddResult(m->result, m->vsCpu);
    pl.AddResult(m->result, m_iResult, m->vsCpu);
    if (svc.isOutsidePartner()) {
        IncSat(pl.OutsidePair);
    }
}

// The kinds of rival pair a win defeated.
void CPlayerData::CountDoublesDefeats(const DoublesMatch& m)
{
    const PlayerServices& svc = PlayerSvc();
    ServDoublesPlData& pl = m_ServData.m_DoublesPlData;
    if (m.ownGap != 0) {
        IncSat(pl.DefeatKakuue);
    }
    // The order follows the bands of PositionBand.
    uint32_t* const defeated[3] = {&pl.DefeatChampPair, &pl.DefeatTop10Pair, &pl.DefeatRankerPair};
    if (m.band >= 0) {
        IncSat(*defeated[m.band]);
    }
    if (svc.isRivalPairOnStreak()) {
        IncSat(pl.DefeatZekkouPair);
    }
    if (svc.isSameLook(2, 3)) {
        IncSat(pl.DefeatPairLook);
    }
    const CPlayerData* a = svc.playerDataByPos2(2);
    const CPlayerData* b = svc.playerDataByPos2(3);
    const int32_t relation = svc.rivalRelation();
    // Empty seats are caught here, so the shop comparison below is reached with two real players.
    const bool plainCpuRival = a == nullptr || b == nullptr || a->IsPlainCpu() || b->IsPlainCpu();
    // The relation comes from another cabinet's profile: only 0-5 name a counter.
    if (!m.vsCpu && relation >= 0 && relation <= 5 && !plainCpuRival && !svc.isDifferentShopPlayer(a, b)) {
        IncSat(pl.DefeatRelation[relation]);
    }
}

// The pair points of the result by the pair's rank, with the rank-gap and position bonuses.
void CPlayerData::CalcPairPoints(const DoublesMatch& m)
{
    DoublesEval& e = m_DoublesEval;
    // The tables order their columns loss, draw, win, unlike result, where 1 is a win and 2 a
    // draw.
    const int32_t column = m.win ? 2 : m.result == 2 ? 1 : 0;
    const int32_t rank = int32_t(m_ServData.m_DoublesData.PairRank);
    int32_t points = m.vsCpu ? GameParam_GetW_ComPairPt(rank, column) : GameParam_GetW_HumPairPt(rank, column);
    e.PositionBonus = 0;
    if (m.win && m.ownGap > 0) {
        // Gaps of 1 to 5 use rows 4 to 8, and larger gaps share row 8. A win worth 12 with a gap
        // of 2 adds row 5; if that holds 4, the pair gets 16.
        points += GameParam_GetW_BonusPairPt(3 + (m.ownGap < 5 ? m.ownGap : 5));
    }
    if (m.result == 0 && PlayerSvc().rivalPairRankGap() != 0) {
        points += GameParam_GetW_BonusPairPt(12);
    }
    if (m.win && m.band >= 0) {
        e.PositionBonus = GameParam_GetW_BonusPairPt(9 + m.band);
    }
    e.PairPoints = points;
}

// The love (match) points: the match's own, the same look, the touches, the love events.
void CPlayerData::CalcLoveSum()
{
    DoublesEval& e = m_DoublesEval;
    int64_t love = e.LoveMatch;
    if (PlayerSvc().isSameLook(0, 1)) {
        love += GameParam_GetW_BonusAisyoPtOther(2);
        CConfigMgr::CountPairLookBonus();
    }
    int32_t touch = 0;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t t = GameParam_GetW_BonusAisyoPtTouch(0, i);
        // A later row replaces an earlier one instead of adding to it, so thresholds should rise
        // along the table. A threshold of 0 marks a row as unused.
        if (t != 0 && e.TouchCount >= t) {
            touch = GameParam_GetW_BonusAisyoPtTouch(1, i);
        }
    }
    love += touch;
    // Row 2 is missing because it belongs to the same-look bonus above.
    static constexpr int8_t kLoveEvent[3] = {1, 3, 4};
    for (int32_t i = 0; i < 3; ++i) {
        if (e.LoveEvent[i]) {
            love += GameParam_GetW_BonusAisyoPtOther(kLoveEvent[i]);
        }
    }
    e.LoveSum = int32_t(love);
}

// Experience and power of the placing (power from rank 40 on), raised for a VIP card.
void CPlayerData::CalcDoublesBase()
{
    const int32_t place = PlayerRange(m_iResult, 0, 3);
    int64_t expBase = GameParam_GetW_1234Exp(place);
    int64_t powBase = 0;
    if (m_iRankAtStart >= 40) {
        // Ranks 40 to 49 use rows 0 to 9; from rank 50 on row 0 is used.
        powBase = GameParam_GetW_1234Pow(m_iRankAtStart < 50 ? m_iRankAtStart - 40 : 0, place);
    }
    if (IsVip()) {
        const int32_t factor = GameParam_GetVipCardParam2(1);
        // The factor is in tenths: 15 turns 100 into 150. Zero and negative values are left as
        // they are.
        expBase = expBase > 0 ? expBase * factor / 10 : expBase;
        powBase = powBase > 0 ? powBase * factor / 10 : powBase;
    }
    m_iExpBase = int32_t(expBase);
    m_iPowBase = int32_t(powBase);
}

// The special-challenge and weekly points, then the fifteen bonus kinds: count, experience,
// power (power only on pro ranks).
void CPlayerData::CalcDoublesBonus(const DoublesMatch& m)
{
    const PlayerServices& svc = PlayerSvc();
    const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    const ServDoublesPlData& pl = m_ServData.m_DoublesPlData;
    DoublesEval& e = m_DoublesEval;
    const bool win = m.win;
    const int32_t band = m.band, ownGap = m.ownGap;
    const bool pro = s.RankV3 >= 40;
    int64_t expBonus = 0, powBonus = 0;
    m_iPowFixed = 0;
    const int32_t event = TakeSpChallengeBonus();
    if (pro) {
        powBonus += event;
        // The fixed part is what ApplyProRankingRate and the pro-ranking points leave out. The
        // weekly points are paid on pro ranks only.
        m_iPowFixed += event;
        const int32_t weekly = m_WeeklyList.SumPoints();
        powBonus += weekly;
        m_iPowFixed += weekly;
    } else {
        expBonus += event;
    }

    const CPlayerData* partner = svc.playerDataByPos2(1);
    const CPlayerData* seat0 = svc.playerDataByPos2(0);
    const bool partnerHuman = !IsCpuShown(partner);
    const int32_t n0 = svc.bonusCount0();
    int32_t bravo = -1;
    for (int32_t i = 3; i >= 0 && bravo < 0; --i) {
        bravo = m_iBravoCount >= GameParam_GetW_BravoBonus(0, i) ? i : -1;
    }
    const int32_t inner = ThresholdIndex(m_aPairModeWords[1], GameParam_GetW_InnerPartnerBonus);
    const int32_t outer = ThresholdIndex(int32_t(pl.OutsidePair), GameParam_GetW_OuterPartnerBonus);
    const bool sameShopPair = svc.isPartnerSameShop() && m.gamesBefore == 0 && seat0 != nullptr &&
                              seat0->m_iUserId != 0 && partner != nullptr && partner->m_iUserId != 0;
    struct Kind {
        int32_t count, exp, pow;
    };
    // Is -1 when n0 is 0; the rows below test n0 before using it.
    const int32_t nIndex = (n0 < 4 ? n0 : 4) - 1;
    // The position in this array is the bonus kind. Kinds 7 to 9 take their counts from
    // m_aBonusCount, and kind 7 alone multiplies its values by the count; elsewhere a non-zero
    // count just switches a flat amount on.
    const Kind kinds[15] = {
        {n0 > 0 ? n0 : 0, n0 > 0 ? GameParam_GetW_BonusExpKeisu(nIndex) : 0, 0},
        {n0 > 0 ? n0 : 0, 0, n0 > 0 ? GameParam_GetW_OtherBonusPow(nIndex) : 0},
        {win && band >= 0, win && band >= 0 ? GameParam_GetW_BonusExpKeisu(4 + band) : 0, 0},
        {win && band >= 0, 0, win && band >= 0 ? GameParam_GetW_OtherBonusPow(4 + band) : 0},
        {m_iBravoCount, bravo >= 0 ? GameParam_GetW_BravoBonus(1, bravo) : 0,
         bravo >= 0 ? GameParam_GetW_BravoBonus(2, bravo) : 0},
        {win && ownGap != 0, GameParam_GetW_OtherBonusExp(1), GameParam_GetW_OtherBonusPow(8)},
        {win && ownGap == 0, GameParam_GetW_OtherBonusExp(0), GameParam_GetW_OtherBonusPow(7)},
        {m_aBonusCount[7], GameParam_GetW_OtherBonusExp(2) * m_aBonusCount[7],
         GameParam_GetW_OtherBonusPow(9) * m_aBonusCount[7]},
        {m_aBonusCount[8], GameParam_GetW_OtherBonusExp(3), GameParam_GetW_OtherBonusPow(10)},
        {m_aBonusCount[9], GameParam_GetW_OtherBonusExp(4), GameParam_GetW_OtherBonusPow(11)},
        {win && partnerHuman && pro && svc.partnerRank() < 40, GameParam_GetW_OtherBonusExp(5),
         GameParam_GetW_OtherBonusPow(12)},
        {win && partnerHuman && s.RankV3 >= 20 && s.RankV3 <= 39 && svc.partnerRank() < 20,
         GameParam_GetW_OtherBonusExp(5), GameParam_GetW_OtherBonusPow(12)},
        {sameShopPair && inner >= 0, inner >= 0 ? GameParam_GetW_InnerPartnerBonus(1, inner) : 0,
         inner >= 0 ? GameParam_GetW_InnerPartnerBonus(2, inner) : 0},
        {svc.isOutsidePartner() && outer >= 0, outer >= 0 ? GameParam_GetW_OuterPartnerBonus(1, outer) : 0,
         outer >= 0 ? GameParam_GetW_OuterPartnerBonus(2, outer) : 0},
        {win && e.SpecialFlag != 0 && svc.isSpecialWin(), GameParam_GetW_OtherBonusExp(6),
         GameParam_GetW_OtherBonusPow(13)},
    };
    for (int32_t k = 0; k < 15; ++k) {
        const Kind& kind = kinds[k];
        const bool counts = kind.count != 0;
        e.BonusExp[k] = counts ? kind.exp : 0;
        e.BonusPow[k] = counts && pro ? kind.pow : 0;
        if (k != 7 && k != 8 && k != 9) {
            m_aBonusCount[k] = kind.count;
        }
        expBonus += e.BonusExp[k];
        powBonus += e.BonusPow[k];
    }
    m_iExpBonus = int32_t(expBonus);
    m_iPowBonus = int32_t(powBonus);
}

void CPlayerData::ApplyDoublesResult()
{
    PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    if (PlayerSvc().isOfflineMode() || s.SpPlayerId != 0) {
        return;
    }
    const int64_t powAll = int64_t(m_iPowBase) + m_iPowBonus;
    // Asked before the gain below, which can change the rank and licence that ProRankingRuns looks
    // at.
    if (ProRankingRuns()) {
        m_ServData.m_ProRanking.AddPoint(int32_t(powAll - m_iPowFixed));
    }
    const int32_t expAll = int32_t(int64_t(m_iExpBase) + m_iExpBonus);
    // During an examination the player gets the experience but no power on the card.
    if (s.Licence != 0) {
        m_ICCardData.AddExp(expAll);
        m_iLicenceOutcome = m_ICCardData.SettleLicence(true);
    } else {
        ApplyRankGain(expAll, int32_t(powAll));
    }

    ServDoublesData& d = m_ServData.m_DoublesData;
    DoublesEval& e = m_DoublesEval;
    const uint32_t levelBefore = d.PairRank * 10 + d.PairRankLv;
    e.MissionOutcome = 0;
    // A match either moves the mission or brings pair points, not both. Outcome 0 leaves the
    // mission running.
    if (d.Licence != 0) {
        e.MissionOutcome = d.MissionResult(m_iResult2);
        if (e.MissionOutcome == 1) {
            d.MissionPassed();
            CConfigMgr::CountLadderStep(1);
        } else if (e.MissionOutcome == -1) {
            d.MissionFailed();
            CConfigMgr::CountLadderStep(0);
        }
    } else {
        d.AddPairPoints(e.PositionBonus + e.PairPoints, 0);
    }
    // Compares whole levels, so a drop from rank 2 level 0 (20) to rank 1 level 9 (19) counts.
    if (d.PairRank * 10 + d.PairRankLv < levelBefore) {
        CConfigMgr::CountPairRankDown();
    }
    e.LoveLevelUps = d.AddLovePoints(e.LoveSum);
}
