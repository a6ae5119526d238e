// storefightmenu.cpp -- the store-fight menu task: construction and release, the page mechanism
// (requests, done flags, the handler table), the per-frame upkeep of its sprite groups and the free
// functions on the singleton
#include "screens/notices/storefight/storefightmenu.h"

#include <algorithm>
#include <cstring>

#include "app/dialog/dialogwindow.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/sysinfo.h"
#include "displays/chara/chara.h"
#include "displays/plates/nameplate.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// These banks are requested in the constructor and given back in the destructor, apart from the
// title bank, which has its own held flag. Update waits for kBank and kLeagueBank before it does
// anything.
constexpr char kBank[] = "storefight12";
constexpr char kMatchBank[] = "storefight12ab";
constexpr char kTitleBank[] = "storefight12mt";
constexpr char kLeagueBank[] = "leaguedetails_separation";
constexpr int32_t kLayer = 61;
constexpr int32_t kMainRow = 106, kWindowRow = 107, kHandiRow = 108, kIconRow = 109, kTotalRow = 110, kLeagueRow = 111;
constexpr const char* kTouchGroups[SF_TOUCH_AREAS] = {"storefight/storefighthandi", "storefight/storefighthandi2",
                                                      "storefight/storesave", "storefight/storesave2",
                                                      "storefight/storesave3"};
// At 8 per frame the class panel covers this distance in 13 frames.
constexpr float kPanelSlide = 104.0f;
constexpr int32_t kBgmPort = 13;

// Enter, exit, update and draw of each page (null: nothing).
struct PageHandlers {
    CStoreFightMenu::Handler enter, exit, update, draw;
};
using M = CStoreFightMenu;
// The row is the page number used by RequestPage and FinishPage, so rows must not be moved:
// UpdateList, for one, finishes page 14 by number. Several pages may share handlers, as 5 to 9 do.
const PageHandlers kPages[STOREFIGHT_PAGES] = {
    {nullptr, nullptr, nullptr, nullptr},                                                    // 0 idle
    {&M::EnterMatchStage, nullptr, nullptr, nullptr},                                        // 1 match stage
    {&M::EnterTitleData, nullptr, &M::UpdateTitleData, nullptr},                             // 2 title data
    {&M::EnterTitle, &M::ExitTitle, &M::UpdateTitle, &M::DrawTitle},                         // 3 match title
    {&M::EnterHandicap, &M::ExitHandicap, &M::UpdateHandicap, &M::DrawHandicap},             // 4 handicap
    {&M::EnterRound, &M::ExitRound, &M::UpdateRound, &M::DrawRound},                         // 5 round 1
    {&M::EnterRound, &M::ExitRound, &M::UpdateRound, &M::DrawRound},                         // 6 round 2
    {&M::EnterRound, &M::ExitRound, &M::UpdateRound, &M::DrawRound},                         // 7 round 3
    {&M::EnterRound, &M::ExitRound, &M::UpdateRound, &M::DrawRound},                         // 8 kind 13
    {&M::EnterRound, &M::ExitRound, &M::UpdateRound, &M::DrawRound},                         // 9 kind 12
    {&M::EnterVsIntro, &M::ExitVsIntro, &M::UpdateVsIntro, nullptr},                         // 10 VS intro
    {&M::EnterLeaveVs, &M::ExitLeaveVs, nullptr, nullptr},                                   // 11 leave the VS
    {&M::EnterTotal, &M::ExitTotal, &M::UpdateTotal, nullptr},                               // 12 total result
    {&M::EnterClassChange, &M::ExitClassChange, &M::UpdateClassChange, &M::DrawClassChange}, // 13
    {&M::EnterList, &M::ExitList, &M::UpdateList, &M::DrawList},                             // 14 rival list
    {&M::EnterClosing, &M::ExitClosing, nullptr, nullptr},                                   // 15 closing poses
    {&M::EnterContinue, &M::ExitContinue, &M::UpdateContinue, nullptr},                      // 16 continue
};

void Run(CStoreFightMenu* m, CStoreFightMenu::Handler h)
{
    if (h != nullptr) {
        (m->*h)();
    }
}

