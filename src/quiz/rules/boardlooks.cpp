// boardlooks.cpp -- the four-player boards' sprites set up from their asset banks
#include "quiz/rules/internal/boardlooks.h"

#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace boardlook {

void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t clip, int32_t priority,
           int32_t visible)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, priority);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetPriority(priority);
    s->Evaluate(0);
    s->SetVisible(visible);
}

} // namespace boardlook
