// rank.cpp -- ranks, leagues, promotion examinations and penalties on the card, and the recording
// of one finished game
//
// Ranks 0-39 earn experience (RankUpExp_Tbl[r] leaves rank r upward, experience alone never passes
// 39); ranks 40-49 earn power up to ProRankUpPower_Tbl[rank - 40]. Every step from rank 39 upward
// goes through an examination, Licence = rank - 38.
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "gameparam/gameparam.h"
#include "player/iccarddata.h"
#include "player/internal/playerutil.h"
#include "player/licence.h"
#include "player/playerservices.h"
#include "player/quizplaydata.h"

namespace {
// RankV3 - kProRank turns pro ranks 40-49 into the indexes 0-9 that the power tables take.
constexpr int32_t kProRank = 40;
constexpr int32_t kTopRank = 49;

int64_t RankUpExp(int32_t r) { return GameParam_GetRankUpExp(r); }
int64_t PowerCap(int32_t k) { return GameParam_GetProRankUpPower(k); }
// Whether a game of result code meets the placing of an examination's contents value.
bool MeetsPlacing(int32_t contents, int32_t code) { return code >= (contents < 5 ? 3 : 2); }
} // namespace

// Ranks 39-48 map to examinations 1-10. The result 0 means no examination, which covers the lower
// ranks and top rank 49.
int32_t GetLicenceNo(int32_t rank) { return rank >= 39 && rank <= 48 ? rank - 38 : 0; }

// --- experience and power ---------------------------------------------------------------------

void PlayerStatus::SetExp(int64_t v)
{
    // The sign test has to come before the unsigned comparison: a cast -1 would be a huge value
    // and end up as EXP_MAX instead of 0.
    Exp = v < 0 ? 0 : uint64_t(v) > EXP_MAX ? EXP_MAX : uint64_t(v);
    UpdateExpMax();
}

void PlayerStatus::AddExpOnly(int32_t d) { SetExp(int64_t(Exp) + d); }

// Changes Exp only and reports what it means for the rank: 1 the rank's threshold is reached, -1
// the rank is lost or Exp is empty, 0 neither. ApplyRankFlag turns that into a rank change.
int32_t PlayerStatus::AddExp(int32_t d)
{
    const int64_t exp = int64_t(Exp);
    // Pro ranks follow Power, so experience still accumulates here but never raises a flag.
    if (RankV3 >= kProRank) {
        SetExp(exp + d);
        return 0;
    }
    if (d > 0) {
        const int32_t reached = exp + d >= RankUpExp(RankV3) ? 1 : 0;
        SetExp(exp + d);
        return reached;
    }
    // Widening d before negating it keeps the smallest int32_t from overflowing. A d of 0 also
    // comes this way and returns -1 if Exp is already 0.
    if (exp <= -int64_t(d)) {
        SetExp(0);
        return -1;
    }
    SetExp(exp + d);
    // The floor is the threshold that led out of the rank below. Rank 0 has none, so only an empty
    // Exp gives -1 there.
    const int64_t floor = RankV3 > 0 ? RankUpExp(RankV3 - 1) : 0;
    if (int64_t(Exp) < floor || Exp == 0) {
        return -1;
    }
    return int64_t(Exp) >= RankUpExp(RankV3) ? 1 : 0;
}

// Counterpart of AddExp for pro ranks, with the same three flag values; below rank 40 it does
// nothing.
int32_t PlayerStatus::AddPower(int32_t d)
{
    if (RankV3 < kProRank) {
        return 0;
    }
    const int64_t power = Power;
    if (d > 0) {
        const int64_t cap = PowerCap(RankV3 - kProRank);
        // A gain that reaches the cap leaves Power exactly on it and drops the surplus: cap 500,
        // Power 480 and d 30 give 500 and flag 1. NormalizeRank relies on this equality to
        // recognise a pending examination.
        if (power >= cap || d >= cap - power) {
            Power = uint32_t(cap < 0 ? 0 : cap);
            return 1;
        }
        Power = uint32_t(power + d);
        return 0;
    }
    if (power <= -int64_t(d)) {
        Power = 0;
        return -1;
    }
    Power = uint32_t(power + d);
    // Rank 40 has no pro rank below it to compare with, so it is lost only when Power runs out,
    // which was handled above.
    if (RankV3 == kProRank) {
        return 0;
    }
    // The cap of the rank below is this rank's floor: rank 43 compares with PowerCap(2), the cap
    // of rank 42.
    return int64_t(Power) < PowerCap(RankV3 - kProRank - 1) ? -1 : 0;
}

// --- rank from experience or power ------------------------------------------------------------

