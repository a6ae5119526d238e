// screenhelpers.h -- what nearly every quiz-screen part uses: the draw-layer switch for a block of
// drawing, and CAnimTrackHolder, one layout-animation track of a loaded model object run against
// the frame timer
//
//   { QuizDrawScope layer(49); holder->Draw(); }        // layer 49 current, the old one after
//   auto* h = new CAnimTrackHolder(model, 0, nullptr);  // scene 0 of the model's data set
//   h->StartLayer(3, 0); h->SetElementValue(3, 1, shot);
//   Update: h->Update();  Draw: h->Draw();  Draw2: h->Step();
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"

class CAnimTrack;
class CModelObj;

// Stores the current layer in saved, makes the layer current (nothing for a layer outside 0-65)
// and loads the identity into its matrix stack.
void QuizDraw_SelectLayer(int32_t* saved, int32_t layer);
void QuizDraw_RestoreLayer(int32_t saved);

// Camera `camera` at position looking at target (up y, roll 0, 65 degrees, near 1, far 10000),
// attached to `layer`, whose own render state then fogs over that depth range: the view of the
// avatars' rooms and seats.
void SceneCamera_Setup(int32_t camera, int32_t layer, const float position[3], const float target[3]);

// The pair as a scope: the old layer is current again on every way out of the block.
class QuizDrawScope {
public:
    explicit QuizDrawScope(int32_t layer) { QuizDraw_SelectLayer(&m_iSaved, layer); }
    ~QuizDrawScope() { QuizDraw_RestoreLayer(m_iSaved); }
    QuizDrawScope(const QuizDrawScope&) = delete;
    QuizDrawScope& operator=(const QuizDrawScope&) = delete;

private:
    int32_t m_iSaved = 0;
};

class CAnimTrackHolder {
public:
    // Without a model object (or when the runtime's heap has no room) there is no track and every
    // operation does nothing.
    CAnimTrackHolder(CModelObj* model, int32_t scene, void* userData);
    ~CAnimTrackHolder();
    CAnimTrackHolder(const CAnimTrackHolder&) = delete;
    CAnimTrackHolder& operator=(const CAnimTrackHolder&) = delete;

    void SetMatrix(const jbMatrix* m);
    void SetElementValue(int32_t layerId, int32_t elementId, int32_t value);
    int32_t StartLayer(int32_t layerId, int32_t restart);
    void SuspendLayer(int32_t layerId);
    // Plays the track again from its start: 1, or 0 (also without a track).
    int32_t Restart();
    // Each frame: Update in the update phase, Draw in the draw phase, Step in the second draw;
    // nothing while suspended.
    void Update();
    void Step();
    void Draw();

    CAnimTrack* m_pTrack = nullptr;
    int32_t m_iSuspended = 0;
};
