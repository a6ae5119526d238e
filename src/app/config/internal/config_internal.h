// config_internal.h -- what the configuration manager's source files share (not for callers)
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/config/configmgr.h"

// ---- classification and counting helpers (counters.cpp) ----
struct ConfigClassification {
    int32_t league; // 0..5
    int32_t age;    // 0..19
    int32_t area;   // 0..15
    int32_t matchingCounter;
    int32_t resultShown;
    int32_t countQuizKind;       // the genre select's quiz kind, -1 none
    int32_t freeContinueRevenge; // the last free continue was the revenge's
};
ConfigClassification& ConfigMgr_Classification();
// From the own player: league group and area, and the age class when asked (defaults without one).
void ConfigMgr_RefreshClassification(bool withAge);
// The local hour, 0 for 24 or more.
int32_t ConfigMgr_Hour();
bool ConfigMgr_NoLocalEvent();
// The current-day record, or null without a manager.
BookkeepingData* ConfigMgr_Book();
void ConfigMgr_ResetCounters();

// ---- bookkeeping file (bookfile.cpp) ----
constexpr size_t BOOK_TEXT_SIZE = 32768;
constexpr size_t BOOK_OUT_SIZE = 36864;
constexpr size_t BOOK_PIECE_SIZE = 1300;
constexpr const char* BOOK_FOLDER = "/home/disk1//share/book/";
void Bookkeeping_ResetState();
// The report text of a record and its extension (null: none) into a zeroed buffer of
// BOOK_TEXT_SIZE; false on overflow.
bool Bookkeeping_BuildText(const BookkeepingData* record, const BookkeepingExtData* ext, int32_t kind,
                           const ConfigTime& now, char* text);
// Writes data in pieces of BOOK_PIECE_SIZE; true when every piece was written.
bool Bookkeeping_WritePieces(const char* boardId, int32_t kind, const uint8_t* data, size_t size);
// The board id as it may stand in a file name: nothing but letters, digits, '-', '_' and '.'.
void Bookkeeping_FileNamePart(const char* id, char* out, size_t size);
// Delay state of the daily (0) and temporary (1) file: length in ms, 0 = not armed.
int64_t Bookkeeping_DelayLength(int which);
// Makes one report; true when it reached the book folder whole.
bool Bookkeeping_MakeFileChecked(CConfigMgr* mgr, int32_t kind);
