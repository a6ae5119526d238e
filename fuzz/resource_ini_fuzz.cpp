// resource_ini_fuzz.cpp -- libFuzzer target: any INI file through the resource INI reader
// ([sections], key = value lines, comments)
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "resource/inifile.h"

namespace {
const char kPath[] = "/home/disk1/share/conf/test.ini";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzWriteFile(kPath, data, size);
    CIniFile ini;
    ini.Init();
    if (ini.LoadFile(kPath)) {
        static const char* const kNames[] = {"Const", "version", "", "a", "1_001"};
        for (const char* section : kNames) {
            ini.SelectSection(section);
            for (const char* key : kNames) {
                ini.HasKey(section, key);
                ini.GetInt(section, key, 0);
                volatile size_t n = strlen(ini.GetString(nullptr, key, ""));
                (void)n;
            }
        }
    }
    ini.Release();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("sections.ini", "; comment\n[Const]\nversion = 3\n\n[a]\na=b\n  a  =  spaced value  \r\n[1_001]\n");
    WzFuzzSeed("no_section.ini", "key=value\n[open\nx=1");
}
