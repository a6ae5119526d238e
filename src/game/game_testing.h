// game_testing.h -- a CGame of its own for tests of the game's neighbours: under a task tree of
// the test, with the game's entries of the lower floors' tables installed as the game root would
// install them (tests only)
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "flow/gameservices.h"
#include "framework/task/pntask.h"
#include "framework/task/pntask_testing.h"
#include "game/cgame.h"

namespace gametest {

// Frames of a task tree: phases 1-4 and the kill sweep.
inline void StepTree(PnTaskSystem* system, int frames)
{
    for (int i = 0; i < frames && system != nullptr; ++i) {
        pntasktest::Frame(*system);
    }
}

class ScopedGame {
public:
    ScopedGame() : m_system(std::make_unique<PnTaskSystem>()), m_parent(new PnTask(m_system.get()))
    {
        Game_InstallServices();
        m_game = new CGame(m_parent);
    }
    ~ScopedGame()
    {
        m_system.reset(); // the tree, and CGame with it
        Game_RemoveServices();
    }
    ScopedGame(const ScopedGame&) = delete;
    ScopedGame& operator=(const ScopedGame&) = delete;

    CGame* operator->() const { return m_game; }
    CGame& operator*() const { return *m_game; }
    PnTaskSystem* System() const { return m_system.get(); }
    // Frames of the tree: phases 1-4 and the kill sweep.
    void Step(int frames = 1) { StepTree(m_system.get(), frames); }

private:
    std::unique_ptr<PnTaskSystem> m_system;
    PnTask* m_parent;
    CGame* m_game = nullptr;
};

// What a command (a model the test runs, e.g. python3 with a script) writes on its output.
inline std::string CommandOutput(const std::string& cmd)
{
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p != nullptr && fgets(buf, sizeof(buf), p) != nullptr) {
        out += buf;
    }
    if (p != nullptr) {
        pclose(p);
    }
    return out;
}

} // namespace gametest
