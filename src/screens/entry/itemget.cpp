// itemget.cpp -- the item get screen: its list (the scenes' sources and the grant of each prize)
// and its presentation
//
// [SECTION] the list
// [SECTION] the presentation
// [SECTION] draw
// [SECTION] free functions
#include "screens/entry/itemget.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
#include "displays/chara/seats.h"
#include "displays/widgets/generalbar.h"
#include "game/events/eventparam.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/notices/notices.h"

namespace {

// Collects the prizes a scene brings, grants the special ones while the constructor builds the
// list, then presents them one after another. Outer phases walk m_Entries, where an id of -1 ends
// the list, and inner steps play one item's show, with a count-down for some. Two m_Prizes holders
// serve even and odd entries, so a second picture can load during the first show. The show waits
// for the bank and for ItemGet_RequestEnd, which sets the start flag; ItemGet_IsEnd then reports
// the finish.
constexpr char kBank[] = "v2_itemget";
constexpr char kChart[] = "v2_itemget/PXC/Wzv2_ItemGet";
constexpr char kTexture[] = "v2_itemget/TEX/Wzv2_ItemGet";
constexpr int32_t kLayer = 61;
constexpr int32_t kAttempts = 5;
constexpr int32_t kOwnedBits = 200; // the card's ItemStatus bits
constexpr int32_t kSkipPriority = 2000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

void Copy(char* dst, size_t size, const char* src) { std::snprintf(dst, size, "%s", src != nullptr ? src : ""); }

// The first pending grant operation of a kind (state, id, kind, code), or null.
int32_t* FindPendingOperation(CPlayerData* p, int32_t kind)
{
    if (p == nullptr) {
        return nullptr;
    }
    // The pointer leads into the player's own record, so writing its first element settles the
    // operation. State 1 is the pending one.
    for (auto& e : p->m_OperationData.Entries) {
        if (e[0] == 1 && e[2] == kind) {
            return e;
        }
    }
    return nullptr;
}

struct Decoded {
    int32_t kind; // -1 not handled
    int32_t id;
};
// An OPACT_COSTUME code as kind and id.
Decoded DecodeCostume(int32_t n)
{
    // Bands are tested from the highest down. From 10000 up the base is taken off: 12034 gives
    // kind 12, id 34. The handled bands below keep the whole code as id: 5012 gives kind 3, id
    // 5012. Codes 4000 to 4999 and those under 1000 give kind -1.
    if (n >= 14000) {
        return {14, n - 14000};
    }
    if (n >= 13000) {
        return {13, n - 13000};
    }
    if (n >= 12000) {
        return {12, n - 12000};
    }
    if (n >= 10000) {
        return {10, n - 10000};
    }
    if (n >= 7000) {
        return {5, n};
    }
    if (n >= 6000) {
        return {4, n};
    }
    if (n >= 5000) {
        return {3, n};
    }
    if (n >= 4000) {
        return {-1, 0};
    }
    if (n >= 2000) {
        return {1, n};
    }
    if (n >= 1000) {
        return {0, n};
    }
    return {-1, 0};
}
// An OPACT_TABLE code as kind and id.
Decoded DecodeTable(int32_t c)
{
    // 4007 gives kind 14, id 7. There is no -1 here: codes under 2000 become kind 10. AddItem
    // refuses kinds 10, 12 and 13, so only codes from 4000 up can be granted.
    return c >= 4000   ? Decoded{14, c - 4000}
           : c >= 3000 ? Decoded{13, c - 3000}
           : c >= 2000 ? Decoded{12, c - 2000}
                       : Decoded{10, c};
}

void Play(CSprite& s, int32_t clip, int32_t next) { s.PlayFromStart(clip, next); }
void Evaluate(CSprite& s, int32_t clip, float frame)
{
    // The sprite is left on this clip and frame, so a caller that needs the playing clip must
    // start it afterwards or save and restore it.
    s.SetClip(clip);
    s.SetFrame(frame);
    s.Evaluate(0);
}

} // namespace

// ---- [SECTION] the list

