// titlenames.h -- what the title plate asks of the title manager: whether a title can be shown, its
// name and the plate design it wears
#pragma once

#include <cstdint>

// 1 when the title manager knows the title and its limit date has not passed.
int32_t NickNameMgr_IsTitleUsable(int32_t id);
// The title's name ("" when none).
const char* NickNameMgr_GetTitleName(int32_t id);
// The plate design 0-88 of the title.
int32_t NickNameMgr_GetPlateDesign(int32_t id);
