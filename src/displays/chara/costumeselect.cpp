// costumeselect.cpp -- the costume select screen, its part lists and its colour palettes
#include "displays/chara/costumeselect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrnames.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

constexpr const char* kBank = "costumeselect";
constexpr const char* kChart = "costumeselect/PXC/Wzv2_Matching_CostumeEdit";
constexpr const char* kTexture = "costumeselect/TEX/Wzv2_Matching_CostumeEdit";
constexpr const char* kDelivered = "deli_chr+";
constexpr const char* kShipped = "chara+";
constexpr int32_t kListPriority = 4974;
constexpr int32_t kCurrentPageLanes = 3, kOtherPageLanes = 1;

// The one current screen, which the free functions at the end work on; null means there is none.
// CostumeSelect_Delete clears it at once, and the destructor clears it just when it still points
// to that same object, so a late destruction cannot drop a newer screen.
CCostumeSelect* g_screen = nullptr;

void PlayTouch() { SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/19_Sentaku_Touch.adx", 2, 21, 512.0f, 0); }

// Needs the bank to be loaded, which Build checks before its first call. The caller owns the
// sprite; the screen's destructor deletes them.
CSprite* MakeSprite(const char* name, int32_t priority)
{
    char anim[128];
    snprintf(anim, sizeof(anim), "costumeselect/PXA/Wzv2_Matching_CostumeEdit_%s", name);
    auto* s = new CSprite();
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, priority);
    s->SetPriority(priority);
    return s;
}

// Clip played once from frame 0, then next looping (next < 0: stays at its end).
void Play(CSprite* s, int32_t clip, int32_t next)
{
    if (s != nullptr) {
        s->PlayFromStart(clip, next, 0);
    }
}
// Unlike Play, this drops a queued next clip and makes the sprite visible, so the clip repeats
// until something else is started.
void Loop(CSprite* s, int32_t clip)
{
    if (s != nullptr) {
        s->SetClip(clip);
        s->SetFrame(0.0f);
        s->SetLoop(1);
        s->ClearNextClip();
        s->SetVisible(1);
    }
}
// Poses the sprite at one frame without running the clip. Callers use it to pick a picture by
// number, such as a badge or a tab label, and then start the real clip, because the sprite is left
// on the posed one.
void EvalAt(CSprite* s, int32_t clip, float frame)
{
    if (s != nullptr) {
        s->SetClip(clip);
        s->SetFrame(frame);
        s->Evaluate(0);
    }
}
void Step(CSprite* s, float dt)
{
    if (s != nullptr) {
        s->Update(dt);
        s->Evaluate(0);
    }
}
// An element's position on an identity transform.
jbMatrix ElementAt(const CSprite* s, int32_t element)
{
    // Just x and y of the element are taken over; its scale and rotation are dropped. The sprite
    // must not be null here, unlike in the helpers around it.
    jbMatrix at;
    s->GetAttachMatrix(s, element, &at);
    jbMatrix m = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at.m[12], at.m[13], 0, 1}};
    return m;
}
void DrawAt(CSprite* s, const jbMatrix& m)
{
    if (s != nullptr) {
        s->Draw(&m);
    }
}

// ---- what the part lists need of each kind's table ----

struct KindRow {
    int32_t kind;
    // Where the kind's block starts in the shared image root table. Table entry i of a kind is at
    // base + i, so head 5 is at 773.
    int32_t imageRootBase;
    int32_t colourByte; // -1 none (accessories)
};
// The gaps between the bases bound the tables: 256 costumes, 512 accessories, 192 heads and 192
// hands fit before one block would run into the next.
constexpr KindRow kKinds[] = {
    {CHRCOS_COSTUME, 0, 6}, {CHRCOS_ACCESSORY, 256, -1}, {CHRCOS_HEAD, 768, 13},
    {CHRCOS_HAND, 960, 21}, {CHRCOS_GLASS, 1152, 25},
};
const KindRow& RowOf(int32_t kind)
{
    for (const KindRow& r : kKinds) {
        if (r.kind == kind) {
            return r;
        }
    }
    return kKinds[0];
}

// One table entry's fields the lists use.
struct PartView {
    // The part lists work on this common form, so just the Kind functions need to know the five
    // entry types.
    int32_t id = -1;
    // Points at the catalogue's own text, not a copy, so it must not outlive the catalogue.
    const char* name = "";
    int32_t badge = 0;
    int32_t fixColour = 0;
    int32_t defaultColour = 0;
};

int32_t KindCount(int32_t kind)
{
    switch (kind) {
    case CHRCOS_COSTUME: return ChrCosMgr_GetCostumeCount();
    case CHRCOS_ACCESSORY: return ChrCosMgr_GetAccessoryCount();
    case CHRCOS_HEAD: return ChrCosMgr_GetHeadCount();
    case CHRCOS_HAND: return ChrCosMgr_GetHandCount();
    case CHRCOS_GLASS: return ChrCosMgr_GetGlassCount();
    default: return 0;
    }
}
int32_t TypeBadge(int32_t type) { return type >= 1 && type <= 8 ? type : 0; }
// A ranker part shows badge 9, 10 or 11 in place of its type badge. Ranker 2 with type 5 gives 10,
// ranker 0 with type 5 gives 5, and a type outside 1 to 8 gives no badge.
int32_t RankerBadge(int32_t ranker, int32_t type) { return ranker >= 1 && ranker <= 3 ? 8 + ranker : TypeBadge(type); }

bool KindEntry(int32_t kind, int32_t index, PartView* v)
{
    // The range check comes first because the entry pointers below are used without a null check.
    // On failure the view is left as it was.
    if (index < 0 || index >= KindCount(kind)) {
        return false;
    }
    switch (kind) {
    case CHRCOS_COSTUME: {
        const CostumeEntry* e = ChrCosMgr_GetCostumeByIndex(index);
        *v = {e->id, e->name, RankerBadge(e->ranker, e->type), e->fix_color, e->default_color};
        return true;
    }
    case CHRCOS_ACCESSORY: {
        // Accessories have no colour, so their view says not fixed, colour 0.
        const AccessoryEntry* e = ChrCosMgr_GetAccessoryByIndex(index);
        *v = {e->id, e->name, TypeBadge(e->type), 0, 0};
        return true;
    }
    case CHRCOS_HEAD: {
        const HeadEntry* e = ChrCosMgr_GetHeadByIndex(index);
        *v = {e->id, e->name, RankerBadge(e->ranker, e->type), e->fix_color, e->default_color};
        return true;
    }
    case CHRCOS_HAND: {
        const HandEntry* e = ChrCosMgr_GetHandByIndex(index);
        *v = {e->id, e->name, TypeBadge(e->type), e->fix_color, e->default_color};
        return true;
    }
    case CHRCOS_GLASS: {
        const GlassEntry* e = ChrCosMgr_GetGlassByIndex(index);
        *v = {e->id, e->name, TypeBadge(e->type), e->fix_color, e->default_color};
        return true;
    }
    default: return false;
    }
}
int32_t KindIndexOfId(int32_t kind, int32_t id)
{
    switch (kind) {
    case CHRCOS_COSTUME: return ChrCosMgr_GetCostumeIndex(id);
    case CHRCOS_ACCESSORY: return ChrCosMgr_GetAccessoryIndex(id);
    case CHRCOS_HEAD: return ChrCosMgr_GetHeadIndex(id);
    case CHRCOS_HAND: return ChrCosMgr_GetHandIndex(id);
    case CHRCOS_GLASS: return ChrCosMgr_GetGlassIndex(id);
    default: return -1;
    }
}
int32_t KindForSex(int32_t kind, int32_t index, int32_t sex)
{
    switch (kind) {
    case CHRCOS_COSTUME: return ChrCosMgr_IsCostumeForSex(index, sex);
    case CHRCOS_ACCESSORY: return ChrCosMgr_IsAccessoryForSex(index, sex);
    case CHRCOS_HEAD: return ChrCosMgr_IsHeadForSex(index, sex);
    case CHRCOS_HAND: return ChrCosMgr_IsHandForSex(index, sex);
    case CHRCOS_GLASS: return ChrCosMgr_IsGlassForSex(index, sex);
    default: return 0;
    }
}
int32_t AccessoryIdOf(const CICCardChrData& r)
{
    const auto* b = reinterpret_cast<const uint8_t*>(&r);
    // The id is stored low byte first: 2000 is 0xD0 in byte 26 and 0x07 in byte 27.
    return b[26] | (b[27] << 8);
}
// The table index of the record's current part, -1 when none.
int32_t KindCurrent(int32_t kind, const CICCardChrData& r)
{
    switch (kind) {
    case CHRCOS_COSTUME: return ChrCosMgr_GetCostumeIndexOfChrData(&r);
    case CHRCOS_ACCESSORY: return ChrCosMgr_GetAccessoryIndex(AccessoryIdOf(r));
    case CHRCOS_HEAD: return ChrCosMgr_GetHeadIndexOfChrData(&r);
    case CHRCOS_HAND: return ChrCosMgr_GetHandIndexOfChrData(&r);
    case CHRCOS_GLASS: return ChrCosMgr_GetGlassIndexOfChrData(&r);
    default: return -1;
    }
}
// Accessories fall through to nothing, as they have an id rather than keys; Apply writes their two
// bytes itself.
void KindSetKeys(int32_t kind, int32_t index, CICCardChrData* r)
{
    switch (kind) {
    case CHRCOS_COSTUME: ChrCosMgr_SetChrDataCostume(index, r); break;
    case CHRCOS_HEAD: ChrCosMgr_SetChrDataHead(index, r); break;
    case CHRCOS_HAND: ChrCosMgr_SetChrDataHand(index, r); break;
    case CHRCOS_GLASS: ChrCosMgr_SetChrDataGlass(index, r); break;
    default: break;
    }
}

