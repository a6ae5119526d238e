// renderlinks.cpp -- the table of calls upward and its neutral answers
#include "render/renderlinks.h"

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

float RenderLink_GetFrameDelta()
{
    return Render_Links().FrameTimer_GetFrameDelta != nullptr ? Render_Links().FrameTimer_GetFrameDelta() : 1.0f;
}

int32_t RenderLink_GetFrameCount()
{
    return Render_Links().FrameTimer_GetFrameCount != nullptr ? Render_Links().FrameTimer_GetFrameCount() : 1;
}
