// rules_testing.h -- what the rule systems' tests share: a question of numbered choices (tests only)
#pragma once

#include <set>
#include <string>

#include "quizdata/question.h"

namespace rulestest {

// n choices "C0".."Cn-1", those in the correct set flagged correct.
inline void MakeQuestion(CQuizQuestion* q, int32_t n, const std::set<int32_t>& correct)
{
    q->Clear();
    q->SetText("QUESTION");
    q->SetChoiceCount(n);
    for (int32_t i = 0; i < n; i++) {
        q->GetChoice(i)->SetText(("C" + std::to_string(i)).c_str());
        q->GetChoice(i)->m_uFlags = correct.count(i) != 0 ? CQuizChoice::kCorrect : 0;
    }
}

} // namespace rulestest
