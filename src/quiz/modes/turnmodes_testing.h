// turnmodes_testing.h -- the turn and order quizzes, the training quiz and their panels frame by
// frame: the panels' kit (screen kit, CGame, quiz file 1) with the mode as the quiz manager's
// task, game parameters of a fixed answer time, and the rival cabinet's messages as the relay
// delivers them (reflect records of member 1)
//
//   turntest::ModeEnv env;
//   env.Questions({...});
//   auto* m = env.Start<CQuizInflation2>(1000000, 77);
//   env.StepUntilLeaves(m, 96);  env.RivalSays(3, 2);  env.Result()
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "devices/lamp.h"
#include "game/param/cpuparam.h"
#include "game/param/gameparam.h"
#include "game/partysession.h"
#include "game/partysession_testing.h"
#include "quiz/modes/quizbase.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/panels/panels_testing.h"

namespace turntest {

// Answer time of every kind and league, 1/100 s (600 frames).
constexpr int32_t kAnswerTime = 1000;

class ModeEnv : public paneltest::PanelEnv {
public:
    ModeEnv()
    {
        GameMgr_StandIn().exists = true;
        // In the game mode the messages take the party session; the own member alone among the
        // humans, what it sends comes back to it (against a CPU too).
        GameMgr_StandIn().sync = true;
        m_party = std::make_unique<ptssntest::ScopedSession>(5, 0, 0x1);
        CpuParam_Create(Top()); // every CPU parameter 0
        Lamp_CreateTask(Top());
        g_pGameParam = new GameParam();
        for (auto& row : g_pGameParam->AnswerBaseTime_Tbl) {
            for (int32_t& v : row) {
                v = kAnswerTime;
            }
        }
    }
    ~ModeEnv()
    {
        // The mode dies with the test's tasks, before the manager.
        Mgr()->m_pQuizTask = nullptr;
        m_party.reset();
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }

    // The mode under the test's mode task, and the quiz manager's current task (its events).
    template <class T>
    T* Start(int32_t id, int32_t seed, int32_t tutorial = 0)
    {
        T* m = new T(Mode(), id, seed, tutorial);
        Mgr()->m_pQuizTask = m;
        Mgr()->m_iQuizEnded = 0;
        return m;
    }
    // Kills the mode (with its panel) and sweeps it.
    void End(PnTask* m)
    {
        if (Mgr()->m_pQuizTask == m) {
            Mgr()->m_pQuizTask = nullptr;
        }
        m->Kill();
        Step();
    }
    // A human at the rival cabinet (this cabinet member 0 and game master unless master is 0).
    void NetworkRival(int32_t master = 1)
    {
        Rival().m_iPlayerType = 2;
        Game().m_GameMaster = master;
    }
    // A message of code/value from the other cabinet (member 1, a human) as the battle server
    // relays it, with this quiz's sequence byte.
    void RivalSays(int32_t code, int32_t value)
    {
        m_party->SetHumans(0x3);
        const int32_t w[3] = {int32_t(uint32_t(code) | 1u << 8 | uint32_t(QuizComm_GetSequenceByte()) << 16), value, 0};
        m_party->Relay(1, REFLECT_ETC_SEQUENCE, w, 3);
        m_party->Dispatch();
        m_party->SetHumans(0x1);
    }
    // A frame, then the party session's gate hands on what was sent.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; i++) {
            PanelEnv::Step();
            m_party->Dispatch();
        }
    }
    // Frames stepped until the mode's state is no longer `state` (at most max).
    int32_t StepUntilLeaves(const CQuizBase* m, int32_t state, int32_t max = 2000)
    {
        for (int32_t n = 1; n <= max; n++) {
            Step();
            if (m->GetState() != state) {
                return n;
            }
        }
        return -1;
    }
    // Steps until the mode is in `state` (at most max frames); false when it never gets there.
    bool StepUntilIn(const CQuizBase* m, int32_t state, int32_t max = 2000)
    {
        for (int32_t n = 0; n < max && m->GetState() != state; n++) {
            Step();
        }
        return m->GetState() == state;
    }
    int32_t Result() { return Mgr()->m_iEvent1; }
    int32_t Ended() { return Mgr()->m_iQuizEnded; }
    // Points of kind 3 the manager booked for the own side (0) and the rival (1).
    int32_t Booked(int32_t side) { return Mgr()->m_aAccum[side]; }
    int32_t Outcome() { return GameMgr_StandIn().quizOutcome; }
    ptssntest::ScopedSession& Party() { return *m_party; }
    int32_t LampPattern() { return Lamp_Get() != nullptr ? Lamp_Get()->m_sPattern : -1; }

private:
    std::unique_ptr<ptssntest::ScopedSession> m_party;
};

} // namespace turntest
