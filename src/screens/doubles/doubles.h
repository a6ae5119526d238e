// doubles.h -- the doubles screens as the game flow reaches them
#pragma once

// The pair matching screen's matching time in seconds.
float DoublesMatching_GetMatchingTime();
void DoublesMatching_Delete();
class PnTask;
// The doubles display set-up of the four-player match manager.
void Doubles_SetupDisplay(PnTask* parent);
