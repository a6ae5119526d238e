// gradestats.cpp -- what the grade panel shows, read once from the player data: the per-kind
// records with their grades and trends, the kinds listed and in which order, the summary values,
// the placement graph, and the digit writers' clip tables
//
// [SECTION] thresholds   [SECTION] records   [SECTION] collection   [SECTION] digits
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "screens/flow/grade.h"

// ---- [SECTION] thresholds

namespace {

// GradeCheckParam_Tbl's rows: 0 four-player place weights, 1 four-player grade thresholds (SS, S,
// A, B), 2 two-player thresholds of wins - losses, 3 points per history code 3, 2, 1, 0, 4 point
// class thresholds, 5 final class thresholds of finals - others. Used without a parameter object.
constexpr int32_t kFixedCheck[6][4] = {
    {1, 0, 0, 0}, {40, 25, 10, 3}, {20, 15, 5, -5}, {1, 0, 0, 0}, {40, 25, 10, 3}, {20, 15, 5, -5},
};
constexpr char kCheckSection[] = "GradeCheckParam_Tbl";

// 5 at or above column 0 of the row, 4 at column 1, 3 at column 2, 2 at column 3, else 1.
int32_t GradeOf(int32_t row, int32_t value)
{
    // The first threshold met decides, so a row must run from high to low. With the fixed row 1, a
    // value of 30 misses 40 and meets 25 at column 1, giving 4.
    for (int32_t c = 0; c < 4; ++c) {
        if (value >= Grade_CheckParam(row, c)) {
            return 5 - c;
        }
    }
    // Below every threshold the grade is still 1. The 0 that stands for no grade is set by the
    // Compute methods.
    return 1;
}

// The same scale one lower: 4 ... 1, else 0.
int32_t ClassOf(int32_t row, int32_t value) { return GradeOf(row, value) - 1; }

// Only entry kind 1 gives a record its own window before the game and lets it set m_iChangeSound.
// State 3 is kept apart as 3, and other states count as not of this game.
int32_t EntryKindOf(int32_t resultState) { return resultState == 2 ? 1 : resultState == 3 ? 3 : 0; }

} // namespace

int32_t Grade_CheckParam(int32_t row, int32_t column)
{
    // The range check guards the fixed table only. With a parameter object, row and column are
    // passed on as they are.
    if (g_pGameParam == nullptr) {
        return row >= 0 && row < 6 && column >= 0 && column < 4 ? kFixedCheck[row][column] : 0;
    }
    return GameParam_GetGradeCheckParam(row, column);
}

int32_t Grade_HasCheckTable()
{
    // If either object is absent the table counts as present, so grades are shown.
    if (g_pGameParam == nullptr || g_pGameParamFileInfo == nullptr) {
        return 1; // the fixed values
    }
    // The status array runs parallel to the sections, so the index found by name also selects the
    // status. A name that is not found counts as a missing table.
    for (int32_t i = 0; i < GAMEPARAM_SECTION_COUNT; ++i) {
        if (strcmp(GameParam_GetSection(i).name, kCheckSection) == 0) {
            return g_pGameParamFileInfo->status[i][0] == 1 ? 1 : 0;
        }
    }
    return 0;
}

float Grade_CalcAverageRank(const int32_t c[4])
{
    // Places weigh 1 to 4, so a lower average is better: {30, 10, 5, 5} gives 85 / 50 = 1.70.
    // Without placements the result is 0 instead of a division by zero.
    const int32_t sum = c[0] + c[1] + c[2] + c[3];
    return sum != 0 ? float(c[0] + 2 * c[1] + 3 * c[2] + 4 * c[3]) / float(sum) : 0.0f;
}

int32_t Grade_CalcPointClass(int32_t points) { return ClassOf(4, points); }

int32_t Grade_CalcFinalClass(int32_t others, int32_t finals)
{
    // No results at all must be caught first: a difference of 0 meets the fixed threshold -5 and
    // would give class 1.
    return others == 0 && finals == 0 ? 0 : ClassOf(5, finals - others);
}

// ---- [SECTION] records

