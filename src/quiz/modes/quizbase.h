// quizbase.h -- CQuizBase, the task every quiz mode derives from: one quiz (one question) from
// its creation by the quiz manager to its end
//
// What it gives a mode: a state machine with one global numbering (InitState, UpdateState and
// ExitState per mode), the answer time limit with its gauge, digits and warning sounds, the
// sequence time-out, the shared judge effects and character reactions, the answer exchange with
// the rival cabinet, the answer time and typing rate of the quiz kind, the answering mode, the
// question-window zoom and the result and end reported to the quiz manager.
//
//   class CQuizMine : public CQuizBase {
//       CQuizMine(PnTask* p, int32_t id, int32_t seed, int32_t tutorial) : CQuizBase(p, id, seed, tutorial)
//       { m_pPanel = new CAnswerPanelYontaku(this); RequestState(STATE_MINE_INTRO, 0); }
//       void InitState() override;  void UpdateState() override;  void ExitState() override;
//   };
//   register a creator in quiz/game/quiztask.cpp's table, by QuizModeClass
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"

class CAnswerPanel;

// Judge effect codes of PlayJudgeEffect.
enum QuizJudgeCode : int32_t {
    QJUDGE_CORRECT = 0,
    QJUDGE_WRONG = 1,
    QJUDGE_CORRECT_B = 2,
    QJUDGE_WRONG_B = 3,
    QJUDGE_TIMEUP = 4,
    QJUDGE_DRAW = 9,
    QJUDGE_BONUS = 20,
    QJUDGE_BONUS_CELL = 21,
    QJUDGE_SEAT_NUMBER = 22,
    QJUDGE_SEAT_MARK = 23,
};

// The state-id blocks of the modes (0: no request).
enum QuizStateBlock : int32_t {
    QUIZSTATE_HAYAOSHI = 1,   // 1-15
    QUIZSTATE_FINISH = 16,    // 16-29
    QUIZSTATE_BAKUHA = 30,    // 30-45
    QUIZSTATE_FASTGET = 46,   // 46-57
    QUIZSTATE_WORMEATEN = 58, // 58-74
    QUIZSTATE_TATOU = 75,     // 75-84
    QUIZSTATE_CHIKIN = 85,    // 85-94
    QUIZSTATE_INFLATION = 96, // 96-102
    QUIZSTATE_FOUR = 103,     // 103-221
    QUIZSTATE_DOUBLES = 222,  // 222-319
    QUIZSTATE_TRAINING = 320, // 320-326
};

// The timer gauge's record the display slot reads: {ratio, 0, 1.0}.
struct QuizTimerGauge {
    float ratio;
    float zero;
    float one;
};

