// storefightlist.cpp -- page 14 of the store-fight menu: the rival list of the own card's eight
// slots, the slot the new rival is stored in, the choice of a slot to overwrite when the list is
// full, and the deletion (marking, confirmation, closing up)
#include <algorithm>
#include <cstring>

#include "app/dialog/dialogwindow.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/storefight/storefightmenu.h"

namespace {

// The list page is a state machine: m_iListMode says what is on screen, m_iHandicapStep which
// handler UpdateList runs for it. A full list leads back to the normal list; the delete button
// leads from the normal list through the intro, the marking and the confirmation to the closed-up
// list. The order of the values counts: BuildRecordList opens the background for modes up to
// LIST_MARKING.
constexpr int32_t LIST_NORMAL = 0, LIST_FULL = 1, LIST_MARKING = 2, LIST_DELETE_INTRO = 3, LIST_CONFIRM = 4,
                  LIST_CLOSED_UP = 5;
// The page time doubles as a position in the sequence, and the handlers set it to wait or to jump:
// 10 holds a list with a countdown, 972 leads shortly into the closing at 990, kListEnd picks the
// mode that follows and kListDone finishes the page.
constexpr float kListEnd = 1020.0f, kListDone = 2019.0f;
constexpr int32_t kTimerSlot = 61, kFullSlot = 64;
constexpr int32_t kMsgFull = 41, kMsgFullTimeOut = 42, kMsgMarkTimeOut = 58;
const char* const kSlotNames[9] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

void Display(int32_t slot, int32_t action, int32_t a = 0, int32_t b = 0, int32_t c = 0)
{
    const int32_t w[5] = {a, b, c, 0, 1};
    ScrDspMgr_Request(slot, action, w);
}

// A clip played from its start.
void PlayClip(CSprite* s, int32_t clip, int32_t loop)
{
    if (s != nullptr) {
        s->ClearNextClip();
        s->SetClip(clip);
        s->SetFrame(0.0f);
        s->SetLoop(loop);
    }
}

} // namespace

// ChangePage zeroes the page times before it runs this, so a time set here or in BuildRecordList
// is the one the first UpdateList starts from.
void CStoreFightMenu::EnterList()
{
    m_fCountdown = 15.0f;
    m_iHandicapStep = 0;
    m_fDeleteTextOffset = 224.0f;
    m_iListMode = LIST_NORMAL;
    std::fill(std::begin(m_aDeleteMarks), std::end(m_aDeleteMarks), 0);
    m_iPanelIn = 1;
    // The null tests come first because the later terms read both players. Without a storable
    // pairing nothing is built: the page time jumps to kListDone and the next UpdateList finishes
    // the page.
    const bool store = m_pOwn != nullptr && m_pRival != nullptr && !RivalIsCpu() && StoreFight_GetId(m_pOwn) != 0 &&
                       StoreFight_GetId(m_pRival) != 0;
    if (!store) {
        m_fPageTime = kListDone;
        return;
    }
    const int32_t free = StoreFight_FindSlot(m_pOwn->m_ICCardData.m_StoreFight, 0, nullptr);
    // An index that is already set is kept. With -1 the new rival takes a free slot; if there is
    // none, the index stays -1 and step 100 starts the full-list dialog.
    if (m_iEntryIndex == -1) {
        if (free >= 0) {
            m_iEntryIndex = free;
        } else {
            m_iHandicapStep = 100;
            m_iListMode = LIST_FULL;
        }
    }
    // Hiding comes first because it hides the very sprites that the build then opens.
    HideRecordList();
    BuildRecordList(m_iListMode);
}

// Hides at once, without the closing clips. The deletion marks are left alone: ListConfirmNo
// relies on that to show the marked buttons again after a "no".
void CStoreFightMenu::HideRecordList()
{
    for (int32_t i : {SFI_LIST_BG, SFI_LIST_INFO}) {
        Hide(Main(i));
    }
    for (int32_t w = 0; w < SF_RECORD_WINDOWS; ++w) {
        Hide(Item(SF_GROUPS + w, 0));
        Hide(Item(SF_GROUPS + w, 1));
    }
    for (int32_t i : {SFI_LIST_DELETE_TEXT, SFI_LIST_DELETE, SFI_LIST_END, SFI_LIST_CANCEL, SFI_LIST_CONFIRM}) {
        Hide(Main(i));
    }
    // Page handlers run in CStoreFightMenu::Update before it looks at m_pConfirm, so the pointer
    // has to be null by then or the deleted window would be updated.
    delete m_pConfirm;
    m_pConfirm = nullptr;
    SkipBar_Close(0);
    GuideMgr_FadeOut();
    Display(kTimerSlot, SCRDSP_STOP);
    Display(kFullSlot, SCRDSP_STOP);
}

