// fetcher_split.cpp -- split files: checksums, names, presence checks, download, merge, version files
//
// [SECTION] checksums and names   [SECTION] checksum files   [SECTION] presence check
// [SECTION] download step   [SECTION] merge   [SECTION] version files
#include "fetcher/fetcher_split.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_ini.h"
#include "fetcher/fetcher_log.h"
#include "fetcher/fetcher_request.h"
#include "fetcher/fetcher_status.h"
#include "host/clock.h"
#include "host/sysroot.h"

namespace {

int g_cursor = 0;

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...)
{
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    return buf;
}

FILE* OpenFile(const std::string& path, const char* mode) { return fopen(SysRoot_Path(path).c_str(), mode); }
int RemoveFile(const std::string& path) { return unlink(SysRoot_Path(path).c_str()); }

// Stores a received body as a new file: 0, 1 when the file cannot be opened, 2 on a short write.
// The body is synced under a temporary name and renamed, so a power cut never leaves a torn split
// or checksum file under its own name (a cut inside a run of zero bytes keeps the 16-bit sum).
int SaveBody(const std::string& local, const CFetcherHttpResponse& response)
{
    return SysRoot_WriteFileAtomic(local, response.Body(), size_t(response.BodyLength()));
}

} // namespace

int Fetcher_GetDownloadCursor() { return g_cursor; }
void Fetcher_SetDownloadCursor(int cursor) { g_cursor = cursor; }

// [SECTION] checksums and names

uint16_t Fetcher_Checksum16(const void* data, size_t length, uint16_t start)
{
    const int8_t* p = static_cast<const int8_t*>(data);
    uint32_t sum = start;
    for (size_t i = 0; i < length; ++i) {
        sum += uint32_t(int32_t(p[i]));
    }
    return uint16_t(sum);
}

uint16_t Fetcher_Checksum16(const CFetcherHttpResponse& response)
{
    return response.HasBody() ? Fetcher_Checksum16(response.Body(), size_t(response.BodyLength())) : 0;
}

int Fetcher_CheckFile(const char* path, uint16_t expected, int64_t length)
{
    struct stat st;
    if (stat(SysRoot_Path(path).c_str(), &st) != 0) {
        return 1;
    }
    // The sum cannot see a missing run of zero bytes at the end: the length is checked too.
    if (length >= 0 && int64_t(st.st_size) != length) {
        Fetcher_Log("Invalid binary file detected.(LengthProblem) \"%s\"", path);
        return 2;
    }
    FILE* fp = OpenFile(path, "rb");
    if (fp == nullptr) {
        Fetcher_Log("Failed to open split binary file for check \"%s\"", path);
        return 1;
    }
    std::vector<char> buf(65536);
    uint16_t sum = 0;
    off_t left = st.st_size;
    while (left > 0) {
        size_t want = left < off_t(buf.size()) ? size_t(left) : buf.size();
        size_t n = fread(buf.data(), 1, want, fp);
        if (n == 0) {
            break;
        }
        sum = Fetcher_Checksum16(buf.data(), n, sum);
        left -= off_t(n);
    }
    fclose(fp);
    if (sum == expected) {
        return 0;
    }
    Fetcher_Log("Invalid binary file detected.(ChecksumProbrem) \"%s\"", path);
    return 2;
}

std::string Fetcher_SplitFileName(const CDownloadRequestInfo* r, int partition, int index)
{
    return Format("%s_%04dP%02d_%06X.bin", r->gameId, int(r->downloadId), partition, unsigned(index));
}

std::string Fetcher_ChecksumFileName(const CDownloadRequestInfo* r, int partition)
{
    return Format("%s_%04dP%02d.bin", r->gameId, int(r->downloadId), partition);
}

std::string Fetcher_MergedName(const char* workDir, const CDownloadRequestInfo* r, int partition)
{
    const CPartitionInfo& p = r->partitions[size_t(partition - 1)];
    return Format("%s/.TMP_%04d_%d_%s", workDir, int(r->downloadId), int(r->gameVer),
                  p.fileName ? p.fileName->c_str() : "");
}

int64_t Fetcher_MergedLength(const char* workDir, const CDownloadRequestInfo* r, int partition)
{
    const CPartitionInfo& part = r->partitions[size_t(partition - 1)];
    int64_t total = 0;
    for (int k = 0; k < part.splitCount; ++k) {
        struct stat st;
        std::string split = std::string(workDir) + Fetcher_SplitFileName(r, partition, k);
        if (stat(SysRoot_Path(split).c_str(), &st) != 0) {
            return -1;
        }
        total += st.st_size;
    }
    return part.splitCount > 0 ? total : -1;
}

