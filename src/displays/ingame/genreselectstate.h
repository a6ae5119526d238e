// genreselectstate.h -- what the floors below the screens read of the one-against-one genre select:
// whether it is finished; the genre select (screens/flow) publishes its flag while it is the screen
#pragma once

#include <cstdint>

// The screen's finished flag while it is the genre select of the match (null: none).
void GenreSelectState_Publish(const int32_t* finished);
// The finished flag; 1 without a screen.
int32_t StoreGenreSelect_IsFinished();
