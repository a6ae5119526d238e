// party_testing.h -- what the tests of the party session, the network-down manager and the logs
// share: the game context they see (one place that sets what the game flow would answer), a task
// tree stepped frame by frame, reflect bodies and a party formed in place (tests only)
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/internal/partysession_internal.h"
#include "game/matchstandin.h"
#include "game/player/playerdata.h"
#include "hostsim/master/battlerelay.h"

namespace partytest {

// A game that exists, with what the tests set; the previous state comes back at the end. The own
// record and the four seats are in play.
class GameContext {
public:
    GameContext() : m_saved(Game_StandIn())
    {
        Game_StandIn() = GameStandIn();
        Game_StandIn().exists = true;
        Game_StandIn().myPlayer = &m_me;
        m_me.m_iActive = 1;
        for (int32_t i = 0; i < 4; ++i) {
            m_seat[i].m_iActive = 1;
            Game_StandIn().seatPlayer[i] = &m_seat[i];
            Game_StandIn().seatPlayerType[i] = PLAYERTYPE_HUMAN;
        }
        Match_StandIn() = MatchStandIn();
        GameMgr_StandIn() = GameMgrStandIn();
    }
    ~GameContext()
    {
        Game_StandIn() = m_saved;
        Match_StandIn() = MatchStandIn();
        GameMgr_StandIn() = GameMgrStandIn();
    }
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    GameStandIn& Game() { return Game_StandIn(); }
    MatchStandIn& Match() { return Match_StandIn(); }
    CPlayerData& Me() { return m_me; }
    CPlayerData& Seat(int32_t s) { return m_seat[s]; }
    void SetMyMemberNo(int32_t n) { Game().myMemberNo = n; }
    void SetGameType(int32_t t) { Game().gameType = t; }
    void SetSequence(int32_t s) { Game().sequence = s; }

private:
    GameStandIn m_saved;
    CPlayerData m_me;
    CPlayerData m_seat[4];
};

// A task tree; each Frame runs phases 1-4 and the sweep (the clock is the test's to move).
class TaskTree {
public:
    TaskTree() : m_root(new PnTask(&m_system)) {}
    PnTask* Root() { return m_root; }
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_system.ExecPhase1();
            m_system.ExecPhase2();
            m_system.ExecPhase3();
            m_system.ExecPhase4();
            m_system.SweepKilled();
        }
    }

private:
    PnTaskSystem m_system;
    PnTask* m_root;
};

// The 24-byte payload of six values (little-endian).
inline std::string Values(int32_t w0 = 0, int32_t w1 = 0, int32_t w2 = 0, int32_t w3 = 0, int32_t w4 = 0,
                          int32_t w5 = 0)
{
    const int32_t w[6] = {w0, w1, w2, w3, w4, w5};
    std::string out;
    for (int32_t v : w) {
        for (int b = 0; b < 4; ++b) {
            out += char(uint8_t(uint32_t(v) >> (8 * b)));
        }
    }
    return out;
}

// A record pushed as the battle server would relay it: 1 when the session took it.
inline int32_t Push(int32_t sessionId, int32_t sender, int32_t kind, const std::string& payload, uint32_t seq = 7)
{
    const std::string body = CBattleRelay::Body(sessionId, seq, kind, payload);
    return PartySession_PushReceived(sessionId, sender, int32_t(body.size()),
                                     reinterpret_cast<const uint8_t*>(body.data()));
}

// A network party formed in place: members 0-3 of which `humans` (bit n = member n) are humans
// playing; ranks as given; seeds n + 1.
inline void FormParty(int32_t sessionId, int32_t own, int32_t humans, const int32_t ranks[4] = nullptr)
{
    CPartySession& s = *g_pPartySession;
    s.ClearMembers();
    PartyMemberTable& t = s.m_Members;
    t.SessionId = sessionId;
    t.MemberCount = 4;
    t.OwnMember = own;
    for (int32_t n = 0; n < 4; ++n) {
        t.MemberState[n] = PTMEMBER_PLAYING;
        t.IsHuman[n] = humans >> n & 1;
        t.MasterRank[n] = ranks != nullptr ? ranks[n] : n + 1;
        t.ArcadeId[n] = t.IsHuman[n] ? 0x1234 : 0xFFFF;
        t.CabinetNo[n] = t.IsHuman[n] ? n + 1 : 255;
        t.Seed[n] = uint64_t(n + 1);
    }
    s.m_Gate.m_SessionId = sessionId;
    s.m_State = PTSSN_PLAYING;
}

} // namespace partytest
