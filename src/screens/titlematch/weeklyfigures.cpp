// weeklyfigures.cpp -- the weekly result's figures: the own player's award, bonuses and rate, the
// weekly power after the game, the distribution request and its answer with the border table and
// the player's bracket; and the distribution graph with the provisional rank and the border
// balloons' use
#include <algorithm>
#include <cmath>

#include "app/debuglog.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphics/hyprim.h"
#include "player/playerdata.h"
#include "player/servrecords.h"
#include "resource/soundmgr.h"
#include "screens/titlematch/proborder.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/weeklyranking.h"
#include "screens/titlematch/weeklyranking_local.h"

namespace weekly {

// Turns the finished game into the numbers of the weekly result screen and draws the distribution
// graph from them. LoadPlayerFigures must run first, because CalcWeeklyPower adds up the award,
// pair bonuses and rate it leaves in the members. The resulting power picks the sector that
// RequestDistribution asks about, and a later call of the same method hands over to
// ReadDistribution, which tidies the border table and finds the two borders around the player.
// DrawGraph then works from that table, the sector counts and the rank base. m_bValid is the
// shared switch: clearing it makes the later steps do without the distribution.
BonusTable ClassBonusTable(int32_t cls)
{
    static constexpr BonusTable kTables[6] = {GameParam_GetCProBonusKeisu,  GameParam_GetBProBonusKeisu,
                                              GameParam_GetAProBonusKeisu,  GameParam_GetSProBonusKeisu,
                                              GameParam_GetSSProBonusKeisu, GameParam_GetStarProBonusKeisu};
    // A class outside 1-5 reads entry 0, so an odd value cannot index past the six tables.
    return kTables[cls >= 1 && cls <= 5 ? cls : 0];
}

int32_t RatioPermyriad(const ProRankingData& r)
{
    // The product is taken in 64 bits because the win count times 10000 can pass 32 bits. 3 wins
    // in 7 games give 30000 / 7 = 4285, the rest being cut off; no games played gives 0 instead of
    // a division by zero.
    return r.PlayNum != 0 ? int32_t(uint64_t(r.WinNum) * 10000 / r.PlayNum) : 0;
}

int32_t ProRankingBonusTotal(const CPlayerData& p) { return p.m_iWeeklyBonus; }
int32_t ChallengeBonus(const CPlayerData& p) { return p.m_iSpChallengeBonus; }
int32_t LicenceAtStart(const CPlayerData& p) { return p.m_iLicenceAtStart; }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The answer stays within 1-4: zero and negative values count as one digit, and 1000 or more gives
// 4.
int32_t Digits(int32_t value) { return value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1; }

void DrawBand(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, float z)
{
    // Outline of a slanted strip one unit high between the two points. The fifth vertex repeats
    // the first, which closes the shape.
    const HyPrimVertexEx v[5] = {
        {float(x0), float(y0 + 1), z, colour}, {float(x1), float(y1 + 1), z, colour}, {float(x1), float(y1), z, colour},
        {float(x0), float(y0), z, colour},     {float(x0), float(y0 + 1), z, colour},
    };
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    HyPrimBegin();
    HyPrimSetDrawMode(3);
    HyPrimSetFormat(8, 1);
    HyPrimAddVerticesEx(v, 5, 5, &identity);
    HyPrimEnd();
}

} // namespace weekly

using namespace weekly;

namespace {

constexpr int32_t kSectorLast = WEEKLY_SECTORS - 1;
// The week shown while the status holds no dates.
constexpr int32_t kDefaultStart = 20110523, kDefaultEnd = 20110529;

// Takes a date packed as year * 10000 + month * 100 + day and writes year, month and day to out[0]
// to out[2], so out needs room for three values.
void SplitDate(int32_t d, int32_t* out)
{
    out[0] = d / 10000;
    out[1] = (d / 100) % 100;
    out[2] = d % 100;
}

} // namespace

