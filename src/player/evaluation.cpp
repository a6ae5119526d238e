// evaluation.cpp -- what a game earned: experience for amateur ranks, power for pro ranks, by
// placing and by bonus kind, with the VIP, title, special-challenge, weekly and pro-ranking
// additions; applying it to the card, the records and the play log; the event variant and the
// values the result screens show
#include "gameparam/gameparam.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"
#include "player/playerservices.h"

namespace {

// Works out what a game or event earned and books it on the card, the records and the play log.
// CalcGameResult and CalcEventResult fill the same base and bonus fields for experience and power,
// and their Apply counterparts read them afterwards, so each pair must run in that order. Rank 40
// divides the two currencies: below it bonuses pay experience, from it on mostly power.
// m_iPowFixed holds the part of the power bonus that the pro-ranking rate and points leave out.
constexpr int32_t kShop4P = 4;

bool CpuBattle() { return QuizStat_Game().cpuBattle() == 2; }
void PlayLog(int32_t code, int64_t a, int64_t b) { PlayerSvc().addPlayLog(code, a, b, 0, 0); }
// Totals are built in 64 bits and clamped here, so a large sum stops at the int32 limit instead of
// wrapping.
int32_t Saturate(int64_t v) { return int32_t(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v); }

// The bonus tables of a kind in a row (the CPU tables in a CPU battle).
struct BonusRow {
    int32_t E, P;
};
BonusRow BonusOf(int32_t row, int32_t kind)
{
    if (CpuBattle()) {
        return {GameParam_GetBonusExpCpu(row, kind), GameParam_GetBonusPowCpu(row, kind)};
    }
    return {GameParam_GetBonusExp(row, kind), GameParam_GetBonusPow(row, kind)};
}

// The bravo table's value (row 1 experience, row 2 power) for the highest threshold reached.
int32_t BravoValue(int32_t row, int32_t count)
{
    const bool cpu = CpuBattle();
    // Searched from the top row down, so the first threshold met is the highest, provided the
    // thresholds rise. A count below all four earns 0.
    for (int32_t i = 3; i >= 0; --i) {
        const int32_t t = cpu ? GameParam_GetBravoBonusParamCpu(0, i) : GameParam_GetBravoBonusParam(0, i);
        if (count >= t) {
            return cpu ? GameParam_GetBravoBonusParamCpu(row, i) : GameParam_GetBravoBonusParam(row, i);
        }
    }
    return 0;
}

// Counters of the play record: all bits set stays.
void Add(uint32_t& v, uint32_t n)
{
    const uint64_t s = uint64_t(v) + n;
    v = s > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(s);
}

} // namespace

// The pro ranking runs for this player: an entered ranking id, a pro rank, not the first exam.
bool CPlayerData::ProRankingRuns() const
{
    const uint32_t id = m_ServData.m_PlayData.ProRnkCurrentID;
    const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    // Ids ending in 99 do not score: 1299 is refused, 1201 is accepted.
    return id != 0 && id % 100 != 99 && s.RankV3 >= 40 && s.Licence != 1;
}

int32_t CPlayerData::GetBonusExp(int32_t kind) const
{
    kind = PlayerRange(kind, 0, 21);
    const int32_t count = m_aBonusCount[kind];
    const BonusRow b = BonusOf(m_iLeagueGroup, kind);
    const bool pro = m_ICCardData.m_PlayerStatus.RankV3 >= 40;
    // Kinds 4 and 5 hold the experience itself as their count. For most other kinds a pro rank
    // gets experience only where the table has no power for that kind, so one bonus is not paid
    // twice.
    switch (kind) {
    case 4:
    case 5: return count;
    // The table value is in tenths here: 15 with a count of 4 gives 6.
    case 6: return pro && b.P != 0 ? 0 : Saturate(int64_t(b.E) * count / 10);
    // The count is compared with thresholds instead of multiplying a value.
    case 13: return pro ? 0 : BravoValue(1, count);
    default: return pro && b.P != 0 ? 0 : Saturate(int64_t(b.E) * count);
    }
}

int32_t CPlayerData::GetBonusPow(int32_t kind) const
{
    kind = PlayerRange(kind, 0, 21);
    // These two kinds pay experience alone, and below rank 40 no kind pays power.
    if (kind == 4 || kind == 5 || m_ICCardData.m_PlayerStatus.RankV3 < 40) {
        return 0;
    }
    const int32_t count = m_aBonusCount[kind];
    return kind == 13 ? BravoValue(2, count) : Saturate(int64_t(BonusOf(m_iLeagueGroup, kind).P) * count);
}

