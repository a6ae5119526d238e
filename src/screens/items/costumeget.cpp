// costumeget.cpp -- the ranking costume get screen: which band costume is shown (got, replaced or
// lost), the window's states and the grant after it closes
//
// Bands of a 0-based national position p (unsigned, so -1 lies in none):
//   band  condition     costume (sex 0 / other)
//   0     p < 1         1111 / 1114
//   1     1 <= p < 10   1112 / 1115
//   2     10 <= p < 50  1113 / 1116
//   none  p >= 50       plain 1000 / 1001
// States: 0 choose; 1-5 a plain get; 6-10 old band replaced by the new; 11-15 the plain costume
// after leaving the bands; 16 grant (after 60 frames); 17 end. Each window waits 480 frames or a
// touch of the skip bar.
#include "screens/items/costumeget.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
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

namespace {

// Requested by the constructor and freed by the destructor under the same test, m_aNew[0] != -1,
// so a screen with nothing to show leaves the bank alone.
constexpr char kBank[] = "v2_itemget";
constexpr char kChart[] = "v2_itemget/PXC/Wzv2_ItemGet";
constexpr char kTexture[] = "v2_itemget/TEX/Wzv2_ItemGet";
constexpr int32_t kLayer = 61;
constexpr float kWindowFrames = 480.0f;
constexpr float kGrantFrames = 60.0f;

// The text belongs to the new costume window; the swap and plain windows draw prizes without it.
struct Band {
    int32_t costume[2]; // sex 0, other
    const char* text;
};
constexpr Band kBands[3] = {
    {{1111, 1114},
     "全国ランキング１位の者のみに\n与えられるコスチューム。\n全国ランキング１位に在位している期間中、\nこのコスチュー"
     "ムを所持し続けられます。"},
    {{1112, 1115},
     "全国ランキング10位以内の者のみに\n与えられるコスチューム。\n全国ランキング10位以内でいる期間中、\nこのコスチュ"
     "ームを所持し続けられます。"},
    {{1113, 1116},
     "全国ランキング50位以内の者のみに\n与えられるコスチューム。\n全国ランキング50位以内でいる期間中、\nこのコスチュ"
     "ームを所持し続けられます。"},
};
// Indexed by sex like Band::costume. Choose tests for these two ids by number, so a change here
// must be made there too.
constexpr int32_t kPlain[2] = {1000, 1001};

// The result indexes kBands, so a caller must rule out -1 first. Position 9 gives 1, position 10
// gives 2 and position 50 gives -1.
int32_t BandOf(int32_t position)
{
    const uint32_t p = uint32_t(position);
    return p < 1 ? 0 : p < 10 ? 1 : p < 50 ? 2 : -1;
}

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

// Wearing the costume, or the head part of that id (bytes 2 and 7 of the own avatar's record).
bool WearsCostumeOrHead(int32_t costumeId)
{
    uint8_t custom[28] = {};
    if (ChrMgr_GetCustomData(0, custom) == 0) {
        return false;
    }
    // An id may name a costume, a head part, both or neither. A lookup that finds nothing counts
    // as not worn, and the record is compared by the entry's type, not by the id itself.
    const CostumeEntry* c = ChrCosMgr_FindCostume(costumeId);
    const HeadEntry* h = ChrCosMgr_FindHead(costumeId);
    return (c != nullptr && custom[2] == c->type) || (h != nullptr && custom[7] == h->type);
}

} // namespace