CV2ItemGet::CV2ItemGet(PnTask* parent, int32_t scene, int32_t value1, int32_t value2)
    : CScreenTask(parent), m_iScene(scene), m_iValue1(value1), m_iValue2(value2)
{
    TouchArea_Init(&m_Touch);
    // The list must exist before the test of entry 0 below, which decides whether there is
    // anything to show.
    BuildList();
    TouchArea_SetGroup(&m_Touch, "item/itemget");
    SkipBar_Reset();
    if (m_Entries[0].id == -1) {
        // An empty list is finished at once and requests no bank, so Update never has to run for
        // ItemGet_IsEnd to answer 1.
        m_bFinished = 1;
    } else {
        DataBankMgr_ReqLoad(kBank, 0, 0);
    }
}

CV2ItemGet::~CV2ItemGet()
{
    // The same test as in the constructor, so the bank is freed only if it was requested. Entry
    // 0's id must therefore not change in between.
    if (m_Entries[0].id != -1) {
        DataBankMgr_ReqFree(kBank, 0);
    }
    for (CPrizeItem& p : m_Prizes) {
        p.Release();
    }
    SkipBar_Close(0);
    TouchArea_Destroy(&m_Touch);
}

void CV2ItemGet::FillFromRecord(ItemGetEntry& e, const CItemData& d)
{
    // Mode 0 marks an entry taken from an item record, mode 1 a costume part. The presentation and
    // the holder's kind depend on it.
    e.mode = 0;
    e.kind = d.type;
    e.id = d.index;
    Copy(e.name, sizeof e.name, d.name);
    Copy(e.comment, sizeof e.comment, d.comment);
    e.priority = d.priority;
    e.deadline = d.deadline;
    e.custom = d.custom;
    Copy(e.image, sizeof e.image, d.image);
    e.picture = nullptr;
    DebugLog("CV2ItemGet Conv[ItemType:%i][ItemID:%i]", d.type, d.index);
}

void CV2ItemGet::BuildList()
{
    m_pPlayer = Game_GetMyPlayerData();
    // These three scenes show nothing but their own special prize, so the ordinary item list is
    // left out.
    if (m_iScene != V2ITEMGET_GETSCENE_SPMATCH && m_iScene != V2ITEMGET_GETSCENE_INFO_EVENT &&
        m_iScene != V2ITEMGET_GETSCENE_SPCHALLENGE) {
        // Taken before any show equips a new item, so the priority comparison and the old item's
        // name refer to what was worn when the screen was created.
        ItemMgr_GetEquipItem(m_Equipped, nullptr);
        CItemData list[ITEMGET_ENTRIES];
        ItemMgr_GetItemList(list);
        // Entries follow one another: a hole in the list does not hide the items after it.
        int32_t j = 0;
        for (const CItemData& d : list) {
            if (d.index != -1) {
                FillFromRecord(m_Entries[j++], d);
            }
        }
    }
    AddSpecialItems();
}

