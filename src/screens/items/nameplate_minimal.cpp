// nameplate_minimal.cpp -- the least of the name plates the quiz sub-managers need
#include "screens/items/nameplate.h"

// Minimal: the kind is kept and the change counted; the parts come with the plates.
void CNamePlateV2::ChangeKind(int32_t kind)
{
    m_iKind = kind;
    m_iKindChanges++;
}
// Minimal: the state is kept; the parts come with the plates.
void CNamePlateV2::Open() { m_iOpen = 1; }
// Minimal: see CNamePlateV2::Open.
void CNamePlateV2::Close() { m_iOpen = 0; }
// Minimal: see CNamePlateV2::Open.
void CNamePlateV2::ShowPoints(int32_t value, int32_t kind)
{
    m_iPoints = value;
    m_iPointsKind = kind;
}
