// cameramgr.h -- the 38 camera and viewport pairs the draw layers are bound to, their start values,
// and the inset (game view inside a television frame) and shake of four viewports' output
#pragma once

#include <cstdint>

#include "graphicscore/jbvector.h"

class HyCamera;
class HyScreen;
class HyEnv;

constexpr int32_t CAMERAMGR_COUNT = 38;

class CCameraMgr {
public:
    CCameraMgr();
    ~CCameraMgr();
    CCameraMgr(const CCameraMgr&) = delete;
    CCameraMgr& operator=(const CCameraMgr&) = delete;

    void SetupCameras();
    HyCamera* GetCamera(int32_t index) const;
    HyScreen* GetViewport(int32_t index) const;
    int32_t Attach(HyEnv* env, int32_t index);
    // Nothing on the LIVE cabinet; otherwise stores the mode and places the output rectangles.
    void SetInset(int32_t mode, int32_t dx, int32_t dy);
    void SetShake(int32_t dx, int32_t dy) { SetInset(m_iInset, dx, dy); }
    int32_t GetInset() const { return m_iInset; }

private:
    HyCamera* m_cameras[CAMERAMGR_COUNT] = {};
    HyScreen* m_viewports[CAMERAMGR_COUNT] = {};
    int32_t m_iInset = 0;
};

void CameraMgr_Create();
void CameraMgr_Destroy();
CCameraMgr* CameraMgr_Get();
HyCamera* CameraMgr_GetCamera(int32_t index);
HyScreen* CameraMgr_GetViewport(int32_t index);
// 0 and nothing changed for a null environment or an index outside 0-37.
int32_t CameraMgr_Attach(HyEnv* env, int32_t index);
void CameraMgr_SetInset(int32_t mode, int32_t dx, int32_t dy);
void CameraMgr_SetShake(int32_t dx, int32_t dy);
// out = (screen x / viewport width, screen y / viewport height, 0) when visible: 1; else 0.
int32_t CameraMgr_WorldToScreen(jbVector* out, const jbVector* world, int32_t index);
