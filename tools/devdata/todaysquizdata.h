// todaysquizdata.h -- the today's-quiz window's bank "todaysquiz": the sheet "Wzv2_TodaysQuiz" and
// the plate, the button base, three buttons and two answer buttons (their elements hold the centre
// a choice's text or picture is drawn on: 10 a button's, 9 an answer button's), each with three
// clips (the window uses 1 and 2)
//
//   wzbank::Drive d; wzdev::AddTodaysQuizBank(&d);
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

void AddTodaysQuizBank(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev
