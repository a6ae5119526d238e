// flash.h -- the screen flash: one resident task among the mode controller's service tasks
#pragma once

#include "framework/task/pntask.h"

// No screen asks the flash for anything and nothing says what it draws, so the task holds its
// place in the tree (its creation and its kill with the controller) and draws nothing; the
// screen fader flashes the picture white for the quiz modes' switch effect.
class CFlash : public PnTask {
public:
    explicit CFlash(PnTask* parent);
    ~CFlash() override;
};

// Creates the task once under the parent (a second call keeps the first).
void Flash_Create(PnTask* parent);
CFlash* Flash_Get(); // null until created and after its kill
