// jberror.cpp -- the graphics library's error codes, error hook and message output
#include "graphicscore/jberror.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Ascending codes, closed by code 70; links are filled by jbInitErrorTable.
JbErrorEntry g_errors[] = {
    {1, "Bad compiler setting.", nullptr},
    {2, "Bad data tag.", nullptr},
    {3, "Bad data align.", nullptr},
    {4, "Bad memory align.", nullptr},
    {5, "Bad handle.", nullptr},
    {6, "Bad model data.", nullptr},
    {7, "Bad motion data.", nullptr},
    {8, "Bad texture data.", nullptr},
    {9, "Bad CLUT data.", nullptr},
    {10, "Bad camera data.", nullptr},
    {11, "Bad camera-motion data.", nullptr},
    {12, "Bad light data.", nullptr},
    {13, "Bad light-motion data.", nullptr},
    {14, "Bad screen data.", nullptr},
    {15, "Bad screen-motion data.", nullptr},
    {16, "Bad motion blend data.", nullptr},
    {17, "Bad stack release.", nullptr},
    {18, "Stack overflowed.", nullptr},
    {19, "Bad texture id.", nullptr},
    {20, "Bad texture stage.", nullptr},
    {21, "Bad texture scroll layer.", nullptr},
    {22, "Invalid texture handle.", nullptr},
    {23, "Invalid clut handle.", nullptr},
    {24, "Bad motion version.", nullptr},
    {25, "Bad node number.", nullptr},
    {26, "Bad node count.", nullptr},
    {27, "Unknown texture type.", nullptr},
    {28, "Unknown clut type.", nullptr},
    {29, "POF0 is not found.", nullptr},
    {30, "POF0 is already applied.", nullptr},
    {31, "POF0 is not applied.", nullptr},
    {32, "Doublebuffer memory short.", nullptr},
    {33, "Doublebuffer re-enter.", nullptr},
    {34, "Doublebuffer not begin.", nullptr},
    {35, "Doublebuffer not end.", nullptr},
    {36, "OP tag buffer overruns.", nullptr},
    {37, "PT tag buffer overruns.", nullptr},
    {38, "TR tag buffer overruns.", nullptr},
    {39, "Data buffer overruns.", nullptr},
    {40, "Doublebuffer clushed.", nullptr},
    {41, "Plugin id is not found.", nullptr},
    {42, "Bad store setup.", nullptr},
    {43, "Null packet.", nullptr},
    {44, "Bad primitive packet.", nullptr},
    {45, "Bad render texture size.", nullptr},
    {46, "Bad render texture format.", nullptr},
    {47, "Bad MacroBlock texture format.", nullptr},
    {48, "Bad matrix access.", nullptr},
    {49, "Frame buffer capture failed.", nullptr},
    {50, "Texture capture failed.", nullptr},
    {51, "Unknown texture surface format.", nullptr},
    {52, "Bad texture mipmap level.", nullptr},
    {53, "Function is not implemented.", nullptr},
    {54, "Bad Argument.", nullptr},
    {55, "Bad shape data.", nullptr},
    {56, "Bad morph data.", nullptr},
    {57, "Bad morph list data.", nullptr},
    {58, "Bad morph motion data.", nullptr},
    {59, "Bad particle birth type.", nullptr},
    {60, "Bad particle divishion type.", nullptr},
    {61, "Bad particle rotation pattern anime type.", nullptr},
    {62, "Bad sprite data.", nullptr},
    {63, "Bad sprite action number.", nullptr},
    {64, "Bad sprite shot data.", nullptr},
    {65, "Bad Ik data.", nullptr},
    {66, "Bad Ik data number.", nullptr},
    {67, "Bad LOD level.", nullptr},
    {68, "Bad Attach setting.", nullptr},
    {69, "Tidewell Buffer is not enough.", nullptr},
    {70, nullptr, nullptr},
};

// Heads of 32 chains picked by the low five bits of a code. The chains run through the table
// entries' own link fields, so nothing is allocated, and a null head is an empty chain.
const JbErrorEntry* g_index[32];
int g_level;
JbMessageOutput g_output;
JbErrorHook g_hook;

} // namespace

// Clears only the heads and leaves the entries' links as they were. Lookups then return null until
// jbInitErrorTable builds the chains again.
void jbClearErrorIndex()
{
    for (auto& head : g_index) {
        head = nullptr;
    }
}

// Also resets the level, output and hook, so callers must install their own after this call, and
// again after a repeat of it.
void jbInitErrorTable()
{
    // On a second run, stale heads would close a chain into a ring (5 linking to 69, which leads
    // back to 5), and a search for an absent code would never end.
    jbClearErrorIndex();
    // The entry with code 70 ends the loop and is not linked, so new entries must stand before it.
    for (JbErrorEntry* e = g_errors; e->code != 70; ++e) {
        int h = e->code & 31;
        // Pushing at the front puts the highest code first: 5, 37 and 69 all give 5 and chain as
        // 69, 37, 5.
        e->link = g_index[h];
        g_index[h] = e;
    }
    g_level = 3;
    g_output = nullptr;
    g_hook = nullptr;
}

// Passes both values to the hook unchanged: the level is not compared with g_level, and no text is
// looked up or printed.
void jbReportError(int level, int code)
{
    if (g_hook) {
        g_hook(level, code);
    }
}

// Like the two setters below, returns the new value, not the previous one; read the getter first
// to restore it later.
int jbSetErrorLevel(int level) { return g_level = level; }
int jbGetErrorLevel() { return g_level; }
JbMessageOutput jbSetMessageOutput(JbMessageOutput fn) { return g_output = fn; }
JbMessageOutput jbGetMessageOutput() { return g_output; }
JbErrorHook jbSetErrorHook(JbErrorHook fn) { return g_hook = fn; }
JbErrorHook jbGetErrorHook() { return g_hook; }

void jbPrintMessage(const char* fmt, ...)
{
    if (g_output == nullptr) {
        return;
    }
    // Longer text is cut to 1023 characters plus the terminator. The buffer lives on the stack, so
    // the output function must not keep the pointer.
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_output(buf);
}

const JbErrorEntry* jbGetErrorList(int h) { return (h >= 0 && h < 32) ? g_index[h] : nullptr; }

const char* jbGetErrorMessage(int code)
{
    // The mask yields 0 to 31 even for negative codes, so the range test in jbGetErrorList passes
    // here.
    for (const JbErrorEntry* e = jbGetErrorList(code & 31); e; e = e->link) {
        // A chain mixes codes, so the full code must match: 101 also lands in chain 5, matches
        // none of 69, 37 and 5, and gives null.
        if (e->code == code) {
            return e->message;
        }
    }
    return nullptr;
}
