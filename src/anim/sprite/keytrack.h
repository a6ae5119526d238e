// keytrack.h -- key tracks of sprite elements (float, int, colour), their interpolation, and the
// cell track that turns indices into cell rectangles of a cell chart
//
// Track block:  byte loop, u16 key count K, K keys
// Key (17 bytes): byte kind (signed: 1 linear, 2 step, 3 hermite; others are passed over),
//                 4-byte value (float, int or colour), int frame, float slope0, float slope1
// Cell reference list: u16 count N, N x (u16 texture id, u16 cell id)
//
// Evaluation searches the keys from the first on each call: the first key whose frame is beyond
// t closes the segment, which the previous key's kind fills; before the first key its value, after
// the last the last value. A looping track wraps t into [first frame, last frame) first.
#pragma once

#include <cstdint>

#include "anim/sprite/cellchart.h"
#include "anim/sprite/datablock.h"

constexpr int32_t kKeyLinear = 1;
constexpr int32_t kKeyStep = 2;
constexpr int32_t kKeyHermite = 3;

struct TrackKey {
    uint32_t value; // the bits of a float, a signed int or a packed colour, by track class
    int32_t kind;
    int32_t frame;
    float slope0; // value units per frame at the segment's start
    float slope1; // and at its end
};
static_assert(sizeof(TrackKey) == 20, "20-byte key");

// What the three track classes share: the keys and the loop byte.
class CKeyTrack : public TBlockArray<TrackKey> {
public:
    uint8_t m_bLoop = 0;
};

class CFloatTrack : public CKeyTrack {
public:
    bool Read(CDataBlock* reader) override;
};

class CIntTrack : public CKeyTrack {
public:
    bool Read(CDataBlock* reader) override;
};

class CColorTrack : public CKeyTrack {
public:
    bool Read(CDataBlock* reader) override;
};

struct CellRef {
    uint32_t texture; // texture id in the chart
    uint32_t cell;    // cell id in that texture
};

class CCellRefList : public TBlockArray<CellRef> {
public:
    bool Read(CDataBlock* reader) override;
};

bool FloatTrack_Read(CFloatTrack* track, CDataBlock* reader);
bool IntTrack_Read(CIntTrack* track, CDataBlock* reader);
bool ColorTrack_Read(CColorTrack* track, CDataBlock* reader);
bool CellRefList_Read(CCellRefList* list, CDataBlock* reader);
TrackKey* KeyTrack_GetKey(const CKeyTrack* track, int32_t i);
uint8_t KeyTrack_GetLoop(const CKeyTrack* track);
void KeyTrack_SetLoop(CKeyTrack* track, uint8_t flag);
CellRef* CellRefList_Get(const CCellRefList* list, int32_t i);

// Each returns false for a track without keys and leaves the output alone.
bool FloatTrack_Evaluate(const CFloatTrack* track, float* out, float frame);
bool IntTrack_Evaluate(const CIntTrack* track, int32_t* out, float frame);
bool ColorTrack_Evaluate(const CColorTrack* track, uint32_t* out, float frame);
// Key values index list; a reference names a chart texture and a cell by id. A texture missing
// from the chart gives texture -1 and leaves the rectangle; an index outside the list writes
// nothing (false when the last key supplies it).
bool CellTrack_Evaluate(const CIntTrack* track, SpriteRect* rect, int32_t* texture, const CCellChart* chart,
                        const CCellRefList* list, float frame);

// a + (b - a) u / len, as ((b - a) u) / len + a.
float Key_Lerp(float u, float len, float b, float a);
// The cubic from a to b whose end tangents are sa len and sb len.
float Key_Hermite(float u, float len, float b, float a, float sa, float sb);