// Returns a copy. Changes made to it take effect once they go through StoreRecord.
CICCardChrData SeatRecord()
{
    CICCardChrData r = {};
    ChrMgr_GetCustomData(0, reinterpret_cast<uint8_t*>(&r));
    return r;
}
// The record stored on seat 0 and in the own card image.
void StoreRecord(const CICCardChrData& r)
{
    ChrMgr_SetCustomData(0, &r);
    ICCardChrData_Set(0, &r);
}
// Returns 0 and leaves the output alone when the record's head is in no table entry, so callers
// can keep the head colour tab as it was.
int32_t HeadFreeColour(const CICCardChrData& r, int32_t* freeColour)
{
    PartView head;
    if (!KindEntry(CHRCOS_HEAD, ChrCosMgr_GetHeadIndexOfChrData(&r), &head)) {
        return 0;
    }
    *freeColour = head.fixColour == 0 ? 1 : 0;
    return 1;
}

} // namespace

// ---- rows and windows ----

void CostumeSelect_ListRows(int32_t count, int32_t selected, int32_t* lastScrollRow, int32_t* scrollRow)
{
    // Three items make a row and three rows are visible; the selected item goes to the middle row
    // where the ends allow it. With 10 items there are 4 rows and the last scroll row is 1. Item 9
    // sits in row 3 and asks for scroll row 2, which is cut to 1.
    const int32_t rows = (count + 2) / 3;
    *lastScrollRow = rows > 2 ? rows - 3 : 0;
    // Fewer than three rows leave rows - 3 negative: nothing to scroll then.
    *lastScrollRow = std::max(*lastScrollRow, 0);
    *scrollRow = std::clamp(selected / 3 - 1, 0, *lastScrollRow);
}

// The window covers the three visible rows, one row above and two below, so thumbnails are loaded
// before they scroll in. Scroll row 2 of a 30 item list gives items 3 to 20. An empty list gives
// last = -1, and loops from first to last do nothing.
void CostumeSelect_ThumbWindow(int32_t scrollRow, int32_t count, int32_t* first, int32_t* last)
{
    // At row 0 the row above would start at item -3: the window starts at item 0 instead.
    *first = std::max((scrollRow - 1) * 3, 0);
    *last = std::min((scrollRow + 5) * 3 - 1, count - 1);
}

// ---- the empty page ----

void CCostumeSelectEmptyPage::Enter()
{
    if (CSprite* base = m_pScreen->Frame(CSF_BASE)) {
        // Clip 9 is wanted for its effect at frame 0 and not as the running clip. The clip and
        // frame are saved and put back so that the base's own animation goes on where it was.
        const int32_t clip = base->GetClip();
        const float frame = base->GetFrame();
        EvalAt(base, 9, 0.0f);
        base->SetClip(clip);
        base->SetFrame(frame);
        base->SetPriority(4994);
    }
}

// Undoes Enter with the same save and restore: clip 10 and priority 5000 are what Build gave the
// base.
void CCostumeSelectEmptyPage::Leave()
{
    if (CSprite* base = m_pScreen->Frame(CSF_BASE)) {
        const int32_t clip = base->GetClip();
        const float frame = base->GetFrame();
        EvalAt(base, 10, 0.0f);
        base->SetClip(clip);
        base->SetFrame(frame);
        base->SetPriority(5000);
    }
}

// ---- the part lists ----

CCostumeSelectListPage::CCostumeSelectListPage(CCostumeSelect* screen, int32_t kind)
    : CCostumeSelectPage(screen), m_iKind(kind)
{
    // ServiceLoads takes a request number of zero or more as one it holds and must release, so
    // entries start at -1.
    for (Entry& e : m_aEntries) {
        e = {"", -1, 0, 0, -1, 0, nullptr, 0};
    }
    TouchArea_Init(&m_ItemTouch);
    TouchArea_SetGroup(&m_ItemTouch, "costume_select/costume_select_item");
}

CCostumeSelectListPage::~CCostumeSelectListPage() { TouchArea_Destroy(&m_ItemTouch); }

void CCostumeSelectListPage::ComputeRows()
{
    CostumeSelect_ListRows(m_iCount, m_iSelected, &m_iLastScrollRow, &m_iScrollRow);
}

// Builds the list from the catalogue: parts for the seat's sex that the player possesses, in table
// order, up to the size of m_aEntries. Skipped parts make list positions differ from table
// indexes, which is why later steps go back through the id. If the worn part is not listed, the
// selection stays on item 0.
void CCostumeSelectListPage::Fill()
{
    const CICCardChrData r = SeatRecord();
    const int32_t current = KindCurrent(m_iKind, r);
    const char** roots = ChrCosMgr_GetImageRootTable();
    const KindRow& row = RowOf(m_iKind);
    m_iCount = 0;
    m_iSelected = 0;
    for (int32_t i = 0, n = KindCount(m_iKind); i < n && m_iCount < COSTUMESELECT_ENTRIES; ++i) {
        PartView v;
        if (!KindEntry(m_iKind, i, &v) || KindForSex(m_iKind, i, r.Sex) == 0 ||
            ChrCosMgr_IsPartPossessed(0, v.id) == 0) {
            continue;
        }
        Entry& e = m_aEntries[m_iCount];
        e.name = v.name;
        e.id = v.id;
        e.badge = v.badge;
        // Taken once here. Apply clears the manager's flag for a chosen part, but the mark in this
        // list stays until the next Fill.
        e.newMark = ChrCosMgr_IsNewFlag(m_iKind, v.id);
        const char* root = roots != nullptr ? roots[row.imageRootBase + i] : nullptr;
        // Source 0 means not known yet, 1 delivered, 2 shipped; ServiceLoads adds 3 for a picture
        // found in neither. A root remembered from an earlier load spares a failing first try.
        e.source = root == nullptr ? 0 : strcmp(root, kDelivered) == 0 ? 1 : strcmp(root, kShipped) == 0 ? 2 : 0;
        if (i == current) {
            m_iSelected = m_iCount;
            if (m_iKind == CHRCOS_COSTUME) {
                // Filling also sets the colour tabs, since a worn part with a fixed colour must
                // have its tab disabled from the start. Tab 5 belongs to the costume, 6 to the
                // head and 9 to the hand.
                m_pScreen->SetColourTabEnabled(5, v.fixColour == 0);
                int32_t freeHead = 0;
                // Outside mobile mode there is no head list to set tab 6, so the costume list does
                // it from the head in the record.
                if (m_pScreen->m_iMobileMode == 0 && HeadFreeColour(r, &freeHead) != 0) {
                    m_pScreen->SetColourTabEnabled(6, freeHead);
                }
            } else if (m_iKind == CHRCOS_HEAD) {
                m_pScreen->SetColourTabEnabled(6, v.fixColour == 0);
            } else if (m_iKind == CHRCOS_HAND) {
                m_pScreen->SetColourTabEnabled(9, v.fixColour == 0);
            }
        }
        ++m_iCount;
    }
    ComputeRows();
}

// The current page loads its thumbnails three at a time, the others one at a time.
void CCostumeSelectListPage::Enter()
{
    // The buttons, marks and icons are shared by the list pages. Entering just asks for a refresh,
    // and the next Update sets them up for this list.
    m_iRefresh = 1;
    m_Cache.SetActiveLanes(kCurrentPageLanes);
}

