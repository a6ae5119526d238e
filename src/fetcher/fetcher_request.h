// fetcher_request.h -- the download request file: its records, the fetch, and the saved copy
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fetcher/fetcher_ini.h"

class CPartitionInfo {
public:
    CPartitionInfo() = default;
    virtual ~CPartitionInfo() = default;

    // Fills the partition from a PARTITIONnn value: five comma-separated fields.
    void Parse(const char* value);
    // Loads splitSums from the checksum file in the work directory (no table on failure).
    void ReadChecksumFile(const char* workDir, const char* name, bool logFailures);
    bool Equals(const CPartitionInfo& other) const;

    int32_t checksumFileSum = 0;
    int32_t splitCount = 0;
    std::optional<std::string> host;
    int32_t port = 80;
    std::optional<std::string> resourcePath;
    std::optional<std::string> fileName;
    int32_t fileSum = 0;
    std::optional<std::vector<uint16_t>> splitSums;
};

class CDownloadRequestInfo {
public:
    CDownloadRequestInfo() = default;
    virtual ~CDownloadRequestInfo() = default;

    int32_t SplitCount() const;
    bool Differs(const CDownloadRequestInfo& other) const;
    bool ReportDiffers(const CDownloadRequestInfo& other) const;
    bool IsNetDelivery(uint16_t dlidThreshold) const { return int32_t(downloadId) < int32_t(dlidThreshold); }

    std::optional<std::string> host;
    int32_t port = 80;
    std::optional<std::string> resourcePath;
    uint32_t downloadId = 0;
    double dlFormat = 1.1;
    char gameId[5] = {};
    int32_t gameVer = 0;
    std::optional<std::string> gameDesc;
    struct tm orderTime {};
    struct tm releaseTime {};
    int32_t totalPartition = 0;
    std::vector<CPartitionInfo> partitions;
    int32_t interval[4] = {2000, 2000, 2000, 2000};
    int32_t bbInterval[4] = {2000, 2000, 2000, 2000};
    int32_t cloud[48] = {};
    std::optional<std::string> report;
    int32_t reportInterval = 43200;
    CFetcherIniSection context;
};

// Largest counts a request may name; more would only exhaust memory.
constexpr int32_t FETCHER_MAX_PARTITIONS = 999;
constexpr int32_t FETCHER_MAX_SPLITS = 0x1000000; // six hexadecimal digits per partition

class CFetcherConfig;

int Fetcher_GetDownloadRequest(CFetcherConfig* config, std::unique_ptr<CDownloadRequestInfo>* slot);
int Fetcher_ParseDownloadRequest(CDownloadRequestInfo* request);
int Fetcher_LoadLocalRequest(const char* path, CDownloadRequestInfo* request);
// Converts a request time (local calendar time) to seconds since the epoch.
time_t Fetcher_RequestTime(const struct tm& t);
// A name from a request may be used inside one of our folders: not empty, no '/', no "..".
bool Fetcher_IsSafeName(const char* name);
// Empties a directory ("version.txt" first), keeping the names in keep; false when it cannot be opened.
bool Fetcher_EmptyDir(const std::string& dir, const std::vector<std::string>& keep = {});
