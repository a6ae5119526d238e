// gamemgr2_testing.h -- a four-player match manager of the test's own for the tests of the game
// floor and of the quiz modes, sub-managers and screens that read it (tests only)
#pragma once

#include <memory>

#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "game/quizfinish2_task.h"

namespace gametest {

// The manager the game's battle type asks for, under a task tree of its own (or under the given
// parent, whose tree the test steps). Without a game flow it runs on the neutral answers of the
// Game_ functions (a normal battle of game type FOUR).
class ScopedGameMgr2 {
public:
    explicit ScopedGameMgr2(PnTask* parent = nullptr)
    {
        if (parent == nullptr) {
            m_system = std::make_unique<PnTaskSystem>();
            parent = new PnTask(m_system.get());
        }
        GameMgr2_ClearModeEnd();
        delete g_pGameMgr2;
        GameMgr2_Create(parent);
        m_mgr = g_pGameMgr2;
    }
    ~ScopedGameMgr2()
    {
        if (m_system) {
            m_system.reset();
        } else if (g_pGameMgr2 == m_mgr) {
            delete m_mgr;
        }
    }
    ScopedGameMgr2(const ScopedGameMgr2&) = delete;
    ScopedGameMgr2& operator=(const ScopedGameMgr2&) = delete;

    GameMgr2* operator->() const { return m_mgr; }
    GameMgr2& operator*() const { return *m_mgr; }
    // The current quiz of the round (the round's quiz kind and the current one alike).
    void SetQuiz(int32_t round, int32_t quizNo, int32_t quizKind)
    {
        m_mgr->m_Round = round;
        m_mgr->m_QuizNo = quizNo;
        m_mgr->m_QuizKind = m_mgr->m_RoundQuizKind = quizKind;
    }
    // A member's score in the current round.
    void SetScore(int32_t member, int32_t score) { m_mgr->ScoreRef(m_mgr->m_Round, member) = score; }
    // The four members' scores in the current round.
    void SetScores(const int32_t (&scores)[4])
    {
        for (int32_t m = 0; m < 4; ++m) {
            SetScore(m, scores[m]);
        }
    }
    // The final round (the last of the match) or the first.
    void SetFinal(bool final) { m_mgr->m_Round = final ? m_mgr->m_RoundNum - 1 : 0; }
    // The pairs at the score target (bit 0: the own pair, bit 1: the other), as the pair flags read.
    void SetPairFlags(int32_t flags)
    {
        const int32_t own = Game_GetMyMemberNo() >= 2 ? 1 : 0;
        m_mgr->m_Reached[own] = flags & 1;
        m_mgr->m_Reached[own ^ 1] = (flags >> 1) & 1;
    }
    // Steps the own tree (a manager under the test's parent is the test's to step).
    void Step(int frames = 1)
    {
        if (m_system) {
            StepTree(m_system.get(), frames);
        }
    }

private:
    std::unique_ptr<PnTaskSystem> m_system;
    GameMgr2* m_mgr = nullptr;
};

// The four-player quiz-finish task under a task tree of its own.
class ScopedQuizFinish2 {
public:
    ScopedQuizFinish2() : m_system(std::make_unique<PnTaskSystem>()), m_root(new PnTask(m_system.get()))
    {
        QuizFinishTask2_Kill();
        m_task = new CQuizFinishTask2(m_root);
    }
    ~ScopedQuizFinish2() { m_system.reset(); }
    ScopedQuizFinish2(const ScopedQuizFinish2&) = delete;
    ScopedQuizFinish2& operator=(const ScopedQuizFinish2&) = delete;

    CQuizFinishTask2* operator->() const { return m_task; }
    void Step(int frames = 1) { StepTree(m_system.get(), frames); }

private:
    std::unique_ptr<PnTaskSystem> m_system;
    PnTask* m_root;
    CQuizFinishTask2* m_task = nullptr;
};

} // namespace gametest
