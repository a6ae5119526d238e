// lottery_ini_fuzz.cpp -- libFuzzer target: any text as both bonus-lottery files (main and border,
// delivered copies), then draws of every kind, the pair present and list, and the thresholds
#include <cstdint>
#include <cstring>
#include <string>

#include "displays/chara/costume.h"
#include "fuzz/fuzz_support.h"
#include "screens/items/bonuschance.h"

// Stores one text as both the main and the border file, builds the parameter object from them, and
// runs its draws, pair functions and threshold search. Both files must be in place before the
// object is created. Results are added into a volatile sum so that the compiler has to keep them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWorkDir bin("/run/bin");
    const std::string text(reinterpret_cast<const char*>(data), size);
    WzFuzzWriteFile("/home/disk1/share/costume/zinger_chance35.ini", text);
    WzFuzzWriteFile("/home/disk1/share/costume/zinger_chance_border35.ini", text);
    BonusChance_CreateParam();
    CBonusChanceParam* p = BonusChance_GetParam();
    volatile int32_t sink = 0;
    // Kinds -1 and 9 lie outside the run 0 to 3, so the draw also meets values on either side.
    for (int32_t kind : {-1, 0, 1, 2, 3, 9}) {
        BonusChanceEntry e{};
        p->Draw(&e, kind);
        sink = sink + e.type + e.amount;
    }
    ChrCosPartBlock partner{};
    partner.count = 64;
    for (int32_t i = 0; i < 64; ++i) {
        // With 10 input bytes, ids[9] is data[9] and ids[10] is 10, so the list is full at any
        // input length.
        partner.ids[i] = uint16_t(i < int32_t(size) ? data[i] : i);
    }
    partner.current[0] = 1;
    BonusChanceEntry present{};
    sink = sink + p->DrawPairPresent(&present, &partner);
    ChrCosPartBlock own{};
    p->BuildPairList(&own);
    // The amounts include a negative one, both sides of 200 and the largest int32_t.
    for (int32_t money : {-1, 0, 199, 200, 1999999, 2147483647}) {
        sink = sink + BonusChanceConditionList_FindNext(&p->m_ConditionList, money);
    }
    // Starting at 1 compares neighbours and skips lists of none or one; equal thresholds are
    // accepted.
    for (int32_t i = 1; i < p->m_ConditionList.count; ++i) {
        if (p->m_ConditionList.money[i - 1] > p->m_ConditionList.money[i]) {
            __builtin_trap(); // the thresholds are kept sorted
        }
    }
    BonusChance_DeleteParam();
    return 0;
}

// The border seed lists 300, 100 and -7, so the sorted order checked above is not the file's
// order.
WZ_FUZZ_SEEDS
{
    WzFuzzSeed("main.ini", "[EndCheck]\nflag=1\n[Const]\nversion=2\ndbls_1st=1\ndbls_equip=50\n"
                           "[MoneyList-0000]\nrank-n1=300\nvip-2=7\n[FirstLottery-0000]\nsecond_lottery=A\n"
                           "normal_param=5\nsuper_param=5\npresent_chance=5\n[FirstLottery-0001]\nsecond_lottery=A\n"
                           "present_chance=5\n[A-0000]\ntype=7\nrare=3\nn1=4\nn2=4\n[A-0001]\ntype=6\nrare=5\ns1=3\n"
                           "[A-0002]\ntype=1\nid=1\nd1=5\nn1=1\n");
    WzFuzzSeed("border.ini", "[EndCheck]\nflag=1\n[Const]\nversion=1\nborder=10\n[Condition-0000]\nmoney=300\n"
                             "[Condition-0001]\nmoney=100\n[Condition-0002]\nmoney=-7\n");
    WzFuzzSeed("bad.ini", "[EndCheck]\nflag=1\n[FirstLottery-0000]\nsecond_lottery=\n[-0000]\ntype=99\n"
                          "[MoneyList-0000\n[Condition-0000]\nmoney=x\n");
}