int32_t CStoreFightMenu::MarkCount() const
{
    int32_t c = 0;
    for (const int32_t mark : m_aDeleteMarks) {
        c += mark != 0;
    }
    return c;
}

// A record window's button refilled with its entry and its selection clip 14 played (backwards to unselect).
void CStoreFightMenu::SelectRecordWindow(int32_t window, bool selected)
{
    // The refill comes first: FillRecordWindow opens the button and leaves a digit clip current,
    // so clip 14, its speed and the state must be set afterwards. A null button passes through the
    // refill harmlessly and is caught below.
    CSprite* button = Item(SF_GROUPS + window, 1);
    FillRecordWindow(ListEntry(window), button);
    if (button == nullptr) {
        return;
    }
    button->SetClip(14);
    button->SetLoop(0);
    // Unselecting starts at the clip's last frame with speed -1, so the same clip runs back to its
    // start.
    button->SetFrame(selected ? 0.0f : float(button->GetClipLength()));
    button->SetSpeed(selected ? 1.0f : -1.0f);
    // Replaces the SFS_OPENING that Open set; otherwise ListUpkeep would take the end of this clip
    // for the end of the opening and start another one.
    State(button) = selected ? SFS_SELECTED : SFS_UNSELECTED;
}

// Window i shows the new rival at the entry index, else the own card's slot i.
const StoreFightEntry& CStoreFightMenu::ListEntry(int32_t window) const
{
    // The card's slot may still be free or hold the rival to be overwritten while the new one is
    // already shown here. With an entry index of -1 no window matches, and the card's entries
    // appear as they are.
    return window == m_iEntryIndex ? m_Pairing : m_pOwn->m_ICCardData.m_StoreFight.Entries[window];
}

// A record window's button: its entry's class title and its wins and losses.
void CStoreFightMenu::FillRecordWindow(const StoreFightEntry& e, CSprite* button)
{
    // Poses the parts one clip after the other: wins on clips 3 to 5, losses on clips 6 to 8. The
    // last evaluated clip stays current, so the caller has to set the clip that is to play.
    Open(button);
    EvaluateClip(button, 15, 0.0f);
    EvaluateClip(button, 2, float(StoreFight_TitleFrame(StoreFight_Classify(e.Win, e.Lose, e.Draw))));
    Digits(button, 3, 3, e.Win);
    Digits(button, 6, 3, e.Lose);
}

// A record window of the plain list: a used entry's class title and figures, a free slot's plate.
void CStoreFightMenu::ShowListEntry(const StoreFightEntry& e, CSprite* window)
{
    if (window == nullptr) {
        return;
    }
    // An Id of 0 marks a free slot. The clip numbers differ from those of the button: here the
    // title is on clip 4, the wins start at clip 5 and the losses at clip 8.
    if (e.Id != 0) {
        EvaluateClip(window, 14, 0.0f);
        EvaluateClip(window, 4, float(StoreFight_TitleFrame(StoreFight_Classify(e.Win, e.Lose, e.Draw))));
        Digits(window, 5, 3, e.Win);
        Digits(window, 8, 3, e.Lose);
    } else {
        EvaluateClip(window, 2, 0.0f);
        EvaluateClip(window, 3, 1.0f);
    }
    // Evaluating the parts has moved the sprite to other clips; this puts it back to the start of
    // its opening clip.
    window->SetClip(0);
    window->SetFrame(0.0f);
}

