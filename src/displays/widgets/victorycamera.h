// victorycamera.h -- the victory staging: a camera flight over the stage with its light, a 2D
// overlay, cheering and the announcer's line, then a fade to white with the music fading out
//
//   VictoryCamera_Create(parent, 0);         // banks requested; the set-up once they are in
//   if (player skips) VictoryCamera_Skip();  // the overlay's title layers go
//   if (VictoryCamera_IsEnd()) VictoryCamera_Delete();
//
// Every free function does nothing (or answers 0) while no staging exists.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrack;
class CModelObj;

// Frames each step waits before it acts (strictly more): the announcer, the fade, the end.
constexpr float VICTORYCAMERA_VOICE_WAIT = 60.0f;
constexpr float VICTORYCAMERA_FADE_WAIT = 654.0f;
constexpr float VICTORYCAMERA_END_WAIT = 30.0f;
constexpr int32_t VICTORYCAMERA_END_STEP = 4;

class CVictoryCamera : public PnTask {
public:
    CVictoryCamera(PnTask* parent, int32_t variant);
    ~CVictoryCamera() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // Step 0's work: the league's value into the camera's and the overlay's layers.
    void SetSceneValues();
    void UpdateTracks();
    void NextStep();
    void AddTime();
    float GetTime() const { return m_fTime; }
    // Ends the current step's wait at the next update.
    void SkipWait() { m_fTime += 10000.0f; }
    int32_t IsEnded() const { return m_iEnded; }
    // The overlay's title layers (11, 21) off; 0 before the set-up.
    int32_t SkipOverlay();

    CModelObj* m_pCameraModel = nullptr;
    CAnimTrack* m_pCameraTrack = nullptr;
    CAnimTrack* m_pOverlayTrack = nullptr;
    CModelObj* m_pStageModel = nullptr;
    CAnimTrack* m_pStageTrack = nullptr;
    CAnimTrack* m_pLightTrack = nullptr;
    int32_t m_iEnded = 0;
    int32_t m_iVariant = 0;
    int32_t m_iPlayerValue = 1;
    int32_t m_iStage = 0;
    int32_t m_iSexLayer = 1;
    int32_t m_iSetUp = 0;
    int32_t m_iEffectPort = -1;
    int32_t m_iStep = 0;
    float m_fTime = 0.0f;

private:
    bool BanksLoaded() const;
    void SetUp();
};

// Unless a staging exists: a new one under the parent (variant non-zero: the other music).
void VictoryCamera_Create(PnTask* parent, int32_t variant);
void VictoryCamera_Delete();
int32_t VictoryCamera_IsEnd();
void VictoryCamera_Skip();
CVictoryCamera* VictoryCamera_Get();
