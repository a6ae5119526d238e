// fetcher_deliverctl_test.cpp -- the delivery control reads the fetcher's own status port: the
// words of the record the fetcher publishes
#include <gtest/gtest.h>

#include "fetcher/fetcher_status.h"
#include "system/deliverctl_testing.h"

namespace {

using systest::DeliverCtlTest;

TEST_F(DeliverCtlTest, StatusWordsFromTheFetchersStatusPort)
{
    CFetcherStatus record;
    record.dvd = 3500;
    record.net = 3510;
    record.work = -1;
    record.deliver = 3520;
    record.nb_ftd = 10;
    record.nb_dld = 4;
    record.last_sysa = 1700000000;
    record.order_time = 1700000100;
    record.release_time = 1700000200;
    record.dld_id = 77;
    record.io_error = 2;
    record.dld_st = DLST_DOWNLOAD;
    CFetcherStatusServer server;
    server.SetRecord(&record);
    server.Start(uint16_t(m_ports.fetcherPort));
    ASSERT_TRUE(server.IsRunning());
    DeliverCtl_Create(m_env.Controller());
    int32_t w[DELIVER_STATUS_WORDS] = {};
    StepUntil([&] { return Deliver_GetFetcherStatus(w) == 1; });
    const int32_t want[11] = {3500, 3510, -1, -1, 3520, 10, 4, 1700000000, 1700000100, 1700000200, 77};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(w[i], want[i]) << "word " << i;
    }
    const uint8_t* last = reinterpret_cast<const uint8_t*>(&w[11]);
    EXPECT_EQ(last[0], 2);
    EXPECT_EQ(last[1], DLST_DOWNLOAD);
    EXPECT_EQ(last[2], 0);
    server.Stop();
}

} // namespace
