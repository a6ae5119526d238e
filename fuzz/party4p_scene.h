// party4p_scene.h -- what the four-player quiz fuzz targets share: a party of four seats (the own
// one, a remote human, two CPUs, member numbers 0-3) whose master is this cabinet, the only human
// the session counts, so that what it sends comes back to it; the task system its quizzes run in,
// a frame of it, and the stand-ins cleared when the scene ends
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "game/game_testing.h"
#include "game/gamemgr.h"
#include "game/matchstandin.h"
#include "game/partysession_testing.h"

class WzFuzzParty4P {
public:
    WzFuzzParty4P() : m_seats(Seats(m_game)) { m_party.Session().m_Members.MasterRank[0] = 1; }

    // The quizzes' parent task.
    PnTask* Top() { return &m_top; }
    // A frame of the quizzes, then the party's messages delivered.
    void Frame()
    {
        m_tasks.ExecPhase1();
        m_tasks.ExecPhase2();
        m_tasks.ExecPhase3();
        m_tasks.ExecPhase4();
        m_tasks.SweepKilled();
        m_party.Dispatch();
    }

private:
    // Set first, cleared last: the match managers' stand-ins (the least forms' call record too).
    struct StandIns {
        StandIns()
        {
            GameMgr_StandIn() = GameMgrStandIn();
            GameMgr_StandIn().exists2 = true;
            GameMgr_StandIn().sync2 = true;
        }
        ~StandIns()
        {
            GameMgr_StandIn() = GameMgrStandIn();
            Match_StandIn() = MatchStandIn();
        }
    };
    static int32_t Seats(gametest::ScopedGame& game)
    {
        game->m_GameType = GAMETYPE_FOUR;
        game->m_MyPlayerData.m_iActive = 1;
        const int32_t types[4] = {1, 2, 3, 3};
        for (int32_t s = 0; s < 4; s++) {
            game->m_Seat[s].m_iPlayerType = types[s];
            game->m_Seat[s].m_iActive = 1;
            game->m_Seat[s].m_iMemberNo = s;
        }
        return 4;
    }

    StandIns m_standIns;
    gametest::ScopedGame m_game;
    int32_t m_seats;
    ptssntest::ScopedSession m_party{1, 0, 0x1, 4};
    PnTaskSystem m_tasks;
    PnTask m_top{&m_tasks};
};
