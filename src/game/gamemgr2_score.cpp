// gamemgr2_score.cpp -- four-player scores: where they live (a round score record per round, the
// final round's with the carried placing bonuses, the doubles pair tally), a score change and its
// display, the point of a correct answer, ROUNDEND, RESULT and the match ranking
//
// No score travels between cabinets: every cabinet applies the same changes to all four members.
#include <cstdint>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Holds a four-player match's points in one record per round and turns them into placings, bonuses
// and log entries. The functions outside the class cope with a missing manager themselves, so
// their callers need no check. AddPlacingBonus pays a round's placing into the final round's
// record, which the final round then builds on. CalcRanking derives the match placing from that
// record. GetRanking hands out its rows to the statistics, the own record and the result log, so
// the placing must be calculated before they read it.
constexpr int32_t kScoreMax = CRoundScore::SCORE_MAX;

// A rank or member read from a round record, checked before it indexes anything.
int32_t Checked(int32_t v) { return GameMgr2_CheckMember(v); }

} // namespace

// ---- a score change

int32_t GameMgr2_GetRoundScore(int32_t round, int32_t member)
{
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr || member < 0 || member > 3) {
        return 0;
    }
    // RoundIndex holds the round within 0 to 5, so -1 reads record 0 and 9 reads record 5. The
    // member has no such clamp, hence the check above.
    return g->ScoreRef(g->RoundIndex(round), member);
}

int32_t GameMgr2_GetScore(int32_t member)
{
    GameMgr2* g = g_pGameMgr2;
    // Battle type 3 keeps its points in record 0 whatever the round, so m_Round would pick the
    // wrong record there.
    return g != nullptr ? GameMgr2_GetRoundScore(Game_IsBattleType3() ? 0 : g->m_Round, member) : 0;
}

// Record 2 is the last of a three-round match, the one AddPlacingBonus pays into; points scored in
// that round go into the same sum.
int32_t GameMgr2_GetCarriedPoint(int32_t member) { return GameMgr2_GetRoundScore(2, member); }

void GameMgr2_RecvAnswerTime(int32_t member, int32_t time)
{
    // Called ahead of the checks, so the observer also sees calls that are dropped below.
    GameMgr2_Observe("GameMgr2_RecvAnswerTime", {member, time});
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr) {
        return;
    }
    if (member < 0 || member > 3) {
        DebugLog("[GameMgr2] ANSWERTIME of member %d dropped", member);
        return;
    }
    if (g->Score().AddAnswerTime(member, time) == 0) {
        DebugLog("[GameMgr2] ANSWERTIME %d of member %d out of range, dropped", time, member);
    }
}

int32_t GameMgr2_GetMissCount(int32_t member)
{
    return g_pGameMgr2 != nullptr && member >= 0 && member <= 3 ? g_pGameMgr2->m_Miss[member] : 0;
}

// A missing manager or a member outside 0 to 3 drops the value without a log line.
void GameMgr2_SetMissCount(int32_t member, int32_t value)
{
    if (g_pGameMgr2 != nullptr && member >= 0 && member <= 3) {
        g_pGameMgr2->m_Miss[member] = value;
    }
}

// ---- points and ranking

void GameMgr2::SetupQuizPoint()
{
    // Battle type 3 is tested first, so its final round keeps the genre price instead of falling
    // to 1 point.
    if (Game_IsBattleType3()) {
        m_QuizPoint = GameMgr2_GetGenrePoint(m_QuizGenre);
    } else if (IsNormalBattle() && IsFinalRoundNow()) {
        m_QuizPoint = 1;
    } else {
        m_QuizPoint = 10;
    }
}

// Gives CalcPlacing three figures per member. With 40 and 20 points in rounds 0 and 1 and 35 in
// the final record, bonuses included, a member enters with primary 35, secondary 60 and the answer
// times of records 0 to 2 added up. In battle type 3 record 0 is the primary figure and the
// secondary is 0.
void GameMgr2::CalcRanking()
{
    int32_t primary[4], secondary[4], time[4];
    const bool type3 = Game_IsBattleType3() != 0;
    for (int32_t m = 0; m < 4; ++m) {
        primary[m] = type3 ? ScoreRef(0, m) : ScoreRef(RoundIndex(m_RoundNum - 1), m);
        secondary[m] = type3 ? 0 : ScoreRef(0, m) + ScoreRef(1, m);
        time[m] = 0;
        for (int32_t r = 0; r < 3; ++r) {
            time[m] += m_RoundScore[r].m_Member[m].totalTime;
        }
    }
    CalcPlacing(&m_Placing, primary[0], secondary[0], time[0], primary[1], secondary[1], time[1], primary[2],
                secondary[2], time[2], primary[3], secondary[3], time[3]);
}

// Leaves the outputs untouched when no placing is valid or k is outside 0 to 3, so callers set
// their own defaults first.
void GameMgr2::GetRanking(int32_t k, int32_t* member, int32_t* score, int32_t* time)
{
    if (m_Placing.m_Valid != 0 && k >= 0 && k <= 3) {
        m_Placing.GetRow(k, member, score, time);
    }
}

int32_t GameMgr2_GetRanking(int32_t k, int32_t* member, int32_t* score, int32_t* time)
{
    if (g_pGameMgr2 == nullptr) {
        return 0;
    }
    g_pGameMgr2->GetRanking(k, member, score, time);
    // 1 says that a manager exists, not that a row was written.
    return 1;
}

// ---- ROUNDEND

