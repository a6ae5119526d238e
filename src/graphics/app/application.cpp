// application.cpp -- HyApplication: the graphics configuration's defaults, and the graphics start-up,
// per-frame reset and shut-down around the framework application's own steps
#include "framework/heap/vqheap.h"
#include "graphics/hyapplication.h"
#include "graphics/hydebugtext.h"

// Fills the graphics configuration with defaults and ties the graphics layer's life to the
// application's steps. Initialize sizes and allocates one work area from that configuration and
// starts the graphics in it, so changes to the sizes must come before it. Draw ends with the
// per-frame reset, and Finalize stops the graphics before the base class finishes.
HyApplication::HyApplication(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth,
                             int32_t screenHeight, int32_t refresh, int argc, char** argv)
    : VqAppBase(title, windowWidth, windowHeight, screenWidth, screenHeight, refresh, argc, argv)
{
    for (HyConfigWord& w : m_aConfig) {
        w.u = 0;
    }
    auto& c = *reinterpret_cast<HyGraphicsConfig*>(m_aConfig);
    c.refreshRate = 59.94f;
    c.mode = 1;
    c.screenWidth = windowWidth;
    c.screenHeight = windowHeight;
    c.viewWidth = 640;
    c.viewHeight = 480;
    c.word11 = 1;
    c.objectHeapSize = 1u << 20;
    c.textureHeapSize = 16u << 20;
    c.textureUnitCount = 4096;
    c.frameBufferSize = 1u << 20;
    c.reservedSize = 2u << 20;
    c.workHeapSize = 1u << 20;
    c.debugTextEntries = 1024;
    c.debugTextBufferSize = 256;
    c.streamBufferSize = 16u << 10;
    m_aConfigTail[0] = 0;
    m_aConfigTail[1] = 0;
    m_aConfigTail[2] = 1;
}

HyApplication::~HyApplication()
{
    if (m_pWorkArea) {
        VqHeapFree(m_pWorkArea);
    }
}

int HyApplication::Initialize()
{
    const int rc = VqAppBase::Initialize();
    m_uWorkSize = HyGraphicsWorkSize(&Config());
    // The 64-byte alignment matters: HyGraphicsStart rounds the address up to 64, and the computed
    // size has no spare bytes for that.
    m_pWorkArea = VqHeapAllocAlign(m_uWorkSize, 64);
    if (!m_pWorkArea || !HyGraphicsStart(GetDisplay(), GetWindow(), GetContext(), &Config(), m_pWorkArea)) {
        return 0;
    }
    HySetClearColor(0.1f, 0.1f, 0.3f, 1.0f);
    return rc;
}

int HyApplication::Update()
{
    // Each request flips both values once and is then cleared.
    if (m_iToggleRequest != 0) {
        m_iToggled = m_iToggled ? 0 : 1;
        HySetWord11(HyGetWord11() ? 0 : 1);
        m_iToggleRequest = 0;
    }
    return VqAppBase::Update();
}

int HyApplication::PreFrame()
{
    const int rc = VqAppBase::PreFrame();
    HyDebugClearStack();
    return rc;
}

int HyApplication::Draw()
{
    const int rc = VqAppBase::Draw();
    // Comes after the base class's Draw, as it resets the frame and stream buffers.
    HyFrameStart();
    return rc;
}

void HyApplication::StopGraphics()
{
    // Stops first and frees second, because the heaps lie inside the area. The null pointer makes
    // a second call do nothing.
    if (m_pWorkArea) {
        HyGraphicsStop();
        VqHeapFree(m_pWorkArea);
        m_pWorkArea = nullptr;
    }
}

int HyApplication::Finalize()
{
    StopGraphics();
    return VqAppBase::Finalize();
}

// Nothing to serve: see the header.
void GraphicsObj_Service() {}
