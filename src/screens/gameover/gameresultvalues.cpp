// gameresultvalues.cpp -- the game result top's values: the standing at the start of the result,
// the settling of the play (with the Japan-map stamps and their VIP reward), the standing after it,
// the promotion offer and the bonus draws the gold of this play has earned
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "displays/chara/costume.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"

using namespace gameover;

namespace {

// Records the player's standing before a play, settles the play and reads the standing again, so
// that the result can show what changed. InitStartValues must run before SettlePlay: it fills the
// thresholds and start values that UpdateResultValues compares the settled data with.
// UpdateResultValues then works out the promotion offer and draws the prizes into the lottery's
// ring, from which m_GotPrizes is filled. Settling also stores the map stamps, except while a
// stamp reward is pending; GameResult_IsMapStampRewardPending answers that question for callers
// outside the class.
constexpr int64_t kExpLimit = 9999999999;
constexpr int32_t kPowerLimit = 999999;
constexpr uint32_t kCountLimit = 4294967295u;
constexpr int32_t kLastLap = 4;

// Ranks 40 to 49 become 0 to 9 and lower ranks 0, so rank 43 gives 3; the result indexes
// m_ProPowerThresholds.
int32_t ProRankOf(int32_t rank) { return Clamp(rank >= 40 ? rank - 40 : 0, 0, 9); }

// Stays at the limit, since one more step would wrap the unsigned counter to 0.
void Saturate(uint32_t* c) { *c = *c == kCountLimit ? *c : *c + 1; }

// The doubles pair record's five words from its compatibility points on: the points, the level
// (whose rise is the pair's bonus draws), the mission's need and run, the wins.
void PairValues(const CPlayerData* p, int32_t out[5])
{
    const ServDoublesData& d = p->m_ServData.m_DoublesData;
    const uint32_t words[5] = {d.LovePt, d.LoveLevel, d.Licence, d.LicenceWinConti, d.Win};
    for (int32_t i = 0; i < 5; ++i) {
        out[i] = int32_t(words[i]);
    }
}

} // namespace

// Exp clamped into the rank's range below RankV3 39, else into 0 .. 9999999999.
static uint64_t ClampExp(uint64_t exp, int32_t rank, const uint64_t th[41])
{
    // The comparison is unsigned, so a total too large for int64_t becomes the limit instead of a
    // negative number.
    const int64_t v = exp > uint64_t(kExpLimit) ? kExpLimit : int64_t(exp);
    if (rank < 39) {
        const int64_t lo = int64_t(th[rank]);
        const int64_t hi = int64_t(th[rank + 1]) - 1;
        // The upper end is one below the next rank's threshold: with thresholds 1000 and 2000, a
        // total of 2500 gives 1999. Where the table does not rise, the value is pinned to lo.
        return uint64_t(Clamp64(v, lo, hi < lo ? lo : hi));
    }
    return uint64_t(Clamp64(v, 0, kExpLimit));
}

void CV2GameResult::InitStartValues()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr || g_pGameParam == nullptr) {
        return;
    }
    PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    // The flag is set as soon as it is found clear, so the explanation is due once. The league
    // judge page's constructor reads the same flag and no longer finds its own explanation due if
    // it is built after this.
    if (s.IsEtcDispFlag(1) == 0) {
        s.SetEtcDispFlag(1);
        m_iAnswerExplain = 1;
    }
    m_iLicenceStart = Clamp(s.Licence, 0, 10);
    if (s.IsEtcDispFlag(9) == 0 && m_iLicenceStart == 0 && m_iDoubles == 0 && p->m_iBonusRow > 0 &&
        p->m_ICCardData.m_PlayData.PlayNum >= 1) {
        s.SetEtcDispFlag(9);
        m_iShortcutExplain = 1;
    }
    m_iPairInfo = s.IsEtcDispFlag(16) == 0 && m_iDoubles != 0 && !PartnerMatches() ? 1 : 0;
    m_iRankStart = Clamp(s.RankV3, 0, 49);
    m_iLeague = Clamp(s.League, 0, 15);
    m_iProRankStart = ProRankOf(s.RankV3);
    // Must be filled before ClampExp below, which reads the rank's entry and the one after it.
    for (int32_t i = 0; i <= 40; ++i) {
        m_RankThresholds[i] = uint64_t(Clamp64(GameParam_GetRankUpExpForRank(g_pGameParam, i), 0, kExpLimit));
    }
    m_qwExpStart = ClampExp(s.Exp, m_iRankStart, m_RankThresholds);
    m_ProPowerThresholds[0] = 0;
    for (int32_t i = 1; i < 10; ++i) {
        // Shifted by one: entry 3, the power needed at rank 43, comes from argument 2.
        m_ProPowerThresholds[i] = Clamp(GameParam_GetProRankUpPower(TableIndex(i - 1, 0, 9)), 0, kPowerLimit);
    }
    m_iPowerStart = int32_t(Clamp64(s.Power, 0, kPowerLimit));
    if (m_iDoubles != 0 && PartnerMatches()) {
        PairValues(p, m_PairStart);
    }
}