CPlayerData::ExpPow CPlayerData::GetBonusTableValues(int32_t kind) const
{
    const BonusRow b = BonusOf(m_iLeagueGroup, kind);
    const bool pro = m_ICCardData.m_PlayerStatus.RankV3 >= 40;
    // Values for a single bonus, without the count. Power is returned below rank 40 too, although
    // GetBonusPow pays none there.
    return {pro && b.P != 0 ? 0 : b.E, b.P};
}

// --- placing values ---------------------------------------------------------------------------

void CPlayerData::PlacingValues(int32_t exp[4], int32_t pow[4], int32_t cpuNum, int32_t league, int32_t rank,
                                bool vip) const
{
    // A league master uses the row after the league's own.
    const int32_t row = league + (IsLeagueMaster() ? 1 : 0);
    GameParam_GetPRExpValues(g_pGameParam, row, &exp[0], &exp[1], &exp[2], &exp[3]);
    GameParam_GetPRExpByRank(g_pGameParam, rank, row, &pow[0], &pow[1], &pow[2], &pow[3], cpuNum);
    const int32_t factor = GameParam_GetVipCardParam2(1);
    for (int32_t i = 0; i < 4; ++i) {
        // The fee goes in before the VIP factor and is scaled with the rest: 100 + 20 with a
        // factor of 15 gives 180. Power takes no fee. Negative results are not scaled, so the
        // factor cannot deepen a loss.
        exp[i] += m_iEntryFee;
        if (vip) {
            exp[i] = exp[i] > 0 ? Saturate(int64_t(exp[i]) * factor / 10) : exp[i];
            pow[i] = pow[i] > 0 ? Saturate(int64_t(pow[i]) * factor / 10) : pow[i];
        }
    }
}

void CPlayerData::GetPlacingValues(int32_t exp[4], int32_t pow[4], int32_t cpuNum) const
{
    // Uses league and rank as they were at the start, so the answer stays the same after the card
    // has been updated.
    PlacingValues(exp, pow, cpuNum, m_iLeagueAtStart, m_iRankAtStart, IsVip() != 0);
}

void CPlayerData::GetPlacingValuesPlain(int32_t exp[4], int32_t pow[4], int32_t cpuNum) const
{
    PlacingValues(exp, pow, cpuNum, m_iLeagueAtStart, m_iRankAtStart, false);
}

void CPlayerData::GetPlacingValuesNow(int32_t exp[4], int32_t pow[4], int32_t cpuNum) const
{
    const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    // Reads the card's present league, rank and fee, unlike the other variants, and applies no VIP
    // factor.
    const int32_t row = s.League + (IsLeagueMaster() ? 1 : 0);
    GameParam_GetPRExpValues(g_pGameParam, row, &exp[0], &exp[1], &exp[2], &exp[3]);
    for (int32_t i = 0; i < 4; ++i) {
        pow[i] = 0;
    }
    if (s.RankV3 >= 40) {
        GameParam_GetPRExpByRank(g_pGameParam, s.RankV3, row, &pow[0], &pow[1], &pow[2], &pow[3], cpuNum);
    }
    const int32_t fee = m_ICCardData.GetEntryFee();
    for (int32_t i = 0; i < 4; ++i) {
        exp[i] += fee;
    }
}

void CPlayerData::GetPlacingExp(int32_t exp[4]) const
{
    int32_t pow[4];
    // The CPU count of 0 matters only to the power values, which are dropped here.
    PlacingValues(exp, pow, 0, m_iLeagueAtStart, m_iRankAtStart, false);
}

int32_t CPlayerData::GetSpChallengePoints() const
{
    // The rate is a percentage: 30 points at 150 give 45. The result is held between 0 and 999.
    const int64_t v = int64_t(PlayerSvc().spChallengeLeaguePoints(m_iLeagueGroup)) * m_iSpChallengeRate / 100;
    return int32_t(v < 0 ? 0 : v > 999 ? 999 : v);
}

// --- shared steps -------------------------------------------------------------------------------

void CPlayerData::CountMonthlyWork(int32_t workId)
{
    ServPlayData& play = m_ServData.m_PlayData;
    if (uint32_t(workId) == play.MonthlyWorkType) {
        IncSat(play.MonthlyWork);
    } else {
        // A different work starts at 1, since the present game already counts towards it.
        play.MonthlyWorkType = uint32_t(workId);
        play.MonthlyWork = 1;
    }
}

