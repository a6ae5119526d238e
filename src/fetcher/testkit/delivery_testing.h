// delivery_testing.h -- writes a delivery as the delivery server holds it: the request file, each
// partition's checksum file and its split files (names, sums and layout written independently)
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wztest {
class TestHttpServer;
}

namespace fetchertest {

using wztest::TestHttpServer;

struct DeliveryPartition {
    std::string fileName;
    std::string content;
    size_t splitSize = 1024;
    int SplitCount() const { return content.empty() ? 0 : int((content.size() + splitSize - 1) / splitSize); }
};

struct Delivery {
    std::string gameId = "ABCD";
    int downloadId = 12;
    int gameVer = 7;
    std::string gameDesc = "test delivery";
    std::string orderTime = "2000-01-01T00:00:00";
    std::string releaseTime = "2000-01-02T00:00:00";
    std::string interval = "10,10";
    std::string bbInterval = "10,10";
    std::string cloud = std::string(48, '0');
    std::string report;      // empty: no REPORT line
    int reportInterval = -1; // -1: no REPORT_INTERVAL line
    std::string basePath = "/dl/";
    std::vector<DeliveryPartition> partitions;

    // The signed-byte sum the checksum files use.
    static uint16_t Sum(const std::string& data);
    static std::string Pattern(size_t size, uint32_t seed);

    std::string SplitName(int partition, int index) const;
    std::string ChecksumName(int partition) const;
    std::string Split(int partition, int index) const;
    std::string ChecksumFile(int partition) const;
    // Every file of the delivery by its server path.
    std::map<std::string, std::string> Files() const;
    std::string RequestText(const std::string& baseUrl) const;
    // Serves the files and the request file (at requestPath) on the server.
    void Publish(TestHttpServer& server, const std::string& requestPath = "/request.txt") const;
    // Local time "%Y-%m-%dT%H:%M:%S" of seconds since the epoch.
    static std::string TimeText(long seconds);
};

} // namespace fetchertest
