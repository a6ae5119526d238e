// fetcher_request.cpp -- the download request file: grammar and keys, the fetch, the saved copy
#include "fetcher/fetcher_request.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_log.h"
#include "fetcher/fetcher_split.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"

// [SECTION] partitions

void CPartitionInfo::Parse(const char* value)
{
    // Five fields of 1 to 254 characters separated by commas; an empty or overlong field ends
    // the read, and the fields after it count as empty.
    std::string fields[5];
    const char* p = value ? value : "";
    for (int i = 0; i < 5; ++i) {
        size_t run = strcspn(p, ",");
        if (run == 0) {
            break;
        }
        fields[i].assign(p, run < 254 ? run : 254);
        if (run > 254 || p[run] != ',') {
            break;
        }
        p += run + 1;
    }
    checksumFileSum = int32_t(strtoul(fields[0].c_str(), nullptr, 16));
    splitCount = int32_t(strtol(fields[1].c_str(), nullptr, 10));
    host.reset();
    resourcePath.reset();
    port = 80;
    std::string h;
    std::string path;
    int prt = 80;
    if (Fetcher_ParseUrl(fields[2].c_str(), &h, &prt, &path) == 0) {
        host = h;
        port = prt;
        resourcePath = path;
    }
    fileName = fields[3];
    fileSum = int32_t(strtoul(fields[4].c_str(), nullptr, 16));
    splitSums.reset();
}

bool CPartitionInfo::Equals(const CPartitionInfo& o) const
{
    return this == &o ||
           (checksumFileSum == o.checksumFileSum && splitCount == o.splitCount && host == o.host && port == o.port &&
            resourcePath == o.resourcePath && fileName == o.fileName && fileSum == o.fileSum);
}

// [SECTION] requests

int32_t CDownloadRequestInfo::SplitCount() const
{
    int64_t sum = 0;
    for (const CPartitionInfo& p : partitions) {
        sum += p.splitCount;
    }
    return sum < 1 ? 0 : int32_t(sum);
}

bool CDownloadRequestInfo::Differs(const CDownloadRequestInfo& o) const
{
    if (this == &o) {
        return false;
    }
    if (strncmp(gameId, o.gameId, 4) != 0 || downloadId != o.downloadId || gameVer != o.gameVer ||
        totalPartition != o.totalPartition || partitions.size() != o.partitions.size()) {
        return true;
    }
    for (size_t i = 0; i < partitions.size(); ++i) {
        if (!partitions[i].Equals(o.partitions[i])) {
            return true;
        }
    }
    return false;
}

bool CDownloadRequestInfo::ReportDiffers(const CDownloadRequestInfo& o) const
{
    return report.has_value() != o.report.has_value() || (report && *report != *o.report) ||
           reportInterval != o.reportInterval;
}

time_t Fetcher_RequestTime(const struct tm& t)
{
    struct tm copy = t;
    return mktime(&copy);
}

bool Fetcher_IsSafeName(const char* name)
{
    return name && *name && strchr(name, '/') == nullptr && strstr(name, "..") == nullptr;
}

// [SECTION] parsing