// Opens the sprites of one mode and places them, but leaves what is already visible, so most
// callers run HideRecordList first. m_pOwn must be set, which EnterList checks before the first
// build.
void CStoreFightMenu::BuildRecordList(int32_t mode)
{
    StoreFight& r = m_pOwn->m_ICCardData.m_StoreFight;
    if (mode <= LIST_MARKING) {
        Open(Main(SFI_LIST_BG));
    }
    float x = 0.0f, y = 0.0f;
    switch (mode) {
    case LIST_FULL:
    case LIST_MARKING:
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            CSprite* item = nullptr;
            // Item 1 of a record window is the button that can be pressed, item 0 the plain
            // window. A used slot gets the button and a free one the plate. The card decides here,
            // so a new rival counts as used only once it has been written to its slot.
            if (r.Entries[i].Id != 0) {
                item = Item(SF_GROUPS + i, 1);
                FillRecordWindow(ListEntry(i), item);
                // Marks outlive a "no" in the confirmation, so a rebuilt button must show its mark
                // from the start.
                if (m_aDeleteMarks[i] != 0) {
                    EvaluateClip(item, 14, 0.0f);
                }
            } else {
                item = Item(SF_GROUPS + i, 0);
                Open(item);
                EvaluateClip(item, 3, 1.0f);
            }
            if (item != nullptr) {
                item->SetClip(0);
                item->SetFrame(0.0f);
                item->SetLoop(0);
            }
            ElementXY(Main(SFI_LIST_POS), i, &x, &y);
            PlaceAt(item, x, y);
        }
        if (mode == LIST_FULL) {
            Display(kFullSlot, SCRDSP_START, 0, 755, 632);
            // The menu has a single dialog object, so an open message is closed before the next
            // one. The result is cleared as well, or ListFullDialog would take the old answer for
            // the new question.
            if (m_iDialogOpen != 0) {
                SysDialog_Close(m_pDialog);
            }
            m_iDialogOpen = SysDialog_Open(m_pDialog, 1, kMsgFull, 3000, nullptr, 0) != 0 ? 1 : 0;
            m_iDialogResult = 0;
            Open(Main(SFI_LIST_INFO));
        } else {
            CSprite* end = Main(SFI_LIST_END);
            Open(end);
            EvaluateClip(end, MarkCount() > 0 ? 2 : 4, 0.0f);
            if (end != nullptr) {
                end->SetClip(0);
                end->SetFrame(0.0f);
            }
            PlaceAt(end, 720.0f, 624.0f);
            CSprite* cancel = Main(SFI_LIST_CANCEL);
            Open(cancel);
            EvaluateClip(cancel, 2, 0.0f);
            PlaceAt(cancel, 720.0f, 624.0f);
        }
        break;
    case LIST_DELETE_INTRO:
        Open(Main(SFI_LIST_DELETE_TEXT));
        PlaceAt(Main(SFI_LIST_DELETE_TEXT), 0.0f, m_fDeleteTextOffset);
        break;
    case LIST_CONFIRM: {
        delete m_pConfirm;
        m_pConfirm = new CChoiceWindow(1, 10.0f, 3000);
        // 0 and 1 are answers of the window, so -1 stands for "none yet".
        m_iConfirmResult = -1;
        Open(Main(SFI_LIST_CONFIRM));
        const int32_t c = std::clamp(MarkCount(), 1, 8);
        float bx = 0.0f, by = 0.0f;
        ElementXY(Main(SFI_LIST_DELETE_POS), 1, &bx, &by);
        for (int32_t i = 0, k = 0; i < STOREFIGHT_SLOTS; ++i) {
            if (m_aDeleteMarks[i] == 0) {
                Close(Item(SF_GROUPS + i, 0));
                Close(Item(SF_GROUPS + i, 1));
                continue;
            }
            // Spreads the marked buttons around the centre, k counting the marked ones only. One
            // button sits at 0, two at -104 and 104, three at -208, 0 and 208; with eight the
            // distance is 416 / 7, about 59. The formula is reached with c of 3 or more, so its
            // divisor is at least 2.
            const float dx = c == 1   ? 0.0f
                             : c == 2 ? (k == 0 ? -104.0f : 104.0f)
                                      : -208.0f + float(k) * 416.0f / float(c - 1);
            CSprite* button = Item(SF_GROUPS + i, 1);
            PlaceAt(button, bx + dx, by);
            if (button != nullptr) {
                // Steps of 4 leave room for the names, which DrawList prints at the button's
                // priority minus 2: slot 1 has 3012 and its name 3010, clear of slot 0 at 3008.
                button->SetPriority(3008 + 4 * i);
            }
            ++k;
        }
        Close(Main(SFI_LIST_BG));
        Close(Main(SFI_LIST_CANCEL));
        break;
    }
    default: // the normal list and the list closed up
        // These lists start at 540, so callers must reset the time before the build, not after it.
        // Untouched, the list closes at 990 and ends at 1020, 480 frames or about 8 seconds later.
        // Setting the previous time too keeps the jump from counting as time passed.
        m_fPageTime = 540.0f;
        m_fPrevPageTime = 540.0f;
        Open(Main(SFI_LIST_INFO));
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            CSprite* window = Item(SF_GROUPS + i, 0);
            Open(window);
            ShowListEntry(ListEntry(i), window);
            ElementXY(Main(SFI_LIST_POS), i, &x, &y);
            PlaceAt(window, x, y);
        }
        if (mode == LIST_NORMAL) {
            Open(Main(SFI_LIST_DELETE));
            PlaceAt(Main(SFI_LIST_DELETE), 720.0f, 624.0f);
        }
        break;
    }
}