bool ValidPage(int32_t page) { return page >= 0 && page < STOREFIGHT_PAGES; }

} // namespace

CStoreFightMenu* StoreFightMenu_Get() { return CStoreFightMenu::Get(); }

CStoreFightMenu::CStoreFightMenu(PnTask* parent) : CScreenTask(parent)
{
    // The table is laid out flat in four blocks: enter, exit, update, draw. With the 17 rows here,
    // the update of page 14 is entry 2 * 17 + 14 = 48.
    for (int32_t p = 0; p < STOREFIGHT_PAGES; ++p) {
        m_aHandlers[p] = kPages[p].enter;
        m_aHandlers[STOREFIGHT_PAGES + p] = kPages[p].exit;
        m_aHandlers[2 * STOREFIGHT_PAGES + p] = kPages[p].update;
        m_aHandlers[3 * STOREFIGHT_PAGES + p] = kPages[p].draw;
    }
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad(kMatchBank, 0, 0);
    m_iMatchDataHeld = 1;
    DataBankMgr_ReqLoad(kLeagueBank, 0, 0);
    for (int32_t& v : m_aReceived) {
        v = SF_NOT_RECEIVED;
    }
    m_Pairing = StoreFight_FreshEntry("", 0);
    // Clears the whole name field, not just its first byte, before the entry is copied to
    // m_ResultEntry.
    memset(m_Pairing.Name, 0, sizeof m_Pairing.Name);
    m_ResultEntry = m_Pairing;
    for (int32_t i = 0; i < SF_TOUCH_AREAS; ++i) {
        TouchArea_Init(&m_Touch[i]);
        TouchArea_SetGroup(&m_Touch[i], kTouchGroups[i]);
    }
    m_pDialog = new CSysDialog{};
    RequestPage(0);
}

CStoreFightMenu::~CStoreFightMenu()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    DataBankMgr_ReqFree(kLeagueBank, 0);
    DataBankMgr_ReqFree(kBank, 0);
    // Only a request of this menu is given back: page 3's exit may have freed it already.
    if (m_iTitleDataHeld != 0) {
        DataBankMgr_ReqFree(kTitleBank, 0);
    }
    if (m_iMatchDataHeld != 0) {
        DataBankMgr_ReqFree(kMatchBank, 0);
    }
    if (m_pNameTexture != nullptr) {
        TextTexture_Release(m_pNameTexture);
        delete m_pNameTexture;
    }
    if (m_pDialog != nullptr) {
        // An open dialog is closed before its object is deleted.
        if (m_iDialogOpen != 0) {
            SysDialog_Close(m_pDialog);
        }
        delete m_pDialog;
    }
    ReleasePlate(0);
    ReleasePlate(1);
    delete m_pConfirm;
    DeleteTitleModels();
    DeleteSeatModels();
    DeleteMatchModel();
    for (CSpriteGroup& g : m_Groups) {
        g.Release();
    }
    for (CSpriteGroup& g : m_RecordWindows) {
        g.Release();
    }
    for (CTouchArea& t : m_Touch) {
        TouchArea_Destroy(&t);
    }
}

// ---- the page mechanism

void CStoreFightMenu::RequestPage(int32_t page)
{
    // An invalid page number also cancels a request that is still waiting. There is one request at
    // a time, and a later one replaces it.
    if (!ValidPage(page)) {
        m_iRequestedPage = -1;
        return;
    }
    m_iRequestedPage = page;
    // The flag is cleared with the request, not with the change, so a caller that asks
    // StoreFightMenu_IsPageDone right away does not get the result of an earlier run. Requesting
    // the current page keeps its flag, and ChangePage then drops the request.
    if (page != m_iPage) {
        m_aPageDone[page] = 0;
    }
}

void CStoreFightMenu::FinishPage(int32_t page, int32_t requestIdle)
{
    // Ignored for any page but the current one, so a late call cannot finish another page.
    if (page != m_iPage || !ValidPage(page)) {
        return;
    }
    m_aPageDone[page] = 1;
    // The change to page 0 happens in the next Update. The finished page's flag stays 1 through
    // it, as ChangePage clears just the flag of the page it enters.
    if (requestIdle != 0) {
        RequestPage(0);
    }
}