namespace {

int Missing(const char* key)
{
    Fetcher_Log("Invalid ReqFileDetected (can't find %s value)", key);
    return 1;
}

int Invalid(const char* key)
{
    Fetcher_Log("Invalid ReqFileDetected %s is Invalid", key);
    return 1;
}

bool FirstNumber(const CFetcherIniSection& c, const char* key, uint32_t* out)
{
    const CFetcherIniEntry* e = c.FindEntry(key);
    if (e == nullptr) {
        return false;
    }
    std::string item;
    if (e->GetItemString(0, &item) != 0) {
        return false;
    }
    *out = 0;
    Fetcher_ItemToNumber(item, out);
    return true;
}

void ReadIntervals(const char* value, int32_t out[4])
{
    int commas = 0;
    for (const char* p = value; *p; ++p) {
        commas += *p == ',';
    }
    int v[4] = {0, 0, 0, 0};
    if (commas == 1 || commas == 2) {
        if (sscanf(value, "%d,%d", &v[0], &v[1]) == 2) {
            out[0] = v[0];
            out[1] = out[2] = out[3] = v[1];
        }
    } else if (commas == 3) {
        if (sscanf(value, "%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]) == 4) {
            for (int i = 0; i < 4; ++i) {
                out[i] = v[i];
            }
        }
    }
}

bool ReadTime(const char* value, struct tm* out)
{
    memset(out, 0, sizeof(*out));
    strptime(value, "%Y-%m-%dT%H:%M:%S", out);
    out->tm_isdst = 0;
    return true;
}

} // namespace

int Fetcher_ParseDownloadRequest(CDownloadRequestInfo* r)
{
    const CFetcherIniSection& c = r->context;
    const char* v;
    uint32_t n = 0;
    std::string text;

    if ((v = c.GetValue("DLFORMAT")) == nullptr) {
        return Missing("DLFORMAT");
    }
    r->dlFormat = strtod(v, nullptr);
    if ((v = c.GetValue("GAME_ID")) == nullptr) {
        return Missing("GAME_ID");
    }
    memset(r->gameId, 0, sizeof(r->gameId));
    strncpy(r->gameId, v, 4);
    // The game id becomes part of file names in the work directory.
    if (strchr(r->gameId, '/') || strstr(r->gameId, "..")) {
        return Invalid("GAME_ID");
    }
    if ((v = c.GetValue("DOWNLOAD_ID")) == nullptr) {
        return Missing("DOWNLOAD_ID");
    }
    r->downloadId = uint32_t(strtoul(v, nullptr, 10));
    if (!FirstNumber(c, "GAME_VER", &n)) {
        return Missing("GAME_VER");
    }
    r->gameVer = int32_t(n);
    if (c.GetItem("GAME_DESC", 0, &text) != 0) {
        return Missing("GAME_DESC");
    }
    r->gameDesc = text;
    if ((v = c.GetValue("ORDER_TIME")) == nullptr) {
        return Missing("ORDER_TIME");
    }
    ReadTime(v, &r->orderTime);
    if ((v = c.GetValue("RELEASE_TIME")) == nullptr) {
        return Missing("RELEASE_TIME");
    }
    ReadTime(v, &r->releaseTime);
    if (!FirstNumber(c, "TOTAL_PARTITION", &n)) {
        return Missing("TOTAL_PARTITION "); // the message has two blanks before "value"
    }
    r->totalPartition = int32_t(n);
    if (r->totalPartition < 1 || r->totalPartition > FETCHER_MAX_PARTITIONS) {
        Fetcher_Log("Invalid ReqFileDetected TOTAL_PARTITION is Invalid");
        return 1;
    }
    r->partitions.clear();
    r->partitions.resize(size_t(r->totalPartition));
    int64_t splits = 0;
    for (int i = 0; i < r->totalPartition; ++i) {
        char key[32];
        snprintf(key, sizeof(key), "PARTITION%02d", i + 1);
        if ((v = c.GetValue(key)) == nullptr) {
            return Missing(key);
        }
        CPartitionInfo& p = r->partitions[size_t(i)];
        p.Parse(v);
        splits += p.splitCount;
        // The merged file's name is used in the work and target folders; counts are bounded.
        if (!Fetcher_IsSafeName(p.fileName ? p.fileName->c_str() : nullptr) || p.splitCount < 0 ||
            p.splitCount > FETCHER_MAX_SPLITS || splits > FETCHER_MAX_SPLITS) {
            return Invalid(key);
        }
    }
    if ((v = c.GetValue("INTERVAL")) == nullptr) {
        return Missing("INTERVAL");
    }
    ReadIntervals(v, r->interval);
    if ((v = c.GetValue("BB_INTERVAL")) == nullptr) {
        return Missing("BB_INTERVAL");
    }
    ReadIntervals(v, r->bbInterval);
    if ((v = c.GetValue("CLOUD")) == nullptr) {
        return Missing("CLOUD");
    }
    if (strlen(v) < 48) {
        Fetcher_Log("Invalid ReqFileDetected CLOUD is Invalid");
        return 1;
    }
    for (int i = 0; i < 48; ++i) {
        r->cloud[i] = (v[i] >= '0' && v[i] <= '9') ? v[i] - '0' : 0;
    }
    r->report.reset();
    if (c.GetItem("REPORT", 0, &text) == 0) {
        r->report = text;
    }
    r->reportInterval = 43200;
    if (FirstNumber(c, "REPORT_INTERVAL", &n)) {
        r->reportInterval = int32_t(n) < 60 ? 60 : int32_t(n);
    }
    return 0;
}

int Fetcher_LoadLocalRequest(const char* path, CDownloadRequestInfo* r)
{
    if (path == nullptr) {
        return 1;
    }
    FILE* fp = fopen(SysRoot_Path(path).c_str(), "r");
    if (fp == nullptr) {
        Fetcher_Log("Failed to open file for reading downloadRequestInfo \"%s\"", path);
        return 1;
    }
    int restored = r->context.Restore(fp);
    fclose(fp);
    if (restored != 0) {
        Fetcher_Log("Failed to parse downloadRequestInfo file \"%s\"", path);
        return 1;
    }
    if (Fetcher_ParseDownloadRequest(r) != 0) {
        Fetcher_Log("Failed to parse downloadRequestInfo context \"%s\"", path);
        return 1;
    }
    return 0;
}

// [SECTION] files

bool Fetcher_EmptyDir(const std::string& dir, const std::vector<std::string>& keep)
{
    std::string host = SysRoot_Path(dir);
    DIR* d = opendir(host.c_str());
    if (d == nullptr) {
        return false;
    }
    remove((host + "/version.txt").c_str());
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        bool kept = false;
        for (const std::string& k : keep) {
            kept = kept || k == name;
        }
        if (!kept) {
            remove((host + "/" + name).c_str());
        }
    }
    closedir(d);
    return true;
}