namespace {
// The smallest r in [first, last] with exp below RankUpExp_Tbl[r]; rank 0 below the first
// threshold; otherwise.
int32_t RankOfExp(uint64_t exp, int32_t last, int32_t otherwise)
{
    if (int64_t(exp) < RankUpExp(0)) {
        return 0;
    }
    for (int32_t r = 1; r <= last; ++r) {
        if (int64_t(exp) < RankUpExp(r)) {
            return r;
        }
    }
    return otherwise;
}
} // namespace

// Searches the whole table instead of adding one, so a large gain can pass several ranks at once.
// The result stops at 39, since rank 40 needs an examination.
void PlayerStatus::RankUpByExp()
{
    if (RankV3 < kProRank) {
        RankV3 = uint8_t(RankOfExp(Exp, 39, 39));
    }
    CConfigMgr::CountRankClassReached(RankV3);
}

void PlayerStatus::RankDownByExp()
{
    // A loss of experience never makes a pro: the search stops at the top amateur rank.
    if (RankV3 < kProRank) {
        RankV3 = uint8_t(RankOfExp(Exp, 39, 39));
    }
    CConfigMgr::CountRankClassRecalc(RankV3);
}

void PlayerStatus::RankDownByPower()
{
    if (RankV3 >= kProRank) {
        // A pro without any Power falls back to 39, the top amateur rank.
        int32_t rank = 39;
        if (Power != 0) {
            rank = kTopRank;
            for (int32_t k = 0; k < 10; ++k) {
                // The comparison is strict, so Power equal to a cap belongs to the next rank. With
                // caps 100, 200 and 300, Power 150 gives rank 41 and Power 200 gives 42.
                if (int64_t(Power) < PowerCap(k)) {
                    rank = kProRank + k;
                    break;
                }
            }
        }
        RankV3 = uint8_t(rank);
    }
    CConfigMgr::CountRankClassRecalc(RankV3);
}

// Recomputes the rank from the stored Power or Exp and returns 1 if it differed. A pending
// examination is dealt with first, because it decides whether Power may set the rank.
int32_t PlayerStatus::NormalizeRank()
{
    if (Licence >= 2) {
        // Examinations from 2 upward start with Power on the rank's cap, so any other state
        // cancels them. Examination 1 belongs to rank 39, which has no power cap, and is not
        // tested.
        const bool survives = RankV3 >= kProRank && RankV3 <= 48 && int64_t(Power) == PowerCap(RankV3 - kProRank);
        if (!survives) {
            Licence = 0;
            LicencePlayNum = 0;
        }
    }
    int32_t rank = RankV3;
    if (Power > 0) {
        // While an examination is pending, the rank stays as it is.
        if (Licence == 0) {
            int32_t k = 9;
            for (int32_t i = 0; i <= 8; ++i) {
                if (PowerCap(i) >= int64_t(Power)) {
                    k = i;
                    break;
                }
            }
            // Power exactly on a cap fits two ranks, the one it fills and the one above; the
            // search picks the lower. A holder of a higher rank gets the upper one: with
            // PowerCap(2) = 300 and Power 300, rank 42 stays 42 and rank 43 stays 43.
            if (PowerCap(k) == int64_t(Power) && kProRank + k < RankV3) {
                ++k;
            }
            rank = kProRank + k;
        }
    } else {
        // Stopping at 38 with 39 as the fallback gives the same rank as the searches above,
        // without reading the threshold of rank 39.
        rank = RankOfExp(Exp, 38, 39);
    }
    const int32_t changed = rank != RankV3 ? 1 : 0;
    RankV3 = uint8_t(rank);
    return changed;
}

// Takes the flag of AddExp or AddPower. A nonzero return is the number of an examination that the
// league is still too low for; starting one returns 0.
int32_t PlayerStatus::ApplyRankFlag(int32_t flag)
{
    if (flag == 1) {
        if (RankV3 == kTopRank) {
            return 0;
        }
        if (RankV3 < 39) {
            RankUpByExp();
            return 0;
        }
        const int32_t exam = GetLicenceNo(RankV3);
        if (League < GameParam_GetLicenceTestMinLeague(exam - 1)) {
            return exam;
        }
        StartLicence();
    } else if (flag == -1) {
        if (RankV3 >= kProRank) {
            RankDownByPower();
        } else {
            RankDownByExp();
        }
    }
    return 0;
}

// --- examinations -----------------------------------------------------------------------------

void PlayerStatus::StartLicence()
{
    // A running examination is left alone, so reaching the threshold again does not wipe the games
    // already played for it.
    if (Licence == 0) {
        LicencePlayNum = 0;
        Licence = uint8_t(GetLicenceNo(RankV3));
    }
}

