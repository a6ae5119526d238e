// pairtraining.cpp -- the doubles training quiz: the shared panel opened, the partners' time-outs,
// the seat's own sounds for correct and wrong
#include "quiz/modes4p/doubles/pairtraining.h"

#include "quiz/modes/quizfx.h"
#include "quiz/panels/pairpanels.h"
#include "render/layers/drawlayer.h"

namespace {

// The hurry value shows with 3 s left; the end waits 30 frames.
const TrainingFlow kPairFlow = {PAIRTRAINING_START, 180.0f, 30.0f, 1};
constexpr float kRevealStep = 6.0f; // one character per 6 frames

} // namespace

CQuizPairTraining::CQuizPairTraining(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizTrainingFlow(parent, questionId, seed, tutorial, kPairFlow)
{
    m_pPanel = new CAnswerPanelBombRoulette(this);
    m_pPanel->LoadQuestion(GetQuestionId(), uint64_t(int64_t(seed)));
    RequestState(PAIRTRAINING_START, 0);
}

CAnswerPanelBombRoulette* CQuizPairTraining::Panel() const { return static_cast<CAnswerPanelBombRoulette*>(m_pPanel); }

void CQuizPairTraining::Draw()
{
    CQuizBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
}

void CQuizPairTraining::EnterAnswer()
{
    m_pPanel->SetLayoutMode(1);
    m_pPanel->Command(ANSCMD_OPEN, 0, 0);
    m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
    m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
}

void CQuizPairTraining::AnswerFrame() { m_pPanel->m_fReveal = GetStateTime() / kRevealStep; }

int32_t CQuizPairTraining::AnswerEnd()
{
    CAnswerPanelBombRoulette* p = Panel();
    if (IsTimeUp()) {
        p->TimeUp(0);
    }
    if (!p->m_bDecided) {
        return -1;
    }
    return p->m_bGotOff || p->m_bPartnerOff ? TRSTEP_TIMEUP : TRSTEP_DECIDED;
}

void CQuizPairTraining::LeaveDecided() { m_pPanel->Command(ANSCMD_REARM, 0, 0); }
