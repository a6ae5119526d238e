// nameentrykeys.h -- the name entry's keyboard file "../../data/nameentry/nameentry.ini": the five
// keyboard pages, the six change tables (voiced, semi-voiced and small forms), the sixty kanji
// groups and the birthday keypad's digit glyphs, all two-byte Shift-JIS characters
//
//   [Const] version=N       only logged
//   [moji]  key_0 .. key_4  page d: 60 keys in column order (key k: column k / 5, row k mod 5)
//           sub_0 .. sub_5  change table t: the variant of key k of page t mod 2, for change key t / 2
//           kanji_00 .. 59  group d: ten characters a row (20 bytes)
//           number          the glyphs of the digits 0-9
//
// "　" (0x81 0x40) marks a key or cell that is not used; past a value's end every key is "　".
// Values pass through WzMisc::UnescapeText, bounded by their buffers.
#pragma once

#include <cstdint>

constexpr int32_t NAMEENTRY_PAGES = 5;
constexpr int32_t NAMEENTRY_CHANGE_TABLES = 6;
constexpr int32_t NAMEENTRY_KANJI_GROUPS = 60;
constexpr int32_t NAMEENTRY_KEYS = 60;          // keys of a page
constexpr int32_t NAMEENTRY_PAGE_BYTES = 512;   // a page's and a change table's buffer
constexpr int32_t NAMEENTRY_KANJI_BYTES = 2048; // a kanji group's buffer
constexpr int32_t NAMEENTRY_NUMBER_BYTES = 32;
constexpr int32_t NAMEENTRY_KANJI_ROW_BYTES = 20;
constexpr int32_t NAMEENTRY_KANJI_SHOWN_ROWS = 5; // the list shows five rows
// The list scrolls through 64 positions (its knob and band rectangles): a group's rows are
// counted up to 67, the last scroll position being the rows less four.
constexpr int32_t NAMEENTRY_SCROLL_POSITIONS = 64;
constexpr int32_t NAMEENTRY_KANJI_MAX_ROWS = NAMEENTRY_SCROLL_POSITIONS + NAMEENTRY_KANJI_SHOWN_ROWS - 2;
constexpr char NAMEENTRY_INI[] = "../../data/nameentry/nameentry.ini";
constexpr char NAMEENTRY_SPACE[] = "　"; // the full-width space: an unused key

struct NameEntryKeyboard {
    char pages[NAMEENTRY_PAGES][NAMEENTRY_PAGE_BYTES];
    char changes[NAMEENTRY_CHANGE_TABLES][NAMEENTRY_PAGE_BYTES];
    char kanji[NAMEENTRY_KANJI_GROUPS][NAMEENTRY_KANJI_BYTES];
    char number[NAMEENTRY_NUMBER_BYTES];
};

// Reads the file into the buffers (emptied first); 0 with every buffer empty when the file is
// missing or unreadable.
int32_t NameEntryKeyboard_Load(NameEntryKeyboard* keyboard, const char* path);

// Character i (two bytes) of a value into out (three bytes, terminated): 1, or 0 with "　" when
// the value has no such character.
int32_t NameEntryKeyboard_Char(const char* value, int32_t i, char out[3]);
// A key of a page is enabled when its character is not "　" (key 10 of page 4 always is).
int32_t NameEntryKeyboard_KeyEnabled(const NameEntryKeyboard& keyboard, int32_t page, int32_t key);
// The variant of key k through change table t ("　": none); 1 when there is one.
int32_t NameEntryKeyboard_Change(const NameEntryKeyboard& keyboard, int32_t table, int32_t key, char out[3]);
// The full rows of a kanji group (its length / 20), at most NAMEENTRY_KANJI_MAX_ROWS.
int32_t NameEntryKeyboard_KanjiRows(const NameEntryKeyboard& keyboard, int32_t group);
