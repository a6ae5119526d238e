// cellchart.h -- cell charts ("TEXC" blocks, PXC assets): textures and the cell rectangles cut from them
//
// "TEXC" payload:  u16 texture count T, then T textures:
//   texture:  u16 cell count N, int texture id, string name, N cells
//   cell:     int id, float ua, va, ub, vb (texture coordinates: left, top, right, bottom)
// Lookups never fail: they return null, -1 or the shared zero rectangle. Linear searches; the
// first match wins.
#pragma once

#include <cstddef>
#include <cstdint>

#include "anim/sprite/datablock.h"

struct SpriteRect {
    float ua, va, ub, vb;
};

struct SpriteCell {
    int32_t id;
    SpriteRect rect;
};
static_assert(sizeof(SpriteCell) == 20, "a cell is 20 bytes, as in the block");

class CCellTexture : public TBlockArray<SpriteCell> {
public:
    ~CCellTexture() override;
    bool Read(CDataBlock* reader) override;
    void Clear() override; // the cells and the name

    int32_t m_iId = -1;
    char* m_pszName = nullptr; // null when empty
};

class CCellChart : public TBlockArray<CCellTexture> {
public:
    CCellChart() = default;
    // Reads the block of which size bytes were loaded; a bad block leaves the chart empty or
    // partly filled (the result is not reported).
    CCellChart(const void* memory, size_t size);
    bool Read(CDataBlock* reader) override;
};

// The rectangle of four zeros that lookups return when nothing is found.
extern const SpriteRect g_SpriteZeroRect;

bool CellChart_Read(CCellChart* chart, CDataBlock* reader);
bool CellTexture_Read(CCellTexture* texture, CDataBlock* reader);
CCellTexture* CellChart_GetCellTexture(const CCellChart* chart, int32_t i);
CCellTexture* CellChart_FindCellTexture(const CCellChart* chart, int32_t id);
int32_t CellChart_FindCellTextureIndex(const CCellChart* chart, int32_t id);
SpriteCell* CellTexture_GetCell(const CCellTexture* texture, int32_t i);
const SpriteRect* CellTexture_GetCellRect(const CCellTexture* texture, int32_t i);
const SpriteRect* CellTexture_FindCellRect(const CCellTexture* texture, int32_t id);
int32_t CellTexture_GetId(const CCellTexture* texture);
void CellTexture_SetId(CCellTexture* texture, int32_t id);
const char* CellTexture_GetName(const CCellTexture* texture);
void CellTexture_SetName(CCellTexture* texture, const char* text);
