// resultsdata.h -- the development data of the versus, league and play-off screens
// (src/screens/results): the versus intro's banks "vs1"-"vs7", "titleplate_b", "titleplate_c",
// "v2_titlematch" and "v2_infobar" with their scenes ("VS_2P_2d", "VS_2P_3d", "VS_2d_taikai") and
// the connecting sprite; the championship's "final" (scene "wz_ev_finals" and its panels); the
// league details' "match" and "v2_leaguedetails"; the play-off's "quizselect"
//
//   wzbank::Drive d; wzdev::AddResultsBanks(&d);                // the development data, a test's
//   wzdev::QuizStageOptions o; o.without.insert("VS_2P_2d");     // a scene left out
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

void AddResultsBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

} // namespace wzdev
