// subparts.cpp -- the quiz sub-managers' shared clip moves and sounds
#include "quiz/submgr/internal/subparts.h"

#include "game/game.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace subparts {

namespace {
// Gives the sub-managers one way to set up sprites, move between clips and play sounds. The clip
// helpers build on Play, which restarts a clip and decides what follows it, and they rely on the
// same clip numbers: 0 in, 1 out, 2 idle.
constexpr float kCentre = 512.0f;
constexpr int32_t kSeRow = 2;
constexpr int32_t kVoiceRow = 3;
constexpr int32_t kGameShop4P = 4;
constexpr int32_t kGameFour = 6;
constexpr int32_t kGameDoubles = 7;
constexpr int32_t kSeqDoublesTraining = 37;
} // namespace

bool IsFourPlayerGame()
{
    const int32_t type = Game_GetGameType();
    // Doubles counts as a four-player game except in its training sequence.
    return type == kGameFour || type == kGameShop4P ||
           (type == kGameDoubles && Game_GetSequence() != kSeqDoublesTraining);
}

void PlaySe(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, kSeRow, column, kCentre, 0);
}

void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, kVoiceRow, column, kCentre, 0);
}

void PlaySeOnVoicePort(const char* path, int32_t column)
{
    // An effect from the sound-effect row, played on the voice port.
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, kSeRow, column, kCentre, 0);
}

void Play(CSprite* s, int32_t clip, int32_t next, int32_t autoHide)
{
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetAutoHide(autoHide); // looping off
    if (next >= 0) {
        s->SetNextClip(next); // the queued clip loops
    } else {
        s->ClearNextClip();
        // With nothing queued the clip repeats, unless it is to hide at its end.
        s->SetLoop(autoHide ? 0 : 1);
    }
}

void PlayIn(CSprite* s)
{
    s->SetVisible(1);
    Play(s, 0, 2, 0);
}

// The sprite ends up hidden, so it has to be made visible again before its next entrance.
void PlayOut(CSprite* s) { Play(s, 1, -1, 1); }

void PlayOnce(CSprite* s, int32_t clip, int32_t next)
{
    Play(s, clip, next, 0);
    // Has to follow Play, which turns looping on when no next clip is given.
    s->SetLoop(0);
}

void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, 5000);
    s->SetPriority(priority);
}

void SetupHidden(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority, int32_t clip)
{
    Setup(s, chart, anim, texture, priority);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    // Evaluated before hiding, so the sprite already holds the first pose of the clip.
    s->Evaluate(0);
    s->SetVisible(0);
}

void Advance(CSprite* s)
{
    s->UpdateScaled(1.0f);
    s->Evaluate(0);
}

} // namespace subparts