void CV2ItemGet::AddSpecialItems()
{
    DebugLog("---------------------------------");
    DebugLog("CV2ItemGet SpecialItem CheckStart");
    DebugLog("---------------------------------");
    const auto logResult = [](bool ok, int32_t i, const ItemPrize& p) {
        DebugLog(ok ? "CV2ItemGet GetItem Success:[%i][Kind:%i][ID:%i]"
                    : "CV2ItemGet GetItem Failed:[%i][Kind:%i][ID:%i]",
                 i, p.kind, p.id);
    };
    // Special items go into free slots behind the ordinary ones. Scenes with a single prize switch
    // to DONE after the first free slot, and the remaining slots then match no case.
    for (int32_t i = 0; i < ITEMGET_ENTRIES; ++i) {
        if (m_Entries[i].id != -1) {
            continue;
        }
        switch (m_iScene) {
        case V2ITEMGET_GETSCENE_DEFAULT:
            DebugLog("CV2ItemGet Start V2ITEMGET_GETSCENE_DEFAULT");
            // An operation may settle without filling the slot, for example for a part already
            // owned. The next attempt then finds the following operation, because the settled one
            // is no longer in state 1. Five attempts is the limit for a slot.
            for (int32_t attempt = 0; attempt < kAttempts && m_Entries[i].id == -1; ++attempt) {
                int32_t* op = FindPendingOperation(m_pPlayer, OPACT_COSTUME);
                const char* what = "OPACT_COSTUME";
                Decoded d{};
                if (op != nullptr) {
                    d = DecodeCostume(op[3]);
                } else if ((op = FindPendingOperation(m_pPlayer, OPACT_TABLE)) != nullptr) {
                    what = "OPACT_TABLE";
                    d = DecodeTable(op[3]);
                }
                if (op == nullptr) {
                    continue;
                }
                // A code no kind is known for is marked failed: left pending it would stop every
                // grant behind it.
                const bool ok = d.kind >= 0 && AddItem(i, d.kind, d.id, nullptr, nullptr) != 0;
                DebugLog(ok ? "CV2ItemGet GetItem Success[%s]:[%i][Kind:%i][ID:%i]"
                            : "CV2ItemGet GetItem Failed[%s]:[%i][Kind:%i][ID:%i]",
                         what, i, d.kind, d.id);
                // 3 records a grant that is done and 2 one that failed; either way the operation
                // stops being pending.
                op[0] = ok ? 3 : 2;
            }
            if (m_Entries[i].id == -1) {
                // A slot that stayed empty ends the search, so the slots after it do not look for
                // operations again.
                m_iScene = V2ITEMGET_GETSCENE_DONE;
            }
            break;
        case V2ITEMGET_GETSCENE_SPMATCH: {
            DebugLog("CV2ItemGet Start V2ITEMGET_GETSCENE_SPMATCH");
            ItemPrize p;
            if (LimitedSpMatch_GetSetting() != nullptr && LimitedSpMatch_GetPrize(0, &p)) {
                logResult(AddItem(i, p.kind, p.id, p.name, p.comment) != 0, i, p);
            }
            m_iScene = V2ITEMGET_GETSCENE_DONE;
            break;
        }
        case V2ITEMGET_GETSCENE_EVENTRESULTT: {
            DebugLog("CV2ItemGet Start V2ITEMGET_GETSCENE_EVENTRESULTT");
            if (const CEventData* event = Game_GetEventData()) {
                // The first prize that can be granted wins. AddItem returns 0 for one already
                // owned in this scene, so the loop moves on to the next record.
                for (int32_t r = 0; r < 8; ++r) {
                    ItemPrize p;
                    if (!EventData_GetResultPrize(event, r, &p) || (p.kind == 0 && p.id == 0)) {
                        continue;
                    }
                    const bool ok = AddItem(i, p.kind, p.id, nullptr, p.comment) != 0;
                    logResult(ok, i, p);
                    if (ok) {
                        break;
                    }
                }
            }
            m_iScene = V2ITEMGET_GETSCENE_DONE;
            break;
        }
        case V2ITEMGET_GETSCENE_INFO_EVENT: {
            DebugLog("CV2ItemGet Start V2ITEMGET_GETSCENE_INFO_EVENT");
            // The prizes the final ranking of the event result just shown earns (the player's last
            // event result: its event and stored ranking), in slot order.
            CEventData* event = Game_GetEventData();
            const PlayerNoticeRecords* last = m_pPlayer != nullptr ? &m_pPlayer->m_Notices : nullptr;
            const CEventParam* record = last != nullptr ? EventParamMgr_FindEvent(last->LastEventId) : nullptr;
            if (event != nullptr && record != nullptr) {
                for (int32_t slot = 0; slot < 10; ++slot) {
                    const EventPrizeSlot* e = event->CollectResultPrizes(last->LastEventValues[1], slot, record);
                    // Kind 0 is a valid part kind, so a slot counts as empty only when its id is 0
                    // as well.
                    if (e == nullptr || (e->kind == 0 && e->id == 0)) {
                        continue;
                    }
                    ItemPrize p;
                    p.kind = e->kind;
                    p.id = e->id;
                    snprintf(p.comment, sizeof p.comment, "%s", e->text);
                    const bool ok = AddItem(i, p.kind, p.id, nullptr, p.comment) != 0;
                    logResult(ok, i, p);
                    if (ok) {
                        break;
                    }
                }
            }
            m_iScene = V2ITEMGET_GETSCENE_DONE;
            break;
        }
        case V2ITEMGET_GETSCENE_SPCHALLENGE: {
            DebugLog("CV2ItemGet Start V2ITEMGET_GETSCENE_SPCHALLENGE");
            ItemPrize p;
            // In this scene the two constructor values are the volume and the player's rank.
            if (SpChallenge_GetPrize(m_iValue1, m_iValue2, &p)) {
                logResult(AddItem(i, p.kind, p.id, nullptr, p.comment) != 0, i, p);
            }
            m_iScene = V2ITEMGET_GETSCENE_DONE;
            break;
        }
        default: break; // 1, 2 and 8: nothing more
        }
    }
}

