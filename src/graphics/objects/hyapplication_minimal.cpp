// hyapplication_minimal.cpp -- the least of the graphics-enabled application and its frame services
#include "graphics/objects/hyapplication.h"

#include <GL/gl.h>

#include "graphics/objects/hyapp.h"
#include "graphics/objects/hyobjects.h"

namespace {
unsigned long g_uDrawable = 0;
uint32_t g_uStateWord = 0;
} // namespace

// Minimal: the configuration defaults the graphics library's start-up reads.
HyApplication::HyApplication(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth,
                             int32_t screenHeight, int32_t refresh, int argc, char** argv)
    : VqAppBase(title, windowWidth, windowHeight, screenWidth, screenHeight, refresh, argc, argv)
{
    static const uint32_t kSizes[] = {16u << 20, 1u << 20, 4096, 2u << 20, 1u << 20, 1024, 256, 16384};
    for (HyConfigWord& w : m_aConfig) {
        w.u = 0;
    }
    m_aConfig[0].f = 59.94f;
    for (unsigned i = 0; i < sizeof kSizes / sizeof kSizes[0]; ++i) {
        m_aConfig[16 + i].u = kSizes[i];
    }
    m_aConfigTail[0] = 0;
    m_aConfigTail[1] = 0;
    m_aConfigTail[2] = 1;
}

HyApplication::~HyApplication() = default;

// Minimal: the graphics start-up only records the display, the drawable and the screen size, creates
// the texture system and the object manager (without heaps of their own) and sets the default clear colour; there is no
// work buffer yet.
int HyApplication::Initialize()
{
    const int rc = VqAppBase::Initialize();
    HyTexSystemCreate(nullptr);
    HyObjManagerCreate(nullptr);
    HySetDisplay(GetDisplay());
    g_uDrawable = GetWindow();
    HySetScreenSize(float(m_aConfig[2].u), float(m_aConfig[3].u));
    if (GetContext() != nullptr) {
        HySetClearColor(0.1f, 0.1f, 0.3f, 1.0f);
    }
    return rc;
}

// Minimal: the toggle flips a word nothing reads yet.
int HyApplication::Update()
{
    if (m_iToggleRequest != 0) {
        m_iToggleFlags ^= m_iToggleRequest;
        m_iToggleRequest = 0;
    }
    return VqAppBase::Update();
}

// Minimal: no start-of-frame step of the graphics objects yet.
int HyApplication::PreFrame() { return VqAppBase::PreFrame(); }

// Minimal: see GraphicsObj_FrameEnd.
int HyApplication::Draw()
{
    const int rc = VqAppBase::Draw();
    GraphicsObj_FrameEnd();
    return rc;
}

// Minimal: destroys the object manager and forgets the display and drawable.
int HyApplication::Finalize()
{
    HyObjManagerDestroy();
    HyTexSystemDestroy();
    HyTexSystem_ResetGlobals();
    HySetDisplay(nullptr);
    g_uDrawable = 0;
    return VqAppBase::Finalize();
}

// Minimal: the window recorded at start-up.
unsigned long HyGetDrawable() { return g_uDrawable; }

// Minimal: only the GL clear colour (needs a current context).
void HySetClearColor(float r, float g, float b, float a)
{
    if (HyGetDisplay() != nullptr) {
        glClearColor(r, g, b, a);
    }
}

// Minimal: no object defaults yet.
void GraphicsObj_ResetDefaults() {}
// Minimal: only the sweep of released objects; no per-frame lists yet.
void GraphicsObj_FrameEnd() { HyObjSweep(); }
// Minimal: no work buffers yet.
void GraphicsObj_FreeWork() {}
// Minimal: the state word is kept, nothing reads it yet.
void GraphicsObj_SetFlags(uint32_t mask, uint32_t bits) { g_uStateWord = (g_uStateWord & mask) | bits; }
// Minimal: no screen object to serve yet.
void GraphicsObj_Service() {}
