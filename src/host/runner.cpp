// runner.cpp -- every command the system starts goes through here
#include "host/runner.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::mutex g_mutex;
CmdHook g_hook;
std::map<FILE*, int> g_hookedFiles; // file -> status the hook gave

bool CallHook(const CmdCall& call, CmdResult* result)
{
    CmdHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_hook;
    }
    if (!hook) {
        return false;
    }
    *result = hook(call);
    return true;
}

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv)
{
    std::vector<char*> ptrs;
    for (const auto& a : argv) {
        ptrs.push_back(const_cast<char*>(a.c_str()));
    }
    ptrs.push_back(nullptr);
    return ptrs;
}

} // namespace

int Cmd_System(const std::string& line)
{
    CmdResult r;
    if (CallHook(CmdCall{CmdCall::SHELL, line, {}, ""}, &r)) {
        return r.status;
    }
    return system(line.c_str());
}

int Cmd_Run(const std::vector<std::string>& argv)
{
    CmdResult r;
    if (CallHook(CmdCall{CmdCall::ARGV, "", argv, ""}, &r)) {
        return r.status;
    }
    if (argv.empty()) {
        return -1;
    }
    auto ptrs = ArgvPointers(argv);
    pid_t pid;
    if (posix_spawnp(&pid, ptrs[0], nullptr, nullptr, ptrs.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

int Cmd_Spawn(const std::vector<std::string>& argv)
{
    CmdResult r;
    if (CallHook(CmdCall{CmdCall::ARGV, "", argv, "&"}, &r)) {
        return r.status;
    }
    if (argv.empty()) {
        return -1;
    }
    auto ptrs = ArgvPointers(argv);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid;
    int rc = posix_spawnp(&pid, ptrs[0], nullptr, &attr, ptrs.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? int(pid) : -1;
}

int Cmd_Poll(int pid, int* status)
{
    int st = -1;
    if (pid <= 0) {
        *status = -1;
        return -1;
    }
    pid_t r = waitpid(pid_t(pid), &st, WNOHANG);
    while (r < 0 && errno == EINTR) {
        r = waitpid(pid_t(pid), &st, WNOHANG);
    }
    if (r == 0) {
        return 0;
    }
    *status = r == pid ? st : -1;
    return r == pid ? 1 : -1;
}

FILE* Cmd_Popen(const std::string& line, const char* mode)
{
    CmdResult r;
    if (CallHook(CmdCall{CmdCall::POPEN, line, {}, mode ? mode : "r"}, &r)) {
        FILE* fp = nullptr;
        if (mode && mode[0] == 'w') {
            fp = fopen("/dev/null", "w");
        } else {
            fp = tmpfile();
            if (fp) {
                fwrite(r.output.data(), 1, r.output.size(), fp);
                rewind(fp);
            }
        }
        if (fp) {
            std::lock_guard<std::mutex> lock(g_mutex);
            g_hookedFiles[fp] = r.status;
        }
        return fp;
    }
    return popen(line.c_str(), mode);
}

int Cmd_Pclose(FILE* fp)
{
    if (fp == nullptr) {
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_hookedFiles.find(fp);
        if (it != g_hookedFiles.end()) {
            int status = it->second;
            g_hookedFiles.erase(it);
            fclose(fp);
            return status;
        }
    }
    return pclose(fp);
}

std::string Cmd_Quote(const std::string& text)
{
    std::string q = "'";
    for (char c : text) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    q += "'";
    return q;
}

void Cmd_SetHook(CmdHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hook = std::move(hook);
}
