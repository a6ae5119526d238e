// syncrecorder.cpp -- the program's own fsync, fdatasync, rename and unlink: they note the call
// while a recorder lives and hand it on to the C library's; with write they are the steps of the
// crash rehearsal (SyncRecorder::ExitAtStep). They are weak definitions: a test
// program that uses the recorder takes them over the C library's, and no library of the tree
// counts as defining them.
#include "testing/syncrecorder.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include <climits>
#include <cstdio>
#include <mutex>

namespace {

std::mutex g_lock;
int g_recorders = 0;
std::vector<std::string>* g_calls = nullptr;

// Paths as the kernel names them: "a//b" is "a/b".
std::string Plain(std::string text)
{
    for (size_t at; (at = text.find("//")) != std::string::npos;) {
        text.erase(at, 1);
    }
    return text;
}

// The crash rehearsal's step to stop at (-1: none) and the steps taken since it was set.
std::atomic<int> g_exitAt{-1};
std::atomic<int> g_steps{0};

void Step()
{
    if (g_exitAt.load() >= 0 && g_steps.fetch_add(1) >= g_exitAt.load()) {
        _exit(wztest::SyncRecorder::EXIT_AT_STEP);
    }
}

void Note(const std::string& call)
{
    Step();
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_recorders > 0) {
        g_calls->push_back(Plain(call));
    }
}

std::string PathOf(int fd)
{
    char link[64], path[PATH_MAX] = {};
    snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof(path) - 1);
    return n > 0 ? std::string(path, size_t(n)) : "fd";
}

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using WriteCall = ssize_t (*)(int, const void*, size_t);
WriteCall g_write = nullptr;
// Taken before main, so no write of the program waits for the lookup.
__attribute__((constructor)) void FindWrite() { g_write = Next<WriteCall>("write"); }

} // namespace

extern "C" __attribute__((weak)) int fsync(int fd)
{
    Note("sync " + PathOf(fd));
    static auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" __attribute__((weak)) int fdatasync(int fd)
{
    Note("sync " + PathOf(fd));
    static auto real = Next<int (*)(int)>("fdatasync");
    return real(fd);
}

extern "C" __attribute__((weak)) int rename(const char* from, const char* to)
{
    Note(std::string("rename ") + from + " " + to);
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

// Writes are steps of the crash rehearsal only (regular files: not the logs on a terminal or pipe).
extern "C" __attribute__((weak)) ssize_t write(int fd, const void* data, size_t size)
{
    struct stat st;
    if (g_exitAt.load() >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        Step();
    }
    if (g_write == nullptr) {
        g_write = Next<WriteCall>("write");
    }
    return g_write(fd, data, size);
}

extern "C" __attribute__((weak)) int unlink(const char* path)
{
    Note(std::string("unlink ") + path);
    static auto real = Next<int (*)(const char*)>("unlink");
    return real(path);
}

namespace wztest {

SyncRecorder::SyncRecorder()
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_recorders++ == 0) {
        g_calls = new std::vector<std::string>;
    }
}

SyncRecorder::~SyncRecorder()
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (--g_recorders == 0) {
        delete g_calls;
        g_calls = nullptr;
    }
}

void SyncRecorder::ExitAtStep(int step)
{
    g_steps = 0;
    g_exitAt = step;
}

std::vector<std::string> SyncRecorder::Calls() const
{
    std::lock_guard<std::mutex> hold(g_lock);
    return *g_calls;
}

int SyncRecorder::Find(const std::string& start) const
{
    const std::vector<std::string> calls = Calls();
    const std::string plain = Plain(start);
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].compare(0, plain.size(), plain) == 0) {
            return int(i);
        }
    }
    return -1;
}

} // namespace wztest
