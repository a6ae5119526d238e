// itemmgr_minimal.cpp -- the least of the prize records: kind and id, no names or pictures
#include "screens/items/itemmgr.h"

// Minimal: the prize's kind and id only; no names or pictures yet.
void CPrizeItem::Set(int32_t kind, int32_t id)
{
    m_iKind = kind;
    m_iId = id;
}
// Minimal: no names yet.
const char* CPrizeItem::GetName() const { return ""; }
// Minimal: no pictures: ready at once.
int32_t CPrizeItem::LoadImage() { return 1; }
// Minimal: see CPrizeItem::LoadImage.
HyTexture* CPrizeItem::GetImage() const { return nullptr; }
// Minimal: forgets the prize.
void CPrizeItem::Release() { m_iKind = m_iId = -1; }
