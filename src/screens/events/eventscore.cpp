// eventscore.cpp -- the event score panels (this event's floor, wins, win rate and rank; the total
// over the player's events; the next check point with its reward) and the labelled prize text
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "displays/chara/costume.h"
#include "displays/plates/titleplate.h"
#include "displays/widgets/itemmgr.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/events/eventstage.h"
#include "screens/events/internal/stagesprites.h"

using evstage::Bake;

namespace {

constexpr char kBank[] = "taikai";
constexpr char kSheet[] = "Wzv2_Event_Score";
// Digit sprites use a priority 20 below that of the panel they belong to.
constexpr int32_t kPanel = 4980, kDigits = 4960;

// Visible, nothing queued, loop off at the priority; then the digits; then Rest.
void Panel(CSprite* s, int32_t priority)
{
    // SetScore, SetTotal and SetCheckPoint share this start. It gives the sprite its state and
    // priority, the caller bakes its frames and digits, and evstage::Rest finishes it.
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetLoop(0);
    s->SetPriority(priority);
}

// Takes the pointer by reference so that it is null afterwards. A second call, or one without a
// plate, does nothing, and Update and Draw can test the pointer.
void ReleasePlate(CTitlePlate*& p)
{
    if (p != nullptr) {
        p->Release();
        delete p;
        p = nullptr;
    }
}

// The room left above b is compared before adding, because the unsigned sum would wrap: 0xFFFFFFF0
// + 100 gives 0xFFFFFFFF, not 84.
uint32_t AddSat(uint32_t a, uint32_t b) { return a > 0xFFFFFFFFu - b ? 0xFFFFFFFFu : a + b; }

// The name of a costume part of that id, or null without one.
template <class Entry, const Entry* (*Find)(int32_t)>
const char* PartName(int32_t id)
{
    // The lookup is a template argument, so each costume table yields a plain function of one
    // signature that fits PrizeKind::part.
    const Entry* e = Find(id);
    return e != nullptr ? e->name : nullptr;
}

// The prize kinds with a label: a costume part (named from the costume tables, nothing without
// the part) or an item of the item table's part (kind 10 its part 0, else kind - 10; an unknown
// item is labelled without a name).
struct PrizeKind {
    int32_t kind;
    const char* label;
    const char* (*part)(int32_t id); // null: an item
};
// Kinds not listed here, such as 2 and 11, get no label and leave the prize text empty.
const PrizeKind kPrizeKinds[] = {
    {0, "コスチューム", PartName<CostumeEntry, ChrCosMgr_FindCostume>},
    {1, "小道具", PartName<AccessoryEntry, ChrCosMgr_FindAccessory>},
    {3, "頭", PartName<HeadEntry, ChrCosMgr_FindHead>},
    {4, "手", PartName<HandEntry, ChrCosMgr_FindHand>},
    {5, "顔", PartName<GlassEntry, ChrCosMgr_FindGlass>},
    {10, "解答台フレーム", nullptr},
    {12, "解答台べース", nullptr},
    {13, "解答台テーブル", nullptr},
    {14, "ボード壁紙", nullptr},
};

} // namespace

void EventReward_FormatPrize(char out[256], int32_t kind, int32_t id)
{
    // Cleared first, so an unlisted kind or an unknown costume part returns an empty string, which
    // Draw takes as nothing to print.
    out[0] = '\0';
    for (const PrizeKind& k : kPrizeKinds) {
        if (k.kind != kind) {
            continue;
        }
        if (k.part != nullptr) {
            if (const char* name = k.part(id)) {
                std::snprintf(out, 256, "[%s]%s", k.label, name);
            }
            return;
        }
        const char* name = "";
        CItemData item;
        if (ItemMgr_GetItem(&item, kind == 10 ? 0 : kind - 10, id)) {
            // Forces a terminator before the name is read as a C string; a name that fills the
            // whole field loses its last byte.
            item.name[sizeof item.name - 1] = '\0';
            name = item.name;
        }
        std::snprintf(out, 256, "[%s]%s", k.label, name);
        return;
    }
}

CEventScore::CEventScore(PnTask* parent) : CScreenTask(parent)
{
    // The order fixes the indices used below: 0 is the event panel and 1 to 4 its figures, 5 the
    // total panel and 6 to 8 its figures, 9 the check point.
    static constexpr const char* kAnims[10] = {
        "Event_Score_EvScore_Base",       "Event_Score_EvScore_Floor",         "Event_Score_EvScore_WinCount",
        "Event_Score_EvScore_WinParcent", "Event_Score_EvScore_Ranking",       "Event_Score_EvTotalScore_Base",
        "Event_Score_EvTotalScore_Floor", "Event_Score_EvTotalScore_WinCount", "Event_Score_EvTotalScore_WinParcent",
        "Event_Score_ChackPointWin"};
    for (int32_t i = 0; i < 10; ++i) {
        evstage::SetupPart(&m_Sprites[i], kBank, kSheet, kAnims[i]);
    }
}

CEventScore::~CEventScore() { ReleasePlate(m_pPlate); }

