// dsphelpers.cpp -- the number conventions, placement and sounds the display families share
#include "displays/quizscreen/dsphelpers.h"

#include "app/debuglog.h"
#include "resource/soundmgr.h"

namespace dsp {

// The low 16 bits count as signed: 0xFFFF becomes -1. 32768 is not folded, so the clamp makes it
// 999, not -999.
int32_t ScoreValue(int32_t word)
{
    int32_t v = word & 0xFFFF;
    if (v > 32768) {
        v -= 65536;
    }
    if (v < -999 || v > 999) {
        DebugLog("ScrDspMgr: value %d out of range", v);
        v = v < 0 ? -999 : 999;
    }
    return v;
}

// Out-of-range gains wrap instead of clamping and nothing is logged: 1500 gives 500, 65535 gives
// -1. Unlike in ScoreValue, 32768 counts as negative here and gives -768.
int32_t ReduceGain(int32_t bits16)
{
    const int32_t g = bits16 & 0xFFFF;
    return g < 32768 ? g % 1000 : -((65536 - g) % 1000);
}

bool SpriteLacks(const CSprite* s, int32_t clips, int32_t type)
{
    // A null sprite takes the same path as one without animation, so callers need no check of
    // their own.
    const CSpriteScene* scene = s != nullptr ? s->GetAnimation() : nullptr;
    if (scene != nullptr && SpriteScene_GetClipCount(scene) >= clips) {
        return false;
    }
    // The argument is a count, so the highest clip needed is one below it.
    DebugLog("ScrDspMgr: display %d off, its sprite lacks clip %d", type, clips - 1);
    return true;
}

jbMatrix Placed(float x, float y, float z, float dx, float dy, float dz)
{
    jbMatrix identity, at, out;
    jbIdentityMatrix(&identity);
    jbTranslateMatrixXYZ(&at, &identity, x, y, z);
    jbTranslateMatrixXYZ(&out, &at, dx, dy, dz);
    return out;
}

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0);
}

} // namespace dsp