void CGradeStat4P::Set(int32_t kind, int32_t resultState, int32_t plays)
{
    m_iKind = kind;
    m_iPlays = plays;
    m_iEntryKind = EntryKindOf(resultState);
    if (const CPlayerData* p = Game_GetMyPlayerData()) {
        // For other kinds, and in survival, both windows are equal, so Compute finds no trend and
        // no changed grade.
        const bool before = m_iEntryKind == 1 && !Game_IsBattleSurvival();
        for (int32_t i = 0; i < 4; ++i) {
            m_iPlacesNow[i] = p->GetQuizStat(kind, 36, i, 0, 100);
            // plays counts only the repeats after a kind's first round, hence the + 1: a kind
            // played twice in this game has plays 1, and its earlier window starts two results
            // back.
            m_iPlacesBefore[i] = before ? p->GetQuizStat(kind, 36, i, plays + 1, 100) : m_iPlacesNow[i];
        }
    } else {
        // Averages of 4.00 now and 2.00 before, so outside survival the demonstration shows a
        // worse trend.
        const int32_t now[4] = {0, 0, 0, 100}, was[4] = {0, 12, 0, 0};
        memcpy(m_iPlacesNow, now, sizeof now);
        memcpy(m_iPlacesBefore, was, sizeof was);
    }
    Compute();
}

void CGradeStat4P::Compute()
{
    // The steps below override each other in order: the average sets the trend, a changed grade
    // replaces it, then survival, an empty window and a missing table clear what must not show.
    // Moving one changes which rule wins.
    m_fAverageNow = Grade_CalcAverageRank(m_iPlacesNow);
    m_fAverageBefore = Grade_CalcAverageRank(m_iPlacesBefore);
    // Averages are compared in whole hundredths, and the small addition keeps a value such as 1.70
    // from being cut to 169 by float rounding. A negative d means a lower average, which is
    // better.
    const int32_t d = int32_t((m_fAverageNow + 0.001f) * 100.0f) - int32_t((m_fAverageBefore + 0.001f) * 100.0f);
    m_iTrend = d < 0 ? GRADE_TREND_BETTER : d > 0 ? GRADE_TREND_WORSE : GRADE_TREND_SAME;
    auto points = [](const int32_t c[4]) {
        int32_t sum = 0;
        for (int32_t i = 0; i < 4; ++i) {
            sum += Grade_CheckParam(0, i) * c[i];
        }
        return sum;
    };
    m_iGradeNow = GradeOf(1, points(m_iPlacesNow));
    m_iGradeBefore = GradeOf(1, points(m_iPlacesBefore));
    m_iGradeChanged = m_iGradeNow != m_iGradeBefore ? 1 : 0;
    // The grade outranks the average: from {9, 0, 0, 0} to {10, 10, 10, 10} the average worsens
    // from 1.0 to 2.5, but 10 first places reach the fixed threshold for A, so the trend is
    // better.
    if (m_iGradeNow != m_iGradeBefore) {
        m_iTrend = m_iGradeNow > m_iGradeBefore ? GRADE_TREND_BETTER : GRADE_TREND_WORSE;
    }
    if (Game_IsBattleSurvival()) {
        m_iTrend = 0;
        m_iGradeChanged = 0;
    }
    auto none = [](const int32_t c[4]) { return c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0; };
    // GradeOf gives an empty window at least 1, so the 0 has to be put in afterwards.
    if (none(m_iPlacesNow)) {
        m_iGradeNow = 0;
    }
    // An empty window averages 0, which would make the first results look like a fall from a
    // perfect rank.
    if (none(m_iPlacesBefore)) {
        m_iGradeBefore = 0;
        m_iTrend = 0;
        m_iGradeChanged = 0;
    }
    // Missing parameters read as zeros, and 0 points would then meet the top threshold. The trend
    // is kept, since it can rest on the averages alone.
    if (!Grade_HasCheckTable()) {
        m_iGradeNow = m_iGradeBefore = m_iGradeChanged = 0;
    }
}

void CGradeStat2P::Set(int32_t kind, int32_t resultState, int32_t plays)
{
    m_iKind = kind;
    m_iEntryKind = EntryKindOf(resultState);
    // Draws are taken off the plays to get the number of results to step back over: 3 plays with 1
    // draw skip 2. Subtracting in 64 bits cannot overflow before the clamp.
    m_iSkip = int32_t(WzMisc::Clamp64(int64_t(plays) - Game_GetDrawCount(kind), 0, 100));
    if (const CPlayerData* p = Game_GetMyPlayerData()) {
        m_iWinsNow = p->GetQuizStat(kind, 24, 0, 100);
        m_iLossesNow = p->GetQuizStat(kind, 25, 0, 100);
        // m_iSkip needs no + 1 as in the four-player record, because AddGameKinds already counts a
        // first round with state 2 as a play.
        if (m_iEntryKind == 1) {
            m_iWinsBefore = p->GetQuizStat(kind, 24, m_iSkip, 100);
            m_iLossesBefore = p->GetQuizStat(kind, 25, m_iSkip, 100);
        } else {
            m_iWinsBefore = m_iWinsNow;
            m_iLossesBefore = m_iLossesNow;
        }
    } else {
        // The earlier rate is 0, so any wins drawn here show as a better trend.
        m_iWinsNow = int32_t(jbRandomInt(100));
        m_iWinsBefore = 0;
        m_iLossesNow = 50;
        m_iLossesBefore = 50;
    }
    Compute();
}