void CCostumeSelectListPage::Leave()
{
    m_Cache.SetActiveLanes(kOtherPageLanes);
    // Brings the shared buttons back to their normal clip, so the next page does not start with
    // this list's selected cell still lit.
    for (CSprite* b : m_pScreen->m_apItemButton) {
        if (b != nullptr) {
            Loop(b, 2);
            b->Evaluate(0);
        }
    }
}

void CCostumeSelectListPage::RefreshGrid()
{
    for (int32_t j = 0; j < 9; ++j) {
        CSprite* b = m_pScreen->m_apItemButton[j];
        const int32_t item = m_iScrollRow * 3 + j;
        // Cells past the end of the list are left as they are; Draw skips them by the same test.
        if (b == nullptr || item >= m_iCount) {
            continue;
        }
        // The badge number is the frame of clip 7. This pose comes before the clips below, which
        // would otherwise be replaced by it.
        EvalAt(b, 7, float(m_aEntries[item].badge));
        if (item == m_iSelected) {
            EvalAt(b, 2, 0.0f);
            Loop(b, 4);
        } else {
            Loop(b, 2);
        }
    }
}

float CCostumeSelectListPage::ThumbPosition(float top, float bottom, float length) const
{
    // A list that fits on one page has no last row to divide by: the thumb stays at the top.
    if (m_iLastScrollRow <= 0) {
        return top;
    }
    // The thumb's top travels over the track less the thumb's own length. With top 100, bottom
    // 400, length 60 and row 1 of 4 the result is 100 + 240 / 4 = 160.
    return top + (bottom - top - length) * float(m_iScrollRow) / float(m_iLastScrollRow);
}

void CCostumeSelectListPage::Update()
{
    CCostumeSelect& s = *m_pScreen;
    if (m_iRefresh != 0) {
        // Computing the rows again brings the selected item back into view, even if the list was
        // left scrolled elsewhere. RefreshGrid depends on the new row, so it has to come second.
        ComputeRows();
        RefreshGrid();
        for (int32_t j = 0; j < 9; ++j) {
            CSprite* b = s.m_apItemButton[j];
            // Clip 4 marks the selected cell that RefreshGrid has just set; the opening clip would
            // take its highlight away.
            if (b != nullptr && m_iScrollRow * 3 + j < m_iCount && b->GetClip() != 4) {
                Play(b, 0, 2);
            }
            Loop(s.m_apLoadingIcon[j], 0);
            Play(s.m_apNewMark[j], 0, 2);
        }
        // The thumb covers the visible share of the list. Nine items or fewer give frame 20 and
        // length 196; 18 items give frame 10 and length 98.
        const float frame = 180.0f / float(std::max(m_iCount, 9));
        EvalAt(s.Frame(CSF_SCROLL_THUMB), 5, frame);
        m_fThumbLength = frame * 196.0f / 20.0f;
        for (int32_t f : {CSF_SCROLL_BAR, CSF_SCROLL_UP, CSF_SCROLL_DOWN, CSF_SCROLL_THUMB}) {
            Play(s.Frame(f), 0, 2);
        }
        m_iRefresh = 0;
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t j = 0; j < 9; ++j) {
        Step(s.m_apItemButton[j], dt);
        Step(s.m_apNewMark[j], dt);
        Step(s.m_apLoadingIcon[j], dt);
    }
    for (int32_t f : {CSF_SCROLL_BAR, CSF_SCROLL_UP, CSF_SCROLL_DOWN, CSF_SCROLL_THUMB}) {
        Step(s.Frame(f), dt);
    }
    Touch();
    Scroll();
}

// Turns a touched cell into a list item by adding the items scrolled off above. Cells without an
// item and the item already selected are ignored, so Apply does not run again for an unchanged
// choice.
void CCostumeSelectListPage::Touch()
{
    if (TouchArea_HitTest(&m_ItemTouch) == 0) {
        return;
    }
    int32_t j = -1;
    if (TouchArea_GetHitId(&m_ItemTouch, "item", &j) == 0 || j < 0) {
        return;
    }
    const int32_t index = m_iScrollRow * 3 + j;
    if (index >= m_iCount || index == m_iSelected) {
        return;
    }
    // The old selection may be scrolled out of sight: item 1 at scroll row 2 gives cell -5, which
    // has no button to animate.
    const int32_t oldCell = m_iSelected - m_iScrollRow * 3;
    if (oldCell >= 0 && oldCell < 9) {
        Play(m_pScreen->m_apItemButton[oldCell], 5, 2);
    }
    if (j < 9) {
        Play(m_pScreen->m_apItemButton[j], 3, 4);
    }
    // The old index is kept because m_iSelected changes before Apply, which needs both to see
    // whether the part left behind had a fixed colour.
    const int32_t previous = m_iSelected;
    m_iSelected = index;
    PlayTouch();
    Apply(index, previous);
}

void CCostumeSelectListPage::ScrollBy(int32_t rows, int32_t sound)
{
    // At either end the row does not change and the function returns, so a held arrow there gives
    // no sound and no button animation.
    const int32_t row = std::clamp(m_iScrollRow + rows, 0, std::max(m_iLastScrollRow, 0));
    if (row == m_iScrollRow) {
        return;
    }
    m_iScrollRow = row;
    // The same nine buttons now stand for other items, so badges and highlight have to be set
    // again.
    RefreshGrid();
    // A drag passes 0 and moves silently without lighting an arrow; the held arrows pass 1.
    if (sound != 0) {
        Play(m_pScreen->Frame(rows < 0 ? CSF_SCROLL_UP : CSF_SCROLL_DOWN), 4, 6);
        PlayTouch();
    }
}

// Runs the scroll bar by state: 0 holds the up arrow, 1 drags the thumb, 2 holds the down arrow
// and 3 is idle. The touch ids of the two arrows are the same 0 and 2.
void CCostumeSelectListPage::Scroll()
{
    CCostumeSelect& s = *m_pScreen;
    CSprite* base = s.Frame(CSF_BASE);
    float top = 0.0f, bottom = 0.0f;
    if (base != nullptr) {
        top = ElementAt(base, 91).m[13];
        bottom = ElementAt(base, 92).m[13];
    }
    const int32_t before = m_iScrollState;
    int32_t id = -1;
    float pos[4] = {};
    const TouchAreaPanel& panel = TouchArea_GetPanel();
    // The panel's functions may be absent. Without a position no drag can begin, but the arrows
    // still work.
    const bool havePos = panel.GetPos != nullptr && panel.GetPos(pos) != 0;
    if (TouchArea_HitTest(&m_ItemTouch) != 0 && TouchArea_GetHitId(&m_ItemTouch, "scroll", &id) != 0) {
        if (id == 0 || id == 2) {
            m_iScrollState = id;
        } else if (id == 1 && havePos) {
            const float thumb = ThumbPosition(top, bottom, 0.0f);
            const float below = std::max(1.2f * m_fThumbLength, 25.0f) + 25.0f;
            // The grab area is larger than the thumb: 15 above its top and, for a length of 98,
            // 117.6 + 25 = 142.6 below it. The 25 minimum keeps a short thumb of a long list easy
            // to hit.
            if (pos[1] >= thumb - 15.0f && pos[1] <= thumb + below) {
                m_afDrag[0] = pos[0];
                // Remembers how far below the thumb's top the finger landed, so the thumb does not
                // jump to the finger when the drag starts.
                m_afDrag[1] = pos[1] - thumb;
                m_iScrollState = 1;
                PlayTouch();
                Play(s.Frame(CSF_SCROLL_THUMB), 3, -1);
            }
        }
    } else if (TouchArea_HitTestEnd(&m_ItemTouch) != 0 || TouchPanel_IsReleased() != 0) {
        m_iScrollState = 3;
    }
    const float dt = FrameTimer_GetFrameDelta();
    // The time before this frame is kept so that the steps below can tell which marks were passed
    // during this frame.
    const float held = m_fHoldTime;
    // On a change of state the old control plays its release clip and the hold time starts from
    // zero; holding is counted from the next call on.
    if (m_iScrollState != before) {
        m_fHoldTime = 0.0f;
        if (before == 0 || before == 2) {
            Play(s.Frame(before == 0 ? CSF_SCROLL_UP : CSF_SCROLL_DOWN), 5, 2);
        } else if (before == 1) {
            Play(s.Frame(CSF_SCROLL_THUMB), 4, 2);
        }
        return;
    }
    if (m_iScrollState == 3) {
        m_fHoldTime = 0.0f;
        return;
    }
    m_fHoldTime += dt;
    if (m_iScrollState == 0 || m_iScrollState == 2) {
        // One row at the first frame held, then at 48, 56, 64 ... frames.
        bool step = held < 1.0f && m_fHoldTime >= 1.0f;
        // A mark counts when the old time is below it and the new time has reached it. From 47 to
        // 49 passes 48 and steps once, and from 49 to 51 passes nothing. A long frame that passes
        // several marks still moves a single row.
        for (float t = 48.0f; !step && t <= m_fHoldTime; t += 8.0f) {
            step = held < t;
        }
        if (step) {
            ScrollBy(m_iScrollState == 0 ? -1 : 1, 1);
        }
    } else if (m_iScrollState == 1) {
        // The drag follows the finger where it is held now, not where the touch began.
        float held[4] = {};
        // This array hides the hold time of the same name; its second value is the finger's
        // current height.
        if (panel.GetRect == nullptr || panel.GetRect(held) == 0) {
            return;
        }
        const float at = ThumbPosition(top, bottom, 0.0f);
        const float target = held[1] - m_afDrag[1];
        // The list follows once the finger is more than 0.7 of a thumb length away, which is 68.6
        // for a length of 98. It moves one row per call, so a long drag catches up over several
        // frames.
        if (at - target > 0.7f * m_fThumbLength) {
            ScrollBy(-1, 0);
        } else if (target - at > 0.7f * m_fThumbLength) {
            ScrollBy(1, 0);
        }
    }
}

