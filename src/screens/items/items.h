// items.h -- lottery parameters and the title manager
#pragma once

class PnTask;

void LotteryParam_Create();
void LotteryParam_Destroy();
// The title-manager task once under the parent; it reads the title files when created.
void NickNameMgr_Create(PnTask* parent);
// The twelve-character version text of the title data (null without).
const char* NickNameMgr_GetVersionText();
// Test hook of the stand-in: the version text it answers (null: none).
void NickNameMgr_SetStandInVersionText(const char* text);
void NickNameMgr_Kill();
