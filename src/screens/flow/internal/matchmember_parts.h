// matchmember_parts.h -- what the matched-members screen's files share: the grand class, the league
// voices and the model's layer and element value (only src/screens/flow/matchmember*.cpp include
// this)
#pragma once

#include <cstdint>
#include <cstdio>

#include "render/modules/modelobj.h"
#include "screens/flow/flowsprites.h"

namespace matchmember {

constexpr int32_t kGrandClass = 40;

// The league voices by league 0-5: file number and volume column.
struct LeagueVoice {
    int32_t file, column;
};
constexpr LeagueVoice kLeagueVoices[6] = {{113, 1352}, {114, 1353}, {115, 1354}, {116, 1355}, {118, 1356}, {119, 1357}};
inline void PlayLeagueVoice(int32_t league)
{
    if (league < 0 || league > 5) {
        return;
    }
    char path[64];
    std::snprintf(path, sizeof(path), "system_mirk/mirk_000000%d.adx", kLeagueVoices[league].file);
    FlowSound_PlayVoice(path, kLeagueVoices[league].column);
}

inline void ModelLayer(CModelObj* m, int32_t layer, int32_t value)
{
    if (m != nullptr) {
        m->SetLayerActive(layer, 1);
        m->SetElementValue(layer, 1, value);
    }
}
inline void ModelValue(CModelObj* m, int32_t layer, int32_t value)
{
    if (m != nullptr) {
        m->SetElementValue(layer, 1, value);
    }
}

} // namespace matchmember
