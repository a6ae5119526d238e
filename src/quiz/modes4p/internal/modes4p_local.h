// modes4p_local.h -- small helpers the four-player modes of this folder share: display requests
// with one code word, the clip looks their Parts name ("show clip c then d", "once", "close"),
// element positions and the seat letters of the book log
#pragma once

#include <cstdint>

#include "anim/sprite/spriteplayer.h"
#include "anim/sprite/spritescene.h"
#include "app/misc/draw.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "render/sprites/sprite.h"

namespace Modes4P {

// Display request actions.
constexpr int32_t kActStart = 1, kActStop = 2, kActData = 3, kActPause = 4, kActResume = 5;

inline void Request(int32_t slot, int32_t action, int32_t code = 0)
{
    const int32_t record[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, record);
}

// Visible, clip c from frame 0; then clip `next` queued (-1: the queue as it is).
inline void ShowClip(CSprite* s, int32_t clip, int32_t next = -1)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    if (next >= 0) {
        s->SetNextClip(next);
    }
}

// Plays the clip once and hides at its end.
inline void Once(CSprite* s)
{
    if (s != nullptr) {
        s->SetLoop(0);
        s->SetAutoHide(1);
    }
}

// Clip 1 once from frame 0, nothing queued.
inline void CloseOnce(CSprite* s)
{
    if (s == nullptr) {
        return;
    }
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->ClearNextClip();
    Once(s);
}

// Closes a sprite whose animation has more than one clip; hides any other.
inline void CloseOrHide(CSprite* s)
{
    if (s == nullptr) {
        return;
    }
    if (s->GetAnimation() != nullptr && SpriteScene_GetClipCount(s->GetAnimation()) > 1) {
        CloseOnce(s);
    } else {
        s->SetVisible(0);
    }
}

// An element's evaluated position (0 without an animation).
inline float ElementX(const CSprite* s, int32_t e)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(e) : nullptr;
    return v != nullptr ? v->x : 0.0f;
}
inline float ElementY(const CSprite* s, int32_t e)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(e) : nullptr;
    return v != nullptr ? v->y : 0.0f;
}

// The book log's letter of a seat's player type: own, remote human, CPU, none.
inline const char* SeatLetter(int32_t seat)
{
    switch (Game_GetSeatPlayerType(seat)) {
    case 1: return "M";
    case 2: return "R";
    case 3: return "C";
    default: return "-";
    }
}

// Counter cells: digit j of value (units first, value not negative) in clip first + j.
inline void Digits(CSprite* s, int32_t first, int32_t value, int32_t n)
{
    for (int32_t j = 0; j < n && s != nullptr; j++) {
        WzMisc::DrawSpriteCell(s, first + j, value % 10);
        value /= 10;
    }
}

// The seat's press-time counter cells by display style: 3 the over-time mark; 0 four digits and
// the point; any other five digits. The caller decides how a negative time reads.
inline void PressTimeCells(CSprite* s, int32_t style, int32_t value)
{
    if (style == 3) {
        WzMisc::DrawSpriteCell(s, 9, 1);
    } else if (style == 0) {
        WzMisc::DrawSpriteCell(s, 10, 1);
        Digits(s, 4, value, 4);
        WzMisc::DrawSpriteCell(s, 8, 10);
    } else {
        WzMisc::DrawSpriteCell(s, 10, 0);
        Digits(s, 4, value, 5);
    }
}

} // namespace Modes4P
