// costume_ini_fuzz.cpp -- libFuzzer target: any costume35.ini as the delivered catalogue (the load,
// a reload, every lookup family over the tables it made, the names of the parts it lists)
#include <cstdint>
#include <cstring>

#include "displays/chara/chrnames.h"
#include "displays/chara/costume.h"
#include "fuzz/fuzz_support.h"

// Loads the input as the delivered costume catalogue, then queries the resulting tables by index,
// including indices just outside them. The same bytes also serve as a character record, so naming
// and costume changes run on arbitrary part ids against that catalogue. The manager lives for one
// input only, so no table carries over to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(CHRCOS_DELIVERED_INI, data, size);
    ChrCosMgr_Create();
    ChrCosMgr_Reload();
    char name[256];
    const int32_t n = ChrCosMgr_GetCostumeCount();
    // Runs from -1 to n inclusive, so the lookups also get one index below and one above the
    // table. With two costumes that is -1, 0, 1, 2.
    for (int32_t i = -1; i <= n; i++) {
        ChrCosMgr_GetCostumePairIndex(i, 0);
        ChrCosMgr_IsCostumeForSex(i, 255);
        ChrCosMgr_IsCostumePair(i, 0);
        // The entry is dereferenced for its id here, so only valid indices may pass.
        if (i >= 0 && i < n) {
            ChrMgr_GetPartTextureName(name, 0, ChrCosMgr_GetCostumeByIndex(i)->id, 1);
            ChrMgr_GetPartModelName(name, 1, ChrCosMgr_GetCostumeByIndex(i)->id);
        }
    }
    for (int32_t i = 0; i < ChrCosMgr_GetAccessoryCount(); i++) {
        const AccessoryEntry* a = ChrCosMgr_GetAccessoryByIndex(i);
        ChrMgr_GetPartTextureName(name, 1, a->id, 0);
        // rst0 can be null, so it is tested before the flag is read; volatile keeps that read.
        volatile int32_t v = a->rst0 != nullptr ? a->rst0->flag : 0;
        (void)v;
    }
    for (int32_t i = -1; i <= ChrCosMgr_GetHeadCount(); i++) {
        ChrCosMgr_GetHeadPairIndex(i, 1);
        ChrCosMgr_GetHandPairIndex(i, 1);
        ChrCosMgr_GetGlassPairIndex(i, 1);
    }
    CICCardChrData record{};
    // A short input leaves the tail of the record zero, and a long one is cut to the record's
    // size.
    memcpy(&record, data, size < sizeof(record) ? size : sizeof(record));
    for (int32_t k = 0; k < CHR_FILE_KINDS; k++) {
        ChrMgr_GetAvatarPartName(name, k, &record);
    }
    ChrCosMgr_GetCostumeIndexOfChrData(&record);
    // The id stays within 1000 to 1999 and the last argument is 0 or 1: a 2345-byte input gives
    // 1345 and 1.
    ChrCosMgr_ApplyCostume(&record, 1000 + int32_t(size % 1000), int32_t(size & 1));
    ChrCosMgr_Destroy();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("costume35.ini", "[Const]\nversion=2\ndeliver_ver=3\nmobile_mode=release\n"
                                "[Costume-0000]\nid=1000\nsex=-1\ntype=1\npair_id=1\n"
                                "[Costume-0001]\nid=1001\nsex=1\ntype=1\npair_id=1\n"
                                "[AccessoryOutput-0000]\nid=1\nn0=3\nc0=4\n"
                                "[Accessory-0000]\nid=2000\nabefilename=acc\nrst0_id=1\nm1_id=9\n"
                                "[Head-0000]\nid=5000\nsex=0\npair_id=2\n[Hand-0000]\nid=6000\n"
                                "[Glass-0000]\nid=7000\n[EndCheck]\nflag=1\n");
    WzFuzzSeed("cut.ini", "[Const]\nversion=2\n[Costume-0000]\nid=1000\n");
}
