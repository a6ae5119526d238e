// userid_test.cpp -- the user-id lookups through the dispatcher and a stand-in store master
#include "netcmd/userid.h"

#include <gtest/gtest.h>
#include <memory>

#include "netcmd/netcmd_testing.h"
#include "player/playerdata.h"

namespace {

using namespace netcmdtest;
using Pk = CFakeStoreMaster;

// Runs the two user-id lookups frame by frame against a scripted store master and checks what
// Update answers, the result, the ids left in the player record and the requests the master
// received. The fixture gives each test a fresh record with card kind 1 and a fixed access code.
// Where a lookup is to ask, the master's reply to code 14 or 61 is scripted before Init, and
// frames then run until the answer is no longer 0.
constexpr uint32_t kAccessCode = 0xCAFE1234;

class Lookups : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        m_player = std::make_unique<CPlayerData>();
        m_player->m_iCardKind = 1;
        m_player->m_iAccessCode = kAccessCode;
    }
    // Steps the lookup a frame at a time until it answers.
    int Run(GetUerIdAc& l)
    {
        int r = 0;
        // The lambda stores each answer in r, so r ends as the first one that is not 0, or as 0 if
        // none came.
        FrameUntil([&] { return (r = l.Update()) != 0; });
        return r;
    }
    std::unique_ptr<CPlayerData> m_player;
};

TEST_F(Lookups, ByAccessCode)
{
    // A known id (5 and 5) finishes inside Init at step 100. Two different ids (7 and 9) leave
    // step 0, and Update then answers 1 with 7 kept and nothing sent. Rows that must not ask
    // script the id 9, which could show up in storedId if a request went out.
    struct Case {
        const char* what;
        int32_t userId, cardUserId, cardKind;
        bool answer; // the master answers at all
        int replyCode;
        uint32_t replyId;
        int initStep, initResult; // after Init
        int update, result;       // the final Update and result
        int32_t storedId;         // the record's user id afterwards
        size_t requests;
    } cases[] = {
        {"known id", 5, 5, 1, true, 1, 9, 100, 1, 1, 1, 5, 0},
        {"two different ids", 7, 9, 1, true, 1, 9, 0, 0, 1, 1, 7, 0},
        {"no card", 0, 0, 0, true, 1, 9, 0, 0, 4, 0, 0, 0},
        {"card kind 2", 0, 0, 2, true, 1, 9, 0, 0, 2, -1, 0, 0},
        {"answered", 0, 0, 1, true, 1, 42, 0, 0, 1, 1, 42, 1},
        {"code 1 with id 0", 0, 0, 1, true, 1, 0, 0, 0, 2, -1, 0, 1},
        {"refused", 0, 0, 1, true, 0, 42, 0, 0, 2, -1, 0, 1},
    };
    wztest::StderrCapture err;
    for (const Case& c : cases) {
        m_master.OnCode(14, {{14, Pk::Pack("CLC", c.replyCode, c.replyId, 0)}});
        const size_t before = RequestsOf(14).size();
        m_player->m_iUserId = c.userId;
        m_player->m_ICCardData.m_PlayerStatus.UserId = uint32_t(c.cardUserId);
        m_player->m_iCardKind = c.cardKind;
        GetUerIdAc l;
        l.Init(m_player.get());
        EXPECT_EQ(l.m_iStep, c.initStep) << c.what;
        EXPECT_EQ(l.m_iResult, c.initResult) << c.what;
        EXPECT_EQ(Run(l), c.update) << c.what;
        EXPECT_EQ(l.GetResult(), c.result) << c.what;
        EXPECT_EQ(m_player->m_iUserId, c.storedId) << c.what;
        if (c.storedId == 42) {
            EXPECT_EQ(m_player->m_ICCardData.m_PlayerStatus.UserId, 42u);
        }
        SyncUp();
        EXPECT_EQ(RequestsOf(14).size() - before, c.requests) << c.what;
        if (c.requests) {
            EXPECT_EQ(CodeAndBody(RequestsOf(14).back()), std::string(1, char(14)) + Pk::Pack("L", kAccessCode));
        }
    }
    const std::string text = err.Take();
    // One value in four spellings: hex in both cases, unsigned decimal, and signed decimal,
    // negative because the top bit is set.
    for (const char* shown : {"cafe1234", "CAFE1234", "3405648436", "-889318860"}) {
        EXPECT_EQ(text.find(shown), std::string::npos) << "the access code stays out of the log";
    }
}