int32_t CV2ItemGet::AddItem(int32_t i, int32_t kind, int32_t id, const char* name, const char* comment)
{
    // The return value tells whether the grant counts as done, not whether entry i was filled. In
    // the default scene an already owned part gives 1 with the entry untouched, which is why the
    // caller tests the id separately.
    if (i < 0 || i >= ITEMGET_ENTRIES) {
        return 0;
    }
    ItemGetEntry& e = m_Entries[i];
    switch (kind) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5: {
        // Possession is set before the entry is written, so a failed grant leaves the slot free.
        if (ChrCosMgr_IsPartPossessed(kind, id) == 0 && ChrCosMgr_SetItemPossess(kind, id) != 0) {
            e = ItemGetEntry{};
            e.mode = 1;
            e.kind = kind;
            e.id = id;
            // A missing or empty name or comment is replaced by the part's own, looked up by id.
            if (name != nullptr && name[0] != '\0') {
                Copy(e.name, sizeof e.name, name);
            } else {
                CPrizeItem prize;
                prize.Set(kind, id);
                Copy(e.name, sizeof e.name, prize.GetName());
            }
            if (comment != nullptr && comment[0] != '\0') {
                Copy(e.comment, sizeof e.comment, comment);
            } else {
                ChrCosMgr_GetPartComment(id, e.comment, int32_t(sizeof e.comment));
            }
            return 1;
        }
        if (m_iScene == V2ITEMGET_GETSCENE_DEFAULT) {
            DebugLog("CV2ItemGet Faild HavingItem");
            return 1; // the operation is done; nothing to show
        }
        return 0;
    }
    case 10:
    case 12:
    case 13: DebugLog("CV2ItemGet Error IllegalItemKind"); return 0;
    case 14: {
        CItemData d;
        if (!ItemMgr_GetItem(&d, 4, id)) {
            return 0;
        }
        uint8_t* owned = m_pPlayer != nullptr ? m_pPlayer->m_ICCardData.m_PlayerStatus.ItemStatus : nullptr;
        // One bit per id: id 13 is bit 5 of byte 1. Ids from 200 up have no bit, so ownership is
        // neither tested nor recorded for them, and the same holds when there is no player.
        if (id < kOwnedBits && owned != nullptr && (owned[id / 8] >> (id % 8) & 1) != 0) {
            return 0;
        }
        FillFromRecord(e, d);
        if (id < kOwnedBits && owned != nullptr) {
            owned[id / 8] = uint8_t(owned[id / 8] | (1 << (id % 8)));
        }
        // This has to follow FillFromRecord, which would overwrite the prize's comment with the
        // record's.
        if (comment != nullptr && comment[0] != '\0') {
            Copy(e.comment, sizeof e.comment, comment);
        }
        return 1;
    }
    default: return 0;
    }
}

// ---- [SECTION] the presentation

int32_t CV2ItemGet::ChoosePresentation(const ItemGetEntry& e)
{
    // The result steers the whole show. 0, 1 and 5 show the item without equipping it, and 1 adds
    // the count-down. 2 shows and equips it. 3 and 4 open the window that names the old item
    // beside the new one, and equip as well. With no player the answer is 1.
    m_pPlayer = Game_GetMyPlayerData();
    if (m_pPlayer == nullptr) {
        return 1;
    }
    if (e.mode == 1) {
        // Of the part kinds AddItem accepts, this leaves only kind 3 for the mobile test below.
        if (e.kind == 0 || e.kind == 1 || e.kind == 4 || e.kind == 5) {
            return 5;
        }
        return ChrCosMgr_IsMobileAvailable() != 0 ? 0 : 1;
    }
    if (e.id == 0) {
        return 4;
    }
    if (e.custom == 0) {
        const int32_t type = e.kind >= 0 && e.kind < 5 ? e.kind : 0;
        // With 5 equipped, a new priority of 4 gives 3, while 5 or more gives 2. A kind outside 0
        // to 4 is compared with slot 0.
        return e.priority < m_Equipped[type].priority ? 3 : 2;
    }
    return m_pPlayer->m_iMobileUser != 0 ? 0 : 1;
}

