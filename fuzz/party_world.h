// party_world.h -- what the party fuzz targets share: a task tree with the party session under
// its root, the game the session's receivers reach (its own tree stands still), a frame of the
// tree, and a party formed in place
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "game/game_testing.h"
#include "game/partysession.h"
#include "game/partysession_task.h"

struct WzFuzzPartyWorld {
    PnTaskSystem system;
    PnTask* root = new PnTask(&system);
    gametest::ScopedGame* game;
    WzFuzzPartyWorld()
    {
        WzFuzzSetup();
        game = new gametest::ScopedGame;
        PartySession_Create(root);
    }
    void Frame()
    {
        system.ExecPhase1();
        system.ExecPhase2();
        system.ExecPhase3();
        system.ExecPhase4();
        system.SweepKilled();
    }
    // A session of four members playing, the own one and the humans (bit n; the own one always).
    static void Form(int32_t session, int32_t own, int32_t humans)
    {
        CPartySession& s = *g_pPartySession;
        s.ResetAll();
        PartyMemberTable& t = s.m_Members;
        t.SessionId = session;
        t.MemberCount = 4;
        t.OwnMember = own;
        for (int32_t n = 0; n < 4; ++n) {
            t.MemberState[n] = PTMEMBER_PLAYING;
            t.IsHuman[n] = (humans | 1 << own) >> n & 1;
            t.MasterRank[n] = n + 1;
        }
        s.m_Gate.m_SessionId = session;
        s.m_State = PTSSN_PLAYING;
    }
};
