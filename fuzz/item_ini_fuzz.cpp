// item_ini_fuzz.cpp -- libFuzzer target: any text as the item catalogue (shipped and delivered
// copies) and as the delivery list, then every lookup over what the manager read: entries by type
// and index (outside the catalogue too), versions, the seats' parts, expiry and the earned list
#include <cstdint>
#include <cstring>
#include <string>

#include "displays/widgets/itemmgr.h"
#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWorkDir bin("/run/bin");
    const std::string text(reinterpret_cast<const char*>(data), size);
    WzFuzzWriteFile("/data/table/item35.ini", text);
    WzFuzzWriteFile("/home/disk1/share/table/item35.ini", text);
    PnTaskSystem system;
    new_ItemMgr(new PnTask(&system));
    volatile size_t sink = 0;
    CItemData d;
    for (int32_t type = -1; type <= 5; ++type) {
        for (int32_t index : {-1, 0, 1, 7, 199, 522, 1023, 1024, 70000}) {
            if (ItemMgr_GetItem(&d, type, index)) {
                sink = sink + strnlen(d.name, sizeof d.name) + strnlen(d.comment, sizeof d.comment) +
                       strnlen(d.image, sizeof d.image) + size_t(d.deadline);
            }
        }
        sink = sink + size_t(ItemMgr_GetMaxIndex(type));
    }
    sink = sink + size_t(ItemMgr_GetTableVersion(0) + ItemMgr_GetTableVersion(1) + ItemMgr_CheckTableVersion(3));
    CItemData parts[ITEMMGR_TYPES];
    ItemMgr_GetEquipItem(parts, nullptr);
    ItemMgr_CheckDeadLine();
    CItemData list[ITEMMGR_LIST];
    ItemMgr_GetItemList(list);
    delete_ItemMgr();
    system.SweepKilled();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("item35.ini", "[Const]\nversion=3\n[Type0-0000]\nname=N\nimage=t0\n[Type2-0001]\nname=B\n"
                             "comment=a\\nb\\\\c\nget=2\nget_type=4\ndeadline=20261231\n[Type4-0522]\nname=W\n");
    WzFuzzSeed("bad.ini", "[Const]\nversion=-1\n[Type9-0001]\nname=x\n[Type0-1024]\n[Type0-0003\nname\n");
}