void CGradeStat2P::Compute()
{
    // Without the test for an empty record, a difference of 0 would get grade 2 from the fixed
    // thresholds.
    auto grade = [](int32_t wins, int32_t losses) { return wins == 0 && losses == 0 ? 0 : GradeOf(2, wins - losses); };
    auto rate = [](int32_t wins, int32_t losses) {
        return wins == 0 && losses == 0 ? 0.0f : float(wins) * (100.0f / float(wins + losses));
    };
    m_iGradeBefore = grade(m_iWinsBefore, m_iLossesBefore);
    m_iGradeNow = grade(m_iWinsNow, m_iLossesNow);
    m_fRateNow = rate(m_iWinsNow, m_iLossesNow);
    m_fRateBefore = rate(m_iWinsBefore, m_iLossesBefore);
    // Rates are compared as whole hundredths of a percent, so 66.6667 becomes 6666 and smaller
    // differences do not count.
    const int32_t rNow = int32_t(m_fRateNow * 100.0f + 0.001f), rBefore = int32_t(m_fRateBefore * 100.0f + 0.001f);
    if (rNow != rBefore) {
        m_iTrend = rNow > rBefore ? GRADE_TREND_BETTER : GRADE_TREND_WORSE;
    } else {
        // Equal rates fall back on wins minus losses: 2/1 after 4/2 is 66.66 both times, but the
        // difference drops from 2 to 1, so the trend is worse.
        const int32_t dNow = m_iWinsNow - m_iLossesNow, dBefore = m_iWinsBefore - m_iLossesBefore;
        m_iTrend = dNow > dBefore ? GRADE_TREND_BETTER : dNow < dBefore ? GRADE_TREND_WORSE : GRADE_TREND_SAME;
    }
    m_iGradeChanged = m_iGradeNow != m_iGradeBefore ? 1 : 0;
    if (m_iGradeNow != m_iGradeBefore) {
        m_iTrend = m_iGradeNow > m_iGradeBefore ? GRADE_TREND_BETTER : GRADE_TREND_WORSE;
    }
    if (m_iWinsBefore == 0 && m_iLossesBefore == 0) {
        m_iGradeBefore = m_iTrend = m_iGradeChanged = 0;
    }
    // An empty current window clears the earlier grade too, unlike the four-player record, which
    // keeps it.
    if (m_iWinsNow == 0 && m_iLossesNow == 0) {
        m_iTrend = m_iGradeChanged = m_iGradeBefore = m_iGradeNow = 0;
    }
    if (!Grade_HasCheckTable()) {
        m_iGradeNow = m_iGradeBefore = m_iGradeChanged = 0;
    }
}

// ---- [SECTION] collection

