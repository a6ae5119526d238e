// quiztraining.cpp -- the training quiz: show, answer (10 s), decided, judged, closing
#include "quiz/modes/quiztraining.h"

#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "graphics/core/jbmatrix.h"
#include "quiz/data/quizmgr.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"
#include "screens/titlematch/training.h"

namespace {

// Frames of the states that wait.
constexpr float kShowFrames = 20.0f;
constexpr float kDecidedFrames = 30.0f;
constexpr float kJudgedFrames = 90.0f;
constexpr float kCloseFrames = 10.0f;
constexpr float kAnswerFrames = 600.0f;
constexpr float kLowTimeFrames = 240.0f;
constexpr float kRevealStep = 6.0f; // one character per 6 frames
constexpr int32_t kFormatTyping = 4;
constexpr int32_t kJudgeSprites = 21;
constexpr float kJudgeDrop = 64.0f;

// The training screen's counter values of the steps.
enum : int32_t {
    COUNT_SHOWN = 200,
    COUNT_LOW_TIME = 210,
    COUNT_DECIDED = 300,
    COUNT_CORRECT = 400,
    COUNT_WRONG = 500,
    COUNT_TIMEUP = 600,
};

// What the judged states do: the panel command, the judge effect, the win, the lamp, the log.
struct JudgedRow {
    int32_t state, command, effect, win, lamp;
    const char* log;
};
const JudgedRow kJudged[] = {
    {TRAINING_CORRECT, ANSCMD_ANSWER_SHOWN, QJUDGE_CORRECT, 1, 14, "-O"},
    {TRAINING_WRONG, ANSCMD_MARK_WRONG, QJUDGE_WRONG, 0, 15, "-X"},
    {TRAINING_TIMEUP, ANSCMD_MARK_WRONG, QJUDGE_TIMEUP, 0, 18, "-T/O"},
};

} // namespace

CQuizTraining::CQuizTraining(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial), m_TodayData(static_cast<const char*>(nullptr))
{
    m_iAnswerTypeSet = 1;
    // A record the manager holds is the one the quiz is checked against.
    const auto* held = static_cast<const CTodayQuizData*>(QuizMgr_GetTodaysQuizData());
    const int32_t usable = held != nullptr ? held->IsUsable() : m_TodayData.IsUsable();
    CQuizQuestion question;
    QuizMgr_LoadQuestion(questionId, &question, 1);
    m_iTodays = QuizMgr_GetParam(11, 0) == 1 && usable ? 1 : 0;
    if (m_iTodays && held == nullptr) {
        QuizMgr_SetTodaysQuizData(&m_TodayData);
        m_iAttached = 1;
    }
    uint8_t rec[16] = {};
    QuizMgr_GetIndexRecord(rec, questionId);
    if (!m_iTodays && rec[8] == kFormatTyping && question.HasGroup(0) && question.HasGroup(0x10000)) {
        m_pPanel = new CAnswerPanelTypingD(this, 0, 0, 1);
    } else {
        m_pPanel = new CAnswerPanelYontaku(this);
    }
    m_pPanel->Command(ANSCMD_THREE_CHOICES, 0, 0);
    m_pPanel->LoadQuestion(m_iTodays ? 0 : questionId, uint64_t(int64_t(seed)));
    RequestState(TRAINING_SHOW, 0);
    // The training screen shows every judge effect lower than the two-player modes do.
    const jbVector drop = {0.0f, kJudgeDrop, 0.0f};
    for (int32_t i = 0; i < kJudgeSprites; i++) {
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
    if (m_iAttached && QuizMgr_GetTodaysQuizData() == &m_TodayData) {
        QuizMgr_SetTodaysQuizData(nullptr);
    }
}

void CQuizTraining::InitState()
{
    switch (GetState()) {
    case TRAINING_SHOW:
        m_pPanel->m_fReveal = 0.0f;
        m_pPanel->SetLayoutMode(1);
        m_pPanel->Command(ANSCMD_OPEN, 0, 0);
        m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
        Training_SetCount(COUNT_SHOWN, -1);
        break;
    case TRAINING_ANSWER:
        m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
        m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
        m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
        QuizMgr_ReqCharaReaction(3, 0, 0, 0);
        StartTimeLimit(kAnswerFrames, 1, 1, -1);
        m_iLowTimeShown = 0;
        break;
    case TRAINING_CLOSE: m_pPanel->Command(ANSCMD_CLOSE, 0, 0); break;
    default:
        for (const JudgedRow& r : kJudged) {
            if (r.state != GetState()) {
                continue;
            }
            m_pPanel->m_bRevealRun = 1;
            m_pPanel->Command(r.command, 0, 0);
            if (r.state == TRAINING_TIMEUP) {
                m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            }
            PlayJudgeEffect(r.effect, 0, 0, 0);
            SetQuizWin(r.win);
            Lamp_SetPattern(r.lamp);
            BookLog_Printf("%s", r.log);
        }
        break;
    }
}

void CQuizTraining::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case TRAINING_SHOW:
        if (t > kShowFrames) {
            RequestState(TRAINING_ANSWER, 0);
        }
        break;
    case TRAINING_ANSWER:
        m_fRevealTime += FrameTimer_GetFrameDelta();
        m_pPanel->m_fReveal = m_fRevealTime / kRevealStep;
        if (m_pPanel->IsInputDone()) {
            Training_NotifyInput();
        }
        if (!m_iLowTimeShown && m_fTimeLeft < kLowTimeFrames) {
            m_iLowTimeShown = 1;
            Training_SetCount(COUNT_LOW_TIME, -1);
        }
        // Time-up comes first: an answer decided in the last frame is too late.
        if (IsTimeUp()) {
            RequestState(TRAINING_TIMEUP, 0);
            Training_SetCount(COUNT_TIMEUP, -1);
        } else if (m_pPanel->m_bDecided) {
            RequestState(TRAINING_DECIDED, 0);
            Training_SetCount(COUNT_DECIDED, -1);
        }
        break;
    case TRAINING_DECIDED:
        if (t > kDecidedFrames) {
            const int32_t correct = m_pPanel->Judge() == JUDGE_CORRECT;
            RequestState(correct ? TRAINING_CORRECT : TRAINING_WRONG, 0);
            Training_SetCount(correct ? COUNT_CORRECT : COUNT_WRONG, -1);
        }
        break;
    case TRAINING_CORRECT:
    case TRAINING_WRONG:
    case TRAINING_TIMEUP:
        if (t > kJudgedFrames) {
            RequestState(TRAINING_CLOSE, 0);
        }
        break;
    case TRAINING_CLOSE:
        if (t > kCloseFrames) {
            Finish();
        }
        break;
    default: break;
    }
}

void CQuizTraining::ExitState()
{
    if (GetState() == TRAINING_ANSWER) {
        StopTimeLimit();
    }
}
