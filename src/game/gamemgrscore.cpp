// gamemgrscore.cpp -- GameMgr's scores, end rules, per-quiz gains and outcome statistics, and the
// flat family of accessors the quiz modes, the logs and the result screens read
#include <algorithm>
#include <cstdint>

#include "app/debuglog.h"
#include "app/links.h"
#include "game/cgame.h"
#include "game/gamelinks.h"
#include "game/internal/gamemgr_internal.h"
#include "game/param/gameparam.h"
#include "quiz/data/quizmgr.h"

namespace {

GameMgr* M() { return g_pGameMgr; }

int32_t Clamp999(int64_t v) { return int32_t(std::clamp<int64_t>(v, -999, 999)); }

// held + p + b as the pop-up shows it (the low bits of the sum) and as the score keeps it (999 at
// most). A received record's words may be anything, so the sum is taken in 64 bits.
struct ScoreSum {
    int32_t shown, score;
};
ScoreSum SumScore(int32_t held, int32_t p, int32_t b)
{
    const int64_t v = int64_t(held) + p + b;
    const int32_t score = held > 998 || v >= 999 ? 999 : int32_t(std::max<int64_t>(v, INT32_MIN));
    return {int32_t(uint32_t(uint64_t(v))), score};
}

// The record of a store-fight VS: a copy of the score state, word 4 the result.
constexpr int32_t kResultWord = 4;

} // namespace

void GameMgr::SetEndRules()
{
    const int32_t type = Game_GetGameType();
    const int32_t k = m_QuizType >= 0 && m_QuizType <= 12 ? m_QuizType : 0;
    const GameParam* p = g_pGameParam;
    m_ScheduleLimited = 1;
    m_ScoreLimitOn = 1;
    switch (type) {
    case GAMETYPE_LEAGUE:
        m_ScoreLimitOn = 0;
        m_ScoreLimit = 0;
        break;
    case GAMETYPE_REMATCH: m_ScoreLimit = p != nullptr ? p->TargetScorePlayOff_Tbl[k] : 0; break;
    case GAMETYPE_SHOP2P: m_ScoreLimit = p != nullptr ? p->TargetScoreShop_Tbl[k] : 0; break;
    case GAMETYPE_EVENT: m_ScoreLimit = Game_Links().EventData_GetTargetScore(m_QuizType); break;
    default: m_ScoreLimit = 30; break;
    }
    if (m_QuizType == 2) {
        m_ScoreLimitOn = 0;
        m_ScoreLimit = 0;
    }
}

bool GameMgr::ScoreLimitReached() const
{
    return m_ScoreLimitOn != 0 && (m_ScoreAdd.m_MyScore >= m_ScoreLimit || m_ScoreAdd.m_RivalScore >= m_ScoreLimit);
}

// One side's change. held: the score the change starts from (the held one for a local change, the
// record's for a received one); local changes also pop up, set the table and count the quiz gain.
void GameMgr::AddMy(int32_t held, int32_t p, int32_t b, int32_t showGain, int32_t big, bool local)
{
    GameMgrScoreState& s = m_ScoreAdd;
    const ScoreSum sum = SumScore(held, p, b);
    if (local) {
        if (showGain != 0 && p != 0) {
            Disp(big != 0 ? 8 : 6, 1, int32_t(uint32_t(sum.shown) << 16 | (uint32_t(p) & 0xFFFFu)));
        } else {
            Disp(4, 3, sum.shown & 0xFFFF);
        }
    }
    const int32_t v = sum.score;
    if (s.m_MyScore < s.m_RivalScore && v > s.m_RivalScore) {
        s.m_LeadFlag = 1;
        Disp(44, 1, 0);
    } else if (s.m_MyScore > s.m_RivalScore && v < s.m_RivalScore) {
        s.m_LeadFlag = 0;
    }
    s.m_MyScore = v;
    s.m_MyGain = Clamp999(int64_t(s.m_MyGain) + p + b);
    if (local) {
        Game_Links().TableDspMgr_SetScore(Game_GetMyMemberNo(), v);
        const int32_t type = Game_GetGameType();
        if ((type == GAMETYPE_LEAGUE || type == GAMETYPE_REMATCH) && p > 0) {
            m_QuizGain += p;
        }
    }
}

