// quizstagebg.h -- CQuizStageBg: the 3D studio set behind the quiz screen (one scene of the
// stage's bank on one track), with the event stage's picture model on the event stages 4-8
//
//   new CQuizStageBg(scrDspMgr, 12, Tutorial_IsRunning());   // bank "stage12", scene "map_stage12"
//   stage->SetMode(1);  stage->SetVariant(3);                  // tutorial set; layer 201's value
//   stage->DrawInLayer(49);                                    // the manager's draw handlers
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrack;
class CModelObj;
class CResCache;
class HyObject;
class HyTexture;

constexpr int32_t QUIZSTAGE_COUNT = 15;      // stages 0-14
constexpr int32_t QUIZSTAGE_EVENT_FIRST = 4; // the event stages 4-8
constexpr int32_t QUIZSTAGE_EVENT_LAST = 8;
constexpr int32_t QUIZSTAGE_EVENT_PICTURE = 3; // the event's picture the event stage shows

// The event stage: a model of "stage/stage_event" on "fsys+" wearing the running event's picture
// 3, or the shipped texture when the event has none.
class CQuizEventStage {
public:
    CQuizEventStage();
    ~CQuizEventStage();
    CQuizEventStage(const CQuizEventStage&) = delete;
    CQuizEventStage& operator=(const CQuizEventStage&) = delete;

    void Load();
    // Each frame until built: the instance once model and texture are there.
    void BuildInstance();
    // Queued into the current layer at its place on the set.
    void Draw();
    void Release();

    CResCache* m_pTexCache = nullptr;
    CResCache* m_pModelCache = nullptr;
    int32_t m_iTexSlot = -1;
    int32_t m_iModelSlot = -1;
    HyTexture* m_pEventTexture = nullptr;
    HyObject* m_pInstance = nullptr;
    int32_t m_iBuilt = 0;
    int32_t m_iFailLogged = 0; // a file that failed is told once
};

class CQuizStageBg : public PnTask {
public:
    // A stage outside 0-14 is logged and shows stage 0.
    CQuizStageBg(PnTask* parent, int32_t stage, int32_t tutorial);
    ~CQuizStageBg() override;
    void Update() override;
    void Draw() override {} // drawn only through DrawInLayer
    void Draw2() override;

    void DrawInLayer(int32_t layer);
    // 0 the normal set, 1 the tutorial set, 2 both; nothing without a track.
    void SetMode(int32_t mode);
    void SetVariant(int32_t value);
    void RestartLayer20(int32_t flag);

    int32_t m_iStage;
    CModelObj* m_pModel = nullptr;
    CAnimTrack* m_pTrack = nullptr;
    char m_szBank[32] = {};
    int32_t m_iVariant = 0;
    int32_t m_iMode = 0;
    CQuizEventStage* m_pEventStage = nullptr;
    int32_t m_iTutorial;
    int32_t m_iBankHeld = 0; // the bank request stands until the build or the end

private:
    void Build();
    void FreeBank();
    void ApplyInitialLayers();
    int32_t TutorialLayer() const;
    // Layer started (no restart) and its element 1 set.
    void Show(int32_t layer, int32_t value);
};
