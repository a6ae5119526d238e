// jberror.h -- the graphics library's error codes, error hook and message output
#pragma once

#include <cstdint>

struct JbErrorEntry {
    int32_t code;
    const char* message;
    const JbErrorEntry* link;
};
static_assert(sizeof(JbErrorEntry) == 12);

using JbMessageOutput = void (*)(const char* text);
using JbErrorHook = void (*)(int level, int code);

void jbInitErrorTable();
void jbClearErrorIndex();
void jbReportError(int level, int code);
int jbSetErrorLevel(int level);
int jbGetErrorLevel();
JbMessageOutput jbSetMessageOutput(JbMessageOutput fn);
JbMessageOutput jbGetMessageOutput();
JbErrorHook jbSetErrorHook(JbErrorHook fn);
JbErrorHook jbGetErrorHook();

// Formats a diagnostic line and hands it to the message output (the framework's log installs
// its output at start-up); without an output the line is dropped. The graphics core sits below the
// framework, so this is its only way to say something.
void jbPrintMessage(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// First entry of index list h (the code's low five bits); its entries follow in descending code order.
const JbErrorEntry* jbGetErrorList(int h);
// The message of a code, or null for an unknown code.
const char* jbGetErrorMessage(int code);