void PlayerStatus::CountLicencePlay()
{
    if (Licence > 0) {
        IncTo(LicencePlayNum, uint8_t(255));
    }
    IncTo(LeaguePlayNum, uint8_t(255));
}

void PlayerStatus::PassLicence()
{
    if (RankV3 >= 39 && RankV3 <= 48) {
        RankV3 = uint8_t(RankV3 + 1);
        // RankV3 is already the new rank here, so passing from 39 to 40 reads entry 0. Power
        // restarts at the table's value and does not carry over.
        Power = uint32_t(GameParam_GetStartQuizPower(RankV3 - kProRank));
        CConfigMgr::CountRankClassReached(RankV3);
        Licence = 0;
    }
}

// The costs stop at 0: a cost larger than what is held must not wrap to a huge value.
void PlayerStatus::FailLicence()
{
    if (Licence >= 1 && Licence <= 10) {
        // Both costs are looked up through Licence, so it may be cleared only after them.
        SetExp(int64_t(Exp) - GameParam_GetLicenceFailureExp(Licence - 1));
        const int64_t power = int64_t(Power) - GameParam_GetLicenceFailurePow(Licence - 1);
        Power = uint32_t(power < 0 ? 0 : power > 0xFFFFFFFFll ? 0xFFFFFFFFll : power);
        Licence = 0;
        UpdateExpMax();
    }
}

int32_t CICCardData::CountLicenceHits(int32_t contents) const
{
    int32_t hits = 0;
    // The examination's games are the first LicencePlayNum history entries, so each result added
    // during an examination must go with one CountLicencePlay call.
    for (int32_t n = 0; n < m_PlayerStatus.LicencePlayNum; ++n) {
        hits += MeetsPlacing(contents, m_PlayData.GetHistory(n)) ? 1 : 0;
    }
    return hits;
}

int32_t CICCardData::IsLicenceHit(int32_t n) const
{
    // Needs a pending examination: Licence 0 would give index -1.
    const int32_t contents = GameParam_GetLicenceTestContents(m_PlayerStatus.Licence - 1);
    return MeetsPlacing(contents, m_PlayData.GetHistory(n)) ? 1 : 0;
}

// Contents 0-4 ask for 1-5 games with code 3 or better, 5-9 for 1-5 games with code 2 or better.
// Contents 7, for example, needs three games of code 2 or 3.
int32_t Licence_NeededGames(int32_t contents) { return contents % 5 + 1; }

// Returns 1 for passed, -1 for no longer passable and 0 for open. The examination has five games
// but can end early: with 3 hits needed and 1 after four games, the one game left cannot supply
// the missing 2.
int32_t CICCardData::JudgeLicence() const
{
    const int32_t contents = GameParam_GetLicenceTestContents(m_PlayerStatus.Licence - 1);
    const int32_t need = Licence_NeededGames(contents);
    const int32_t hits = CountLicenceHits(contents);
    if (hits >= need) {
        return 1;
    }
    return 5 - m_PlayerStatus.LicencePlayNum < need - hits ? -1 : 0;
}

int32_t CICCardData::SettleLicence(bool countFailure)
{
    const int32_t j = JudgeLicence();
    PlayerStatus& s = m_PlayerStatus;
    if (j == 1) {
        s.PassLicence();
    } else if (j == -1) {
        if (countFailure && s.RankV3 >= 39 && s.RankV3 <= 48) {
            CConfigMgr::CountRankClassDown(s.RankV3);
        }
        s.FailLicence();
    }
    return j;
}

// --- leagues ----------------------------------------------------------------------------------

int32_t PlayerStatus::GetLeagueGroup(int32_t league)
{
    if (league <= 0) {
        return 0;
    }
    // Three leagues form a group: 1-3 give 1, 4-6 give 2, 10-12 give 4, and everything above 12
    // gives 5.
    return league > 12 ? 5 : (league - 1) / 3 + 1;
}

int32_t PlayerStatus::GetLeagueMin() const
{
    const int32_t a = GameParam_GetLeagueRangeLow();
    const int32_t b = GameParam_GetLeagueRange(RankV3, 0);
    return a > b ? a : b;
}

int32_t PlayerStatus::GetLeagueMax() const
{
    const int32_t a = GameParam_GetLeagueRangeHigh();
    const int32_t b = GameParam_GetLeagueRange(RankV3, 1);
    return a < b ? a : b;
}

