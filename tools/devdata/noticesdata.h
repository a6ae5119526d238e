// noticesdata.h -- the notices' banks: "information_break", the picture break's sheet
// "Wzv2_InfoText_Round"
//
//   wzbank::Drive d; wzdev::AddNoticeBanks(&d);
#pragma once

#include "tools/databank/bankwriter.h"

namespace wzdev {

void AddNoticeBanks(wzbank::Drive* drive);

} // namespace wzdev
