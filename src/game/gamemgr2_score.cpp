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
#include "game/gamelinks.h"
#include "game/gamemgr2.h"
#include "game/internal/gamemgr2_internal.h"
#include "game/param/gameparam.h"
#include "game/partysession.h"
#include "game/player/playerdata.h"
#include "game/playlog.h"
#include "game/vslog.h"
#include "quiz/data/quizmgr.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

GameLinks& L() { return Game_Links(); }

constexpr int32_t kScoreMax = CRoundScore::SCORE_MAX;

// A 64-bit sum put back into the word, held at its ends.
int32_t Held(int64_t v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int32_t(v); }

// Outside the survival battle: up to 999, held there, no lower bound (but the word's).
int32_t Capped(int32_t score, int32_t change)
{
    if (score < kScoreMax && int64_t(score) + change < kScoreMax) {
        return Held(int64_t(score) + change);
    }
    return kScoreMax;
}

// A rank or member read from a round record, checked before it indexes anything.
int32_t Checked(int32_t v) { return GameMgr2_CheckMember(v); }

} // namespace

// ---- a score change

void GameMgr2_AddScoreRound(int32_t r, int32_t m, int32_t c, int32_t d, int32_t e)
{
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr || L().Tutorial_IsRunning() || m < 0 || m > 3) {
        return;
    }
    const CPlayerData* p = Game_GetMemberPlayerData(m);
    if (p == nullptr || p->m_iActive == 0) {
        return;
    }
    const bool survival = Game_IsBattleSurvival() != 0;
    int32_t mode = 0;
    if (survival) {
        mode = 2;
        e = 0;
    } else if (Game_IsBattleType3()) {
        r = 0;
    } else if (g->IsNormalBattle() && g->IsFinalRoundNow()) {
        mode = 1;
    }
    r = g->RoundIndex(r);
    const bool doubles = g->IsDoubles();
    if ((doubles || g->IsShop4P()) && c > 0) {
        g->m_Scored = 1;
    }
    const int32_t pair = m >> 1;
    const bool pairFinal = doubles && g->IsNormalBattle() && g->IsFinalRoundNow();
    const int32_t before = g->ScoreRef(r, m);
    const int32_t pairBefore = pairFinal ? g->PairTally(pair) : g->PairSum(r, pair);
    int32_t& score = g->ScoreRef(r, m);
    if (survival) {
        const int64_t life = int64_t(score) + c;
        score = life < 0 ? 0 : life > kScoreMax ? kScoreMax : int32_t(life);
        if (m == Game_GetMyMemberNo() && c < 0) {
            g->SetLife(0);
        }
    } else {
        score = Capped(score, c);
        if (pairFinal) {
            CRoundScore& tally = g->m_RoundScore[g->RoundIndex(g->m_RoundNum)];
            for (int32_t k = 0; k < 2; ++k) {
                int32_t& t = tally.m_Member[pair * 2 + k].score;
                t = Capped(t, c);
            }
        }
    }
    const int32_t after = score;
    const int32_t diff = Held(int64_t(after) - before);
    const int32_t pos = Game_MemberNoToPos(m);
    int32_t u = diff;
    switch (mode) {
    case 1:
        L().NamePlate_ShowPointEffect(m, 0, d);
        u = Held(int64_t(diff) * 5);
        if (doubles) {
            bool past = false;
            for (int32_t k = 0; k < 2; ++k) {
                if (g->m_Reached[k] != 0 && g->PairTally(k) >= g->m_ScoreTarget) {
                    QuizMgr_SubCommand(2, k, 0);
                    past = past || g->PairTally(k) > g->m_ScoreTarget;
                }
            }
            if (past) {
                break;
            }
            const int32_t tally = g->PairTally(pair);
            for (int32_t k = 0; k < 2; ++k) {
                L().TableDspMgr_SetRoundPoint(Game_MemberNoToPos(pair * 2 + k), after);
            }
            const bool own = pair == g->OwnPair();
            const int32_t code = (own ? 3 : 5) + (g->m_LastQuiz != 0 ? 1 : 0);
            g->PairFinalCommand(code, int32_t(uint32_t(tally) << 16) + (pairBefore & 0xFFFF));
        } else if (e == 0) {
            L().TableDspMgr_SetRoundPoint(pos, after);
        } else {
            L().TableDspMgr_AddRoundPoint(pos, after, diff, d - 18);
        }
        break;
    case 0:
        L().NamePlate_ShowPointEffect(m, diff, d);
        L().NamePlate_SetScore(m, after);
        L().TableDspMgr_SetScore(pos, after);
        if (doubles) {
            for (int32_t k = 0; k < 2; ++k) {
                L().TableDspMgr_SetPairScore(Game_MemberNoToPos(pair * 2 + k), g->PairSum(r, pair));
            }
        }
        break;
    default:
        new CScoreCountUp(g, m, before, after, diff < 0 ? 30 : 90, diff < 0 ? 42 : 60);
        u = Held(int64_t(diff) * 5);
        break;
    }
    if (m == Game_GetMyMemberNo() && u > 0) {
        g->m_Accum = Held(int64_t(g->m_Accum) + u);
    }
}

