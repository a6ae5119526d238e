// partysession_test.cpp -- the party session's stand-in: reflect records out, pushes in
#include "game/partysession.h"

#include <gtest/gtest.h>

#include "netcmd/netcmd_testing.h"
#include "netcmd/netport.h"
#include "netcmd/netrecords.h"

namespace {

using namespace netcmdtest;
using Pk = CFakeStoreMaster;

class PartySession : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        PartySession_Create(0x321);
    }
    void TearDown() override
    {
        PartySession_Destroy();
        LinkFixture::TearDown();
    }
};

TEST_F(PartySession, ProfileGoesDeflatedEveryOtherKindPlain)
{
    uint8_t profile[1048];
    for (size_t i = 0; i < sizeof(profile); ++i) {
        profile[i] = uint8_t(i * 7);
    }
    const uint8_t score[24] = {9};
    ASSERT_EQ(PartySession_SendReflect(REFLECT_PROFILE, 0x0F, profile, sizeof(profile)), 1);
    ASSERT_EQ(PartySession_SendReflect(34, 0x03, score, sizeof(score)), 1);
    Frame();
    ASSERT_TRUE(WaitRequestOf(118));
    ASSERT_TRUE(WaitRequestOf(114));
    // The 12-byte header in little-endian order: session id 0x321, sequence number 1, two zero
    // bytes, then the kind 30. With the 1048 profile bytes it makes the 1060 expected below.
    uint8_t head[12] = {0x21, 0x03, 0, 0, 1, 0, 0, 0, 0, 0, 30, 0};
    std::string block(reinterpret_cast<char*>(head), 12);
    block += std::string(reinterpret_cast<char*>(profile), sizeof(profile));
    EXPECT_EQ(CodeAndBody(RequestsOf(118)[0]),
              std::string(1, char(118)) + Pk::Pack("HLZ", 0x321, 0x0F, 1060u, block.data()));
    const std::string plain = CodeAndBody(RequestsOf(114)[0]);
    // The code byte and the packed fields take 1 + 2 + 4 + 2 = 9 bytes, so the record starts at
    // offset 9. Its length 36 is the 12-byte header plus 24 bytes of values.
    EXPECT_EQ(plain.substr(0, 9), std::string(1, char(114)) + Pk::Pack("HLH", 0x321, 0x03, 36));
    EXPECT_EQ(uint8_t(plain[9 + 4]), 2) << "sequence numbers count up";
    EXPECT_EQ(uint8_t(plain[9 + 10]), 34) << "reflect kind";
}

TEST_F(PartySession, PushesOfItsOwnSessionOnly)
{
    m_master.Push(110, Pk::Pack("LHCCCZZZ", 0, 0x321, 4, 0, 0, 0u, nullptr, 0u, nullptr, 0u, nullptr));
    // 0x999 is the 2457 of the expected log line; this push must not raise the report count.
    m_master.Push(110, Pk::Pack("LHCCCZZZ", 0, 0x999, 4, 0, 0, 0u, nullptr, 0u, nullptr, 0u, nullptr));
    m_master.Push(115, Pk::Pack("HHB", 0x321, 1, 3u, "abc"));
    Sync();
    wztest::StderrCapture err;
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(PartySession_StandIn()->reports, 1);
    EXPECT_EQ(PartySession_StandIn()->lastFlags, 4);
    EXPECT_EQ(PartySession_StandIn()->received, 1);
    EXPECT_TRUE(err.Contains("Refuse to accept PartySessionReport 2457 4"));
}

} // namespace
