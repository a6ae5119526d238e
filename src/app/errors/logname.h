// logname.h -- outside text (place id, board id) made safe as one part of a log file name
#pragma once

#include <string>

// Every character but letters, digits, '-' and '_' becomes '_', so "/" and ".." cannot leave the
// log folder; an empty or null text gives "".
inline std::string LogName_Part(const char* text)
{
    std::string out;
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; p++) {
        char c = *p;
        bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        out += keep ? c : '_';
    }
    return out;
}