void CEventScore::Show()
{
    evstage::Open(&m_Sprites[0], kPanel);
    CPlayerData* me = Game_GetMyPlayerData();
    CEventData* e = Game_GetEventData();
    if (me == nullptr) {
        // Without a player the panel shows floor 1, no wins and rank 99999 of 99999; the total
        // panel is not opened.
        SetScore(1, 0, 0, 0, 99999, 99999);
        SetCheckPoint();
        return;
    }
    // Prefers the record the event data points to and falls back to the first event slot of the
    // player's own data.
    const EventPlayerData* ev = e != nullptr && e->m_pPlayer != nullptr ? e->m_pPlayer : &me->m_ServData.m_Event[0];
    const int32_t best = ev->FloorMax;
    const int32_t rank = e != nullptr ? e->GetRank() + 1 : 99999;
    const int32_t players = e != nullptr ? e->GetPlayerCount() : 99999;
    // FloorMax counts from 0, so a best of 50 is shown as floor 51. The rate is passed in
    // hundredths of a percent: 57.25 becomes 5725.
    SetScore(best + 1, ev->GetFloorMaxArea(), ev->HumanWin, int32_t(ev->GetHumanWinPercent() * 100.0f), rank, players);
    EventSummary total = me->m_ServData.m_EventSummary;
    // A summary without floors leaves the total panel unopened, as SetTotal is what opens it.
    if (total.EventFloorMax != 0) {
        uint32_t wins = total.HumanWin, losses = total.HumanLose;
        if (e != nullptr && e->m_pPlayer != nullptr) {
            wins = AddSat(wins, e->m_pPlayer->HumanWin);
            losses = AddSat(losses, e->m_pPlayer->HumanLose);
        }
        // The stored season floors plus this event's best floor, summed in 64 bits before the
        // clamp: 1000 + 50 + 1 = 1051.
        const int64_t floor = int64_t(total.EventFloorMax) + best + 1;
        const uint64_t sum = uint64_t(wins) + losses;
        // Draws do not count. 100 wins and 10 losses give 1000000 / 110 = 9090, or 90.90%. The
        // product needs 64 bits because saturated wins times 10000 exceed 32, and a sum of 0 is
        // caught before the division.
        const int64_t rate = sum == 0 ? 0 : int64_t(uint64_t(wins) * 10000u / sum);
        SetTotal(int32_t(std::clamp<int64_t>(floor, 1, 99999)), int32_t(std::min<uint32_t>(wins, 99999)),
                 int32_t(std::clamp<int64_t>(rate, 0, 10000)));
    }
    // Beyond floor 980 the check point panel is not filled in.
    if (best + 1 <= 980) {
        SetCheckPoint();
    }
}

void CEventScore::SetScore(int32_t floor, int32_t area, int32_t wins, int32_t rate, int32_t rank, int32_t players)
{
    // Negative figures are raised to 0 here, and each one is capped at its own limit where it is
    // drawn.
    floor = std::max(floor, 0);
    area = std::max(area, 0);
    wins = std::max(wins, 0);
    rate = std::max(rate, 0);
    CSprite* s = &m_Sprites[1];
    Panel(s, kDigits);
    Bake(s, 6, float(std::min(area, 4)));
    evstage::Digits(s, 3, 3, std::min(floor, 999));
    evstage::Rest(s);
    s = &m_Sprites[2];
    Panel(s, kDigits);
    evstage::Digits(s, 3, 4, std::min(wins, 9999));
    evstage::Rest(s);
    s = &m_Sprites[3];
    Panel(s, kDigits);
    evstage::Digits(s, 3, 5, std::min(rate, 10000), 3);
    evstage::Rest(s);
    s = &m_Sprites[4];
    // A negative player count hides the rank sprite altogether, whatever the rank is.
    if (players < 0) {
        s->SetVisible(0);
        return;
    }
    Panel(s, kDigits);
    evstage::Digits(s, 3, 5, std::clamp(rank, 0, 99999));
    evstage::Digits(s, 8, 5, std::min(players, 99999));
    evstage::Rest(s);
}

void CEventScore::SetTotal(int32_t floor, int32_t wins, int32_t rate)
{
    evstage::Open(&m_Sprites[5], kPanel);
    // Floors and wins share one layout, so sprites 6 and 7 are filled by the same loop, in this
    // order.
    const int32_t values[2] = {std::max(floor, 0), std::max(wins, 0)};
    for (int32_t k = 0; k < 2; ++k) {
        CSprite* s = &m_Sprites[6 + k];
        Panel(s, kDigits);
        evstage::Digits(s, 3, 5, std::min(values[k], 99999));
        evstage::Rest(s);
    }
    CSprite* s = &m_Sprites[8];
    Panel(s, kDigits);
    evstage::Digits(s, 3, 5, std::min(std::max(rate, 0), 10000), 3);
    evstage::Rest(s);
}

