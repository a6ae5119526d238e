// generalbarparts.h -- the general bar's part handlers as its handler table holds them: per part an
// open, close, update, draw and step (second draw) handler, null where the part has none
#pragma once

#include <cstdint>

#include "displays/widgets/generalbar.h"

struct GeneralBarHandlers {
    void (*open)(CGeneralBar& bar, GeneralBarPart& part);
    void (*close)(CGeneralBar& bar, GeneralBarPart& part);
    void (*update)(CGeneralBar& bar, GeneralBarPart& part);
    void (*draw)(CGeneralBar& bar, GeneralBarPart& part);
    void (*step)(CGeneralBar& bar, GeneralBarPart& part);
};

// Parts 0-3 and 13 (generalbar_scenes.cpp), 4-12 (generalbar_notices.cpp).
const GeneralBarHandlers& GeneralBar_SceneHandlers(int32_t part);
const GeneralBarHandlers& GeneralBar_NoticeHandlers(int32_t part);
// Whether the part's sprites carry the clips and elements its handlers play and read (logged when
// not: the part then opens and draws nothing).
bool GeneralBar_PartReady(CGeneralBar& bar, int32_t part);
// The scene parts' second-draw order.
constexpr int32_t kGeneralBarStepOrder[] = {0, 3, 13, 1, 2};
// The scene parts' end: every track and model they still hold (the destructor).
void GeneralBar_ReleaseScenes(CGeneralBar& bar);
// The part's own close request (a handler closing its part): the record's block again.
inline void GeneralBar_CloseSelf(CGeneralBar& bar, int32_t part)
{
    const GeneralBarParam block = bar.m_Parts[part].param;
    bar.SendCommand(part, GENERALBAR_CLOSE, &block);
}
