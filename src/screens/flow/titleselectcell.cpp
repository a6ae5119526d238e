// titleselectcell.cpp -- one cell of the title select grid: its set-up on a grid element of the
// base sprite, binding a title position, the cursor's focus, the new and reach icons, the draw
#include <initializer_list>

#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/titleselect.h"
#include "screens/items/nicknamemgr.h"

namespace {

// Shows one title as a stack of button, name plate, additive overlay and two icons that moves with
// an element of a parent sprite. Setup comes first, since the later calls use the parent, grid
// position and base priority it stores. Bind then keeps a pointer to the slot and picks the look,
// and Focus and Unfocus read that slot again for the colour. Update re-places the plate and icons
// before it advances the sprites, and Draw paints the result.
constexpr char kChart[] = "v2_titleselect/PXC/Wzv2_Matching_TitleSelect";
constexpr char kTexture[] = "v2_titleselect/TEX/Wzv2_Matching_TitleSelect";
constexpr int32_t kLayer = 61;

void SetUpSprite(CSprite* s, const char* anim)
{
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
}

// Shown at once in its idle loop (clip 2).
void ShowIdle(CSprite* s)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetLoop(1);
    FlowSprite_EvaluateAt(s, 2, 0.0f);
}

// Elements run row by row, three to a row, from 65: row 1, column 2 gives 65 + 3 + 2 = 70.
int32_t GridElement(int32_t row, int32_t column) { return 65 + row * 3 + column; }

} // namespace

CTitleSelectCell::CTitleSelectCell() { jbIdentityMatrix(&m_Matrix); }

CTitleSelectCell::~CTitleSelectCell() { m_Plate.Release(); }

// The parent is kept, not owned, and is read on each Update, so it must outlive the cell's use.
// With a base priority of 100 the button gets 96, the overlay 88, the reach icon 80 and the new
// icon 78; ShowTitle later gives the plate 92, between button and overlay.
void CTitleSelectCell::Setup(int32_t row, int32_t column, CSprite* parent, int32_t basePriority)
{
    m_iBasePriority = basePriority;
    m_iRow = row;
    m_iColumn = column;
    m_pParent = parent;
    struct {
        CSprite* s;
        const char* anim;
        int32_t below;
    } parts[2] = {{&m_Button, "v2_titleselect/PXA/TitleSelect_TitleBotton", 4},
                  {&m_Overlay, "v2_titleselect/PXA/TitleSelect_TitleBotton_add", 12}};
    for (auto& p : parts) {
        SetUpSprite(p.s, p.anim);
        p.s->SetVisible(0);
        FlowSprite_EvaluateAt(p.s, 6, 1.0f);
        FlowSprite_EvaluateAt(p.s, 0, 19.9f);
        p.s->SetPriority(basePriority - p.below);
        p.s->AttachTo(parent, GridElement(row, column));
    }
    m_Overlay.SetBlendMode(SPRITE_BLEND_ADD);
    SetUpSprite(&m_NewIcon, "v2_titleselect/PXA/TitleSelect_NewIcon");
    SetUpSprite(&m_ReachIcon, "v2_titleselect/PXA/TitleSelect_LizhiIcon");
    for (CSprite* icon : {&m_NewIcon, &m_ReachIcon}) {
        FlowSprite_EvaluateAt(icon, 0, 0.0f);
        FlowSprite_EvaluateAt(icon, 3, 0.0f);
        icon->SetVisible(0);
    }
    m_NewIcon.SetPriority(basePriority - 22);
    m_ReachIcon.SetPriority(basePriority - 20);
    // Last, because it reads elements of the button, which must be set up by then.
    Placement();
}

// Adds the button's own element offsets to the grid element's position: element 7 places and
// scales the plate, element 8 the icons. With the grid element at x 100 and element 8 at x 20, the
// icons go to x 120. If one of the three is missing, the matrix is left as identity and nothing is
// passed on.
void CTitleSelectCell::Placement()
{
    const SpriteElementValues* e =
        m_pParent != nullptr ? m_pParent->GetElementValues(GridElement(m_iRow, m_iColumn)) : nullptr;
    const SpriteElementValues* b7 = m_Button.GetElementValues(7);
    const SpriteElementValues* b8 = m_Button.GetElementValues(8);
    jbIdentityMatrix(&m_Matrix);
    if (e != nullptr && b7 != nullptr && b8 != nullptr) {
        m_Matrix.m[12] = e->x + b8->x;
        m_Matrix.m[13] = e->y + b8->y;
        m_Plate.SetPos(e->x + b7->x, e->y + b7->y, b7->scaleX, b7->scaleY);
        m_NewIcon.SetMatrix(&m_Matrix);
        m_ReachIcon.SetMatrix(&m_Matrix);
    }
}

// Moves the cell without touching its slot, so the title shown stays the same.
void CTitleSelectCell::Place(int32_t row, int32_t column)
{
    m_iRow = row;
    m_iColumn = column;
    m_Button.AttachTo(m_pParent, GridElement(row, column));
    m_Overlay.AttachTo(m_pParent, GridElement(row, column));
    Placement();
}

// The result serves as a frame number in clip 6. A null slot is allowed for, as Focus and Unfocus
// may run on an unbound cell.
int32_t CTitleSelectCell::Colour() const
{
    return m_pSlot != nullptr && m_pSlot->owned ? NickNameMgr_GetPlateName(m_pSlot->id) : 0;
}