int32_t CCostumeSelectListPage::GetThumbName(char* buffer, int32_t partId) const
{
    int32_t setFlag = 0;
    // Outside mobile mode a costume brings its head along, so the thumbnail name says whether that
    // head will be worn. Index 0 and -1 do not count as a costume's head, and the head must be
    // possessed.
    if (m_iKind == CHRCOS_COSTUME && m_pScreen->m_iMobileMode == 0) {
        const int32_t head = ChrCosMgr_GetHeadIndexOfCostume(ChrCosMgr_GetCostumeIndex(partId));
        PartView v;
        setFlag = head > 0 && KindEntry(CHRCOS_HEAD, head, &v) && ChrCosMgr_IsPartPossessed(0, v.id) != 0 ? 1 : 0;
    }
    return ChrMgr_GetPartTextureName(buffer, m_iKind, partId, setFlag);
}

// Called every frame the screen services loads, also while it is closed. It drops pictures outside
// the window, asks for those inside, takes over finished ones and returns how many lanes are still
// busy.
int32_t CCostumeSelectListPage::ServiceLoads()
{
    int32_t first = 0, last = -1;
    CostumeSelect_ThumbWindow(m_iScrollRow, m_iCount, &first, &last);
    // Releasing comes before the new requests, so the cache gets its places back first. The entry
    // forgets its request but keeps its source, and scrolling back asks the right root straight
    // away.
    for (int32_t i = 0; i < m_iCount; ++i) {
        Entry& e = m_aEntries[i];
        if ((i < first || i > last) && e.request >= 0) {
            m_Cache.Release(e.request);
            e.request = -1;
            e.texture = nullptr;
            e.requested = 0;
        }
    }
    const char** roots = ChrCosMgr_GetImageRootTable();
    const int32_t slotBase = RowOf(m_iKind).imageRootBase;
    for (int32_t i = first; i <= last; ++i) {
        Entry& e = m_aEntries[i];
        // Source 3 means that both roots have failed. Such an entry is not asked for again and
        // keeps showing its loading icon.
        if (e.requested == 0 && e.source != 3) {
            char name[256];
            GetThumbName(name, e.id);
            if (e.source == 0) {
                e.source = 1;
            }
            e.request = m_Cache.Request(e.source == 1 ? kDelivered : kShipped, name, 0);
            // A refused request leaves requested at 0, so the entry tries again on the next call.
            e.requested = e.request >= 0 ? 1 : 0;
        }
        if (e.request < 0 || e.texture != nullptr) {
            continue;
        }
        const int32_t state = m_Cache.GetState(e.request);
        if (state == RESCACHE_LOADED || state == RESCACHE_KEPT) {
            e.texture = static_cast<HyTexture*>(static_cast<HyBase*>(m_Cache.GetObject(e.request)));
            const int32_t index = KindIndexOfId(m_iKind, e.id);
            // The root that worked is written to the shared table, where a later Fill finds it.
            // The slot goes by table index, not by list position.
            if (roots != nullptr && index >= 0) {
                roots[slotBase + index] = e.source == 1 ? kDelivered : kShipped;
            }
        } else if (state == RESCACHE_FAILED) {
            m_Cache.Release(e.request);
            e.request = -1;
            e.requested = 0;
            // A delivered picture that fails is tried as a shipped one on the next call, and after
            // that the entry gives up: 1 becomes 2, 2 becomes 3.
            e.source = e.source == 1 ? 2 : 3;
        }
    }
    m_Cache.Update();
    // A result above zero keeps the screen from servicing the pages after this one in that frame.
    return m_Cache.CountBusyLanes();
}

// Puts the chosen part into the seat's record, stores it and rebuilds the models it affects. The
// colour tabs are updated on the way, because the new part may have a fixed colour or release one.
void CCostumeSelectListPage::Apply(int32_t index, int32_t previous)
{
    if (index < 0 || index >= m_iCount) {
        return;
    }
    const Entry& chosen = m_aEntries[index];
    const int32_t table = KindIndexOfId(m_iKind, chosen.id);
    PartView v;
    if (!KindEntry(m_iKind, table, &v)) {
        return;
    }
    CICCardChrData r = SeatRecord();
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    if (m_iKind == CHRCOS_ACCESSORY) {
        bytes[26] = uint8_t(v.id & 0xff);
        bytes[27] = uint8_t((v.id >> 8) & 0xff);
    } else {
        KindSetKeys(m_iKind, table, &r);
        PartView before;
        // A fixed colour was imposed by the old part and not picked by the player, so it is not
        // carried over. Going from a part fixed at 9 to a free one with default 3 gives 3, while a
        // change between two free parts keeps the colour.
        const bool wasFixed = previous >= 0 && previous < m_iCount &&
                              KindEntry(m_iKind, KindIndexOfId(m_iKind, m_aEntries[previous].id), &before) &&
                              before.fixColour != 0;
        if (v.fixColour != 0 || wasFixed) {
            // The accessory's colour byte of -1 cannot get here, as accessories take the branch
            // above.
            bytes[RowOf(m_iKind).colourByte] = uint8_t(v.defaultColour);
        }
        if (m_iKind == CHRCOS_COSTUME) {
            m_pScreen->SetColourTabEnabled(5, v.fixColour == 0);
            if (m_pScreen->m_iMobileMode == 0) {
                // The head is matched after the costume keys are in the record, since it is chosen
                // by them. Tab 6 is then set from the head that came out.
                ChrCosMgr_MatchHeadToCostumeOwned(&r);
                int32_t freeHead = 0;
                if (HeadFreeColour(r, &freeHead) != 0) {
                    m_pScreen->SetColourTabEnabled(6, freeHead);
                }
            }
        } else if (m_iKind == CHRCOS_HEAD) {
            m_pScreen->SetColourTabEnabled(6, v.fixColour == 0);
        } else if (m_iKind == CHRCOS_HAND) {
            m_pScreen->SetColourTabEnabled(9, v.fixColour == 0);
        }
    }
    // The rebuild calls are given just the seat number, so the new record has to be stored before
    // them.
    StoreRecord(r);
    switch (m_iKind) {
    case CHRCOS_COSTUME:
        ChrMgr_RebuildBody(0);
        // In mobile mode the costume changes the body alone; otherwise the other parts are rebuilt
        // with it, as the head has just been matched. Accessories need no rebuild here, because
        // their page starts a new preview instead.
        if (m_pScreen->m_iMobileMode == 0) {
            ChrMgr_RebuildFace(0);
            ChrMgr_RebuildGlasses(0);
            ChrMgr_RebuildHead(0);
            ChrMgr_RebuildHand(0);
        }
        break;
    case CHRCOS_HEAD: ChrMgr_RebuildHead(0); break;
    case CHRCOS_HAND: ChrMgr_RebuildHand(0); break;
    case CHRCOS_GLASS: ChrMgr_RebuildGlasses(0); break;
    default: break;
    }
    ChrCosMgr_SetNewFlag(m_iKind, v.id, 0);
}