// The used slots in their order to slots 0, 1, 2 ...; the entry index follows its slot.
void CStoreFightMenu::CloseUpList()
{
    StoreFight& r = m_pOwn->m_ICCardData.m_StoreFight;
    StoreFightEntry copy[STOREFIGHT_SLOTS];
    // The entries are read from a copy because the card's slots are cleared before they are
    // refilled; this also leaves the slots behind the last kept entry zeroed. With slots 0, 2 and
    // 5 used and the new rival in 5, they end in 0, 1 and 2 and the index becomes 2.
    memcpy(copy, r.Entries, sizeof copy);
    memset(r.Entries, 0, sizeof r.Entries);
    int32_t to = 0, index = -1;
    for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
        if (ListSlotUsed(copy[i], i)) {
            if (i == m_iEntryIndex) {
                index = to;
            }
            r.Entries[to++] = copy[i];
        }
    }
    // Set after the loop because ListSlotUsed compares against the old index while it runs. It
    // becomes -1 when the new rival was among the deleted entries.
    m_iEntryIndex = index;
}

// A slot the closing up keeps: a used one, or the one the new rival goes to.
bool CStoreFightMenu::ListSlotUsed(const StoreFightEntry& e, int32_t slot) const
{
    // CloseUpList and ListCloseUpSlide share this test, so the windows slide to the places where
    // the entries are stored afterwards. An index of -1 matches no slot.
    return e.Id != 0 || slot == m_iEntryIndex;
}

// The closing up after a deletion: over frames 560-620 each window slides from its slot's place
// to the place it closes up to (the used slots first, in their order, then the free ones).
void CStoreFightMenu::ListCloseUpSlide()
{
    const StoreFight& r = m_pOwn->m_ICCardData.m_StoreFight;
    // The share of the way covered, held at 0 before frame 560 and at 1 from 620 on; frame 590
    // gives 0.5.
    const float e = std::clamp((m_fPageTime - 560.0f) / 60.0f, 0.0f, 1.0f);
    int32_t place[STOREFIGHT_SLOTS] = {};
    int32_t next = 0;
    // The first pass numbers the used slots, the second the free ones. With slots 0 and 2 used,
    // slot 2 goes to place 1, slot 1 to place 2, and slots 3 to 7 stay. The card's entries are not
    // moved here; CloseUpList does that in ListEnd.
    for (const bool used : {true, false}) {
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            if (ListSlotUsed(r.Entries[i], i) == used) {
                place[i] = next++;
            }
        }
    }
    for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
        float fx = 0.0f, fy = 0.0f, tx = 0.0f, ty = 0.0f;
        CSprite* window = Item(SF_GROUPS + i, 0);
        if (window == nullptr || !ElementXY(Main(SFI_LIST_POS), i, &fx, &fy) ||
            !ElementXY(Main(SFI_LIST_POS), place[i], &tx, &ty)) {
            continue;
        }
        PlaceAt(window, fx + (tx - fx) * e, fy + (ty - fy) * e);
        window->SetPriority(3008 + 4 * i);
    }
}