// The slot is not copied, so it must stay valid while bound. An id of 0 counts as empty, just like
// null.
void CTitleSelectCell::Bind(const TitleSelectSlot* slot, int32_t focused, int32_t tabChanged)
{
    m_pSlot = slot;
    if (slot != nullptr && slot->id != 0) {
        ShowTitle(focused, tabChanged);
        ShowIcons(tabChanged);
        return;
    }
    m_Plate.FadeOut(0);
    for (CSprite* s : {&m_Button, &m_Overlay, &m_NewIcon, &m_ReachIcon}) {
        FlowSprite_Close(s, 1);
    }
}

void CTitleSelectCell::ShowTitle(int32_t focused, int32_t tabChanged)
{
    for (CSprite* s : {&m_Button, &m_Overlay}) {
        s->ClearNextClip();
        s->SetVisible(1);
    }
    const int32_t colour = Colour();
    // A title not owned is passed as -1 in place of its id.
    m_Plate.Set(m_pSlot->owned ? m_pSlot->id : -1, 0, m_iBasePriority - 8, 1, 0);
    for (CSprite* s : {&m_Button, &m_Overlay}) {
        // The colour pose comes before the clip to be played, as the clip evaluated last is the
        // one that stays on.
        FlowSprite_EvaluateAt(s, 6, float(colour));
        FlowSprite_EvaluateAt(s, 1, 0.0f);
    }
    // Focus wins over a tab change: the cell goes straight to clip 3 with no opening.
    if (focused) {
        m_Plate.FadeIn(tabChanged ? 0 : 1);
        for (CSprite* s : {&m_Overlay, &m_Button}) {
            s->SetAutoHide(0);
            s->SetLoop(1);
            FlowSprite_EvaluateAt(s, 3, 0.0f);
        }
    } else if (tabChanged) {
        m_Plate.FadeIn(0);
        FlowSprite_Open(&m_Button, 0, 2);
        FlowSprite_Open(&m_Overlay, 0, 2);
    } else {
        m_Plate.FadeIn(1);
        m_Button.SetAutoHide(0);
        m_Button.SetLoop(1);
        m_Overlay.SetAutoHide(0);
        m_Overlay.SetLoop(0);
        for (CSprite* icon : {&m_NewIcon, &m_ReachIcon}) {
            icon->SetAutoHide(0);
            icon->SetLoop(1);
        }
        FlowSprite_EvaluateAt(&m_Overlay, 0, 19.9f);
        FlowSprite_EvaluateAt(&m_Overlay, 2, 0.0f);
        FlowSprite_EvaluateAt(&m_Button, 2, 0.0f);
        // Leaves before the plate's update below; the cell's own Update does that.
        return;
    }
    m_Plate.Update();
}

void CTitleSelectCell::ShowIcons(int32_t animate)
{
    auto show = [&](CSprite* icon) {
        if (animate) {
            FlowSprite_Open(icon, 0, 2);
            // Raised for either icon, but only when it opens animated; it holds until
            // TakeNewSound.
            m_iNewSound = 1;
        } else {
            ShowIdle(icon);
        }
    };
    auto hide = [&](CSprite* icon) {
        if (animate) {
            FlowSprite_Close(icon, 1);
        } else {
            icon->SetVisible(0);
        }
    };
    // New takes precedence over reach: a slot with both shows only the new icon, and the reach
    // icon vanishes at once even when animating.
    if (m_pSlot->isNew) {
        show(&m_NewIcon);
        m_ReachIcon.SetVisible(0);
        return;
    }
    hide(&m_NewIcon);
    if (m_pSlot->reach) {
        show(&m_ReachIcon);
    } else {
        hide(&m_ReachIcon);
    }
}

void CTitleSelectCell::Focus()
{
    for (CSprite* s : {&m_Button, &m_Overlay}) {
        s->SetVisible(1);
        FlowSprite_EvaluateAt(s, 6, float(Colour()));
    }
    FlowSprite_Open(&m_Overlay, 3, 3);
    FlowSprite_Open(&m_Button, 4, 3);
}

void CTitleSelectCell::Unfocus()
{
    for (CSprite* s : {&m_Button, &m_Overlay}) {
        s->SetVisible(1);
        FlowSprite_EvaluateAt(s, 6, float(Colour()));
        FlowSprite_Open(s, 0, 2);
    }
}

void CTitleSelectCell::Update()
{
    // Repeated each update so that the plate and icons follow a moving parent element.
    Placement();
    if (m_pParent != nullptr && m_pParent->GetElementValues(GridElement(m_iRow, m_iColumn)) != nullptr) {
        m_Plate.Update();
    }
    for (CSprite* s : {&m_Button, &m_Overlay, &m_NewIcon, &m_ReachIcon}) {
        s->Evaluate(0);
        s->UpdateScaled(1.0f);
    }
}

// Closes the same parts as binding an empty slot, but keeps the slot pointer.
void CTitleSelectCell::Hide()
{
    m_Plate.FadeOut(0);
    for (CSprite* s : {&m_Button, &m_Overlay, &m_NewIcon, &m_ReachIcon}) {
        FlowSprite_Close(s, 1);
    }
}

void CTitleSelectCell::Draw()
{
    // The layer selection is shared, so the caller's is put back at the end; otherwise later
    // drawing would land on this layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Plate.Draw();
    for (CSprite* s : {&m_Button, &m_Overlay, &m_NewIcon, &m_ReachIcon}) {
        s->Draw(nullptr);
    }
    DrawLayer_Select(old);
}

// Reading clears the request: after an animated icon the first call gives 1, the next 0.
int32_t CTitleSelectCell::TakeNewSound()
{
    const int32_t was = m_iNewSound;
    m_iNewSound = 0;
    return was;
}
