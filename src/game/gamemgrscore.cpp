// gamemgrscore.cpp -- GameMgr's scores, end rules, per-quiz gains and outcome statistics, and the
// flat family of accessors the quiz modes, the logs and the result screens read
#include <algorithm>
#include <cstdint>

#include "app/debuglog.h"
#include "app/links.h"
#include "game/cgame.h"
#include "game/gamemgr_task.h"
#include "game/quizparam.h"
#include "gameparam/gameparam.h"
#include "quizdata/quizmgr.h"

namespace {

// Null while no manager exists. The accessors below test it and fall back to a fixed value, so
// callers need no check of their own.
GameMgr* M() { return g_pGameMgr; }

// The record of a store-fight VS: a copy of the score state, word 4 the result.
constexpr int32_t kResultWord = 4;

} // namespace

// Either side reaching the limit is enough, and with the limit switched off no score counts. At a
// limit of 30, 30 to 12 is reached and 29 to 29 is not.
bool GameMgr::ScoreLimitReached() const
{
    return m_ScoreLimitOn != 0 && (m_ScoreAdd.m_MyScore >= m_ScoreLimit || m_ScoreAdd.m_RivalScore >= m_ScoreLimit);
}

// ---- score changes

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
// Adds to the score instead of replacing it as GameMgr_SetMyScore does, so calls stack: 5 and then
// 3 on a score of 0 leave 8.
void GameMgr_SetHandicap(int32_t value)
{
    if (GameMgr* m = M()) {
        m->m_ScoreAdd.m_MyScore += value;
    }
}
void GameMgr_SetRivalHandicap(int32_t value)
{
    if (GameMgr* m = M()) {
        m->m_ScoreAdd.m_RivalScore += value;
    }
}
// The VS index (-1 in a store fight before its first VS, 0 in the play-off), not the game's VS
// number.
int32_t GameMgr_GetVsNo() { return M() != nullptr ? M()->m_VsIndex : 0; }
// Without a manager the limit reads 100, not 0, so a score of 0 does not look like a reached
// limit.
int32_t GameMgr_GetScoreLimit() { return M() != nullptr ? M()->m_ScoreLimit : 100; }
int32_t GameMgr_IsScoreLimitOn() { return M() != nullptr ? M()->m_ScoreLimitOn : 0; }
int32_t GameMgr_IsScoreLimitReached() { return M() != nullptr && M()->ScoreLimitReached() ? 1 : 0; }
int32_t GameMgr_GetMyReach() { return M() != nullptr ? M()->m_ScoreAdd.m_MyReach : 0; }
int32_t GameMgr_GetRivalReach() { return M() != nullptr ? M()->m_ScoreAdd.m_RivalReach : 0; }

// Worked out afresh from the score, whereas GameMgr_GetMyReach returns the flag stored by the last
// GameMgr_UpdateReach. With a limit of 30 and n = 3, scores 27 to 29 give 1; 26 is too far off,
// and 30 has already arrived.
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
    // Reads the packed quiz type, not the m_QuizType that GameMgr_GetQuizKind returns.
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

// A missing manager counts as not idle, so a caller waiting for 1 needs a live manager.
int32_t GameMgr_IsScoreAddIdle() { return M() != nullptr && M()->m_ScoreAdd.m_ScoreAddState == 0 ? 1 : 0; }

// The score setters leave the reach flags alone, so this has to run after a score change for them
// to match. With the limit off it returns early and the old flags stay as they were.
void GameMgr_UpdateReach()
{
    GameMgr* m = M();
    if (m == nullptr || m->m_ScoreLimitOn == 0) {
        return;
    }
    // The width of the reach depends on the current quiz type, so the same score can be a reach in
    // one quiz and not in another.
    const int32_t n = QuizMgr_GetParam(1, m->m_QuizType);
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

// An index outside 0 to 2 reads entry 0. The pointer leads into the manager's own array, so it
// must not be kept beyond the manager's life.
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

// Run this after the quiz's gains and its answer or no-answer are recorded, since it passes both
// on.
void GameMgr_RecordGenreResult()
{
    GameMgr* m = M();
    if (m == nullptr) {
        return;
    }
    const int32_t gain = m->m_QuizGain;
    // The sign of the gain picks the outcome code: +2 gives 1, -1 gives 0, and no gain gives 2.
    Game_RecordGenreOutcome(m->m_QuizType, m->m_Genre, gain > 0 ? 1 : gain < 0 ? 0 : 2, gain);
    if (m->m_QuizType != 3 && m->m_QuizType != 21 && m->m_QuizType != 29) {
        Game_RecordGenreResult(m->m_Genre, m->m_AnswerRecordState);
    }
    // Gains accumulate through GameMgr_AddQuizGain, so without this reset the next quiz would
    // start with this one's total.
    m->m_QuizGain = 0;
}

void GameMgr_AddQuizGain(int32_t n)
{
    if (M() != nullptr) {
        M()->m_QuizGain += n;
    }
}

// Quiz type 3 returns before anything is stored, leaving the answer state from earlier.
void GameMgr_RecordAnswer(int32_t time)
{
    GameMgr* m = M();
    if (m == nullptr || m->m_QuizType == 3) {
        return;
    }
    // The answer goes to the own record's genre statistics; the game start's copies of the genre
    // points (which the total result compares against) stay as they were taken.
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        me->BeginGenreAnswer(m->m_Genre, time);
    }
    m->m_AnswerRecordState = 1;
}

void GameMgr_RecordNoAnswer()
{
    GameMgr* m = M();
    if (m == nullptr || m->m_QuizType == 3) {
        return;
    }
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        me->EndGenreAnswer(m->m_Genre);
    }
    m->m_AnswerRecordState = 0;
}

void GameMgr_CountNewsQuiz()
{
    GameMgr* m = M();
    // The integer division accepts ids 99000000 to 99999999, and m_NewsCounted keeps repeated
    // calls from counting the same quiz twice.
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