// A state starts with the presentation's first step, its frame counted in both.
void CV2ItemGet::Enter(int32_t state) { ChangePhase(kPhases, state); }

void CV2ItemGet::StartItem(int32_t i)
{
    ItemGetEntry& e = m_Entries[i];
    // Update also polls the entry after the current one, and may have stored an image from a
    // holder not yet set to it: entry 2 shares holder 0 with entry 0. Clearing the pointer makes
    // Update fetch the picture again.
    e.picture = nullptr;
    // Record items use kind 6 in the holder, whatever their own type; parts keep their kind.
    m_Prizes[i % 2].Set(e.mode == 0 ? 6 : e.kind, e.id);
    m_iKind = ChoosePresentation(e);
    ChrTrunkMgr_Start(-1);
    Enter(ITEMGET_PRESENT);
}

void CV2ItemGet::Update()
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    // This stands before the start test so that pictures can load while the screen still waits to
    // be started.
    for (int32_t i : {m_iIndex, m_iIndex + 1}) {
        if (i < ITEMGET_ENTRIES && m_Entries[i].id != -1 && m_Entries[i].picture == nullptr &&
            m_Prizes[i % 2].LoadImage() != 0) {
            m_Entries[i].picture = m_Prizes[i % 2].GetImage();
        }
    }
    if (!m_bStart) {
        return;
    }
    // Runs once, on the first frame after the start with the bank loaded. The return puts the
    // first phase off to the next frame.
    if (!m_bLayout) {
        if (GeneralBar_GetPartState(0) == 0) {
            const GeneralBarParam p(0);
            GeneralBar_SendCommand(0, GENERALBAR_OPEN, &p);
        }
        for (CSprite* s : {&m_Plate, &m_Panel, &m_CountPanel}) {
            const char* anim = s == &m_Plate   ? "v2_itemget/PXA/ItemGet_plate"
                               : s == &m_Panel ? "v2_itemget/PXA/ItemGet_Base"
                                               : "v2_itemget/PXA/ItemGet_Base02";
            const int32_t priority = s == &m_Plate ? 4000 : s == &m_Panel ? 3998 : 3990;
            s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f,
                     priority);
            Evaluate(*s, 0, 0.0f);
            // The sprites stay hidden until a show or the count-down turns them on; NextItem
            // relies on the panel's visibility.
            s->SetVisible(0);
        }
        m_bLayout = 1;
        return;
    }
    // The state's frames and the presentation step's, counted after their steps.
    RunRows(kPhases);
    // Comes after the phases, so a skip changes the step now and the new step's work is done on
    // the next frame.
    CheckSkip();
    for (CSprite* s : {&m_Plate, &m_Panel, &m_CountPanel}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
}

// The first two rows name themselves as the next state, because their handlers leave through Enter
// once they have looked at the list. The ending row has no such choice, and Finish raises the flag
// ItemGet_IsEnd reads.
const ScreenPhase<CV2ItemGet> CV2ItemGet::kPhases[4] = {
    {ITEMGET_FIRST, "first item", kNextFrame, ITEMGET_FIRST, &CV2ItemGet::FirstItem},
    {ITEMGET_NEXT, "next item", &CV2ItemGet::AfterItemFrames, ITEMGET_NEXT, &CV2ItemGet::NextItem},
    {ITEMGET_PRESENT, "presenting", 0.0f, ITEMGET_NEXT, &CV2ItemGet::Present}, // until its steps end
    {ITEMGET_ENDING, "ending", &CV2ItemGet::AfterItemFrames, ITEMGET_ENDED, nullptr, nullptr, &CV2ItemGet::Finish},
    // ITEMGET_ENDED: none; the caller deletes the screen.
};

void CV2ItemGet::FirstItem()
{
    if (RowOver()) {
        if (m_Entries[0].id == -1) {
            Enter(ITEMGET_ENDING);
        } else {
            StartItem(0);
            if (m_Entries[1].id != -1) {
                // Entry 1's holder is set this early so that Update can load its picture during
                // the first show.
                m_Prizes[1].Set(m_Entries[1].mode == 0 ? 6 : m_Entries[1].kind, m_Entries[1].id);
            }
        }
    }
}

