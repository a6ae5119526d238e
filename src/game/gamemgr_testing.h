// gamemgr_testing.h -- a one-against-one match manager of the test's own, and the two-player
// quiz-finish task, for the tests of the game floor and of the quiz modes and screens that read
// them (tests only)
#pragma once

#include <memory>

#include "framework/task/pntask.h"
#include "game/game_testing.h"
#include "game/gamemgr_task.h"
#include "game/quizfinish_task.h"

namespace gametest {

// A GameMgr under a task tree of its own (or under the given parent, whose tree the test steps).
// Without a game flow it runs on the neutral answers of the Game_ functions.
class ScopedGameMgr {
public:
    explicit ScopedGameMgr(int32_t quizType = 0, PnTask* parent = nullptr)
    {
        if (parent == nullptr) {
            m_system = std::make_unique<PnTaskSystem>();
            parent = new PnTask(m_system.get());
        }
        GameMgr_ClearModeEndAll();
        m_mgr = new GameMgr(parent, quizType, 1);
    }
    ~ScopedGameMgr()
    {
        if (m_system) {
            m_system.reset();
        } else if (g_pGameMgr == m_mgr) {
            delete m_mgr;
        }
    }
    ScopedGameMgr(const ScopedGameMgr&) = delete;
    ScopedGameMgr& operator=(const ScopedGameMgr&) = delete;

    GameMgr* operator->() const { return m_mgr; }
    GameMgr& operator*() const { return *m_mgr; }
    void SetScores(int32_t mine, int32_t rival)
    {
        m_mgr->m_ScoreAdd.m_MyScore = mine;
        m_mgr->m_ScoreAdd.m_RivalScore = rival;
    }
    void SetQuiz(int32_t quizNo, int32_t quizKind)
    {
        m_mgr->m_QuizNo = quizNo;
        m_mgr->m_QuizType = m_mgr->m_PackQuizType = quizKind;
    }
    // Frames of the own tree (phases 1-4 and the sweep).
    void Step(int frames = 1) { StepTree(m_system.get(), frames); }

private:
    std::unique_ptr<PnTaskSystem> m_system;
    GameMgr* m_mgr = nullptr;
};

// The two-player quiz-finish task (with its core) under a tree of its own.
class ScopedQuizFinish {
public:
    ScopedQuizFinish() : m_system(std::make_unique<PnTaskSystem>()), m_root(new PnTask(m_system.get()))
    {
        m_task = new CQuizFinishTask(m_root);
    }
    ~ScopedQuizFinish() { m_system.reset(); }
    ScopedQuizFinish(const ScopedQuizFinish&) = delete;
    ScopedQuizFinish& operator=(const ScopedQuizFinish&) = delete;

    CQuizFinishTask* operator->() const { return m_task; }
    CQuizFinishSync& Sync() const { return m_task->m_Sync; }
    void Step(int frames = 1) { StepTree(m_system.get(), frames); }

private:
    std::unique_ptr<PnTaskSystem> m_system;
    PnTask* m_root;
    CQuizFinishTask* m_task = nullptr;
};

} // namespace gametest
