// fog.cpp -- the global fog setting: mode and colour go to GL at once, range and density each time
// fog is switched on
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbstate.h"

using jbimpl::Gl;

namespace {

struct Fog {
    int32_t enabled = 0;
    float start = 0.0f;
    float end = 1.0f;
    float density = 1.0f;
} g_fog;

} // namespace

void jbApplyFog(int32_t flag)
{
    if (flag) {
        Gl().glEnable(GL_FOG);
        Gl().glFogf(GL_FOG_START, g_fog.start);
        Gl().glFogf(GL_FOG_END, g_fog.end);
        Gl().glFogf(GL_FOG_DENSITY, g_fog.density);
        return;
    }
    // Off: a range beyond the far clip, so that a shader reading it sees no fog either.
    const float far = jbGetViewState()->farClip;
    Gl().glDisable(GL_FOG);
    Gl().glFogf(GL_FOG_START, far);
    Gl().glFogf(GL_FOG_END, far + 1.0f);
    Gl().glFogf(GL_FOG_DENSITY, 0.0f);
}

void jbSetFogEnabled(int32_t flag) { g_fog.enabled = flag; }
int32_t jbGetFogEnabled() { return g_fog.enabled; }

void jbSetFogLinear(float start, float end)
{
    Gl().glFogi(GL_FOG_MODE, GL_LINEAR);
    g_fog.start = start;
    g_fog.end = end;
}

void jbSetFogExp(float density)
{
    Gl().glFogi(GL_FOG_MODE, GL_EXP);
    g_fog.density = density;
}

void jbSetFogExp2(float density)
{
    Gl().glFogi(GL_FOG_MODE, GL_EXP2);
    g_fog.density = density;
}

void jbSetFogDensity(float density) { g_fog.density = density; }

void jbSetFogColor(float r, float g, float b)
{
    const float c[4] = {r, g, b, 1.0f};
    Gl().glFogfv(GL_FOG_COLOR, c);
}
