// touchact_ini_fuzz.cpp -- libFuzzer target: any touchact35.ini as the delivered table (the load
// over a shipped one, a forced reload, every record's lookup and the selection built from it)
#include <cstdint>
#include <cstring>

#include "displays/widgets/touchreaction.h"
#include "fuzz/fuzz_support.h"
#include "tools/devdata/tabledata.h"

// Puts a generated table at the data path and the raw input at the share path, both before the
// manager is created. The record count is checked first because the later loops index the entries
// by it. The selection is built while the manager still exists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWorkDir cwd("/home/disk1/run/bin");
    WzFuzzWriteFile("/home/disk1/data/touchact/touchact35.ini", wzdev::TouchActIni(1));
    WzFuzzWriteFile("/home/disk1/share/touchact/touchact35.ini", data, size);
    TouchReaction_Create();
    CTouchReactionCustomDataMgr* m = TouchReaction_GetMgr();
    m->Reload(1);
    if (m->m_iCount < 0 || m->m_iCount > TOUCHACT_MAX) {
        __builtin_trap();
    }
    for (int32_t i = 0; i < m->m_iCount; i++) {
        const TouchActRecord& r = m->m_Entries[i];
        if (strnlen(r.motion, sizeof r.motion) == sizeof r.motion ||
            strnlen(r.sceneData, sizeof r.sceneData) == sizeof r.sceneData) {
            __builtin_trap(); // every name terminated within its field
        }
        m->Find(r.id);
    }
    TouchActSelection sel;
    TouchActSelection_Clear(&sel);
    for (int32_t s = 0; s < 4; s++) {
        for (int32_t k = 0; k < TOUCHACT_OWN_SLOTS; k++) {
            // Spreads the loaded ids over the slots, wrapping at the count: with 4 records, s = 1
            // and k = 0 take entry 6 % 4 = 2. An empty table would mean a modulo by zero, so the
            // input size serves as the id.
            sel.ids[s][k] = m->m_iCount > 0 ? m->m_Entries[(s * 6 + k) % m->m_iCount].id : int32_t(size);
        }
        sel.male[s] = s & 1;
    }
    TouchActSelection_Build(&sel);
    TouchReaction_Delete();
    return 0;
}

// The last seed has no EndCheck section, unlike the walk seed, whose numbered sections are
// interrupted by a foreign one.
WZ_FUZZ_SEEDS
{
    WzFuzzSeed("touchact35.ini", wzdev::TouchActIni(3));
    WzFuzzSeed("walk.ini", "[Const]\nversion=2\n[TouchAct-0000]\nid=3\nvbe=fx\nact_type=5\nsex=1\n"
                           "[TouchAct-0001]\nsound1=4\nsound_timing1=9\n[Other]\n[TouchAct-0002]\nid=9\n"
                           "[EndCheck]\nflag=1\n");
    WzFuzzSeed("broken.ini", "[Const]\nversion=2\n[TouchAct-0000]\nid=3\nact_type=9\n");
}