namespace {

// The four-player kinds in the order the lists take them when they are not of this game.
constexpr int32_t kOrder4P[GRADE_KINDS_4P] = {16, 17, 18, 19, 20, 21, 22, 23, 26, 24, 25, 29, 27, 28};

// A list of kinds with their result state and repeated plays.
struct KindList {
    // Parallel arrays of which only the first n entries are set. They are sized for the
    // four-player list, so a limit passed to Add must not exceed GRADE_KINDS_4P.
    int32_t kind[GRADE_KINDS_4P], state[GRADE_KINDS_4P], plays[GRADE_KINDS_4P];
    int32_t n = 0;
    int32_t Find(int32_t k) const
    {
        for (int32_t i = 0; i < n; ++i) {
            if (kind[i] == k) {
                return i;
            }
        }
        return -1;
    }
    void Add(int32_t k, int32_t s, int32_t p, int32_t limit)
    {
        // A full list drops the entry silently. Duplicates are not checked here; callers whose
        // kinds can repeat use Find first.
        if (n < limit) {
            kind[n] = k;
            state[n] = s;
            plays[n] = p;
            ++n;
        }
    }
};

// This game's kinds of the range from its VS rounds. The four-player lists count a repeat with
// state 2 as a play; the two-player ones count the first played occurrence as one as well and
// take state 2 from a repeat.
void AddGameKinds(KindList* list, int32_t rounds, int32_t lo, int32_t hi, bool twoPlayer)
{
    for (int32_t n = 0; n < rounds; ++n) {
        const int32_t kind = Game_GetVsQuizKind(n), state = Game_GetVsOpponentKind(n);
        if (state == 0 || kind < lo || kind > hi) {
            continue;
        }
        const int32_t at = list->Find(kind);
        if (at < 0) {
            // For two rounds of one kind with state 2, a four-player entry ends with plays 1 and a
            // two-player entry with 2. The Set methods depend on this difference.
            list->Add(kind, state, twoPlayer && state == 2 ? 1 : 0, twoPlayer ? GRADE_KINDS_2P : GRADE_KINDS_4P);
        } else if (state == 2) {
            list->plays[at] += 1;
            if (twoPlayer) {
                list->state[at] = 2;
            }
        }
    }
}

void AddPlayedKinds(KindList* list, const CPlayerData* p, const int32_t* kinds, int32_t count, int32_t channel,
                    int32_t limit)
{
    for (int32_t i = 0; i < count; ++i) {
        // Kinds already listed are passed over, so those of this game keep their place at the
        // front and their state.
        if (list->Find(kinds[i]) < 0 && p->GetQuizStat(kinds[i], channel) > 0) {
            list->Add(kinds[i], 0, 0, limit);
        }
    }
}

} // namespace

void CV2Grade::CollectGraph(const CPlayerData* p)
{
    const PlayData& d = p->m_ICCardData.m_PlayData;
    const PlayerStatus& status = p->m_ICCardData.m_PlayerStatus;
    // The history is read from the newest game back, so the league starts at today's value and
    // each rise or fall is undone on the way.
    int32_t league = status.League;
    const int32_t first = m_iMode == 0 ? 1 : 0;
    // In mode 0 the first column holds no game, and history entry 0 goes to column 1.
    if (first == 1) {
        m_iGraphRank[0] = 0;
        m_iGraphMark[0] = -1;
        m_iGraphLeague[0] = 0;
    }
    for (int32_t c = first; c < GRADE_GRAPH_COLUMNS; ++c) {
        const int32_t n = c - first;
        const int32_t code = d.GetHistory(n);
        // Code 3 is first place and becomes rank 0. Codes outside 0 to 3 become -1, which Collect
        // takes as the end of the graph.
        m_iGraphRank[c] = code >= 0 && code <= 3 ? 3 - code : -1;
        switch (d.GetAttribute(n)) {
        case 1:
            // This game was a rise: with league 5 now, its column shows 5 and the next older one
            // starts from the league below 5.
            m_iGraphMark[c] = 1;
            m_iGraphLeague[c] = league;
            league = status.LowerLeagueOf(league);
            break;
        case 2:
            m_iGraphMark[c] = 0;
            m_iGraphLeague[c] = league;
            league = status.UpperLeagueOf(league);
            break;
        // Attributes 3 and 4 show a fixed league value and leave the running league untouched for
        // older columns.
        case 3: m_iGraphMark[c] = 1, m_iGraphLeague[c] = 16; break;
        case 4: m_iGraphMark[c] = 0, m_iGraphLeague[c] = 16; break;
        default: m_iGraphMark[c] = -1, m_iGraphLeague[c] = 0; break;
        }
    }
    // ResultNum is indexed by history code, where 3 is first place, so the order is reversed.
    m_iPlaceCounts[0] = d.ResultNum[3];
    m_iPlaceCounts[1] = d.ResultNum[2];
    m_iPlaceCounts[2] = d.ResultNum[1];
    m_iPlaceCounts[3] = d.ResultNum[0];
    m_iFinalRate = d.GetRecentRate(100);
}

