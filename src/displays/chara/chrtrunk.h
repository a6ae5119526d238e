// chrtrunk.h -- the character trunk displays: the seats' avatars in the small "camera_select" scene
// between matches, steered by momentum ids and reacting to touches
//
//   ChrTrunkMgr_Create(game, 0);                 // display 0 (seat 0); 1: display 1 (seat 1) too
//   ChrTrunkMgr_Start(-1);                       // both started: momentum 100, the parts back 3 frames later
//   CChrTrunkMgr_SetMomentumID(102, -1, 0);      // what the scene plays next (element 1 of its layer)
//   ChrTrunkMgr_End();  ChrTrunkMgr_Delete();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/toucharea.h"

class CAnimTrack;
class CModelObj;

constexpr const char* CHRTRUNK_BANK = "camera_select";
// The scene's layers by id: reactions of a male and a female body, the alternate reaction layer,
// the two layers that run from the build on.
constexpr int32_t CHRTRUNK_LAYER_MALE = 1, CHRTRUNK_LAYER_FEMALE = 2, CHRTRUNK_LAYER_ALT = 4;
constexpr int32_t CHRTRUNK_LAYER_IDLE_A = 6, CHRTRUNK_LAYER_IDLE_B = 7;
// The scene of display 0 and of display 1 (their VBD and VBR entries in the bank).
constexpr const char* CHRTRUNK_SCENES[2] = {"camera_select", "camera_select_2P"};

class CChrTrunkMgr : public PnTask {
public:
    CChrTrunkMgr(PnTask* parent, int32_t index);
    ~CChrTrunkMgr() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    void Build();
    // Step 2 of playing a momentum (the cool-down's test and the layers); 1 when it played.
    int32_t Play(int32_t id, int32_t value, int32_t force);
    // The whole request: silent without a track or before the start, logged otherwise.
    void Request(int32_t id, int32_t value, int32_t force);
    void UpdateTouch();
    int32_t Seat() const { return m_iIndex; }

    CModelObj* m_pScene = nullptr;
    CAnimTrack* m_pTrack = nullptr;
    int32_t m_iBodyLayer = 0;
    int32_t m_iMomentum = 0;
    int32_t m_iStarted = 0;
    int32_t m_iReady = 0;
    int32_t m_iPartsCountdown = -1;
    int32_t m_iAltLayer = 0;
    int32_t m_iPendingCostume = -1;
    float m_fPendingTimer = 0.0f;
    float m_fCoolDown = 0.0f;
    int32_t m_iTouchEnable = 0;
    int32_t m_iTouchMode = 0;
    CTouchArea m_Touch = {};
    int32_t m_iIndex = 0;
};

// Display 0 or 1, null when it does not exist.
CChrTrunkMgr* ChrTrunkMgr_Get(int32_t index);

// new_ChrTrunkMgr / delete_ChrTrunkMgr.
void new_ChrTrunkMgr(PnTask* parent, int32_t two);
void delete_ChrTrunkMgr();
void ChrTrunkMgr_Create(PnTask* parent, int32_t two);
void ChrTrunkMgr_Delete();
void ChrTrunkMgr_KillSub();
void ChrTrunkMgr_DeleteSub();
// which: 0, 1, or -1 for both.
void ChrTrunkMgr_Start(int32_t which);
void ChrTrunkMgr_End();
void CChrTrunkMgr_SetMomentumID(int32_t id, int32_t value, int32_t force);
void CChrTrunkMgr_SetMomentumIDSub(int32_t id, int32_t value, int32_t force);
void ChrTrunkMgr_SetTouchEnabled(int32_t value);
// The entry screens' name: busy switches the touches off.
void ChrTrunkMgr_SetBusy(int32_t busy);
void ChrTrunkMgr_SetTouchMode(int32_t mode);
// 1 when the first n displays exist and are built with their scene (n 0: 1 at once).
int32_t ChrTrunkMgr_IsReady(int32_t n);
// Phase 1, the update and the second draw skipped on both displays (the scene stays, frozen).
void ChrTrunkMgr_Pause();
void ChrTrunkMgr_Resume();
void ChrTrunk_Pause();
void ChrTrunk_Resume();