void CStoreFightMenu::UpdateList()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    if (t >= kListDone) {
        FinishPage(14, 1);
        return;
    }
    // Steps below 0 are left out, so the skip bar no longer acts once the delete button has been
    // pressed.
    if (m_iListMode == LIST_NORMAL && step >= 0 && step <= 99) {
        if (PageEvent(660.0f)) {
            SkipBar_Open(2000, 932.0f, 688.0f);
        }
        if (t > 660.0f && SkipBar_CheckSkip() != 0) {
            t = std::max(t, 960.0f);
        }
    }
    // The closing clips get the 30 frames up to kListEnd. Handlers that want the list closed just
    // let the page time reach this point.
    if (PageEvent(990.0f)) {
        for (int32_t i : {SFI_LIST_BG, SFI_LIST_INFO, SFI_LIST_DELETE, SFI_LIST_DELETE_TEXT, SFI_LIST_END,
                          SFI_LIST_CANCEL, SFI_LIST_CONFIRM}) {
            Close(Main(i));
        }
        for (int32_t w = 0; w < SF_RECORD_WINDOWS; ++w) {
            Close(Item(SF_GROUPS + w, 0));
            Close(Item(SF_GROUPS + w, 1));
        }
        Display(kTimerSlot, SCRDSP_CHANGE, -1);
        Display(kFullSlot, SCRDSP_CHANGE, -1);
    }
    if (t >= kListEnd) {
        ListEnd();
        return;
    }
    // One handler runs per frame, chosen by mode and step. A negative step matches none of them,
    // so nothing holds the page time any more and it runs on to the closing and to ListEnd.
    if (m_iListMode == LIST_NORMAL && step == 0) {
        ListSaveTouch();
    } else if (m_iListMode == LIST_CLOSED_UP && step == 0) {
        ListCloseUpSlide();
    } else if (m_iListMode == LIST_FULL && step == 100) {
        ListFullDialog();
    } else if (m_iListMode == LIST_FULL && step >= 101 && step <= 149) {
        ListFullChoice();
    } else if ((m_iListMode == LIST_FULL && step >= 150 && step <= 199) ||
               (m_iListMode == LIST_MARKING && step >= 250 && step <= 299)) {
        ListDialogWait();
    } else if (m_iListMode == LIST_MARKING && step == 200) {
        ListMarkingStart();
    } else if (m_iListMode == LIST_MARKING && step >= 201 && step <= 249) {
        ListMarking();
    } else if (m_iListMode == LIST_DELETE_INTRO && step >= 300 && step <= 399) {
        ListDeleteIntro();
    } else if (m_iListMode == LIST_CONFIRM && step >= 400 && step <= 409) {
        ListConfirm();
    } else if (m_iListMode == LIST_CONFIRM && step >= 410 && step <= 419) {
        ListConfirmNo();
    } else if (m_iListMode == LIST_CONFIRM && step == 420) {
        ListConfirmYes();
    } else if (m_iListMode == LIST_CONFIRM && step >= 421 && step <= 480) {
        ListDeleting();
    }
    ListUpkeep();
}

// What the list's items do once they have opened: a button shows its selection (clip 14 marked,
// clip 12 not), the new rival's window and the info loop, a pressed end button closes.
void CStoreFightMenu::ListUpkeep()
{
    // The change of state makes each follow-up clip start once: after it the sprite no longer
    // counts as opening.
    const auto opened = [&](CSprite* s) { return Visible(s) && State(s) == SFS_OPENING && s->IsEnd(); };
    for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
        CSprite* button = Item(SF_GROUPS + i, 1);
        if (opened(button)) {
            const bool marked = m_aDeleteMarks[i] != 0;
            PlayClip(button, marked ? 14 : 12, 0);
            State(button) = marked ? SFS_SELECTED : SFS_IDLE;
        }
        CSprite* window = Item(SF_GROUPS + i, 0);
        if (m_iListMode == LIST_NORMAL && i == m_iEntryIndex && opened(window)) {
            PlayClip(window, 2, 1);
            State(window) = SFS_IDLE;
        }
    }
    CSprite* info = Main(SFI_LIST_INFO);
    if (opened(info)) {
        PlayClip(info, 3, 1);
        State(info) = SFS_IDLE;
    }
    CSprite* end = Main(SFI_LIST_END);
    if (Visible(end) && State(end) == SFS_SELECTED && end->IsEnd()) {
        Close(end);
    }
}

