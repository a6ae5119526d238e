// dspnameplate.cpp -- the detailed name plates of a one-against-one VS (types 15, 16) and the
// marker displays that show nothing (14 keeps a value, 17 and 19 stop themselves)
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "render/layers/drawlayer.h"

namespace {

constexpr int32_t kDetailKind = 8; // layout group "nameplateV2_e"
constexpr int32_t kPlatePriority = 5000;
constexpr int32_t kHeld = -2;
constexpr jbVector kPlacePosition[2] = {{116.0f, 157.0f, 0.0f}, {908.0f, 157.0f, 0.0f}};

void Free(CNamePlateV2*& plate)
{
    if (plate != nullptr) {
        plate->Release();
        delete plate;
        plate = nullptr;
    }
}

} // namespace

void ScrDspMgr::HoldValueStart(ScrDspSlot*) { m_iHeldValue = -1; }

void ScrDspMgr::HoldValueUpdate(ScrDspSlot* s)
{
    if (s->m_aArg[0] == m_iHeldValue) {
        return;
    }
    m_iHeldValue = s->m_aArg[0];
    if (m_iHeldValue == -1) {
        RequestWord(DSP_HOLD_VALUE, SCRDSP_STOP, 0);
    }
}

void ScrDspMgr::PlateDetailStart(ScrDspSlot* s)
{
    const int32_t side = SlotOf(s) - DSP_NAMEPLATE_DETAIL_MY;
    CNamePlateV2*& plate = m_pNamePlate[0][side];
    Free(plate);
    plate = new CNamePlateV2;
    plate->Init(kDetailKind);
    plate->SetPlayer(side, 1, 0);
    plate->SetPriority(kPlatePriority);
    plate->m_iDetailRequest = 1;
    s->m_aArg[0] = kHeld;
}

void ScrDspMgr::PlateDetailStop(ScrDspSlot* s) { Free(m_pNamePlate[0][SlotOf(s) - DSP_NAMEPLATE_DETAIL_MY]); }

void ScrDspMgr::PlateDetailUpdate(ScrDspSlot* s)
{
    CNamePlateV2* plate = m_pNamePlate[0][SlotOf(s) - DSP_NAMEPLATE_DETAIL_MY];
    if (s->m_aArg[0] != kHeld) {
        if (plate != nullptr) {
            plate->CloseDetail();
        }
        s->m_aArg[0] = kHeld;
    }
    if (plate != nullptr) {
        plate->Update();
    }
}

void ScrDspMgr::PlateDetailDraw(ScrDspSlot* s)
{
    const int32_t side = SlotOf(s) - DSP_NAMEPLATE_DETAIL_MY;
    if (CNamePlateV2* plate = m_pNamePlate[0][side]) {
        DrawLayer_Select(61); // left current: the groups are drawn in it next
        plate->Draw(kPlacePosition[side]);
    }
}

void ScrDspMgr::StopOnUpdate(ScrDspSlot*) { RequestWord(DSP_STOP_ON_UPDATE, SCRDSP_STOP, 0); }

// The start handler runs with the slot active: the slot is idle again when the start returns.
void ScrDspMgr::StopOnStart(ScrDspSlot*) { RequestWord(DSP_STOP_ON_START, SCRDSP_STOP, 0); }

// ---- the four-player plates: one per party member (82-85, group 0) and per seat (86-89) ----

namespace {

constexpr int32_t kSeatKind = 3; // layout group "nameplateV2_d"
constexpr int32_t kPlateLayer = 61;

struct PlateSlot {
    int32_t group, index;
};
PlateSlot PlateOf(int32_t type)
{
    return type < DSP_NAMEPLATE_SEAT_0 ? PlateSlot{0, type - DSP_NAMEPLATE_MEMBER_0}
                                       : PlateSlot{1, type - DSP_NAMEPLATE_SEAT_0};
}

} // namespace

void ScrDspMgr::PlateStart(ScrDspSlot* s)
{
    const PlateSlot p = PlateOf(SlotOf(s));
    CNamePlateV2*& plate = m_pNamePlate[p.group][p.index];
    Free(plate); // a restart builds the plate anew
    plate = new CNamePlateV2;
    plate->Init(p.group == 0 ? kDetailKind : kSeatKind);
    plate->SetPlayer(p.index, 0, p.group == 0 ? 1 : 0);
}

void ScrDspMgr::PlateStop(ScrDspSlot* s)
{
    const PlateSlot p = PlateOf(SlotOf(s));
    Free(m_pNamePlate[p.group][p.index]);
}

void ScrDspMgr::PlateUpdate(ScrDspSlot* s)
{
    const PlateSlot p = PlateOf(SlotOf(s));
    if (CNamePlateV2* plate = m_pNamePlate[p.group][p.index]) {
        plate->Update();
    }
}

void ScrDspMgr::PlateDraw(ScrDspSlot* s)
{
    const PlateSlot p = PlateOf(SlotOf(s));
    if (CNamePlateV2* plate = m_pNamePlate[p.group][p.index]) {
        DrawLayer_Select(kPlateLayer); // left current
        plate->Draw();
    }
}
