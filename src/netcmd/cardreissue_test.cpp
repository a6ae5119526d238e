// cardreissue_test.cpp -- the card reissue's commit and its records: queued, refused, kept while the
// request queue still holds them; the network test
#include "netcmd/cardreissue.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/links.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "netcmd/playermsgs.h"

namespace {

std::vector<void*> g_queued;
int32_t g_accept = 1, g_online = 1, g_server = 1;
const NetCmdManagerPort kPort = {
    [](int32_t kind, void* record, int32_t) {
        EXPECT_EQ(kind, NETREQ_COMMIT_BASIC_DATA);
        if (g_accept) {
            g_queued.push_back(record);
        }
        return g_accept;
    },
    [] { return g_online; },
    [](int32_t) {},
};

class CardReissue : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_queued.clear();
        g_accept = g_online = g_server = 1;
        NetCmd_SetManagerPort(&kPort);
        App_Links().NetMgr_GetServerStatus = [] { return g_server; };
    }
    void TearDown() override
    {
        CardReissue_Release();
        NetCmd_SetManagerPort(nullptr);
        App_ResetLinks();
    }
    static int32_t Commit(const uint8_t* image, int32_t length)
    {
        // The commit copies 16 bytes whatever the text's length, so the array is full size; the
        // rest is zeros.
        static const char kName[16] = "NAME";
        return CardReissue_CommitBasicData(77, kName, 6, image, length);
    }
};

TEST_F(CardReissue, ACommitWaitingForItsReplyOutlivesTheRelease)
{
    // Starts at 9 so that the 0 below shows the call wrote it.
    int32_t reply = 9;
    EXPECT_EQ(CardReissue_CommitStatus(&reply), -1) << "no commit";
    EXPECT_EQ(reply, 0);
    std::vector<uint8_t> image(980, 0x5A);
    ASSERT_EQ(Commit(image.data(), 980), 1);
    ASSERT_EQ(g_queued.size(), 1u);
    auto* record = static_cast<BasicDataRecord*>(g_queued[0]);
    EXPECT_EQ(record->UserId, 77u);
    EXPECT_STREQ(record->Name, "NAME");
    EXPECT_EQ(record->ImageLength, 980);
    EXPECT_EQ(CardReissue_CommitStatus(&reply), 0) << "queued";
    // Status is still 0, so the record is parked, not deleted.
    CardReissue_Release();
    // The queue still holds the record: its reply lands in memory that is still the record's.
    record->ReplyCode = 1;
    record->Status = 1;
    CardReissue_Release(); // answered: dropped now
    EXPECT_EQ(CardReissue_CommitStatus(&reply), -1) << "released";
}

TEST_F(CardReissue, RefusedCommitsFailAndImagesAreCut)
{
    std::vector<uint8_t> image(2000, 1);
    g_accept = 0;
    EXPECT_EQ(Commit(image.data(), 980), -1);
    int32_t reply = 0;
    EXPECT_EQ(CardReissue_CommitStatus(&reply), -1) << "a full ring leaves nothing waiting";
    g_accept = 1;
    // The length is cut before the copy, so the 5000 claimed is not read from the 2000-byte
    // vector.
    ASSERT_EQ(Commit(image.data(), 5000), 1);
    auto* record = static_cast<BasicDataRecord*>(g_queued.back());
    EXPECT_EQ(size_t(record->ImageLength), sizeof(record->Image)) << "no more than the record holds";
    record->Status = 1; // answered: the next commit drops it
    ASSERT_EQ(Commit(image.data(), -3), 1);
    // The commit deleted the answered record, so the pointer is fetched again.
    record = static_cast<BasicDataRecord*>(g_queued.back());
    EXPECT_EQ(record->ImageLength, 0);
    // Marked as answered so that the release in TearDown deletes it instead of parking it.
    record->Status = 1;
}

TEST_F(CardReissue, TheNetworkIsUpWithTheQueueOnlineAndTheServerLinkUp)
{
    // Each row is queue online, server status, expected result. The status has to be exactly 1: a
    // 2 counts as down.
    const int32_t cases[][3] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}, {1, 2, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        g_online = c[0];
        g_server = c[1];
        EXPECT_EQ(CardReissue_IsNetworkUp(), c[2]) << c[0] << " " << c[1];
    }
    EXPECT_EQ(CardReissue_BeginStep(), -1) << "no transaction started";
    EXPECT_EQ(CardReissue_EndStep(), -1);
    uint8_t out[980];
    EXPECT_EQ(CardReissue_BeginImage(out), 0);
}

} // namespace