void CCostumeSelectListPage::Draw()
{
    CCostumeSelect& s = *m_pScreen;
    CSprite* base = s.Frame(CSF_BASE);
    if (base == nullptr) {
        return;
    }
    FontPrint_SetHAlign(1);
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
    FontPrint_SetPriority(kListPriority);
    FontPrint_SetSizeF(20.0f, 20.0f);
    FontPrint_SetVAlign(1);
    FontPrint_SetMaxColumns(20);
    FontPrint_SetOverflow(0);
    const jbMatrix origin = ElementAt(base, 93);
    for (int32_t j = 0; j < 9; ++j) {
        const int32_t item = m_iScrollRow * 3 + j;
        CSprite* button = s.m_apItemButton[j];
        if (item >= m_iCount || button == nullptr) {
            continue;
        }
        // Cells are 208 apart across and 119 down, counted from element 93 of the base: cell 4 is
        // at one step in both directions.
        jbMatrix cell = origin;
        cell.m[12] += 208.0f * float(j % 3);
        cell.m[13] += 119.0f * float(j / 3);
        // The cell is the button's own matrix (its elements' places below hang on it): drawn
        // under no parent, or it would stand at twice the cell's place.
        button->SetMatrix(&cell);
        button->Draw(nullptr);
        jbMatrix at;
        if (m_aEntries[item].newMark != 0) {
            button->GetAttachMatrix(button, 11, &at);
            DrawAt(s.m_apNewMark[j], at);
        }
        button->GetAttachMatrix(button, 8, &at);
        // The name goes in as an argument, so a percent sign in it is printed and not read as a
        // format.
        FontPrint_Printf(int32_t(at.m[12]), int32_t(at.m[13]), "%s", m_aEntries[item].name);
        button->GetAttachMatrix(button, 15, &at);
        if (m_aEntries[item].texture != nullptr) {
            WzMisc::DrawTexQuad(at.m[12], at.m[13], 64.0f, 64.0f, m_aEntries[item].texture, kListPriority, 0xffffffffu,
                                0);
        } else {
            DrawAt(s.m_apLoadingIcon[j], at);
        }
    }
    // A list that fits on one page has no bar at all.
    if (m_iLastScrollRow > 0) {
        const jbMatrix bar = ElementAt(base, 91);
        DrawAt(s.Frame(CSF_SCROLL_BAR), bar);
        DrawAt(s.Frame(CSF_SCROLL_UP), ElementAt(base, 89));
        DrawAt(s.Frame(CSF_SCROLL_DOWN), ElementAt(base, 90));
        jbMatrix thumb = bar;
        // The thumb takes x from the bar and y from the scroll row. Passing its length makes its
        // lower edge stop at element 92 on the last row.
        thumb.m[13] = ThumbPosition(bar.m[13], ElementAt(base, 92).m[13], m_fThumbLength);
        DrawAt(s.Frame(CSF_SCROLL_THUMB), thumb);
    }
}

// ---- the accessory list's preview ----

namespace {

constexpr int32_t kPreviewLayer = 49;
constexpr int32_t kPreviewSceneKind = 0; // the training scene
constexpr int32_t kAvatarSceneKind = 2;  // the scene kind the preview takes the avatar from
constexpr int32_t kOpenReaction = 8000;  // the room's reaction to the screen's first open

// What the preview leaves the training room: hidden or shown, a reaction waiting.
struct TrainingRoomState {
    int32_t hidden = 0;
    // -1 means that no reaction is waiting.
    int32_t reaction = -1;
};
// Kept outside the screen object, because the room reads it through the two functions below and
// the accessory page still writes to it while being destroyed.
TrainingRoomState g_room;

void ShowTrainingModels() { g_room.hidden = 0; }
void HideTrainingModels() { g_room.hidden = 1; }
// The preview gone: the room's avatar back, reacting with 1000 on both tracks.
void GiveRoomBack()
{
    g_room.reaction = 1000;
    ShowTrainingModels();
}

// Runs f in draw layer 49 with the layer's render attributes kept; the layer current before is
// selected again afterwards.
template <typename F>
void InPreviewLayer(F f)
{
    const int32_t previous = DrawLayer_GetCurrentIndex();
    HyEnv* env = DrawLayer_Select(kPreviewLayer);
    // f runs even when the layer gives no environment; then there are just no attributes to save
    // and restore.
    if (env != nullptr) {
        env->PushAttr();
    }
    f();
    if (env != nullptr) {
        env->PopAttr();
    }
    // A negative index means that no layer was current before, so there is none to go back to.
    if (previous >= 0) {
        DrawLayer_Select(previous);
    }
}

// Seat 0's motion stopped, its scene pair and the avatar's scene released.
void ReleaseSeatScene()
{
    // The seat lets go of its motion before the scene and motions are released, so it is not left
    // playing something that is gone.
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_ReleaseScene(kAvatarSceneKind);
    ChrMgr_ReleaseMotions();
}

} // namespace

int32_t CostumeSelect_HidesRoom() { return g_room.hidden; }

// Reading also clears, so a reaction is handed out once. A newer one set before the read replaces
// the older.
int32_t CostumeSelect_TakeRoomReaction()
{
    const int32_t r = g_room.reaction;
    g_room.reaction = -1;
    return r;
}

CCostumeSelectAccessoryPage::CCostumeSelectAccessoryPage(CCostumeSelect* screen)
    : CCostumeSelectListPage(screen, CHRCOS_ACCESSORY)
{
}

CCostumeSelectAccessoryPage::~CCostumeSelectAccessoryPage()
{
    // The screen's destructor deletes its pages without calling Leave, so the seat and the room
    // are given back here as well.
    ReleaseSeatScene();
    GiveRoomBack();
    DeletePreview();
    // The parts worn at the end count as seen and lose their new flags.
    const CICCardChrData r = SeatRecord();
    ChrCosMgr_ClearNewFlagsOfChrData(&r);
}

void CCostumeSelectAccessoryPage::DeletePreview()
{
    // The track was made from the scene, so it goes first.
    ModelObj_DeleteTrack(m_pPreviewTrack);
    ModelObj_Delete(m_pPreviewScene);
}

// Back to the state before a preview was built. The cleared flag makes Update call BuildPreview
// again, frame after frame until it succeeds. The room's hidden state is left alone, so changing
// between two previewed accessories does not flash the avatar in between.
void CCostumeSelectAccessoryPage::ResetPreview()
{
    m_iPreviewBuilt = 0;
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_ReleaseMotions();
    ChrMgr_ReleaseScene(kAvatarSceneKind);
    DeletePreview();
}

// Tried every frame until m_iPreviewBuilt is set. An early return without the flag means that
// something is still loading and the next Update tries again.
void CCostumeSelectAccessoryPage::BuildPreview()
{
    const AccessoryEntry* a =
        m_iCount > 0 ? ChrCosMgr_GetAccessoryByIndex(KindIndexOfId(CHRCOS_ACCESSORY, m_aEntries[m_iSelected].id))
                     : nullptr;
    // The first accessory (none) has no preview: the training's avatar stays.
    if (a == nullptr || ChrCosMgr_GetAccessoryIndex(a->id) <= 0) {
        m_iPreviewBuilt = 1;
        ShowTrainingModels();
        return;
    }
    // The four item models of the accessory's first pose, and seat 0's training scene with it.
    int32_t done = 1;
    const AccessoryOutputEntry* pose = a->outputs[0];
    // The results are gathered instead of stopping at the first failure, so the four models and
    // the motion are all asked for in the first try. An accessory without a pose asks for file 0
    // four times.
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t file = pose != nullptr ? pose->items[i].file : 0;
        // The colour is read as a signed byte, so 0xFF becomes -1.
        const int32_t colour = pose != nullptr ? int32_t(int8_t(pose->items[i].colour)) : 0;
        done &= ChrMgr_LoadItemModel(file, colour, 0) != 0 ? 1 : 0;
    }
    done &= ChrMgr_LoadSeatMotion(kPreviewSceneKind, 0, a->id, 0) != 0 ? 1 : 0;
    if (done == 0) {
        return; // again next frame
    }
    const void* data = ChrMgr_GetSceneCameraSub(0);
    const void* motion = ChrMgr_GetSceneCamera(0);
    if (data == nullptr || motion == nullptr) {
        return;
    }
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    // The room is hidden just now that the preview's data is there; until then whatever was shown
    // stays on screen.
    HideTrainingModels();
    DeletePreview();
    m_pPreviewScene = ModelObj_FromData(data, motion, nullptr);
    m_pPreviewTrack = ModelObj_NewTrack(m_pPreviewScene, 0);
    if (m_pPreviewTrack != nullptr) {
        // Male uses layers 1 and 11 of the scene, female 2 and 12.
        const int32_t female = SeatRecord().Sex != 0 ? 1 : 0;
        m_pPreviewTrack->SetLayerActive(1 + female, 1);
        m_pPreviewTrack->SetElementValue(1 + female, 1, 1);
        m_pPreviewTrack->SetLayerActive(11 + female, 1);
        m_pPreviewTrack->SetElementValue(11 + female, 1, 2);
    }
    m_iPreviewBuilt = 1;
}