int32_t PlayerStatus::LowerLeagueOf(int32_t league) const
{
    const int32_t min = GetLeagueMin();
    // Also lifts a league that lies below the minimum: with minimum 5, league 7 goes to 6, while 6
    // and 3 both go to 5.
    return league - min > 1 ? league - 1 : min;
}

int32_t PlayerStatus::UpperLeagueOf(int32_t league) const
{
    const int32_t max = GetLeagueMax();
    return league < max && max - league > 1 ? league + 1 : max;
}

void PlayerStatus::LeagueDown()
{
    League = uint8_t(LowerLeagueOf());
    // The count restarts so that games from the old league do not weigh on the next judgement.
    LeaguePlayNum = 0;
}

void PlayerStatus::LeagueUp()
{
    League = uint8_t(UpperLeagueOf());
    LeaguePlayNum = 0;
}

// Returns 1 promoted, 2 demoted, 3 another success in the highest league, 4 the first such
// success, 5 the end of that streak, 0 no change.
int32_t CICCardData::JudgeLeague()
{
    PlayerStatus& s = m_PlayerStatus;
    const int32_t n = s.LeaguePlayNum < 5 ? s.LeaguePlayNum : 5;
    const int32_t missing = 5 - n;
    const int32_t up = GameParam_GetLeagueUpParam(s.League);
    const int32_t down = GameParam_GetLeagueDownParam(s.League);
    const int32_t sum = m_PlayData.SumRecentPlacing(n);
    // The old streak and group must be read before the branches below change them.
    const int32_t oldMaster = s.LeagueMaster;
    const int32_t oldGroup = s.GetLeagueGroup();
    int32_t r = 0;
    // A lower sum is better. With up = 20 and three games played, the two missing ones add 80, so
    // the three may total at most 20 to reach the limit of 100.
    if (5 * up >= sum + 40 * missing) { // missing games count as last places
        if (s.League < s.GetLeagueMax()) {
            s.LeagueMaster = 0;
            s.LeagueUp();
            if (s.GetLeagueGroup() != oldGroup && s.GetLeagueGroup() >= 2) {
                m_Matching.ResetHistory();
            }
            CConfigMgr::CountLeagueUp();
            return 1;
        }
        IncTo(s.LeagueMaster, uint16_t(999));
        s.LeagueMasterMax = s.LeagueMaster > s.LeagueMasterMax ? s.LeagueMaster : s.LeagueMasterMax;
        r = 3;
    } else if (5 * down <= sum + 10 * missing) { // missing games count as first places
        s.LeagueMaster = 0;
        // In the lowest league there is no demotion. Only the streak is cleared, and the result
        // becomes 5 or 0 below.
        if (s.League > s.GetLeagueMin()) {
            s.LeagueDown();
            if (s.GetLeagueGroup() != oldGroup && s.GetLeagueGroup() >= 1) {
                m_Matching.ResetHistory();
            }
            CConfigMgr::CountLeagueDown();
            return 2;
        }
    } else {
        s.LeagueMaster = 0;
    }
    // This replaces the 3 set above when the streak goes from 0 to 1; from 1 to 2 the 3 stands.
    if (oldMaster == 0 && s.LeagueMaster > 0) {
        return 4;
    }
    if (oldMaster > 0 && s.LeagueMaster == 0) {
        return 5;
    }
    return r;
}

int32_t CICCardData::GetLeaguePosition() const
{
    const int32_t league = m_PlayerStatus.League;
    if (league <= GetLeagueMin()) {
        return 1;
    }
    return league >= GetLeagueMax() ? 2 : 0;
}

namespace {
// 5 x mark - the recent placings - what the games still missing from five count.
int32_t MarginBase(const CICCardData& c, int32_t mark, int32_t perMissing)
{
    // At most four games are taken, which leaves the fifth place for the next game. What remains
    // is the limit for that game's placing value alone.
    const int32_t n = c.m_PlayerStatus.LeaguePlayNum < 4 ? c.m_PlayerStatus.LeaguePlayNum : 4;
    return 5 * mark - c.m_PlayData.SumRecentPlacing(n) - perMissing * (5 - n - 1);
}
} // namespace

int32_t CICCardData::GetPromotionMargin() const
{
    if (m_PlayerStatus.League >= GetLeagueMax()) {
        return -1;
    }
    const int32_t c = MarginBase(*this, GameParam_GetLeagueUpParam(m_PlayerStatus.League), 40);
    // Placing values run from 10 for first to 40 for last. A limit of 25 allows at most 20 and
    // returns 2; a limit of 10-19 allows only a first place and returns 3. Outside 10-39 the next
    // placing cannot change the outcome, hence -1.
    return c < 10 || c > 39 ? -1 : 4 - c / 10;
}