// The list's end: the list again in the mode that follows (the full list, the deletion), else the page done.
void CStoreFightMenu::ListEnd()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    // The time is reset before the build because BuildRecordList moves it to 540 for the normal
    // list.
    auto restart = [&](int32_t mode, int32_t nextStep, float countdown, bool hide) {
        step = nextStep;
        t = m_fPrevPageTime = 0.0f;
        m_fCountdown = countdown;
        m_iListMode = mode;
        if (hide) {
            HideRecordList();
        }
        BuildRecordList(mode);
    };
    if (m_iListMode == LIST_FULL) {
        restart(LIST_NORMAL, 0, 15.0f, true);
    } else if (m_iListMode == LIST_NORMAL && step < -9) {
        restart(LIST_DELETE_INTRO, 300, 15.0f, true);
    } else if (m_iListMode == LIST_DELETE_INTRO && step < -9) {
        // Nothing is hidden here, so the deletion text that has just slid in stays above the
        // marking list.
        restart(LIST_MARKING, 200, 25.0f, false);
    } else if (m_iListMode == LIST_CLOSED_UP) {
        CloseUpList();
        t = kListDone;
    } else {
        t = kListDone;
    }
}

// The list's countdown: at its end the time-out step and its message.
void CStoreFightMenu::ListCountdown(int32_t timeoutStep, int32_t message, const char* text)
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    const float dt = FrameTimer_GetFrameDelta();
    const float old = m_fCountdown;
    // The frame delta counts sixtieths of a second, the countdown whole seconds.
    m_fCountdown -= dt / 60.0f;
    StoreFightMenu_CountDownSound(old, m_fCountdown);
    // Pinning the time every frame keeps the list open: without it the page would reach 990 and
    // close while the player is still choosing.
    t = 10.0f;
    // Changing the step takes the caller's handler out of the dispatch, so the message opens once.
    // Callers test the step again after this call, so a touch in the time-out frame is ignored.
    if (m_fCountdown < 0.0f) {
        step = timeoutStep;
        m_fCountdown = 0.0f;
        if (m_iDialogOpen != 0) {
            SysDialog_Close(m_pDialog);
        }
        m_iDialogOpen = SysDialog_Open(m_pDialog, 1, message, 3000, text, 0) != 0 ? 1 : 0;
        m_iDialogResult = 0;
    }
    Display(kTimerSlot, SCRDSP_CHANGE, int32_t(m_fCountdown));
}

void CStoreFightMenu::ListSaveTouch()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    StoreFight& r = m_pOwn->m_ICCardData.m_StoreFight;
    if (TouchArea_HitTest(&m_Touch[SF_TOUCH_SAVE2]) != 0 && TouchArea_IsHit(&m_Touch[SF_TOUCH_SAVE2], "delete")) {
        // The new rival is written to the card before the deletion starts, because the marking
        // list goes by the card's entries; otherwise it could not be marked. The index is -1 when
        // the player chose not to store it.
        if (m_iEntryIndex >= 0 && m_iEntryIndex < STOREFIGHT_SLOTS) {
            r.Entries[m_iEntryIndex] = m_Pairing;
        }
        PlayClip(Main(SFI_LIST_DELETE), 4, 0);
        State(Main(SFI_LIST_DELETE)) = SFS_SELECTED;
        step = -10;
        t = 972.0f;
        Se("se/20_Kettei.adx", 22);
    }
}

void CStoreFightMenu::ListFullDialog()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    // The result is the dialog's answer plus 1, with 0 for none. Answer 1 starts the countdown and
    // the choice of a slot. Answer 2 closes the list with the index still -1, so the normal list
    // follows without the new rival.
    if (m_iDialogResult == 1) {
        SysDialog_Close(m_pDialog);
        m_iDialogOpen = 0;
        t = 1.0f;
        step = 101;
        m_iDialogResult = 0;
        Display(kTimerSlot, SCRDSP_START, int32_t(m_fCountdown), 928, 612);
        SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/200000087.adx", 3, 88, 512.0f, 0);
    } else if (m_iDialogResult == 2) {
        SysDialog_Close(m_pDialog);
        m_iDialogOpen = 0;
        t = 980.0f;
        step = -1;
        m_iDialogResult = 0;
    } else {
        t = 1.0f;
    }
}