void GameMgr::AddRival(int32_t held, int32_t p, int32_t b, int32_t showGain, int32_t big, bool local)
{
    GameMgrScoreState& s = m_ScoreAdd;
    const ScoreSum sum = SumScore(held, p, b);
    if (local) {
        if (showGain != 0 && p != 0) {
            Disp(big != 0 ? 9 : 7, 1, int32_t(uint32_t(sum.shown) << 16 | (uint32_t(p) & 0xFFFFu)));
        } else {
            Disp(5, 3, sum.shown & 0xFFFF);
        }
    }
    const int32_t v = sum.score;
    if (s.m_MyScore < s.m_RivalScore && v < s.m_MyScore) {
        s.m_LeadFlag = 1;
    } else if (s.m_MyScore > s.m_RivalScore && v > s.m_MyScore) {
        s.m_LeadFlag = 0;
    }
    s.m_RivalScore = v;
    s.m_RivalGain = Clamp999(int64_t(s.m_RivalGain) + p + b);
    if (local) {
        const int32_t seat = Game_GetRivalSeat();
        if (seat >= 0 && seat <= 3) {
            Game_Links().TableDspMgr_SetScore(seat, v);
        }
    }
}

void GameMgr::DecideAfterQuiz()
{
    const int32_t type = Game_GetGameType();
    if (ScoreLimitReached()) {
        if (type == GAMETYPE_SHOP2P || type == GAMETYPE_EVENT) {
            SendMode(GMMODE_VSTIMEOVER);
        } else {
            SendMode(m_ScoreAdd.m_VsEndRequest == 1 ? GMMODE_VSTIMEOVER : GMMODE_VSRESULT);
        }
    } else if (m_ScheduleLimited == 1 && m_QuizNo + 1 >= Schedule().count) {
        const bool timeOver =
            type == GAMETYPE_SHOP2P || type == GAMETYPE_LEAGUE || type == GAMETYPE_EVENT || type == GAMETYPE_REMATCH;
        SendMode(timeOver ? GMMODE_VSTIMEOVER : GMMODE_VSRESULT);
    } else {
        m_PackQuizNo = m_QuizNo + 1;
        SendNextQuiz();
    }
    m_Step = GMSTEP_DONE;
}

// ---- score changes

void GameMgr_AddMyScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        m->AddMy(m->m_ScoreAdd.m_MyScore, points, bonus, showGain, big, true);
    }
}

void GameMgr_AddRivalScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        m->AddRival(m->m_ScoreAdd.m_RivalScore, points, bonus, showGain, big, true);
    }
}

// SLAVESCORE: on the master the rival's change, on the slave the own one.
void GameMgr_AddScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        if (Game_IsGameMaster() != 0) {
            m->AddRival(score, points, bonus, showGain, big, false);
        } else {
            m->AddMy(score, points, bonus, showGain, big, false);
        }
    }
}

// MASTERSCORE: the mirror of SLAVESCORE.
void GameMgr_AddMasterScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        if (Game_IsGameMaster() != 0) {
            m->AddMy(score, points, bonus, showGain, big, false);
        } else {
            m->AddRival(score, points, bonus, showGain, big, false);
        }
    }
}

void GameMgr_SetMyScore(int32_t v)
{
    if (GameMgr* m = M()) {
        m->m_ScoreAdd.m_MyScore = v;
    }
}

void GameMgr_SetRivalScore(int32_t v)
{
    if (GameMgr* m = M()) {
        m->m_ScoreAdd.m_RivalScore = v;
    }
}

// ---- accessors

