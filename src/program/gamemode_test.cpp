// gamemode_test.cpp -- the game mode brings the match-wide managers: the party session (which
// takes the protocol client's pushes while it lives) and the network-down manager
#include <gtest/gtest.h>

#include "flow/gameflow.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "netcmd/netport.h"
#include "testing/screenkit.h"

namespace {

TEST(GameMode, TheGameRootBringsTheSessionAndTheNetworkDownManager)
{
    wztest::ScreenEnv env;
    ASSERT_EQ(NetCmd_GetPushPort(), nullptr);
    GameRoot_Create();
    ASSERT_NE(wztest::ModeTask(), nullptr);
    EXPECT_NE(NetCmd_GetPushPort(), nullptr) << "the session takes reports and reflect data";
    EXPECT_EQ(PartySession_GetHeartbeatInterval(), 3) << "a session exists (10 without one)";
    EXPECT_EQ(NetCheckMgr_Create(nullptr), 0) << "the manager exists";
    env.Step(2);
    wztest::ModeTask()->Kill();
    env.Step(1);
    EXPECT_EQ(NetCmd_GetPushPort(), nullptr) << "gone with the game mode";
    EXPECT_EQ(PartySession_GetHeartbeatInterval(), 10);
    EXPECT_EQ(NetCheckMgr_Kill(), 0);
}

} // namespace
