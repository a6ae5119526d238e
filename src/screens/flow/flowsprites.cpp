// flowsprites.cpp -- the layout-part steps and the bank wait of the screens into a match
#include "screens/flow/flowsprites.h"

#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/tutorial.h"

// Sets up and plays layout parts for the screens into a match, sends their sounds to the effect
// and voice ports, and limits how long a screen waits for its banks. Parts start hidden and are
// then opened, played once or closed by setting the sprite's clip, loop, queue and auto-hide
// flags. The bank wait keeps no state of its own: the caller holds the counter and says whether it
// has been built.
void FlowSprite_SetUp(CSprite* s, const char* bank, const char* sheet, const char* anim, int32_t clip, int32_t priority)
{
    const std::string b(bank);
    s->Setup(DataBankMgr_GetPxc((b + "/PXC/" + sheet).c_str()), DataBankMgr_GetPxa((b + "/PXA/" + anim).c_str()),
             DataBankMgr_GetTex((b + "/TEX/" + sheet).c_str()), 1, 1.0f, priority);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->Evaluate(1);
    s->SetVisible(0);
}

void FlowSprite_Open(CSprite* s, int32_t a, int32_t b)
{
    s->SetVisible(1);
    s->ClearNextClip();
    // A former FlowSprite_Close leaves auto-hide set, which would hide the part again.
    s->SetAutoHide(0);
    s->SetLoop(1);
    s->SetClip(a);
    s->SetFrame(0.0f);
    s->SetNextClip(b);
}

void FlowSprite_Close(CSprite* s, int32_t clip)
{
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

void FlowSprite_EvaluateAt(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    s->Evaluate(1);
}

// Leaves auto-hide as it was, unlike FlowSprite_Open.
void FlowSprite_PlayOnce(CSprite* s, int32_t clip, int32_t next, int32_t nextLoop)
{
    s->SetVisible(1);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    if (next >= 0) {
        s->SetNextClip(next);
        s->SetNextClipLoop(nextLoop);
    } else {
        s->ClearNextClip();
    }
}

void FlowSound_PlaySe(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0);
}

void FlowSound_PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0);
}

// The caller must start *waited at 0 and keep it between calls, because it adds up frame deltas:
// at a delta of 2.0 the limit is reached in half as many calls.
bool FlowScreen_WaitForBanks(const char* bank1, const char* bank2, float* waited, int32_t built, const char* who)
{
    if (DataBankMgr_IsLoaded(bank1) && (bank2 == nullptr || DataBankMgr_IsLoaded(bank2))) {
        return false;
    }
    *waited += FrameTimer_GetFrameDelta();
    if (*waited <= SCREEN_LOAD_LIMIT_FRAMES) {
        return true;
    }
    // Past the limit each call comes through here while a bank is out, so a nonzero built is what
    // keeps the line from repeating.
    if (built == 0) {
        DebugLog("[%s] groups not in after %d frames, going on without them", who, int32_t(SCREEN_LOAD_LIMIT_FRAMES));
    }
    return false;
}
