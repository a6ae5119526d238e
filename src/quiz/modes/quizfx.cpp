// quizfx.cpp -- the shared looks and sounds of the quiz modes and panels
#include "quiz/modes/quizfx.h"

#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "resource/soundmgr.h"

namespace {
// Thin helpers over sprites and the sound manager: the sprite ones do nothing when given a null
// sprite, and the sound ones pick a port, play on it and return it, so that a caller can pause or
// stop that sound later.
constexpr float kCentre = 512.0f;
constexpr int32_t kGameShop4P = 4;
constexpr int32_t kGameFour = 6;
constexpr int32_t kGameDoubles = 7;
constexpr int32_t kSeqDoublesTraining = 37;
} // namespace

void QuizFx_Show(CSprite* sprite, int32_t clip)
{
    if (sprite == nullptr) {
        return;
    }
    sprite->SetVisible(1);
    // A negative clip leaves the current clip chosen, but the frame still goes back to 0, so that
    // clip plays again from its start.
    if (clip >= 0) {
        sprite->SetClip(clip);
    }
    sprite->SetFrame(0.0f);
    sprite->SetAutoHide(1);
}

void QuizFx_ShowHold(CSprite* sprite, int32_t clip)
{
    if (sprite == nullptr) {
        return;
    }
    sprite->SetVisible(1);
    sprite->SetClip(clip);
    sprite->SetFrame(0.0f);
    sprite->SetNextClip(2);
}

void QuizFx_Close(CSprite* sprite)
{
    if (sprite == nullptr) {
        return;
    }
    // QuizFx_ShowHold leaves clip 2 queued; without this the closing clip would run on into it
    // instead of ending hidden.
    sprite->ClearNextClip();
    sprite->SetClip(1);
    sprite->SetFrame(0.0f);
    sprite->SetAutoHide(1);
}

void QuizFx_Place(CSprite* sprite, float x, float y, float scale)
{
    if (sprite == nullptr) {
        return;
    }
    jbMatrix m;
    jbMakeTranslationMatrix(&m, x, y, 0.0f);
    jbScaleMatrix(&m, &m, scale, scale, 1.0f);
    sprite->SetMatrix(&m);
}

int32_t QuizFx_PlaySe(const char* path, int32_t column)
{
    const int32_t port = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(port, path, QUIZ_ROW_SE, column, kCentre, 0);
    return port;
}

int32_t QuizFx_PlayVoice(const char* path, int32_t column)
{
    const int32_t port = SoundMgr_GetPortVoice();
    SoundMgr_PlayPort(port, path, QUIZ_ROW_VOICE, column, kCentre, 0);
    return port;
}

int32_t QuizFx_IsFourPlayerPlay()
{
    const int32_t type = Game_GetGameType();
    // The sequence matters for type 7 alone; types 4 and 6 count in whatever sequence the game is.
    return type == kGameFour || type == kGameShop4P ||
                   (type == kGameDoubles && Game_GetSequence() != kSeqDoublesTraining)
               ? 1
               : 0;
}