int32_t CICCardData::GetDemotionMargin() const
{
    if (m_PlayerStatus.League <= GetLeagueMin()) {
        return -1;
    }
    const int32_t c = MarginBase(*this, GameParam_GetLeagueDownParam(m_PlayerStatus.League), 10);
    // Rounds up, because demotion starts at a value equal to or above the limit: 25 means 30 or
    // worse and returns 1. At 10 or less every placing demotes, above 40 none does, and both give
    // -1.
    return c < 11 || c > 40 ? -1 : 4 - (c + 9) / 10;
}

int32_t CICCardData::GetEntryFee() const { return GameParam_GetEntryFee(m_PlayerStatus.RankV3); }

// --- penalties --------------------------------------------------------------------------------

void PlayerStatus::AddPenalty() { IncTo(Penalty, uint8_t(255)); }

void PlayerStatus::CountRegularGame()
{
    Penalty = Penalty > 0 ? uint8_t(Penalty - 1) : 0;
    IncTo(RegularNum, uint8_t(255));
}

int32_t PlayerStatus::CheckPenalty(int32_t resetFlag)
{
    const int32_t limit = GameParam_GetPenaltyParam(0);
    const int32_t need = GameParam_GetPenaltyParam(1);
    if (resetFlag) {
        RegularNum = 0;
    }
    // Tested before the forgiveness step, so a card at the limit gets its penalty game even if it
    // also has enough regular games.
    if (Penalty >= limit) {
        Penalty = 0;
        RegularNum = 0;
        CConfigMgr::IncPenaltyCounter(0); // the penalty game applied
        return 1;
    }
    if (RegularNum >= need) {
        RegularNum = 0;
        Penalty = Penalty > 0 ? uint8_t(Penalty - 1) : 0;
        CConfigMgr::IncPenaltyCounter(1); // a step forgiven
    }
    return 0;
}

// --- one finished game ------------------------------------------------------------------------

int32_t CICCardData::RecordGame(int32_t code)
{
    m_PlayData.AddResult(code, m_PlayerStatus.GetLeagueGroup());
    m_PlayerStatus.CountLicencePlay();
    // Cards with a SpPlayerId get no matching history entry, and that id is returned in place of
    // the history position.
    if (m_PlayerStatus.SpPlayerId != 0) {
        return m_PlayerStatus.SpPlayerId;
    }
    m_Matching.AddHistory(code);
    return m_Matching.Ptr;
}

// Enters a game of code 0 without one being played, then settles experience, power, examination
// and league from it.
void CICCardData::ApplyPenaltyGame()
{
    InitVipFields();
    PlayerStatus& s = m_PlayerStatus;
    if (PlayerSvc().isOfflineMode() || s.SpPlayerId != 0 || PlayerSvc().isLocalEventActive()) {
        return;
    }
    m_PlayData.AddResult(0, s.GetLeagueGroup());
    // Must precede SettleLicence, which counts only as many games as LicencePlayNum says.
    s.CountLicencePlay();
    m_Matching.AddHistory(0);

    // A running streak in the highest league uses the next table row.
    const int32_t row = s.League + (s.LeagueMaster > 0 ? 1 : 0);
    int32_t exp[4];
    GameParam_GetPRExpValues(g_pGameParam, row, &exp[0], &exp[1], &exp[2], &exp[3]);
    int32_t power[4] = {};
    if (s.RankV3 >= kProRank && s.Licence == 0) {
        GameParam_GetPRExpByRank(g_pGameParam, s.RankV3, row, &power[0], &power[1], &power[2], &power[3], 0);
    }
    const int32_t fee = GetEntryFee();
    DebugLog("Exp  %d %d", exp[0], fee);
    if (s.Licence == 0) {
        int32_t flag;
        if (s.RankV3 >= kProRank) {
            flag = s.AddPower(power[0]);
            // For a pro the flag comes from power alone; experience is added without affecting the
            // rank.
            s.AddExpOnly(exp[0] + fee);
        } else {
            flag = s.AddExp(exp[0] + fee);
        }
        DebugLog("Flag %d", flag);
        s.ApplyRankFlag(flag);
    } else {
        // During an examination the game changes neither experience nor power directly; only
        // passing or failing does.
        SettleLicence(false);
    }
    // Comes after the rank change, since the league limits depend on RankV3.
    const int32_t r = JudgeLeague();
    // Only a real promotion or demotion is marked; the streak results 3-5 are stored as 0.
    m_PlayData.SetAttribute(r == 1 ? 1 : r == 2 ? 2 : 0);
    s.FirstPlayService = 1;
}
