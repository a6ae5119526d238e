// quiztraining.cpp -- the training flow (show, answer (10 s), decided, judged, close) and the
// two-player training quiz on it
#include "quiz/modes/quiztraining.h"

#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/ingame/traininghud.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizsound.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"
#include "quizdata/quizmgr.h"

namespace {

// Frames of the steps that wait.
constexpr float kShowFrames = 20.0f;
// The waits here are compared with a strict greater-than against the state clock, so a step lasts
// slightly longer than its number: the test counts 32 frames for these 30 and 92 for the 90 below.
constexpr float kDecidedFrames = 30.0f;
constexpr float kJudgedFrames = 90.0f;
constexpr float kAnswerFrames = 600.0f;
constexpr float kRevealStep = 6.0f; // one character per 6 frames
constexpr int32_t kFormatTyping = 4;
constexpr int32_t kJudgeSprites = 21;
constexpr float kJudgeDrop = 64.0f;

// What the judged steps do: the panel command, the judge effect or the seat's sound, the win, the
// lamp, the log.
struct JudgedRow {
    // A seatSound of -1 means the row has no seat sound, and the judge effect plays even in a flow
    // that asks for seat sounds.
    int32_t step, command, effect, seatSound, win, lamp;
    const char* log;
};
// InitState searches this table by step. The decided step has no row, so entering it does nothing
// but start its wait.
const JudgedRow kJudged[] = {
    {TRSTEP_CORRECT, ANSCMD_ANSWER_SHOWN, QJUDGE_CORRECT, QUIZSE_CORRECT, 1, 14, "-O"},
    {TRSTEP_WRONG, ANSCMD_MARK_WRONG, QJUDGE_WRONG, QUIZSE_WRONG, 0, 15, "-X"},
    {TRSTEP_TIMEUP, ANSCMD_MARK_WRONG, QJUDGE_TIMEUP, -1, 0, 18, "-T/O"},
};

// The hurry value comes once fewer than 240 of the 600 answer frames are left, closing waits 10
// frames, and the final 0 picks the judge effects over the seat's sounds.
const TrainingFlow kSingleFlow = {TRAINING_SHOW, 240.0f, 10.0f, 0};

} // namespace

// ---- [the shared flow]

CQuizTrainingFlow::CQuizTrainingFlow(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial,
                                     const TrainingFlow& flow)
    : CQuizBase(parent, questionId, seed, tutorial), m_Flow(flow)
{
}

// Subtracts the mode's first state, so with a first state of 320 the state 323 gives 3,
// TRSTEP_CORRECT, while 319 or 327 gives -1. This depends on a mode numbering its states in the
// order of TrainingStep.
int32_t CQuizTrainingFlow::GetStep() const
{
    const int32_t step = GetState() - m_Flow.firstState;
    return step >= TRSTEP_SHOW && step <= TRSTEP_CLOSE ? step : -1;
}

// A negative count leaves the screen's counter as it is. Otherwise the counter changes together
// with the request, before the requested step's own InitState sets anything up.
void CQuizTrainingFlow::RequestStep(int32_t step, int32_t count)
{
    RequestState(m_Flow.firstState + step, 0);
    if (count >= 0) {
        Training_SetCount(count, -1);
    }
}

void CQuizTrainingFlow::InitState()
{
    const int32_t step = GetStep();
    switch (step) {
    case TRSTEP_SHOW:
        EnterShow();
        Training_SetCount(TRCOUNT_SHOWN, -1);
        break;
    case TRSTEP_ANSWER:
        EnterAnswer();
        StartTimeLimit(kAnswerFrames, 1, 1, -1);
        // Cleared on entry to the answer step and set by the first hurry, so a time limit raised
        // above the hurry mark later does not show the value again.
        m_iLowTimeShown = 0;
        break;
    case TRSTEP_CLOSE: EnterClose(); break;
    default:
        for (const JudgedRow& r : kJudged) {
            if (r.step != step) {
                continue;
            }
            m_pPanel->m_bRevealRun = 1;
            m_pPanel->Command(r.command, 0, 0);
            // Time-up is reached without a decision, so input may still be open and has to be
            // turned off here.
            if (r.step == TRSTEP_TIMEUP) {
                m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            }
            if (m_Flow.seatSound && r.seatSound >= 0) {
                QuizSe_PlaySeat(r.seatSound, 1, QUIZSE_PLAIN, 1);
            } else {
                PlayJudgeEffect(r.effect, 0, 0, 0);
            }
            SetQuizWin(r.win);
            Lamp_SetPattern(r.lamp);
            BookLog_Printf("%s", r.log);
        }
        break;
    }
}