int32_t GameMgr_GetMyScore() { return M() != nullptr ? M()->m_ScoreAdd.m_MyScore : 0; }
int32_t GameMgr_GetRivalScore() { return M() != nullptr ? M()->m_ScoreAdd.m_RivalScore : 0; }
int32_t GameMgr_GetQuizNo() { return M() != nullptr ? M()->m_QuizNo : 0; }
int32_t GameMgr_GetQuizKind() { return M() != nullptr ? M()->m_QuizType : 0; }
// The VS index (-1 in a store fight before its first VS, 0 in the play-off), not the game's VS
// number.
int32_t GameMgr_GetVsNo() { return M() != nullptr ? M()->m_VsIndex : 0; }
int32_t GameMgr_GetScoreLimit() { return M() != nullptr ? M()->m_ScoreLimit : 100; }
int32_t GameMgr_IsScoreLimitOn() { return M() != nullptr ? M()->m_ScoreLimitOn : 0; }
int32_t GameMgr_IsScoreLimitReached() { return M() != nullptr && M()->ScoreLimitReached() ? 1 : 0; }
int32_t GameMgr_GetMyReach() { return M() != nullptr ? M()->m_ScoreAdd.m_MyReach : 0; }
int32_t GameMgr_GetRivalReach() { return M() != nullptr ? M()->m_ScoreAdd.m_RivalReach : 0; }

int32_t GameMgr_IsMyReach(int32_t n)
{
    if (M() == nullptr) {
        return 0;
    }
    const int32_t gap = M()->m_ScoreLimit - M()->m_ScoreAdd.m_MyScore;
    return gap >= 1 && gap <= n ? 1 : 0;
}

int32_t GameMgr_GetLeadFlag() { return M() != nullptr ? M()->m_ScoreAdd.m_LeadFlag : 0; }

int32_t GameMgr_IsGenrelessQuiz()
{
    if (M() == nullptr) {
        return 0;
    }
    const int32_t k = M()->m_PackQuizType;
    return k == 3 || k == 21 || k == 35 || k == 37 ? 1 : 0;
}

int32_t GameMgr_IsInResult()
{
    if (M() == nullptr) {
        return 0;
    }
    const int32_t type = Game_GetGameType(), mode = M()->m_Mode;
    return (type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT) &&
                   (mode == GMMODE_VSRESULT || mode == GMMODE_VSTIMEOVER || mode == GMMODE_VSEND)
               ? 1
               : 0;
}

int32_t GameMgr_IsScoreAddIdle() { return M() != nullptr && M()->m_ScoreAdd.m_ScoreAddState == 0 ? 1 : 0; }

void GameMgr_StartScoreAdd(int32_t own, int32_t rival)
{
    if (M() != nullptr) {
        Game_Links().ScoreAdd_Start(&M()->m_ScoreAdd, own, rival);
    }
}

void GameMgr_UpdateReach()
{
    GameMgr* m = M();
    if (m == nullptr || m->m_ScoreLimitOn == 0) {
        return;
    }
    const int32_t n = Game_Links().QuizMgr_GetParam(1, m->m_QuizType);
    auto reach = [&](int32_t score) {
        const int32_t gap = m->m_ScoreLimit - score;
        return gap > 0 && gap <= n ? 1 : 0;
    };
    m->m_ScoreAdd.m_MyReach = reach(m->m_ScoreAdd.m_MyScore);
    m->m_ScoreAdd.m_RivalReach = reach(m->m_ScoreAdd.m_RivalScore);
}

void GameMgr_SetResultStep(int32_t v)
{
    if (M() != nullptr) {
        M()->m_ResultStep = v;
    }
}

int32_t GameMgr_GetResultStep() { return M() != nullptr ? M()->m_ResultStep : 0; }

const int32_t* GameMgr_GetStoreFightResult(int32_t i)
{
    GameMgr* m = M();
    if (m == nullptr) {
        return nullptr;
    }
    const int32_t at = i >= 0 && i <= 2 ? i : 0;
    return m->m_StoreFightDone[at] != 0 ? m->m_StoreFight[at] : nullptr;
}

void GameMgr_AddCommTime(int32_t kind, int32_t milliseconds, int32_t channel)
{
    if (GameMgr* m = M()) {
        m->m_VsStat.AddCommTime(kind, m->m_Mode, Game_IsGameMaster(), milliseconds, channel);
    }
}

void GameMgr_AddNetError(const char* text)
{
    if (GameMgr* m = M()) {
        m->m_VsStat.AddNetworkError(text);
    }
}