int Fetcher_CheckMergedFile(const char* workDir, const CDownloadRequestInfo* r, int partition)
{
    std::string merged = Fetcher_MergedName(workDir, r, partition);
    const int64_t length = Fetcher_MergedLength(workDir, r, partition);
    const uint16_t sum = uint16_t(r->partitions[size_t(partition - 1)].fileSum);
    // Without all its split files only the sum can be checked.
    return Fetcher_CheckFile(merged.c_str(), sum, length);
}

// [SECTION] checksum files

int Fetcher_LoadChecksum(CPartitionInfo* part, const char* userAgent, const char* workDir, const char* name)
{
    part->splitSums.reset();
    if (!workDir || !name || !part->host || !part->resourcePath) {
        return 1;
    }
    std::string path = *part->resourcePath + name;
    CFetcherHttpGetter getter(userAgent);
    if (Fetcher_HttpGet(&getter, part->host->c_str(), path.c_str(), part->port) != 0) {
        Fetcher_Log("Failed to download checksumFile \"%s\"", path.c_str());
        return 1;
    }
    uint16_t sum = Fetcher_Checksum16(getter.m_response);
    if (sum != uint16_t(part->checksumFileSum)) {
        Fetcher_Log("Failed to download checksumFile(chksum) \"%s\":%04X %04X", path.c_str(), sum,
                    unsigned(uint16_t(part->checksumFileSum)));
        return 1;
    }
    std::string local = std::string(workDir) + name;
    CSignalBlocker blocker;
    blocker.Block();
    int saved = SaveBody(local, getter.m_response);
    if (saved != 0) {
        Fetcher_Log(saved == 1 ? "Failed to open checksum file for write \"%s\""
                               : "Failed to write checksum file \"%s\"",
                    local.c_str());
        blocker.Release();
        return 1;
    }
    if (blocker.Release()) {
        Fetcher_Log("SigINT/TERM Arrived");
        exit(1);
    }
    return 0;
}

void CPartitionInfo::ReadChecksumFile(const char* workDir, const char* name, bool logFailures)
{
    splitSums.reset();
    if (splitCount < 1) {
        return;
    }
    std::string local = std::string(workDir) + name;
    FILE* fp = OpenFile(local, "rb");
    if (fp == nullptr) {
        if (logFailures) {
            Fetcher_Log("Failed to open checksum file for read \"%s\"", local.c_str());
        }
        return;
    }
    std::vector<uint8_t> raw(size_t(splitCount) * 2);
    size_t n = fread(raw.data(), 1, raw.size(), fp);
    fclose(fp);
    if (n != raw.size()) {
        if (logFailures) {
            Fetcher_Log("Failed to read checksum file \"%s\"", local.c_str());
        }
        return;
    }
    if (Fetcher_Checksum16(raw.data(), raw.size()) != uint16_t(checksumFileSum)) {
        if (logFailures) {
            Fetcher_Log("Failed to read checksum file(checksum) \"%s\"", local.c_str());
        }
        return;
    }
    std::vector<uint16_t> sums(static_cast<size_t>(splitCount));
    for (size_t i = 0; i < sums.size(); ++i) {
        sums[i] = uint16_t((raw[2 * i] << 8) | raw[2 * i + 1]);
    }
    splitSums = std::move(sums);
}

int Fetcher_LoadChecksumFiles(const char* userAgent, CDownloadRequestInfo* r, const char* workDir)
{
    for (size_t i = 0; i < r->partitions.size(); ++i) {
        CPartitionInfo& p = r->partitions[i];
        std::string name = Fetcher_ChecksumFileName(r, int(i) + 1);
        p.ReadChecksumFile(workDir, name.c_str(), false);
        if (!p.splitSums) {
            Fetcher_LoadChecksum(&p, userAgent, workDir, name.c_str());
            p.ReadChecksumFile(workDir, name.c_str(), true);
        }
        if (!p.splitSums) {
            Fetcher_Log("Failed to read ChecksumFile %s", name.c_str());
            return 1;
        }
    }
    return 0;
}

// [SECTION] presence check

