// quizwindow.h -- CQuizWindow: the frame the question text stands in; opens, grows, shrinks and
// closes by request, and gives the question panels its scale (0.6 to 1.0)
//
//   window->SetPriority(5020); window->Request(QUIZWIN_OPEN);   // after display 80 started it
//   each frame: window->Update() (display 80's update); window->Draw() (in layer 61)
//   panels: scale = window->GetScale();  text shifted by (1 - scale) x 285, -(1 - scale) x 20
#pragma once

#include <cstdint>

#include "displays/quizscreen/scrdsp.h" // ScrDspMgr_GetQuizWindow

class CSprite;

enum QuizWindowState : int32_t {
    QUIZWIN_NEW = 0,
    QUIZWIN_READY = 1,
    QUIZWIN_OPENING = 2,
    QUIZWIN_GROWING = 3,
    QUIZWIN_SHRINKING = 4,
    QUIZWIN_CLOSING = 5,
    QUIZWIN_SETTLED = 6,
    QUIZWIN_UNAVAILABLE = 7,
};

enum QuizWindowCommand : uint32_t {
    QUIZWIN_OPEN = 1,
    QUIZWIN_GROW = 2,
    QUIZWIN_SHRINK = 3,
    QUIZWIN_CLOSE = 4,
};

class CQuizWindow {
public:
    // Quiz type 18 takes the second layout.
    explicit CQuizWindow(int32_t quizType);
    ~CQuizWindow();
    CQuizWindow(const CQuizWindow&) = delete;
    CQuizWindow& operator=(const CQuizWindow&) = delete;

    void SetPriority(int32_t priority) { m_iPriority = priority; }
    // Ignored until the first update; a request during a transition starts the new one.
    void Request(uint32_t command);
    // The scale of the frame's clip (kept as the last scale: the panels read it through a const window).
    float GetScale() const;
    // x and y of the frame's element 14 (layout 0 only; out stays as given otherwise).
    void GetAnchor(float out[4]) const;
    int32_t IsShown() const { return m_iShown; }
    int32_t IsActive() const { return m_iState > QUIZWIN_READY ? 1 : 0; }
    void Update();
    void Draw();

    int32_t m_iState = QUIZWIN_NEW;
    int32_t m_iStarted = 0;
    int32_t m_iShown = 0;
    int32_t m_iType = 0;
    CSprite* m_pWindow = nullptr;
    CSprite* m_pCover = nullptr; // made hidden; nothing shows it
    int32_t m_iPriority = 0;
    // A mode's own place for the question text: enable flag, x, y and two spare words.
    int32_t m_aiCustomTextPos[5] = {};
    int32_t m_iWindowPriOffset = 0;
    int32_t m_iCoverPriOffset = 0;
    mutable float m_fScale = 1.0f;

private:
    void MakeSprites();
    void Transition();
};
