// nameplate_minimal.cpp -- the least of the name plates the quiz sub-managers need
#include "screens/items/nameplate.h"

// Minimal: the kind is kept and the change counted; the parts come with the plates.
void CNamePlateV2::ChangeKind(int32_t kind)
{
    m_iKind = kind;
    m_iKindChanges++;
}
