// fetcher_update.cpp -- update mode: switch a downloaded delivery into NETDIR (NET) or ETCDIR (ETC)
//
// A switch is reported only once it is done: a move is a rename, or a copy that is written under
// a temporary name, synced and renamed before its source is removed.
#include "fetcher/fetcher_update.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fetcher/fetcher_ini.h"
#include "fetcher/fetcher_log.h"
#include "fetcher/fetcher_request.h"
#include "fetcher/fetcher_split.h"
#include "fetcher/fetcher_status.h"
#include "host/clock.h"
#include "host/sysroot.h"

namespace {

void SetState(CFetcherStatus* status, int32_t state)
{
    auto lock = status->Guard();
    status->dld_st = state;
}

void RemoveSavedRequest(const CFetcherConfig* config)
{
    unlink(SysRoot_Path(*config->urlSaveFile).c_str());
    unlink(SysRoot_Path(*config->sysInfoFile).c_str());
}

bool IsLink(const std::string& path)
{
    struct stat st;
    return lstat(SysRoot_Path(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void SyncDir(const std::string& hostDir)
{
    int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

std::string DirOf(const std::string& hostPath)
{
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
}

// Copies src to dst through "dst.tmp"; the copy is synced and renamed before this returns 0.
int CopyFile(const std::string& src, const std::string& dst)
{
    std::string hostSrc = SysRoot_Path(src);
    std::string hostDst = SysRoot_Path(dst);
    std::string tmp = hostDst + ".tmp";
    int in = open(hostSrc.c_str(), O_RDONLY | O_CLOEXEC);
    int out = in < 0 ? -1 : open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (in < 0 || out < 0) {
        if (in >= 0) {
            close(in);
        }
        return 1;
    }
    std::vector<char> buf(65536);
    bool ok = true;
    for (;;) {
        ssize_t n = read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; done < n && ok;) {
            ssize_t w = write(out, buf.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        if (!ok) {
            break;
        }
    }
    close(in);
    ok = fsync(out) == 0 && ok;
    ok = close(out) == 0 && ok;
    if (!ok || rename(tmp.c_str(), hostDst.c_str()) != 0) {
        unlink(tmp.c_str());
        return 1;
    }
    SyncDir(DirOf(hostDst));
    return 0;
}

// The line of every finished move; a NET delivery also leaves a link at the source name.
int MakeLink(const std::string& src, const std::string& dst, bool net)
{
    Fetcher_Log("CREATE SYMLINK %s AS %s", src.c_str(), dst.c_str());
    if (net && symlink(SysRoot_Path(dst).c_str(), SysRoot_Path(src).c_str()) != 0) {
        Fetcher_Log("Failed to link from net to work dir.");
        return 1;
    }
    return 0;
}

} // namespace

int Fetcher_UpdateNetVersion(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus*, bool immediate)
{
    Fetcher_Log("Updating NetVersion.");
    const bool net = r->IsNetDelivery(config->dlidThreshold);
    const std::string& target = net ? *config->netDir : *config->etcDir;
    const char* workDir = config->workDir->c_str();
    CSignalBlocker blocker;
    blocker.Block();
    auto fail = [&](const char* message) {
        if (message) {
            Fetcher_Log("%s", message);
        }
        blocker.Release();
        return 1;
    };

    if (net) {
        // Partitions switched by an earlier, interrupted run keep their destinations.
        std::vector<std::string> keep;
        for (size_t p = 0; p < r->partitions.size(); ++p) {
            if (IsLink(Fetcher_MergedName(workDir, r, int(p) + 1))) {
                keep.push_back(*r->partitions[p].fileName);
            }
        }
        if (!Fetcher_EmptyDir(target, keep)) {
            Fetcher_Log("Can't open dir for cleanup \"%s\"", target.c_str());
        }
    }
    for (size_t p = 0; p < r->partitions.size(); ++p) {
        std::string src = Fetcher_MergedName(workDir, r, int(p) + 1);
        std::string dst = target + *r->partitions[p].fileName;
        if (net && IsLink(src)) {
            continue;
        }
        if (rename(SysRoot_Path(src).c_str(), SysRoot_Path(dst).c_str()) == 0) {
            SyncDir(DirOf(SysRoot_Path(dst)));
            if (MakeLink(src, dst, net) != 0) {
                return fail(nullptr);
            }
            continue;
        }
        if (errno != EXDEV) {
            return fail("Failed to move BinaryFile from work to net dir.");
        }
        Fetcher_Log("MOVING %s TO %s", src.c_str(), dst.c_str());
        if (immediate) {
            pid_t pid = fork();
            if (pid < 0) {
                return fail("Failed to fork() a UpdatorProcess.");
            }
            if (pid > 0) {
                _exit(net ? FETCHER_UPDATE_NET : FETCHER_UPDATE_ETC);
            }
        }
        if (CopyFile(src, dst) != 0) {
            return fail("Failed to move BinaryFile from work to net dir.");
        }
        unlink(SysRoot_Path(src).c_str());
        if (MakeLink(src, dst, net) != 0) {
            return fail(nullptr);
        }
    }
    if (net) {
        std::string path = target + "version.txt";
        char text[16];
        int n = snprintf(text, sizeof(text), "%d", int(r->gameVer));
        if (SysRoot_WriteFileAtomic(path, text, size_t(n)) != 0) {
            Fetcher_Log("Failed to open file for writing NETversionFile \"%s\"", path.c_str());
            return fail(nullptr);
        }
    }
    blocker.Release();
    return 0;
}

void Fetcher_WriteFileList(const CFetcherConfig* config)
{
    const std::string& etc = *config->etcDir;
    std::string list = etc + "/00FILES.LST";
    DIR* d = opendir(SysRoot_Path(etc).c_str());
    if (d == nullptr) {
        Fetcher_Log("Can't open dir for list \"%s\"", etc.c_str());
        return;
    }
    std::string text;
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != ".." && name != "00FILES.LST" && name != "00FILES.LST.tmp") {
            text += name + "\n";
        }
    }
    closedir(d);
    if (SysRoot_WriteFileAtomic(list, text.data(), text.size()) != 0) {
        Fetcher_Log("Can't open filelist \"%s\"", list.c_str());
    }
}

int Fetcher_UpdateBinary(CFetcherConfig* config, CFetcherStatus* status, bool immediate)
{
    Fetcher_Log("Update BinaryMode.");
    int result = FETCHER_UPDATE_NONE;
    std::unique_ptr<CDownloadRequestInfo> r;
    SetState(status, config->instructionUrl ? DLST_REQUEST : DLST_STOPPED);
    if (!config->instructionUrl) {
        // nothing to switch
    } else if (Fetcher_GetDownloadRequest(config, &r) != 0) {
        Fetcher_Log("Failed to get DownloadRequestFileInfo.");
    } else {
        SetState(status, DLST_WAIT_ORDER);
        Fetcher_ReadVersions(status, config, r.get());
        const bool net = r->IsNetDelivery(config->dlidThreshold);
        const time_t server = Clock_Time() - config->clock_offset;
        if (net && status->work <= status->deliver) {
            SetState(status, DLST_DONE);
            RemoveSavedRequest(config);
        } else if (Fetcher_RequestTime(r->orderTime) - server >= 0) {
            // the order time has not come
        } else if (Fetcher_CheckMergedFiles(config, r.get(), status) != 0) {
            SetState(status, DLST_SETUP);
        } else {
            Fetcher_Log("All merged files detected.");
            SetState(status, DLST_READY);
            if (Fetcher_RequestTime(r->releaseTime) - server < 0) {
                if (Fetcher_UpdateNetVersion(config, r.get(), status, immediate) == 0) {
                    Fetcher_Log("NETVersion is updated.");
                    Fetcher_ReadVersions(status, config, r.get());
                    SetState(status, DLST_DONE);
                    RemoveSavedRequest(config);
                    result = net ? FETCHER_UPDATE_NET : FETCHER_UPDATE_ETC;
                } else {
                    Fetcher_Log("Failed to update NET version.");
                    Fetcher_ReadVersions(status, config, r.get());
                    SetState(status, DLST_WAIT_ORDER);
                }
            }
        }
    }
    r.reset();
    Fetcher_WriteFileList(config);
    return result;
}
