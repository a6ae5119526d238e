// gamescreens.h -- the league screen, the match intro and the doubles versus screen, as the game flow ends them
#pragma once

#include <cstdint>

void League_Delete();
void MatchIntro_Delete();
void DoublesVs_Delete();
