// quizeffect.h -- the per-player quiz effects at a display position (points shown, the survival
// battle's marks), as the quiz modes start and stop them
#pragma once

#include <cstdint>

// Kind 5 shows a points value; 4 and 6 are the survival battle's marks of the buzzer quiz.
void QuizEffectMgr_Start(int32_t position, int32_t kind, int32_t value);
void QuizEffectMgr_Stop(int32_t position, int32_t kind);