void CV2Grade::Collect()
{
    KindList k4, k2;
    const CPlayerData* p = Game_GetMyPlayerData();
    if (p != nullptr) {
        static const int32_t kOrder2P[GRADE_KINDS_2P] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // This game's kinds must be added before the played ones, both to lead the list and to
        // keep their state and plays.
        if (m_iMode == 1) {
            AddGameKinds(&k4, Game_IsBattleNormal() ? 2 : 7, 16, 29, false);
        }
        AddPlayedKinds(&k4, p, kOrder4P, GRADE_KINDS_4P, 28, GRADE_KINDS_4P);
        if (m_iMode == 1) {
            AddGameKinds(&k2, 7, 0, 10, true);
        }
        AddPlayedKinds(&k2, p, kOrder2P, GRADE_KINDS_2P, 4, GRADE_KINDS_2P);
        m_iGraphFirst = m_iMode == 1 ? 0 : 1;
    } else if (m_iMode == 1) {
        // Demonstration contents without a game.
        for (int32_t kind = 16; kind <= 20; ++kind) {
            // State 2 makes these count as kinds of this game, so outside survival their
            // demonstration trend sets m_iChangeSound.
            k4.Add(kind, 2, 0, GRADE_KINDS_4P);
        }
        const int32_t kinds[4] = {0, 2, 3, 4}, states[4] = {2, 0, 0, 0};
        for (int32_t i = 0; i < 4; ++i) {
            k2.Add(kinds[i], states[i], 0, GRADE_KINDS_2P);
        }
        m_iGraphFirst = 0;
    } else {
        for (int32_t kind = 16; kind <= 26; ++kind) {
            k4.Add(kind, 0, 0, GRADE_KINDS_4P);
        }
        for (int32_t kind = 0; kind <= 6; ++kind) {
            k2.Add(kind, 0, 0, GRADE_KINDS_2P);
        }
        m_iGraphFirst = 1;
    }
    // Slots past the list are not written; the counting loops further down stop at the first one
    // whose kind is -1.
    for (int32_t i = 0; i < k4.n; ++i) {
        m_Stat4P[i].Set(k4.kind[i], k4.state[i], k4.plays[i]);
        m_iChangeSound |= m_Stat4P[i].m_iTrend != 0 && m_Stat4P[i].m_iEntryKind == 1 ? 1 : 0;
    }
    for (int32_t i = 0; i < k2.n; ++i) {
        m_Stat2P[i].Set(k2.kind[i], k2.state[i], k2.plays[i]);
        m_iChangeSound |= m_Stat2P[i].m_iTrend != 0 && m_Stat2P[i].m_iEntryKind == 1 ? 1 : 0;
    }

    int32_t points = 0, finals = 0, others = 0;
    if (p != nullptr) {
        CollectGraph(p);
        const PlayData& d = p->m_ICCardData.m_PlayData;
        m_iAverageRank = d.AverageRecentPlacing100(100);
        for (int32_t n = 0; n < 100; ++n) {
            const int32_t code = d.GetHistory(n);
            if (code < 0 || code > 3) {
                continue;
            }
            (code >= 2 ? finals : others) += 1;
            // Column 0 holds the points for code 3. A first and a third place give 1 point with
            // the fixed weights, one final and one other, so the final difference is 0.
            points += Grade_CheckParam(3, 3 - code);
        }
    } else {
        const int32_t demo[4] = {4, 23, 0, 919997};
        memcpy(m_iPlaceCounts, demo, sizeof demo);
        m_iFinalRate = 0;
        m_iAverageRank = int32_t(Grade_CalcAverageRank(m_iPlaceCounts));
    }
    // If no column is unplayed, the graph runs to its full width.
    m_iGraphEnd = GRADE_GRAPH_COLUMNS;
    for (int32_t c = m_iGraphFirst; c < GRADE_GRAPH_COLUMNS; ++c) {
        if (m_iGraphRank[c] == -1) {
            m_iGraphEnd = c;
            break;
        }
    }
    // Five digits are all that Grade_SplitDigits yields, so a larger count would lose its leading
    // digits.
    for (int32_t& count : m_iPlaceCounts) {
        count = count > 99999 ? 99999 : count;
    }
    const bool table = Grade_HasCheckTable() != 0;
    if (!table) {
        DebugLog("[CV2Grade] GradeCheckParam_Tbl is missing from the game parameters: no grades shown");
    }
    // Without the table the zero thresholds would put 0 points in the top class, so both classes
    // are forced to 0.
    m_iPointClass = table ? Grade_CalcPointClass(points) : 0;
    m_iFinalClass = table ? Grade_CalcFinalClass(others, finals) : 0;
    m_iCount4P = m_iCount2P = 0;
    while (m_iCount4P < GRADE_KINDS_4P && m_Stat4P[m_iCount4P].m_iKind != -1) {
        ++m_iCount4P;
    }
    while (m_iCount2P < GRADE_KINDS_2P && m_Stat2P[m_iCount2P].m_iKind != -1) {
        ++m_iCount2P;
    }
    m_iNoData = m_iCount4P == 0 && m_iCount2P == 0 ? 1 : 0;
}

