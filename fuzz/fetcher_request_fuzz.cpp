// fetcher_request_fuzz.cpp -- libFuzzer target: any saved download request (the copy the fetcher
// keeps of its last request) through the restore and the request parse
#include <cstdint>
#include <cstdio>
#include <string>

#include "fetcher/fetcher_request.h"
#include "fuzz/fetcher_seeds.h"
#include "fuzz/fuzz_support.h"
#include "host/sysroot.h"

namespace {
const char kPath[] = "/var/skiff/request.sav";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzWriteFile(kPath, data, size);
    CDownloadRequestInfo request;
    if (Fetcher_LoadLocalRequest(kPath, &request) == 0) {
        request.SplitCount();
        request.Differs(request);
        request.ReportDiffers(request);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // The request as the fetcher saves it: parsed from the server's text, then dumped.
    WzFuzzSetup();
    std::string text = WzFuzzDelivery().RequestText("http://127.0.0.1:8080");
    CDownloadRequestInfo request;
    request.context.ParseBody(text.data(), text.size());
    std::string path = SysRoot_Path(kPath);
    SysRoot_MakeDirs("/var/skiff/");
    FILE* fp = fopen(path.c_str(), "w");
    request.context.Dump(fp);
    fclose(fp);
    fp = fopen(path.c_str(), "r");
    std::string saved;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) {
        saved.append(buf, n);
    }
    fclose(fp);
    WzFuzzSeed("saved.txt", saved);
}
