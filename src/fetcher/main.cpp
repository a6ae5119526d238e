// main.cpp -- wzskiffd, the content fetcher of the store's server cabinet
#include <cstdlib>

#include "fetcher/fetcher_main.h"
#include "framework/host/sysroot.h"

int main(int argc, char** argv)
{
    // Development and test runs put the system's absolute paths under a root of their own.
    if (const char* root = getenv("WZ_SYSROOT")) {
        SysRoot_Set(root);
    }
    return FetcherMain(argc, argv);
}
