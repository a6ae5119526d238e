// databank_bank_fuzz.cpp -- libFuzzer target: a bank file ("a.bnk") loaded through the request queue
// and released, under a good index that names three entries of the bank.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "fuzz/fuzz_support.h"
#include "graphics/hybase.h"
#include "graphics/hytexunit.h"
#include "resource/databank.h"
#include "tools/databank/bankwriter.h"
#include "tools/dds/ddswriter.h"

namespace {

// Builds the small drive that both the fixed index files and the first seed come from, so that
// seed agrees with the index. The target writes the index and starts the managers once, then for
// each input replaces only the bank file, loads it through the queue, looks up entries and
// instances, and releases it. Mutated banks therefore meet an index that no longer describes them.
wzbank::Drive SeedDrive()
{
    wzbank::Drive d;
    wzbank::Bank& a = d.AddBank("a", 3);
    a.Add("a/TEX/t", "HTEX", DdsWriteSolid(4, 4, {0xFF102030u}));
    a.Add("a/VBD/s", "VBDA", {1, 2, 3, 4});
    a.Add("a/PXC/c", "HPXC", std::vector<uint8_t>(16, 0));
    a.Add("a/TTB/t", "HTTB", {1, 0, 0, 0, 0, 0, 0, 1}, 1); // unit 0 of common set 0
    a.Add("a/XXX/x", "HMDL", std::vector<uint8_t>(24, 0));
    d.common = {0};
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static's initializer runs on the first call only, so the managers persist across inputs.
    static bool once = [] {
        const std::string root = WzFuzzSetup();
        VqFileServerCreate();
        VqFileServerAssign("data+", VQFS_DEVICE_HOST, (root + "/data/").c_str(), VQFS_MODE_STD);
        HyObjManagerCreate(nullptr);
        // Deferred: textures decode and queue without GL.
        HyTexSystemCreate(nullptr);
        HyTexSystemSetDeferred(1);
        wzbank::Drive d = SeedDrive();
        const std::vector<uint8_t> main = wzbank::MainIndex(d);
        const std::vector<uint8_t> index = wzbank::BankIndex(d.banks[0]);
        // Both index files must be in place before DataBankMgr_Init below.
        WzFuzzWriteFile("/data/wzbininfo.bin", main.data(), main.size());
        WzFuzzWriteFile("/data/wzbininfo_a.bin", index.data(), index.size());
        DataBankMgr_CreateQueue();
        DataBankMgr_Init();
        return true;
    }();
    (void)once;
    WzFuzzWriteFile("/data/a.bnk", data, size);
    DataBankMgr_ReqLoad("a", 0, 0);
    // The load is only requested above; flushing the queue comes before the lookups so that they
    // follow the load.
    DataBankMgr_Flush();
    DataBankMgr_GetTex("a/TEX/t");
    // Asks for a texture under the name of a VBDA entry, to exercise a lookup of the wrong kind.
    DataBankMgr_GetTex("a/VBD/s");
    DataBankMgr_GetPxc("a/PXC/c");
    // Starts at -1 and includes the count itself, so both out-of-range sides are tried.
    for (int32_t e = -1; e <= DataBankMgr_GetEntryCount(0); e++) {
        DataBankMgr_GetEntryKind(0, e);
    }
    for (int32_t i = -1; i <= DataBankMgr_GetInstanceCount(0); i++) {
        DataBankMgr_GetInstanceModelEntry(0, i);
    }
    DataBankMgr_ReqFree("a", 1);
    for (int i = 0; i < 4; i++) {
        HyObjSweep();
    }
    return 0;
}

// The first seed matches the index; the second holds entries x and y, which the index does not
// name.
WZ_FUZZ_SEEDS
{
    const std::vector<uint8_t> bank = wzbank::BankFile(SeedDrive().banks[0]);
    WzFuzzSeed("a.bnk", bank.data(), bank.size());
    wzbank::Bank two;
    two.Add("x", "VBDA", {5, 6, 7, 8});
    two.Add("y", "HTEX", DdsWriteSolid(2, 2, {0xFFFFFFFFu}), 1);
    const std::vector<uint8_t> b2 = wzbank::BankFile(two);
    WzFuzzSeed("two_groups.bnk", b2.data(), b2.size());
}