void CCostumeSelectAccessoryPage::Update()
{
    // The list goes first: a touch in it may choose another accessory and reset the preview, and
    // BuildPreview then starts on the new one in the same frame.
    CCostumeSelectListPage::Update();
    if (m_iPreviewBuilt == 0) {
        BuildPreview();
    }
    if (m_pPreviewTrack != nullptr) {
        const float dt = FrameTimer_GetFrameDelta();
        InPreviewLayer([&] { m_pPreviewTrack->Update(dt); });
    }
}

void CCostumeSelectAccessoryPage::Draw()
{
    CCostumeSelectListPage::Draw();
    if (m_pPreviewTrack != nullptr) {
        InPreviewLayer([&] { HyDrawModel(m_pPreviewTrack); });
    }
}

void CCostumeSelectAccessoryPage::Draw2()
{
    if (m_pPreviewTrack != nullptr) {
        InPreviewLayer([&] { m_pPreviewTrack->Step(); });
    }
}

void CCostumeSelectAccessoryPage::Enter()
{
    CCostumeSelectListPage::Enter();
    ResetPreview();
}

void CCostumeSelectAccessoryPage::Leave()
{
    CCostumeSelectListPage::Leave();
    ReleaseSeatScene();
    GiveRoomBack();
}

void CCostumeSelectAccessoryPage::Apply(int32_t index, int32_t previous)
{
    // The base stores the new accessory first; the old preview is then thrown away and the next
    // one is built from the selected entry.
    CCostumeSelectListPage::Apply(index, previous);
    ResetPreview();
}

// ---- the colour palettes ----

namespace {
struct ColourRow {
    int32_t tab;
    int32_t recordByte;
    // The part lists write bytes 6, 13 and 21 when a part is chosen, so those pages read their
    // colour again on entry. Bytes 12 and 17 are changed here by their own pages alone.
    int32_t reReadAtEnter;
};
constexpr ColourRow kColourPages[] = {{5, 6, 1}, {6, 13, 1}, {7, 12, 0}, {8, 17, 0}, {9, 21, 1}};
// Tab 5 is row 0; a tab outside 5 to 9 is cut to the nearest row.
const ColourRow& ColourRowOf(int32_t tab) { return kColourPages[std::clamp(tab - 5, 0, 4)]; }
} // namespace

CCostumeSelectColorPage::CCostumeSelectColorPage(CCostumeSelect* screen, int32_t tab, int32_t* sharedNew)
    : CCostumeSelectPage(screen), m_iTab(tab), m_piNew(sharedNew)
{
    // The array belongs to the screen and is shared by the colour pages. Clearing it here works
    // because the screen constructs its pages before it calls Fill on the first.
    std::fill(m_piNew, m_piNew + COSTUMESELECT_COLOURS, 0);
    TouchArea_Init(&m_ColourTouch);
    TouchArea_SetGroup(&m_ColourTouch, "costume_select/costume_select_col");
}

int32_t CCostumeSelectColorPage::RecordByte() const
{
    const CICCardChrData r = SeatRecord();
    return reinterpret_cast<const uint8_t*>(&r)[ColourRowOf(m_iTab).recordByte];
}

void CCostumeSelectColorPage::Fill()
{
    // The record counts colours from 1 and the palette from 0, so a 0 in the record gives -1: no
    // cell is current.
    m_iCurrent = RecordByte() - 1;
    for (int32_t n = 0; n < COSTUMESELECT_COLOURS; ++n) {
        // Colour n has part id 4001 + n. Or-ing keeps a mark that was once seen, so a colour stays
        // marked while the screen lives, even after choosing it clears the manager's flag.
        m_piNew[n] |= ChrCosMgr_IsNewFlag(CHRCOS_COLOUR, 4001 + n);
    }
}

void CCostumeSelectColorPage::Enter()
{
    for (int32_t n = 0; n < COSTUMESELECT_COLOURS; ++n) {
        m_piNew[n] |= ChrCosMgr_IsNewFlag(CHRCOS_COLOUR, 4001 + n);
    }
    m_iRefresh = 1;
    Play(m_pScreen->Frame(CSF_COLOUR_SELECTED), 0, 2);
    if (ColourRowOf(m_iTab).reReadAtEnter != 0) {
        const uint8_t* bytes = ChrMgr_GetCustomDataPtr(0);
        m_iCurrent = bytes != nullptr ? bytes[ColourRowOf(m_iTab).recordByte] - 1 : RecordByte() - 1;
    }
}

void CCostumeSelectColorPage::Update()
{
    CCostumeSelect& s = *m_pScreen;
    if (m_iRefresh != 0) {
        for (int32_t n = 0; n < COSTUMESELECT_COLOURS; ++n) {
            CSprite* cell = s.m_apColourCell[n];
            Play(cell, 0, 2);
            // Frame n of clip 6 gives the cell its colour picture. That leaves the cell on clip 6,
            // which is why a running clip is started again right after.
            EvalAt(cell, 6, float(n));
            if (n == m_iCurrent) {
                Play(cell, 4, 3);
            } else {
                Play(cell, 0, 2);
            }
        }
        Play(s.Frame(CSF_COLOUR_POS), 0, 2);
        if (CSprite* name = s.Frame(CSF_COLOUR_NAME)) {
            name->SetClip(0);
            name->SetFrame(0.0f);
            // The clip must not loop, because the colour name below waits for its end.
            name->SetLoop(0);
            name->ClearNextClip();
        }
        m_iRefresh = 0;
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t n = 0; n < COSTUMESELECT_COLOURS; ++n) {
        Step(s.m_apColourCell[n], dt);
        Step(s.m_apNewMark[n], dt);
    }
    for (int32_t f : {CSF_COLOUR_POS, CSF_COLOUR_SELECTED, CSF_COLOUR_NAME}) {
        Step(s.Frame(f), dt);
    }
    // The name changes after the old one has played out. Clip 0 runs when the page opens and clip
    // 4 when a new colour is picked; at their end the name is set by frame and shown with clip 3.
    // Clips 3 and 2 are not tested, so this happens once per change.
    if (CSprite* name = s.Frame(CSF_COLOUR_NAME);
        name != nullptr && name->IsEnd() != 0 && (name->GetClip() == 0 || name->GetClip() == 4)) {
        EvalAt(name, 5, float(m_iCurrent));
        Play(name, 3, 2);
    }
    int32_t n = -1;
    // A touch counts when it hits a cell, the colour is not the current one and the player
    // possesses it. Cells of other colours are not drawn but can still be hit, hence the last
    // test.
    if (TouchArea_HitTest(&m_ColourTouch) == 0 || TouchArea_GetHitId(&m_ColourTouch, "col", &n) == 0 || n < 0 ||
        n >= COSTUMESELECT_COLOURS || n == m_iCurrent || ChrCosMgr_IsPartPossessed(0, 4001 + n) == 0) {
        return;
    }
    // The current colour can be -1 when the record holds 0, and then there is no old cell to
    // animate.
    if (m_iCurrent >= 0 && m_iCurrent < COSTUMESELECT_COLOURS) {
        Play(s.m_apColourCell[m_iCurrent], 5, 2);
    }
    PlayTouch();
    const int32_t previous = m_iCurrent;
    m_iCurrent = n;
    Apply(n, previous);
    ChrCosMgr_SetNewFlag(CHRCOS_COLOUR, 4001 + n, 0);
    Play(s.m_apColourCell[n], 4, 3);
    Play(s.Frame(CSF_COLOUR_SELECTED), 0, 2);
    // Without a next clip the name stays at the end of clip 4, which the test above picks up to
    // show the new name.
    Play(s.Frame(CSF_COLOUR_NAME), 4, -1);
}

