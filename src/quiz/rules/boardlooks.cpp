// boardlooks.cpp -- the four-player boards' sprites set up from their asset banks
#include "quiz/rules/internal/boardlooks.h"

#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace boardlook {

// Stateless helpers for quiz boards: sprites are bound to databank assets and posed on frame 0,
// then animated, moved and labelled by later calls. A button's clip number drives both its
// blinking and its label colour, and label positions add a layout sprite's element to the button's
// own. A missing element reads as position zero and hides the label.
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

void StepButtons(CSprite* buttons, int32_t n, float blinkFrame)
{
    for (int32_t i = 0; i < n; i++) {
        CSprite& b = buttons[i];
        // Buttons in clips 2 and 4 take the caller's shared frame, so they blink in phase whenever
        // each one entered its clip.
        if (b.GetClip() == 2 || b.GetClip() == 4) {
            b.SetFrame(blinkFrame);
            b.Evaluate(0);
        } else {
            Step(&b);
        }
    }
}

float ElementX(const CSprite& s, int32_t e)
{
    const SpriteElementValues* v = s.GetElementValues(e);
    return v != nullptr ? v->x : 0.0f;
}

float ElementY(const CSprite& s, int32_t e)
{
    const SpriteElementValues* v = s.GetElementValues(e);
    return v != nullptr ? v->y : 0.0f;
}

float TextAlpha(const SpriteElementValues* e)
{
    // All or nothing: an alpha of 254 still gives 0, so a label stays hidden until its element is
    // fully opaque.
    return e != nullptr && ((e->colour >> 24) & 0xFF) == 255 ? 1.0f : 0.0f;
}

void Fall(jbVector* pos, jbVector* speed, int32_t n, float dt)
{
    for (int32_t j = 0; j < n; j++) {
        // Speed changes before position: from rest with dt 1, y goes 1, 3, 6.
        speed[j].y += dt;
        pos[j].x += speed[j].x * dt;
        pos[j].y += speed[j].y * dt;
    }
}

void PrintButtonTexts(CSprite* buttons, const CSprite& pos, int32_t n, int32_t textElement,
                      const char* (*text)(const void* owner, int32_t i), const void* owner)
{
    for (int32_t i = 0; i < n; i++) {
        CSprite& b = buttons[i];
        if (!b.IsVisible()) {
            continue;
        }
        const SpriteElementValues* e = b.GetElementValues(textElement);
        const bool selected = b.GetClip() == 3 || b.GetClip() == 4;
        FontPrint_SetPriority(b.GetPriority() - 2);
        FontPrint_SetColorF(1.0f, 1.0f, selected ? 0.0f : 1.0f, TextAlpha(e));
        // Element i of the layout sprite belongs to button i, so the two orders must match.
        const float x = ElementX(pos, i) + (e != nullptr ? e->x : 0.0f);
        const float y = ElementY(pos, i) + (e != nullptr ? e->y : 0.0f);
        FontPrint_Printf(int32_t(x), int32_t(y), "%s", text(owner, i));
    }
}

void DrawDividers()
{
    for (int32_t x : {256, 512, 768, 1024}) {
        Draw2D_FillRect(x, 0, 5, 798, 0xff000000u, 7000);
    }
}

} // namespace boardlook