void CStoreFightMenu::ChangePage()
{
    if (m_iRequestedPage < 0) {
        return;
    }
    const int32_t next = m_iRequestedPage;
    // Taken before the handlers run, so a page they request is kept for the next frame instead of
    // being wiped.
    m_iRequestedPage = -1;
    if (next == m_iPage) {
        return;
    }
    if (ValidPage(m_iPage)) {
        // The exit handler still sees its own page in m_iPage; the enter handler below sees the
        // new one.
        Run(this, m_aHandlers[STOREFIGHT_PAGES + m_iPage]);
    }
    m_iPage = next;
    m_aPageDone[next] = 0;
    m_iContinueClosed = 0;
    // Zeroed before the enter handler, which may set its own start time, as EnterList does.
    m_fPageTime = m_fPrevPageTime = 0.0f;
    Run(this, m_aHandlers[next]);
}

// ---- sprites

CSprite* CStoreFightMenu::Item(int32_t group, int32_t i)
{
    // Null until Update has created the groups, which is why the sprite helpers accept a null
    // sprite. Group numbers from SF_GROUPS on mean the record windows: SF_GROUPS + 3 is window 3.
    if (m_iGroupsCreated == 0) {
        return nullptr;
    }
    if (group < SF_GROUPS) {
        return m_Groups[group].GetSprite(i);
    }
    return m_RecordWindows[group - SF_GROUPS].GetSprite(i);
}

// Finds the state by the sprite's address within its group. A null or unknown sprite gets a shared
// dummy that is set to 0 at each call, so callers may write State(...) = value without a test and
// the value is lost.
int32_t& CStoreFightMenu::State(const CSprite* s)
{
    static int32_t none = 0;
    for (int32_t g = 0; g < SF_GROUPS + SF_RECORD_WINDOWS; ++g) {
        CSpriteGroup& group = g < SF_GROUPS ? m_Groups[g] : m_RecordWindows[g - SF_GROUPS];
        if (group.m_pSprites != nullptr && s >= group.m_pSprites && s < group.m_pSprites + group.m_iCount &&
            s - group.m_pSprites < SFI_MAIN_ITEMS) {
            return m_aStates[g][s - group.m_pSprites];
        }
    }
    none = 0;
    return none;
}

// Restarts the sprite even if it is already visible. The speed is reset because a button may come
// back running backwards from SelectRecordWindow or slowed down by ListConfirmYes.
void CStoreFightMenu::Open(CSprite* s)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetClip(0);
    s->SetLoop(0);
    s->SetFrame(0.0f);
    s->SetSpeed(1.0f);
    s->SetAutoHide(0);
    State(s) = SFS_OPENING;
}

void CStoreFightMenu::Close(CSprite* s)
{
    // A hidden sprite or one that is closing already is left alone, so a repeated call does not
    // restart the clip. Update hides the sprite when the clip has ended.
    if (s == nullptr || !s->IsVisible() || State(s) == SFS_CLOSING) {
        return;
    }
    s->ClearNextClip();
    s->SetClip(1);
    s->SetLoop(0);
    s->SetFrame(0.0f);
    s->SetSpeed(1.0f);
    State(s) = SFS_CLOSING;
}

void CStoreFightMenu::Hide(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(0);
        State(s) = SFS_HIDDEN;
    }
}

bool CStoreFightMenu::Visible(const CSprite* s) const { return s != nullptr && s->IsVisible() != 0; }

// Replaces the matrix with a plain translation, so positions are absolute and repeated calls do
// not add up.
void CStoreFightMenu::PlaceAt(CSprite* s, float x, float y)
{
    if (s == nullptr) {
        return;
    }
    jbMatrix m;
    jbIdentityMatrix(&m);
    const jbVector at = {x, y, 0.0f};
    jbMatrix moved;
    jbTranslateMatrix(&moved, &m, &at);
    s->SetMatrix(&moved);
}

// On failure x and y stay as they were, so callers set them beforehand or check the result.
bool CStoreFightMenu::ElementXY(CSprite* s, int32_t element, float* x, float* y)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(element) : nullptr;
    if (v == nullptr) {
        return false;
    }
    *x = v->x;
    *y = v->y;
    return true;
}