void CV2GameResult::SettlePlay()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        return;
    }
    // A doubles play ends here: it raises none of the result counters below and steps no map
    // stamps.
    if (m_iDoubles != 0) {
        p->CalcDoublesResult();
        p->ApplyDoublesResult();
        return;
    }
    p->CalcGameResult();
    p->ApplyGameResult();
    CConfigMgr::CountGameResult(p->m_iResult);
    CConfigMgr::CountLastResult(); // the play's result code
    for (int32_t seat = 0; seat < 4; ++seat) {
        const CPlayerData* s = Game_GetSeatPlayerData(seat);
        if (s != nullptr && s->m_iPlayerType == PLAYERTYPE_CPU && s->m_iFakeCpu == 1) {
            CConfigMgr::IncCpuMatchResult(p->m_ICCardData.m_PlayData.GetHistory(0));
            // One such seat is enough; without the break a play with two of them would be counted
            // twice.
            break;
        }
    }
    // The day and the list of defeated members are prepared first, because StepMapStamps walks
    // that list.
    MapStamp_SetToday();
    MapStamp_SetupDefeated();
    if (p->m_ICCardData.m_PlayerStatus.SpPlayerId == 0) {
        StepMapStamps(p);
    }
}

// The stamps of the defeated members; the fifth lap's VIP days; one new stamp per prefecture.
void CV2GameResult::StepMapStamps(CPlayerData* p)
{
    MapStampData now, before;
    now.Init();
    now.Load(p);
    now.ApplyPlay();
    bool region = false;
    for (int32_t a = 1; a <= 8; ++a) {
        region = region || now.IsRegionComplete(a) != 0;
    }
    // A complete region, or a lap goal before the last lap, leaves the stamps unstored and the
    // new-stamp count unchanged, as that reward is still pending. The last lap's goal is not held
    // back: its VIP days are added at once.
    if (!region && !(now.IsLapGoalReached() != 0 && now.GetLap() != kLastLap)) {
        if (now.IsLapGoalReached() != 0 && now.GetLap() == kLastLap) {
            p->AddVipDays(GameParam_GetVipCardParam2(2), 0);
            Saturate(&p->m_dwMapVipCount);
        }
        before.Init();
        before.LoadOwn(p);
        for (int32_t i = 0; i < MapStamp_GetDefeatedCount(); ++i) {
            const int32_t a = MapStamp_GetDefeatedArea(i);
            if (before.IsStamped(a) != 0 || (MapStamp_IsRankedDefeated(i) == 0 && before.IsCountOver() != 0)) {
                continue;
            }
            Saturate(&p->m_dwNewStampCount);
            // Marked in the working copy so that a second defeated member of the same area is
            // skipped: two members from one area raise the count by one. What is stored below is
            // now, not this copy.
            before.SetStamped(a, 1);
        }
        MapStamp_SetSaved();
        now.Store(p, 0);
    }
    now.Release();
    before.Release();
}

