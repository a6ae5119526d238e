// partysession_testing.h -- for the tests of the party session's users: a session formed in place
// under a tree of its own that no frame steps, the steps of its frame run one at a time, records
// relayed as the battle server pushes them, and a network-down manager that only records
// (tests only)
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "framework/task/pntask.h"
#include "game/netcheckmgr.h"
#include "game/netcheckmgr_task.h"
#include "game/partysession.h"
#include "game/partysession_task.h"

namespace ptssntest {

class ScopedSession {
public:
    // A party of `count` members with the session id, the own member and the humans playing (bit
    // n = member n); seeds n + 1. One human alone: every record sent loops back to its sender.
    ScopedSession(int32_t sessionId, int32_t own, int32_t humans, int32_t count = 2)
        : m_system(std::make_unique<PnTaskSystem>()), m_root(new PnTask(m_system.get()))
    {
        PartySession_Create(m_root);
        NetCheckMgr_Create(m_root);
        CPartySession& s = *g_pPartySession;
        s.ClearMembers();
        PartyMemberTable& t = s.m_Members;
        t.SessionId = sessionId;
        t.MemberCount = count;
        t.OwnMember = own;
        for (int32_t n = 0; n < count && n < 4; ++n) {
            t.MemberState[n] = PTMEMBER_PLAYING;
            t.ArcadeId[n] = 0xFFFF;
            t.CabinetNo[n] = 255;
            t.Seed[n] = uint64_t(n + 1);
        }
        SetHumans(humans);
        s.m_Gate.m_SessionId = sessionId;
        s.m_State = PTSSN_PLAYING;
    }
    ~ScopedSession()
    {
        NetCheckMgr_Kill();
        PartySession_Kill();
        m_system.reset();
    }
    ScopedSession(const ScopedSession&) = delete;
    ScopedSession& operator=(const ScopedSession&) = delete;

    CPartySession& Session() { return *g_pPartySession; }
    // Which members are humans playing (bit n = member n).
    void SetHumans(int32_t humans)
    {
        PartyMemberTable& t = Session().m_Members;
        for (int32_t n = 0; n < 4; ++n) {
            t.IsHuman[n] = humans >> n & 1;
            t.ArcadeId[n] = t.IsHuman[n] ? 0x1000 + n : 0xFFFF;
            t.CabinetNo[n] = t.IsHuman[n] ? n + 1 : 255;
        }
    }
    void SetOwn(int32_t member) { Session().m_Members.OwnMember = member; }
    // The frame's dispatch of the records received (and looped back).
    void Dispatch() { CommGate_Dispatch(Session()); }
    // A whole frame of the session: the display exchange, the gate, the states.
    void Frame() { Session().Update(); }
    // A record of the kind from the member as the battle server relays it: 1 when taken.
    int32_t Relay(int32_t sender, int32_t kind, const int32_t* values, int32_t count)
    {
        uint8_t body[REFLECT_HEADER + REFLECT_VALUES] = {};
        const int32_t id = Session().m_Gate.m_SessionId;
        Put(body, uint32_t(id));
        Put(body + 4, m_sequence++);
        body[10] = uint8_t(kind);
        body[11] = uint8_t(kind >> 8);
        for (int32_t v = 0; v < count && v < 6; ++v) {
            Put(body + REFLECT_HEADER + 4 * v, uint32_t(values[v]));
        }
        return PartySession_PushReceived(id, sender, int32_t(sizeof(body)), body);
    }
    // The own display record: its values, whether it waits for the update, how many went out.
    const QuizDispValues& OwnDisp() { return Session().m_DispOut.Values; }
    int32_t DispPending() { return Session().m_DispPending; }
    int32_t DispSent() { return Session().m_DispOut.Counter; }
    // The network-down request taken (-1 none); Clear forgets it.
    int32_t DownReason() { return g_pNetCheckMgr->m_DownRequested != 0 ? g_pNetCheckMgr->m_Reason : -1; }
    void ClearDown() { g_pNetCheckMgr->m_DownRequested = 0; }

private:
    static void Put(uint8_t* at, uint32_t v)
    {
        for (int b = 0; b < 4; ++b) {
            at[b] = uint8_t(v >> (8 * b));
        }
    }
    std::unique_ptr<PnTaskSystem> m_system;
    PnTask* m_root;
    uint32_t m_sequence = 1;
};

// A session that holds no party (own member -1, as the game root's session before a join), so
// the game's own member number stands. Made only when no session exists.
class NoPartySession {
public:
    NoPartySession() : m_system(std::make_unique<PnTaskSystem>())
    {
        PartySession_Create(new PnTask(m_system.get()));
        m_session = g_pPartySession;
    }
    ~NoPartySession()
    {
        if (g_pPartySession == m_session) {
            PartySession_Kill();
        }
        m_system.reset();
    }
    NoPartySession(const NoPartySession&) = delete;
    NoPartySession& operator=(const NoPartySession&) = delete;
    // Makes one in `held` unless a session exists already.
    static void EnsureIn(std::unique_ptr<NoPartySession>& held)
    {
        if (g_pPartySession == nullptr) {
            held = std::make_unique<NoPartySession>();
        }
    }

private:
    std::unique_ptr<PnTaskSystem> m_system;
    CPartySession* m_session = nullptr;
};

} // namespace ptssntest
