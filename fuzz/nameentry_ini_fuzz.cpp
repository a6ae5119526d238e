// nameentry_ini_fuzz.cpp -- libFuzzer target: any nameentry.ini as the name entry's keyboard file
// (the load, then every key, change and kanji row query over the buffers it filled)
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "screens/entry/nameentrykeys.h"

namespace {
constexpr char kFile[] = "/data/nameentry/nameentry.ini";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(kFile, data, size);
    static NameEntryKeyboard k;
    NameEntryKeyboard_Load(&k, kFile);
    // Every buffer stays terminated within its room.
    for (const auto& page : k.pages) {
        if (memchr(page, 0, sizeof page) == nullptr) {
            __builtin_trap();
        }
    }
    for (const auto& group : k.kanji) {
        if (memchr(group, 0, sizeof group) == nullptr) {
            __builtin_trap();
        }
    }
    char c[3];
    volatile int32_t sum = 0;
    for (int32_t page = 0; page < NAMEENTRY_PAGES; ++page) {
        for (int32_t key = 0; key < NAMEENTRY_KEYS; ++key) {
            sum = sum + NameEntryKeyboard_KeyEnabled(k, page, key);
        }
    }
    for (int32_t t = 0; t < NAMEENTRY_CHANGE_TABLES; ++t) {
        for (int32_t key = 0; key < NAMEENTRY_KEYS; ++key) {
            sum = sum + NameEntryKeyboard_Change(k, t, key, c);
        }
    }
    for (int32_t g = 0; g < NAMEENTRY_KANJI_GROUPS; ++g) {
        const int32_t rows = NameEntryKeyboard_KanjiRows(k, g);
        if (rows > NAMEENTRY_KANJI_MAX_ROWS) {
            __builtin_trap();
        }
        for (int32_t i = 0; i < rows * 10 + 10; ++i) {
            sum = sum + NameEntryKeyboard_Char(k.kanji[g], i, c);
        }
    }
    for (int32_t d = 0; d < 10; ++d) {
        sum = sum + NameEntryKeyboard_Char(k.number, d, c);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("nameentry.ini", "[Const]\nversion=1\n[moji]\nkey_0=\x82\xA0\x82\xA2\x81\x40\x82\xA4\nsub_0=\x82\xAA\n"
                                "kanji_00=\x88\x9F\x88\x9F\x88\x9F\x88\x9F\x88\x9F\x88\x9F\x88\x9F\x88\x9F\x88\x9F"
                                "\x88\x9F\x88\x9F\nnumber=\x82\x4F\x82\x50\n");
    WzFuzzSeed("escapes.ini", "[moji]\nkey_4=\\\\\\n\\c\x81\x40\nnumber=\\");
    WzFuzzSeed("empty.ini", "");
}
