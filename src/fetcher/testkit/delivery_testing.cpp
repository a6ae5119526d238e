// delivery_testing.cpp -- writes a delivery as the delivery server holds it
#include "fetcher/testkit/delivery_testing.h"

#include <cstdio>
#include <ctime>

#include "testing/http_server.h"

namespace fetchertest {

uint16_t Delivery::Sum(const std::string& data)
{
    int32_t sum = 0;
    for (char c : data) {
        sum += static_cast<signed char>(c);
    }
    return uint16_t(sum & 0xFFFF);
}

std::string Delivery::Pattern(size_t size, uint32_t seed)
{
    std::string s(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = char(x >> 16);
    }
    return s;
}

std::string Delivery::SplitName(int partition, int index) const
{
    char buf[128];
    snprintf(buf, sizeof(buf), "%s_%04dP%02d_%06X.bin", gameId.c_str(), downloadId, partition, index);
    return buf;
}

std::string Delivery::ChecksumName(int partition) const
{
    char buf[128];
    snprintf(buf, sizeof(buf), "%s_%04dP%02d.bin", gameId.c_str(), downloadId, partition);
    return buf;
}

std::string Delivery::Split(int partition, int index) const
{
    const DeliveryPartition& p = partitions[size_t(partition - 1)];
    return p.content.substr(size_t(index) * p.splitSize, p.splitSize);
}

std::string Delivery::ChecksumFile(int partition) const
{
    std::string out;
    for (int k = 0; k < partitions[size_t(partition - 1)].SplitCount(); ++k) {
        uint16_t s = Sum(Split(partition, k));
        out += char(s >> 8);
        out += char(s & 0xFF);
    }
    return out;
}

std::map<std::string, std::string> Delivery::Files() const
{
    std::map<std::string, std::string> files;
    for (int p = 1; p <= int(partitions.size()); ++p) {
        files[basePath + ChecksumName(p)] = ChecksumFile(p);
        for (int k = 0; k < partitions[size_t(p - 1)].SplitCount(); ++k) {
            files[basePath + SplitName(p, k)] = Split(p, k);
        }
    }
    return files;
}

std::string Delivery::RequestText(const std::string& baseUrl) const
{
    char buf[256];
    std::string t;
    t += "DLFORMAT=1.1\r\n";
    t += "GAME_ID=" + gameId + "\r\n";
    t += "DOWNLOAD_ID=" + std::to_string(downloadId) + "\r\n";
    t += "GAME_VER=" + std::to_string(gameVer) + "\r\n";
    t += "GAME_DESC=\"" + gameDesc + "\"\r\n";
    t += "ORDER_TIME=" + orderTime + "\r\n";
    t += "RELEASE_TIME=" + releaseTime + "\r\n";
    t += "TOTAL_PARTITION=" + std::to_string(partitions.size()) + "\r\n";
    for (int p = 1; p <= int(partitions.size()); ++p) {
        const DeliveryPartition& part = partitions[size_t(p - 1)];
        snprintf(buf, sizeof(buf), "PARTITION%02d=%04X,%d,%s%s,%s,%04X\r\n", p, Sum(ChecksumFile(p)), part.SplitCount(),
                 baseUrl.c_str(), basePath.c_str(), part.fileName.c_str(), Sum(part.content));
        t += buf;
    }
    t += "INTERVAL=" + interval + "\r\n";
    t += "BB_INTERVAL=" + bbInterval + "\r\n";
    t += "CLOUD=" + cloud;
    if (!report.empty()) {
        t += "\r\nREPORT=" + report;
    }
    if (reportInterval >= 0) {
        t += "\r\nREPORT_INTERVAL=" + std::to_string(reportInterval);
    }
    return t;
}

void Delivery::Publish(TestHttpServer& server, const std::string& requestPath) const
{
    for (const auto& [path, data] : Files()) {
        server.Serve(path, data);
    }
    server.Serve(requestPath, RequestText("http://127.0.0.1:" + std::to_string(server.Port())));
}

std::string Delivery::TimeText(long seconds)
{
    time_t t = time_t(seconds);
    struct tm local;
    localtime_r(&t, &local);
    char buf[64];
    strftime(buf, sizeof(buf), "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

} // namespace fetchertest
