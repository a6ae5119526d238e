// tutorial.h -- the tutorial screen (CV2Tutorial), the waiting screen (CV2Waiting) and the
// functions the match managers and the attract mode reach them by; the lesson windows the quiz
// modes drive are displays/ingame/tutorial.h, the published state game/tutorialstate.h
//
//   Tutorial_Create(manager, quizType, 0, seen, 1);   // a tutorial, or the waiting screen
//   Tutorial_IsDisplayClosed() ... Tutorial_RequestEnd(); ... Tutorial_IsFinished() ... Tutorial_Kill();
//
// A tutorial loads its banks and the quiz banks, frames one question of its quiz type in the TV
// frame (states 0-7 below) and, unless a demo, waits for the end request once its display has
// closed. At most one of the two screens exists.
#pragma once

#include <cstdint>

#include "displays/ingame/tutorial.h"
#include "framework/task/pntask.h"
#include "game/tutorialstate.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class PnTask;

// A screen that waits for its banks gives up after this many frames.
constexpr float SCREEN_LOAD_LIMIT_FRAMES = 600.0f;

enum TutorialStateNo : int32_t {
    TUT_STATE_PREPARE, // 0: the quiz screen prepared, the TV frame opens
    TUT_STATE_READY,   // 1: the question drawn and readied
    TUT_STATE_WAIT,    // 2: the start wait
    TUT_STATE_QUIZ,    // 3: the question plays
    TUT_STATE_OVER,    // 4: the quiz over
    TUT_STATE_CLOSING, // 5: the TV frame closes
    TUT_STATE_CLOSED,  // 6: waits for the end request
    TUT_STATE_LEAVING, // 7: the window leaves
    TUT_STATE_IDLE,    // 8: finished
};

class CV2Tutorial : public CPhaseTask<CV2Tutorial> {
public:
    CV2Tutorial(PnTask* parent, int32_t quizType, int32_t demo);
    ~CV2Tutorial() override;
    void Phase1Pre() override {}
    void Update() override;
    void UpdatePost() override;
    void Draw() override;
    void Draw2() override {}
    void Kill() override;

    int32_t IsReady() const { return m_iReady; }

    TutorialState m_State; // finished, quiz shown, the tutorial quiz type (published)
    CTutorialLesson m_Lesson;
    int32_t m_iRequestedType;
    int32_t m_iDemo;
    const char* m_pszGroup; // "v2_tutorial" or "v2_tutorial_doubles"
    CTouchArea m_Touch;
    CSpriteGroup m_Plates;  // layout row 89 (player) or 90 (demo)
    CSpriteGroup m_Windows; // layout row 91 or 92
    int32_t m_iDisplayClosed = 0;
    int32_t m_iTablesTaken = 0; // a player's four-player lesson put its own tables in the match's place
    int32_t m_iEndRequested = 0;
    float m_fElapsed = 0.0f;   // its own: the lesson's whole time for the book log, over all its states
    float m_fLoadTimer = 0.0f; // its own: the wait for the banks comes before the states
    float m_fStartWait;
    int32_t m_iMusicStarted;
    int32_t m_iSkipped = 0;
    int32_t m_iSkipNow = 0;
    int32_t m_iSkipAllowed = 0;
    int32_t m_iQuizPrepared = 0;
    int32_t m_iClosingStarted = 0;
    int32_t m_iBlackScreen = 0;
    int32_t m_iSavedSeatLayer;
    int32_t m_iReady = 0;     // set-up done (the task's ready bit)
    int32_t m_iGaveUp = 0;    // the banks never came in
    int32_t m_iPhasePart = 0; // state 0: 0 before the quiz screen is prepared, 1 after it

private:
    static const ScreenPhase<CV2Tutorial> kStates[8];
    void SetUp();
    void StepPrepare();
    void OpenQuiz();
    void GetQuestionReady();
    void StepWait();
    void StepQuiz();
    void StepOver();
    void EndQuiz();
    void CloseFrame();
    void StepClosed();
    void StepLeaving();
    void Finish();
    // Into the question with the state's clock running on (the start wait's end, a skip).
    void QuizRunningOn();
    // The effects on the quiz screen (the TV frame's in, the quiz prepared and opened, its text
    // base, the question over, the closing, the frame's out, the window's leave).
    bool TwoPlayerType() const;
    void EffectFrameIn();
    void EffectPrepareQuiz();
    void PrepareTwoPlayerQuiz();
    void PrepareFourPlayerQuiz();
    void EffectOpenQuiz();
    void EffectShowTextBase();
    void EffectQuizOver();
    void EffectStartClosing();
    void EffectCloseFrame();
    void EffectLeave();
    CSprite* Window() { return m_Windows.GetSprite(0); }
    CSprite* TextBase() { return m_Windows.GetSprite(4); }
    CSprite* TvFrame() { return m_Windows.GetSprite(5); }
};

// The waiting screen's phases: the window held, its closing after the end request, finished.
enum WaitingPhase : int32_t {
    WAITING_HELD = 0,
    WAITING_CLOSING = 1,
    WAITING_FINISHED = 2,
};

class CV2Waiting : public CPhaseTask<CV2Waiting> {
public:
    CV2Waiting(PnTask* parent, int32_t withMusic);
    ~CV2Waiting() override;
    void Update() override;
    void Draw() override;
    void RequestEnd();

    CSpriteGroup m_Group; // layout row 123
    int32_t m_iFinished = 0;
    int32_t m_iEndRequested = 0;

private:
    void Closing();
    void Finish();
    static const ScreenPhase<CV2Waiting> kPhases[3];
};

// Nothing while a tutorial or a waiting screen exists. waitingOnly: the waiting screen (with its
// music or not); else a tutorial of the quiz type (types without one fall back to 18 or 0).
void Tutorial_Create(PnTask* parent, int32_t quizType, int32_t demo, int32_t waitingOnly, int32_t withMusic);
// Outside the game mode the quiz-type-23 name plates go; then both screens are killed.
void Tutorial_Kill();
// The tutorial's finished flag; without one the waiting screen's; 1 when neither exists.
int32_t Tutorial_IsFinished();
// The tutorial's display-closed flag; 1 without a tutorial.
int32_t Tutorial_IsDisplayClosed();
// 1 once the tutorial's banks are in (its set-up done, or given up), and without a tutorial.
int32_t Tutorial_IsReady();
// The end request of the tutorial and, once, of the waiting screen.
void Tutorial_RequestEnd();
CV2Tutorial* Tutorial_Get();
CV2Waiting* Waiting_Get();
