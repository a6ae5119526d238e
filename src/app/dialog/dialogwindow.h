// dialogwindow.h -- dialog windows and their touch buttons (Yes, No, Skip)
//
// Plain objects, not tasks: the owner calls Update and then Draw once a frame and deletes the
// window once its state is DIALOG_CLOSED. Everything draws on layer 64 of a 1024 x 768 screen.
//
// Window: 0 opening -> 1 open -> 2 closing -> 3 closed. A frameless window goes from 0 to 2 by
// StartClose and to 3 once its text has faded.
// Button: 1 opening -> 2 idle -> 4 pressed -> 5 closing -> 6 closed.
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"

enum : int32_t { DIALOG_OPENING = 0, DIALOG_OPEN = 1, DIALOG_CLOSING = 2, DIALOG_CLOSED = 3 };
enum : int32_t {
    BUTTON_NONE = 0,
    BUTTON_OPENING = 1,
    BUTTON_IDLE = 2,
    BUTTON_PRESSED = 4,
    BUTTON_CLOSING = 5,
    BUTTON_CLOSED = 6
};

// Centre x, centre y, depth and a scale carried along (always 1.0).
struct DialogPlacement {
    float x, y, depth, scale;
};
constexpr DialogPlacement DIALOG_DEFAULT_PLACEMENT = {512.0f, 384.0f, -1.9f, 1.0f};

// Depth of a draw priority p: -1.01 - p * 0.0001.
inline float Dialog_PriorityDepth(int32_t priority) { return -1.01f - float(priority) * 0.0001f; }

// The current layer's render priority raised by 5 while a window draws; the old value comes back
// for Dialog_RestorePriority.
uint16_t Dialog_RaisePriority();
void Dialog_RestorePriority(uint16_t old);
// The text printer set up as the windows print, called while the priority is raised: reset,
// layer 64 at that priority, centred, font 1, black with the alpha, at the depth.
void Dialog_SetTextStyle(float depth, float alpha);
// The height of the middle of line `line` (0 the first) of a text printed in that style centred
// on y: the lines the printer counts in it (an empty one too), one line advance each.
float Dialog_TextLineY(const char* text, float y, int32_t line);

// What differs between the button kinds.
struct DialogButtonKind {
    const char* anim;
    float touchWidth, touchHeight;
    const char* sound;
    int32_t volumeRow, volumeColumn;
};

class CDialogButton {
public:
    CDialogButton(const DialogButtonKind& kind, const DialogPlacement& placement);
    virtual ~CDialogButton();
    // Per frame; returns whether the touch state changed.
    virtual int32_t Update(int32_t enabled);
    virtual void Draw();
    // Takes an opening or idle button to closing.
    virtual void Close();

    char m_szLabel[1024] = {};
    int32_t m_iLabelLength = 0;
    int32_t m_iChosenHit = -1;
    int32_t m_iDecided = 0;
    int32_t m_iTouchEnabled = 1;
    int32_t m_iCurrentHit = -1;
    int32_t m_iPrevHit = -1;
    float m_fX, m_fY, m_fDepth, m_fScale;
    float m_fTouchWidth, m_fTouchHeight;
    float m_fAlpha = 0.0f;
    int32_t m_iAutoPress = 0;
    int32_t m_iState = BUTTON_OPENING;
    CSprite m_Sprite;
    jbMatrix m_Matrix;

private:
    void PlayClip(int32_t clip, int32_t loop);
    const DialogButtonKind& m_Kind;
};

class CYesButton : public CDialogButton {
public:
    explicit CYesButton(const DialogPlacement& placement);
};
class CNoButton : public CDialogButton {
public:
    explicit CNoButton(const DialogPlacement& placement);
};
class CSkipButton : public CDialogButton {
public:
    explicit CSkipButton(const DialogPlacement& placement);
};

class CDialogWindow {
public:
    // kind 0: framed; negative: frameless (frame and tone-down sprites stay invisible).
    CDialogWindow(const DialogPlacement& placement, float width, float height, const char* text, int32_t frameClipFlag,
                  int32_t kind);
    virtual ~CDialogWindow();
    virtual int32_t Update();
    virtual void Draw();
    virtual int32_t GetResult() { return -1; }
    virtual void AutoSelect(int32_t /*index*/) {}
    // Only while opening or open.
    void StartClose();

    char* m_pText = nullptr;
    int32_t m_iTextLength = 0;
    int32_t m_iFrameClipFlag;
    int32_t m_iKind;
    float m_fX, m_fY, m_fDepth, m_fScale;
    float m_fWidth, m_fHeight;
    float m_fAlpha = 0.0f;
    int32_t m_iButtonCount = 0;
    CDialogButton** m_ppButtons = nullptr;
    int32_t m_iState = DIALOG_OPENING;
    CSprite m_FrameSprite;
    CSprite m_ToneDownSprite;
    int32_t m_iToneDownState = 0; // 0 not started, 1 fading in, 2 shown

protected:
    // The part every window class runs first.
    void UpdateCommon();
    // Buttons (x positions at y) made at depth + 0.0004.
    void MakeButtons(int32_t buttonSet, float y, const float* xs);
    // The result rule of the windows with buttons: the last decided button wins and closes the window.
    void TakeDecidedButton(int32_t* result);
    void PressButton(int32_t index);
    void SetDepth(float depth);
};

// A framed window at the default placement with a message and its buttons:
// button set 0 Yes and No, 1 Yes only, 2 Skip only.
class CMessageWindow : public CDialogWindow {
public:
    CMessageWindow(const char* message, float depth, int32_t buttonSet, int32_t frameClipFlag);
    int32_t Update() override;
    void Draw() override;
    // The height of the middle of the message's line `line`, as Draw prints it.
    float MessageLineY(int32_t line) const;
    int32_t GetResult() override { return m_iState == DIALOG_CLOSED ? m_iResult : -1; }
    void AutoSelect(int32_t index) override { PressButton(index); }

    char m_szMessage[1024] = {};
    int32_t m_iMessageLength = 0;
    int32_t m_iResult = -1;
    int32_t m_iButtonSet;
};

// A frameless Yes/No window that presses its default button when the time limit runs out.
class CChoiceWindow : public CDialogWindow {
public:
    CChoiceWindow(int32_t defaultIndex, float timeLimitSeconds, int32_t priority);
    int32_t Update() override;
    int32_t GetResult() override { return m_iState == DIALOG_CLOSED ? m_iResult : -1; }
    void AutoSelect(int32_t index) override { PressButton(index); }

    int32_t m_iResult = -1;
    float m_fTimeLimit;
    float m_fElapsed = 0.0f;
    int32_t m_iDefaultIndex;
};

// The card screens' message window: a framed window of the dialogue look with the text at the
// placement, without buttons. The caller owns it: Update and Draw it each frame and delete it once
// its state is DIALOG_CLOSED.
CDialogWindow* SysWindow_Create(const DialogPlacement& placement, const char* text);
// Starts its closing (state DIALOG_CLOSING, later DIALOG_CLOSED); null does nothing.
void SysWindow_StartClose(CDialogWindow* window);