// The whole outcome is decided here, from the current and the last rank; the phases then just play
// it. For sex 0, rank 5 after 30 gives new 1112 and previous 1113, the swap window. Rank 60 after
// 5 gives new 1000 and previous 1112, the plain window. Rank 5 after 60 gives new 1112 and no
// previous, the new window.
CV2CostumeGet::CV2CostumeGet(PnTask* parent) : CScreenTask(parent)
{
    for (CPrizeItem& p : m_Items) {
        p.Set(0, 0);
    }
    for (int32_t i = 0; i < COSTUMEGET_ENTRIES; ++i) {
        // -1 marks an empty entry. Choose ends the screen at the first one it meets, and just
        // entry 0 is filled below.
        m_aNew[i] = m_aPrevious[i] = -1;
    }
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        uint8_t custom[28] = {};
        // The result is not tested: the buffer starts zeroed, so if the call writes nothing the
        // sex 0 costumes are used.
        ChrMgr_GetCustomData(0, custom);
        const int32_t sex = custom[0] == 0 ? 0 : 1;
        const int32_t r = me->m_iNationalRank;
        const int32_t q = int32_t(me->m_ICCardData.m_PlayData.LastRanking);
        DebugLog("[CV2CostumeGet]t_iRank.%d,t_iRankPre,%d", r, q);
        const int32_t now = BandOf(r), before = BandOf(q);
        // An unknown rank must not pass as a fall out of the bands: with -1 now and 5 before, the
        // else branch below would hand out the plain costume. An unchanged rank shows nothing.
        if (r != -1 && r != q) {
            if (now >= 0) {
                const int32_t c = kBands[now].costume[sex];
                // A costume already possessed is not announced again, so a move inside a band, say
                // from 7 to 5, normally stays silent.
                if (ChrCosMgr_IsPartPossessed(0, c) == 0) {
                    std::snprintf(m_szText, sizeof m_szText, "%s", kBands[now].text);
                    m_aNew[0] = c;
                    // Within the same band nothing is replaced. The previous id stays -1, and
                    // Choose then takes the new costume window.
                    if (before >= 0 && before != now) {
                        m_aPrevious[0] = kBands[before].costume[sex];
                    }
                }
            } else if (before >= 0) {
                // Possession is not tested here, unlike above: leaving the bands shows the plain
                // window even if the plain costume is already owned.
                m_aNew[0] = kPlain[sex];
                m_aPrevious[0] = kBands[before].costume[sex];
            }
        }
    }
    SkipBar_Reset();
    if (m_aNew[0] == -1) {
        // With nothing to show the screen counts as ended from its creation, and no load is
        // requested.
        m_iFinished = 1;
    } else {
        DataBankMgr_ReqLoad(kBank, 0, 0);
    }
}

CV2CostumeGet::~CV2CostumeGet()
{
    for (CPrizeItem& p : m_Items) {
        p.Release();
    }
    // m_aNew[0] keeps its value after the constructor, so this frees exactly when a load was
    // requested.
    if (m_aNew[0] != -1) {
        DataBankMgr_ReqFree(kBank, 0);
    }
    SkipBar_Close(0);
}

// For the jumps that depend on the entry, from Choose and Grant; the fixed successors stand in
// kPhases.
void CV2CostumeGet::Enter(int32_t state) { ChangePhase(kPhases, state); }

void CV2CostumeGet::ShowWindow(int32_t baseClip, int32_t noItem)
{
    m_Plate.PlayFromStart(0, 2);
    m_Base.SetVisible(1);
    m_Base.SetClip(baseClip);
    m_Base.SetFrame(0.0f);
    m_Base.Evaluate(0);
    m_Base.PlayFromStart(0, 2);
    if (noItem != 0) {
        m_NoItem.PlayFromStart(0, 2);
    }
    SkipBar_Open(2000, 932.0f, 688.0f);
}

void CV2CostumeGet::CloseWindow()
{
    m_Plate.PlayFromStart(1, -1);
    m_Base.PlayFromStart(1, -1);
    // The mark's own visibility tells whether this window showed it, so one close serves the three
    // windows.
    if (m_NoItem.IsVisible() != 0) {
        m_NoItem.PlayFromStart(1, -1);
    }
    SkipBar_Close(0);
}