int Fetcher_CheckSplitFile(CFetcherStatus* status, const CDownloadRequestInfo* r, const char* workDir)
{
    {
        auto lock = status->Guard();
        status->split_state.clear();
        status->split_sum.clear();
        status->nb_ftd = 0;
    }
    int32_t total = r->SplitCount();
    if (total <= 0) {
        return 0;
    }
    std::vector<uint8_t> state(size_t(total), 0);
    std::vector<uint16_t> sums(size_t(total), 0);
    int32_t valid = 0;
    size_t g = 0;
    for (size_t p = 0; p < r->partitions.size(); ++p) {
        const CPartitionInfo& part = r->partitions[p];
        if (!part.splitSums) {
            Fetcher_Log("Failed to get checksum info while setup download status.");
            auto lock = status->Guard();
            status->nb_dld = 0;
            return 1;
        }
        for (int k = 0; k < part.splitCount && g < state.size(); ++k, ++g) {
            std::string path = std::string(workDir) + Fetcher_SplitFileName(r, int(p) + 1, k);
            sums[g] = (*part.splitSums)[size_t(k)];
            int check = Fetcher_CheckFile(path.c_str(), sums[g]);
            if (check == 1) {
                continue;
            }
            if (check == 2) {
                Fetcher_Log("Invalid split binary file detected. removing \"%s\"", path.c_str());
                RemoveFile(path);
            } else {
                state[g] = 2;
                ++valid;
            }
            Clock_SleepMicro(1000);
        }
    }
    auto lock = status->Guard();
    status->split_state = std::move(state);
    status->split_sum = std::move(sums);
    status->nb_ftd = total;
    status->nb_dld = valid;
    return 0;
}

int Fetcher_SplitFileSource(const CFetcherStatus* status, const CDownloadRequestInfo* r, int g, std::string* host,
                            int* port, std::string* path, uint16_t* sum)
{
    host->clear();
    *port = 80;
    path->clear();
    *sum = 0;
    if (g < 0 || g >= status->nb_ftd || size_t(g) >= status->split_sum.size()) {
        return 1;
    }
    int rest = g;
    for (size_t p = 0; p < r->partitions.size(); ++p) {
        const CPartitionInfo& part = r->partitions[p];
        if (rest < part.splitCount) {
            // A partition without a usable base URL never yields a split file.
            if (!part.host || !part.resourcePath) {
                return 1;
            }
            *host = *part.host;
            *port = part.port;
            *path = *part.resourcePath + Fetcher_SplitFileName(r, int(p) + 1, rest);
            *sum = status->split_sum[size_t(g)];
            return 0;
        }
        rest -= part.splitCount;
    }
    return 0;
}

int Fetcher_SetupDownload(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status)
{
    Fetcher_Log("Download setup for %s (<%s[%d]> - Ver:%d)", r->gameDesc ? r->gameDesc->c_str() : "", r->gameId,
                int(r->downloadId), int(r->gameVer));
    const char* serial = config->boardSerial ? config->boardSerial->c_str() : nullptr;
    if (Fetcher_LoadChecksumFiles(serial, r, config->workDir->c_str()) != 0) {
        Fetcher_Log("Failed to get checksum file.");
        return 1;
    }
    if (Fetcher_CheckSplitFile(status, r, config->workDir->c_str()) != 0) {
        Fetcher_Log("Failed to setup download state.");
        return 1;
    }
    return 0;
}

// [SECTION] download step

int Fetcher_DownloadParts(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status)
{
    const int total =
        int(status->split_state.size()) < status->nb_ftd ? int(status->split_state.size()) : status->nb_ftd;
    if (g_cursor < 0 || g_cursor >= total) {
        g_cursor = 0;
    }
    int found = -1;
    for (int pass = 0; pass < 2 && found < 0; ++pass) {
        for (int i = pass == 0 ? g_cursor : 0; i < total; ++i) {
            if (status->split_state[size_t(i)] == 0) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) {
        return 2;
    }
    g_cursor = found;
    std::string host;
    std::string path;
    int port = 80;
    uint16_t expected = 0;
    if (Fetcher_SplitFileSource(status, r, found, &host, &port, &path, &expected) != 0 || host.empty()) {
        return 1;
    }
    CFetcherHttpGetter getter(config->boardSerial ? config->boardSerial->c_str() : nullptr);
    if (Fetcher_HttpGet(&getter, host.c_str(), path.c_str(), port) != 0) {
        Fetcher_Log("Failed to get split binaryFile from HTTP server [%s %s]", host.c_str(), path.c_str());
        return 1;
    }
    if (Fetcher_Checksum16(getter.m_response) != expected) {
        Fetcher_Log("Failed to get split binaryFile(InvalidChecksum) [%s %s]", host.c_str(), path.c_str());
        return 1;
    }
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        Fetcher_Log("Failed to write split binary file \"%s\"", path.c_str());
        return 1;
    }
    std::string local = *config->workDir + path.substr(slash + 1);
    CSignalBlocker blocker;
    blocker.Block();
    int saved = SaveBody(local, getter.m_response);
    if (saved == 1) {
        Fetcher_Log("Failed to open file for writing split binary file. \"%s\"", local.c_str());
    } else if (saved == 2) {
        Fetcher_Log("Failed to write split binary file(I/O problem). \"%s\"", local.c_str());
        auto lock = status->Guard();
        status->io_error = 1;
    }
    if (saved != 0) {
        blocker.Release();
        return 1;
    }
    blocker.Release();
    auto lock = status->Guard();
    status->split_state[size_t(found)] = 2;
    return 0;
}

