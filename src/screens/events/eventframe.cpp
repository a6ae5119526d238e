// eventframe.cpp -- the event screen's frame task (frame, matching banner, stage cover, title bar
// with the event's title picture) and the two tower views that host the tower display
#include <cstdint>

#include "app/misc/draw.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/drawlayer.h"
#include "screens/events/eventstage.h"
#include "screens/events/internal/stagesprites.h"

namespace {

constexpr char kBank[] = "taikai";
constexpr char kSheet[] = "Wzv2_Event_Frame";

} // namespace

CEventFrame::CEventFrame(PnTask* parent) : CScreenTask(parent)
{
    evstage::SetupPart(&m_Frame, kBank, kSheet, "Event_Frame");
    evstage::SetupPart(&m_Matching, kBank, kSheet, "Event_Frame_Matching");
    evstage::SetupPart(&m_Cover, kBank, kSheet, "Event_Frame_StageCover");
    evstage::SetupPart(&m_TitleBar, kBank, kSheet, "Event_Frame_Title_Bar");
}

// Restarts a part: clip 0 plays once from its first frame, then clip 2 follows and loops. The
// queue is emptied first so that a clip left from an earlier opening cannot play in between.
void CEventFrame::Open(CStepSprite* s, int32_t priority)
{
    s->ClearQueue();
    s->SetVisible(1);
    s->SetPriority(priority);
    s->SetLoop(0);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
    s->SetNextClipLoop(1);
    s->Evaluate(0);
}

// Hidden parts are advanced too; visibility is tested only in Draw.
void CEventFrame::Update()
{
    for (CStepSprite* s : {&m_Frame, &m_Matching, &m_Cover, &m_TitleBar}) {
        s->Update();
    }
}

void CEventFrame::Draw()
{
    // The selected layer is shared drawing state, so it is put back at the end; an early return
    // added below would have to restore it as well.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    for (CStepSprite* s : {&m_Frame, &m_Matching, &m_Cover, &m_TitleBar}) {
        if (s->IsVisible()) {
            s->Draw(nullptr);
        }
    }
    CEventData* e = Game_GetEventData();
    // Stays null, and the picture is skipped, when the title bar is hidden or there is no current
    // event.
    HyTexture* picture = m_TitleBar.IsVisible() && e != nullptr && e->m_pEvent != nullptr
                             ? CEventParam::GetEventTexture(e->m_pEvent, 0)
                             : nullptr;
    if (picture != nullptr) {
        // The picture is drawn once per row, following that element of the title bar's animation.
        // With the bar at priority 100 the three draws get 98, 96 and 94.
        static constexpr struct {
            int32_t element, below, blend;
        } kDraws[] = {{1, 2, 3}, {2, 4, 3}, {3, 6, 4}};
        for (const auto& d : kDraws) {
            const SpriteElementValues* v = m_TitleBar.GetElementValues(d.element);
            // An element without values drops only its own draw.
            if (v == nullptr) {
                continue;
            }
            // Red sits in the lowest byte: 0x80FF4020 gives red 0x20, green 0x40, blue 0xFF, alpha
            // 0x80.
            const uint32_t c = v->colour;
            // Subtracting half of 320 x 100 centres the quad on the element: at (400, 200) it
            // spans x 240-560 and y 150-250.
            WzMisc::DrawTexQuadRgba(v->x - 160.0f, v->y - 50.0f, 320.0f, 100.0f, picture,
                                    m_TitleBar.GetPriority() - d.below, uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16),
                                    uint8_t(c >> 24), d.blend);
        }
    }
    DrawLayer_Select(old);
}

int32_t EventFrame_Create(PnTask* parent) { return evstage::CreateOne<CEventFrame>(parent); }
int32_t EventFrame_Kill() { return evstage::KillOne<CEventFrame>(); }
CEventFrame* EventFrame_Get() { return CEventFrame::Get(); }

int32_t EventTowerView_Create(PnTask* parent) { return evstage::CreateOne<CEventTowerView>(parent); }
int32_t EventTowerView_Kill() { return evstage::KillOne<CEventTowerView>(); }
CEventTowerView* EventTowerView_Get() { return CEventTowerView::Get(); }
int32_t EventTowerView2_Create(PnTask* parent) { return evstage::CreateOne<CEventTowerView2>(parent); }
int32_t EventTowerView2_Kill() { return evstage::KillOne<CEventTowerView2>(); }
CEventTowerView2* EventTowerView2_Get() { return CEventTowerView2::Get(); }
