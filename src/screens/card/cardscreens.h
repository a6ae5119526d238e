// cardscreens.h -- the card mode and entry screens, as the card sequences create them
#pragma once

#include <cstdint>

class PnTask;

void CardMode_Create(PnTask* parent);
void Passentry_Create(PnTask* parent);
void Reissue_Create(PnTask* parent);
void NameEntry_Create(PnTask* parent, int32_t mode);
void MakeICCard_Create(PnTask* parent);
void ConvEndMessage_Create(PnTask* parent, int32_t version);
int32_t ConvEndMessage_IsDone();
void ConvEndMessage_Delete();
void EntrySelect_ResetWord(int32_t value);
void ModeSelect_Create(PnTask* parent);