void CWeeklyRanking::LoadPlayerFigures()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        // Without a player the other figures keep the values they had. CalcWeeklyPower makes its
        // own null check, so it can still be called after this.
        m_bValid = 0;
        return;
    }
    int32_t exp[4], award[4];
    p->GetPlacingValues(exp, award, Game_GetCpuNum());
    const ProRankingData& r = p->m_ServData.m_ProRanking;
    // The comparison is made unsigned, before the cast: a stored value above the int32_t range
    // would otherwise turn negative and slip under the limit.
    m_iPowerBefore = r.Point > uint32_t(WEEKLY_POWER_MAX) ? WEEKLY_POWER_MAX : int32_t(r.Point);
    m_iRatio = Clamp(RatioPermyriad(r), 0, 10000);
    m_iRate = Clamp(r.GetBonusRate(), 0, 99);
    // The rate is held in tenths, so 10 means times 1.0. With this floor a rate can raise what was
    // earned but not shrink it.
    if (m_iRate < 10) {
        m_iRate = 10;
    }
    m_iClass = r.GetRankingNo();
    m_iTarget += 1;
    const int32_t place = p->GetResult();
    if (!m_bDoubles) {
        m_iPlace = place;
        // A place outside 0-3 has no entry in award. In singles the place is stored all the same
        // and the award keeps its earlier value; in doubles the earlier place is kept instead.
        if (place >= 0 && place <= 3) {
            m_iMatchAward = award[place];
        }
    } else {
        if (place >= 0 && place <= 3) {
            m_iPlace = place;
        }
        m_iMatchAward = p->m_iPowBase;
        // Held to one digit, since StateDoubles uses the bonus as the frame number of a clip.
        m_iPairBonus1 = Clamp(p->m_DoublesEval.BonusPow[1], 0, 9);
        m_iPairBonus2 = Clamp(p->m_DoublesEval.BonusPow[3], 0, 9);
    }
    // Has to be settled before the two flags below it: notice 92 rules out both notice 85 and
    // notice 93, and CalcWeeklyPower reads it to decide whether their bonuses count.
    m_bDialog92 = p->HasLicence() && LicenceAtStart(*p) >= 2 ? 1 : 0;
    m_bVip = p->IsVip() ? 1 : 0;
    m_bDialog85 = ChallengeBonus(*p) > 0 && !m_bDialog92 ? 1 : 0;
    m_bDialog93 = ProRankingBonusTotal(*p) > 0 && !m_bDialog92 ? 1 : 0;
    if (ProRanking_IsEntryAllowed(p)) {
        m_bEntry = 1;
    } else {
        // Without entry the class comes from the card's rank instead: 40-49 becomes 0-9, so a rank
        // of 43 gives class 3. m_bValid goes to 0, which keeps RequestDistribution from sending
        // anything.
        m_iClass = Clamp(p->m_ICCardData.m_PlayerStatus.RankV3, 40, 49) - 40;
        m_bEntry = 0;
        m_bValid = 0;
    }
    // The defaults go in first and are overwritten one by one, so a status that holds just one of
    // the two dates still leaves a full week. This also comes before the class check, whose early
    // return would otherwise leave the dates unset.
    SplitDate(kDefaultStart, &m_aWeekDate[0]);
    SplitDate(kDefaultEnd, &m_aWeekDate[3]);
    if (ProRankingStatus_GetStartDate() != 0) {
        SplitDate(ProRankingStatus_GetStartDate(), &m_aWeekDate[0]);
    }
    if (ProRankingStatus_GetEndDate() != 0) {
        SplitDate(ProRankingStatus_GetEndDate(), &m_aWeekDate[3]);
    }
    if (m_iClass < 0 || m_iClass > 5) {
        m_bValid = 0;
        return;
    }
    const BonusTable table = ClassBonusTable(m_iClass);
    for (int32_t i = 0; i < 4; ++i) {
        // The tables are read backwards: column 3 lands in slot 1 and column 0 in slot 4. Percent
        // slot 0 is left out because that place in the border arrays belongs to rank 1, while the
        // rates start at slot 0.
        m_aBorderPercent[1 + i] = table(0, 3 - i);
        m_aBorderRate[i] = table(1, 3 - i);
    }
}

