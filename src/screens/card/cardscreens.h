// cardscreens.h -- the card mode and entry screens, as the card sequences create them
#pragma once

#include <cstdint>

class PnTask;

void CardMode_Create(PnTask* parent);
void Passentry_Create(PnTask* parent);
void Reissue_Create(PnTask* parent);
void NameEntry_Create(PnTask* parent, int32_t mode);
void EntrySelect_ResetWord(int32_t value);
void ModeSelect_Create(PnTask* parent);
