// trainingloop.h -- the training scene's quiz loop (CTrainingQuizLoop): its states from the start
// dialog to the end dialog, the question phases, the course rules of the sets of 20, the effect
// sequences that hold the next question back, and the HUD of layout row 121
#pragma once

#include <cstdint>
#include <memory>

#include "app/dialog/sysdialog.h"
#include "displays/ingame/todayquizdata.h"
#include "displays/plates/nameplate.h"
#include "displays/plates/titleplate.h"
#include "render/sprites/spritegroup.h"
#include "screens/notices/infobar.h"
#include "screens/screentask.h"

class CV2Training;
class CPlayerData;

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
// A question's course in the loop (m_iPhase): asked for, readied, asked and judged.
enum TrainingQuestionPhase : int32_t { TRQUESTION_ASK = 0, TRQUESTION_READY = 1, TRQUESTION_ASKED = 2 };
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
// The HUD's sprites (layout row 121) the course and the pair gauge drive.
enum TrainingHudSprite : int32_t {
    TRHUD_FRAME = 0,
    TRHUD_DAY = 1,
    TRHUD_TODAY = 2,
    TRHUD_TODAY_COUNT = 3,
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
    TRHUD_PAIR_LEVEL_UP = 28,
    TRHUD_PAIR_COUNT = 29,
    TRHUD_PAIR_TARGET = 30,
    TRHUD_PAIR_SHOWN = 31,
    TRHUD_PAIR_STOPPED = 32,
    TRHUD_PAIR_MEMBER = 33,
    TRHUD_SPRITES = 34,
};
constexpr int32_t TRAINING_LAMPS = 10;

// The pair training's TM_SEQUENCE records: the game master's question (its member number in the
// low byte; the partner sends it back as its receipt) and a cabinet's result (member, 1 or 2).
constexpr uint32_t TRPAIR_QUESTION = 0x33123400u;
constexpr uint32_t TRPAIR_RESULT = 0x20110617u;
// The pair result state before the pair's result is known: the own result to send, then sent.
constexpr int32_t TRPAIR_TO_SEND = 100, TRPAIR_SENT = 101;
// Records kept for a later step (the partner's result while a question is awaited, and back).
constexpr int32_t TRPAIR_KEPT = 16;
// The pair level-up: waiting for the quiz-finish task, the panel in, the count risen.
enum TrainingPairLevelUp : int32_t { TRPAIRUP_NONE, TRPAIRUP_WAIT, TRPAIRUP_PANEL, TRPAIRUP_COUNTED };

// A part of the training scene, which runs it from its own steps: its states are the runner's phases.
class CTrainingQuizLoop : public CPhaseRunner<CTrainingQuizLoop> {
public:
    void Init(CV2Training* scene);
    void Release();
    // The name plates (again) from the players' data as it is now.
    void SetupNamePlates();
    // Each frame once the scene has started: the tab cooldown and the time-up.
    void PreStep();
    void Step();
    // The loop's state (TrainingLoopState).
    int32_t State() const { return m_Phase.Phase(); }
    void Draw();
    // The course rules on a judgement (single training).
    void ApplyResult(int32_t judgement);
    // The HUD redraw: -1 plain, 0 after a correct answer on the last level, 1 and 2 the up and down
    // changes (2 also a new best run announced).
    void RedrawHud(int32_t kind);
    // The remaining misses' number the notice shows: (20 - question count) + (correct - needed) + 1.
    static int32_t MissesLeft();
    void ShowMissesNotice(int32_t number);
    bool EffectBusy() const;
    // The tabs: the questions left for a side screen (the question kept to be asked again), and back.
    void LeaveForTab();
    void ReturnFromTab();
    // A right pair result: the pair gauge's points, and on a full gauge the pair level-up.
    void PairGain();
    // Pair training: the partner is a remote human; the two-player quiz-finish task exists (the
    // pair asks nothing without it).
    static bool PairWithHuman();
    static bool PairFinishTask();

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
    int32_t m_iQuestionsOn = 0;
    CSysDialog m_StartDialog = {};
    CSysDialog m_EndDialog = {};
    int32_t m_iStartOpen = 0, m_iEndOpen = 0;
    int32_t m_iPhase = TRQUESTION_ASK;
    int32_t m_iJudged = 0;
    uint32_t m_uQuestionId = 0xFFFFFFFFu, m_uQuestionSeed = 0xFFFFFFFFu;
    int32_t m_iStartVoice = 0, m_iEndVoice = 0;
    // The course title's plates: the goal plate of the course-complete panel and the last-level
    // plate of the last level's mission panel; each shown (1), or waiting for its bank (2).
    CTitlePlate m_GoalPlate, m_LastPlate;
    // The name plates: the own player's, and in pair training the partner's.
    CNamePlateV2 m_OwnPlate, m_PartnerPlate;
    int32_t m_iGoalShown = 0, m_iLastShown = 0;
    float m_fStartWait = 0.0f;
    int32_t m_iHudShown = 0;
    int32_t m_iTabCooldown = 0;
    int32_t m_iMember = 0;
    int32_t m_iShownLevel = -1, m_iShownTarget = -1;
    int32_t m_iFrameSwitched = 0;
    int32_t m_iTabsHidden = 0;
    // The day's first training question (today's question): due, and marked on the question taken.
    int32_t m_iDayDue = 0, m_iDayMarked = 0;
    // A today's quiz owed to the player (a mobile member whose team sent a question: its count and
    // the question read from the team's text), and marked on the question taken.
    int32_t m_iTodayOwed = 0, m_iTodayMarked = 0;
    int32_t m_iTodayCount = 0;
    std::unique_ptr<CTodayQuizData> m_pTodayRecord;
    // The today's quiz result: counts down from 180 once it has been answered; -1 not running.
    float m_fTodayResult = -1.0f;
    // ---- pair training
    int32_t m_iGaugePort = -1;
    int32_t m_iNoPairGain = 0;
    int32_t m_iPairResult = TRPAIR_TO_SEND;
    // The pair level-up (TrainingPairLevelUp): its own phases, which run beside the loop's states.
    class CPairLevelUp : public CPhaseRunner<CPairLevelUp> {
    public:
        explicit CPairLevelUp(CTrainingQuizLoop& loop) : m_rLoop(loop) {}
        void Start() { ChangePhase(kPhases, TRPAIRUP_WAIT); }
        void Update() { RunRows(kPhases); }