// The next item's wait and the ending's: a frame after the first item, more than 30 after a later one.
float CV2ItemGet::AfterItemFrames() const { return m_iIndex == 0 ? kNextFrame : 30.0f; }

void CV2ItemGet::NextItem()
{
    if (RowOver()) {
        // The bound is tested first so that the entry behind the last one is not read.
        if (m_iIndex + 1 >= ITEMGET_ENTRIES || m_Entries[m_iIndex + 1].id == -1) {
            Enter(ITEMGET_ENDING);
        } else if (!m_Panel.IsVisible()) {
            ++m_iIndex;
            StartItem(m_iIndex);
        }
    }
}

void CV2ItemGet::Finish() { m_bFinished = 1; }

void CV2ItemGet::ItemGetShow()
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/200000062.adx", 3, 62, 512.0f, 0);
    PlaySe("se/item_get.adx", 422);
    PlaySe("se/yoro_window.adx", 516);
    Play(m_Plate, 0, 2);
    m_Panel.SetVisible(1);
    // The variant clip, 4 for presentation 2 and 3 for the others, is evaluated before Play
    // because Evaluate leaves the sprite on that clip; Play then starts clip 0.
    Evaluate(m_Panel, m_iKind == 2 ? 4 : 3, 0.0f);
    Play(m_Panel, 0, -1);
    m_Panel.SetAutoHide(0);
}

void CV2ItemGet::WindowShow()
{
    PlaySe("se/window_hyouji.adx", 515);
    Play(m_Plate, 0, 2);
    m_Panel.SetVisible(1);
    // Presentation 4, an item with id 0, uses frame 1 of the clip and presentation 3 uses frame 0.
    Evaluate(m_Panel, 5, m_iKind == 4 ? 1.0f : 0.0f);
    Play(m_Panel, 0, -1);
    m_Panel.SetAutoHide(0);
}

void CV2ItemGet::ClosePanels()
{
    Play(m_Plate, 1, -1);
    Play(m_Panel, 1, -1);
}

void CV2ItemGet::StampCountDown()
{
    // The count holds 60 units to a second: 754 gives 12, so clip 3 is set to frame 2 and clip 4
    // to frame 1. Below 10 the tens clip is not evaluated.
    const int32_t seconds = int32_t(m_fCountDown / 60.0f);
    const int32_t clip = m_CountPanel.GetClip();
    const float frame = m_CountPanel.GetFrame();
    Evaluate(m_CountPanel, 3, float(seconds % 10));
    if (seconds > 9) {
        Evaluate(m_CountPanel, 4, float(seconds / 10 % 10));
    }
    // Evaluating the digit clips moved the sprite off its playing clip. Without this restore the
    // animation would be lost, and CountDown, which tests for clip 2, would stop counting.
    m_CountPanel.SetClip(clip);
    m_CountPanel.SetFrame(frame);
}

// The presentation's steps, each with its own frames (the show's end: also a skip, CheckSkip).
// After the show a costume part for the mobile site waits 20 frames, every other kind 10.
// The shown and counted steps do their work in their first step, the frame after they were entered
// (a skip enters them outside the runner); the count-down waits for its count (m_fCountDown) or a skip.
const ScreenPhase<CV2ItemGet> CV2ItemGet::kPresentSteps[7] = {
    {ITEMGET_OPEN, "open", ITEMGET_OPEN_FRAMES, ITEMGET_SHOW, nullptr, nullptr, &CV2ItemGet::OpenItem},
    {ITEMGET_SHOW, "show", ITEMGET_SHOW_FRAMES, ITEMGET_SHOWN, nullptr},
    {ITEMGET_SHOWN, "shown", 0.0f, ITEMGET_AFTER_SHOW, &CV2ItemGet::ItemShown},
    {ITEMGET_AFTER_SHOW, "after show", &CV2ItemGet::AfterShowFrames, ITEMGET_AFTER_SHOW, &CV2ItemGet::AfterShow},
    {ITEMGET_COUNT_DOWN, "count down", 0.0f, ITEMGET_COUNTED, &CV2ItemGet::CountDown},
    {ITEMGET_COUNTED, "counted", 0.0f, ITEMGET_COUNT_CLOSE, &CV2ItemGet::CountedDown},
    {ITEMGET_COUNT_CLOSE, "count close", 10.0f, ITEMGET_COUNT_CLOSE, &CV2ItemGet::CloseCount},
};