void CQuizTrainingFlow::UpdateState()
{
    const float t = GetStateTime();
    switch (GetStep()) {
    case TRSTEP_SHOW:
        if (t > kShowFrames) {
            RequestStep(TRSTEP_ANSWER, -1);
        }
        break;
    case TRSTEP_ANSWER: {
        AnswerFrame();
        if (!m_iLowTimeShown && m_fTimeLeft < m_Flow.hurryFrames) {
            m_iLowTimeShown = 1;
            Training_SetCount(TRCOUNT_HURRY, -1);
        }
        // Read after AnswerFrame and the hurry check, so the mode has already handled this frame's
        // input. A value other than the two tested ones keeps the step running.
        const int32_t end = AnswerEnd();
        if (end == TRSTEP_TIMEUP) {
            RequestStep(TRSTEP_TIMEUP, TRCOUNT_TIMEUP);
        } else if (end == TRSTEP_DECIDED) {
            RequestStep(TRSTEP_DECIDED, TRCOUNT_DECIDED);
        }
        break;
    }
    case TRSTEP_DECIDED:
        if (t > kDecidedFrames) {
            // Judging waits until the decided pause is over, and a result other than JUDGE_CORRECT
            // counts as wrong.
            const int32_t correct = m_pPanel->Judge() == JUDGE_CORRECT;
            RequestStep(correct ? TRSTEP_CORRECT : TRSTEP_WRONG, correct ? TRCOUNT_CORRECT : TRCOUNT_WRONG);
        }
        break;
    case TRSTEP_CORRECT:
    case TRSTEP_WRONG:
    case TRSTEP_TIMEUP:
        if (t > kJudgedFrames) {
            RequestStep(TRSTEP_CLOSE, -1);
        }
        break;
    case TRSTEP_CLOSE:
        if (t > m_Flow.closeFrames) {
            Finish();
        }
        break;
    default: break;
    }
}

void CQuizTrainingFlow::ExitState()
{
    switch (GetStep()) {
    // Stopping the limit on exit covers both ways out of the answer step, a decision and a
    // time-up.
    case TRSTEP_ANSWER: StopTimeLimit(); break;
    case TRSTEP_DECIDED: LeaveDecided(); break;
    default: break;
    }
}

// ---- [the two-player training quiz]

CQuizTraining::CQuizTraining(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizTrainingFlow(parent, questionId, seed, tutorial, kSingleFlow), m_TodayData(static_cast<const char*>(nullptr))
{
    m_iAnswerTypeSet = 1;
    // A record the manager holds is the one the quiz is checked against.
    const auto* held = static_cast<const CTodayQuizData*>(QuizMgr_GetTodaysQuizData());
    const int32_t usable = held != nullptr ? held->IsUsable() : m_TodayData.IsUsable();
    CQuizQuestion question;
    QuizMgr_LoadQuestion(questionId, &question, 1);
    m_iTodays = QuizMgr_GetParam(11, 0) == 1 && usable ? 1 : 0;
    // The own record is handed over when the manager holds none, and m_iAttached notes it so that
    // the destructor takes back just what was lent.
    if (m_iTodays && held == nullptr) {
        QuizMgr_SetTodaysQuizData(&m_TodayData);
        m_iAttached = 1;
    }
    uint8_t rec[16] = {};
    QuizMgr_GetIndexRecord(rec, questionId);
    // Typing needs format 4 and choices in both groups. In the test, 1000001 has flags 0x1 and
    // 0x10001 and gets the typing panel, while 1000002 has format 4 without the second group and
    // gets the four-choice one.
    if (!m_iTodays && rec[8] == kFormatTyping && question.HasGroup(0) && question.HasGroup(0x10000)) {
        m_pPanel = new CAnswerPanelTypingD(this, 0, 0, 1);
    } else {
        m_pPanel = new CAnswerPanelYontaku(this);
    }
    m_pPanel->Command(ANSCMD_THREE_CHOICES, 0, 0);
    // Today's question is loaded with id 0 instead of questionId. The seed is sign-extended before
    // it becomes unsigned, so -1 turns into 64 set bits.
    m_pPanel->LoadQuestion(m_iTodays ? 0 : questionId, uint64_t(int64_t(seed)));
    RequestState(TRAINING_SHOW, 0);
    // The training screen shows every judge effect lower than the two-player modes do.
    const jbVector drop = {0.0f, kJudgeDrop, 0.0f};
    for (int32_t i = 0; i < kJudgeSprites; i++) {
        // Slots without a sprite are skipped, so the loop bound may exceed the sprites present.
        if (CSprite* s = m_JudgeGroup.GetSprite(i)) {
            jbMatrix m;
            s->GetMatrix(&m);
            jbTranslateMatrix(&m, &m, &drop);
            s->SetMatrix(&m);
        }
    }
}

CQuizTraining::~CQuizTraining()
{
    // The answer type the training screen set stays.
    m_iAnswerTypeSet = 0;
    // The manager would otherwise keep a pointer into this object after it is gone. The comparison
    // leaves a record alone that was set by someone else in the meantime.
    if (m_iAttached && QuizMgr_GetTodaysQuizData() == &m_TodayData) {
        QuizMgr_SetTodaysQuizData(nullptr);
    }
}

void CQuizTraining::EnterShow()
{
    m_pPanel->m_fReveal = 0.0f;
    m_pPanel->SetLayoutMode(1);
    m_pPanel->Command(ANSCMD_OPEN, 0, 0);
    m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
}

void CQuizTraining::EnterAnswer()
{
    m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
    m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
    m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
    QuizMgr_ReqCharaReaction(3, 0, 0, 0);
}

void CQuizTraining::AnswerFrame()
{
    // The reveal follows elapsed frame time rather than a count of calls: after 11 frames of
    // length 1 it is 11 / 6, so one whole character and most of the second.
    m_fRevealTime += FrameTimer_GetFrameDelta();
    m_pPanel->m_fReveal = m_fRevealTime / kRevealStep;
    if (m_pPanel->IsInputDone()) {
        Training_NotifyInput();
    }
}

int32_t CQuizTraining::AnswerEnd()
{
    // Time-up comes first: an answer decided in the last frame is too late.
    if (IsTimeUp()) {
        return TRSTEP_TIMEUP;
    }
    return m_pPanel->m_bDecided ? TRSTEP_DECIDED : -1;
}

void CQuizTraining::EnterClose() { m_pPanel->Command(ANSCMD_CLOSE, 0, 0); }
