// resource_ini_fuzz.cpp -- libFuzzer target: any INI file through the resource INI reader (a load,
// every lookup, the field splitter over each value, the standalone value read)
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "resource/inifile.h"

namespace {
// The load and the standalone read at the end share this path, so both see the same bytes.
const char kPath[] = "/home/disk1/share/conf/test.ini";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(kPath, data, size);
    // Each name is used both as a section and as a key, which gives 25 pairs; the empty name is
    // one of them.
    static const char* const kNames[] = {"Const", "version", "", "a", "1_001"};
    CIniFile ini;
    if (ini.LoadFile(kPath)) {
        for (const char* section : kNames) {
            // GetString below is given no section name, so a section is selected first.
            ini.SelectSection(section);
            for (const char* key : kNames) {
                ini.HasKey(section, key);
                ini.GetInt(section, key, 0);
                ini.GetLong(section, key, 0, 16);
                // strlen walks the value up to its terminator, so a missing one shows as a read
                // out of bounds; the volatile result keeps the call from being optimised away.
                volatile size_t n = strlen(ini.GetString(nullptr, key, ""));
                (void)n;
            }
        }
        CIniList list;
        // Walking by index reaches the sections and keys whose names are not in kNames.
        for (int32_t i = 0; i < ini.GetSectionCount(); i++) {
            for (int32_t j = 0; j < ini.GetKeyCountAt(i); j++) {
                const CIniKey* k = ini.GetKeyAt(i, j);
                list.Split(k->m_pValue, ' ');
                // The loop goes one past the last field: with 3 fields, index 3 asks for a field
                // that is not there.
                for (int32_t f = 0; f <= list.GetCount(); f++) {
                    volatile size_t n = strlen(list.GetText(f, ""));
                    (void)n;
                }
            }
        }
    }
    ini.Release();
    char out[32];
    for (const char* section : kNames) {
        // out is looked at only after a successful read, as nothing else fills it; the longest
        // text that fits is 31 bytes and the terminator.
        if (CIniFile::ReadValue(kPath, section, "version", out, sizeof(out)) && strlen(out) >= sizeof(out)) {
            __builtin_trap();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("sections.ini", "; comment\n[Const]\nversion = 3\n\n[a]\na=b\n  a  =  spaced value  \r\n[1_001]\n");
    WzFuzzSeed("no_section.ini", "key=value\n[open\nx=1");
    WzFuzzSeed("quotes.ini", "[Const]\nq=\" x \"\ne=\"\"\nl=1 2  3|4\n\x83\x3d=sjis\n");
}
