// msgbox_fuzz.cpp -- libFuzzer target: any message definition file (dialog35.ini, delivered to the
// cabinet) through the message-box manager: its version, each numbered message and the filling of
// its text with arguments
//
// Input: the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/dialog/sysdialog.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzWriteFile(SYSDIALOG_DELIVERED_INI, data, size);
    SysDiaMgr mgr(nullptr);
    SysDiaMgr_LoadIni(&mgr);
    for (int kind = 1; kind <= 2; ++kind) {
        for (int number : {0, 1, 2, 35, 999}) {
            const SysDiaDefinition* def = SysDiaMgr_FindMessage(&mgr, kind, number);
            if (def == nullptr) {
                continue;
            }
            const SysDiaArg args[] = {{"text", 0}, {nullptr, -12345}, {"", 0}};
            for (int room : {1, 8, 1024}) {
                char* out = static_cast<char*>(malloc(size_t(room)));
                SysDialog_FormatMessage(out, room, def->message, args, 3);
                if (memchr(out, '\0', size_t(room)) == nullptr) {
                    abort();
                }
                free(out);
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("dialog35.ini", "[Const]\nversion=2\ntouchskipmin=3\n"
                               "[1_001]\nid=1\ntype=1\nselect=0\ntime=10\nmessage=Insert %s\\ncredits: %d (100%%)\n"
                               "[2_035]\nid=35\ntype=2\nsp=1\nbright=1\nmessage=Heading\\nbody %S %d %x\n");
}