// The three windows (a new costume, one replacing another, the plain one) run the same rows after
// their loads; a row's leave is the work its phase does as its frames end.
const ScreenPhase<CV2CostumeGet> CV2CostumeGet::kPhases[18] = {
    {COSTUME_CHOOSE, "choose", kNextFrame, COSTUME_CHOOSE, &CV2CostumeGet::Choose},
    {COSTUME_NEW_LOAD, "new load", kNextFrame, COSTUME_NEW_OPEN, nullptr, nullptr, &CV2CostumeGet::LoadNew},
    {COSTUME_NEW_OPEN, "new open", kNextFrame, COSTUME_NEW_SHOW, nullptr, nullptr, &CV2CostumeGet::OpenNew},
    {COSTUME_NEW_SHOW, "new show", kWindowFrames, COSTUME_NEW_CLOSE, nullptr},
    {COSTUME_NEW_CLOSE, "new close", kNextFrame, COSTUME_NEW_CLOSED, nullptr, nullptr, &CV2CostumeGet::CloseWindow},
    {COSTUME_NEW_CLOSED, "new closed", kNextFrame, COSTUME_GRANT, nullptr},
    {COSTUME_SWAP_LOAD, "swap load", kNextFrame, COSTUME_SWAP_OPEN, nullptr, nullptr, &CV2CostumeGet::LoadSwap},
    {COSTUME_SWAP_OPEN, "swap open", kNextFrame, COSTUME_SWAP_SHOW, nullptr, nullptr, &CV2CostumeGet::OpenReplacement},
    {COSTUME_SWAP_SHOW, "swap show", kWindowFrames, COSTUME_SWAP_CLOSE, nullptr},
    {COSTUME_SWAP_CLOSE, "swap close", kNextFrame, COSTUME_SWAP_CLOSED, nullptr, nullptr, &CV2CostumeGet::CloseWindow},
    {COSTUME_SWAP_CLOSED, "swap closed", kNextFrame, COSTUME_GRANT, nullptr},
    {COSTUME_PLAIN_LOAD, "plain load", kNextFrame, COSTUME_PLAIN_OPEN, nullptr, nullptr, &CV2CostumeGet::LoadPlain},
    {COSTUME_PLAIN_OPEN, "plain open", kNextFrame, COSTUME_PLAIN_SHOW, nullptr, nullptr,
     &CV2CostumeGet::OpenReplacement},
    {COSTUME_PLAIN_SHOW, "plain show", kWindowFrames, COSTUME_PLAIN_CLOSE, nullptr},
    {COSTUME_PLAIN_CLOSE, "plain close", kNextFrame, COSTUME_PLAIN_CLOSED, nullptr, nullptr,
     &CV2CostumeGet::CloseWindow},
    {COSTUME_PLAIN_CLOSED, "plain closed", kNextFrame, COSTUME_GRANT, nullptr},
    {COSTUME_GRANT, "grant", kGrantFrames, COSTUME_GRANT, &CV2CostumeGet::Grant},
    {COSTUME_END, "end", kNextFrame, COSTUME_END, &CV2CostumeGet::End},
};

void CV2CostumeGet::Choose()
{
    if (RowOver()) {
        const int32_t n = m_aNew[m_iIndex];
        // The order of the tests matters: an empty entry ends the screen, and a missing previous
        // costume means the new window whatever the new id is. Only then does a plain id part the
        // plain window from the swap.
        Enter(n == -1                            ? COSTUME_END
              : m_aPrevious[m_iIndex] == -1      ? COSTUME_NEW_LOAD
              : n == 0 || n == 1000 || n == 1001 ? COSTUME_PLAIN_LOAD
                                                 : COSTUME_SWAP_LOAD);
    }
}

void CV2CostumeGet::LoadNew() { m_Items[0].Set(0, m_aNew[m_iIndex]); }

void CV2CostumeGet::OpenNew()
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/200000062.adx", 3, 62, 512.0f, 0);
    PlaySe("se/item_get.adx", 422);
    PlaySe("se/yoro_window.adx", 516);
    ShowWindow(3, 0);
    CChrTrunkMgr_SetMomentumID(104, -1, 0);
}

void CV2CostumeGet::LoadSwap()
{
    // Draw relies on this order: item 0, the old costume, goes to elements 18 and 19, and item 1,
    // the new one, to 20 and 21.
    m_Items[0].Set(0, m_aPrevious[m_iIndex]);
    m_Items[1].Set(0, m_aNew[m_iIndex]);
}

