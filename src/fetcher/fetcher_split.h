// fetcher_split.h -- split files: checksums, names, presence checks, download, merge, version files
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CDownloadRequestInfo;
class CFetcherConfig;
class CFetcherHttpResponse;
class CFetcherStatus;
class CPartitionInfo;

// The 16-bit sum of the bytes taken as signed 8-bit values; continued from start.
uint16_t Fetcher_Checksum16(const void* data, size_t length, uint16_t start = 0);
uint16_t Fetcher_Checksum16(const CFetcherHttpResponse& response);

// 0 the file's sum is expected; 1 missing (no message) or unreadable; 2 the sums differ, or the
// length differs from length when that is not negative.
int Fetcher_CheckFile(const char* path, uint16_t expected, int64_t length = -1);

// "%s_%04dP%02d_%06X.bin", "%s_%04dP%02d.bin" and "%s/.TMP_%04d_%d_%s"; partitions count from 1.
std::string Fetcher_SplitFileName(const CDownloadRequestInfo* r, int partition, int index);
std::string Fetcher_ChecksumFileName(const CDownloadRequestInfo* r, int partition);
std::string Fetcher_MergedName(const char* workDir, const CDownloadRequestInfo* r, int partition);

// The length a partition's merged file must have: the sum of its split files' lengths; -1 when
// one of them is missing.
int64_t Fetcher_MergedLength(const char* workDir, const CDownloadRequestInfo* r, int partition);
// The merged file of a partition (from 1) against its sum and that length, as Fetcher_CheckFile
// (the sum alone while a split file is missing).
int Fetcher_CheckMergedFile(const char* workDir, const CDownloadRequestInfo* r, int partition);

int Fetcher_LoadChecksum(CPartitionInfo* partition, const char* userAgent, const char* workDir, const char* name);
int Fetcher_LoadChecksumFiles(const char* userAgent, CDownloadRequestInfo* r, const char* workDir);
int Fetcher_CheckSplitFile(CFetcherStatus* status, const CDownloadRequestInfo* r, const char* workDir);
int Fetcher_SplitFileSource(const CFetcherStatus* status, const CDownloadRequestInfo* r, int g, std::string* host,
                            int* port, std::string* path, uint16_t* sum);

int Fetcher_ReadVersions(CFetcherStatus* status, const CFetcherConfig* config, const CDownloadRequestInfo* r);
int Fetcher_ReadVersionFile(const char* path, int32_t* out);
int Fetcher_ImageVersion(const char* path, int32_t* out);

int Fetcher_SetupDownload(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status);
// 0 one split file downloaded, 1 failure, 2 none missing.
int Fetcher_DownloadParts(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status);
int Fetcher_MergeParts(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status);
int Fetcher_CheckMergedFiles(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status);

// The overall index where the next search for a missing split file starts.
int Fetcher_GetDownloadCursor();
void Fetcher_SetDownloadCursor(int cursor);