void CCostumeSelectColorPage::Apply(int32_t index, int32_t)
{
    CICCardChrData r = SeatRecord();
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    // Back to the record's count from 1: cell 4 is stored as 5.
    bytes[ColourRowOf(m_iTab).recordByte] = uint8_t(index + 1);
    const bool mobile = m_pScreen->m_iMobileMode != 0;
    int32_t freeHead = 0;
    // Outside mobile mode the head colour has no palette of its own and follows the costume,
    // unless the head's colour is fixed. Cell 4 then puts 5 into bytes 6 and 13.
    if (m_iTab == 5 && !mobile && HeadFreeColour(r, &freeHead) != 0 && freeHead != 0) {
        bytes[13] = uint8_t(index + 1);
    }
    StoreRecord(r);
    switch (m_iTab) {
    case 5:
        ChrMgr_RebuildBody(0);
        // The head is rebuilt too, as its colour may just have changed with the costume's.
        if (!mobile) {
            ChrMgr_RebuildHead(0);
        }
        break;
    case 6:
    case 7: ChrMgr_RebuildHead(0); break;
    case 8: ChrMgr_RebuildFace(0); break;
    default: ChrMgr_RebuildHand(0); break;
    }
}

void CCostumeSelectColorPage::Draw()
{
    CCostumeSelect& s = *m_pScreen;
    CSprite* frame = s.Frame(CSF_COLOUR_POS);
    if (frame == nullptr) {
        return;
    }
    frame->Draw(nullptr);
    for (int32_t n = 0; n < COSTUMESELECT_COLOURS; ++n) {
        // The places are the odd elements: colour 0 hangs on element 1, colour 3 on element 7.
        const jbMatrix at = ElementAt(frame, 2 * n + 1);
        if (n == m_iCurrent) {
            DrawAt(s.Frame(CSF_COLOUR_SELECTED), at);
        }
        // Colours that are not possessed leave their place empty, though the selection frame is
        // still drawn around the current one.
        if (ChrCosMgr_IsPartPossessed(0, 4001 + n) != 0) {
            DrawAt(s.m_apColourCell[n], at);
            if (m_piNew[n] != 0) {
                DrawAt(s.m_apNewMark[n], at);
            }
        }
    }
    if (CSprite* name = s.Frame(CSF_COLOUR_NAME)) {
        name->Draw(nullptr);
    }
}

// ---- the screen ----

CCostumeSelect::CCostumeSelect(PnTask* parent) : PnTask(parent)
{
    // Read before the pages are made, as it decides which pages exist and their Fill asks for it.
    m_iMobileMode = ChrCosMgr_IsMobileMode();
    // This just starts the load; Build waits for the bank before it makes a sprite.
    DataBankMgr_ReqLoad(kBank, 0, 0);
    TouchArea_Init(&m_TabTouch);
    TouchArea_SetGroup(&m_TabTouch, "costume_select/costume_select_tab");
    // The card image starts out equal to the seat's record. StoreRecord later keeps the two the
    // same by writing both.
    if (const uint8_t* seat = ChrMgr_GetCustomDataPtr(0)) {
        CICCardChrData r = {};
        memcpy(&r, seat, sizeof(r));
        ICCardChrData_Set(0, &r);
    }
    // The index is the tab number: 0 to 4 are the part lists, 5 to 9 the colours. The touch ids,
    // the colour rows and SwitchTab rely on this.
    m_apPages[5] = new CCostumeSelectColorPage(this, 5, m_aiColourNew);
    m_apPages[0] = new CCostumeSelectListPage(this, CHRCOS_COSTUME);
    m_apPages[4] = new CCostumeSelectAccessoryPage(this);
    m_apPages[7] = new CCostumeSelectColorPage(this, 7, m_aiColourNew);
    m_apPages[8] = new CCostumeSelectColorPage(this, 8, m_aiColourNew);
    m_apPages[9] = new CCostumeSelectColorPage(this, 9, m_aiColourNew);
    if (m_iMobileMode != 0) {
        m_apPages[1] = new CCostumeSelectListPage(this, CHRCOS_HEAD);
        m_apPages[6] = new CCostumeSelectColorPage(this, 6, m_aiColourNew);
    } else {
        // Outside mobile mode the head and its colour follow the costume, so tabs 1 and 6 get
        // empty pages. They fill the slots, because the loops over the pages make no null check.
        m_apPages[1] = new CCostumeSelectEmptyPage(this);
        m_apPages[6] = new CCostumeSelectEmptyPage(this);
    }
    m_apPages[3] = new CCostumeSelectListPage(this, CHRCOS_HAND);
    m_apPages[2] = new CCostumeSelectListPage(this, CHRCOS_GLASS);
    // Fill runs once the pages are there. It may enable or disable colour tabs before any button
    // exists; the state is kept, and Build shows it.
    for (CCostumeSelectPage* p : m_apPages) {
        p->Fill();
    }
}

CCostumeSelect::~CCostumeSelect()
{
    DataBankMgr_ReqFree(kBank, 0);
    for (CCostumeSelectPage*& p : m_apPages) {
        delete p;
        p = nullptr;
    }
    // The sprites are null if Build never ran, and deleting null does nothing.
    const auto free = [](CSprite** sprites, int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            delete sprites[i];
            sprites[i] = nullptr;
        }
    };
    free(m_apFrame, CSF_FRAMES);
    free(m_apNewMark, COSTUMESELECT_COLOURS);
    free(m_apColourCell, COSTUMESELECT_COLOURS);
    free(m_apItemButton, 9);
    free(m_apTabButton, 5);
    free(m_apColourButton, 5);
    free(m_apLoadingIcon, 9);
    TouchArea_Destroy(&m_TabTouch);
    ChrMgr_PurgeCaches();
    if (g_screen == this) {
        g_screen = nullptr;
    }
}

// Called from Update until the bank is loaded; makes the sprites once and then opens tab 0.
int32_t CCostumeSelect::Build()
{
    if (m_iBuilt != 0) {
        return 1;
    }
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return 0;
    }
    // The names have to stay in the order of the CSF_ numbers, as Frame looks them up by those.
    static constexpr const char* kFrames[CSF_FRAMES] = {
        "Base",        "ScrollBar", "Button_ScrollU_S",         "Button_ScrollL_S", "Button_ScrollBar",
        "ColorWindow", "ColorPos",  "Button_30Colors_Selected", "Color_Name"};
    // Steps of 2 down from 5000: the colour places with step 2 get 4996, the thumb with step 6
    // gets 4988.
    static constexpr int32_t kFrameSteps[CSF_FRAMES] = {0, 4, 5, 5, 6, 1, 2, 10, 11};
    for (int32_t i = 0; i < CSF_FRAMES; ++i) {
        m_apFrame[i] = MakeSprite(kFrames[i], 5000 - 2 * kFrameSteps[i]);
    }
    for (int32_t i = 0; i < COSTUMESELECT_COLOURS; ++i) {
        m_apNewMark[i] = MakeSprite("NewIcon", 4976);
        m_apColourCell[i] = MakeSprite("Button_30Colors", 4984);
    }
    for (int32_t i = 0; i < 9; ++i) {
        m_apItemButton[i] = MakeSprite("Button_Item", 4984);
        m_apLoadingIcon[i] = MakeSprite("LodingIcon", 4982);
    }
    for (int32_t t = 0; t < 5; ++t) {
        m_apTabButton[t] = MakeSprite("Button_Tab", 4986);
        m_apColourButton[t] = MakeSprite("Button_Color", 4986);
    }
    CSprite* base = m_apFrame[CSF_BASE];
    EvalAt(base, 3, 5.0f);
    EvalAt(base, 10, 0.0f);
    base->SetFrame(0.0f);
    CSprite* window = m_apFrame[CSF_COLOUR_WINDOW];
    window->SetClip(4);
    // The colour window starts at the end of clip 4, the clip SwitchTab plays when a colour page
    // gives way to a list, so it begins closed.
    window->JumpToEnd();
    window->Evaluate(0);
    for (int32_t t = 0; t < 5; ++t) {
        EvalAt(m_apTabButton[t], 5, float(t));
        Play(m_apTabButton[t], 0, 2);
        EvalAt(m_apColourButton[t], 7, float(t));
        m_apColourButton[t]->SetClip(0);
        m_apColourButton[t]->JumpToEnd();
        m_apColourButton[t]->Evaluate(0);
        Play(m_apColourButton[t], 0, 2);
    }
    // Set before the calls below, because ShowColourButton does nothing while the screen is not
    // built.
    m_iBuilt = 1;
    for (int32_t t = 0; t < 5; ++t) {
        ShowColourButton(t);
    }
    SwitchTab(0);
    return 1;
}