void CWeeklyRanking::CalcWeeklyPower()
{
    const CPlayerData* p = Game_GetMyPlayerData();
    int64_t earned = 0;
    if (p != nullptr) {
        earned = m_iMatchAward;
        if (!m_bDoubles) {
            // Kinds 4 to 6 are not counted in singles, and 13 is handled on its own below because
            // it depends on the bravo count.
            for (int32_t kind : {1, 2, 3, 14, 15, 16, 17, 18, 19, 20, 21}) {
                earned += p->GetBonusPow(kind);
            }
            for (int32_t kind = 7; kind <= 12; ++kind) {
                earned += p->GetBonusPow(kind);
            }
            // The break makes kind 13 count once, however many of the four thresholds the bravo
            // count reaches.
            for (int32_t i = 3; i >= 0; --i) {
                if (p->m_iBravoCount >= GameParam_GetBravoBonusParam(0, i)) {
                    earned += p->GetBonusPow(13);
                    break;
                }
            }
            for (const int32_t* t : p->m_aTitleBonus) {
                if (t[2] > 0) {
                    earned += t[2];
                }
            }
        } else {
            earned += m_iPairBonus1 + m_iPairBonus2;
            bool skip6 = false, skip11 = false;
            // Two pairs of kinds exclude each other: a counted 5 drops 6, and a counted 10 drops
            // 11. The skip is set after the check for positive values, so with kind 5 at 0 and
            // kind 6 at 2 the 2 still counts. The rising order of the loop is needed for this.
            for (int32_t kind = 4; kind <= 14; ++kind) {
                const int32_t v = p->m_DoublesEval.BonusPow[kind];
                if ((kind == 6 && skip6) || (kind == 11 && skip11) || v <= 0) {
                    continue;
                }
                earned += v;
                skip6 = skip6 || kind == 5;
                skip11 = skip11 || kind == 10;
            }
        }
        if (!m_bDialog92) {
            // Kept apart from earned: RateBalloonShown takes this sum off the total before it
            // applies the rate.
            m_iExcludedBonus += ProRankingBonusTotal(*p) + ChallengeBonus(*p);
        }
    }
    int64_t after;
    // A loss or a zero result goes in without the rate. A gain is multiplied by it: 5000 before,
    // 20 earned and a rate of 15 give 5000 + 20 * 15 * 0.1 = 5030.
    if (earned <= 0) {
        m_bPowerNotUp = 1;
        after = m_iPowerBefore + earned;
    } else {
        after = int64_t(float(m_iPowerBefore) + float(earned * m_iRate) * 0.1f);
    }
    m_iPowerAfter = int32_t(after < 0 ? 0 : after > WEEKLY_POWER_MAX ? WEEKLY_POWER_MAX : after);
    m_iPowerBefore = Clamp(m_iPowerBefore, 0, WEEKLY_POWER_MAX);
}

void CWeeklyRanking::RequestDistribution()
{
    // One method serves both halves of the exchange: the first successful call sends, and later
    // calls read. StateFetch relies on this when it calls again after the poll.
    if (m_bRequested) {
        ReadDistribution();
        return;
    }
    // A width of 0 would divide by zero below. m_bRequested stays clear in that case, so a later
    // call can still send.
    if (!m_bValid || ProRanking_GetSectorWidth() == 0) {
        return;
    }
    m_iRankingId = ProRanking_GetRankingId(0);
    if (m_iRankingId == 0) {
        m_bValid = 0;
        m_bNoRankingId = 1;
        // Marks the exchange as finished although nothing was sent. m_bNoRankingId keeps
        // IntroShown from starting the computing part.
        m_bReplyRead = 1;
        return;
    }
    // Asks for the full range of sectors and names the player's own one. At a width of 500 a power
    // of 1230 lies in sector 2; a power past the end counts in the last sector.
    WeeklySectorStatus_Prepare(&m_SectorReq, m_iRankingId, 0, kSectorLast,
                               Clamp(m_iPowerAfter / ProRanking_GetSectorWidth(), 0, kSectorLast));
    m_bRequested = 1;
}

