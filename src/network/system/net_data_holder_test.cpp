// net_data_holder_test.cpp -- CNetDataHolder: entries back to back, their limits and deletion
#include "network/system/net_data_holder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "network/system/net_testing.h"

namespace {

TEST(NetDataHolder, DeleteKeepsTheOthersInOrderAndBackToBack)
{
    auto h = std::make_unique<CNetDataHolder>();
    std::vector<uint8_t> a(10, 'a'), b(20, 'b'), c(30, 'c');
    ASSERT_EQ(h->Add(a.data(), 10), 1);
    ASSERT_EQ(h->Add(b.data(), 20), 1);
    ASSERT_EQ(h->Add(c.data(), 30), 1);
    EXPECT_EQ(h->Delete(0), 1);
    ASSERT_EQ(h->GetCount(), 2);
    EXPECT_EQ(h->GetSize(0), 20);
    EXPECT_EQ(h->GetSize(1), 30);
    EXPECT_EQ(h->GetAddress(1) - h->GetAddress(0), 20);
    EXPECT_EQ(std::vector<uint8_t>(h->GetAddress(0), h->GetAddress(0) + 20), b);
    EXPECT_EQ(std::vector<uint8_t>(h->GetAddress(1), h->GetAddress(1) + 30), c);
    // The space is free again: exactly 65536 - 50 more bytes fit.
    std::vector<uint8_t> rest(CNetDataHolder::DATA_SIZE - 50, 'r');
    EXPECT_EQ(h->Add(rest.data(), int(rest.size())), 1);
}

TEST(NetDataHolder, LimitsAndBadIndexesAreRefusedWithTheirLines)
{
    auto h = std::make_unique<CNetDataHolder>();
    std::vector<uint8_t> big(65000, 1);
    nettest::StderrCapture err;
    ASSERT_EQ(h->Add(big.data(), 65000), 1);
    EXPECT_EQ(h->Add(big.data(), 600), 0);
    EXPECT_TRUE(err.Contains("DATA HOLDER: BUFFER OVER!!"));
    EXPECT_EQ(h->GetCount(), 1);

    h->Clear();
    for (int i = 0; i < CNetDataHolder::ENTRY_MAX; ++i) {
        ASSERT_EQ(h->Add(big.data(), 1), 1);
    }
    EXPECT_EQ(h->Add(big.data(), 1), 0);
    EXPECT_TRUE(err.Contains("DATA HOLDER: ENTRY OVER!!"));

    const int bad[] = {CNetDataHolder::ENTRY_MAX, -1};
    for (int i : bad) {
        EXPECT_EQ(h->GetSize(i), 0);
        EXPECT_EQ(h->GetAddress(i), nullptr);
        EXPECT_EQ(h->Delete(i), 0);
    }
    EXPECT_TRUE(err.Contains("DATA HOLDER: BAD INDEX TO GET SIZE!!"));
    EXPECT_TRUE(err.Contains("DATA HOLDER: BAD INDEX TO GET ADDRESS!!"));
    EXPECT_TRUE(err.Contains("DATA HOLDER: BAD INDEX TO DELETE!!"));
}

} // namespace
