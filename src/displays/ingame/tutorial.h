// tutorial.h -- the tutorial's lesson windows as the quiz modes and the quiz screen drive them:
// the message window, the three hand icons, the highlight frame and the fade part. The tutorial
// screen (screens/flow/tutorial.h) owns one lesson and makes it the current one for its life; its
// published state is game/tutorialstate.h. Without a current lesson every function does nothing
// (or answers its stated default).
//
//   CTutorialLesson m_Lesson;                 // a member of the tutorial screen
//   Tutorial_AttachLesson(&m_Lesson);         // its constructor
//   m_Lesson.Bind(&windowGroup, &plateGroup); // its set-up, once the banks are in
//   m_Lesson.Update(dt); m_Lesson.Draw(t);    // each frame
#pragma once

#include <cstdint>
#include <string>

#include "framework/task/pntask.h"
#include "game/tutorialstate.h"
#include "graphicscore/jbmatrix.h"

class CSprite;
class CSpriteGroup;

constexpr int32_t TUTORIAL_HANDS = 3;

// A hand icon: a child task of the tutorial over one item of its window group (not owned).
// Constructing one turns the operation guide's reactions off; the tutorial turns them on again.
class CTutorialHand : public PnTask {
public:
    CTutorialHand(PnTask* parent, CSprite* sprite);

    CSprite* m_pSprite;
    int32_t m_iKind = 0; // stored by Tutorial_ShowBalloon; the display does not depend on it
    float m_Pos[4] = {};
};

class CTutorialLesson {
public:
    // The message window's text base (window item 4), second plate and fade part (plate items 3
    // and 5); the hands are made by the tutorial under itself on window items 1-3.
    void Bind(CSprite* textBase, CSprite* secondPlate, CSprite* fadePart);
    void SetHand(int32_t i, CTutorialHand* hand) { m_pHands[i] = hand; }
    // The frame alpha and the message window's slide, by the frame delta.
    void Update(float dt);
    // The highlight frame (pulsing with the state timer) at the hands' priority, then the text.
    void Draw(float stateTimer, int32_t live);
    // The text drawn now: the previous one while the window drops, else the current one.
    const std::string& ShownText() const { return m_iMessageDropping != 0 ? m_PrevMessage : m_Message; }

    int32_t m_iMessageVisible = 0;
    int32_t m_iMessageDropping = 0;
    int32_t m_iMessageRaised = 1;
    float m_fMessageOffset = 240.0f;
    std::string m_Message, m_PrevMessage; // Shift-JIS; empty: none
    int32_t m_iFrameVisible = 0;
    float m_fFrameAlpha = 0.0f;
    float m_FrameRect[4] = {}; // left, top, right, bottom in screen pixels
    // Read and cleared by the quiz modes; no operation of the game sets it.
    int32_t m_iAdvanceRequest = 0;
    CTutorialHand* m_pHands[TUTORIAL_HANDS] = {};
    CSprite* m_pTextBase = nullptr;
    CSprite* m_pSecondPlate = nullptr;
    CSprite* m_pFadePart = nullptr;
};

// The lesson the functions below act on (null: none); detaching another lesson changes nothing.
void Tutorial_AttachLesson(CTutorialLesson* lesson);
void Tutorial_DetachLesson(const CTutorialLesson* lesson);
CTutorialLesson* Tutorial_GetLesson();
// Quiz-screen positions as the tutorial shows them: shrunk into the TV frame on a player
// terminal, unchanged on the LIVE cabinet.
int32_t Tutorial_MapX(float x);
int32_t Tutorial_MapY(float y);

// Hand icons 0-2: shown with a kind at the (mapped) point, hidden, and 1 when a hand is hidden,
// not drawn or at the end of its clip (also for a hand outside 0-2 and without a tutorial).
void Tutorial_ShowBalloon(int32_t balloon, int32_t kind, float x, float y);
void Tutorial_HideBalloon(int32_t balloon);
int32_t Tutorial_IsBalloonDone(int32_t balloon);
// A new text in the message window (null or empty: none), with its sound; the highlight frame
// faded out (the message window stays); the hands, the second plate and the frame hidden; the
// window sent to its lower place.
void Tutorial_SetMessage(const char* text);
void Tutorial_HideMessage();
void Tutorial_HideAll();
void Tutorial_ResetSlide();
// The highlight frame's rectangle (mapped), shown; the fade part in (nonzero) or out.
void Tutorial_SetFrameRect(float x0, float y0, float x1, float y1);
void Tutorial_SetPointer(int32_t animation);
// The lesson's advance request, and clearing it.
int32_t Tutorial_GetSkipRequest();
void Tutorial_ClearSkipRequest();