void CWeeklyRanking::ReadDistribution()
{
    // A refused answer (counts or borders) reads like a failed one.
    WeeklySectorBorder borders[WEEKLY_BORDERS];
    if (!m_bValid || m_SectorReq.m_iResult != 1 || WeeklySectorStatus_GetCounts(&m_SectorReq, m_aSectorCount) == 0 ||
        WeeklySectorStatus_GetBorders(&m_SectorReq, borders) == 0) {
        // m_bReplyRead stays clear and m_bValid stays set, so StateFetch remains in its state and
        // tries again until its frame limit gives up.
        return;
    }
    int64_t sum = 0;
    for (int32_t c : m_aSectorCount) {
        sum += c;
    }
    // Ten players or fewer make no graph. With 2 to 10 of them m_bFewData is set as the reason;
    // with 0 or 1 it stays clear, and IntroShown treats the case like a missing answer.
    if (sum <= 10) {
        m_bFewData = sum > 1 ? 1 : 0;
        m_bValid = 0;
        return;
    }
    const int32_t width = ProRanking_GetSectorWidth();
    // Kind 1 entries are ranks: rank 1 gives the second target, the graph's right end and border
    // 0, and rank 10 the first target. Kind 2 entries are percentages and fill the slot whose
    // percent they match. A slot without a match keeps label 0, which the steps below test for.
    for (const WeeklySectorBorder& b : borders) {
        if (b.kind == 1 && b.id == 1) {
            m_aTargetPower[2] = b.value;
            m_iGraphMax = Clamp(b.value, 0, WEEKLY_SECTORS * width);
            m_aBorderPower[0] = b.value;
        } else if (b.kind == 1 && b.id == 10) {
            m_aTargetPower[1] = b.value;
        } else if (b.kind == 2) {
            for (int32_t j = 1; j <= 4; ++j) {
                if (b.id == m_aBorderPercent[j]) {
                    m_aBorderLabel[j] = b.id;
                    m_aBorderPower[j] = b.value;
                }
            }
        }
    }
    m_aBorderPercent[5] = 100;
    // The bracket search needs the borders in falling order of power: an answer that has them
    // otherwise shows the power line alone. Borders the answer left out stay 0 and are merged away.
    int32_t above = m_aBorderPower[0] > 0 ? m_aBorderPower[0] : WEEKLY_POWER_MAX;
    for (int32_t j = 1; j <= 4; ++j) {
        if (m_aBorderLabel[j] == 0) {
            continue;
        }
        if (m_aBorderPower[j] > above) {
            DebugLog("WeeklyRanking: the top %d%% border at %d lies above the border before it (%d): no graph\n",
                     m_aBorderLabel[j], m_aBorderPower[j], above);
            m_bValid = 0;
            return;
        }
        above = m_aBorderPower[j];
    }
    // A percent border the answer left out (label 0) has no power: kept, it would stand above the
    // borders below it and the player's bracket would come out upside down. It is dropped.
    for (int32_t j = m_iBorderCount - 2; j >= 1; --j) {
        if (m_aBorderLabel[j] == 0) {
            DebugLog("WeeklyRanking: no top %d%% border in the answer\n", m_aBorderPercent[j]);
            for (int32_t k = j; k < m_iBorderCount - 1; ++k) {
                m_aBorderLabel[k] = m_aBorderLabel[k + 1];
                m_aBorderPower[k] = m_aBorderPower[k + 1];
            }
            --m_iBorderCount;
        }
    }
    // Borders of equal power are one border: the later one goes.
    if (m_iBorderCount > 2) {
        int32_t i = 1;
        // i stays where it is after a removal, so three equal borders in a row also shrink to one:
        // powers 900, 500, 500, 500, 0 become 900, 500, 0. Slot 0 is not compared with slot 1, and
        // DrawGraph checks for a bracket of equal powers.
        while (i < m_iBorderCount - 1) {
            if (m_aBorderPower[i] == m_aBorderPower[i + 1]) {
                for (int32_t k = i + 1; k < m_iBorderCount - 1; ++k) {
                    m_aBorderLabel[k] = m_aBorderLabel[k + 1];
                    m_aBorderPower[k] = m_aBorderPower[k + 1];
                }
                --m_iBorderCount;
            } else {
                ++i;
            }
        }
    }
    DebugLog("受け取ったデータ\n");
    for (int32_t i = 0; i < WEEKLY_BORDERS; ++i) {
        if (borders[i].kind == 1) {
            DebugLog("%d番目のデータ->%d位が%d万パワーです\n", i, borders[i].id, borders[i].value);
        } else if (borders[i].kind == 2) {
            DebugLog("%d番目のデータ->上位%d％が%d万パワーです\n", i, borders[i].id, borders[i].value);
        }
    }
    DebugLog("色々計算したデータ\n");
    for (int32_t j = 0; j <= m_iBorderCount - 2; ++j) {
        DebugLog("%d番目のデータ->上位%dボーダーは%d万パワーです\n", j, m_aBorderLabel[j], m_aBorderPower[j]);
    }
    // k counts the inner borders above the player, and in a falling table that is the index of the
    // upper one. With 900, 500, 200, 0 and a power of 300, k is 1 and the bracket is 500 to 200. A
    // power equal to a border belongs to the bracket above it.
    int32_t k = 0;
    for (int32_t j = 1; j <= m_iBorderCount - 2; ++j) {
        k += m_aBorderPower[j] > m_iPowerAfter ? 1 : 0;
    }
    m_bReplyRead = 1;
    m_iUpperPower = m_aBorderPower[k];
    m_iLowerPower = m_aBorderPower[k + 1];
    m_iUpperLabel = m_aBorderLabel[k];
    m_iLowerLabel = m_aBorderLabel[k + 1];
}

