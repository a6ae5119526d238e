// databank_index_fuzz.cpp -- libFuzzer target: the data-bank index reader. The first byte picks the
// file the rest becomes: even, the main index "wzbininfo.bin"; odd, bank "a"'s own index beside a
// good main index. Every lookup runs over what was read.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "fuzz/fuzz_support.h"
#include "resource/databank.h"
#include "tools/databank/bankwriter.h"

namespace {

// Describes two small banks from which the valid index files are made. Each input replaces one of
// the two files while the other stays valid, so a damaged file is read beside a good one. The
// target then initializes the manager, runs the lookups and tears everything down again, so the
// next input starts from a new queue and a new read of the index.
wzbank::Drive SeedDrive()
{
    wzbank::Drive d;
    wzbank::Bank& a = d.AddBank("a", 3);
    a.Add("a/TEX/t", "HTEX", {1, 2, 3, 4});
    a.Add("a/PXC/c", "HPXC", {0, 0, 0, 0});
    a.values = {{"v", 4}};
    a.objects = {"obj"};
    d.AddBank("b", 0).Add("b/VBD/s", "VBDA", {9});
    d.common = {0};
    d.values = {{"main", 1}};
    return d;
}

// Takes a bare file name and puts it under /data/, the directory that the data+ device is assigned
// to.
void Write(const char* name, const std::vector<uint8_t>& bytes)
{
    WzFuzzWriteFile((std::string("/data/") + name).c_str(), bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Only the file server is set up once; the queue and the manager are rebuilt for every input.
    static bool once = [] {
        WzFuzzSetup();
        VqFileServerCreate();
        VqFileServerAssign("data+", VQFS_DEVICE_HOST, (WzFuzzSetup() + "/data/").c_str(), VQFS_MODE_STD);
        return true;
    }();
    (void)once;
    // The selector byte must exist before data[0] is read.
    if (size < 1) {
        return 0;
    }
    const wzbank::Drive d = SeedDrive();
    const std::vector<uint8_t> input(data + 1, data + size);
    // Only the lowest bit counts: 0 or 2 fuzzes the main index, 1 or 3 bank a's index. The
    // selector itself is not part of the file.
    if (data[0] & 1) {
        Write("wzbininfo.bin", wzbank::MainIndex(d));
        Write("wzbininfo_a.bin", input);
    } else {
        Write("wzbininfo.bin", input);
        Write("wzbininfo_a.bin", wzbank::BankIndex(d.banks[0]));
    }
    DataBankMgr_CreateQueue();
    DataBankMgr_Init();
    // Goes from -1 up to the count, one step outside the table on either side.
    for (int32_t i = -1; i <= DataBankMgr_GetBankCount(); i++) {
        DataBankMgr_GetBankGroup(i);
        DataBankMgr_GetBankModelFlag(i);
        volatile const char* n = DataBankMgr_GetBankName(i);
        (void)n;
    }
    for (int32_t s = -1; s <= DataBankMgr_GetCommonTexCount(); s++) {
        DataBankMgr_GetCommonTexBank(s);
    }
    int32_t bank = 0, entry = 0, value = 0;
    DataBankMgr_FindEntry("a/TEX/t", &bank, &entry);
    // The same entry name as above with its letter case changed.
    DataBankMgr_GetTex("A/tex/T");
    DataBankMgr_GetAnimIndex("v");
    DataBankMgr_GetAnimIndexInBank("a", "main");
    DataBankMgr_FindObjectName("obj", &bank, &value);
    DataBankMgr_FindEntryName("b/VBD/s");
    // This target writes no bank file, so the request concerns a bank known from the index alone.
    DataBankMgr_ReqLoad("a", 0, 0);
    DataBankMgr_ReqFreeAll();
    // The manager is finished before its queue is destroyed, the reverse of the setup order.
    DataBankMgr_Final();
    DataBankMgr_DestroyQueue();
    return 0;
}

// Each seed is a valid index with its selector byte put in front: 0 for the main index, 1 for bank
// a's.
WZ_FUZZ_SEEDS
{
    const wzbank::Drive d = SeedDrive();
    std::vector<uint8_t> main = wzbank::MainIndex(d);
    main.insert(main.begin(), 0);
    WzFuzzSeed("main.bin", main.data(), main.size());
    std::vector<uint8_t> bank = wzbank::BankIndex(d.banks[0]);
    bank.insert(bank.begin(), 1);
    WzFuzzSeed("bank_a.bin", bank.data(), bank.size());
}