// [SECTION] the fetch

namespace {

void SaveRequest(const CFetcherConfig* config, const CDownloadRequestInfo* r)
{
    CSignalBlocker blocker;
    blocker.Block();
    char* dump = nullptr;
    size_t dumpLength = 0;
    FILE* mem = open_memstream(&dump, &dumpLength);
    if (mem) {
        r->context.Dump(mem);
        fclose(mem);
    }
    const char* sysInfo = config->sysInfoFile->c_str();
    if (dump == nullptr || SysRoot_WriteFileAtomic(sysInfo, dump, dumpLength) != 0) {
        Fetcher_Log("Failed to open file for write DownloadRequestFileInfo \"%s\"", sysInfo);
    }
    free(dump);
    const std::string& url = *config->instructionUrl;
    const char* urlSave = config->urlSaveFile->c_str();
    if (SysRoot_WriteFileAtomic(urlSave, url.data(), url.size()) != 0) {
        Fetcher_Log("Failed to open file for write URLSaveFileInfo \"%s\"", urlSave);
    }
    blocker.Release();
}

// A finished download that is not switched yet: every merged file present as a file of its own.
bool HoldsFinishedDownload(const CFetcherConfig* config, const CDownloadRequestInfo* r)
{
    for (size_t i = 0; i < r->partitions.size(); ++i) {
        std::string merged = Fetcher_MergedName(config->workDir->c_str(), r, int(i) + 1);
        struct stat st;
        if (lstat(SysRoot_Path(merged).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            Fetcher_CheckMergedFile(config->workDir->c_str(), r, int(i) + 1) != 0) {
            return false;
        }
    }
    return !r->partitions.empty();
}

} // namespace

int Fetcher_GetDownloadRequest(CFetcherConfig* config, std::unique_ptr<CDownloadRequestInfo>* slot)
{
    slot->reset();
    if (!config->instructionUrl) {
        return 1;
    }
    const std::string shown = VqLogSafeUrl(config->instructionUrl->c_str());
    const char* url = shown.c_str();
    auto r = std::make_unique<CDownloadRequestInfo>();
    std::string host;
    std::string path;
    int port = 80;
    bool ok = false;
    if (Fetcher_ParseUrl(config->instructionUrl->c_str(), &host, &port, &path) != 0) {
        Fetcher_Log("Failed to get Host & resourcePath from DownloadRequestFileURL \"%s\"", url);
    } else {
        r->host = host;
        r->port = port;
        r->resourcePath = path;
        CFetcherHttpGetter getter(config->boardSerial ? config->boardSerial->c_str() : nullptr);
        if (Fetcher_HttpGet(&getter, host.c_str(), path.c_str(), port) != 0) {
            Fetcher_Log("Failed to get DownloadRequestFile. \"%s\"", url);
        } else if (r->context.ParseLines(&getter.m_response) != 0) {
            Fetcher_Log("Failed to parse DownloadRequestFile context. \"%s\"", url);
        } else if (Fetcher_ParseDownloadRequest(r.get()) != 0) {
            Fetcher_Log("Failed to parse DownloadRequestFile context.. \"%s\"", url);
        } else {
            ok = true;
        }
    }
    if (!ok) {
        Fetcher_Log("Failed to get DownloadRequestFile from HTTP server \"%s\".", url);
        return 1;
    }

    const char* sysInfo = config->sysInfoFile->c_str();
    CDownloadRequestInfo saved;
    bool savedOk = Fetcher_LoadLocalRequest(sysInfo, &saved) == 0;
    if (!savedOk) {
        Fetcher_Log("Failed to get DownloadRequestInfo from local file \"%s\".", sysInfo);
    }
    bool renewed = !savedOk || r->Differs(saved);
    // A lost or damaged saved copy must not cost a download that is finished and not yet switched.
    if (!savedOk && HoldsFinishedDownload(config, r.get())) {
        renewed = false;
    }
    if (renewed) {
        Fetcher_Log("DownloadRequestFile is renewed. Cleanup WORKDIR....");
        CSignalBlocker blocker;
        blocker.Block();
        if (!Fetcher_EmptyDir(*config->workDir)) {
            Fetcher_Log("Can't open dir for cleanup \"%s\"", config->workDir->c_str());
        }
        blocker.Release();
    }
    if (renewed || !savedOk || r->ReportDiffers(saved)) {
        SaveRequest(config, r.get());
    }
    *slot = std::move(r);
    return 0;
}
