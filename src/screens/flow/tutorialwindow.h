// tutorialwindow.h -- the tutorial's rule window (CV2TutorialWindow): a self-timed window of the
// tutorial's asset group that slides in, announces one line, slides out and kills itself. No
// screen of the game flow opens it; it completes the tutorial's group and its interface.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"

// The window's states, each a little more than its frames.
enum : int32_t {
    TUTWIN_STATE_APPEAR = 0,   // 180 frames
    TUTWIN_STATE_OPEN = 1,     // 40 frames: the window opens, the camera's inset on
    TUTWIN_STATE_ANNOUNCE = 2, // 180 frames: the plate and its line
    TUTWIN_STATE_CLOSE = 3,    // 40 frames: window and plate close
    TUTWIN_STATE_LEAVE = 4,    // 60 frames: the window goes, the inset off; then it kills itself
};

class CV2TutorialWindow : public CScreenTask<CV2TutorialWindow> {
public:
    CV2TutorialWindow(PnTask* parent, int32_t startFrame);
    ~CV2TutorialWindow() override;
    void Update() override;
    void UpdatePost() override;
    void Draw() override;

    // The state (0-4), its timer cleared, and its entry set-up; the set-up again.
    void SetState(int32_t state);
    void ApplyState();

    CSpriteGroup m_Group; // layout row 91

private:
    static const ScreenPhase<CV2TutorialWindow> kStates[5];
    void Appear();
    void Open();
    void Announce();
    void Close();
    void Leave();
    void AnnounceStep();
    void LeaveStep();
};

void TutorialWindow_Create(PnTask* parent, int32_t startFrame);
void TutorialWindow_Kill();
// 1 when no window exists (also from the moment it was killed).
int32_t TutorialWindow_IsGone();
CV2TutorialWindow* TutorialWindow_Get();
