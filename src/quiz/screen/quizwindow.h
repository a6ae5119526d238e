// quizwindow.h -- the common quiz screen's question window, as the quiz modes and panels use it
#pragma once

#include <cstdint>

class CQuizWindow {
public:
    // Minimal: 1 open, 2 and 3 step the zoom one way or the other, 4 close, 6 and 7 cover and
    // uncover; the least window keeps the last command and how many came.
    void Request(int32_t command);
    // The current zoom scale, 0.6-1.0.
    float GetScale() const { return m_fScale; }
    void SetPriority(int32_t priority) { m_iPriority = priority; }

    float m_fScale = 1.0f;
    int32_t m_iPriority = 0;
    int32_t m_iLastRequest = 0;
    int32_t m_iRequests = 0;
};

// The common quiz screen's window; null when there is none.
CQuizWindow* ScrDspMgr_GetQuizWindow();
// Test hook of the stand-in: the window the screen answers with (null: none).
void ScrDspMgr_SetQuizWindow(CQuizWindow* window);