int32_t CPlayerData::TakeSpChallengeBonus()
{
    // The sum covers unclaimed entries, so it has to be read before they are marked.
    const int32_t bonus = m_SpChallengeList.SumUnclaimedPoints(m_ICCardData.m_EventStat);
    m_SpChallengeList.MarkClaimed(m_ICCardData.m_EventStat);
    return bonus;
}

void CPlayerData::ApplyProRankingRate()
{
    const int32_t rate = PlayerProRanking_OwnBonusRate();
    const int64_t x = int64_t(m_iPowBase) + m_iPowBonus - m_iPowFixed;
    if (rate > 10 && x > 0) {
        // The rate is in tenths, with 10 meaning no change. Base 100, bonus 50, fixed 30 and a
        // rate of 15 give x = 120, so the bonus grows by 60 to 110.
        m_iPowBonus = Saturate(m_iPowBonus + (rate - 10) * x / 10);
    }
}

// Experience (and power on a pro rank) without an examination, then the promotion step.
void CPlayerData::ApplyRankGain(int32_t exp, int32_t pow)
{
    int32_t r = m_ICCardData.AddExp(exp);
    if (m_ICCardData.m_PlayerStatus.RankV3 >= 40) {
        // On a pro rank this flag replaces the one from AddExp, so the promotion step follows the
        // power.
        r = m_ICCardData.AddPower(pow);
    }
    m_iLicencePending = 0;
    m_iLicencePending = m_ICCardData.m_PlayerStatus.ApplyRankFlag(r);
}

// --- the game's evaluation ----------------------------------------------------------------------