TEST_F(Lookups, FailedRequestAndOfflineAreNetworkFailures)
{
    // No reply is scripted, so the lookup is still waiting when the link drops.
    m_master.OnCode(14, {});
    GetUerIdAc l;
    l.Init(m_player.get());
    EXPECT_EQ(l.Update(), 0);
    Frame();
    // The drop must follow the request's arrival, or no reply would be outstanding.
    ASSERT_TRUE(WaitRequestOf(14));
    m_master.Drop();
    EXPECT_EQ(Run(l), 3);
    EXPECT_EQ(l.GetResult(), -2);

    GetUerIdAc offline;
    offline.Init(m_player.get());
    EXPECT_EQ(offline.m_iStep, 100);
    EXPECT_EQ(offline.GetResult(), -2);
    EXPECT_EQ(offline.Update(), 3);

    // The link is still down here, yet the result is -1 and not -2: a missing record is decided
    // before the network.
    GetUerIdAc none;
    none.Init(nullptr);
    EXPECT_EQ(none.GetResult(), -1);
    EXPECT_EQ(none.Update(), 2);
    EXPECT_EQ(NetCmd_ResolveUserId(none, nullptr), USERID_FAILED);
}

TEST_F(Lookups, ResolvingBeforeATransaction)
{
    m_master.OnCode(14, {{14, Pk::Pack("CLC", 1, 42, 0)}});
    GetUerIdAc l;
    l.Init(m_player.get());
    UserIdResolve r = USERID_PENDING;
    FrameUntil([&] { return (r = NetCmd_ResolveUserId(l, m_player.get())) != USERID_PENDING; });
    EXPECT_EQ(r, USERID_KNOWN);
    m_player->m_iCardKind = 0;
    EXPECT_EQ(NetCmd_ResolveUserId(l, m_player.get()), USERID_KNOWN) << "a known id needs no card";
    // Only the record's id is cleared. With card kind 0 the outcome is no card, although the
    // lookup object itself succeeded earlier.
    m_player->m_iUserId = 0;
    EXPECT_EQ(NetCmd_ResolveUserId(l, m_player.get()), USERID_NO_CARD);
}

TEST_F(Lookups, ByPasswordTakesTheServersPassword)
{
    wztest::StderrCapture err;
    // The 16 characters fill the field with no terminator, so the string compare below also shows
    // that one was added.
    m_master.OnCode(61, {{61, Pk::Pack("CL16S", 1, 77, "SERVERSIDE-PW-16")}});
    GetUserIdPw l;
    l.Init(m_player.get(), "ENTERED-PW-SIXTEEN");
    EXPECT_EQ(l.m_iStep, 0);
    int r = 0;
    FrameUntil([&] { return (r = l.Update()) != 0; });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(l.GetResult(), 1);
    EXPECT_EQ(m_player->m_iUserId, 77);
    EXPECT_EQ(m_player->m_ICCardData.m_PlayerStatus.UserId, 77u);
    EXPECT_STREQ(l.m_Password, "SERVERSIDE-PW-16");
    EXPECT_EQ(CodeAndBody(RequestsOf(61).back()), std::string(1, char(61)) + "ENTERED-PW-SIXTE") << "16 characters";

    m_master.OnCode(61, {{61, Pk::Pack("CL16S", 1, 0, "")}});
    // The record already holds 77 in both places, yet the answer becomes 2: this lookup asks even
    // when the id is known.
    GetUserIdPw zero;
    zero.Init(m_player.get(), "ENTERED-PW-SIXTEEN");
    FrameUntil([&] { return (r = zero.Update()) != 0; });
    EXPECT_EQ(r, 2);
    EXPECT_STREQ(zero.m_Password, "ENTERED-PW-SIXTE") << "kept when the lookup fails";

    const std::string text = err.Take();
    EXPECT_EQ(text.find("ENTERED-PW"), std::string::npos);
    EXPECT_EQ(text.find("SERVERSIDE"), std::string::npos);

    NetMgr_SetMode(0);
    GetUserIdPw offline;
    offline.Init(m_player.get(), nullptr);
    EXPECT_EQ(offline.GetResult(), -2);
    EXPECT_EQ(offline.Update(), 3);
    EXPECT_EQ(offline.m_Password[0], '\0');
    NetMgr_SetMode(1);
}

} // namespace
