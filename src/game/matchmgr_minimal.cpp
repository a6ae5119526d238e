// matchmgr_minimal.cpp -- least forms of the match managers and quiz-finish cores that the party
// session, the network-down manager and the logs call: they record what they are told
#include <initializer_list>

#include "game/gamemgr.h"
#include "game/matchstandin.h"
#include "game/quizfinish.h"

namespace {
MatchStandIn g_match;
} // namespace

// Minimal:
void Match_Record(const char* name, std::initializer_list<int32_t> args, const char* text)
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

// Minimal:
MatchStandIn& Match_StandIn() { return g_match; }
// Minimal: records the call.
void GameMgr2_RecvCtrl(int32_t word0, int32_t w1, int32_t w2, int32_t w3, int32_t w4)
{
    Match_Record("GameMgr2_RecvCtrl", {word0, w1, w2, w3, w4});
}
// Minimal: records the call.
void GameMgr2_RecvAnswerTime(int32_t member, int32_t time) { Match_Record("GameMgr2_RecvAnswerTime", {member, time}); }
// Minimal: records the call.
void GameMgr2_SetModeEnd(int32_t member, int32_t mode) { Match_Record("GameMgr2_SetModeEnd", {member, mode}); }
// Minimal: records the call.
void GameMgr2_LogVsEvent(int32_t kind, int32_t milliseconds)
{
    Match_Record("GameMgr2_LogVsEvent", {kind, milliseconds});
}
// Minimal: records the call.
void GameMgr2_AddVsDetail(int32_t status, int32_t parameter, const char* message)
{
    Match_Record("GameMgr2_AddVsDetail", {status, parameter}, message);
}

// Minimal: records the call.
void GameMgr2_ResetSubState() { Match_Record("GameMgr2_ResetSubState", {}); }
// Minimal: ready at once.
int32_t GameMgr2_IsReady() { return 1; }
// Minimal: records the call.
void QuizFinishTask2_Resume() { Match_Record("QuizFinishTask2_Resume", {}); }
// Minimal: ready at once.
int32_t QuizFinishTask2_IsReady() { return 1; }

// Minimal: no tables yet.
void GameMgr2_ClearTables() { Match_Record("GameMgr2_ClearTables", {}); }
