// noticesdata.cpp -- the notices' banks: the sheets their layout rows name
#include "tools/devdata/noticesdata.h"

#include "tools/devdata/quizscreendata.h"

namespace wzdev {

void AddNoticeBanks(wzbank::Drive* drive) { AddQuizSheet(drive, "information_break", "Wzv2_InfoText_Round"); }

} // namespace wzdev
