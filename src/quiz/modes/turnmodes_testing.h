// turnmodes_testing.h -- the turn and order quizzes and the training quiz over the race modes'
// kit: an answer time of 600 frames, CPU parameters of value 0, the lamps, and steps until a state
//
//   turntest::ModeEnv env;
//   env.Questions({...});
//   auto* m = env.Start<CQuizInflation2>(1000000, 77);
//   env.StepUntilIn(m, INF2_SELECT);  env.RivalSays(3, 2);  env.Result()
#pragma once

#include <vector>

#include "devices/lamp.h"
#include "displays/ingame/traininghud.h"
#include "game/gamemgr_testing.h"
#include "quiz/modes/quizbase.h"
#include "quiz/modes/racemodes_testing.h"

namespace turntest {

// The training screen's counter values set so far, oldest first.
inline std::vector<int32_t> Counts()
{
    const int32_t* v;
    const int32_t n = TrainingHud_GetCounts(&v);
    return std::vector<int32_t>(v, v + n);
}

// Answer time of every kind and league, 1/100 s (600 frames).
constexpr int32_t kAnswerTime = 1000;

class ModeEnv : public racetest::RaceEnv {
public:
    ModeEnv()
    {
        for (auto& row : g_pGameParam->AnswerBaseTime_Tbl) {
            for (int32_t& v : row) {
                v = kAnswerTime;
            }
        }
        g_pGameParam->quiztime = 10; // the sequence time-outs' seconds
        CpuParam_Create(Top());      // every CPU parameter 0
        Lamp_CreateTask(Top());
    }

    // The mode under the test's mode task, the quiz manager's current task (its events).
    template <class T>
    T* Start(int32_t id, int32_t seed, int32_t tutorial = 0)
    {
        return Make<T>(seed, tutorial, id);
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
    // A touch through the simulated cabinet's panel, read in the next frame.
    void Touch(float x, float y) { Screen().Touch(x, y); }
    void Untouch() { Screen().Release(); }
    // A message of the rival cabinet, as the battle server relays it.
    void RivalSays(int32_t code, int32_t value) { PushRivalMessage(uint8_t(code), value, 0); }
    // Frames stepped until the mode's state is no longer `state` (at most max; -1 past it).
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
        return StepUntil([&] { return m->GetState() == state; }, max) >= 0;
    }
    int32_t Booked(int32_t side) { return side == 0 ? OwnAccount() : RivalAccount(); }
    // The one-against-one match manager's view: the quiz outcome, the quiz number, the scores and
    // the match-point flags (the check itself left out).
    int32_t Outcome() { return g_pGameMgr->m_QuizOutcome; }
    void SetOutcome(int32_t v) { g_pGameMgr->m_QuizOutcome = v; }
    void SetQuizNo(int32_t n) { g_pGameMgr->m_QuizNo = n; }
    int32_t MyScore() { return GameMgr_GetMyScore(); }
    int32_t RivalScore() { return GameMgr_GetRivalScore(); }
    void SetScores(int32_t mine, int32_t rival)
    {
        GameMgr_SetMyScore(mine);
        GameMgr_SetRivalScore(rival);
    }
    void SetReach(int32_t mine, int32_t rival)
    {
        g_pGameMgr->m_ScoreLimitOn = 0;
        g_pGameMgr->m_ScoreAdd.m_MyReach = mine;
        g_pGameMgr->m_ScoreAdd.m_RivalReach = rival;
    }
    int32_t LampPattern() { return Lamp_Get() != nullptr ? Lamp_Get()->m_sPattern : -1; }
};

} // namespace turntest
