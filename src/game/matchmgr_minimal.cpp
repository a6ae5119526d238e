// matchmgr_minimal.cpp -- least forms of the match managers and quiz-finish cores that the party
// session, the network-down manager and the logs call: they record what they are told
#include <initializer_list>

#include "game/gamemgr.h"
#include "game/matchstandin.h"
#include "game/quizfinish.h"

namespace {

MatchStandIn g_match;

void Record(const char* name, std::initializer_list<int32_t> args, const char* text = nullptr)
{
    MatchCall c{name, {}, text != nullptr ? text : ""};
    int32_t i = 0;
    for (int32_t a : args) {
        if (i < 6) {
            c.args[i++] = a;
        }
    }
    g_match.calls.push_back(c);
}

} // namespace

// Minimal:
MatchStandIn& Match_StandIn() { return g_match; }
// Minimal: the manager of the accessors' stand-in.
int32_t GameMgr_Exists() { return GameMgr_StandIn().exists ? 1 : 0; }
// Minimal:
int32_t GameMgr_IsInResult() { return GameMgr_Exists() ? g_match.gameMgrInResult : 0; }

// Minimal: records the call.
void GameMgr_PushCommand(int32_t word0, int32_t param2, int32_t param3, int32_t param4, int32_t param5)
{
    Record("GameMgr_PushCommand", {word0, param2, param3, param4, param5});
}
// Minimal: records the call.
void GameMgr_RecvModeEnd(int32_t member, int32_t mode) { Record("GameMgr_RecvModeEnd", {member, mode}); }
// Minimal: records the call.
void GameMgr_AddScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    Record("GameMgr_AddScore", {score, points, bonus, showGain, big});
}
// Minimal: records the call.
void GameMgr_AddMasterScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    Record("GameMgr_AddMasterScore", {score, points, bonus, showGain, big});
}
// Minimal: records the call.
void GameMgr_RecvGenreSelect(int32_t member, int32_t genre) { Record("GameMgr_RecvGenreSelect", {member, genre}); }
// Minimal: records the call.
void GameMgr_RecvGenreReady(int32_t member) { Record("GameMgr_RecvGenreReady", {member}); }
// Minimal: records the call.
void GameMgr_AddCommTime(int32_t kind, int32_t milliseconds, int32_t channel)
{
    Record("GameMgr_AddCommTime", {kind, milliseconds, channel});
}
// Minimal: records the call.
void GameMgr_AddNetError(const char* text) { Record("GameMgr_AddNetError", {}, text); }
// Minimal: records the call.
void GameMgr_AddNetDownLog(int32_t reason, const char* text) { Record("GameMgr_AddNetDownLog", {reason}, text); }

// Minimal: records the call.
void GameMgr2_RecvCtrl(int32_t word0, int32_t w1, int32_t w2, int32_t w3, int32_t w4)
{
    Record("GameMgr2_RecvCtrl", {word0, w1, w2, w3, w4});
}
// Minimal: records the call.
void GameMgr2_AddScore(int32_t member, int32_t points, int32_t bonus, int32_t showGain)
{
    Record("GameMgr2_AddScore", {member, points, bonus, showGain});
}
// Minimal: records the call.
void GameMgr2_RecvAnswerTime(int32_t member, int32_t time) { Record("GameMgr2_RecvAnswerTime", {member, time}); }
// Minimal: records the call.
void GameMgr2_SetModeEnd(int32_t member, int32_t mode) { Record("GameMgr2_SetModeEnd", {member, mode}); }
// Minimal: records the call.
void GameMgr2_LogVsEvent(int32_t kind, int32_t milliseconds) { Record("GameMgr2_LogVsEvent", {kind, milliseconds}); }
// Minimal: records the call.
void GameMgr2_AddVsDetail(int32_t status, int32_t parameter, const char* message)
{
    Record("GameMgr2_AddVsDetail", {status, parameter}, message);
}

// Minimal: records the call.
void QuizFinishSync_RecvReflect(int32_t kind, const int32_t values[6])
{
    Record("QuizFinishSync_RecvReflect", {kind, values[0], values[1], values[2], values[3], values[4]});
}
// Minimal: records the call.
void QuizFinishSync2_RecvReflect(int32_t kind, const int32_t values[6])
{
    Record("QuizFinishSync2_RecvReflect", {kind, values[0], values[1], values[2], values[3], values[4]});
}

// Minimal: records the call.
void GameMgr_PrepareResume() { Record("GameMgr_PrepareResume", {}); }
// Minimal: done at once.
int32_t GameMgr_Resume()
{
    Record("GameMgr_Resume", {});
    return 1;
}
// Minimal: records the call.
void GameMgr2_ResetSubState() { Record("GameMgr2_ResetSubState", {}); }
// Minimal: ready at once.
int32_t GameMgr2_IsReady() { return 1; }
// Minimal: records the call.
void QuizFinishTask_Reset() { Record("QuizFinishTask_Reset", {}); }
// Minimal: no task: done.
int32_t QuizFinishTask_EndQuiz(int32_t flag)
{
    Record("QuizFinishTask_EndQuiz", {flag});
    return 1;
}
// Minimal: records the call.
void QuizFinishTask2_Resume() { Record("QuizFinishTask2_Resume", {}); }
// Minimal: ready at once.
int32_t QuizFinishTask2_IsReady() { return 1; }

// Minimal: no tables yet.
void GameMgr_ClearTables() { Record("GameMgr_ClearTables", {}); }
// Minimal: no tables yet.
void GameMgr2_ClearTables() { Record("GameMgr2_ClearTables", {}); }