// The window pictures the costume being lost; the plain one is not drawn, though Grant still hands
// it over.
void CV2CostumeGet::LoadPlain() { m_Items[0].Set(0, m_aPrevious[m_iIndex]); }

// As its phase is left (the plain window's adds the no-item mark).
void CV2CostumeGet::OpenReplacement()
{
    PlaySe("se/window_hyouji.adx", 515);
    // This runs as the row's leave and needs m_Phase to still name the row being left; that is how
    // the two windows sharing it are told apart.
    ShowWindow(5, m_Phase.Phase() == COSTUME_PLAIN_OPEN ? 1 : 0);
    // The avatar is given the new id just when it wears what is being replaced; another outfit
    // stays as it is.
    if (WearsCostumeOrHead(m_aPrevious[m_iIndex])) {
        CChrTrunkMgr_SetMomentumID(101, m_aNew[m_iIndex], 0);
    }
}

void CV2CostumeGet::Grant()
{
    if (RowOver()) {
        // The grant must come before the index moves on, since both use the same entry. The bound
        // is tested before going back to Choose, which reads m_aNew at the index unchecked.
        ChrCosMgr_PossessCostumeSet(m_aNew[m_iIndex]);
        m_iIndex += 1;
        Enter(m_iIndex == COSTUMEGET_ENTRIES ? COSTUME_END : COSTUME_CHOOSE);
    }
}

void CV2CostumeGet::End()
{
    if (RowOver()) {
        m_iFinished = 1;
    }
}

void CV2CostumeGet::Update()
{
    // Sprites and rows both wait for the bank, so no window time runs during the load.
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    if (m_iSpritesReady == 0) {
        const struct {
            CSprite* s;
            const char* anim;
            int32_t priority;
        } kParts[] = {{&m_Plate, "v2_itemget/PXA/ItemGet_plate", 4000},
                      {&m_Base, "v2_itemget/PXA/ItemGet_Base", 3998},
                      {&m_NoItem, "v2_itemget/PXA/ItemGet_NoItem", 3996}};
        for (const auto& p : kParts) {
            p.s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(p.anim), DataBankMgr_GetTex(kTexture), 1, 1.0f,
                       p.priority);
            p.s->SetClip(0);
            p.s->SetFrame(0.0f);
            p.s->SetVisible(0);
        }
        // 20 is also the element where the swap window draws its new costume. The plain window
        // draws no second prize there.
        m_NoItem.AttachTo(&m_Base, 20);
        m_iSpritesReady = 1;
        // The rows start on the next update, with the sprites set up but still hidden.
        return;
    }
    for (CPrizeItem& p : m_Items) {
        // Called on every update because the load phases set the items' ids later, while the rows
        // run.
        p.LoadImage();
    }
    RunRows(kPhases);
    // Read after the rows have run, so a touch is judged against the phase just entered. Touches
    // count in the three show phases alone, where GoOn cuts the wait short; opening, closing and
    // granting cannot be skipped.
    const int32_t phase = m_Phase.Phase();
    if ((phase == COSTUME_NEW_SHOW || phase == COSTUME_SWAP_SHOW || phase == COSTUME_PLAIN_SHOW) &&
        SkipBar_CheckSkip() != 0) {
        GoOn();
    }
    for (CSprite* s : {&m_Plate, &m_Base, &m_NoItem}) {
        s->Update(FrameTimer_GetFrameDelta());
        s->Evaluate(0);
    }
}

