// nameentrykeys.cpp -- the name entry's keyboard file
#include "screens/entry/nameentrykeys.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/text.h"
#include "host/sysroot.h"
#include "resource/inifile.h"

namespace {

// Fills the fixed buffers of a NameEntryKeyboard from the INI file and answers lookups on them by
// character index. Each value goes through ReadValue, which leaves an empty string for a missing
// key, so a lookup treats a missing value like one that is too short. Page and change-table
// lookups share NameEntryKeyboard_Char and also count the full-width space as no character.
// Lengths come from strlen, so the buffers must stay terminated.
void ReadValue(CIniFile& ini, const char* key, char* buffer, int32_t size)
{
    const char* v = ini.GetString("moji", key, nullptr);
    buffer[0] = '\0';
    if (v != nullptr) {
        WzMisc::UnescapeText(v, buffer, size);
        buffer[size - 1] = '\0';
    }
}

bool IsSpace(const char* c) { return std::memcmp(c, NAMEENTRY_SPACE, 2) == 0; }

} // namespace

int32_t NameEntryKeyboard_Load(NameEntryKeyboard* k, const char* path)
{
    // Cleared before the file is tried, so a failed load leaves no keys from an earlier one.
    std::memset(k, 0, sizeof *k);
    // Opened only to log a missing file apart from one that fails to load.
    if (FILE* f = std::fopen(SysRoot_Path(path).c_str(), "rb")) {
        std::fclose(f);
    } else {
        DebugLog("[CV2Nameentry] %sが開けませんでした", path);
        return 0;
    }
    CIniFile ini;
    if (!ini.LoadShared(path)) {
        DebugLog("[CV2Nameentry]init error from file.");
        return 0;
    }
    DebugLog("[CV2Nameentry]version is %d.", ini.GetInt("Const", "version", 0));
    // Without this section the load still returns 1, with every buffer empty.
    if (ini.FindSection("moji") != nullptr) {
        char key[16];
        for (int32_t d = 0; d < NAMEENTRY_PAGES; ++d) {
            snprintf(key, sizeof key, "key_%d", d);
            ReadValue(ini, key, k->pages[d], NAMEENTRY_PAGE_BYTES);
        }
        for (int32_t d = 0; d < NAMEENTRY_CHANGE_TABLES; ++d) {
            snprintf(key, sizeof key, "sub_%d", d);
            ReadValue(ini, key, k->changes[d], NAMEENTRY_PAGE_BYTES);
        }
        for (int32_t d = 0; d < NAMEENTRY_KANJI_GROUPS; ++d) {
            snprintf(key, sizeof key, "kanji_%02d", d);
            ReadValue(ini, key, k->kanji[d], NAMEENTRY_KANJI_BYTES);
            const int32_t rows = int32_t(std::strlen(k->kanji[d])) / NAMEENTRY_KANJI_ROW_BYTES;
            // Only logs; the text stays whole in its buffer and NameEntryKeyboard_KanjiRows
            // applies the limit.
            if (rows > NAMEENTRY_KANJI_MAX_ROWS) {
                DebugLog("[CV2Nameentry] kanji_%02d: %d rows, %d kept", d, rows, NAMEENTRY_KANJI_MAX_ROWS);
            }
        }
        ReadValue(ini, "number", k->number, NAMEENTRY_NUMBER_BYTES);
    }
    ini.Release();
    return 1;
}

int32_t NameEntryKeyboard_Char(const char* value, int32_t i, char out[3])
{
    out[0] = NAMEENTRY_SPACE[0];
    out[1] = NAMEENTRY_SPACE[1];
    out[2] = '\0';
    // Both bytes must be present: i = 2 needs 6 bytes, so a 5-byte value gives 0.
    if (value == nullptr || i < 0 || int32_t(std::strlen(value)) < 2 * i + 2) {
        return 0;
    }
    out[0] = value[2 * i];
    out[1] = value[2 * i + 1];
    return 1;
}

int32_t NameEntryKeyboard_KeyEnabled(const NameEntryKeyboard& k, int32_t page, int32_t key)
{
    if (page < 0 || page >= NAMEENTRY_PAGES || key < 0 || key >= NAMEENTRY_KEYS) {
        return 0;
    }
    // Tested before the character, so it holds even when the page's value is empty.
    if (page == 4 && key == 10) {
        return 1;
    }
    char c[3];
    return NameEntryKeyboard_Char(k.pages[page], key, c) && !IsSpace(c) ? 1 : 0;
}

int32_t NameEntryKeyboard_Change(const NameEntryKeyboard& k, int32_t table, int32_t key, char out[3])
{
    if (table < 0 || table >= NAMEENTRY_CHANGE_TABLES) {
        // The null value makes this write the full-width space, so out is filled on failure too.
        NameEntryKeyboard_Char(nullptr, 0, out);
        return 0;
    }
    return NameEntryKeyboard_Char(k.changes[table], key, out) && !IsSpace(out) ? 1 : 0;
}

int32_t NameEntryKeyboard_KanjiRows(const NameEntryKeyboard& k, int32_t group)
{
    if (group < 0 || group >= NAMEENTRY_KANJI_GROUPS) {
        return 0;
    }
    // The division drops a partial row: 98 bytes give 4 rows, 100 give 5.
    const int32_t rows = int32_t(std::strlen(k.kanji[group])) / NAMEENTRY_KANJI_ROW_BYTES;
    return rows > NAMEENTRY_KANJI_MAX_ROWS ? NAMEENTRY_KANJI_MAX_ROWS : rows;
}