// ---- the graph ---------------------------------------------------------------------------------

namespace {

// The width must stay right minus left, 877 - 393 = 484: BuildGraphPoints spaces its points by the
// width but sets the last one on the right edge directly.
constexpr int32_t kGraphLeft = 393, kGraphRight = 877, kGraphWidth = 484, kGraphBase = 575, kGraphHeight = 89;
constexpr uint32_t kGraphColour = 0xFFBFBF00u;
constexpr int32_t kRankLast = 99999; // the last rank the screens show
// Distances as shares of the graph's width, comparable with m_fUpperPos - m_fLowerPos.
constexpr float kCloseBalloons = 72.0f / 484.0f, kNearBalloons = 144.0f / 484.0f;

// Label 0 stands for the first place's slot and 100 for the table's lower end; neither is a
// percent border with a balloon of its own.
bool IsBorderLabel(int32_t label) { return label != 0 && label != 100; }

} // namespace

void CWeeklyRanking::DrawGraphSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour, int32_t priority)
{
    // A higher priority gives a lower z: 4598 becomes -1.01 - 0.4598 = -1.4698.
    DrawBand(x0, y0, x1, y1, uint32_t(colour), -1.01f - float(priority) * 0.0001f);
}

namespace weekly {

// Estimates a rank by straight lines inside the player's sector. base counts the players from the
// sector's floor upwards, so the floor has rank base + 1 and the rank improves by the sector's
// count towards its top. If the power of rank 1 or 10 lies in the same sector, the line is bent to
// pass through that known point. w must not be 0.
int32_t ProvisionalRank(int32_t power, int32_t w, const int32_t counts[WEEKLY_SECTORS], const int32_t target[3],
                        int32_t base)
{
    // What comes from outside is held to what the screens show: powers 0-99,999, counts from 0, any
    // rank base; the sums are taken in 64 bits and the rank given is 1-99,999.
    const int32_t p = Clamp(power, 0, WEEKLY_POWER_MAX);
    const int32_t e[3] = {0, Clamp(target[1], 0, WEEKLY_POWER_MAX), Clamp(target[2], 0, WEEKLY_POWER_MAX)};
    const int32_t s = p / w > kSectorLast ? kSectorLast : p / w;
    const int64_t c = counts[s] < 0 ? 0 : counts[s];
    const int64_t r = base;
    int32_t m = 0;
    for (int32_t i = 2; i >= 1; --i) {
        // m works as a bit mask: 1 if the tenth place's power lies in the player's sector, 2 if
        // the first place's does, 3 for both.
        m += e[i] / w == s ? i : 0;
    }
    const bool found = m != 0;
    if (m == 3) {
        if (p >= e[2]) {
            m = 2;
        } else if (p <= e[1]) {
            m = 1;
        } else {
            // Both between the two places in one sector: e2 > power > e1, so a rank of 1-10.
            return int32_t(10.0f - float(p - e[1]) * 9.0f / float(e[2] - e[1]));
        }
    }
    int64_t a;
    if (found) {
        // b is the number of ranks between the sector's floor and the known place. With base 59, a
        // width of 1000, the tenth place at 8500 and a power of 8250, b is 50, half of it is 25,
        // and the rank is 59 - 25 + 1 = 35.
        const int64_t b = m == 1 ? r - 9 : r;
        const int32_t rest = e[m] % w;
        if (p == e[m]) {
            return m == 2 ? 1 : 10;
        }
        if (p > e[m]) {
            if (m == 2) {
                return 1;
            }
            a = ProBorder_Trunc(float(-b) - float(c - b) * float(p - e[m]) / float(w - rest));
        } else {
            // power lies below e in e's sector, so e has a remainder above 0.
            a = -ProBorder_Trunc(float(b) * float(p - s * w) / float(rest));
        }
    } else {
        // No known place in the sector: base 500, 100 players and a quarter of the way up give 500
        // - 25 + 1 = 476.
        a = ProBorder_Trunc(float(-c) * float(p - s * w) / float(w));
    }
    return a + r > 0 ? int32_t(std::min<int64_t>(a + r + 1, kRankLast)) : 1;
}

// Fills the graph's corner points; out->n is the index of the last one, or -1 if there is no line
// to draw. Up to WEEKLY_SECTORS + 1 points are written, so x and y must have room for that many.
void BuildGraphPoints(const int32_t counts[WEEKLY_SECTORS], int32_t graphMax, int32_t w, GraphPoints* out)
{
    out->n = -1;
    uint32_t max = 0;
    int32_t last = 0;
    for (int32_t i = 0; i < WEEKLY_SECTORS; ++i) {
        max = uint32_t(counts[i]) > max ? uint32_t(counts[i]) : max;
        last = counts[i] != 0 ? i + 1 : last;
    }
    if (last == 0) {
        return;
    }
    const int32_t n0 = last - 1;
    // The share of a sector by which the first place's power passes its floor. It lets the line
    // end at that power and not at a sector's edge.
    const float f = float(graphMax % w) / float(w);
    // Players in sector 0 alone and no remainder leave a span of zero, which the division below
    // could not take.
    if (float(n0) + f == 0.0f) {
        return;
    }
    for (int32_t i = 0; i <= n0; ++i) {
        // With n0 = 4 and f = 0.5 the span is 4.5 sectors, so point 2 lies at 2 * 484 / 4.5 = 215,
        // plus 393 = 608.
        out->x[i] = float(int32_t(float(i * kGraphWidth) / (float(n0) + f)) + kGraphLeft);
        out->y[i] = float(kGraphBase - int32_t(uint32_t(counts[i]) * uint32_t(kGraphHeight) / max));
    }
    out->x[0] = float(kGraphLeft);
    out->y[0] = float(kGraphBase - int32_t(uint32_t(counts[0]) * uint32_t(kGraphHeight) / max));
    // With a remainder an extra point closes the line at the right edge; without one the last
    // sector's point is itself moved there. Its height is mixed from the two neighbouring counts:
    // 40 and 0 at f = 0.5 with a maximum of 80 give 20 * 89 / 80 = 22 above the base.
    const int32_t n = f != 0.0f ? n0 + 1 : n0;
    const float next = n0 + 1 < WEEKLY_SECTORS ? float(counts[n0 + 1]) : 0.0f;
    out->x[n] = float(kGraphRight);
    out->y[n] = float(kGraphBase) -
                float(int32_t((float(counts[n0]) * (1.0f - f) + next * f) * float(kGraphHeight) / float(max)));
    out->n = n;
}

} // namespace weekly