void GameMgr2::AddPlacingBonus()
{
    CRoundScore& rs = Score();
    CRoundScore& final = m_RoundScore[RoundIndex(m_RoundNum - 1)];
    // The record after the final round's, number 3 in a three-round match, serves as the doubles
    // tally.
    CRoundScore& tally = m_RoundScore[RoundIndex(m_RoundNum)];
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, rank = 0;
        rs.GetPlacingRow(k, &member, &score, &rank);
        member = Checked(member);
        rank = Checked(rank);
        int32_t bonus = 0;
        if (IsDoubles()) {
            // Members 0 and 1 form pair 0, members 2 and 3 pair 1, so member 3 gives pair 1 and
            // the ^ 1 gives its rival, pair 0. The result is 1 for a win, 0 for a loss and 2 for a
            // draw.
            const int32_t own = PairSum(m_Round, member >> 1);
            const int32_t other = PairSum(m_Round, (member >> 1) ^ 1);
            const int32_t result = own > other ? 1 : own < other ? 0 : 2;
            bonus = GameParam_GetW_RoundPointYosen(result, 0);
            int32_t& t = tally.m_Member[member].score;
            t = GameMgr2_CapScore(t, bonus);
        } else if (IsShop4P()) {
            bonus = GameParam_Get4Local_RoundPoint(rank);
        } else {
            bonus = GameParam_GetRoundPoint(Game_GetGameLeague(), rank);
        }
        int32_t& f = final.m_Member[member].score;
        f = GameMgr2_CapScore(f, bonus);
    }
}

void GameMgr2::RoundStatsResult()
{
    int32_t v[8] = {};
    const bool final = IsFinalRoundNow();
    for (int32_t pos = 0; pos < 4; ++pos) {
        const int32_t m = Game_PosToMemberNo(pos);
        v[pos * 2] = Score().m_Member[m].score;
        v[pos * 2 + 1] = Score().m_Place[m];
        if (final) {
            for (int32_t k = 0; k < 4; ++k) {
                // The -1 keeps an unwritten row from matching a member; the round's own place then
                // stays in v.
                int32_t member = -1, score = 0, time = 0;
                GetRanking(k, &member, &score, &time);
                if (member == m) {
                    v[pos * 2 + 1] = k;
                }
            }
        }
    }
    g_VsLogHolder.m_Stat.SetRoundResult(m_Round, m_WorstFrameTime, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

int32_t GameMgr2::RecordOwnRound()
{
    const int32_t own = Game_GetMyMemberNo();
    CRoundScore& rs = Score();
    int32_t ownScore = 0, ownRank = 0;
    rs.GetOwnPlace(&ownScore, &ownRank);
    int32_t standRank = 0, standScore = 0, alone = 0;
    if (!IsFinalRoundNow()) {
        m_RoundScore[RoundIndex(m_RoundNum - 1)].GetOwnPlace(&standScore, &standRank);
        int32_t firsts = 0;
        for (int32_t m = 0; m < 4; ++m) {
            firsts += rs.m_Place[m] == 0 ? 1 : 0;
        }
        // A shared first place does not count as alone: places 0, 0, 2, 3 give two firsts and so
        // 0.
        alone = ownRank == 0 && firsts == 1 ? 1 : 0;
    } else {
        // Must run before the rows are read. Being virtual, it ranks by the variant's own rules,
        // and the match placing then replaces the round's rank and score.
        CalcRanking();
        for (int32_t k = 0; k < 4; ++k) {
            int32_t member = -1, score = 0, time = 0;
            GetRanking(k, &member, &score, &time);
            if (member == own) {
                standRank = k;
                standScore = score;
            }
        }
        ownRank = standRank;
        ownScore = standScore;
        alone = standRank == 0 ? 1 : 0;
    }
    if (IsDoubles()) {
        // An own member outside 0 to 3 is taken as pair 0, so PairSum gets a valid pair.
        const int32_t p = own >= 0 && own <= 3 ? own >> 1 : 0;
        const int32_t mine = PairSum(m_Round, p), other = PairSum(m_Round, p ^ 1);
        Game_RecordPairRoundResult(m_Round, m_QuizKind, ownRank, ownScore, alone, standRank, standScore,
                                   mine > other   ? 1
                                   : mine < other ? 0
                                                  : 2);
    } else {
        Game_RecordRoundResult(m_Round, m_QuizKind, ownRank, ownScore, alone, standRank, standScore);
    }
    return ownRank;
}

// ---- RESULT

void GameMgr2::LogResult()
{
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, time = 0;
        GetRanking(k, &member, &score, &time);
        // The row's member is checked before it is turned into a position. Positions and ranks are
        // logged from 1: row 0 at position 2 writes 3 and 1 in record 49.
        const int32_t pos = Game_MemberNoToPos(Checked(member));
        PlayLog().AddRecordLL(49, pos + 1, k + 1, 0, 0);
        PlayLog().AddRecordLL(50, pos + 1, score, 0, 0);
        PlayLog().AddRecordLL(51, pos + 1, time, 0, 0);
    }
}

void GameMgr2::LogQuizScore()
{
    if (m_Round != 2) {
        return;
    }
    for (int32_t m = 0; m < 4; ++m) {
        const CRoundScore::Member& row = Score().m_Member[m];
        // Logs the gain since startScore, not the total: 31 after a start of 30 is logged as 1.
        PlayLog().AddRecordLL(303, 3, m_QuizNo + 1, Game_MemberNoToPos(m) + 1, row.score - row.startScore);
    }
}

void GameMgr2_LogQuizScore()
{
    if (g_pGameMgr2 != nullptr) {
        g_pGameMgr2->LogQuizScore();
    }
}