void CPlayerData::CalcGameResult()
{
    PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    ServPlayData& play = m_ServData.m_PlayData;
    // A shop game for four keeps its own placing counters and earns nothing else. Placing 3 is
    // first place and extends the streak; 0 to 2 end it but leave the best streak; any other value
    // changes nothing.
    if (QuizStat_Game().gameType() == kShop4P) {
        if (s.SpPlayerId == 0) {
            if (m_iResult == 3) {
                IncSat(play.Shop4p1st);
                IncSat(play.Shop4p1stContiNow);
                play.Shop4p1stContiMax =
                    play.Shop4p1stContiNow > play.Shop4p1stContiMax ? play.Shop4p1stContiNow : play.Shop4p1stContiMax;
            } else if (m_iResult >= 0 && m_iResult <= 2) {
                uint32_t* const counters[3] = {&play.Shop4p4th, &play.Shop4p3rd, &play.Shop4p2nd};
                IncSat(*counters[m_iResult]);
                play.Shop4p1stContiNow = 0;
            }
        }
        return;
    }
    m_iNoLicenceFlag = s.Licence == 0 ? 1 : 0;
    const bool cpuBattle = CpuBattle();
    // Comes before the special-player return, so their games are recorded on the card as well.
    if (!cpuBattle) {
        m_ICCardData.RecordGame(m_iResult);
    }
    if (s.SpPlayerId != 0) {
        return;
    }

    int32_t workId = 0;
    const int32_t work = PlayerSvc().evalMonthlyWork(this, &workId);
    // Work 1 needs first place, work 2 second or better, work 3 just a game played. Works 4 and 5
    // are counted by the doubles result.
    if ((work == 1 && m_iResult == 3) || (work == 2 && m_iResult >= 2) || work == 3) {
        CountMonthlyWork(workId);
    }
    PlayerSvc().calcTitleBonus(this, m_aTitleBonus);

    int32_t exp[4], pow[4];
    GetPlacingValues(exp, pow, PlayerSvc().cpuNum());
    const int32_t place = PlayerRange(m_iResult, 0, 3);
    m_iExpBase = exp[place];
    m_iPowBase = pow[place];
    int64_t expBonus = 0, powBonus = 0;
    // Covers kinds 0 to 21, the range to which the two getters clamp.
    for (int32_t k = 0; k < 22; ++k) {
        expBonus += GetBonusExp(k);
        powBonus += GetBonusPow(k);
    }
    m_iExpBonus = Saturate(expBonus);
    m_iPowBonus = Saturate(powBonus);
    m_iPowFixed = 0;

    const bool pro = s.RankV3 >= 40;
    // A CPU battle earns its placing and the bonus kinds, but none of the additions and records in
    // this block.
    if (!cpuBattle) {
        for (const int32_t* t : m_aTitleBonus) {
            if (t[0] != 0) {
                (pro ? m_iPowBonus : m_iExpBonus) += t[2];
            }
        }
        m_iSpChallengeBonus = TakeSpChallengeBonus();
        if (pro) {
            m_iPowBonus += m_iSpChallengeBonus;
            m_iPowFixed += m_iSpChallengeBonus;
        } else {
            m_iExpBonus += m_iSpChallengeBonus;
        }
        m_iWeeklyBonus = m_WeeklyList.SumPoints();
        // Below rank 40 the weekly sum is kept in its field but not paid out.
        if (pro) {
            m_iPowBonus += m_iWeeklyBonus;
            m_iPowFixed += m_iWeeklyBonus;
        }

        const int32_t* bonus = m_aBonusCount;
        static constexpr struct {
            int8_t kind;
            uint32_t ServPlayData::*counter;
        } kCounted[] = {{2, &ServPlayData::UpsetVNum},
                        {3, &ServPlayData::PerfectChampNum},
                        {17, &ServPlayData::SVNoDamage},
                        {18, &ServPlayData::SVFastWin},
                        {16, &ServPlayData::LGAllWin}};
        for (const auto& c : kCounted) {
            // Each counter rises by one per game, however high the bonus count is; the bravo
            // totals below add the full counts.
            if (bonus[c.kind] > 0) {
                IncSat(play.*c.counter);
            }
        }
        Add(play.BravoNum, uint32_t(m_iBravoCount));
        Add(play.BravoNum2, uint32_t(bonus[13]));
        if (m_aRoundValue[1] >= 2 && m_aRoundValue[2] <= 1) {
            IncSat(play.UpsetVNum2);
        }

        if (m_iMatchForm != 0) {
            if (m_iResult >= 2) {
                IncSat(play.SpMatchFinal);
                IncSat(play.SpMatchFinalConti);
                if (m_iResult == 3) {
                    IncSat(play.SpMatchChamp);
                    IncSat(play.SpMatchChampConti);
                } else {
                    // Second place ends the run of wins but not the run of finals; a lower placing
                    // ends both.
                    play.SpMatchChampConti = 0;
                }
            } else {
                play.SpMatchFinalConti = play.SpMatchChampConti = 0;
            }
            if (m_iMatchForm == 1 || m_iMatchForm == 2) {
                const bool sv = m_iMatchForm == 1;
                IncSat(sv ? play.SVMatchNum : play.LGMatchNum);
                if (m_iResult >= 2) {
                    IncSat(sv ? play.SVMatchFinal : play.LGMatchFinal);
                }
                if (m_iResult == 3) {
                    IncSat(sv ? play.SVMatchChamp : play.LGMatchChamp);
                }
            }
            play.SpMatchResult = uint32_t(m_iResult);
        }

        // Copied before ApplyProRankingRate raises m_iPowBonus, so the shown values stay without
        // the increase.
        m_iPowBaseShown = m_iPowBase;
        m_iPowBonusShown = m_iPowBonus;
        ApplyProRankingRate();
        for (int32_t g = 0; g < 8; ++g) {
            // Genre points are held in tenths and the fraction is cut off: 37 becomes 3.
            // ApplyGameResult folds them into the record later.
            m_ServData.m_Genre[g].GPGame = uint32_t(float(m_aGenrePoint[g]) / 10.0f);
        }
        PlayerSpChallengeInfo info{};
        if (m_iSpChallengeOn == 1 && PlayerSvc().spChallengeInfo(&info)) {
            m_ServData.SpChAddScore(GetSpChallengePoints());
            m_ServData.SpChSumBest(info.BestCount);
        }
    }
    m_ICCardData.m_PlayData.SetLastRanking(m_iNationalRank);

    PlayLog(52, GetBonusExp(0), 0);
    PlayLog(53, GetBonusExp(1), GetBonusPow(1));
    PlayLog(54, GetBonusExp(4), 0);
    PlayLog(55, GetBonusExp(2), GetBonusPow(2));
    PlayLog(56, GetBonusExp(3), GetBonusPow(3));
    PlayLog(57, GetBonusExp(6), 0);
    int64_t e = 0, p = 0;
    // Kinds 7 to 10 share a single log entry, so their values are summed first.
    for (int32_t k = 7; k <= 10; ++k) {
        e += GetBonusExp(k);
        p += GetBonusPow(k);
    }
    PlayLog(58, e, p);
    PlayLog(59, GetBonusExp(13), GetBonusPow(13));
}