void CEventScore::SetCheckPoint()
{
    // The zeros stand when there is no event data: the panel then shows distance 0 and falls
    // through to the gold or power case.
    int32_t d = 0, gold = 0, power = 0, title = 0, kind = 0, id = 0;
    if (CEventData* e = Game_GetEventData()) {
        e->GetNextCheckPoint(&d, &gold, &power, &title, &kind, &id, 0);
    }
    CSprite* s = &m_Sprites[9];
    Panel(s, kPanel);
    // The distance is split into digits: 37 puts frame 7 on element 3 and frame 3 on element 4.
    // Below 10 the tens element is not baked.
    Bake(s, 3, float(d % 10));
    if (d >= 10) {
        Bake(s, 4, float((d / 10) % 10));
    }
    m_szReward[0] = '\0';
    // One reward is shown, an item before a title before gold or power. Kind 0 is a costume, so
    // only kind and id both 0 mean that there is no item.
    if (kind != 0 || id != 0) {
        Bake(s, 10, 0.0f);
        EventReward_FormatPrize(m_szReward, kind, id);
    } else if (title != 0) {
        Bake(s, 10, 1.0f);
        // The old plate goes before a new one is made, so repeated calls do not leak it. If the
        // bank is not loaded, the title frame stands without a plate.
        ReleasePlate(m_pPlate);
        if (DataBankMgr_IsLoaded("titleplate_b")) {
            m_pPlate = new CTitlePlate();
            m_pPlate->Init();
            m_pPlate->Set(title, 1, 4960, 1, 0);
            m_pPlate->FadeIn(0);
        }
    } else {
        const CPlayerData* me = Game_GetMyPlayerData();
        // RankV3 39 still shows the gold reward; from 40 on the power reward is shown.
        const bool power40 = me != nullptr && me->m_ICCardData.m_PlayerStatus.RankV3 > 39;
        Bake(s, 10, power40 ? 3.0f : 2.0f);
        const int32_t amount = power40 ? power : gold;
        // A negative amount leaves the digits unbaked.
        if (amount >= 0) {
            evstage::Digits(s, 5, 5, std::min(amount, 99999));
        }
    }
    evstage::Rest(s);
}

void CEventScore::Update()
{
    for (CStepSprite& s : m_Sprites) {
        s.Update();
    }
    if (m_pPlate != nullptr) {
        // The plate is dropped as soon as its bank is no longer loaded, and only a later
        // SetCheckPoint makes another.
        if (DataBankMgr_IsLoaded("titleplate_b")) {
            m_pPlate->Update();
        } else {
            ReleasePlate(m_pPlate);
        }
    }
}

void CEventScore::Draw()
{
    // The caller's layer is kept and selected again at the end, so there must be no early return
    // in between.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    for (CStepSprite& s : m_Sprites) {
        s.Draw(nullptr);
    }
    CSprite* cp = &m_Sprites[9];
    float x, y;
    if (m_pPlate != nullptr && cp->IsVisible()) {
        m_pPlate->SetPriority(cp->GetPriority() - 4);
        // Position and priority are read from the panel on each draw, so the plate follows element
        // 26 as the panel animates.
        evstage::ElementAt(cp, 26, &x, &y);
        m_pPlate->SetPos(x - 56.0f, y + 2.0f, 1.0f, 1.0f);
        m_pPlate->Draw();
    }
    // Sets the whole font state from a reset, so neither text depends on what was printed before.
    // It must run before each print; one align value serves both directions.
    auto text = [](int32_t font, int32_t align, int32_t priority, int32_t grey, int32_t size, int32_t columns) {
        FontPrint_Reset();
        FontPrint_SetHAlign(align);
        FontPrint_SetVAlign(align);
        FontPrint_SetFont(font);
        FontPrint_SetOverflow(0);
        FontPrint_SetLayer(61);
        FontPrint_SetPriority(priority);
        FontPrint_SetColor(grey, grey, grey, 255);
        FontPrint_SetSize(size, size);
        FontPrint_SetMaxColumns(columns);
    };
    if (m_szReward[0] != '\0' && cp->IsVisible()) {
        text(0, 1, cp->GetPriority() - 4, 255, 32, 23);
        evstage::ElementAt(cp, 24, &x, &y);
        FontPrint_Printf(int32_t(x - 18), int32_t(y), "%s", m_szReward);
    }
    const CEventData* e = Game_GetEventData();
    if (e != nullptr && m_Sprites[0].IsVisible()) {
        // Without an event player the area text is that of floor value 0.
        const char* area = e->GetAreaText(e->m_pPlayer != nullptr ? e->m_pPlayer->FloorMax : 0);
        if (area != nullptr && area[0] != '\0') {
            text(1, 0, m_Sprites[0].GetPriority() - 4, 0, 20, 30);
            evstage::ElementAt(&m_Sprites[0], 13, &x, &y);
            FontPrint_Printf(int32_t(x), int32_t(y - 10), "%s", area);
        }
    }
    DrawLayer_Select(old);
}

int32_t EventScore_Create(PnTask* parent) { return evstage::CreateOne<CEventScore>(parent); }
int32_t EventScore_Kill() { return evstage::KillOne<CEventScore>(); }

CEventScore* EventScore_Get() { return CEventScore::Get(); }
