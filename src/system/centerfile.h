// centerfile.h -- the store master's centre file "/var/spool/wzserv_master/center"
//
// Written by the LIVE cabinet's login from the service's setinfo answer, read by the store master
// and by the LIVE's content tasks. Text, one "key=value" line each (LF or CR LF):
//   center=<address>      the centre's web server (download lists)
//   deliver=<host>        the delivery host (download instructions)
//   match=<host>:<port>   the centre's match server       } the store master's
//   battle=<host>:<port>  the centre's battle server      } upstream
//   data=<host>:<port>    the centre's player-data server } links
// A key is 1-31 of [a-z0-9_], a value 0-63 printable ASCII characters; at most 32 lines and
// CENTER_FILE_MAX bytes. Keys not listed are kept for the store master. Anything else (an empty
// or overlong line, a control byte, no '=') makes the whole file unusable.
#pragma once

#include <cstddef>

constexpr size_t CENTER_FILE_MAX = 4096;
constexpr int CENTER_FILE_LINES = 32;
constexpr int CENTER_KEY_MAX = 31;
constexpr int CENTER_VALUE_MAX = 63;
extern const char kCenterFilePath[];

struct CenterFile {
    int count = 0;
    char keys[CENTER_FILE_LINES][CENTER_KEY_MAX + 1] = {};
    char values[CENTER_FILE_LINES][CENTER_VALUE_MAX + 1] = {};
    // The value of a key, or null.
    const char* Find(const char* key) const;
};

// true with the lines in *out when the text is a usable centre file.
bool CenterFile_Parse(const char* text, size_t length, CenterFile* out);
