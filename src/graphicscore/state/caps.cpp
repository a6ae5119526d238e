// caps.cpp -- GL limits read once at graphics start-up, and the view reset of every start-up call
#include <cstring>

#include "graphicscore/internal/caps.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdebug.h"
#include "graphicscore/jbstate.h"

using jbimpl::Gl;

namespace {

// Asks GL for its limits on the first jbInitGraphicsCaps and keeps them in file variables, which
// the getters hand out. g_queried decides whether GL is asked, while the view is reset on each
// call. Until then the getters return 0 units and a shininess of 128. jbimpl::ResetCaps clears the
// flag so that the next call asks again; jbimpl::SetCaps stores given limits and sets the flag, so
// GL is not asked.
constexpr float kDefaultMaxShininess = 128.0f;

int32_t g_queried;
int32_t g_imageUnits;
int32_t g_fixedUnits;
float g_maxShininess = kDefaultMaxShininess;

} // namespace

int jbExtensionListHas(const char* list, const char* name)
{
    if (!list || !name || !*name) {
        return 0;
    }
    const size_t n = std::strlen(name);
    for (const char* hit = std::strstr(list, name); hit; hit = std::strstr(hit + 1, name)) {
        // A hit counts as a whole word when spaces or the ends of the list bound it: GL_EXT_fog
        // inside GL_EXT_fog_coord fails because '_' follows, and the search resumes one character
        // on. Testing hit == list first keeps hit[-1] from reading before the list.
        const bool startsWord = hit == list || hit[-1] == ' ';
        const bool endsWord = hit[n] == '\0' || hit[n] == ' ';
        if (startsWord && endsWord) {
            return 1;
        }
    }
    return 0;
}

void jbInitGraphicsCaps(int32_t width, int32_t height)
{
    if (!g_queried) {
        g_queried = 1;
        const char* ext = reinterpret_cast<const char*>(Gl().glGetString(GL_EXTENSIONS));
        GLint units = 0;
        Gl().glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
        g_imageUnits = units;
        units = 0;
        Gl().glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        g_fixedUnits = units;
        g_maxShininess = kDefaultMaxShininess;
        if (jbExtensionListHas(ext, "GL_NV_light_max_exponent")) {
            Gl().glGetFloatv(GL_MAX_SHININESS_NV, &g_maxShininess);
        }
        jbBuildBoundsSphereLines();
    }
    jbResetView(width, height);
}

int32_t jbGetTextureUnitCount() { return g_imageUnits; }
int32_t jbGetFixedTextureUnitCount() { return g_fixedUnits; }
float jbGetMaxShininess() { return g_maxShininess; }

namespace jbimpl {

void ResetCaps()
{
    g_queried = 0;
    g_imageUnits = g_fixedUnits = 0;
    g_maxShininess = kDefaultMaxShininess;
}

void SetCaps(int32_t imageUnits, int32_t fixedUnits, float maxShininess)
{
    g_queried = 1;
    g_imageUnits = imageUnits;
    g_fixedUnits = fixedUnits;
    g_maxShininess = maxShininess;
}

} // namespace jbimpl