// Poses the sprite at one frame of a clip and leaves that clip current; a caller that wants an
// animation has to set its clip again afterwards.
void CStoreFightMenu::EvaluateClip(CSprite* s, int32_t clip, float frame)
{
    if (s != nullptr) {
        s->SetClip(clip);
        s->SetFrame(frame);
        s->Evaluate(1);
    }
}

// Digits of a value on consecutive clips (units first, capped at 999), places above the first
// shown only when the value reaches them.
void CStoreFightMenu::Digits(CSprite* s, int32_t firstClip, int32_t places, int32_t value)
{
    // 47 on first clip 3 sets clip 3 to frame 7 and clip 4 to frame 4 and leaves clip 5 out, as 47
    // is below 100. 0 still shows its units digit, and 1234 appears as 999.
    int32_t v = std::min(value, 999);
    for (int32_t p = 0, limit = 1; p < places; ++p, limit *= 10) {
        if (p == 0 || value >= limit) {
            EvaluateClip(s, firstClip + p, float(v % 10));
        }
        v /= 10;
    }
}

// ---- the frame

void CStoreFightMenu::Update()
{
    // Until both banks are loaded nothing runs, page changes included; a request made earlier
    // waits in m_iRequestedPage.
    if (!DataBankMgr_IsLoaded(kBank) || !DataBankMgr_IsLoaded(kLeagueBank)) {
        return;
    }
    if (m_iGroupsCreated == 0) {
        m_Groups[SF_GROUP_MAIN].Create(kMainRow);
        for (CSpriteGroup& w : m_RecordWindows) {
            w.Create(kWindowRow);
        }
        m_Groups[SF_GROUP_ICONS].Create(kIconRow);
        m_Groups[SF_GROUP_HANDI].Create(kHandiRow);
        m_Groups[SF_GROUP_TOTAL].Create(kTotalRow);
        m_Groups[SF_GROUP_LEAGUE].Create(kLeagueRow);
        m_iGroupsCreated = 1;
    }
    if (m_iPage == 10 && DataBankMgr_IsLoaded("vs3")) {
        m_iVsDataReady = 1;
    }
    // The change comes before the clock is advanced, so a page's first update sees a previous time
    // of 0 and a time of one delta, unless its enter handler set another time.
    ChangePage();
    const float dt = FrameTimer_GetFrameDelta();
    m_fPrevPageTime = m_fPageTime;
    m_fPageTime += dt;

    // The sprites advance before the page handler runs, so IsEnd in a handler refers to this
    // frame.
    for (CSpriteGroup& g : m_Groups) {
        g.UpdateScaled(1.0f);
        g.Evaluate();
    }
    for (CSpriteGroup& g : m_RecordWindows) {
        g.UpdateScaled(1.0f);
        g.Evaluate();
    }
    // Sprites that closed are hidden at the end of their clip.
    for (int32_t g = 0; g < SF_GROUPS + SF_RECORD_WINDOWS; ++g) {
        CSpriteGroup& group = g < SF_GROUPS ? m_Groups[g] : m_RecordWindows[g - SF_GROUPS];
        // The second limit is the same as in State: m_aStates has SFI_MAIN_ITEMS entries per
        // group.
        for (int32_t i = 0; i < group.m_iCount && i < SFI_MAIN_ITEMS; ++i) {
            CSprite* s = group.GetSprite(i);
            if (m_aStates[g][i] == SFS_CLOSING && s->IsEnd()) {
                Hide(s);
            }
        }
    }
    // The handicap info windows and the straight-win items.
    for (int32_t side = 0; side < 2; ++side) {
        CSprite* w = Item(SF_GROUP_HANDI, side);
        // The sound waits for frame 11 of the opening. Both sides share the pending flag, so it
        // plays once even when both windows open together.
        if (Visible(w) && State(w) == SFS_OPENING && w->GetFrame() >= 11.0f && m_iHandicapSoundPending != 0) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/hande.adx", 2, 412, 512.0f, 0);
            m_iHandicapSoundPending = 0;
        }
    }
    for (CSprite* s : {Main(SFI_HANDI_WARNING), Item(SF_GROUP_HANDI, 2), Item(SF_GROUP_HANDI, 3)}) {
        if (Visible(s) && State(s) == SFS_OPENING && s->IsEnd()) {
            s->SetClip(2);
            s->SetFrame(0.0f);
            s->SetLoop(1);
            State(s) = SFS_IDLE;
            if (s == Item(SF_GROUP_HANDI, 3) && m_iHandicapSoundPending != 0) {
                SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/hande.adx", 2, 412, 512.0f, 0);
                m_iHandicapSoundPending = 0;
            }
        }
    }
    // The class panel.
    for (int32_t i : {SFI_CLASS_RIVAL, SFI_CLASS_EXRIVAL}) {
        CSprite* s = Main(i);
        if (Visible(s) && State(s) == SFS_OPENING && s->IsEnd()) {
            s->SetClip(2);
            s->SetFrame(0.0f);
            s->SetLoop(1);
            State(s) = SFS_IDLE;
        }
    }
    // The offset moves 8 per frame towards 104 or back to 0; min and max stop it exactly at the
    // target when a step would overshoot.
    const float target = m_iPanelIn != 0 ? kPanelSlide : 0.0f;
    const float step = 8.0f * dt;
    m_fPanelOffset =
        m_fPanelOffset < target ? std::min(target, m_fPanelOffset + step) : std::max(target, m_fPanelOffset - step);
    for (int32_t i : {SFI_CLASS_RIVAL, SFI_CLASS_EXRIVAL}) {
        if (Visible(Main(i))) {
            PlaceAt(Main(i), 0.0f, -m_fPanelOffset);
        }
    }
    for (CNamePlateV2* p : m_pPlates) {
        if (p != nullptr) {
            p->Update();
        }
    }
    // Runs after the clock and the sprites but before the dialog and the confirmation are read, so
    // a page handler sees their answers one frame later.
    if (ValidPage(m_iPage)) {
        Run(this, m_aHandlers[2 * STOREFIGHT_PAGES + m_iPage]);
    }
    if (m_iDialogOpen != 0) {
        SysDialog_Update(m_pDialog);
        // Shifted by one so that 0 can mean "no answer": the first button gives 1, the second 2.
        m_iDialogResult = SysDialog_GetAnswer(m_pDialog) < 0 ? 0 : SysDialog_GetAnswer(m_pDialog) + 1;
    }
    if (m_pConfirm != nullptr) {
        // The confirmation of the deletion: its button's index once it has closed (by itself
        // "back" after its 10 seconds).
        m_pConfirm->Update();
        if (m_pConfirm->GetResult() >= 0) {
            m_iConfirmResult = m_pConfirm->GetResult();
            delete m_pConfirm;
            m_pConfirm = nullptr;
        }
    }
    RunModels(1);
    // Step 1 lets one frame pass, step 2 waits until the port is silent and starts the music, and
    // step 3 matches nothing, so it starts once.
    if (m_iBgmStep == 1) {
        m_iBgmStep = 2;
    } else if (m_iBgmStep == 2 && SoundMgr_IsPlaying(kBgmPort) == 0) {
        SoundMgr_PlayBgm(113);
        m_iBgmStep = 3;
    }
}

