// cellchart.cpp -- reading cell charts and looking up their textures and cells
#include "anim/sprite/cellchart.h"

// Cell charts are filled from a data block and then searched by index or by id. Reading clears the
// old content, checks the block's name and lets the list reader go through the textures, each of
// which reads its count, id, name and cells in the order they are stored. Reads stop at the first
// failure and keep what was filled so far. The lookups lean on Get answering null outside the
// array, which serves both as range check and as loop end.
const SpriteRect g_SpriteZeroRect = {0.0f, 0.0f, 0.0f, 0.0f};

CCellTexture::~CCellTexture() { CCellTexture::Clear(); }

bool CCellTexture::Read(CDataBlock* reader) { return CellTexture_Read(this, reader); }

void CCellTexture::Clear()
{
    Free();
    delete[] m_pszName;
    m_pszName = nullptr;
}

CCellChart::CCellChart(const void* memory, size_t size)
{
    CDataBlockReader reader;
    if (DataBlock_Open(&reader, memory, size)) {
        Read(&reader);
    }
}

bool CCellChart::Read(CDataBlock* reader) { return CellChart_Read(this, reader); }

bool CellChart_Read(CCellChart* chart, CDataBlock* reader)
{
    chart->Clear();
    if (!DataBlock_IsNamed(reader, "TEXC")) {
        return false;
    }
    return BlockList_Read(chart, reader);
}

bool CellTexture_Read(CCellTexture* texture, CDataBlock* reader)
{
    texture->Clear();
    uint16_t count = 0;
    // The outcome is kept so that the id is read in either case; both are tested together.
    const bool counted = DataBlock_ReadU16(reader, &count, 1);
    if (!DataBlock_ReadInt(reader, &texture->m_iId, 1) || !counted) {
        return false;
    }
    // The cells exist before the name is read, so a failure there leaves a texture with its full
    // count of unread cells.
    texture->Resize(count);
    if (!DataBlock_ReadString(reader, &texture->m_pszName)) {
        return false;
    }
    for (int32_t i = 0; i < texture->m_iCount; i++) {
        SpriteCell* cell = texture->Get(i);
        const bool id = DataBlock_ReadInt(reader, &cell->id, 1);
        if (!DataBlock_ReadFloat(reader, &cell->rect, 4) || !id) {
            return false;
        }
    }
    return true;
}

CCellTexture* CellChart_GetCellTexture(const CCellChart* chart, int32_t i) { return chart->Get(i); }

CCellTexture* CellChart_FindCellTexture(const CCellChart* chart, int32_t id)
{
    // A miss gives index -1, which Get answers with null, so no separate test is needed.
    return chart->Get(CellChart_FindCellTextureIndex(chart, id));
}

int32_t CellChart_FindCellTextureIndex(const CCellChart* chart, int32_t id)
{
    for (int32_t i = 0; chart->Get(i) != nullptr; i++) {
        if (chart->Get(i)->m_iId == id) {
            return i;
        }
    }
    return -1;
}

SpriteCell* CellTexture_GetCell(const CCellTexture* texture, int32_t i) { return texture->Get(i); }

const SpriteRect* CellTexture_GetCellRect(const CCellTexture* texture, int32_t i)
{
    const SpriteCell* cell = texture->Get(i);
    return cell != nullptr ? &cell->rect : &g_SpriteZeroRect;
}

const SpriteRect* CellTexture_FindCellRect(const CCellTexture* texture, int32_t id)
{
    for (int32_t i = 0; texture->Get(i) != nullptr; i++) {
        // Ids need not be unique; a later cell with the same id can be reached only by index.
        if (texture->Get(i)->id == id) {
            return &texture->Get(i)->rect;
        }
    }
    return &g_SpriteZeroRect;
}

int32_t CellTexture_GetId(const CCellTexture* texture) { return texture->m_iId; }
void CellTexture_SetId(CCellTexture* texture, int32_t id) { texture->m_iId = id; }
const char* CellTexture_GetName(const CCellTexture* texture) { return texture->m_pszName; }

void CellTexture_SetName(CCellTexture* texture, const char* text) { DataBlock_SetString(&texture->m_pszName, text); }
