// sysroot.cpp -- every absolute path of the system is built here, under one root
#include "framework/host/sysroot.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#ifndef WZ_SYSROOT_DEFAULT
#define WZ_SYSROOT_DEFAULT "/"
#endif

namespace {

// The root a process starts with: $WZ_SYSROOT when it is set and not empty, else the build's.
const char* DefaultRoot()
{
    const char* env = getenv("WZ_SYSROOT");
    return (env && *env) ? env : WZ_SYSROOT_DEFAULT;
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