void GameMgr_AddNetDownLog(int32_t reason, const char* text)
{
    if (GameMgr* m = M()) {
        m->m_VsStat.AddNetError(reason, m->m_Mode, 0, m->m_ScoreAdd.m_MyScore, m->m_ScoreAdd.m_RivalScore, text);
    }
}

void GameMgr_SetQuizOutcome(int32_t code)
{
    if (M() != nullptr) {
        M()->m_QuizOutcome = code;
    }
}

void GameMgr_RecordQuizOutcome()
{
    GameMgr* m = M();
    if (m == nullptr) {
        return;
    }
    // By outcome 1-10: own (class, count), rival (class, count), the rival scored.
    struct Row {
        int32_t outcome, ownClass, ownCount, rivalClass, rivalCount, rivalScored;
    };
    static const Row kRows[] = {
        {1, 1, 1, 2, 3, 0}, {2, 2, 3, 1, 1, 1}, {3, 0, 2, 2, 3, 0}, {4, 2, 3, 0, 2, 0},
        {5, 0, 2, 1, 1, 1}, {6, 1, 1, 0, 2, 0}, {9, 1, 1, 1, 1, 1}, {10, 0, 2, 0, 2, 0},
    };
    Row r = {m->m_QuizOutcome, 2, 3, 2, 3, 0};
    bool known = false;
    for (const Row& row : kRows) {
        if (row.outcome == m->m_QuizOutcome) {
            r = row;
            known = true;
        }
    }
    if (!known) {
        m->m_LevelAdjust = 1;
    }
    if (r.rivalScored != 0) {
        m->m_RivalScored = 1;
    }
    // The streak records take the class as the right-answer flag; the count and the gain have no
    // place in them.
    Game_RecordQuizStat(m->m_QuizType, m->m_Genre, r.ownClass);
    Game_RecordRivalQuizStat(m->m_QuizType, m->m_Genre, r.rivalClass);
    m->Disp(51, 3, -1);
    m->Disp(52, 3, -1);
}

void GameMgr_RecordGenreResult()
{
    GameMgr* m = M();
    if (m == nullptr) {
        return;
    }
    const int32_t gain = m->m_QuizGain;
    Game_RecordGenreOutcome(m->m_QuizType, m->m_Genre, gain > 0 ? 1 : gain < 0 ? 0 : 2, gain);
    if (m->m_QuizType != 3 && m->m_QuizType != 21 && m->m_QuizType != 29) {
        Game_RecordGenreResult(m->m_Genre, m->m_AnswerRecordState);
    }
    m->m_QuizGain = 0;
}

void GameMgr_AddQuizGain(int32_t n)
{
    if (M() != nullptr) {
        M()->m_QuizGain += n;
    }
}

void GameMgr_RecordAnswer(int32_t time)
{
    GameMgr* m = M();
    if (m == nullptr || m->m_QuizType == 3) {
        return;
    }
    CPlayerData* me = Game_GetMyPlayerData();
    if (me != nullptr && m->m_Genre >= 0 && m->m_Genre < 9) {
        me->m_aGenreTotal[m->m_Genre] += time;
        me->m_aGenreGame[m->m_Genre] += 1;
    }
    m->m_AnswerRecordState = 1;
}

void GameMgr_RecordNoAnswer()
{
    GameMgr* m = M();
    if (m == nullptr || m->m_QuizType == 3) {
        return;
    }
    CPlayerData* me = Game_GetMyPlayerData();
    if (me != nullptr && m->m_Genre >= 0 && m->m_Genre < 9) {
        me->m_aGenreGame[m->m_Genre] += 1;
    }
    m->m_AnswerRecordState = 0;
}

void GameMgr_CountNewsQuiz()
{
    GameMgr* m = M();
    if (m == nullptr || m->m_NewsCounted != 0 || m->m_QuizId / 1000000 != 99) {
        return;
    }
    m->m_NewsCounted = 1;
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        me->m_iNewsQuizNum += 1;
    }
}

// Hooks of the game flow and the quiz-finish synchronisation that have nothing to do here, and
// the genre window's query.
void GameMgr_PauseHook() {}
void GameMgr_ResumeHook() {}
int32_t GameMgr_GetGenreWindowWord() { return 0; }