void CV2ItemGet::Present() { RunSteps(kPresentSteps); }

// The open's end: the skip bar and the item's show.
void CV2ItemGet::OpenItem()
{
    const ItemGetEntry& e = m_Entries[m_iIndex];
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    // These presentations leave the equipment as it is; the two branches below also equip the
    // item.
    if (m_iKind == 0 || m_iKind == 1 || m_iKind == 5) {
        CChrTrunkMgr_SetMomentumID(104, -1, 0);
        ItemGetShow();
    } else if (m_iKind == 2) {
        ItemGetShow();
        ItemMgr_EquipItem(e.kind, e.id);
    } else {
        WindowShow();
        ItemMgr_EquipItem(e.kind, e.id);
    }
}

void CV2ItemGet::ItemShown()
{
    // Reached both when the show runs out and after a skip. CheckSkip has closed the bar in the
    // second case, but the first relies on this call.
    SkipBar_Close(0);
    StepOn();
}

float CV2ItemGet::AfterShowFrames() const { return m_iKind == 0 ? 20.0f : 10.0f; }

void CV2ItemGet::AfterShow()
{
    const ItemGetEntry& e = m_Entries[m_iIndex];
    if (StepOver()) {
        // Only presentation 1 goes on to the count-down; the others close their panels and move to
        // the next item.
        if (m_iKind == 1) {
            SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
            PlaySe("se/yoro_window.adx", 516);
            m_fCountDown = ITEMGET_COUNTDOWN_FRAMES;
            m_iTicks = ITEMGET_COUNTDOWN_TICKS;
            m_CountPanel.SetVisible(1);
            m_CountPanel.SetLoop(1);
            // The digits and clip 5, whose frame is the entry's mode, are evaluated before Play
            // starts the opening clip, so the panel does not open without its first count.
            StampCountDown();
            Evaluate(m_CountPanel, 5, float(e.mode));
            Play(m_CountPanel, 0, 2);
            ChangeStep(ITEMGET_COUNT_DOWN);
        } else {
            ClosePanels();
            Enter(ITEMGET_NEXT);
        }
    }
}

void CV2ItemGet::CountDown()
{
    // Time starts running only when the opening clip has given way to clip 2.
    if (m_CountPanel.GetClip() == 2) {
        m_fCountDown -= FrameTimer_GetFrameDelta();
        StampCountDown();
    }
    // With m_iTicks at 5 the sound comes once the count falls under 300. A loop is used because
    // one long frame can cross several seconds. Ticks down to 5 use the first sound, 4 to 1 the
    // second.
    while (m_iTicks > 0 && m_fCountDown < float(m_iTicks) * 60.0f) {
        PlaySe(m_iTicks >= 5 ? "se/count_down1.adx" : "se/count_down2.adx", m_iTicks >= 5 ? 388 : 389);
        --m_iTicks;
    }
    if (m_fCountDown < 0.0f) {
        StepOn();
    }
}

void CV2ItemGet::CountedDown()
{
    SkipBar_Close(0);
    // Both the end of the count and a skip lead here, so the count panel is closed in one place.
    Play(m_CountPanel, 1, -1);
    StepOn();
}

void CV2ItemGet::CloseCount()
{
    if (StepOver()) {
        // The item's own panels stay open through the whole count-down and close only now.
        ClosePanels();
        Enter(ITEMGET_NEXT);
    }
}

void CV2ItemGet::CheckSkip()
{
    if (m_Phase.Phase() != ITEMGET_PRESENT) {
        return;
    }
    const int32_t step = m_Step.Phase();
    // The skip bar is open only in these two steps, and the step test comes first so that it is
    // not asked in others.
    if ((step == ITEMGET_SHOW || step == ITEMGET_COUNT_DOWN) && SkipBar_CheckSkip() != 0) {
        SkipBar_Close(0);
        // A skip enters the same step as the natural end, so the closing work there is shared.
        ChangeStep(step == ITEMGET_SHOW ? ITEMGET_SHOWN : ITEMGET_COUNTED);
    }
}

