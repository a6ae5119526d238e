// vsresult.h -- the versus-result screen, as the rest of the game asks about it
#pragma once

#include <cstdint>

// 1 while no versus-result screen exists, 0 while one does.
int32_t VsResult_IsClosed();
