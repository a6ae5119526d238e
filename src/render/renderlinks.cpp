// renderlinks.cpp -- the table of calls upward and its neutral answers
#include "render/renderlinks.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Keeps one table of function pointers, built on the first Render_Links call, and wraps its
// entries in calls that test the pointer each time. The program can therefore set or clear an
// entry between calls, and the next call follows it; an unset entry gives a fixed answer or, for
// the log, standard error.
RenderLinks& Render_Links()
{
    static RenderLinks links;
    return links;
}

void RenderLink_GetScreenSize(int32_t* width, int32_t* height)
{
    if (Render_Links().Display_GetScreenSize != nullptr) {
        Render_Links().Display_GetScreenSize(width, height);
        return;
    }
    *width = 1024;
    *height = 768;
}

void RenderLink_GetRenderSize(uint32_t* width, uint32_t* height)
{
    if (Render_Links().Display_GetRenderSize != nullptr) {
        Render_Links().Display_GetRenderSize(width, height);
        return;
    }
    *width = 1024;
    *height = 768;
}

int32_t RenderLink_GetMachineRole()
{
    return Render_Links().SysInfo_GetMachineRole != nullptr ? Render_Links().SysInfo_GetMachineRole() : 0;
}

int32_t RenderLink_QuizEvent(int32_t type, int32_t value, int32_t third, int32_t fourth)
{
    return Render_Links().QuizMgr_Event != nullptr ? Render_Links().QuizMgr_Event(type, value, third, fourth) : 0;
}

void RenderLink_Log(const char* fmt, ...)
{
    char line[8192];
    va_list ap;
    va_start(ap, fmt);
    // A text over 8191 bytes is cut here, still with its terminating zero.
    vsnprintf(line, sizeof(line), fmt, ap);
    va_end(ap);
    const size_t n = strlen(line);
    if (n > 0 && line[n - 1] == '\n') {
        line[n - 1] = 0;
    }
    if (Render_Links().DebugLog != nullptr) {
        Render_Links().DebugLog(line);
    } else {
        fprintf(stderr, "%s\n", line);
    }
}
