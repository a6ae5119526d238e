// spchallengescreens.h -- the special challenge's own screens: the announcement of the current
// challenge (its name, description and period), made by whoever wants it shown
//
//   SpChallengeAnnounce_Create(parent);         // then each frame:
//   if (SpChallengeAnnounce_IsEnd()) { SpChallengeAnnounce_Kill(); ... }
#pragma once

#include <cstdint>

class PnTask;

// The announcement: loads "spchallenge_announce", fades its texts in, waits for the skip bar or 600
// frames, fades out and ends itself. One at a time.
void SpChallengeAnnounce_Create(PnTask* parent);
int32_t SpChallengeAnnounce_IsEnd();
void SpChallengeAnnounce_Kill();
// The screen's state (1 load, 2 show, 3 wait, 4 leave; 0 without one) and its texts' alpha.
int32_t SpChallengeAnnounce_GetState();
float SpChallengeAnnounce_GetTextAlpha();
