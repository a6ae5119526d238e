// renderlinks.h -- what the rendering support asks of the application core above it: display sizes
// and the machine role. The program fills the table at start-up; until then the screen and render
// sizes are the 1024 × 768 design size and the role is 0.
#pragma once

#include <cstdint>

struct RenderLinks {
    void (*Display_GetScreenSize)(int32_t* width, int32_t* height) = nullptr;
    void (*Display_GetRenderSize)(uint32_t* width, uint32_t* height) = nullptr;
    int32_t (*SysInfo_GetMachineRole)() = nullptr;
    // The quiz manager's event entry (the switch effect's heartbeat).
    int32_t (*QuizMgr_Event)(int32_t type, int32_t value, int32_t third, int32_t fourth) = nullptr;
    void (*DebugLog)(const char* line) = nullptr; // the line without its newline
};
RenderLinks& Render_Links();

// The calls through the table, with the neutral answers.
void RenderLink_GetScreenSize(int32_t* width, int32_t* height);
void RenderLink_GetRenderSize(uint32_t* width, uint32_t* height);
int32_t RenderLink_GetMachineRole();
// A line of the debug log (one trailing newline of the text is dropped: the log adds its own);
// standard error without a log.
void RenderLink_Log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int32_t RenderLink_QuizEvent(int32_t type, int32_t value, int32_t third, int32_t fourth); // 0 unset
constexpr int32_t RENDER_MACHINE_LIVE = 1;
