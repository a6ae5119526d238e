// leaguedetailstats.cpp -- the statistics of the league details: rows by quiz type, the better
// player's mark and the number widgets' digits
#include "screens/titlematch/leaguedetailstats.h"

#include <algorithm>

#include "app/debuglog.h"
#include "player/playerdata.h"
#include "player/profile.h"

namespace {

// Stays clear of the clips LeagueDetail_StatPoses uses itself: 0, the digits on 1-5 and 10 for no
// data.
constexpr int32_t kRate = 6, kTime = 7, kCount = 8, kAverage = 9;
constexpr int32_t kTypes = 11;

// Indexed by quiz type, then row. The last field is true where the smaller value wins, and a null
// label means the type lacks that row, as with type 1's third.
const LeagueStatRow kRows[kTypes][LEAGUE_STAT_ROWS] = {
    {{"早押し勝率（最新対人１００戦）", kRate, false}, {"平均早押しタイム", kTime, true}, {"誤答率", kRate, true}},
    {{"多答フィニッシュ勝率（最新対人１００戦）", kRate, false}, {"FINISH成功率", kRate, false}, {nullptr, 0, false}},
    {{"押し合い爆破勝率（最新対人１００戦）", kRate, false},
     {"平均正答タイム", kTime, true},
     {"平均爆破回数", kCount, false}},
    {{"早押しビジュアル勝率（最新対人１００戦）", kRate, false},
     {"平均早押しタイム", kTime, true},
     {"誤答率", kRate, true}},
    {{"カード奪取勝率（最新対人１００戦）", kRate, false}, {"平均奪取タイム", kTime, true}, {"誤答率", kRate, true}},
    {{"虫食い勝率（最新対人１００戦）", kRate, false},
     {"正答率", kRate, false},
     {"平均オープンパネル枚数", kAverage, true}},
    {{"積み重ね勝率（最新対人１００戦）", kRate, false},
     {"平均選択数", kAverage, false},
     {"平均正解数", kAverage, false}},
    {{"早押し連想勝率（最新対人１００戦）", kRate, false}, {"平均早押しタイム", kTime, true}, {"誤答率", kRate, true}},
    {{"順番インフレ勝率（最新対人１００戦）", kRate, false},
     {"正答率", kRate, false},
     {"パーフェクト率", kRate, false}},
    {{"チキンレース勝率（最新対人１００戦）", kRate, false}, {"ビンゴ率", kRate, false}, {"オーバー率", kRate, true}},
    {{"早押しテクニカル勝率（最新対人１００戦）", kRate, false}, {"正答率", kRate, false}, {"誤答率", kRate, true}},
};

// The types whose second row is a kTime row; keep this list in step with kRows.
bool AnswerTimeType(int32_t t) { return t == 0 || t == 2 || t == 3 || t == 4 || t == 7; }

// value's digits (ones first) on clips first.., at least minDigits positions.
int32_t Digits(int32_t value, int32_t firstClip, int32_t minDigits, int32_t maxDigits, LeaguePose* out)
{
    int32_t n = 0;
    // Digits past minDigits stop at the value's highest place: 42 with a minimum of 3 gives 2, 4,
    // 0, while a minimum of 1 still shows 0 as one digit. Callers clamp negatives first.
    for (int32_t place = 1; n < maxDigits && (n < minDigits || value >= place); place *= 10) {
        out[n] = {firstClip + n, float(value / place % 10)};
        ++n;
    }
    return n;
}

} // namespace

const LeagueStatRow* LeagueDetail_StatRows(int32_t quizType)
{
    // An unknown type borrows type 3's rows, so the result is never null.
    return kRows[quizType >= 0 && quizType < kTypes ? quizType : 3];
}

