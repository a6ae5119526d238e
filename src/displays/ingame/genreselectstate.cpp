// genreselectstate.cpp -- the one-against-one genre select's finished flag as the screen publishes it
#include "displays/ingame/genreselectstate.h"

namespace {
const int32_t* g_finished = nullptr;
} // namespace

void GenreSelectState_Publish(const int32_t* finished) { g_finished = finished; }

int32_t StoreGenreSelect_IsFinished() { return g_finished != nullptr ? *g_finished : 1; }