// More than drawing: it also works out the rank, the positions and the balloon flags that the
// states read. Draw calls it while the data is valid, and IntroShown calls it once for these
// results. On failure it clears m_bValid, which stops Draw from calling it again.
void CWeeklyRanking::DrawGraph()
{
    const int32_t w = ProRanking_GetSectorWidth();
    bool any = false;
    for (int32_t c : m_aSectorCount) {
        any = any || c != 0;
    }
    if (!any) {
        DebugLog("１つもデータが入っていないのでグラフ描画不可能!\n");
        m_bValid = 0;
        m_bGraphImpossible = 1;
        return;
    }
    if (m_iGraphMax == 0) {
        DebugLog("WeeklyRanking: the first place's power is 0: no graph\n");
        m_bValid = 0;
        m_bGraphImpossible = 1;
        return;
    }
    m_fLowerPos = float(m_iLowerPower) / float(m_iGraphMax);
    m_fUpperPos = float(m_iUpperPower) / float(m_iGraphMax);
    m_bGraphImpossible = 0;

    int32_t base = 0;
    WeeklySectorStatus_GetRankBase(&m_SectorReq, &base);
    m_iRank = ProvisionalRank(m_iPowerAfter, w, m_aSectorCount, m_aTargetPower, base);
    m_aTargetRank[1] = m_aTargetRank[2] = m_iRank;

    // A bracket of no width has no place for the player between two borders. The rank above is
    // already set and remains usable.
    if (m_iUpperPower == m_iLowerPower || m_iUpperPower < 0 || m_iLowerPower < 0) {
        m_bValid = 0;
        return;
    }
    m_fPlayerPos = float(m_iPowerAfter) / float(m_iGraphMax);

    GraphPoints points;
    BuildGraphPoints(m_aSectorCount, m_iGraphMax, w, &points);
    const int32_t priority = m_aPart[WPART_BASE].GetPriority() - 2;
    for (int32_t j = 0; j < points.n; ++j) {
        DrawGraphSegment(int32_t(points.x[j]), int32_t(points.y[j]), int32_t(points.x[j + 1]), int32_t(points.y[j + 1]),
                         int32_t(kGraphColour), priority);
    }

    // The border balloons' form, decided once.
    if (!m_bLowerBalloon && !m_bUpperBalloon && IsBorderLabel(m_iLowerLabel) && IsBorderLabel(m_iUpperLabel)) {
        const float d = m_fUpperPos - m_fLowerPos;
        auto closeForm = [this](int32_t part) {
            m_aPart[part].SetClip(4);
            m_aPart[part].SetFrame(1.0f);
            m_aPart[part].Evaluate(0);
        };
        if (d < kCloseBalloons) {
            closeForm(WPART_UPPER);
            closeForm(WPART_LOWER);
        } else if (d < kNearBalloons) {
            // When just one balloon has to change, the middle of the two decides which: positions
            // 0.5 and 0.7 are 0.2 apart and add up to 1.2, so the upper one changes.
            closeForm(m_fLowerPos + m_fUpperPos > 1.0f ? WPART_UPPER : WPART_LOWER);
        }
    }
    m_bLowerBalloon = IsBorderLabel(m_iLowerLabel) ? 1 : 0;
    if (!m_bLowerBalloon) {
        m_aPart[WPART_LOWER].SetAlpha(0.0f);
    }
    m_bUpperBalloon = IsBorderLabel(m_iUpperLabel) ? 1 : 0;
    if (!m_bUpperBalloon) {
        m_aPart[WPART_UPPER].SetAlpha(0.0f);
    }
}
