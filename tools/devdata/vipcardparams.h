// vipcardparams.h -- the development parameters' VIP card ("VipCardParam1_Tbl" and
// "VipCardParam2_Tbl", wzdevparams): a card every 20 titles below 100, every 50 from 100 and every
// 100 from 300; 30 VIP days a card at a bonus rate of 1.5 times (15 tenths), 45 days for the whole
// country's card
//
// The development cards own few titles (a road's new card none, the training road's card 28), so
// only a card that brings 19 and gets one more reaches the first card (the titles road's).
#pragma once

#include <cstdint>

namespace wzdev {

// Rows of (first title count, interval); row 0's first count is not read.
constexpr int32_t kDevVipCardRows[3][2] = {{0, 20}, {100, 50}, {300, 100}};
constexpr int32_t kDevVipCardDays = 30, kDevVipCardRate = 15;
// The VIP days of the whole country's card (the map's last lap completed: the table's third value).
constexpr int32_t kDevVipCardCountryDays = 45;

} // namespace wzdev
