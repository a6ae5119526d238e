// animdraw_minimal.cpp -- the least of the runtime's immediate drawing: calls are reported to an
// observer, nothing reaches GL yet
#include "anim/draw/animdraw.h"

namespace {

AnimDrawObserver g_observer = nullptr;
void* g_user = nullptr;

void Report(const AnimDrawCall& c)
{
    if (g_observer) {
        g_observer(c, g_user);
    }
}

} // namespace

// Minimal: see AnimDraw_SetObserver.
void AnimDraw_SetObserver(AnimDrawObserver fn, void* user)
{
    g_observer = fn;
    g_user = user;
}

// Minimal: reported only.
void AnimDraw_SetMode(int32_t mode) { Report({AnimDrawCall::SetMode, mode, nullptr, 0, nullptr, 0}); }
// Minimal: reported only.
void AnimDraw_SetTexture(const void* owner, int32_t index)
{
    Report({AnimDrawCall::SetTexture, index, owner, 0, nullptr, 0});
}
// Minimal: reported only.
void AnimDraw_SetBlendType(int32_t type) { Report({AnimDrawCall::SetBlendType, type, nullptr, 0, nullptr, 0}); }
// Minimal: reported only.
void AnimDraw_Begin(uint32_t flags)
{
    Report({AnimDrawCall::Begin, static_cast<int32_t>(flags), nullptr, 0, nullptr, 0});
}

// Minimal: reported only.
void AnimDraw_Strip(const AnimDrawVertex* v, int32_t count, const AnimMatrix* m)
{
    Report({AnimDrawCall::Strip, count, v, 0, m, count > 0 ? v[0].colour : 0});
}

// Minimal: reported only.
void AnimDraw_Strips(const AnimDrawVertex* v, int32_t count, int32_t stripLength, const AnimMatrix* m)
{
    Report({AnimDrawCall::Strips, count, v, stripLength, m, count > 0 ? v[0].colour : 0});
}

// Minimal: reported only.
void AnimDraw_End() { Report({AnimDrawCall::End, 0, nullptr, 0, nullptr, 0}); }
