// licence.h -- the promotion examination's target, which the card's judgement and the screens
// that show an examination's progress share
#pragma once

#include <cstdint>

// The games an examination of the contents value (its LicenceTestContents_Tbl entry) must meet:
// contents mod 5 + 1.
int32_t Licence_NeededGames(int32_t contents);
