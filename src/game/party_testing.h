// party_testing.h -- what the tests of the party session, the network-down manager and the logs
// share: the game context they see (one place that sets what the game flow would answer), a task
// tree stepped frame by frame, reflect bodies and a party formed in place (tests only)
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "displays/ingame/standins_testing.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/gamemgr.h"
#include "game/matchcalls_testing.h"
#include "game/partysession_task.h"
#include "game/partysession_testing.h"
#include "hostsim/master/battlerelay.h"
#include "player/playerdata.h"
#include "screens/notices/localevent_testing.h"

namespace partytest {

// A CGame of the test's own (its tree is not stepped: the sequences stay still), the own record
// and the four seats in play, the seats humans; the match managers' stand-ins cleared. What the
// tests set is the game's own fields, through these helpers.
class GameContext {
public:
    GameContext()
    {
        // The screens as the game-floor tests have them: none is there, so every wait on one passes
        // (the seats' characters ready, matching time left, no genre chosen, the store fight not
        // answered yet); a test's own answers come first.
        m_script.Default("ChrMgr_IsReady", 1);
        m_script.Default("DoublesMatching_HasMatchingTime", 1);
        m_script.Default("GenreSelect_GetChoice", -1);
        m_script.Default("StoreFightScene_GetAnswer", 0);
        m_game = std::make_unique<gametest::ScopedGame>();
        Me().m_iActive = 1;
        for (int32_t i = 0; i < 4; ++i) {
            Seat(i).m_iActive = 1;
            Seat(i).m_iPlayerType = PLAYERTYPE_HUMAN;
        }
    }
    ~GameContext()
    {
        m_noParty.reset();
        m_game.reset();
        LocalEventCtrl_Destroy();
    }
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    CGame& G() { return **m_game; }
    MatchStandIn& Match() { return Match_StandIn(); }
    CPlayerData& Me() { return G().m_MyPlayerData; }
    CPlayerData& Seat(int32_t s) { return G().m_Seat[s]; }
    // Without a session of the test's the own member number of the game stands.
    void SetMyMemberNo(int32_t n)
    {
        G().m_MyMemberNo = n;
        ptssntest::NoPartySession::EnsureIn(m_noParty);
    }
    void SetGameType(int32_t t) { G().m_GameType = t; }
    void SetSequence(int32_t s) { G().m_Sequence = s; }
    void SetRival(int32_t member) { G().m_VsTable[G().m_VsTableIndex].w[3] = member; }
    void SetGameMaster(int32_t v) { G().m_GameMaster = v; }
    void SetSeatType(int32_t s, int32_t type) { Seat(s).m_iPlayerType = type; }
    void SetLocalEvent(int32_t list, int32_t on) { LocalEventTest_Select(list, on); }
    // What Game_IsNecessaryMember answers for a member: 0 (FOUR, the seat out of play), 1 (FOUR,
    // in play) or 2 (LEAGUE, the own result open and the member not the VS rival).
    void SetNecessary(int32_t member, int32_t answer)
    {
        G().m_GameType = answer == 2 ? GAMETYPE_LEAGUE : GAMETYPE_FOUR;
        Seat(member).m_iActive = answer == 0 ? 0 : 1;
        if (answer == 2) {
            SetRival((member + 1) % 4);
        }
    }

private:
    MatchCallRecorder m_calls; // what the match managers' receivers took
    std::unique_ptr<gametest::ScopedGame> m_game;
    standintest::Script m_script;
    std::unique_ptr<ptssntest::NoPartySession> m_noParty;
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
