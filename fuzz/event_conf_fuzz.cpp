// event_conf_fuzz.cpp -- libFuzzer target: any event configuration "<name>.conf" (the read into a
// listed record, a patch read over the ready one, the table accessors over what it made)
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/events/eventparam.h"

namespace {
// Aborts unless a zero byte lies within the first size bytes. strnlen returns size itself when it
// finds none, so n >= size means an unterminated field, and it reads no further than size even
// then. The volatile keeps the compiler from dropping the read.
void Terminated(const char* text, size_t size)
{
    volatile size_t n = strnlen(text, size);
    if (n >= size) {
        __builtin_trap();
    }
}
} // namespace

// One input drives a whole record: the bytes become the conf file, the record is filled from it
// twice, then its fields and table accessors are read back. The accessors' results are mostly
// dropped, since the point is that they survive whatever tables the file produced.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    const char* path = "/home/disk1//share/event/ev.conf";
    WzFuzzWriteFile(path, data, size);
    CEventParam e;
    // Name and state are set before the first ReadConf, which is meant to start from a listed
    // record. The second call then meets the state and values the first one left, which takes the
    // reader down its other path.
    strcpy(e.m_szName, "ev");
    e.m_iState = CEventParam::LISTED;
    e.ReadConf(path);
    e.ReadConf(path);
    const EventConf& c = e.m_Conf;
    Terminated(c.title, sizeof c.title);
    Terminated(c.message, sizeof c.message);
    Terminated(c.detail, sizeof c.detail);
    Terminated(c.mailmes, sizeof c.mailmes);
    for (int32_t i = 0; i < 5; ++i) {
        Terminated(c.titledds[i], sizeof c.titledds[i]);
        Terminated(c.getMes[i], sizeof c.getMes[i]);
    }
    // Floors run -1, 6, 13 and so on to exactly 1000 (-1 + 7 * 143), so both a negative and a
    // large floor are asked for. The step is odd, so f & 1 alternates 1, 0, 1 and both values of
    // that argument are used.
    for (int32_t f = -1; f <= 1000; f += 7) {
        e.GetFloorEvent(f);
        e.GetFloorItem(f, f & 1, nullptr, nullptr);
        if (const char* t = e.GetFloorItemText(f, 1)) {
            Terminated(t, 256);
        }
    }
    // Starts one below zero so that a negative index reaches each of these lookups too.
    for (int32_t a = -1; a <= 5; ++a) {
        e.GetQuizTypeRatio(a);
        e.GetGenreRatio(a);
        e.GetQueLvRatio(a, a);
        e.GetVsComWinFloors(a);
    }
    e.IsOpen();
    e.PickTargetPref();
    return 0;
}

// The first seed's type lines end in 13, 18 and 4 for rows of as many values, while its FloorEvent
// row has six values under a 9. The second seed goes further, with three values under 99.
WZ_FUZZ_SEEDS
{
    WzFuzzSeed("ev.conf", "[Const]\nversion = 2\nid = 300\nname = Tower\nstart = 20261201\nend = 20261231\n"
                          "entry = 1000 2500\ntitledds0 = a.dds\nmessage0 = one\\ntwo\ntgtarea = 13 48 59\n"
                          "needtitle = 123\nmailflg = 1\nmailmes0 = m\nget1lim = 50\nget1mes0 = g\n"
                          "[QuizNum_Tbl]\ntype = 0 1 13\n0 = 5 5 5 5 5 5 5 5 5 5 5 5 5\n"
                          "[GenreRatio_Tbl]\ntype = 0 5 18\n0 = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n"
                          "[item_Tbl]\ntype = 0 10 4\n0 = 3 44 4 55\n[item_mesTbl]\nb20_1 = hat\n"
                          "[FloorEvent]\ntype = 0 300 9\n19 = 1 100 10 1 0 0\n");
    WzFuzzSeed("badid.conf", "[Const]\nid = 63\n[vscom_Tbl]\ntype = 0 99 99\n0 = 1 2 3\n");
}
