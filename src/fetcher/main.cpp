// main.cpp -- wzskiffd, the content fetcher of the store's server cabinet
#include "fetcher/fetcher_main.h"

// The system's absolute paths lie under the build's root, or under $WZ_SYSROOT when it is set
// (host/sysroot.h).
int main(int argc, char** argv) { return FetcherMain(argc, argv); }