class CQuizBase : public CQuizTask {
public:
    // Parent (the quiz manager), question id, seed and tutorial flag, as the factory passes them.
    CQuizBase(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizBase() override;

    // ---- task slots 2-8 (the modes' PreUpdate is Phase1Pre, their PostDraw Draw2)
    void Phase1Pre() override {}
    void Update() override;
    void Draw() override;
    void Draw2() override {}

    // ---- mode slots 13-21
    virtual void InitState() {}
    virtual void UpdateState() {}
    virtual void ExitState() {}
    virtual void Finish();
    virtual int32_t GetKindParam();
    virtual void StartAnswer(int32_t side, int32_t withSwitch);
    virtual int32_t UpdateAnswerTiming();
    virtual void EndAnswer(int32_t restoreScreen);
    int32_t OnEvent(int32_t type, int32_t a, int32_t b) override;

    // ---- state machine
    void RequestState(int32_t id, int32_t lock);
    int32_t GetState() const { return m_iState; }
    float GetStateTime() const { return m_fStateTime; }
    void NextStep();

    // ---- answer time limit (frames)
    void StartTimeLimit(float frames, int32_t countdownSound, int32_t lastCountWarn, int32_t player);
    void StopTimeLimit();
    void RaiseTimeLimit(float frames);
    // The gauge and digits show left of total frames without a running limit.
    void UpdateTimerDisplay(float left, float total);
    int32_t IsTimeUp() const { return m_fTimeLeft <= 0.0f ? 1 : 0; }
    // 1/100 s, 100..5000; and the answer-format extra in it alone.
    int32_t GetAnswerTime();
    int32_t GetItemTimeBonus();
    void SetTimerPos(float x, float y);
    void ResetTimerPos();
    void PlayTimerSound(int32_t slot);
    void StopTimerSound(int32_t slot);
    void StartSeqTimeout(float extraFrames);
    void StopSeqTimeout() { m_iSeqTimeoutRunning = 0; }
    int32_t CheckSeqTimeout();

    // ---- effects
    void PlayJudgeEffect(int32_t code, int32_t a, int32_t b, int32_t c);
    void ShowMark(int32_t type, int32_t n);
    // The closing clip of a mark PlayJudgeEffect showed (20, 21, 22 + n, 23 + n): ShowMark's work.
    void CloseMark(int32_t type, int32_t n) { ShowMark(type, n); }
    void HideEffects();
    void RequestReaction(int32_t slot, int32_t action, int32_t code);
    void SetWindowZoom(int32_t on);
    void DrawWindowText(const char* text);

    // ---- answers
    void RecordAnswerStat(int32_t kind, int32_t time, int32_t unscaled);
    void SendAnswer();
    void ClearAnswer();
    void ReceiveAnswer();
    void SendAnswerTime(int32_t own, int32_t centiseconds, int32_t low, int32_t high);
    // The own decision goes out once; the time limit stops, the step moves on, the guide fades.
    void SendOwnDecision(int32_t code, int32_t value);
    int32_t GetAnswerSerial() const { return m_iAnswerSerial; }
    void NextAnswerSerial() { m_iAnswerSerial++; }
    int32_t GetQuestionId() const { return m_iQuestionId; }

    // ---- result
    void SetQuizResult(int32_t code);
    void SetQuizWin(int32_t win) { SetQuizResult(win != 0 ? 1 : 2); }

    CSpriteGroup m_JudgeGroup;
    CSpriteGroup m_MoveGroup;
    CSpriteGroup m_ThirdGroup;
    int32_t m_iResult = 0;
    int32_t m_iQuestionCounted = 0;
    int32_t m_iTutorial = 0;
    int32_t m_iSubStep = 0;
    int32_t m_iSubStepDone = 0;
    int32_t m_iState = 0;
    int32_t m_iNextState = 0;
    int32_t m_iStateLock = 0;
    float m_fStateTime = 0.0f;
    int32_t m_iQuestionId = 0;
    int32_t m_iSeed = 0;
    int32_t m_iAnswerSerial = 1;
    int32_t m_iMemberId = 0;
    int32_t m_iTimeRunning = 0;
    int32_t m_iCountdownSound = 0;
    int32_t m_iLastCountWarn = 1;
    float m_fTimeLeft = 0.0f;
    float m_fTimeStart = 0.0f;
    float m_fTimeTotal = 0.0f;
    float m_fTimeUsed = 0.0f;
    float m_fLastCountMark = 0.0f;
    int32_t m_iSeqTimeoutRunning = 0;
    float m_fSeqTimeoutLimit = 0.0f;
    float m_fSeqTimeoutElapsed = 0.0f;
    int32_t m_iAnswering = 0;
    int32_t m_iAnswerTypeSet = 0;
    CAnswerPanel* m_pPanel = nullptr;
    int32_t m_iSoundPort[3] = {-1, -1, -1};
    int32_t m_iTimePlayer = -1;
    float m_fPlayerTime[2] = {};
    CSprite m_BlackBoard;
    int32_t m_iTimerPosSet = 0;
    float m_vTimerPos[4] = {};
    int32_t m_iSignalPending = 0;
    int32_t m_iSignalKind = -1;
    int32_t m_iWindowZoomed = 0;
    int32_t m_iModeWork[4] = {};

private:
    void SendTimerDisplay();
    void WriteQuizHeader();
    void StartCountdownSound();
    CSprite* JudgeSprite(int32_t i) { return m_JudgeGroup.GetSprite(i); }
    QuizTimerGauge m_Gauge = {0.0f, 0.0f, 1.0f};
};

// The quiz-mode factory's creator of a mode class T, made as T(parent, id, seed, tutorial); the
// kanji flag goes to the modes that take it through their own creator.
template <class T>
PnTask* QuizMode_Create(PnTask* parent, int32_t id, int32_t seed, int32_t tutorial, int32_t /*kanji*/)
{
    return new T(parent, id, seed, tutorial);
}
