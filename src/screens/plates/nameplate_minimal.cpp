// nameplate_minimal.cpp -- the least of the name plate: its kind, player, priority, detail state
// and where it was drawn, without its parts
#include "screens/ingame/standins.h"
#include "screens/plates/nameplate.h"

// Minimal: the kind only; no layout group is loaded.
void CNamePlateV2::Init(int32_t kind)
{
    m_iKind = kind;
    m_iReady = 0;
}
// Minimal: the member or position is kept as the plate's member id.
void CNamePlateV2::SetPlayer(int32_t n, int32_t, int32_t) { m_iMemberId = n; }
// Minimal: the slot is kept as the plate's member id; the player's parts come with the plates.
void CNamePlateV2::SetData(int32_t slot, const CPlayerData*) { m_iMemberId = slot; }
// Minimal: nothing plays; the state is kept once the parts are built.
void CNamePlateV2::Open()
{
    if (m_iReady) {
        m_iOpen = 1;
    }
}
// Minimal: see CNamePlateV2::Open.
void CNamePlateV2::Close()
{
    if (m_iReady) {
        m_iOpen = 0;
    }
}
// Minimal: the value is kept once the parts are built; nothing is shown.
void CNamePlateV2::ShowPoints(int32_t value, int32_t kind)
{
    if (m_iReady) {
        m_iPoints = value;
        m_iPointsKind = kind;
    }
}
// Minimal: the details are marked closed.
void CNamePlateV2::CloseDetail() { m_iDetailOpen = 0; }
// Minimal: the parts count as built at the first update, and a pending detail request opens them.
void CNamePlateV2::Update()
{
    m_iUpdates++;
    m_iReady = 1;
    if (m_iDetailRequest) {
        m_iDetailRequest = 0;
        m_iDetailOpen = 1;
    }
}
// Minimal: the position is kept; nothing is drawn.
void CNamePlateV2::Draw(const jbVector& position)
{
    m_iDraws++;
    m_lastPosition = position;
}
// Minimal: see CNamePlateV2::Draw (position).
void CNamePlateV2::Draw() { m_iDraws++; }
// Minimal: no parts to free.
void CNamePlateV2::Release() { m_iReady = 0; }
// Minimal: the kind is kept and the change counted; the parts come with the plates.
void CNamePlateV2::ChangeKind(int32_t kind)
{
    m_iKind = kind;
    m_iKindChanges++;
}
// Minimal: nothing of its own yet.
void NamePlate_Command(int32_t, int32_t) {}
// Minimal: nothing of its own yet.
void NamePlate_ShowPointEffect(int32_t, int32_t, int32_t) {}
// Minimal: nothing of its own yet.
void NamePlate_SetScore(int32_t, int32_t) {}

// Minimal: the order and mode are kept and reported; the mark comes with the plates.
void CNamePlateV2::ShowTurnOrder(int32_t order, int32_t mode)
{
    m_iTurnOrder = order;
    m_iTurnMode = mode;
    StandIn_Report("CNamePlateV2::ShowTurnOrder", m_iMemberId, order, mode);
}
// Minimal: the marks are kept once the parts are built; nothing is shown.
void CNamePlateV2::SetOutMark(int32_t hide)
{
    if (m_iReady) {
        m_iOutMark = hide == 0 ? 1 : 0;
    }
}
// Minimal: see CNamePlateV2::SetOutMark.
void CNamePlateV2::SetDropMark(int32_t mode)
{
    if (m_iReady && (mode == 0 || mode == 1)) {
        m_iDropMark = 1;
    } else if (m_iReady && mode == 2 && m_iDropMark) {
        m_iDropMark = 0;
    }
}
// Minimal: see CNamePlateV2::SetOutMark.
void CNamePlateV2::ShowPosMark(int32_t value, int32_t)
{
    if (m_iReady) {
        m_iPosMark = value;
    }
}