// ---- [SECTION] digits

void Grade_SplitDigits(int32_t x, int32_t d[5])
{
    // Lowest digit first: 12034 gives 4, 3, 0, 2, 1. Anything above the fifth digit is dropped.
    d[0] = x % 10;
    d[1] = (x % 100 - d[0]) / 10;
    d[2] = (x % 1000 - d[0] - 10 * d[1]) / 100;
    d[3] = (x % 10000 - d[0] - 10 * d[1] - 100 * d[2]) / 1000;
    d[4] = (x % 100000 - d[0] - 10 * d[1] - 100 * d[2] - 1000 * d[3]) / 10000;
}

// Two decimals become a whole number, cut and not rounded: 66.6667 gives 6666. The addition
// catches products that land just under a whole number.
int32_t Grade_ValueDigits(float v) { return int32_t(v * 100.0f + 0.001f); }

int32_t Grade_RateDigitClips(float rate, GradeClipFrame out[6])
{
    int32_t d[5];
    Grade_SplitDigits(Grade_ValueDigits(rate), d);
    int32_t n = 0;
    // The two decimals and the ones digit are always written, so 5.25 fills three clips. The
    // return value tells how many entries of out are set.
    out[n++] = {10, d[0]};
    out[n++] = {11, d[1]};
    out[n++] = {12, d[2]};
    // The tens digit must also appear when it is 0 below a hundred: 100.00 needs clip 13 at 0 and
    // clip 14 at 1.
    if (d[3] != 0 || d[4] != 0) {
        out[n++] = {13, d[3]};
    }
    if (d[4] != 0) {
        out[n++] = {14, d[4]};
    }
    return n;
}

int32_t Grade_WinDigitClips(int32_t wins, int32_t firstClip, GradeClipFrame out[6])
{
    int32_t d[5];
    Grade_SplitDigits(Grade_ValueDigits(float(wins)), d);
    int32_t n = 0;
    // Wins pass through Grade_ValueDigits and are multiplied by 100, so the ones digit sits in
    // d[2]: 123 becomes 12300. Five digits therefore leave room for wins up to 999.
    out[n++] = {firstClip, d[2]};
    if (d[3] != 0 || d[4] != 0) {
        out[n++] = {firstClip + 1, d[3]};
    }
    if (d[4] != 0) {
        out[n++] = {firstClip + 2, d[4]};
    }
    return n;
}

int32_t Grade_CountDigitClips(int32_t count, GradeClipFrame out[6])
{
    int32_t d[5];
    Grade_SplitDigits(count, d);
    // Finds the highest digit that is not 0, so inner zeros are kept and leading ones left out. A
    // count of 0 still writes one digit.
    int32_t top = 0;
    for (int32_t i = 1; i < 5; ++i) {
        top = d[i] != 0 ? i : top;
    }
    for (int32_t i = 0; i <= top; ++i) {
        out[i] = {4 + i, d[i]};
    }
    return top + 1;
}

int32_t Grade_PercentDigitClips(int32_t rate10000, GradeClipFrame out[6])
{
    int32_t d[5];
    Grade_SplitDigits(rate10000, d);
    int32_t n = 0;
    // The clips run downwards here, with 8 as the lowest digit. The input is already in hundredths
    // of a percent: 345 is 3.45 and fills clips 8, 7 and 6.
    out[n++] = {8, d[0]};
    out[n++] = {7, d[1]};
    out[n++] = {6, d[2]};
    // At 10000 the digit d[3] is 0 but must still be written below the leading 1.
    if (d[4] > 0) {
        out[n++] = {5, d[3]};
        out[n++] = {4, d[4]};
    } else if (d[3] > 0) {
        out[n++] = {5, d[3]};
    }
    return n;
}

int32_t Grade_RankDigitClips(float rank, GradeClipFrame out[6])
{
    int32_t d[5];
    Grade_SplitDigits(Grade_ValueDigits(rank), d);
    // An average rank is at most 4, so one digit before the decimals is enough: 1.7 gives 1, 7, 0,
    // highest digit first.
    out[0] = {12, d[2]};
    out[1] = {11, d[1]};
    out[2] = {10, d[0]};
    return 3;
}
