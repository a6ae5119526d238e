// debuglog.h -- the game's diagnostic line writer and its bounded formatted print
#pragma once

#include <cstddef>

// One line on standard error: "<MM/DD hh:mm:ss.mmm> " in Japan time (the test menu's clock
// offset included), the message (at most 1023 characters) and a newline. The stamp and the
// newline follow the framework log's outputs; the message always goes to standard error.
void DebugLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A file a reader does not take (or takes only in part) because of what it holds: one line
// "<who> <path> refused: <reason>", so an operator finds every file the cabinet set aside by the
// word "refused" and sees why. The reader's own messages, where it has them, come before it.
void DebugLog_Refused(const char* who, const char* path, const char* reasonFmt, ...)
    __attribute__((format(printf, 3, 4)));

// vsnprintf into a zero-filled buffer that always ends in NUL; returns the length the whole
// text would have. A null buffer or a size of 0 writes nothing and returns 0.
int StrFormat(char* buffer, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