void CStoreFightMenu::Draw()
{
    if (m_iGroupsCreated == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    if (ValidPage(m_iPage)) {
        Run(this, m_aHandlers[3 * STOREFIGHT_PAGES + m_iPage]);
    }
    // Selected again because the page's draw handler may have changed the layer.
    DrawLayer_Select(kLayer);
    jbMatrix base;
    jbIdentityMatrix(&base);
    const jbVector offset = {m_aMenuOffset[0], m_aMenuOffset[1], m_aMenuOffset[2]};
    jbMatrix icons;
    jbTranslateMatrix(&icons, &base, &offset);
    // The offset, and on machine role 1 the scale, affect the icon group alone; the other groups
    // are drawn without a matrix.
    if (SysInfo_GetMachineRole() == 1) {
        jbMatrix scaled;
        jbScaleMatrix(&scaled, &icons, 0.625f, 0.625f, 1.0f);
        icons = scaled;
    }
    m_Groups[SF_GROUP_MAIN].Draw();
    m_Groups[SF_GROUP_ICONS].DrawWithMatrix(&icons);
    m_Groups[SF_GROUP_HANDI].Draw();
    m_Groups[SF_GROUP_TOTAL].Draw();
    m_Groups[SF_GROUP_LEAGUE].Draw();
    for (CSpriteGroup& w : m_RecordWindows) {
        w.Draw();
    }
    DrawRecordTitle();
    // The name plates at their anchors, moved by the plate mode.
    const float dx[2] = {m_iPlateMode == 1 ? 7.0f : 0.0f, m_iPlateMode == 1 ? -7.0f : 0.0f};
    // Mode 1 moves the plates 7 towards each other and 68 down, mode 2 moves them 496 down, any
    // other mode 8 up. A plate whose anchor has no values is not drawn.
    const float dy = m_iPlateMode == 1 ? 68.0f : m_iPlateMode == 2 ? 496.0f : -8.0f;
    for (int32_t side = 0; side < 2; ++side) {
        float x = 0.0f, y = 0.0f;
        if (m_pPlates[side] != nullptr && ElementXY(Main(SFI_PLATE_L + side), 0, &x, &y)) {
            m_pPlates[side]->Draw(jbVector{x + dx[side], y + dy, 0.0f});
        }
    }
    if (m_iDialogOpen != 0) {
        SysDialog_Draw(m_pDialog);
    }
    if (m_pConfirm != nullptr) {
        m_pConfirm->Draw();
    }
    DrawLayer_Select(old);
    RunModels(2);
}

// The 3D parts are stepped after the frame's draw.
void CStoreFightMenu::Draw2() { RunModels(0); }

// ---- the free functions

void StoreFightMenu_Create(PnTask* parent)
{
    if (parent != nullptr) {
        CStoreFightMenu::Create(parent);
    }
}

void StoreFightMenu_Delete() { CStoreFightMenu::Delete(); }

void StoreFightMenu_SetPage(int32_t page)
{
    // Without a menu the request is dropped. Otherwise the page changes in the next Update that
    // finds the banks loaded.
    if (CStoreFightMenu* menu = StoreFightMenu_Get()) {
        menu->RequestPage(page);
    }
}

int32_t StoreFightMenu_IsPageDone(int32_t page)
{
    const CStoreFightMenu* menu = StoreFightMenu_Get();
    // Without a menu, or for an invalid page, the answer is "done", so a caller that waits for the
    // page does not wait forever.
    if (menu == nullptr || !ValidPage(page)) {
        return 1;
    }
    return menu->m_aPageDone[page];
}

int32_t StoreFightMenu_IsReady()
{
    const CStoreFightMenu* menu = StoreFightMenu_Get();
    // Ready means that the sprite groups exist, which happens in the first Update after the banks
    // have loaded.
    return menu != nullptr ? menu->m_iGroupsCreated : 0;
}
int32_t StoreFightMenu_GetFlowFlag()
{
    const CStoreFightMenu* menu = StoreFightMenu_Get();
    return menu != nullptr ? menu->m_iFlowFlag : 0;
}
void StoreFightMenu_SetFlowFlag(int32_t value)
{
    if (CStoreFightMenu* menu = StoreFightMenu_Get()) {
        menu->m_iFlowFlag = value;
    }
}
int32_t StoreFightMenu_GetPose()
{
    const CStoreFightMenu* menu = StoreFightMenu_Get();
    return menu != nullptr ? menu->m_iLastPose : SF_NO_POSE;
}
void StoreFightMenu_SetPose(int32_t pose)
{
    if (CStoreFightMenu* menu = StoreFightMenu_Get()) {
        menu->SetMatchPose(pose);
    }
}
void StoreFightMenu_CloseContinue()
{
    if (CStoreFightMenu* menu = StoreFightMenu_Get()) {
        // ChangePage clears this flag, so it has to be set after the continue page has been
        // entered; set earlier, it is lost with the change.
        menu->m_iContinueClosed = 1;
    }
}
