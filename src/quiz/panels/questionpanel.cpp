// questionpanel.cpp -- the question-holder panel: the question loaded as stored and its choices
// listed in the debug log
#include "quiz/panels/questionpanel.h"

#include "app/debuglog.h"
#include "quizdata/quizmgr.h"

CAnswerPanelQuestion::CAnswerPanelQuestion(PnTask* parent) : CAnswerPanel(parent) {}

void CAnswerPanelQuestion::LoadQuestion(int32_t id, uint64_t)
{
    QuizMgr_LoadQuestion(id, &m_Question, 1);
    for (int32_t i = 0; i < m_Question.GetChoiceCount(); i++) {
        const char* text = m_Question.GetChoice(i)->GetText();
        DebugLog("%d:%s", i, text != nullptr ? text : "");
    }
    m_bLoaded = 1;
}
