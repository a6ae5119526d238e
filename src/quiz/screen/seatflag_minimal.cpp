// seatflag_minimal.cpp -- the least of the common quiz screen's seat records as others read them
#include "quiz/screen/scrdsp.h"

// Minimal: no seat records yet, so no seat is flagged.
int32_t QuizScreen_GetSeatFlag(int32_t) { return 0; }
