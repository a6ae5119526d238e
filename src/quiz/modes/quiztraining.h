// quiztraining.h -- the training quizzes: the flow both share (CQuizTrainingFlow) and
// CQuizTraining, quiz type 41, one question played alone on the training screen with a 10-second
// limit; the flow drives the screen's counter, the lamps and the play log
#pragma once

#include <cstdint>

#include "displays/ingame/todayquizdata.h"
#include "quiz/modes/quizbase.h"

// The steps of the training flow, in state order from a mode's first state.
enum TrainingStep : int32_t {
    TRSTEP_SHOW,
    TRSTEP_ANSWER,
    TRSTEP_DECIDED,
    TRSTEP_CORRECT,
    TRSTEP_WRONG,
    TRSTEP_TIMEUP,
    TRSTEP_CLOSE,
};

// The training screen's counter values of the steps.
enum TrainingCount : int32_t {
    TRCOUNT_SHOWN = 200,
    TRCOUNT_HURRY = 210,
    TRCOUNT_DECIDED = 300,
    TRCOUNT_CORRECT = 400,
    TRCOUNT_WRONG = 500,
    TRCOUNT_TIMEUP = 600,
};

// What sets one training quiz apart in the shared flow.
struct TrainingFlow {
    int32_t firstState; // the show step's state id; the other steps follow in order
    float hurryFrames;  // the hurry value once fewer frames than this are left
    float closeFrames;  // the closing step's wait
    int32_t seatSound;  // correct and wrong play the own seat's sound instead of the judge effect
};

// Show (20 frames), answer (600 frames, the hurry value once), decided (30), correct, wrong or
// time over (90), close; the counter values, the lamps and the play-log marks on the way. The
// mode fills in what its panel needs at each step.
class CQuizTrainingFlow : public CQuizBase {
public:
    CQuizTrainingFlow(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial, const TrainingFlow& flow);

    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    // The hurry value was shown.
    int32_t m_iLowTimeShown = 0;

protected:
    // The step of the current state (-1 outside the flow).
    int32_t GetStep() const;
    virtual void EnterShow() {}
    virtual void EnterAnswer() {}
    // Each answering frame, before the hurry and the end checks.
    virtual void AnswerFrame() {}
    // How the answering ends in this frame: -1 not yet, TRSTEP_DECIDED or TRSTEP_TIMEUP.
    virtual int32_t AnswerEnd() = 0;
    virtual void LeaveDecided() {}
    virtual void EnterClose() {}

private:
    void RequestStep(int32_t step, int32_t count);
    TrainingFlow m_Flow;
};

enum TrainingState : int32_t {
    TRAINING_SHOW = QUIZSTATE_TRAINING, // 320
    TRAINING_ANSWER,                    // 321
    TRAINING_DECIDED,                   // 322
    TRAINING_CORRECT,                   // 323
    TRAINING_WRONG,                     // 324
    TRAINING_TIMEUP,                    // 325
    TRAINING_CLOSE,                     // 326
};

class CQuizTraining : public CQuizTrainingFlow {
public:
    CQuizTraining(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizTraining() override;

    float m_fRevealTime = 0.0f;
    // Today's quiz data the question is checked against (attached to the manager while the quiz
    // runs when none was).
    CTodayQuizData m_TodayData;
    int32_t m_iTodays = 0;
    int32_t m_iAttached = 0;

protected:
    void EnterShow() override;
    void EnterAnswer() override;
    void AnswerFrame() override;
    int32_t AnswerEnd() override;
    void EnterClose() override;
};
