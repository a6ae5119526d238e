// quizplaymgr.h -- the quiz manager's game half: quiz events and scores, parameter queries, the
// character reactions, the quiz tasks of the modes and the quiz sub objects
//
// The data half (quizdata/quizmgr.h) holds the files, slots, draws and the manager's state; this
// half is what reaches the game flow, the match managers, the quiz screen and the characters.
// Each function answers the neutral value of the data half without a manager.
#pragma once

#include <cstdint>

#include "game/quizparam.h"
#include "quizdata/quizmgr.h"

// The quiz manager as the program creates it: the data half with the task operations of a game.
class CQuizPlayMgr : public CQuizMgr {
public:
    using CQuizMgr::CQuizMgr;

    // Phase-1 pre: the seat-effect and score-reaction timers.
    void Phase1Pre() override;
    // One queued character reaction a frame.
    void Update() override;
    void PerformReaction(int32_t type, int32_t a, int32_t b, int32_t c);
    // The reactions of the score situation, sent at once (pair: the doubles final's second pass).
    void SetCharaReactionByScore(int32_t moment, int32_t pair);
    // Stores kind and question id as the current ones and creates the kind's mode task under the
    // manager (none for a kind without a mode).
    PnTask* CreateQuizTask(int32_t kind, int32_t id, int32_t a, int32_t b);

private:
    void SetDoublesReactions(int32_t moment, int32_t pair);
    void SetFourReactions();
};

// Creates the manager once under parent; later calls answer the existing one.
CQuizMgr* QuizMgr_Create(PnTask* parent);

// ---- the quiz task
// Prepares a quiz: records the question as recent (and its kanji keys for kind 29), creates the
// mode task with the seed and the last-quiz value, and holds it (skip bits) until QuizMgr_QuizStart.
int32_t QuizMgr_QuizGetReady(int32_t id, int32_t seed, int32_t kind, int32_t unused, int32_t last);
// The quiz task's state, 0 without one.
int32_t QuizMgr_GetQuizState();
// Kills the sub object and creates the class of the kind under the manager: 1, 0 without manager.
int32_t QuizMgr_CreateSubObject(int32_t kind);
// Fades the operation guide of an answer type 1-6 in (nothing during a tutorial).
int32_t QuizMgr_SetAnswerType(int32_t type);
// For tests: a factory in place of the modes' table (null: the table).
using QuizModeFactoryFn = PnTask* (*)(int32_t modeClass, PnTask* parent, int32_t id, int32_t a, int32_t b,
                                      int32_t kanji);
void QuizMgr_SetModeFactory(QuizModeFactoryFn fn);

// ---- quiz events, parameter queries and the character reaction queue
int32_t QuizMgr_Event(int32_t type, int32_t value, int32_t third, int32_t fourth);
// Every event given to QuizMgr_Event goes to the hook first, also without a manager (tests' recorder;
// the game sets none). Installs the hook (null: none); returns the previous one.
using QuizEventHook = void (*)(int32_t type, int32_t value, int32_t third, int32_t fourth);
QuizEventHook QuizMgr_SetEventHook(QuizEventHook hook);
void QuizMgr_ReqCharaReaction(int32_t type, int32_t a, int32_t b, int32_t c);
// The side that took the current question, as its mode reported it with the quiz result
// (CQuizBase::SetQuizResult, SetQuizWin): 1 the own side, 2 the rival's; 0 before a result, for
// the results nobody (3) and time up (4), or without the manager. A new question clears it.
int32_t QuizMgr_GetAnswerSide();
void QuizMgr_RequestSeatDisplay(int32_t slot, int32_t action, int32_t value);
void QuizMgr_SetCharaReactionByScore(int32_t moment);
int32_t QuizMgr_IsRivalFakeHuman();
inline constexpr auto& QuizMgr_IsRivalFlagged = QuizMgr_IsRivalFakeHuman; // the buzzer quiz's name
int32_t QuizMgr_IsRivalSpecialCpu();
