// gamemgr_flow.h -- the one-against-one manager's mode machine as the game flow runs it: the mode
// end's resend, the owner codes of the ball queue, the versus screens' seats and the match seed's
// generator (gamemgr.cpp, gamemgrquiz.cpp, gamemgrschedule.cpp, gamemgrresult.cpp). The manager's
// record, which the floors below read too, is game/gamemgr_task.h.
#pragma once

#include <cstdint>

#include "game/gamemgr_task.h"

// Frames between the slave's announcements of a mode's end while it waits for the master's command:
// a master whose manager began the VS later never saw the first one.
constexpr float kModeEndResendFrames = 120.0f;

// Owner codes of a ball (high half of a queue entry); after mapping 0-3 are member numbers.
enum : int32_t {
    BALL_NEUTRAL = 10,
    BALL_SIDE_A = 11,
    BALL_SIDE_B = 12,
    BALL_GENRELESS = 13,
    BALL_BONUS_15 = 14,
    BALL_BONUS_20 = 15,
};

// Seat 0 or 1 of the versus screens: the record's costume data and character (nothing without one).
void GameMgr_ShowSeatCharacter(int32_t seat, CPlayerData* record);

// The shared generator on a match seed for the life of the object: the draws advance the seed
// and leave the game's own sequence as it was.
class GameMgrSeedScope {
public:
    explicit GameMgrSeedScope(uint64_t* seed);
    ~GameMgrSeedScope();
    GameMgrSeedScope(const GameMgrSeedScope&) = delete;
    GameMgrSeedScope& operator=(const GameMgrSeedScope&) = delete;

private:
    uint64_t* m_seed;
    uint64_t m_saved;
};
