// fetcher_seeds.h -- a small delivery of the fetcher's test kit, for the fetcher targets' seeds
#pragma once

#include <string>

#include "fetcher/testkit/delivery_testing.h"

inline fetchertest::Delivery WzFuzzDelivery()
{
    fetchertest::Delivery d;
    d.partitions.push_back({"GAME.bin", fetchertest::Delivery::Pattern(2500, 1), 1024});
    d.partitions.push_back({"DATA.bin", fetchertest::Delivery::Pattern(700, 2), 256});
    d.report = "http://127.0.0.1:8080/report";
    d.reportInterval = 600;
    return d;
}
