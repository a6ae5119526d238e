// dsphelpers.h -- what the display families of the common quiz screen share: the sprite states
// and clip steps of their conventions, the number conventions of their words and their sounds
#pragma once

#include <cstdint>
#include <cstring>

#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"

// The display states kept in a sprite's m_iDspState.
enum DspSpriteState : int32_t {
    DSPST_ENTER = 1,
    DSPST_EMPHASIS = 4,
    DSPST_COUNT = 5,
    DSPST_CLOSE = 6,
    DSPST_SHOWN = 7,
};

namespace dsp {

// Clip, frame and looping in one step.
inline void Play(CSprite* s, int32_t clip, float frame, int32_t loop)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    s->SetLoop(loop);
}
// Clip at a frame, evaluated: fixes the elements that clip animates (digits, variants).
inline void Bake(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    s->Evaluate(0);
}
// Visible, clip 0 from frame 0 once, entering; placed by the matrix when one is given.
inline void Enter(CSprite* s, const jbMatrix* at = nullptr)
{
    s->SetVisible(1);
    Play(s, 0, 0.0f, 0);
    if (at != nullptr) {
        s->SetMatrix(at);
    }
    s->m_iDspState = DSPST_ENTER;
}
// Clip 1 from frame 0 once, closing.
inline void Close(CSprite* s)
{
    Play(s, 1, 0.0f, 0);
    s->m_iDspState = DSPST_CLOSE;
}
// The frame has reached the clip's length.
inline bool Ended(const CSprite* s) { return s->GetFrame() >= float(s->GetClipLength()); }
// The end rule of a plain sprite: an entrance goes on to the shown loop (clip 2), a close hides.
inline void EndRule(CSprite* s)
{
    if (!s->IsVisible() || !Ended(s)) {
        return;
    }
    if (s->m_iDspState == DSPST_ENTER) {
        Play(s, 2, 0.0f, 1);
        s->m_iDspState = DSPST_SHOWN;
    } else if (s->m_iDspState == DSPST_CLOSE) {
        s->SetVisible(0);
    }
}

// A score or point value of a word's low 16 bits: above 32768 negative (32768 stays positive),
// clamped to -999..999; out of range is logged.
int32_t ScoreValue(int32_t word);
// The gain's 16 bits reduced to -999..999 by remainder.
int32_t ReduceGain(int32_t bits16);
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// Float words (positions, the timer's seconds) and address words.
inline float F(int32_t word)
{
    float f;
    memcpy(&f, &word, sizeof f);
    return f;
}
inline int32_t W(float f)
{
    int32_t w;
    memcpy(&w, &f, sizeof w);
    return w;
}
template <class T>
T* Ptr(int32_t word)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(word));
}
inline int32_t Word(const void* p) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(p)); }

// A sprite of a display's own (not of the fixed groups) without animation or with fewer clips:
// logged, and the display stays off.
bool SpriteLacks(const CSprite* s, int32_t clips, int32_t type);

// The identity translated by (x, y, z), then by a local offset.
jbMatrix Placed(float x, float y, float z, float dx = 0.0f, float dy = 0.0f, float dz = 0.0f);

// An effect on a free effect port (volume row 2), a voice on a voice port (row 3); centred.
void PlaySe(const char* path, int32_t column);
void PlayVoice(const char* path, int32_t column);

// The time gauge (main bar, second bar, base) and the time number, shared by the plain quiz
// screen's types 2 and 3 and the live types 67 and 68: the fractions come through the slot's
// word 0 (a pointer to three floats, read only while the slot runs; null: 1, 0, 1), the number in
// it. Each update answers true when the display has closed and its slot should stop.
void GaugeStart(CSprite* const bars[3], const int32_t words[5], const jbMatrix* at);
bool GaugeUpdate(CSprite* const bars[3], const int32_t words[5]);
void NumberStart(CSprite* number, int32_t value, const jbMatrix* at);
bool NumberUpdate(CSprite* number, int32_t value);

} // namespace dsp