void CStoreFightMenu::ListFullChoice()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    // The extra byte stays 0: strncpy adds no terminator to a name that fills the whole length.
    char rivalName[STOREFIGHT_NAME_BYTES + 1] = {};
    strncpy(rivalName, StoreFight_NameOf(m_pRival), STOREFIGHT_NAME_BYTES);
    const bool current = m_iPage == 14 && m_aPageDone[14] == 0;
    ListCountdown(150, kMsgFullTimeOut, rivalName);
    if (step < 150 && current && m_iEntryIndex == -1 && TouchArea_HitTest(&m_Touch[SF_TOUCH_SAVE]) != 0) {
        for (int32_t i = 0; i <= 8; ++i) {
            if (TouchArea_IsHit(&m_Touch[SF_TOUCH_SAVE], kSlotNames[i]) == 0) {
                continue;
            }
            // Button 8 stores nothing and leaves the index at -1. The buttons 0 to 7 set just the
            // index; the card is not written here.
            if (i == 8) {
                Display(kFullSlot, SCRDSP_CHANGE, 1);
            } else {
                m_iEntryIndex = i;
                // Runs after the index is set, so ListEntry already hands out the new rival and
                // the button is refilled with it.
                SelectRecordWindow(i, true);
            }
            Se("se/20_Kettei.adx", 22);
            step = -1;
            m_fCountdown = 0.0f;
            t = 972.0f;
            Display(kTimerSlot, SCRDSP_STOP);
            break;
        }
    }
}

void CStoreFightMenu::ListDialogWait()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    t = 870.0f;
    // Holds the page until the message is answered. A dialog that failed to open would never give
    // a result, so a closed one ends the wait too.
    if (m_iDialogOpen == 0 || m_iDialogResult != 0) {
        step = -1;
    }
}

void CStoreFightMenu::ListMarkingStart()
{
    int32_t& step = m_iHandicapStep;
    // Runs for a single frame, so the timer is started once before ListCountdown changes it. After
    // a "no" it starts again with the seconds that were left, as ListConfirmNo does not reset the
    // countdown.
    Display(kTimerSlot, SCRDSP_START, int32_t(m_fCountdown), 928, 612);
    step = 201;
}

void CStoreFightMenu::ListMarking()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    StoreFight& r = m_pOwn->m_ICCardData.m_StoreFight;
    const bool current = m_iPage == 14 && m_aPageDone[14] == 0;
    ListCountdown(250, kMsgMarkTimeOut, nullptr);
    if (step < 250 && current && TouchArea_HitTest(&m_Touch[SF_TOUCH_SAVE3]) != 0) {
        CTouchArea* touch = &m_Touch[SF_TOUCH_SAVE3];
        // Counted before the touches are applied, so the end button needs a mark from an earlier
        // frame.
        const int32_t marked = MarkCount();
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            // Free slots cannot be marked, which keeps the count in the confirmation to real
            // entries.
            if (TouchArea_IsHit(touch, kSlotNames[i]) != 0 && r.Entries[i].Id != 0) {
                m_aDeleteMarks[i] = m_aDeleteMarks[i] != 0 ? 0 : 1;
                const bool on = m_aDeleteMarks[i] != 0;
                Se(on ? "se/20_Kettei.adx" : "se/Cancel.adx", on ? 22 : 217);
                SelectRecordWindow(i, on);
                // The end button lights with the first mark and goes dark with the last.
                if (MarkCount() == (on ? 1 : 0)) {
                    EvaluateClip(Main(SFI_LIST_END), on ? 2 : 4, 0.0f);
                }
            }
        }
        if (TouchArea_IsHit(touch, "8") != 0 && marked > 0) {
            Se("se/20_Kettei.adx", 22);
            PlayClip(Main(SFI_LIST_END), 3, 0);
            State(Main(SFI_LIST_END)) = SFS_SELECTED;
            step = 400;
            m_iListMode = LIST_CONFIRM;
            // The confirmation does not hold the page time. Starting at 0 leaves 990 frames before
            // the closing, more than the 600 of the window's 10 seconds.
            t = 0.0f;
            BuildRecordList(LIST_CONFIRM);
        } else if (TouchArea_IsHit(touch, "9") != 0) {
            Se("se/Cancel.adx", 217);
            // Cancelling empties the countdown, so the next frame takes the time-out path of
            // ListCountdown with its message.
            m_fCountdown = 0.0f;
            PlayClip(Main(SFI_LIST_CANCEL), 3, 0);
            State(Main(SFI_LIST_CANCEL)) = SFS_SELECTED;
        }
    }
}

