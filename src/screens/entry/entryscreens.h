// entryscreens.h -- the entry screens the card sequences create under CGame: the name (and
// birthday) entry by its entry kind, the password entry and the password reissue
#pragma once

#include <cstdint>

class PnTask;

// Entry kinds: 0 name then birthday, 1 name again (prohibited), 2 birthday, 3 an old card's name
// then birthday, 4 an old card's birthday.
void NameEntry_Create(PnTask* parent, int32_t kind);
// The password entry and the reissue (passentry.h).
void PassEntry_Create(PnTask* parent);
void Reissue_Create(PnTask* parent);
