// quizwindow_minimal.cpp -- the least of the question window the quiz modes and panels call
#include "quiz/screen/quizwindow.h"

namespace {
CQuizWindow* g_window;
} // namespace

// Minimal: the command is only recorded until the common quiz screen exists.
void CQuizWindow::Request(int32_t command)
{
    m_iLastRequest = command;
    m_iRequests++;
}
// Minimal: the window a test set.
CQuizWindow* ScrDspMgr_GetQuizWindow() { return g_window; }
// Minimal: test hook.
void ScrDspMgr_SetQuizWindow(CQuizWindow* window) { g_window = window; }
