// tutorialwindow.h -- the tutorial's rule window (CV2TutorialWindow): a self-timed window of the
// tutorial's asset group that slides in, announces one line, slides out and kills itself. No
// screen of the game flow opens it; it completes the tutorial's group and its interface.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"

class CV2TutorialWindow : public PnTask {
public:
    CV2TutorialWindow(PnTask* parent, int32_t startFrame);
    ~CV2TutorialWindow() override;
    void Update() override;
    void UpdatePost() override;
    void Draw() override;
    void Kill() override;

    // The state (0-4), its timer cleared, and its entry set-up; the set-up again.
    void SetState(int32_t state);
    void ApplyState();

    CSpriteGroup m_Group; // layout row 91
    int32_t m_iState = -1;
    float m_fTimer = 0.0f;
};

void TutorialWindow_Create(PnTask* parent, int32_t startFrame);
void TutorialWindow_Kill();
// 1 when no window exists (also from the moment it was killed).
int32_t TutorialWindow_IsGone();
CV2TutorialWindow* TutorialWindow_Get();