void GameMgr2_AddScore(int32_t member, int32_t points, int32_t effect, int32_t display)
{
    // A lesson shows its scoring but scores nothing: no score call at all.
    if (L().Tutorial_IsRunning()) {
        return;
    }
    GameMgr2_Observe("GameMgr2_AddScore", {member, points, effect, display});
    if (g_pGameMgr2 != nullptr) {
        GameMgr2_AddScoreRound(g_pGameMgr2->m_Round, member, points, effect, display);
    }
}

int32_t GameMgr2_GetRoundScore(int32_t round, int32_t member)
{
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr || member < 0 || member > 3) {
        return 0;
    }
    return g->ScoreRef(g->RoundIndex(round), member);
}

int32_t GameMgr2_GetScore(int32_t member)
{
    GameMgr2* g = g_pGameMgr2;
    return g != nullptr ? GameMgr2_GetRoundScore(Game_IsBattleType3() ? 0 : g->m_Round, member) : 0;
}

int32_t GameMgr2_GetCarriedPoint(int32_t member) { return GameMgr2_GetRoundScore(2, member); }

void GameMgr2_SendAnswerTime(int32_t member, int32_t time)
{
    GameMgr2_Observe("GameMgr2_SendAnswerTime", {member, time});
    PartySession_SendReflectData(REFLECT_ANSWERTIME, member, time, 0, 0, 0, 0);
}

void GameMgr2_RecvAnswerTime(int32_t member, int32_t time)
{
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

void GameMgr2_SetMissCount(int32_t member, int32_t value)
{
    if (g_pGameMgr2 != nullptr && member >= 0 && member <= 3) {
        g_pGameMgr2->m_Miss[member] = value;
    }
}

// ---- points and ranking

void GameMgr2::SetupQuizPoint()
{
    if (Game_IsBattleType3()) {
        m_QuizPoint = GameMgr2_GetGenrePoint(m_QuizGenre);
    } else if (IsNormalBattle() && IsFinalRoundNow()) {
        m_QuizPoint = 1;
    } else {
        m_QuizPoint = 10;
    }
}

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
    return 1;
}

// ---- ROUNDEND

void GameMgr2::AddPlacingBonus()
{
    CRoundScore& rs = Score();
    CRoundScore& final = m_RoundScore[RoundIndex(m_RoundNum - 1)];
    CRoundScore& tally = m_RoundScore[RoundIndex(m_RoundNum)];
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, rank = 0;
        rs.GetPlacingRow(k, &member, &score, &rank);
        member = Checked(member);
        rank = Checked(rank);
        int32_t bonus = 0;
        if (IsDoubles()) {
            const int32_t own = PairSum(m_Round, member >> 1);
            const int32_t other = PairSum(m_Round, (member >> 1) ^ 1);
            const int32_t result = own > other ? 1 : own < other ? 0 : 2;
            bonus = GameParam_GetW_RoundPointYosen(result, 0);
            int32_t& t = tally.m_Member[member].score;
            t = Capped(t, bonus);
        } else if (IsShop4P()) {
            bonus = GameParam_Get4Local_RoundPoint(rank);
        } else {
            bonus = GameParam_GetRoundPoint(Game_GetGameLeague(), rank);
        }
        int32_t& f = final.m_Member[member].score;
        f = Capped(f, bonus);
    }
}

void GameMgr2::LogRoundRecords()
{
    CRoundScore& rs = Score();
    const bool survival = Game_IsBattleSurvival() != 0;
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, rank = 0;
        rs.GetPlacingRow(k, &member, &score, &rank);
        member = Checked(member);
        rank = Checked(rank);
        const int32_t pos = Game_MemberNoToPos(member);
        const CPlayerData* p = Game_GetMemberPlayerData(member);
        const int32_t average = p != nullptr ? p->GetRankAverage(m_QuizKind) & 0xFFFF : 0;
        PlayLog().AddRecordLL(33, m_Round + 1, pos + 1, score, 0);
        DebugLog("RANKAV %d %d %d", m_Round, pos, average);
        PlayLog().AddRecordLL(34, m_Round + 1, pos + 1, average, 0);
        PlayLog().AddRecordLL(35, m_Round + 1, pos + 1, rank + 1, 0);
        if (IsNormalBattle()) {
            PlayLog().AddRecordLL(36, m_Round + 1, pos + 1, ScoreRef(RoundIndex(m_RoundNum - 1), member), 0);
        }
        if (IsDoubles() && (pos == 0 || pos == 2)) {
            PlayLog().AddRecordLL(121, pos / 2, m_Round + 1, PairTally(member >> 1), 0);
        }
    }
    if (survival) {
        for (int32_t pos = 0; pos < 4; ++pos) {
            PlayLog().AddRecordLL(36, m_Round + 1, pos + 1, rs.m_Member[Game_PosToMemberNo(pos)].score, 0);
        }
    }
    int32_t ownScore = 0, ownRank = 0;
    rs.GetOwnPlace(&ownScore, &ownRank);
    PlayLog().AddRecordLL(24, m_Round + 1, ownRank == 0 ? L().NickNameMgr_GetCurrentWord() : 0, 0, 0);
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

