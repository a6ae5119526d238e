// booklog.h -- the play log: one text file per play, gzipped when the play ends
//
// File "/home/disk1//share/book/qlog_<board>_<stamp>_01.txt": the start stamp, the main board
// id, one line per BookLog_Printf and "END"; closing replaces it by its .gz form.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CBookLog {
public:
    FILE* m_pFile = nullptr;
    char m_szName[1024] = {};
    int32_t m_iPart = 0;
};

void BookLog_Create();
// Deletes the object (an open file is not closed first).
void BookLog_Delete();
// Closes a running log, then starts a new one.
void BookLog_Open();
// Writes "END", closes and compresses the running log.
void BookLog_Close();
// One line (at most 2047 characters) written verbatim; 0 without the object.
int32_t BookLog_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// "!VS <stamp>,<a>,<b>".
void BookLog_WriteVsLine(const char* a, const char* b);
// The own player's record block and the mode line.
void BookLog_WritePlayerRecord(int32_t mode);
// "M" for a non-zero flag, "R" otherwise.
const char* BookLog_SideMark(int32_t flag);

CBookLog* BookLog_Get();
// The system path of the running log ("" when none was started).
const char* BookLog_GetPath();

// Replaces the file at a host path by "<path>.gz" as gzip -f does: the copy is packed into
// "<path>.gz" BOOKLOG_PACKING_SUFFIX, synced and renamed, and only then the text goes, so a stop
// at any point leaves the text or a whole .gz (a cut copy only under the packing name); 0 on
// failure, the text file then stays. The versus logs are packed with it too.
constexpr char BOOKLOG_PACKING_SUFFIX[] = ".tmp";
int32_t BookLog_GzipFile(const std::string& hostPath);

// At start: every text of the book folder that a close packs (play logs "qlog_*.txt" and
// four-player versus logs "vslog2_*.txt") left there by a kill during play or packing is packed
// now, as its close would have, so the uploads send it; the running log is left alone. A versus
// text ("vslog_", "vslog2_") cut by a kill mid-write stands only under its temporary name
// ("<name>.tmp"): it is removed, never packed. The number of texts packed.
int32_t BookLog_PackLeftovers();
