// stagesprites.cpp -- the event staging tasks' sprite habits
#include "screens/events/internal/stagesprites.h"

#include <cstdio>

#include "app/debuglog.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace evstage {

namespace {
// Prepares and plays the sprites of the event staging tasks. A part is set up hidden, then run
// through three clips: 0 as the entry, 2 looping behind it and 1 on the way out. Single poses go
// through Bake, which evaluates one clip frame and reports it to the hook shared by the whole
// namespace, if one is set.
BakeHook g_bakeHook = nullptr;
}

// Returns the former hook so that a caller can put it back; null turns the reports off.
BakeHook SetBakeHook(BakeHook hook)
{
    const BakeHook old = g_bakeHook;
    g_bakeHook = hook;
    return old;
}

void SetupPart(CSprite* s, const char* bank, const char* sheet, const char* anim, int32_t loop)
{
    char chart[96], pxa[96], tex[96];
    std::snprintf(chart, sizeof chart, "%s/PXC/%s", bank, sheet);
    std::snprintf(pxa, sizeof pxa, "%s/PXA/%s", bank, anim);
    std::snprintf(tex, sizeof tex, "%s/TEX/%s", bank, sheet);
    const CSpriteScene* scene = DataBankMgr_GetPxa(pxa);
    // A missing animation is only logged; Setup still runs, with a null scene.
    if (scene == nullptr) {
        DebugLog("[EventStage] no %s", pxa);
    }
    s->Setup(DataBankMgr_GetPxc(chart), scene, DataBankMgr_GetTex(tex), loop, 1.0f, 5000);
    s->SetVisible(0);
}

void Bake(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    s->Evaluate(0);
    if (g_bakeHook != nullptr) {
        g_bakeHook(s, clip, frame);
    }
}

void Rest(CSprite* s)
{
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
    s->SetNextClipLoop(1);
    s->Evaluate(0);
}

// Auto-hide is cleared because an earlier Close or Hide leaves it set. Rest comes last, since Bake
// leaves its own clip selected.
void Show(CSprite* s, int32_t clip, float frame)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetLoop(1);
    Bake(s, clip, frame);
    Rest(s);
}

// Unlike Close, this neither evaluates the sprite nor calls the hook.
void Hide(CSprite* s)
{
    s->SetFrame(0.0f);
    s->ClearNextClip();
    s->SetClip(1);
    s->SetLoop(0);
    s->SetAutoHide(1);
}

void Open(CSprite* s, int32_t priority)
{
    s->SetVisible(1);
    s->SetPriority(priority);
    s->ClearNextClip();
    s->SetLoop(0);
    s->SetAutoHide(0);
    Rest(s);
}

void Close(CSprite* s)
{
    s->ClearNextClip();
    s->SetLoop(0);
    s->SetAutoHide(1);
    Bake(s, 1, 0.0f);
}

void PlayClip(CSprite* s, int32_t clip)
{
    s->ClearNextClip();
    s->SetLoop(0);
    Bake(s, clip, 0.0f);
}

void Digits(CSprite* s, int32_t first, int32_t places, int32_t value, int32_t always)
{
    // Widened before negating, because INT32_MIN has no positive int32_t counterpart.
    const int64_t v = value < 0 ? -int64_t(value) : value;
    int64_t scale = 1;
    for (int32_t p = 0; p < places; ++p, scale *= 10) {
        // Places run from the units up, and leading zeros beyond the first "always" places are
        // left unbaked: 305 with always 1 puts 5, 0 and 3 on clips first to first + 2 and skips
        // the thousands.
        if (p < always || v >= scale) {
            Bake(s, first + p, float((v / scale) % 10));
        }
    }
}

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void Voice(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0); }

void ElementAt(const CSprite* s, int32_t element, float* x, float* y)
{
    const SpriteElementValues* v = s->GetElementValues(element);
    *x = v != nullptr ? v->x : 0.0f;
    *y = v != nullptr ? v->y : 0.0f;
}

uint32_t ElementColour(const CSprite* s, int32_t element)
{
    const SpriteElementValues* v = s->GetElementValues(element);
    return v != nullptr ? v->colour : 0xFFFFFFFFu;
}

} // namespace evstage