void CCostumeSelect::ShowColourButton(int32_t t)
{
    if (m_iBuilt == 0 || m_apColourButton[t] == nullptr) {
        return;
    }
    // Clip 2 is the normal look and 6 the disabled one.
    Loop(m_apColourButton[t], m_aiColourTabEnabled[t] != 0 ? 2 : 6);
}

void CCostumeSelect::SetColourTabEnabled(int32_t tab, int32_t enabled)
{
    if (tab < 5 || tab > 9) {
        return;
    }
    const int32_t on = enabled != 0 ? 1 : 0;
    // An unchanged state returns early, so the button's running clip, such as the highlight of the
    // open tab, is not restarted.
    if (m_aiColourTabEnabled[tab - 5] == on) {
        return;
    }
    m_aiColourTabEnabled[tab - 5] = on;
    ShowColourButton(tab - 5);
}

int32_t CCostumeSelect::IsColourTabEnabled(int32_t tab) const
{
    return tab >= 5 && tab <= 9 ? m_aiColourTabEnabled[tab - 5] : 0;
}

// Moves from one page to another and picks the animations by which side of 5 the two tabs lie on.
// The colour window opens on the way from a list to a colour and closes on the way back; between
// two colours it stays open. Update ends the states 1 and 2 of the base, and 1, 2 and 5 of the
// window, with their looping clip.
void CCostumeSelect::SwitchTab(int32_t tab)
{
    const int32_t old = m_iTab;
    if (tab == old || tab < 0 || tab >= COSTUMESELECT_TABS) {
        return;
    }
    m_iPrevTab = old;
    m_iTab = tab;
    CSprite* base = m_apFrame[CSF_BASE];
    CSprite* window = m_apFrame[CSF_COLOUR_WINDOW];
    const bool oldColour = old >= 5 && old < COSTUMESELECT_TABS;
    const auto highlightTab = [&](int32_t t) {
        // Clips 3 to 7 of the base belong to list tabs 0 to 4; clip 8 is for the colour pages.
        Play(base, 3 + t, -1);
        Play(m_apTabButton[t], 3, -1);
    };
    const auto normalTab = [&](int32_t t) {
        // On the first switch there is no old tab, and its number is outside the buttons.
        if (t >= 0 && t < 5) {
            Play(m_apTabButton[t], 0, 2);
        }
    };
    if (tab < 5) {
        highlightTab(tab);
        if (oldColour) {
            m_iBaseState = 5;
            Play(window, 4, -1);
            Play(m_apColourButton[old - 5], 5, 2);
            m_iColourWindowState = 7;
        } else {
            normalTab(old);
            m_iBaseState = 2;
        }
        if (base != nullptr) {
            base->SetFrame(0.0f);
        }
    } else {
        if (oldColour) {
            Play(m_apColourButton[old - 5], 5, 2);
            m_iColourWindowState = 2;
        } else {
            Play(base, 8, -1);
            normalTab(old);
            if (base != nullptr) {
                base->SetFrame(0.0f);
            }
            m_iBaseState = 7;
            Play(window, 3, -1);
            m_iColourWindowState = 5;
        }
        Play(m_apColourButton[tab - 5], 3, 4);
    }
    // The old page leaves before the new one enters, because both work on the same sprites and
    // Leave would undo what Enter had set. The first switch, from Build, has no page to leave and
    // makes no sound.
    if (old != COSTUMESELECT_NO_TAB) {
        PlayTouch();
        m_apPages[old]->Leave();
    }
    m_apPages[tab]->Enter();
}

void CCostumeSelect::Update()
{
    if (m_iBuilt == 0 && Build() == 0) {
        return;
    }
    // Thumbnails load even while the screen is closed. The pages are served in tab order, and one
    // with busy lanes holds back those after it.
    for (CCostumeSelectPage* p : m_apPages) {
        if (p->ServiceLoads() > 0) {
            break;
        }
    }
    if (m_iActive == 0) {
        return;
    }
    // Done on the first active Update, so a screen that is created but not opened does not touch
    // the room.
    if (m_iStarted == 0) {
        // The first open: the room's models shown, its tracks greeting the screen.
        ShowTrainingModels();
        g_room.reaction = kOpenReaction;
        m_iStarted = 1;
    }
    const float dt = FrameTimer_GetFrameDelta();
    CSprite* base = m_apFrame[CSF_BASE];
    if ((m_iBaseState == 1 || m_iBaseState == 2) && base->IsEnd() != 0) {
        Loop(base, 2);
        m_iBaseState = 3;
    }
    Step(base, dt);
    for (CSprite* b : m_apTabButton) {
        Step(b, dt);
    }
    CSprite* window = m_apFrame[CSF_COLOUR_WINDOW];
    if ((m_iColourWindowState == 1 || m_iColourWindowState == 2 || m_iColourWindowState == 5) && window->IsEnd() != 0) {
        Loop(window, 2);
        m_iColourWindowState = 3;
    }
    Step(window, dt);
    for (CSprite* b : m_apColourButton) {
        Step(b, dt);
    }
    int32_t id = -1;
    // A disabled colour tab ignores the touch; the list tabs have no such state. The switch comes
    // before the page's Update, so a new page is set up in the same frame.
    if (TouchArea_HitTest(&m_TabTouch) != 0 && TouchArea_GetHitId(&m_TabTouch, "tab", &id) != 0 && id >= 0 &&
        id < COSTUMESELECT_TABS && (id < 5 || IsColourTabEnabled(id) != 0)) {
        SwitchTab(id);
    }
    m_apPages[m_iTab]->Update();
}

void CCostumeSelect::Draw()
{
    if (m_iBuilt == 0 || m_iActive == 0) {
        return;
    }
    CSprite* base = m_apFrame[CSF_BASE];
    CSprite* window = m_apFrame[CSF_COLOUR_WINDOW];
    base->Draw(nullptr);
    window->Draw(nullptr);
    for (int32_t t = 0; t < 5; ++t) {
        // The list tabs hang on elements 94 to 98 of the base, the colour buttons on 24 to 28 of
        // the window, so they move along when the window opens and closes.
        DrawAt(m_apTabButton[t], ElementAt(base, 94 + t));
        DrawAt(m_apColourButton[t], ElementAt(window, 24 + t));
    }
    m_apPages[m_iTab]->Draw();
}

void CCostumeSelect::Draw2()
{
    // Until Build has chosen the first tab, m_iTab is not a page number.
    if (m_iTab >= 0 && m_iTab < COSTUMESELECT_TABS) {
        m_apPages[m_iTab]->Draw2();
    }
}

// ---- the free functions ----

void CostumeSelect_Create(PnTask* parent)
{
    // A second call keeps the existing screen and its room state.
    if (g_screen == nullptr) {
        g_room = {};
        g_screen = new CCostumeSelect(parent);
    }
}

void CostumeSelect_Delete()
{
    if (g_screen != nullptr) {
        // The pointer is cleared right here, so the free functions see no screen from now on,
        // whenever the object itself is destroyed.
        g_screen->Kill();
        g_screen = nullptr;
    }
}

int32_t CostumeSelect_Open()
{
    CCostumeSelect* s = g_screen;
    if (s == nullptr) {
        return 0;
    }
    s->m_iActive = 1;
    // Before Build there are no sprites to animate. The states set below still hold, and the
    // screen carries on from them once it is built.
    if (s->m_iBuilt != 0) {
        Play(s->Frame(CSF_BASE), 0, -1);
        Play(s->Frame(CSF_COLOUR_WINDOW), 0, -1);
    }
    s->m_iBaseState = 1;
    s->m_iColourWindowState = 1;
    // Reopening enters the tab that was left open. If the screen is not built yet there is no
    // valid tab, and Build enters tab 0 itself.
    if (s->m_iTab < COSTUMESELECT_TABS) {
        s->m_apPages[s->m_iTab]->Enter();
    }
    return 1;
}

void CostumeSelect_Close()
{
    CCostumeSelect* s = g_screen;
    if (s == nullptr) {
        return;
    }
    // Closing just stops updating and drawing. The screen, its sprites and the current tab stay
    // for the next CostumeSelect_Open.
    s->m_iActive = 0;
    if (s->m_iTab < COSTUMESELECT_TABS) {
        s->m_apPages[s->m_iTab]->Leave();
    }
}

// No screen at all counts as closed.
int32_t CostumeSelect_IsClosed() { return g_screen == nullptr || g_screen->m_iActive == 0 ? 1 : 0; }

int32_t CostumeSelect_CanClose() { return 1; }

CCostumeSelect* CostumeSelect_Get() { return g_screen; }