void CPlayerData::ApplyGameResult()
{
    PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    if (s.SpPlayerId != 0 || QuizStat_Game().gameType() == kShop4P) {
        return;
    }
    // Decided once, before the gain below can change rank or licence, so that the points and the
    // game count are booked for the same player state.
    const bool pro = ProRankingRuns();
    ProRankingData& ranking = m_ServData.m_ProRanking;
    if (pro) {
        ranking.AddPoint(Saturate(int64_t(m_iPowBase) + m_iPowBonus - m_iPowFixed));
    }
    m_iLicenceOutcome = 0;
    const bool cpuBattle = CpuBattle();
    if (s.Licence == 0) {
        ApplyRankGain(Saturate(int64_t(m_iExpBase) + m_iExpBonus), Saturate(int64_t(m_iPowBase) + m_iPowBonus));
    } else {
        // During an examination the power goes to the pro ranking, if that runs, but not to the
        // card. A CPU battle does not settle the examination.
        m_ICCardData.AddExp(Saturate(int64_t(m_iExpBase) + m_iExpBonus));
        if (!cpuBattle) {
            m_iLicenceOutcome = m_ICCardData.SettleLicence(true);
        }
    }
    if (pro) {
        ranking.AddGame(m_iResult >= 2 ? 1 : 0);
    }
    if (!cpuBattle) {
        m_iLeagueMove = m_ICCardData.JudgeLeague();
        static constexpr int8_t kAttribute[6] = {0, 1, 2, 0, 3, 4}; // movement 1, 2, 4, 5
        // Movements 1, 2, 4 and 5 become attributes 1 to 4; 0, 3 and values outside the table
        // become 0.
        m_ICCardData.m_PlayData.SetAttribute(m_iLeagueMove >= 0 && m_iLeagueMove <= 5 ? kAttribute[m_iLeagueMove] : 0);
        for (int32_t g = 0; g < 8; ++g) {
            m_ServData.GenreFoldGamePoints(g);
        }
        ChooseGenres();
    }
    // These entries pair the value at the start with the present one, so they have to follow all
    // updates above.
    PlayLog(901, m_iLeagueAtStart, s.League);
    PlayLog(902, m_iRankAtStart, s.RankV3);
    if (m_iResult == 3) {
        PlayLog(903, 1, 0);
    }
    PlayLog(907, m_iPowerAtStart, s.Power);
    PlayLog(908, m_iStrongGenreAtStart, s.StrongGenre);
    PlayLog(909, m_iWeakGenreAtStart, s.WeakGenre);
    PlayLog(910, m_iLicenceAtStart, s.Licence);
}

void CPlayerData::ApplyExpPow(int32_t exp, int32_t pow)
{
    if (m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
        return;
    }
    if (ProRankingRuns()) {
        // The caller passes power without the pro-ranking rate applied, and this call differs from
        // the plain AddPoint used after a game.
        m_ServData.m_ProRanking.AddPointScaled(pow);
    }
    if (m_ICCardData.m_PlayerStatus.Licence != 0) {
        m_ICCardData.AddExp(exp);
    } else {
        ApplyRankGain(exp, pow);
    }
}

void CPlayerData::CalcEventResult()
{
    if (m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
        return;
    }
    // An event has no placing, so the base is zero and the four event amounts all count as bonus.
    m_iExpBase = m_iPowBase = 0;
    int64_t e = 0, p = 0;
    for (int32_t i = 0; i < 4; ++i) {
        e += m_aEventExp[i];
        p += m_aEventPow[i];
    }
    m_iExpBonus = Saturate(e);
    m_iPowBonus = m_iPowBonusShown = Saturate(p);
    m_iPowBaseShown = 0;
    ApplyProRankingRate();
}

void CPlayerData::ApplyEventResult()
{
    if (m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
        return;
    }
    const int32_t exp = Saturate(int64_t(m_iExpBase) + m_iExpBonus);
    if (m_ICCardData.m_PlayerStatus.Licence != 0) {
        m_ICCardData.AddExp(exp);
    } else {
        ApplyRankGain(exp, Saturate(int64_t(m_iPowBase) + m_iPowBonus));
    }
    // Checked after the gain, unlike in ApplyGameResult, so it sees the rank and licence as the
    // gain leaves them.
    if (ProRankingRuns()) {
        m_ServData.m_ProRanking.AddPoint(Saturate(int64_t(m_iPowBase) + m_iPowBonus - m_iPowFixed));
    }
}

void CPlayerData::LogExpPowGain() const
{
    const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    // Subtracted in 64 bits, so a loss is logged as a negative number. Power is logged as 0 below
    // rank 40.
    const int64_t exp = int64_t(s.GetExpLow()) - int64_t(uint32_t(m_qwExpAtStart));
    const int64_t pow = s.RankV3 >= 40 ? int64_t(s.Power) - m_iPowerAtStart : 0;
    PlayLog(80, exp, pow);
}
