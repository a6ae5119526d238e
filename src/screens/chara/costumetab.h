// costumetab.h -- the costume select screen as the training's costume tab opens and closes it
#pragma once

#include <cstdint>

class PnTask;

void CostumeTab_Create(PnTask* parent);
void CostumeTab_Open();
void CostumeTab_Close();
// 1 once closed, and without a screen.
int32_t CostumeTab_IsClosed();
void CostumeTab_Kill();