// ---- [SECTION] draw

void CV2ItemGet::Draw()
{
    // The sprites have not been set up before the layout is done.
    if (!m_bLayout) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Plate.Draw(nullptr);
    m_Panel.Draw(nullptr);
    m_CountPanel.Draw(nullptr);
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetColor(0, 0, 0, 255);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(32, 32);
    FontPrint_SetMaxColumns(41);
    // The text takes its positions from the panel and its content from the current entry, so it is
    // printed only while both belong to a running show.
    if (m_Panel.IsVisible() && m_Phase.Phase() == ITEMGET_PRESENT) {
        const ItemGetEntry& e = m_Entries[m_iIndex];
        const auto at = [this](int32_t element, float* x, float* y) {
            const SpriteElementValues* v = m_Panel.GetElementValues(element);
            *x = v != nullptr ? v->x : 0.0f;
            *y = v != nullptr ? v->y : 0.0f;
        };
        float x, y;
        // Derived from the panel's priority, so the text keeps its distance of 4 if that changes.
        FontPrint_SetPriority(m_Panel.GetPriority() - 4);
        if (m_iKind == 3 || m_iKind == 4) {
            at(21, &x, &y);
            FontPrint_PrintfF(x, y, "%s", e.name);
            at(19, &x, &y);
            // The name comes from the list taken at creation, so it is still the old item's
            // although OpenItem has already equipped the new one.
            FontPrint_PrintfF(x, y, "%s", m_Equipped[e.kind >= 0 && e.kind < 5 ? e.kind : 0].name);
        } else {
            at(10, &x, &y);
            FontPrint_PrintfF(x, y, "%s", e.name);
            at(11, &x, &y);
            // The alignment set for the comment also holds for the line printed at element 14
            // below.
            FontPrint_SetHAlign(0);
            FontPrint_SetVAlign(0);
            FontPrint_PrintfF(x - 280.0f, y, "%s", e.comment);
            if (m_iKind == 2) {
                at(14, &x, &y);
                FontPrint_PrintfF(x, y, "このアイテムはすぐに反映されます。");
            }
            // Presentation 2 is not among these, so this line and the one above cannot both land
            // on element 14. A deadline of 0 means that none is printed.
            if ((m_iKind == 0 || m_iKind == 1 || m_iKind == 5) && e.deadline > 0) {
                at(14, &x, &y);
                FontPrint_SetColorF(1.0f, 0.2f, 0.0f, 1.0f);
                // The deadline is one yyyymmdd number: dividing by 10000 leaves the year, the next
                // two digits are the month and the last two the day.
                FontPrint_PrintfF(x, y, "有効期限:%4d年%2d月%2d日まで使用できます", e.deadline / 10000 % 10000,
                                  e.deadline / 100 % 100, e.deadline % 100);
            }
        }
    }
    // The layer selected on entry is put back so that later drawing is not left on this screen's
    // layer.
    DrawLayer_Select(old);
}

// ---- [SECTION] free functions

void ItemGet_Create(PnTask* parent, int32_t scene, int32_t value1, int32_t value2)
{
    CV2ItemGet::Create(parent, scene, value1, value2);
}
int32_t ItemGet_HasItem()
{
    const CV2ItemGet* g = CV2ItemGet::Get();
    // 0 stands both for no screen and for a screen whose list is empty.
    return g != nullptr && g->m_Entries[0].id != -1 ? 1 : 0;
}
void ItemGet_RequestEnd()
{
    if (CV2ItemGet* g = CV2ItemGet::Get()) {
        // Despite the function's name this starts the show; until it is called Update goes no
        // further than loading pictures.
        g->m_bStart = 1;
    }
}
// With no screen the answer is 1, so a caller polling for the end is not held up.
int32_t ItemGet_IsEnd() { return CV2ItemGet::Get() != nullptr ? CV2ItemGet::Get()->m_bFinished : 1; }
void ItemGet_Delete() { CV2ItemGet::Delete(); }
CV2ItemGet* ItemGet_Get() { return CV2ItemGet::Get(); }
