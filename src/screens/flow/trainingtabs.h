// trainingtabs.h -- the player-data (grade) and title select screens as the training's tabs open
// and close them: created by the training scene, opened, closed (their own closing animation) and
// asked whether they have closed
#pragma once

#include <cstdint>

#include "screens/flow/titleselect.h" // TitleSelectTab_*

class PnTask;

// The grade screen in its training mode (0).
void GradeTab_Create(PnTask* parent, int32_t priority);
void GradeTab_Open();
void GradeTab_Close();
// 1 once closed, and without a screen.
int32_t GradeTab_IsClosed();
void GradeTab_Kill();