void CV2GameResult::UpdateResultValues()
{
    CPlayerData* p = Game_GetMyPlayerData();
    int32_t power = 0, proRank = 0;
    if (p != nullptr) {
        const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
        m_iRankAfter = Clamp(s.RankV3, 0, 49);
        proRank = ProRankOf(s.RankV3);
        power = int32_t(Clamp64(s.Power, 0, kPowerLimit));
        m_qwExpAfter = ClampExp(s.Exp, m_iRankAfter, m_RankThresholds);
        m_iLicenceAfter = Clamp(s.Licence, 0, 10);
    }
    m_iPromotionOffer = 0;
    if (m_iLicenceStart == 0 && m_iLicenceAfter == 0) {
        // The offer is the rank less 38, so rank 43 with enough power offers 5 and rank 48 offers
        // 10; rank 49 has none. Rank 39 offers 1 on reaching threshold 40, unless the play began
        // at rank 40.
        if (m_iRankAfter >= 40 && m_iRankAfter <= 48 && power >= m_ProPowerThresholds[proRank]) {
            m_iPromotionOffer = m_iRankAfter - 38;
        } else if (m_iRankAfter == 39 && m_qwExpAfter >= m_RankThresholds[40] && m_iRankStart != 40) {
            m_iPromotionOffer = 1;
        }
    }
    // The page reads the league move and the margins here, so this has to follow the settling.
    if (m_pJudge != nullptr) {
        LeagueJudgePage_SetHistory(m_pJudge);
    }
    TotalResultGP_SetResult();
    if (m_iDoubles != 0 && PartnerMatches() && p != nullptr) {
        PairValues(p, m_PairAfter);
    }

    CBonusChanceParam* lottery = BonusChance_GetParam();
    // Emptied before the lottery is checked, so that prizes of an earlier result do not remain
    // when there is no lottery.
    m_GotPrizes.Empty();
    if (lottery == nullptr) {
        if (p != nullptr) {
            p->LogExpPowGain();
        }
        return;
    }
    BonusChanceResultRing& ring = *lottery->m_pResultRing;
    ring.Empty();

    // The pair draws: a costume part when one can be drawn, else a normal prize.
    if (m_iDoubles != 0 && PartnerMatches()) {
        // Stored draws plus the rise in pair level: 2 stored and a level going from 5 to 6 make 3.
        // A fall in level takes nothing away.
        const int32_t draws = (p != nullptr && p->m_iPairDrawCount > 0 ? p->m_iPairDrawCount : 0) +
                              (m_PairAfter[1] - m_PairStart[1] > 0 ? m_PairAfter[1] - m_PairStart[1] : 0);
        int32_t gold = 0;
        for (int32_t n = 0; n < draws; ++n) {
            BonusChanceResult got = {};
            got.kind = 2;
            // The partner's part list (block 1) names what the pair present may be.
            const CChrCosPartList* parts = ChrCosPartList_GetInstance();
            if (lottery->DrawPairPresent(&got.entry, parts != nullptr ? &parts->blocks[1] : nullptr) == 0) {
                lottery->Draw(&got.entry, 3);
                got.kind = 3;
            }
            ring.Add(&got, 1);
            gold += got.entry.type == BONUSCHANCE_MONEY ? got.entry.amount : 0;
        }
        if (gold > 0 && p != nullptr) {
            p->m_iPairPrizeGold = gold;
            // m_qwExpAfter was read before these draws, so their gold is added by hand; the
            // threshold loop below starts from the raised total.
            m_qwExpAfter += uint64_t(gold);
        }
    }

    // The money thresholds the gold passed in this play, and those a stacked answer chance adds.
    uint32_t g = uint32_t(m_qwExpAfter);
    // Starts from the higher of the two totals, so thresholds passed before this play are not
    // drawn for again.
    const uint32_t b = uint32_t(m_qwExpStart) > m_dwExpMaxStart ? uint32_t(m_qwExpStart) : m_dwExpMaxStart;
    const BonusChanceConditionList* money = &lottery->m_ConditionList;
    int32_t i = BonusChanceConditionList_FindNext(money, int32_t(b));
    if (p != nullptr && p->m_ICCardData.m_PlayerStatus.AnswerChanceStack > 0) {
        const int32_t stack = p->m_ICCardData.m_PlayerStatus.AnswerChanceStack;
        p->m_ICCardData.m_PlayerStatus.AnswerChanceStack = 0;
        // The stack is used up and moves the start back by that many thresholds: index 5 with a
        // stack of 2 starts at 3.
        i = i - stack > 0 ? i - stack : 0;
    }
    while (i >= 0 && i < money->count) {
        const uint32_t t = uint32_t(money->money[i]);
        // Stops only above both totals. With b 1500 and g 2500, a threshold of 2000 draws and 3000
        // ends the loop; one at or below b, reached through the stack, still draws.
        if (t > g && t > b) {
            break;
        }
        BonusChanceResult got = {};
        lottery->Draw(&got.entry, 0);
        got.threshold = int32_t(t);
        got.kind = 0;
        ring.Add(&got, 1);
        if (got.entry.type == BONUSCHANCE_MONEY && p != nullptr) {
            // The total is read again after a money prize, so the prize itself can carry the
            // player past a further threshold.
            g = p->m_ICCardData.m_PlayerStatus.GetExpLow();
        }
        i = BonusChanceConditionList_FindNext(money, int32_t(t));
    }
    BonusChanceResultRing::CopyFrom(&m_GotPrizes, &ring);
    if (p != nullptr) {
        p->LogExpPowGain();
    }
}

// Applies the play to a scratch copy and stores nothing. The last lap's goal does not count as
// pending, because StepMapStamps settles it directly.
int32_t GameResult_IsMapStampRewardPending()
{
    MapStampData d;
    d.Init();
    d.LoadOwn(Game_GetMyPlayerData());
    d.ApplyPlay();
    int32_t pending = 0;
    for (int32_t a = 1; a <= 8; ++a) {
        pending = pending != 0 || d.IsRegionComplete(a) != 0 ? 1 : 0;
    }
    if (pending == 0 && d.IsLapGoalReached() != 0 && d.GetLap() != kLastLap) {
        pending = 1;
    }
    d.Release();
    return pending;
}
