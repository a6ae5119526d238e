// fetcher_body_fuzz.cpp -- libFuzzer target: any download-request body from the delivery server
// through the key=value split and the request parse (partitions, times, intervals, cloud)
#include <cstdint>
#include <string>

#include "fetcher/fetcher_request.h"
#include "fuzz/fetcher_seeds.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    CDownloadRequestInfo request;
    request.context.ParseBody(reinterpret_cast<const char*>(data), size);
    if (Fetcher_ParseDownloadRequest(&request) == 0) {
        request.SplitCount();
        for (const CPartitionInfo& p : request.partitions) {
            p.Equals(p);
        }
    }
    // The same text as a form ('&' between pairs).
    std::string text(reinterpret_cast<const char*>(data), size);
    CFetcherIniSection form;
    form.ParseForm(text.c_str());
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("request.txt", WzFuzzDelivery().RequestText("http://127.0.0.1:8080"));
    fetchertest::Delivery plain;
    plain.partitions.push_back({"ONE.bin", "abc", 1024});
    WzFuzzSeed("one_partition.txt", plain.RequestText("http://10.0.0.1"));
}
