// trainingloop.h -- the training scene's quiz loop (CTrainingQuizLoop): its states from the start
// dialog to the end dialog, the question phases, the course rules of the sets of 20, the effect
// sequences that hold the next question back, and the HUD of layout row 121
#pragma once

#include <cstdint>
#include <memory>

#include "app/dialog/sysdialog.h"
#include "render/sprites/spritegroup.h"
#include "screens/notices/infobar.h"
#include "screens/plates/titleplate.h"

class CV2Training;

enum TrainingLoopState : int32_t {
    TRLOOP_START = 0,
    TRLOOP_INTRO = 1,
    TRLOOP_PLAYING = 2,
    TRLOOP_LEAVING = 3,
    TRLOOP_AWAY = 4,
    TRLOOP_RETURNING = 5,
    TRLOOP_TIMEUP = 6,
    TRLOOP_ENDING = 7,
    TRLOOP_ENDED = 8,
    TRLOOP_CLOSED = 9,
};

// The judgement of a question: 0 none yet, 1 correct, 2 wrong.
enum TrainingJudgement : int32_t { TRJUDGE_NONE = 0, TRJUDGE_CORRECT = 1, TRJUDGE_WRONG = 2 };

// The effect sequences (each a flag and a frame timer).
enum TrainingEffect : int32_t {
    TRFX_ANSWER_PAUSE,
    TRFX_LEVEL_UP,
    TRFX_SET_CLEARED,
    TRFX_SET_FAILED,
    TRFX_MISSES,
    TRFX_COUNT,
};
// The HUD's sprites (layout row 121) the course drives.
enum TrainingHudSprite : int32_t {
    TRHUD_FRAME = 0,
    TRHUD_LEVEL = 4,
    TRHUD_NEEDED = 5,
    TRHUD_TARGET = 6,
    TRHUD_STILL = 7,
    TRHUD_LAMP0 = 8,
    TRHUD_BEST = 19,
    TRHUD_NEW_BEST = 20,
    TRHUD_MISSES = 21,
    TRHUD_MISSION = 22,
    TRHUD_CLEARED = 23,
    TRHUD_LEVEL_UP = 24,
    TRHUD_LAST_MISSION = 25,
    TRHUD_RUN = 26,
    TRHUD_COMPLETE = 27,
    TRHUD_SPRITES = 34,
};
constexpr int32_t TRAINING_LAMPS = 10;

class CTrainingQuizLoop {
public:
    void Init(CV2Training* scene);
    void Release();
    // Each frame once the scene has started: the tab cooldown and the time-up.
    void PreStep();
    void Step();
    void Draw();
    // The course rules on a judgement (single training).
    void ApplyResult(int32_t judgement);
    // The HUD redraw: -1 plain, 0 after a correct answer on the last level, 1 and 2 the up and down
    // changes (2 also a new best run announced).
    void RedrawHud(int32_t kind);
    // The remaining misses' number the notice shows: (20 - question count) + (correct - needed) + 1.
    static int32_t MissesLeft();
    bool EffectBusy() const;
    // The tabs: the questions left for a side screen (the question kept to be asked again), and back.
    void LeaveForTab();
    void ReturnFromTab();

    CV2Training* m_pScene = nullptr;
    int32_t m_iTimeUp = 0;
    int32_t m_iAnswerPending = 1;
    int32_t m_iRewardLock = 0;
    CSpriteGroup m_Hud;
    int32_t m_aEffect[TRFX_COUNT] = {};
    float m_aEffectTime[TRFX_COUNT] = {};
    float m_fLevelUpSecond = -1.0f; // the level-up's second timer, -1 not running
    int32_t m_iEffectKind = 0;      // the answer pause's kind: 1 correct, 2 wrong
    int32_t m_iEnded = 0;
    int32_t m_iWasAway = 0;
    float m_fStateTimer = 0.0f;
    int32_t m_iQuestionsOn = 0;
    CSysDialog m_StartDialog = {};
    CSysDialog m_EndDialog = {};
    int32_t m_iStartOpen = 0, m_iEndOpen = 0;
    int32_t m_iState = TRLOOP_START;
    int32_t m_iPhase = 0;
    int32_t m_iJudged = 0;
    uint32_t m_uQuestionId = 0xFFFFFFFFu, m_uQuestionSeed = 0xFFFFFFFFu;
    float m_fEndDelay = 15.0f;
    int32_t m_iStartVoice = 0, m_iEndVoice = 0;
    // The course title's plates: the goal plate of the course-complete panel and the last-level
    // plate of the last level's mission panel; each shown (1), or waiting for its bank (2).
    CTitlePlate m_GoalPlate, m_LastPlate;
    int32_t m_iGoalShown = 0, m_iLastShown = 0;
    float m_fStartWait = 0.0f;
    int32_t m_iHudShown = 0;
    int32_t m_iTabCooldown = 0;
    int32_t m_iMember = 0;
    int32_t m_iShownLevel = -1, m_iShownTarget = -1;
    int32_t m_iFrameSwitched = 0;
    int32_t m_iTabsHidden = 0;
    // The information bar: running while the questions are up, stopped while away and at the end
    // (drawn in single training only).
    std::unique_ptr<CInfobar> m_pInfobar;

private:
    void RunState();
    void RunPhase();
    void PhaseAsk();
    void PhaseReady();
    void PhaseJudge();
    void EndQuestion();
    void OpenQuizFrame();
    void MissionIn();
    void MissionOut();
    // The set-cleared panel with its counts; the level-up panel with the next part's icon, or the
    // course-complete panel at the course's end.
    void SetClearedPanelIn();
    void LevelUpPanelIn();
    void LampsPlay(int32_t clip, bool hide);
    // The plates: faded in once their bank is in, then alpha (and place) from their panels.
    void StepPlates();
    void StartEffect(int32_t fx);
    void StepEffects();
    void LevelUp();
    void DrawQuestion();
    void InfobarCommand(int32_t command);
};