// [SECTION] merge

namespace {

void RemovePartitionSplits(const char* workDir, const CDownloadRequestInfo* r, int partition)
{
    std::string prefix = Format("%s%s_%04dP%02d_", workDir, r->gameId, int(r->downloadId), partition);
    int count = r->partitions[size_t(partition - 1)].splitCount;
    for (int k = 0; k < count; ++k) {
        RemoveFile(Format("%s%06X.bin", prefix.c_str(), unsigned(k)));
    }
}

// Merges one partition; 0, or 1 after cleaning up (merged file removed, bad splits removed).
int MergePartition(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status, int p,
                   CSignalBlocker* blocker)
{
    const char* workDir = config->workDir->c_str();
    const CPartitionInfo& part = r->partitions[size_t(p - 1)];
    std::string merged = Fetcher_MergedName(workDir, r, p);
    Fetcher_Log("Merging split binary file. \"%s\"", part.fileName ? part.fileName->c_str() : "");
    blocker->Block();
    FILE* out = OpenFile(merged, "wb");
    if (out == nullptr) {
        Fetcher_Log("Failed to open file for writing merged file. \"%s\"", merged.c_str());
        blocker->Release();
        return 1;
    }
    auto fail = [&](bool dropSplits) {
        fclose(out);
        RemoveFile(merged);
        if (dropSplits) {
            Fetcher_Log("Deleting split binary files of merged file.");
            RemovePartitionSplits(workDir, r, p);
        }
        blocker->Release();
        return 1;
    };
    off_t blockSize = 0;
    std::vector<char> data;
    for (int k = 0; k < part.splitCount; ++k) {
        std::string split = std::string(workDir) + Fetcher_SplitFileName(r, p, k);
        struct stat st;
        if (stat(SysRoot_Path(split).c_str(), &st) != 0) {
            Fetcher_Log("Failed to get split binary file size. \"%s\"", split.c_str());
            return fail(false);
        }
        if (k == 0) {
            blockSize = st.st_size;
        } else if (k != part.splitCount - 1 && st.st_size != blockSize) {
            Fetcher_Log("Failed to get split binary file size. \"%s\"", split.c_str());
            return fail(true);
        }
        FILE* in = OpenFile(split, "rb");
        if (in == nullptr) {
            Fetcher_Log("Failed to open split binary file for making merged file. \"%s\"", split.c_str());
            return fail(false);
        }
        data.resize(size_t(st.st_size));
        size_t n = fread(data.data(), 1, data.size(), in);
        fclose(in);
        if (n != data.size()) {
            Fetcher_Log("Failed to read split binary file for making merged file.(I/O) \"%s\"", split.c_str());
            return fail(false);
        }
        if (fwrite(data.data(), 1, data.size(), out) != data.size() || fflush(out) != 0) {
            Fetcher_Log("Failed to write merged file.(I/O) \"%s\"", merged.c_str());
            {
                auto lock = status->Guard();
                status->io_error = 2;
            }
            return fail(false);
        }
        if (k % 10 == 0 && blocker->Pending()) {
            Fetcher_Log("SignalArrived while merging file. \"%s\"", merged.c_str());
            return fail(false);
        }
        Clock_SleepMicro(10000);
    }
    // Synced before it counts as merged: a power cut must not leave a torn merged file behind a
    // finished state.
    const bool synced = fflush(out) == 0 && fsync(fileno(out)) == 0;
    if (fclose(out) != 0 || !synced) {
        Fetcher_Log("Failed to write merged file.(I/O) \"%s\"", merged.c_str());
        {
            auto lock = status->Guard();
            status->io_error = 2;
        }
        RemoveFile(merged);
        blocker->Release();
        return 1;
    }
    blocker->Release();
    if (Fetcher_CheckMergedFile(workDir, r, p) != 0) {
        Fetcher_Log("Failed to making merged file.(ChecksumProblem) \"%s\"", merged.c_str());
        Fetcher_Log("Deleting split binary files of merged file.");
        blocker->Block();
        RemoveFile(merged);
        RemovePartitionSplits(workDir, r, p);
        blocker->Release();
        return 1;
    }
    return 0;
}

} // namespace