void CStoreFightMenu::ListDeleteIntro()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    step += 1;
    PlaceAt(Main(SFI_LIST_DELETE_TEXT), 0.0f, m_fDeleteTextOffset);
    // The text waits for 70 calls, then slides by 16 a call: from 224 it needs 14 calls and
    // reaches 0 at step 384. The step counts calls, not the frame delta.
    if (step > 370) {
        m_fDeleteTextOffset = std::max(0.0f, m_fDeleteTextOffset - 16.0f);
    }
    if (step > 399) {
        step = -10;
        t = kListEnd;
    }
}

void CStoreFightMenu::ListConfirm()
{
    int32_t& step = m_iHandicapStep;
    // Button 0 confirms the deletion and button 1 goes back; while the result is -1 the step stays
    // and the handler waits.
    if (m_iConfirmResult == 0) {
        step = 420;
    } else if (m_iConfirmResult == 1) {
        step = 410;
    }
}

void CStoreFightMenu::ListConfirmNo()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    step = 200;
    m_iListMode = LIST_MARKING;
    t = 0.0f;
    HideRecordList();
    BuildRecordList(LIST_MARKING);
}

void CStoreFightMenu::ListConfirmYes()
{
    int32_t& step = m_iHandicapStep;
    step = 421;
    for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
        if (m_aDeleteMarks[i] != 0) {
            CSprite* button = Item(SF_GROUPS + i, 1);
            Close(button);
            if (button != nullptr) {
                // Close sets the speed back to 1, so the slow closing has to be set after it.
                button->SetSpeed(0.2f);
            }
        }
    }
}

void CStoreFightMenu::ListDeleting()
{
    float& t = m_fPageTime;
    int32_t& step = m_iHandicapStep;
    StoreFight& r = m_pOwn->m_ICCardData.m_StoreFight;
    // The card is changed only after 60 calls, from step 421 to 481, while the marked buttons
    // close.
    if (++step == 481) {
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            if (m_aDeleteMarks[i] != 0) {
                // Clearing the Id frees the slot; the rest of the entry stays until CloseUpList.
                // The index is dropped with it, or ListEntry would go on showing the deleted
                // rival.
                r.Entries[i].Id = 0;
                if (i == m_iEntryIndex) {
                    m_iEntryIndex = -1;
                }
            }
        }
        step = 0;
        m_iListMode = LIST_CLOSED_UP;
        t = 0.0f;
        m_fCountdown = 15.0f;
        HideRecordList();
        BuildRecordList(LIST_CLOSED_UP);
    }
}

void CStoreFightMenu::DrawList()
{
    // The page is drawn even when EnterList found no player and built nothing.
    if (m_pOwn == nullptr) {
        return;
    }
    const StoreFight& r = m_pOwn->m_ICCardData.m_StoreFight;
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetSize(24, 24);
    FontPrint_SetColor(0, 0, 0, 255);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
        const StoreFightEntry& e = i == m_iEntryIndex ? m_Pairing : r.Entries[i];
        if (e.Id == 0) {
            continue;
        }
        char name[STOREFIGHT_NAME_BYTES + 1] = {};
        memcpy(name, e.Name, STOREFIGHT_NAME_BYTES);
        float x = 0.0f, y = 0.0f;
        CSprite* button = Item(SF_GROUPS + i, 1);
        CSprite* window = Item(SF_GROUPS + i, 0);
        // The name hangs on the sprite that is visible, the button before the window, so it
        // follows a sliding or spread window. On a selected button it sits 7 lower.
        if (Visible(button) && ElementXY(button, 0, &x, &y)) {
            FontPrint_SetPriority(button->GetPriority() - 2);
            FontPrint_Printf(x - 1.0f, y - (State(button) == SFS_SELECTED ? 31.0f : 38.0f), "%s", name);
        } else if (Visible(window) && ElementXY(window, 0, &x, &y)) {
            FontPrint_SetPriority(window->GetPriority() - 2);
            FontPrint_Printf(x - 1.0f, y - 35.0f, "%s", name);
        }
    }
}

void CStoreFightMenu::ExitList() { HideRecordList(); }
