// infobar_fuzz.cpp -- libFuzzer target: any text as the information bar's messages (infobar35.ini);
// at most 16 messages of one type, the current one among them, each text terminated
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "screens/notices/infobar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/info//infobar35.ini", data, size);
    CInfobar bar;
    if (bar.m_iCount < 0 || bar.m_iCount > INFOBAR_MESSAGES || (bar.m_iCount > 0 && bar.m_iCurrent >= bar.m_iCount)) {
        __builtin_trap();
    }
    for (int32_t i = 0; i < bar.m_iCount; ++i) {
        if (memchr(bar.m_aText[i], 0, INFOBAR_TEXT_BYTES) == nullptr || bar.m_aType[i] != bar.m_aType[0]) {
            __builtin_trap();
        }
    }
    return 0;
}