void GameMgr2::RecordOwnRound()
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
        alone = ownRank == 0 && firsts == 1 ? 1 : 0;
    } else {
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
        const int32_t p = own >= 0 && own <= 3 ? own >> 1 : 0;
        const int32_t mine = PairSum(m_Round, p), other = PairSum(m_Round, p ^ 1);
        Game_RecordPairRoundResult(m_Round, m_QuizKind, ownRank, ownScore, alone, standRank, standScore,
                                   mine > other   ? 1
                                   : mine < other ? 0
                                                  : 2);
    } else {
        Game_RecordRoundResult(m_Round, m_QuizKind, ownRank, ownScore, alone, standRank, standScore);
    }
}

void GameMgr2::RoundEnd()
{
    int32_t s[4];
    for (int32_t pos = 0; pos < 4; ++pos) {
        s[pos] = Score().m_Member[Game_PosToMemberNo(pos)].score;
    }
    DebugLog("[GameMgr2::RoundEnd]Score %d %d %d %d", s[0], s[1], s[2], s[3]);
    PartySession_ClearDispData();
    PartySession_ClearTMSequence();
    QuizMgr_DeleteSubObject();
    QuizMgr_FreeQuizBanks();
    if (!IsDoubles()) {
        L().TableDspMgr_RoundChange();
    } else if (IsFinalRoundNow() && m_PairFinal != 0) {
        L().PairFinalRound_Delete();
        m_PairFinal = 0;
    }
    SoundMgr_StopBgm();
    m_Bgm = -1;
    QuizFinishTask2_RequestWait();
    Queue(35, 0, 1);
    Queue(39, 0, 1);
    Queue(19, 30, 1);
    if (IsNormalBattle() && !IsFinalRoundNow()) {
        AddPlacingBonus();
        DataBankMgr_ReqLoad("round_result", 0, 0);
        L().RoundResult_Create(this);
    }
    for (CRoundScore& r : m_RoundScore) {
        r.UpdatePlacing();
    }
    RecordOwnRound();
    L().ChrEffect_Play(0, -3);
    LogRoundRecords();
    RoundStatsResult();
    if (Game_GetGameType() == GAMETYPE_FOUR) {
        CConfigMgr::EndRoundTimer(m_QuizKind, Score().m_Place[GameMgr2_CheckMember(Game_GetMyMemberNo())]);
    } else if (IsDoubles()) {
        CConfigMgr::EndDoublesRoundTimer(m_QuizKind, m_Round, HasPairAtTarget() ? m_QuizNo : 0, 0);
    }
    m_SubState = SUB_WORKING;
    m_Frames = 0;
}

// ---- RESULT

void GameMgr2::Result()
{
    const int32_t bar[5] = {int32_t(0xBF800000u), 0, int32_t(0x3F800000u), 0, 0}; // -1.0, 0.0, 1.0
    L().ScrDspMgr_Request(2, 3, bar);
    L().ScrDspMgr_Request(67, 3, bar);
    for (int32_t slot : {3, 68, 11, 13}) {
        Display(slot, 3, -1);
    }
    Display(6, 2, -1);
    Display(7, 2, -1);
    SoundMgr_StopBgm();
    m_Bgm = -1;
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    CalcRanking();
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, time = 0;
        GetRanking(k, &member, &score, &time);
        Game_Set4PResult(Checked(member), k);
    }
    if (IsDoubles()) {
        const int32_t p = OwnPair();
        const int32_t mine = PairTally(p), other = PairTally(p ^ 1);
        Game_SetPairResult(mine > other ? 1 : mine < other ? 0 : 2);
    }
    Game_RecordDefeated(2, 3);
    if (IsDoubles() || IsShop4P()) {
        Game_RecordDefeated(0, 1);
    }
    LogResult();
    L().VsResult_Create(this);
}

void GameMgr2::LogResult()
{
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, time = 0;
        GetRanking(k, &member, &score, &time);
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
        PlayLog().AddRecordLL(303, 3, m_QuizNo + 1, Game_MemberNoToPos(m) + 1, row.score - row.startScore);
    }
}

void GameMgr2_LogQuizScore()
{
    if (g_pGameMgr2 != nullptr) {
        g_pGameMgr2->LogQuizScore();
    }
}
