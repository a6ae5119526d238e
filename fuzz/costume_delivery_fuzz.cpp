// costume_delivery_fuzz.cpp -- libFuzzer target: any text as costume_delivery35.ini, read section by
// section and run through the delivery check (no package on the scratch root: nothing is unpacked)
#include <cstdint>
#include <string>

#include "displays/chara/costume.h"
#include "displays/chara/costumedelivery.h"
#include "fuzz/fuzz_support.h"
#include "resource/inifile.h"

// Drives the costume delivery settings twice from the same bytes: once parsed directly from
// memory, section by section, and once from the file on the scratch root through the costume
// manager's check. The file has to be written before the manager runs, and the manager is created
// and destroyed within each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(COSTUME_DELIVERY_INI, data, size);
    // c_str() below ends at the first zero byte, so the direct parse may see less than the file
    // holds.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CIniFile ini;
    if (ini.LoadText(text.c_str()) != 0) {
        for (const char* section : {"Base", "Current", "Const"}) {
            const CostumeDeliverySection s = CostumeDelivery_ReadSection(&ini, section);
            // The volatile sum keeps the compiler from dropping the reads of the section's fields.
            volatile int32_t sink = s.valid + s.version + s.startDate + s.releaseTime;
            (void)sink;
        }
    }
    ChrCosMgr_Create();
    CostumeDelivery_Reset();
    ChrCosMgr_CheckAndRequest();
    ChrCosMgr_Destroy();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("delivery.ini", "[Const]\nforce_dl=0\n[Base]\ncostumever=5\nstart=20260101 0000\n"
                               "release=20260101 1000\n[Current]\ncostumever=6\nstart=20270101 0000\nrelease=\n");
    WzFuzzSeed("force.ini", "[Const]\nforce_dl=1\n[Base]\ncostumever=0\n[Current]\ncostumever=9999\nstart=x y\n");
    WzFuzzSeed("bad.ini", "[Base]\ncostumever=-3\nstart=20261301 2460 7\nrelease=99999999\n");
}
