// noroot.cpp -- a test program's system root until a test sets one of its own (noroot.h)
#include "testing/noroot.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "host/sysroot.h"

namespace wztest {

namespace {

std::string g_folder;
pid_t g_owner = 0;

} // namespace

void NoRoot_Start()
{
    if (g_owner == getpid()) {
        return;
    }
    char templ[] = "/tmp/wztest-noroot.XXXXXX";
    if (mkdtemp(templ) == nullptr) {
        fprintf(stderr, "wz: no folder for the test program's own root; the build's stays the default\n");
        return;
    }
    g_folder = templ;
    g_owner = getpid();
    const std::string root = g_folder + "/no-root-a-test-sets-its-own";
    if (FILE* f = fopen(root.c_str(), "w")) {
        fputs("A test writes under a system root of its own (testing/testing.h: ScopedSysRoot).\n", f);
        fclose(f);
    }
    setenv("WZ_SYSROOT", root.c_str(), 1);
    SysRoot_Set(root.c_str());
}

void NoRoot_Stop()
{
    if (g_owner != getpid()) {
        return; // a forked child leaves the parent's folder alone
    }
    unlink((g_folder + "/no-root-a-test-sets-its-own").c_str());
    rmdir(g_folder.c_str());
    g_owner = 0;
}

} // namespace wztest