    private:
        // The phases' steps, enters and leaves, in the order of their table.
        void Wait();
        void Count();
        void Retake();
        void Hide();
        CTrainingQuizLoop& m_rLoop;
        static const ScreenPhase<CPairLevelUp> kPhases[4];
    };
    CPairLevelUp m_PairLevelUp{*this};
    int32_t m_iPairGaugeRetaken = 0;
    // The question last started: a resend of it is acknowledged again, never started twice.
    uint32_t m_uPairTakenId = 0xFFFFFFFFu, m_uPairTakenSeed = 0xFFFFFFFFu;
    struct KeptRecord {
        int32_t w[3];
    };
    KeptRecord m_aKept[TRPAIR_KEPT] = {};
    int32_t m_iKept = 0;
    // The information bar: running while the questions are up, stopped while away and at the end
    // (drawn in single training only).
    std::unique_ptr<CInfobar> m_pInfobar;

private:
    // The states' steps, enters and leaves, in the order of their table.
    void WaitStartDialog();
    void EndIntro();
    void WholeFrames();
    void OpenQuestions();
    void Left();
    void TimeUp();
    void Ending();
    void WaitEndDialog();
    void StartFadeOut();
    static const ScreenPhase<CTrainingQuizLoop> kStates[10];
    static const ScreenPhase<CTrainingQuizLoop> kEndingSteps[2];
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
    // The today's quiz or day-question marker with its voice; hidden again at the question's end.
    void ShowMarkers();
    void HideMarkers();
    // The player data's today's quiz (read at the construction of single training).
    void ReadTodaysQuiz(const CPlayerData& player);
    // A today's quiz answered: recorded in the player data, counted nothing in the course.
    void TodaysQuizAnswered(int32_t judgement);
    void StepTodaysResult(float dt);
    void DetachTodayRecord();
    // ---- pair training (trainingpair.cpp)
    void InitPair();
    void PairAsk();
    void PairReady();
    // The pair's result of the judgement (0 while it is not known).
    int32_t PairResult(int32_t judgement);
    // Each step: the shown gauge runs after the target; the pair level-up's sequence.
    void StepPair();
    // The gauge's two values; with the pair count shown anew when asked.
    void DrawPairGauge(bool count);
    void StartPairQuestion(uint32_t id, uint32_t seed);
    // Takes the received records into the kept ones (checked; the own ones and resends dropped).
    void TakePairRecords();
    // The first kept record of the code (the question's code with its member byte cleared) from the
    // member: taken out into out; false when none.
    bool TakeKept(uint32_t code, int32_t member, int32_t out[3]);
    void StopGaugeSound();
};