// Position, scale and alpha come from the base sprite's elements, so the prize follows the
// window's animation. With the base at 3998 the picture gets priority 3994, the rectangle and the
// name 3996.
void CV2CostumeGet::DrawPrize(int32_t prize, int32_t pictureElement, int32_t nameElement, float size)
{
    const SpriteElementValues* pic = m_Base.GetElementValues(pictureElement);
    const int32_t base = m_Base.GetPriority();
    if (pic != nullptr) {
        const uint32_t alpha = pic->colour >> 24 & 0xFF;
        // Without a texture the picture is left out, while the rectangle and the name are still
        // drawn.
        if (HyTexture* t = m_Items[prize].GetTexture()) {
            WzMisc::DrawTexQuad(pic->x, pic->y, size * pic->scaleX, size * pic->scaleY, t, base - 4,
                                0x00FFFFFFu | alpha << 24, 0);
        }
        // The rectangle reaches 2 units past the picture on each side: size 200 at scale 1 gives
        // 204, so with x at 640 it starts at 538.
        const float w = (size + 4.0f) * pic->scaleX, h = (size + 4.0f) * pic->scaleY;
        WzMisc::DrawRect(int32_t(pic->x - w / 2), int32_t(pic->y - h / 2), int32_t(w), int32_t(h), alpha << 24,
                         base - 2);
    }
    if (const SpriteElementValues* name = m_Base.GetElementValues(nameElement)) {
        FontPrint_SetPriority(base - 2);
        FontPrint_PrintfF(name->x, name->y, "【%s】", m_Items[prize].GetName());
    }
}

void CV2CostumeGet::Draw()
{
    if (m_iSpritesReady == 0) {
        return;
    }
    // The caller's layer is put back at the end, so the code between must not return early.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Plate.Draw(nullptr);
    m_Base.Draw(nullptr);
    m_NoItem.Draw(nullptr);
    if (m_Base.IsVisible() != 0) {
        const SpriteElementValues* fade = m_Base.GetElementValues(9);
        // The text fades with element 9, whose top colour byte is its alpha: 51 gives 0.2. Without
        // the element the text is opaque.
        const float alpha = fade != nullptr ? float(fade->colour >> 24 & 0xFF) / 255.0f : 1.0f;
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, alpha);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(32, 32);
        FontPrint_SetMaxColumns(41);
        FontPrint_SetOverflow(0);
        const int32_t s = m_Phase.Phase();
        // These range tests rely on the phase constants of each window being numbered in order
        // from open to close.
        if (s >= COSTUME_NEW_OPEN && s <= COSTUME_NEW_CLOSE) {
            // Drawn before the alignment changes below, because the prize's name uses the
            // alignment set above.
            DrawPrize(0, 9, 10, 200.0f);
            if (const SpriteElementValues* t = m_Base.GetElementValues(11)) {
                FontPrint_SetHAlign(0);
                FontPrint_SetVAlign(0);
                FontPrint_PrintfF(t->x - 280.0f, t->y, "%s", m_szText);
            }
            if (const SpriteElementValues* n = m_Base.GetElementValues(15)) {
                FontPrint_SetColorF(1.0f, 0.0f, 0.0f, alpha);
                FontPrint_SetHAlign(0);
                FontPrint_SetVAlign(1);
                FontPrint_PrintfF(n->x, n->y, "※コスチュームはトレーニング中に変更できます。");
            }
        } else if (s >= COSTUME_SWAP_OPEN && s <= COSTUME_SWAP_CLOSE) {
            DrawPrize(0, 18, 19, 150.0f);
            DrawPrize(1, 20, 21, 150.0f);
        } else if (s >= COSTUME_PLAIN_OPEN && s <= COSTUME_PLAIN_CLOSE) {
            DrawPrize(0, 18, 19, 150.0f);
        }
    }
    DrawLayer_Select(old);
}

CV2CostumeGet* CostumeGet_Get() { return CV2CostumeGet::Get(); }

void CostumeGet_Create(PnTask* parent) { CV2CostumeGet::Create(parent); }

// Answers 1 from creation, before the bank is loaded, and keeps doing so after the screen has
// ended, until it is deleted.
int32_t CostumeGet_HasCostume()
{
    const CV2CostumeGet* c = CV2CostumeGet::Get();
    return c != nullptr && c->m_aNew[0] != -1 ? 1 : 0;
}

// A screen that does not exist counts as ended, so a caller waiting for the end is not held up.
int32_t CostumeGet_IsEnd() { return CV2CostumeGet::Get() != nullptr ? CV2CostumeGet::Get()->m_iFinished : 1; }

void CostumeGet_Delete() { CV2CostumeGet::Delete(); }
