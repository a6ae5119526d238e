// cardscreens.h -- the card mode, as the card sequences create it
#pragma once

#include <cstdint>

class PnTask;

void CardMode_Create(PnTask* parent);
