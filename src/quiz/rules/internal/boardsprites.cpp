// boardsprites.cpp -- the rule boards' shared sprite steps
#include "quiz/rules/internal/boardsprites.h"

#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace board {

// The given priority replaces the 5000 of the common set-up, so it has to be set after it.
void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, 5000);
    s->SetPriority(priority);
}

void Appear(CSprite* s, int32_t clip, int32_t next)
{
    s->SetFrame(0.0f);
    s->SetVisible(1);
    // An earlier look may have left a clip queued. Clearing it here keeps that clip from following
    // the new one when next is -1.
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetClip(clip);
    if (next >= 0) {
        s->SetNextClip(next);
    }
}

void Leave(CSprite* s, int32_t clip)
{
    s->ClearNextClip();
    s->SetFrame(0.0f);
    s->SetLoop(1);
    s->SetClip(clip);
    s->SetAutoHide(1);
}

const SpriteElementValues* Element(const CSprite* s, int32_t e)
{
    // Without an animation the sprite is not asked for element values at all, and the caller gets
    // null.
    return s->GetAnimation() != nullptr ? s->GetElementValues(e) : nullptr;
}

bool ElementXY(const CSprite* s, int32_t e, float* x, float* y)
{
    const SpriteElementValues* v = Element(s, e);
    if (v == nullptr) {
        return false;
    }
    *x = v->x;
    *y = v->y;
    return true;
}

float ElementAlpha(const CSprite* s, int32_t e)
{
    const SpriteElementValues* v = Element(s, e);
    // Alpha is the top byte of the colour: 0x80FFFFFF gives 128 / 255, about 0.5.
    return v != nullptr ? float((v->colour >> 24) & 0xFF) / 255.0f : 1.0f;
}

void Place(CSprite* s, float x, float y, float sx, float sy, float z)
{
    jbMatrix m;
    jbMakeTranslationMatrix(&m, x, y, z);
    jbScaleMatrix(&m, &m, sx, sy, 1.0f);
    s->SetMatrix(&m);
}

// The qualified name calls the base player's Evaluate directly, whatever CSprite itself declares
// under that name.
void EvaluateNow(CSprite* s) { s->CSpritePlayer::Evaluate(0); }

} // namespace board