int Fetcher_MergeParts(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status)
{
    for (uint8_t s : status->split_state) {
        if (s != 2) {
            return 1;
        }
    }
    if (status->io_error == 2 || int32_t(status->split_state.size()) != r->SplitCount()) {
        return 1;
    }
    CSignalBlocker blocker;
    for (size_t p = 0; p < r->partitions.size(); ++p) {
        if (MergePartition(config, r, status, int(p) + 1, &blocker) != 0) {
            return 1;
        }
    }
    return 0;
}

int Fetcher_CheckMergedFiles(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus*)
{
    int result = 0;
    for (size_t p = 0; p < r->partitions.size(); ++p) {
        std::string merged = Fetcher_MergedName(config->workDir->c_str(), r, int(p) + 1);
        int check = Fetcher_CheckMergedFile(config->workDir->c_str(), r, int(p) + 1);
        if (check == 2) {
            Fetcher_Log("Invalid temporary merged file detected.. removing \"%s\"\n", merged.c_str());
            RemoveFile(merged);
        }
        if (check != 0) {
            result = 1;
        }
    }
    return result;
}

// [SECTION] version files

int Fetcher_ReadVersionFile(const char* path, int32_t* out)
{
    *out = -1;
    FILE* fp = OpenFile(path, "r");
    if (fp == nullptr) {
        return 1;
    }
    char line[16];
    bool got = fgets(line, sizeof(line), fp) != nullptr;
    fclose(fp);
    int v = 0;
    if (!got || sscanf(line, "%d", &v) != 1) {
        return 1;
    }
    *out = v;
    return 0;
}

int Fetcher_ReadVersions(CFetcherStatus* status, const CFetcherConfig* config, const CDownloadRequestInfo* r)
{
    int32_t dvd = -1;
    int32_t net = -1;
    int32_t deliver = -1;
    std::string path = (config->dvdDir ? *config->dvdDir : std::string()) + "version.txt";
    if (Fetcher_ReadVersionFile(path.c_str(), &dvd) != 0) {
        Fetcher_Log("Failed to read dvdVersion File. \"%s\"", SysRoot_Path(path).c_str());
    }
    path = (config->netDir ? *config->netDir : std::string()) + "version.txt";
    Fetcher_ReadVersionFile(path.c_str(), &net);
    path = (config->deliverDir ? *config->deliverDir : std::string()) + "version.txt";
    if (Fetcher_ReadVersionFile(path.c_str(), &deliver) != 0) {
        Fetcher_Log("Failed to read deliverVersion File. \"%s\"", SysRoot_Path(path).c_str());
    }
    auto lock = status->Guard();
    if (r) {
        status->work = r->gameVer;
        status->order_time = int32_t(Fetcher_RequestTime(r->orderTime));
        status->release_time = int32_t(Fetcher_RequestTime(r->releaseTime));
        status->dld_id = int32_t(r->downloadId);
    } else {
        status->work = -1;
        status->order_time = 0;
        status->release_time = 0;
    }
    status->dvd = dvd;
    status->net = net;
    status->deliver = deliver;
    return 0;
}

int Fetcher_ImageVersion(const char* path, int32_t* out)
{
    *out = -1;
    FILE* fp = OpenFile(path, "rb");
    if (fp == nullptr) {
        return -1;
    }
    uint8_t b = 0;
    uint8_t when[7];
    bool ok = fseek(fp, 14, SEEK_SET) == 0 && fread(&b, 1, 1, fp) == 1 && fseek(fp, 20, SEEK_SET) == 0 &&
              fread(when, 1, 7, fp) == 7;
    fclose(fp);
    if (!ok) {
        return -1;
    }
    struct tm t;
    memset(&t, 0, sizeof(t));
    t.tm_year = (when[0] | (when[1] << 8)) - 1900;
    t.tm_mon = when[2] - 1;
    t.tm_mday = when[3];
    t.tm_hour = when[4];
    t.tm_min = when[5];
    t.tm_sec = when[6];
    time_t secs = mktime(&t);
    uint32_t v = (uint32_t(b & 0x0F) << 27) | ((uint32_t(secs) / 32) & 0x0EFFFFFFu);
    *out = int32_t(v);
    return 0;
}
