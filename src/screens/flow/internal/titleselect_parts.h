// titleselect_parts.h -- what the title select panel's files share: its chart and texture, the tabs'
// series and the sprite set-up (only src/screens/flow/titleselect*.cpp include this)
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace titleselect {

constexpr char kChart[] = "v2_titleselect/PXC/Wzv2_Matching_TitleSelect";
constexpr char kTexture[] = "v2_titleselect/TEX/Wzv2_Matching_TitleSelect";
// Tabs 0-3 show the level-title series 0, 1, 3, 2.
constexpr int32_t kTabSeries[4] = {0, 1, 3, 2};

inline void SetUp(CSprite* s, const char* anim)
{
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
}

} // namespace titleselect
