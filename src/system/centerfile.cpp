// centerfile.cpp -- the centre file's parser
#include "system/centerfile.h"

#include <cstring>

// Turns the centre file's text into fixed-size key and value tables and looks values up by key.
// CenterFile_Parse empties the caller's object, then walks the text line by line and gives up at
// the first bad line, so the tables count only when it returned true.
const char kCenterFilePath[] = "/var/spool/wzserv_master/center";

namespace {

bool IsKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }
bool IsValueChar(char c) { return c >= 0x20 && c < 0x7F; }

} // namespace

// Keys match exactly, and the first of two equal keys wins because the parser stores duplicates
// unchecked. The pointer leads into this object.
const char* CenterFile::Find(const char* key) const
{
    for (int i = 0; i < count; ++i) {
        if (strcmp(keys[i], key) == 0) {
            return values[i];
        }
    }
    return nullptr;
}

bool CenterFile_Parse(const char* text, size_t length, CenterFile* out)
{
    *out = CenterFile();
    if (text == nullptr || length > CENTER_FILE_MAX) {
        return false;
    }
    size_t at = 0;
    while (at < length) {
        size_t end = at;
        while (end < length && text[end] != '\n') {
            ++end;
        }
        size_t stop = end;
        if (stop > at && text[stop - 1] == '\r') {
            --stop;
        }
        const char* eq = static_cast<const char*>(memchr(text + at, '=', stop - at));
        if (out->count == CENTER_FILE_LINES || eq == nullptr) {
            return false;
        }
        const size_t keyLength = size_t(eq - (text + at));
        // In "center=ab" at offset 0, '=' is at 6 and stop is 9, so the value has 9 - 6 - 1 = 2
        // characters.
        const size_t valueLength = stop - size_t(eq - text) - 1;
        if (keyLength == 0 || keyLength > size_t(CENTER_KEY_MAX) || valueLength > size_t(CENTER_VALUE_MAX)) {
            return false;
        }
        for (size_t i = 0; i < keyLength; ++i) {
            if (!IsKeyChar(text[at + i])) {
                return false;
            }
        }
        for (size_t i = 0; i < valueLength; ++i) {
            if (!IsValueChar(eq[1 + i])) {
                return false;
            }
        }
        // No terminator is copied: the reset zeroed the tables, and the length limits leave each
        // entry's last byte untouched.
        memcpy(out->keys[out->count], text + at, keyLength);
        memcpy(out->values[out->count], eq + 1, valueLength);
        ++out->count;
        at = end + 1;
    }
    return true;
}
