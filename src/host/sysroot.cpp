// sysroot.cpp -- every absolute path of the system is built here, under one root
#include "host/sysroot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/switches.h"

#ifndef WZ_SYSROOT_DEFAULT
#define WZ_SYSROOT_DEFAULT "/"
#endif

namespace {

// The root a process starts with: $WZ_SYSROOT when it is set and not empty, else the build's.
const char* DefaultRoot()
{
    static const SwitchForm form = {"WZ_SYSROOT", 0, {{nullptr}}, "the build's root"};
    static std::string root; // the value read last (a test sets it again between runs)
    SwitchValue v;
    root = Switch_Read(form, &v) ? v.text[0] : std::string(WZ_SYSROOT_DEFAULT);
    return root.c_str();
}

std::string Normalise(const char* root)
{
    std::string r = (root && *root) ? root : DefaultRoot();
    while (r.size() > 1 && r.back() == '/') {
        r.pop_back();
    }
    return r == "/" ? std::string() : r;
}

std::string& Root()
{
    static std::string root = Normalise(nullptr);
    return root;
}

} // namespace

std::string SysRoot_Path(const char* path)
{
    if (path == nullptr) {
        return std::string();
    }
    if (path[0] != '/') {
        return path;
    }
    return Root() + path;
}

std::string SysRoot_Set(const char* root)
{
    std::string old = SysRoot_Get();
    Root() = Normalise(root);
    return old;
}

const std::string& SysRoot_Get()
{
    static thread_local std::string shown;
    shown = Root().empty() ? "/" : Root();
    return shown;
}

int SysRoot_MakeDirs(const char* path)
{
    std::string full = SysRoot_Path(path);
    for (size_t i = 1; i <= full.size(); ++i) {
        if (i == full.size() || full[i] == '/') {
            std::string part = full.substr(0, i);
            if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
                return 0;
            }
        }
    }
    return 1;
}

int SysRoot_WriteFileAtomic(const char* path, const void* data, size_t length)
{
    const std::string host = SysRoot_Path(path);
    if (host.empty()) {
        return 1;
    }
    const std::string tmp = host + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return 1;
    }
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = write(fd, p + done, length - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += size_t(n);
    }
    bool ok = done == length && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(tmp.c_str(), host.c_str()) != 0) {
        unlink(tmp.c_str());
        return 2;
    }
    // The rename itself reaches the disk with the folder.
    SysRoot_SyncFolderOf(host);
    return 0;
}

void SysRoot_SyncFolderOf(const std::string& hostPath)
{
    const size_t slash = hostPath.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
}

FILE* SysRoot_OpenRegular(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    const bool plus = strchr(mode, '+') != nullptr;
    int flags = plus ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    flags |= mode[0] == 'w' ? O_CREAT | O_TRUNC : mode[0] == 'a' ? O_CREAT | O_APPEND : 0;
    const int fd = open(SysRoot_Path(path).c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* fp = fdopen(fd, mode);
    if (fp == nullptr) {
        close(fd);
    }
    return fp;
}

int SysRoot_RemoveTree(const char* path)
{
    const std::string host = SysRoot_Path(path);
    struct stat st;
    if (lstat(host.c_str(), &st) != 0) {
        return errno == ENOENT ? 1 : 0;
    }
    // Depth first, links as themselves.
    auto remove = [](const char* p, const struct stat*, int kind, struct FTW*) {
        if (kind == FTW_DP) {
            rmdir(p);
        } else {
            unlink(p);
        }
        return 0;
    };
    nftw(host.c_str(), remove, 16, FTW_DEPTH | FTW_PHYS);
    return lstat(host.c_str(), &st) != 0 ? 1 : 0;
}
