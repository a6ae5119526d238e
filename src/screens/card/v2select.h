// v2select.h -- the card conversion end screen: the message that an older card's conversion has
// finished, with the rank and league the converted card starts from, then message box 1_004
//
//   V2Select_Create(game);            // the conversion's end sequence
//   if (V2Select_IsDone()) V2Select_Kill();   // each frame
#pragma once

#include <cstdint>

#include "app/dialog/dialogwindow.h"
#include "app/dialog/sysdialog.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"

constexpr float V2SELECT_CLOSE_FRAMES = 360.0f; // the window starts closing
constexpr float V2SELECT_END_FRAMES = 390.0f;   // the window goes, message box 1_004 opens

enum V2SelectPhase : int32_t {
    V2SELECT_PHASE_WINDOW = 0,  // the message window with the rank and league
    V2SELECT_PHASE_MESSAGE = 1, // message box 1_004, until it is answered
};
// The window phase's steps.
enum V2SelectWindowStep : int32_t {
    V2SELECT_WINDOW_SHOWN = 0,   // up, until it starts closing
    V2SELECT_WINDOW_CLOSING = 1, // closing, until the phase's frames end
};

class CV2Select : public CScreenTask<CV2Select> {
public:
    explicit CV2Select(PnTask* parent);
    ~CV2Select() override;
    void Update() override;
    void Draw() override;

    int32_t m_bReady = 0;
    CDialogWindow* m_pWindow = nullptr; // the message window of the window phase
    CSysDialog* m_pDialog = nullptr;
    CSpriteGroup m_Sprites;

private:
    void SetUp();
    void ShowWindow();
    void WindowShown();
    void UpdateWindow();
    void OpenMessage();
    void WaitMessage();
    static const ScreenPhase<CV2Select> kPhases[2];
    static const ScreenPhase<CV2Select> kWindowSteps[2];
};

// Creates the screen under the parent unless one exists.
void V2Select_Create(PnTask* parent);
// 1 once the final message box has finished, and when there is no screen.
int32_t V2Select_IsDone();
// Kills the screen and forgets it.
void V2Select_Kill();
CV2Select* V2Select_Get();