int32_t LeagueDetail_StatMark(int32_t quizType, int32_t row, float own, float rival)
{
    const LeagueStatRow& r = LeagueDetail_StatRows(quizType)[row];
    if (r.label == nullptr || own == rival) {
        return 0;
    }
    // A zero time counts as no time here. Without this test 0 against 350 would win, as the lower
    // time is better.
    if (row == 1 && AnswerTimeType(quizType) && (own == 0.0f || rival == 0.0f)) {
        return 0;
    }
    const bool ownBetter = r.lower ? own < rival : own > rival;
    return ownBetter ? LEAGUE_MARK_OWN : LEAGUE_MARK_RIVAL;
}

void LeagueDetail_ReadStats(const CPlayerData* own, const CPlayerData* rival, int32_t quizType, int32_t tab,
                            int32_t ownSeat, int32_t rivalSeat, float out[6])
{
    // Own values go to 0-2, the rival's to 3-5. On the early return all stay zero, which
    // LeagueDetail_StatMark treats as equal and leaves unmarked.
    std::fill(out, out + 6, 0.0f);
    DebugLog("DETAILSUB tab[%d] QUIZ[%d] pl1p[%x] pl2p[%x] PLAYERID[%d] RIVID[%d]", tab, quizType,
             unsigned(reinterpret_cast<uintptr_t>(own)), unsigned(reinterpret_cast<uintptr_t>(rival)), ownSeat,
             rivalSeat);
    if (own == nullptr || rival == nullptr || quizType < 0 || quizType >= kTypes) {
        return;
    }
    const CPlayerData* sides[2] = {own, rival};
    for (int32_t s = 0; s < 2; ++s) {
        out[3 * s + 0] = float(Summary_GetWinRate(sides[s]->m_Summary, quizType));
        out[3 * s + 1] = float(Summary_GetAnswer1(sides[s]->m_Summary, quizType));
        out[3 * s + 2] = float(Summary_GetAnswer2(sides[s]->m_Summary, quizType));
    }
}

// Hundredths of a percent, rounded down: 2 wins and 1 loss give 6666. The 64-bit product matters
// from 214749 wins on, where 32 bits would overflow.
int32_t LeagueDetail_HumanWinRate(int32_t wins, int32_t losses)
{
    const int64_t all = int64_t(wins) + losses;
    return all > 0 ? int32_t(int64_t(wins) * 10000 / all) : 0;
}

int32_t LeagueDetail_CountPoses(int32_t wins, int32_t losses, LeaguePose out[11])
{
    // Wins take clips 1-5 and losses 6-10; with clip 0 that fills out's 11 entries at most.
    int32_t n = Digits(std::clamp(wins, 0, 99999), 1, 1, 5, out);
    n += Digits(std::clamp(losses, 0, 99999), 6, 1, 5, out + n);
    out[n++] = {0, 0.0f};
    return n;
}

int32_t LeagueDetail_RatePoses(int32_t rate, LeaguePose out[7])
{
    // 5025 splits into 50 and 25, giving 5, 2, 0, 5 on clips 1-4. Below 10 percent clip 4 is left
    // out.
    const int32_t w = rate / 100, h = rate % 100;
    int32_t n = 0;
    // From 10000 up the digits are fixed at 100.00, using all 7 entries.
    if (w >= 100) {
        for (int32_t c = 1; c <= 4; ++c) {
            out[n++] = {c, 0.0f};
        }
        out[n++] = {5, 1.0f};
    } else {
        out[n++] = {1, float(h % 10)};
        out[n++] = {2, float(h / 10)};
        out[n++] = {3, float(w % 10)};
        if (w >= 10) {
            out[n++] = {4, float(w / 10)};
        }
    }
    out[n++] = {6, 0.0f};
    out[n++] = {0, 0.0f};
    return n;
}

int32_t LeagueDetail_StatPoses(int32_t value, int32_t noData, int32_t unitClip, LeaguePose out[7])
{
    if (noData) {
        out[0] = {10, 0.0f};
        return 1;
    }
    // At least three digits, so 7 is posed as 7, 0, 0; five digits plus the two closing clips fill
    // out exactly.
    int32_t n = Digits(std::clamp(value, 0, 99999), 1, 3, 5, out);
    out[n++] = {unitClip, 0.0f};
    out[n++] = {0, 0.0f};
    return n;
}
