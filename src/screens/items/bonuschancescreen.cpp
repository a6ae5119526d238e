// bonuschancescreen.cpp -- the bonus chance screen, its lottery steps and its prize popups
//
// Steps: (kind 2: pair intro) -> appear (timeline 105 frames, super 140) -> select (ten-count,
// box 0 opens when the count falls below 0) -> open -> reveal -> popup: item (close 360, end 440,
// a skip jumps 90 frames; a head part or an item holds it past 360 while the item get's notice
// counts 20 down), VIP (close 240, then the title-get screen is started and awaited),
// money (close 360, end 440, the cheque shows at most 9999).
#include "screens/items/bonuschancescreen.h"

#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/chara/chrnames.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
#include "game/game.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/items/nicknameget.h"
#include "screens/items/resultawards.h"

namespace {

// The one live screen. BonusChance_Create sets it, the destructor clears it, and while it is set a
// further create call is refused.
CBonusChance* g_pScreen = nullptr;

// The names that differ by kind: the data bank to load, the texture inside it and the touch group
// of the select step. Kinds 2 and 3 differ from kind 0 only in the touch group.
struct KindRow {
    const char* group;
    const char* layout;
    const char* touch;
};
constexpr KindRow kKinds[4] = {
    {"zinger_chance", "Wzv3_ZingerChanceNew", "zinger_chance/zinger_chance"},
    {"zinger_chance_super", "Wzv3_ZingerChanceNewSuper", "zinger_chance/zinger_chance"},
    {"zinger_chance", "Wzv3_ZingerChanceNew", "zinger_chance/zinger_chance_doubles"},
    {"zinger_chance", "Wzv3_ZingerChanceNew", "zinger_chance/zinger_chance_doubles"},
};
// A kind outside 0 to 3 takes row 0, so 4 or -1 loads the names of kind 0. The screen's m_iKind
// keeps the raw value, so tests on it do not see this fallback.
const KindRow& RowOf(int32_t kind) { return kKinds[kind >= 0 && kind < 4 ? kind : 0]; }

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0);
}

// A timeline event at T fires once: previous < T <= total.
bool Crossed(float previous, float total, float t) { return previous < t && total >= t; }

// Starts a sprite at its entry clip. The sprites here mostly share one clip order: 0 enters, 2
// idles, 1 leaves.
void Show(CSprite& s)
{
    s.SetVisible(1);
    s.SetClip(0);
    s.SetFrame(0.0f);
}
void ShowIdle(CSprite& s)
{
    Show(s);
    // Queued behind the entry clip, so the sprite goes on into its idle clip without the caller
    // watching for the end.
    s.SetNextClip(2);
}
// Plays the leaving clip once. The loop flag has to go off, or the clip would not come to the end
// that callers wait for.
void Leave(CSprite& s)
{
    s.SetLoop(0);
    s.SetClip(1);
    s.SetFrame(0.0f);
}
// The values are worked out for the current frame first and the time moves on after, so what is
// drawn belongs to the frame before the advance. Jump uses the opposite order.
void Step(CSprite& s, float dt)
{
    s.Evaluate(0);
    s.Update(dt);
}

class CBonusChanceAppear;
class CBonusChanceSelect;

// Common part of the three prize popups. A derived Update calls UpdateParts, adds the frame time
// to m_fElapsed and calls Close once its own limit is passed; it may go on calling Close, since
// m_iClosing lets just the first call act.
class CBonusChancePrize : public CBonusChanceStep {
public:
    CBonusChancePrize(CBonusChance* owner, int32_t box);
    void Draw() override;
    void UpdateParts(float dt);
    void Close();
    void Jump(float frames);

    int32_t m_iBox;
    // Time since the popup opened, in frame units (60 to a second). A skip sets it to the closing
    // limit instead of closing directly, so the close itself comes one update later.
    float m_fElapsed = 0.0f;
    int32_t m_iClosing = 0;
};

// The prize picture, when it has loaded, as a white quad of 256 x 256 scaled by (sx, sy) centred at
// (x, y) over the popup's parts (depth order 3976).
void DrawPrizePicture(const CBonusChance* o, float x, float y, float sx, float sy)
{
    // The picture loads while the earlier steps run and may be late or fail; until it is there the
    // popup is drawn without it. A scale of 0.5 gives a quad of 128 x 128.
    if (o->m_pPrizePicture != nullptr) {
        WzMisc::DrawTexQuad(x, y, 256.0f * sx, 256.0f * sy, o->m_pPrizePicture, 3976, 0xFFFFFFFFu, 0);
    }
}

// The popup window's picture place (its element 10) while the window is drawn.
void DrawWindowPicture(const CBonusChance* o)
{
    const CSprite& w = o->m_PopWindow;
    // UpdateParts clears both flags when the window's leaving clip has ended. Without this test
    // the picture would stay on the screen after its window had gone.
    if (w.GetDrawEnable() == 0 || w.IsVisible() == 0) {
        return;
    }
    if (const SpriteElementValues* e = w.GetElementValues(10)) {
        DrawPrizePicture(o, e->x, e->y, 1.0f, 1.0f);
    }
}

// The printer's defaults for a text of a popup. A reset selects the printer's own layer (61), which
// is drawn before the popup's (62): what the popup draws after its text would go under its own
// background, so its layer is selected again.
void ResetPrinterInThisLayer()
{
    // Has to be read before the reset, which changes the current layer.
    const int32_t layer = DrawLayer_GetCurrentIndex();
    FontPrint_Reset();
    DrawLayer_Select(layer);
}

void RareSound(int32_t rarity)
{
    if (rarity == 4) {
        PlaySe("se/534_rareitem_get.adx", 177);
    } else if (rarity == 5) {
        PlaySe("se/535_superitem_get.adx", 178);
    } else {
        PlaySe("se/533_item_get.adx", 176);
    }
}

// Restarts the popup sprites that LoadPrizeLayouts bound earlier, from their entry clips. The
// derived constructors run after this and add the voice and the sound.
CBonusChancePrize::CBonusChancePrize(CBonusChance* owner, int32_t box) : CBonusChanceStep(owner), m_iBox(box)
{
    CBonusChance* o = m_pOwner;
    // The prize array holds type, id, amount and rarity in places 0 to 3, as BonusChance_Create
    // passes them in.
    const int32_t rarity = o->m_aPrize[3];
    for (CSprite* s : {&o->m_PopTitle, &o->m_PopWindow, &o->m_PopInfo, &o->m_PopRareStars}) {
        s->SetClip(0);
        s->SetNextClip(2);
        s->SetFrame(0.0f);
        s->SetNextClipLoop(0);
    }
    // The rare title belongs to rarities 4 and 5. For other rarities LoadPrizeLayouts has left it
    // unbound and hidden, so it is given no clips.
    if (rarity == 4 || rarity == 5) {
        o->m_PopRareTitle.SetClip(0);
        o->m_PopRareTitle.SetNextClip(2);
    }
    o->m_PopRareTitle.SetFrame(0.0f);
    o->m_PopRareTitle.SetNextClipLoop(0);
    o->m_PopBackground.SetClip(0);
    o->m_PopBackground.SetFrame(0.0f);
    o->m_PopBackground.SetLoop(0);
    // Opened here and closed in Close, so the bar is also up while the item popup's countdown
    // notice runs and serves that as well.
    SkipBar_Open(2000, 932.0f, 688.0f);
    if (o->m_iKind == 0) {
        CChrTrunkMgr_SetMomentumID(104, -1, 0);
    } else if (o->m_iKind == 2 || o->m_iKind == 3) {
        CChrTrunkMgr_SetMomentumID(8000, -1, 0);
    }
}

void CBonusChancePrize::UpdateParts(float dt)
{
    CBonusChance* o = m_pOwner;
    for (CSprite* s : {&o->m_PopTitle, &o->m_PopRareTitle, &o->m_PopInfo, &o->m_PopRareStars, &o->m_PopWindow}) {
        Step(*s, dt);
    }
    // Once the leaving clip is over the window is switched off by both flags, which are the ones
    // that the drawing of the picture and of the cheque tests.
    if (o->m_PopWindow.GetClip() == 1 && o->m_PopWindow.IsEnd() != 0) {
        o->m_PopWindow.SetVisible(0);
        o->m_PopWindow.SetDrawEnable(0);
    }
    Step(o->m_PopBackground, dt);
    Step(o->m_PairEffect, dt);
}

// Moves the parts on at once when the player skips, so that entry animations are not left halfway.
// Evaluate follows Update so that the values fit the frame reached. The pair effect is left out
// and keeps its own time.
void CBonusChancePrize::Jump(float frames)
{
    CBonusChance* o = m_pOwner;
    for (CSprite* s : {&o->m_PopTitle, &o->m_PopRareTitle, &o->m_PopInfo, &o->m_PopRareStars, &o->m_PopWindow,
                       &o->m_PopBackground}) {
        s->Update(frames);
        s->Evaluate(0);
    }
}

void CBonusChancePrize::Close()
{
    // Callers come here in each update past their limit. Without this guard the leaving clips
    // would be set back to frame 0 every time and never end.
    if (m_iClosing != 0) {
        return;
    }
    CBonusChance* o = m_pOwner;
    SkipBar_Close(0);
    m_iClosing = 1;
    const int32_t rarity = o->m_aPrize[3];
    for (CSprite* s : {&o->m_PopTitle, &o->m_PopRareTitle, &o->m_PopInfo, &o->m_PopRareStars, &o->m_PopWindow,
                       &o->m_PopBackground}) {
        // The rare title changes to its leaving clip just for the rarities that gave it clips in
        // the constructor; the resets below apply to it in any case.
        if (s != &o->m_PopRareTitle || rarity == 4 || rarity == 5) {
            s->SetClip(1);
        }
        s->SetFrame(0.0f);
        // Drops the idle clip 2 that the constructor queued, so that the leaving clip is not
        // followed by it.
        s->ClearNextClip();
        s->SetLoop(0);
    }
    // The pair effect plays its closing clip and hides itself at the end. The item popup waits for
    // that hiding before it ends the screen.
    if (o->m_iKind == 2) {
        o->m_PairEffect.SetVisible(1);
        o->m_PairEffect.SetLoop(0);
        o->m_PairEffect.SetClip(1);
        o->m_PairEffect.SetFrame(0.0f);
        o->m_PairEffect.SetAutoHide(1);
    }
}

void CBonusChancePrize::Draw()
{
    CBonusChance* o = m_pOwner;
    for (CSprite* s : {&o->m_PopTitle, &o->m_PopRareTitle, &o->m_PopInfo, &o->m_PopRareStars, &o->m_PopWindow,
                       &o->m_PopBackground, &o->m_PairEffect}) {
        s->Draw(nullptr);
    }
}

// Drops a step that is waiting and asks for the end. The running step is not deleted here because
// the call comes from inside its own Update; CBonusChance::Update kills the screen after that
// returns, and the destructor frees the step.
void EndScreen(CBonusChance* o)
{
    delete o->m_pNextStep;
    o->m_pNextStep = nullptr;
    o->m_iEndRequest = 1;
}

// The item get's notice under the item popup: a twenty-count (one a second) in the item get's
// countdown panel, after which (or on a skip) it leaves and reports done.
class CItemGetCountdown : public CSprite {
public:
    // The bank is requested here and released in the destructor, one for one. Loading takes time,
    // so the sprite is set up later, in Update.
    CItemGetCountdown() { DataBankMgr_ReqLoad(kItemGetBank, 0, 0); }
    ~CItemGetCountdown() override { DataBankMgr_ReqFree(kItemGetBank, 0); }

    // Waits for the bank, sets the panel up once, then follows the clip: 0 enters, 2 counts, 1
    // leaves and sets m_iDone at its end. The owner has to call this once a frame and delete the
    // object when IsDone reports 1.
    void Update()
    {
        const float dt = FrameTimer_GetFrameDelta();
        if (m_iSetUp == 0) {
            if (DataBankMgr_IsLoaded(kItemGetBank) == 0) {
                return;
            }
            Setup(DataBankMgr_GetPxc("v2_itemget/PXC/Wzv2_ItemGet"),
                  DataBankMgr_GetPxa("v2_itemget/PXA/ItemGet_Base02"),
                  DataBankMgr_GetTex("v2_itemget/TEX/Wzv2_ItemGet"), 1, 1.0f, 5000);
            // Writes the digits 2 and 0 before the entry clip starts, so the panel already comes
            // in showing 20. ShowCount also selects clip 2, which is why clip 0 is set after it.
            ShowCount();
            SetClip(0);
            SetLoop(0);
            SetFrame(0.0f);
            Evaluate(0);
            SetPriority(2000);
            m_iSetUp = 1;
            return;
        }
        Evaluate(0);
        // A negative clip length counts as ended too, so a clip that is not there cannot hold the
        // countdown up.
        if (IsEnd() != 0 || GetClipLength() < 0) {
            if (GetClip() == 0) {
                ShowCount();
                SetLoop(1);
            } else if (GetClip() == 1) {
                m_iDone = 1;
            }
        }
        if (GetClip() != 2) {
            CSprite::Update(dt);
            return;
        }
        // The counting clip runs at 500 of its frames a second instead of 60: with a frame time of
        // 1 it moves on by about 8.3.
        CSprite::Update(dt * 500.0f / 60.0f);
        m_fAccumulator += dt;
        // The test is "greater than 60" and the rest is thrown away, so with a frame time of 1 a
        // number stays for 61 updates. The numbers 20 down to 0 are all shown, and the step to -1
        // makes the panel leave.
        if (m_fAccumulator > 60.0f) {
            m_fAccumulator = 0.0f;
            m_iCount -= 1;
            if (m_iCount >= 0) {
                ShowCount();
            } else {
                Leave(*this);
            }
        }
        // The clip is tested again because the count may have run out just above. A panel that is
        // already leaving must not be sent back to the start of its leaving clip.
        if (GetClip() == 2 && SkipBar_CheckSkip() != 0) {
            Leave(*this);
        }
    }
    int32_t IsDone() const { return m_iDone; }

private:
    static constexpr char kItemGetBank[] = "v2_itemget";
    // The count in the digit cells (units clip 3, tens clip 4), then the counting clip 2 from its
    // frame 250 with the count's tick: the lower sound for the last four.
    void ShowCount()
    {
        // A count of 17 gives 7 for the units and 1 for the tens; 7 gives 7 and 0, so the leading
        // zero is written too.
        WzMisc::DrawSpriteCellF(this, 3, float(m_iCount % 10));
        WzMisc::DrawSpriteCellF(this, 4, float(m_iCount / 10 % 10));
        SetClip(2);
        SetFrame(250.0f);
        Evaluate(0);
        PlaySe(m_iCount < 4 ? "se/count_down2.adx" : "se/count_down1.adx", m_iCount < 4 ? 389 : 388);
    }

    float m_fAccumulator = 0.0f;
    int32_t m_iCount = 20;
    int32_t m_iDone = 0;
    int32_t m_iSetUp = 0;
};

// Popup for costume parts and items. It has two modes: normally the popup's parts and m_fElapsed
// advance, but while the notice runs both stand still, so the popup stays open for as long as the
// notice needs and then closes as usual.
class CBonusChanceItemPrize : public CBonusChancePrize {
public:
    CBonusChanceItemPrize(CBonusChance* owner, int32_t box) : CBonusChancePrize(owner, box)
    {
        const int32_t rarity = owner->m_aPrize[3];
        // Kind 2 is silent here; its own voice comes from Update, 50 frames into the popup.
        if (owner->m_iKind != 2) {
            if (rarity == 4) {
                PlayVoice("system_mirk/700000270.adx", 1128);
            } else if (rarity == 5) {
                PlayVoice("system_mirk/700000271.adx", 1129);
            } else {
                PlayVoice("system_mirk/700000269.adx", 1127);
            }
        }
        const int32_t type = owner->m_aPrize[0];
        // Owned by this popup. Update deletes it when it is done, and the destructor does so if
        // the screen goes away earlier.
        if (ChrCosMgr_IsMobileMode() == 0 && (type == BONUSCHANCE_HEAD || type == BONUSCHANCE_ITEM)) {
            m_pNotice = new CItemGetCountdown;
        }
        RareSound(rarity);
    }
    ~CBonusChanceItemPrize() override { delete m_pNotice; }
    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        CBonusChance* o = m_pOwner;
        if (o->m_iKind == 2 && Crossed(m_fPrevious, m_fTotal, 50.0f)) {
            PlayVoice("system_mirk/800000067.adx", 1213);
        }
        // Update deletes a finished notice in one call, and the next call comes through here,
        // clears the flag and lets the popup go on in the same pass.
        if (m_iNoticeRunning != 0 && m_pNotice == nullptr) {
            m_iNoticeRunning = 0;
        }
        // m_fElapsed is not advanced in this branch. If the notice started at 361, the popup
        // resumes at about 362 and still has the time up to 440 for its leaving clips.
        if (m_iNoticeRunning != 0) {
            m_pNotice->Update();
            if (m_pNotice->IsDone() != 0) {
                delete m_pNotice;
                m_pNotice = nullptr;
            }
        } else {
            UpdateParts(dt);
            m_fElapsed += dt;
            if (m_fElapsed <= 360.0f) {
                if (SkipBar_CheckSkip() != 0) {
                    // Exactly 360 still belongs to this branch, so closing or starting the notice
                    // follows in the next update, when the time has gone past it.
                    m_fElapsed = 360.0f;
                    Jump(90.0f);
                }
            } else if (m_pNotice == nullptr) {
                Close();
            } else {
                m_iNoticeRunning = 1;
            }
            // In kind 2 the pair effect that Close started must also have hidden itself. In the
            // other kinds the effect is hidden from the start, so the time alone decides.
            if (m_fElapsed > 440.0f && o->m_PairEffect.IsVisible() == 0) {
                EndScreen(o);
            }
        }
        // m_fTotal runs on even while the notice holds the popup. The pair must be shifted after
        // the Crossed test above, or the voice event would be missed or repeated.
        m_fPrevious = m_fTotal;
        m_fTotal += dt;
    }

    void Draw() override
    {
        if (m_pNotice != nullptr) {
            DrawNotice();
        }
        CBonusChancePrize::Draw();
        DrawName();
        DrawWindowPicture(m_pOwner);
    }

    // While the info plate idles, the prize's name on its element 4.
    void DrawName()
    {
        CBonusChance* o = m_pOwner;
        // May be null, which is tested together with the clip below. The name waits for the idle
        // clip and goes as soon as the plate starts to leave.
        const SpriteElementValues* e = o->m_PopInfo.GetElementValues(4);
        if (o->m_PopInfo.GetClip() != 2 || e == nullptr || o->m_szPrizeName[0] == '\0') {
            return;
        }
        const int32_t type = o->m_aPrize[0];
        // The shift to the left depends on the prize type: a type 2 prize with the element at x
        // 500 is printed at 461, a type 4 prize at 485.
        const float offset = type == 0 ? -23.0f : type >= 1 && type <= 3 ? -39.0f : type == 4 ? -15.0f : -45.0f;
        ResetPrinterInThisLayer();
        // The helper has put the popup's layer back as the drawing layer; the printer itself is
        // pointed to the same one here.
        FontPrint_SetLayer(DrawLayer_GetCurrentIndex());
        FontPrint_SetPriority(3000);
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(40, 40);
        FontPrint_SetMaxColumns(20);
        FontPrint_SetOverflow(0);
        FontPrint_PrintfF(e->x + offset, e->y, "%s", o->m_szPrizeName);
    }

    // The notice 141 pixels above its own place, in the layer's render state with its flag word
    // as it was before.
    void DrawNotice()
    {
        HyEnv* env = HyGetCurrentEnv();
        const HyAttr* before = nullptr;
        if (env != nullptr) {
            env->UniqueAttr();
            before = env->GetAttr();
        }
        // Kept as a value, since drawing the notice may change the word behind the pointer.
        const uint32_t flags = before != nullptr ? before->m_uFlags : 0;
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, 0.0f, -141.0f, 0.0f);
        m_pNotice->Draw(&m);
        if (before != nullptr) {
            // The attribute is asked for anew after the draw. The old pointer serves only to tell
            // that a flag word was saved, not as the place to write it back.
            env->UniqueAttr();
            if (HyAttr* a = env->GetAttr()) {
                a->SetFlags(0, flags);
            }
        }
    }

    float m_fPrevious = 0.0f;
    float m_fTotal = -1.0f;
    CItemGetCountdown* m_pNotice = nullptr;
    int32_t m_iNoticeRunning = 0;
};

// Last step of a VIP prize. Building it starts the title-get screen, so it must be built once; it
// draws nothing itself and ends the bonus screen when the title-get screen has ended and been
// deleted.
class CBonusChanceWaitTitle : public CBonusChanceStep {
public:
    explicit CBonusChanceWaitTitle(CBonusChance* owner) : CBonusChanceStep(owner) { NickNameGet_Start(); }
    void Update() override
    {
        if (NickNameGet_IsEnd() != 0) {
            NickNameGet_Delete();
            EndScreen(m_pOwner);
        }
    }
    void Draw() override {}
};

class CBonusChanceVipPrize : public CBonusChancePrize {
public:
    CBonusChanceVipPrize(CBonusChance* owner, int32_t box) : CBonusChancePrize(owner, box)
    {
        PlayVoice("system_mirk/700000268.adx", 1126);
        RareSound(owner->m_aPrize[3]);
    }
    void Update() override
    {
        UpdateParts(FrameTimer_GetFrameDelta());
        m_fElapsed += FrameTimer_GetFrameDelta();
        // Closing starts past 240 and the change of step past 320, which leaves 80 frames for the
        // leaving clips. A skip shortens the wait but does not jump the animations, and after 240
        // it is no longer asked for.
        if (m_fElapsed > 240.0f) {
            Close();
        } else if (SkipBar_CheckSkip() != 0) {
            m_fElapsed = 240.0f;
        }
        if (m_fElapsed > 320.0f) {
            // The new step takes over at the start of the screen's next update, before this one
            // could run again, so the title-get screen is started a single time.
            m_pOwner->SetNextStep(new CBonusChanceWaitTitle(m_pOwner));
        }
    }
    void Draw() override
    {
        CBonusChancePrize::Draw();
        DrawWindowPicture(m_pOwner);
    }
};

class CBonusChanceMoneyPrize : public CBonusChancePrize {
public:
    CBonusChanceMoneyPrize(CBonusChance* owner, int32_t box) : CBonusChancePrize(owner, box)
    {
        PlayVoice("system_mirk/700000267.adx", 1125);
        RareSound(owner->m_aPrize[3]);
    }
    void Update() override
    {
        UpdateParts(FrameTimer_GetFrameDelta());
        m_fElapsed += FrameTimer_GetFrameDelta();
        // Same pattern as the VIP popup with other limits: closing past 360, end past 440. A skip
        // sets exactly 360, so the close follows one update later.
        if (m_fElapsed > 360.0f) {
            Close();
        } else if (SkipBar_CheckSkip() != 0) {
            m_fElapsed = 360.0f;
        }
        if (m_fElapsed > 440.0f) {
            EndScreen(m_pOwner);
        }
        // With 1 the cheque's animation advances; during the reveal it was built but held at its
        // first frame.
        m_pOwner->UpdateCheque(1);
    }
    void Draw() override
    {
        CBonusChancePrize::Draw();
        CBonusChance* o = m_pOwner;
        // Like the prize picture, the cheque and its payee vanish together with the window that
        // carries them.
        if (o->m_PopWindow.GetDrawEnable() == 0 || o->m_PopWindow.IsVisible() == 0) {
            return;
        }
        float x = 0.0f, y = 0.0f;
        // Element 11 of the window is the cheque's place. The name and the cheque both use this
        // offset, so they move together.
        if (const SpriteElementValues* v = o->m_PopWindow.GetElementValues(11)) {
            x = v->x;
            y = v->y;
        }
        // The payee on the cheque's element 4: the own player's name.
        if (const SpriteElementValues* e = o->m_Cheque.GetElementValues(4)) {
            const CPlayerData* me = Game_GetMyPlayerData();
            char name[20];
            // At most 16 bytes of the name are taken, which with the end mark fit the 20 of the
            // buffer. Without player data a fixed name stands in.
            std::snprintf(name, sizeof name, "%.16s", me != nullptr ? me->m_ICCardData.m_PlayerStatus.Name : "TOVI");
            ResetPrinterInThisLayer();
            FontPrint_SetFont(1);
            FontPrint_ClearLayer();
            FontPrint_SetSize(30, 30);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(2);
            FontPrint_SetPriority(2000);
            // Black text whose opacity is the top byte of the element's colour, so the name fades
            // with the cheque: 0x80 gives 128 / 255, about 0.5.
            FontPrint_SetColorF(0.0f, 0.0f, 0.0f, float(e->colour >> 24 & 0xFF) / 255.0f);
            FontPrint_Printf(int32_t(x + e->x), int32_t(y + e->y), "%s", name);
        }
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, x, y, 0.0f);
        o->m_Cheque.Draw(&m);
    }
};

// Moves the prize out of the opened box, then chooses the popup by prize type. The popup sprites
// were bound at set-up, so the popup can start at once.
class CBonusChanceReveal : public CBonusChanceStep {
public:
    CBonusChanceReveal(CBonusChance* owner, int32_t box) : CBonusChanceStep(owner), m_iBox(box)
    {
        owner->m_BoxItemPath.SetVisible(1);
        // The path sprite has one clip per box, so the box number is the clip number.
        owner->m_BoxItemPath.SetClip(box);
        owner->m_BoxItemPath.SetFrame(0.0f);
        owner->m_BoxItemPath.SetLoop(0);
    }
    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        UpdateStage(dt);
        CBonusChance* o = m_pOwner;
        if (o->m_aPrize[0] == BONUSCHANCE_MONEY) {
            // Builds the cheque on the first call, before Draw needs it, and does not advance it.
            o->UpdateCheque(0);
        }
        // A type that is neither money nor VIP goes to the item popup, so costume parts and items
        // share it.
        if (o->m_BoxItemPath.IsEnd() != 0 || o->m_BoxItemPath.GetClipLength() < 0) {
            const int32_t type = o->m_aPrize[0];
            if (type == BONUSCHANCE_MONEY) {
                o->SetNextStep(new CBonusChanceMoneyPrize(o, m_iBox));
            } else if (type == BONUSCHANCE_VIP) {
                o->SetNextStep(new CBonusChanceVipPrize(o, m_iBox));
            } else {
                o->SetNextStep(new CBonusChanceItemPrize(o, m_iBox));
            }
        }
        m_fPrevious = m_fTotal;
        m_fTotal += dt;
    }
    // The stage, then the prize on its way out of the box: the box item path's element 2 moves and
    // scales it from the box's place; in the doubles kinds it slides in from the shifted stage.
    void Draw() override
    {
        DrawStage();
        CBonusChance* o = m_pOwner;
        // Box i stands at element 2 * i of the position layout, the same place DrawStage uses. In
        // the doubles kinds this x already contains the shift of -118.
        const SpriteElementValues* p = o->m_BoxPos.GetElementValues(2 * m_iBox);
        const SpriteElementValues* e = o->m_BoxItemPath.GetElementValues(2);
        if (p == nullptr || e == nullptr) {
            return;
        }
        const bool doubles = o->m_iKind == 2 || o->m_iKind == 3;
        // Extra offset in whole pixels: -118 at time 0, -59 at 20 and 0 at 40. It is not limited
        // there, so a longer path goes on to the right: 59 at 60.
        const float s = doubles ? float(int32_t((40.0f - m_fTotal) * -118.0f / 40.0f)) : 0.0f;
        const float x = p->x + e->x + s, y = p->y + e->y;
        if (o->m_aPrize[0] == BONUSCHANCE_MONEY) {
            jbMatrix m;
            jbIdentityMatrix(&m);
            jbTranslateMatrixXYZ(&m, &m, x, y, 0.0f);
            jbScaleMatrix(&m, &m, e->scaleX, e->scaleY, 0.0f);
            o->m_Cheque.Draw(&m);
        } else {
            DrawPrizePicture(o, x, y, e->scaleX, e->scaleY);
        }
    }

    int32_t m_iBox;
    float m_fTotal = 0.0f;
    float m_fPrevious = -1.0f;
};

// Plays the chosen box in two parts: clip 4, which the select step started, then clip 3 with the
// drum roll. The end of clip 3 leads to the reveal.
class CBonusChanceOpen : public CBonusChanceStep {
public:
    CBonusChanceOpen(CBonusChance* owner, int32_t box, float start)
        : CBonusChanceStep(owner), m_iBox(box), m_fStart(start)
    {
    }
    void Update() override
    {
        UpdateStage(FrameTimer_GetFrameDelta());
        CSprite& b = m_pOwner->m_Box[m_iBox];
        if (b.IsEnd() == 0 && b.GetClipLength() >= 0) {
            return;
        }
        if (b.GetClip() == 4) {
            // The start is the frame the box had when it was picked, limited to 60: picked at 35
            // it starts at 35, picked at 100 it starts at 60.
            m_fStart = m_fStart < 60.0f ? m_fStart : 60.0f;
            b.SetClip(3);
            b.SetFrame(m_fStart);
            b.SetLoop(0);
            PlaySe("se/530_drum_roll.adx", 174);
        } else {
            // Cuts the drum roll. It has to come before the next two calls, or it would silence
            // them as well.
            SoundMgr_StopAllSe();
            PlaySe("se/559_drum_attack.adx", 194);
            PlaySe("se/531_box_open.adx", 175);
            m_pOwner->SetNextStep(new CBonusChanceReveal(m_pOwner, m_iBox));
        }
    }
    void Draw() override { DrawStage(); }

    int32_t m_iBox;
    float m_fStart;
};

// Waits for a touch on a box while the timer counts down. One run of the timer's clip is one
// count, so the clip's length sets the pace, not a time kept here.
class CBonusChanceSelect : public CBonusChanceStep {
public:
    explicit CBonusChanceSelect(CBonusChance* owner) : CBonusChanceStep(owner)
    {
        TouchArea_Init(&m_Touch);
        TouchArea_SetGroup(&m_Touch, RowOf(owner->m_iKind).touch);
        owner->m_Timer.SetClip(2);
        owner->m_Timer.SetLoop(0);
        owner->m_Timer.SetFrame(0.0f);
        // The tick for the 10 that the appear step has already put on the timer; Update plays the
        // ticks from 9 on.
        PlaySe("se/count_down1.adx", 388);
    }
    ~CBonusChanceSelect() override
    {
        m_pOwner->m_Timer.SetLoop(0);
        TouchArea_Destroy(&m_Touch);
    }
    void Update() override
    {
        UpdateStage(FrameTimer_GetFrameDelta());
        CSprite& timer = m_pOwner->m_Timer;
        if (timer.IsEnd() != 0 || timer.GetClipLength() < 0) {
            m_iCount -= 1;
            if (m_iCount < 0) {
                // Time is up: box 0 is opened for the player. The return keeps a touch in the same
                // frame from opening a second box.
                Open(0);
                return;
            }
            PlaySe(m_iCount < 4 ? "se/count_down2.adx" : "se/count_down1.adx", m_iCount < 4 ? 389 : 388);
            m_pOwner->SetTimerCount(m_iCount);
            timer.SetFrame(0.0f);
        }
        int32_t id = -1;
        // Box numbers outside 0 to 2 are dropped, because Open uses the number as an index.
        if (TouchArea_HitTest(&m_Touch) != 0 && TouchArea_GetHitId(&m_Touch, "item", &id) != 0 && id >= 0 && id < 3) {
            Open(id);
        }
    }
    void Open(int32_t b)
    {
        CBonusChance* o = m_pOwner;
        // The box's frame is read here because the lines below set it back to 0. It tells the open
        // step where to start clip 3.
        CBonusChanceStep* next = new CBonusChanceOpen(o, b, o->m_Box[b].GetFrame());
        o->m_BoxBase[b].ClearNextClip();
        o->m_BoxBase[b].SetClip(3);
        o->m_BoxBase[b].SetLoop(0);
        o->m_BoxBase[b].SetFrame(0.0f);
        o->m_Box[b].ClearNextClip();
        o->m_Box[b].SetClip(4);
        o->m_Box[b].SetFrame(0.0f);
        o->m_Box[b].SetLoop(0);
        for (int32_t i = 0; i < 3; ++i) {
            // The other two boxes are just marked. UpdateStage sends them off when their idle clip
            // reaches a fitting frame.
            o->m_aBoxLeaving[i] = i != b ? 1 : 0;
        }
        PlaySe("se/20_Kettei.adx", 22);
        // The VIP card is made as soon as the box is chosen, well before the title-get screen
        // starts after the popup.
        if (o->m_aPrize[0] == BONUSCHANCE_VIP) {
            NickNameGet_CreateVipCard(o, 20000, o->m_aPrize[2]);
        }
        // From here BonusChance_IsPrizeShown reports 1, which is before the box has opened or the
        // popup is up.
        o->m_iChosen = 1;
        // The change waits for the next update, so this step is still alive when Open returns to
        // it.
        o->SetNextStep(next);
    }
    void Draw() override { DrawStage(); }

    CTouchArea m_Touch;
    int32_t m_iCount = 10;
};

// Brings the stage in by a timeline. Everything is hidden first, then RunTimeline shows the
// sprites one after the other, and the select step follows.
class CBonusChanceAppear : public CBonusChanceStep {
public:
    explicit CBonusChanceAppear(CBonusChance* owner) : CBonusChanceStep(owner)
    {
        CBonusChance* o = owner;
        for (CSprite* s :
             {&o->m_Background, &o->m_TitleChara, &o->m_Timer, &o->m_BoxBase[0], &o->m_BoxBase[1], &o->m_BoxBase[2],
              &o->m_Box[0], &o->m_Box[1], &o->m_Box[2], &o->m_SuperChara, &o->m_GuideChara}) {
            s->SetVisible(0);
        }
        if (o->m_iKind == 1) {
            PlayVoice("system_mirk/700000161.adx", 1019);
            PlaySe("se/528_super_zin_chance.adx", 172);
        } else if (o->m_iKind == 2) {
            PlayVoice("system_mirk/800000066.adx", 1212);
            PlaySe("se/527_zin_chance.adx", 171);
        } else {
            PlayVoice("system_mirk/700000160.adx", 1018);
            PlaySe("se/527_zin_chance.adx", 171);
        }
    }
    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        UpdateStage(dt);
        const bool super = m_pOwner->m_iKind == 1;
        RunTimeline(super);
        // Tested after the events of this frame. The timer appears 20 frames before the limit in
        // both timelines (85 and 105, 120 and 140).
        if (m_fTotal >= (super ? 140.0f : 105.0f)) {
            m_pOwner->SetNextStep(new CBonusChanceSelect(m_pOwner));
        }
        // m_fPrevious starts at -1 and m_fTotal at 0, so an event at time 0 fires in the first
        // update. A long frame that passes several times fires all of their events.
        m_fPrevious = m_fTotal;
        m_fTotal += dt;
    }
    // Times of the normal timeline; the super one adds 35 (the super character enters at 20).
    void RunTimeline(bool super)
    {
        CBonusChance* o = m_pOwner;
        const float d = super ? 35.0f : 0.0f;
        auto at = [&](float t) { return Crossed(m_fPrevious, m_fTotal, t); };
        if (at(0.0f)) {
            ShowIdle(o->m_Background);
            // The stage was already stepped in this update, before the timeline, so the background
            // gets its values here to be right in its first picture.
            o->m_Background.Evaluate(0);
        }
        if (super && at(20.0f)) {
            ShowIdle(o->m_SuperChara);
        }
        if (at(20.0f + d)) {
            ShowIdle(o->m_TitleChara);
        }
        if (at(25.0f + d)) {
            ShowIdle(o->m_GuideChara);
            o->m_GuideChara.SetLoop(0);
        }
        for (int32_t i = 0; i < 3; ++i) {
            // Normal times: the bases come at 55, 60 and 65, and each box 5 after its own base, at
            // 60, 65 and 70. The super timeline has 90 to 100 and 95 to 105.
            if (at(55.0f + d + 5.0f * float(i))) {
                ShowIdle(o->m_BoxBase[i]);
            }
            if (at(60.0f + d + 5.0f * float(i))) {
                Show(o->m_Box[i]);
                o->m_Box[i].SetLoop(0);
            }
        }
        // Not the common shift of 35: in the normal timeline the sound comes with the first box at
        // 60, in the super one with the first base at 90, 5 before its box.
        if (at(super ? 90.0f : 60.0f)) {
            PlaySe("se/529_box_appear.adx", 173);
        }
        if (at(85.0f + d)) {
            o->m_Timer.SetVisible(1);
            o->SetTimerCount(10);
            o->m_Timer.SetFrame(0.0f);
            o->m_Timer.SetLoop(0);
            o->m_Timer.SetClip(0);
            o->m_Timer.Evaluate(0);
            // The boxes were shown without a following clip; they get their idle clip 2 here.
            // UpdateStage lets a box leave from clip 2, so it has to be queued.
            for (CSprite& b : o->m_Box) {
                b.SetNextClip(2);
            }
        }
    }
    void Draw() override { DrawStage(); }

    float m_fTotal = 0.0f;
    float m_fPrevious = -1.0f;
};

class CBonusChancePairIntro : public CBonusChanceStep {
public:
    explicit CBonusChancePairIntro(CBonusChance* owner) : CBonusChanceStep(owner)
    {
        CSprite& e = owner->m_PairEffect;
        e.SetVisible(1);
        e.SetLoop(0);
        e.SetClip(0);
        e.SetFrame(0.0f);
        e.SetAutoHide(1);
        CChrTrunkMgr_SetMomentumIDSub(8001, -1, 0); // the partner's avatar reacts
    }
    void Update() override
    {
        CSprite& e = m_pOwner->m_PairEffect;
        e.Update(FrameTimer_GetFrameDelta());
        e.Evaluate(0);
        // The appear step starts past frame 40, while the effect may still be running. UpdateStage
        // and DrawStage carry the effect on over the stage. The second test covers a clip that
        // ends earlier and hides itself.
        if (e.GetFrame() > 40.0f || e.IsVisible() == 0) {
            m_pOwner->SetNextStep(new CBonusChanceAppear(m_pOwner));
        }
    }
    void Draw() override { m_pOwner->m_PairEffect.Draw(nullptr); }
};

} // namespace

// Shared by the appear, select, open and reveal steps, and called once per update by each. It
// advances the stage and also carries out what the steps have only marked, such as the leaving
// boxes.
void CBonusChanceStep::UpdateStage(float dt)
{
    CBonusChance* o = m_pOwner;
    for (CSprite* s : {&o->m_Background, &o->m_SuperChara, &o->m_TitleChara, &o->m_Timer, &o->m_GuideChara}) {
        Step(*s, dt);
    }
    for (int32_t i = 0; i < 3; ++i) {
        Step(o->m_BoxBase[i], dt);
        // A base follows its box out. The box is changed in the loop below, so the base starts one
        // update later, and the second test keeps it from being restarted.
        if (o->m_Box[i].GetClip() == 1 && o->m_BoxBase[i].GetClip() != 1) {
            Leave(o->m_BoxBase[i]);
        }
    }
    for (int32_t i = 0; i < 3; ++i) {
        CSprite& b = o->m_Box[i];
        Step(b, dt);
        // A marked box leaves just from its idle clip and past frame 60, so its movement is not
        // cut at an arbitrary frame. Once in clip 1 the test fails, so this happens once.
        if (o->m_aBoxLeaving[i] != 0 && b.GetClip() == 2 && b.GetFrame() > 60.0f) {
            b.SetFrame(0.0f);
            b.SetClip(1);
            b.SetLoop(0);
        }
    }
    Step(o->m_BoxItemPath, dt);
    CBonusChanceCounter& counter = o->m_Counter;
    // The counter is built on the first update that finds it active with a count of at least 1. A
    // count of 0 never shows it.
    if (counter.m_iActive != 0 && counter.m_iShown == 0 && counter.m_iCount >= 1 &&
        DataBankMgr_IsLoaded(o->m_pGroup) != 0) {
        counter.Setup();
        counter.m_iShown = 1;
    }
    if (counter.m_iActive != 0 && counter.m_iShown != 0) {
        for (CSprite* s : {&counter.m_Number, &counter.m_Plate}) {
            s->Evaluate(0);
            if (s->IsEnd() != 0) {
                // The end of the entry clip leads to clip 2, which is started again at each end.
                // The end of clip 1 switches the whole counter off.
                if (s->GetClip() == 0) {
                    s->SetClip(2);
                } else if (s->GetClip() == 1) {
                    counter.m_iActive = 0;
                }
                s->SetFrame(0.0f);
            }
        }
        counter.m_Number.Update(dt);
        counter.m_Plate.Update(dt);
    }
    Step(o->m_PairEffect, dt);
}

void CBonusChanceStep::DrawStage()
{
    CBonusChance* o = m_pOwner;
    for (CSprite* s : {&o->m_Background, &o->m_SuperChara, &o->m_TitleChara, &o->m_Timer}) {
        s->Draw(nullptr);
    }
    // The boxes and bases hold no place of their own: it comes from two position layouts, element
    // 4 * i for a base and 2 * i for a box. A missing element leaves the sprite at the origin.
    for (int32_t i = 0; i < 3; ++i) {
        jbMatrix m;
        jbIdentityMatrix(&m);
        if (const SpriteElementValues* v = o->m_BoxBasePos.GetElementValues(4 * i)) {
            jbTranslateMatrixXYZ(&m, &m, v->x, v->y, 0.0f);
        }
        o->m_BoxBase[i].Draw(&m);
        // Back to identity, or the box would be moved by its base's place as well as its own.
        jbIdentityMatrix(&m);
        if (const SpriteElementValues* v = o->m_BoxPos.GetElementValues(2 * i)) {
            jbTranslateMatrixXYZ(&m, &m, v->x, v->y, 0.0f);
        }
        o->m_Box[i].Draw(&m);
    }
    o->m_GuideChara.Draw(nullptr);
    if (o->m_Counter.m_iActive != 0 && o->m_Counter.m_iShown != 0) {
        o->m_Counter.m_Number.Draw(nullptr);
        o->m_Counter.m_Plate.Draw(nullptr);
    }
    o->m_PairEffect.Draw(nullptr);
}

// Builds the number from the layout's own digit images: it collects the ten cells first, then puts
// them in the places of the count. The bank must be loaded, because Bind looks its parts up there.
void CBonusChanceCounter::Setup()
{
    m_pOwner->Bind(&m_Number, "Wzv3_ZingerChancePrize_ALL", 3982);
    m_pOwner->Bind(&m_Plate, "Wzv3_ZingerChancePrizeBG_ALL", 3996);
    m_Plate.SetClip(3);
    m_Plate.SetFrame(0.0f);
    m_Plate.Evaluate(0);
    // The digits' images as clip 3 shows them in element 5: frame 3 d is digit d (30 is 0).
    SpriteRect digit[10] = {};
    m_Number.SetClip(3);
    for (int32_t i = 1; i <= 10; ++i) {
        m_Number.SetFrame(float(i) * 3.0f);
        m_Number.Evaluate(0);
        if (const SpriteElementValues* e = m_Number.GetElementValues(5)) {
            // The remainder puts the image of step 10 (frame 30) at index 0.
            digit[i % 10] = e->cell;
        }
    }
    m_Number.SetFrame(0.0f);
    m_Number.Evaluate(0);
    // The count into elements 5, 6, ... from its least significant digit up to its most.
    int32_t rest = m_iCount;
    // A count of 307 puts 7 in element 5, 0 in 6 and 3 in 7, then stops. The break comes after the
    // write, so at least one digit is always set, and ten places are enough for an int32_t.
    for (int32_t p = 0; p < 10; ++p) {
        if (SpriteElementValues* e = m_Number.GetElementValues(5 + p)) {
            e->cell = digit[rest % 10];
        }
        rest /= 10;
        if (rest == 0) {
            break;
        }
    }
    for (CSprite* s : {&m_Number, &m_Plate}) {
        s->SetLoop(0);
        s->SetFrame(0.0f);
        s->SetClip(0);
    }
}

CBonusChance::CBonusChance(PnTask* parent, int32_t kind, const int32_t prize[10], int32_t threshold)
    : PnTask(parent), m_iKind(kind), m_iThreshold(threshold), m_Counter(this, threshold)
{
    // Copied because the caller's array is a local of BonusChance_Create and is gone after that
    // call.
    std::memcpy(m_aPrize, prize, sizeof(m_aPrize));
    SkipBar_Close(0);
    m_pGroup = RowOf(kind).group;
    m_pLayout = RowOf(kind).layout;
    // Only asks for the bank. Update does nothing until it is loaded, so no sprite may be bound in
    // this constructor.
    DataBankMgr_ReqLoad(m_pGroup, 0, 0);
}

CBonusChance::~CBonusChance()
{
    // The cache stays alive until here because the prize picture taken from it is drawn right up
    // to the end.
    delete m_pPictureCache;
    delete m_pStep;
    delete m_pNextStep;
    // Not on the screen base: its end is reported only once it is destroyed, not at its kill.
    if (g_pScreen == this) {
        g_pScreen = nullptr;
    }
    DataBankMgr_ReqFree(m_pGroup, 0);
}

// Takes ownership of the step. It is only stored, and Update puts it in place next time, so a
// running step can call this without being destroyed under its own feet. A step still waiting is
// replaced, and null ends the screen.
void CBonusChance::SetNextStep(CBonusChanceStep* step)
{
    delete m_pNextStep;
    m_pNextStep = step;
    if (step == nullptr) {
        m_iEndRequest = 1;
    }
}

void CBonusChance::SetTimerCount(int32_t n)
{
    // Writing the digit cells must not change what the timer is playing, so the clip is noted
    // first and set again afterwards, from frame 0.
    const int32_t clip = m_Timer.GetClip();
    // The tens go into two clips, 4 and 6, and the units into 5: 10 gives 1, 0, 1 and 7 gives 0,
    // 7, 0.
    WzMisc::DrawSpriteCellF(&m_Timer, 4, float(n / 10));
    WzMisc::DrawSpriteCellF(&m_Timer, 5, float(n % 10));
    WzMisc::DrawSpriteCellF(&m_Timer, 6, float(n / 10));
    m_Timer.SetFrame(0.0f);
    m_Timer.SetClip(clip);
}

// Builds the three resource paths and sets the sprite up from them. Texture and bank vary by kind,
// while the PXC name is the same for all, so kind 1 reads
// zinger_chance_super/TEX/Wzv3_ZingerChanceNewSuper with
// zinger_chance_super/PXC/Wzv3_ZingerChanceNew.
void CBonusChance::Bind(CSprite* sprite, const char* part, int32_t priority)
{
    char tex[256], pxc[256], pxa[256];
    std::snprintf(tex, sizeof(tex), "%s/%s/%s", m_pGroup, "TEX", m_pLayout);
    std::snprintf(pxc, sizeof(pxc), "%s/%s/%s", m_pGroup, "PXC", "Wzv3_ZingerChanceNew");
    std::snprintf(pxa, sizeof(pxa), "%s/%s/%s", m_pGroup, "PXA", part);
    // The old elements go first, so a sprite can be bound more than once.
    sprite->ReleaseElements();
    sprite->Setup(DataBankMgr_GetPxc(pxc), DataBankMgr_GetPxa(pxa), DataBankMgr_GetTex(tex), 1, 1.0f, 5000);
    sprite->SetPriority(priority);
}

void CBonusChance::LoadStageLayouts()
{
    Bind(&m_Background, "Wzv3_ZingerChanceBG_ALL", 3996);
    WzMisc::DrawSpriteCellF(&m_Background, 3, m_iKind == 1 ? 1.0f : 0.0f);
    m_Background.SetClip(0);
    m_Background.SetFrame(0.0f);
    Bind(&m_SuperChara, "Wzv3_VL_SuperCharacter_ALL", 3992);
    Bind(&m_TitleChara, m_iKind == 2 ? "Wzv3_Doubles_TitleCharacter_ALL" : "Wzv3_VL_TitleCharacter_ALL", 3986);
    Bind(&m_Timer, "Wzv3_VL_Timer_ALL", 3988);
    Bind(&m_GuideChara, "Wzv3_VL_InstCharacter_ALL", 3980);
    static const char* const kBoxes[3] = {"Wzv3_VL_LotteryBoxNormalBlue_ALL", "Wzv3_VL_LotteryBoxNormalGreen_ALL",
                                          "Wzv3_VL_LotteryBoxNormalRed_ALL"};
    for (int32_t i = 0; i < 3; ++i) {
        Bind(&m_BoxBase[i], "Wzv3_VL_LotteryBoxBaseButton_ALL", 3984);
        Bind(&m_Box[i], kBoxes[i], 3982);
    }
    Bind(&m_BoxPos, "Wzv3_VL_LotteryBox_POS", 3996);
    Bind(&m_BoxBasePos, "Wzv3_VL_LotteryBoxBase_POS", 3996);
    // The two position layouts are evaluated here once and not stepped afterwards; DrawStage reads
    // these values in every frame.
    m_BoxPos.Evaluate(0);
    m_BoxBasePos.Evaluate(0);
    Bind(&m_BoxItemPath, "Wzv3_VL_LotteryBoxItem_ALL", 3978);
    m_BoxItemPath.SetVisible(0);
    if (m_iKind == 2) {
        Bind(&m_PairEffect, "Wzv3_Doubles_PairItemChanceEffect", 3978);
    }
    // Done for all kinds: the item popup takes a hidden effect to mean that there is nothing left
    // to wait for.
    m_PairEffect.SetVisible(0);
    // The doubles kinds have the stage 118 pixels further left. These four sprites take the shift
    // as a matrix; the boxes get a matrix of their own in DrawStage, so for them the position
    // values are changed instead.
    if (m_iKind == 2 || m_iKind == 3) {
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, -118.0f, 0.0f, 0.0f);
        for (CSprite* s : {&m_GuideChara, &m_Timer, &m_TitleChara, &m_Background}) {
            s->SetMatrix(&m);
        }
        for (int32_t i = 0; i < 3; ++i) {
            if (SpriteElementValues* v = m_BoxPos.GetElementValues(2 * i)) {
                v->x -= 118.0f;
            }
            if (SpriteElementValues* v = m_BoxBasePos.GetElementValues(4 * i)) {
                v->x -= 118.0f;
            }
        }
    }
}

void CBonusChance::LoadPrizeLayouts()
{
    const int32_t type = m_aPrize[0];
    const int32_t rarity = m_aPrize[3];
    Bind(&m_PopBackground, "Wzv3_VL_ItemGetBG_ALL", 3996);
    WzMisc::DrawSpriteCellF(&m_PopBackground, 3, type == BONUSCHANCE_MONEY ? 1.0f : 0.0f);
    m_PopBackground.SetClip(0);
    // The rare title is for parts and items of rarity 4 or 5. For all other prizes the sprite is
    // switched off, since it has no layout to draw.
    if ((rarity == 4 || rarity == 5) && type != BONUSCHANCE_VIP && type != BONUSCHANCE_MONEY) {
        Bind(&m_PopRareTitle, rarity == 4 ? "Wzv3_VL_RareTitle_ALL" : "Wzv3_VL_SPRareTitle_ALL", 3974);
    } else {
        m_PopRareTitle.SetVisible(0);
        m_PopRareTitle.SetDrawEnable(0);
    }
    // Kind 2 is tested first and keeps its own title whatever the prize is.
    const char* title = m_iKind == 2                ? "Wzv3_Doubles_ItemGetTitle"
                        : type == BONUSCHANCE_MONEY ? "Wzv3_VL_BonusPrizeGetTitle_ALL"
                        : type == BONUSCHANCE_VIP   ? "Wzv3_VL_VIPCardGetTitle_ALL"
                                                    : "Wzv3_VL_ItemGetTitle_ALL";
    Bind(&m_PopTitle, title, 3972);
    Bind(&m_PopWindow, type == BONUSCHANCE_MONEY ? "Wzv3_VL_CheckWindowEFF_ALL" : "Wzv3_VL_ItemWindowEFF_ALL", 3968);
    Bind(&m_PopRareStars, "Wzv3_VL_ItemInfoRareStar_ALL", 3970);
    WzMisc::DrawSpriteCellF(&m_PopRareStars, 3, float(rarity));
    Bind(&m_PopInfo, "Wzv3_VL_ItemInfo_ALL", 3972);
    WzMisc::DrawSpriteCellF(&m_PopInfo, 3, float(type));
    if (type == BONUSCHANCE_MONEY) {
        // Limited to what four digits can show: 12000 becomes 9999 and a negative amount 0.
        // UpdateCheque depends on this range.
        m_iChequeAmount = m_aPrize[2] < 0 ? 0 : m_aPrize[2] > 9999 ? 9999 : m_aPrize[2];
    }
}

void CBonusChance::UpdateCheque(int32_t advance)
{
    // Built on the first call and not again, and just for kinds 0 and 3.
    if (m_iChequeReady == 0 && (m_iKind == 0 || m_iKind == 3)) {
        m_iChequeReady = 1;
        m_Cheque.SetVisible(1);
        Bind(&m_Cheque, "Wzv3_VL_Check_ALL", 3976);
        // Four digits, least significant first, in clips 1-4; the positions above the amount's
        // leading digit hide elements 9, 11, 12, and the thousands' separator (10) goes with them.
        static const int32_t kHide[4] = {-1, 9, 11, 12};
        int32_t rest = m_iChequeAmount;
        int32_t written = 0;
        for (int32_t p = 0; p < 4; ++p) {
            // The first place is always written, so an amount of 0 shows one 0. With 50 the digits
            // 0 and 5 are written and elements 11 and 12 hidden; with 1250 all four are written
            // and the separator stays.
            if (p > 0 && rest == 0) {
                if (SpriteElementValues* v = m_Cheque.GetElementValues(kHide[p])) {
                    v->hide = 1;
                }
                continue;
            }
            WzMisc::DrawSpriteCellF(&m_Cheque, p + 1, float(rest % 10));
            rest /= 10;
            written += 1;
        }
        if (written < 4) {
            if (SpriteElementValues* v = m_Cheque.GetElementValues(10)) {
                v->hide = 1;
            }
        }
        // Back to the start of the entry clip after the digit cells have been written.
        m_Cheque.SetClip(0);
        m_Cheque.SetLoop(0);
        m_Cheque.SetFrame(0.0f);
    }
    if (advance != 0) {
        m_Cheque.Evaluate(0);
        m_Cheque.Update(FrameTimer_GetFrameDelta());
    }
}

// The prize's name and its picture: a part's thumbnail or the VIP card through a one-slot cache
// from the costume folders, an item's own picture from the catalogue; money has none.
void CBonusChance::PreparePrize()
{
    const int32_t type = m_aPrize[0], id = m_aPrize[1];
    // Items come from the item manager, which is created here if nobody has done so yet. The
    // picture itself is loaded later by UpdatePicture.
    if (type == BONUSCHANCE_ITEM) {
        if (ItemMgr_Get() == nullptr) {
            new_ItemMgr(this);
        }
        ItemMgr_GetItem(&m_PrizeItem, 4, id);
    }
    // The name function takes a whole result, so the prize numbers are copied back into an
    // otherwise zeroed one.
    BonusChanceResult r{};
    std::memcpy(&r.entry, m_aPrize, sizeof(r.entry));
    BonusChance_GetPrizeName(m_szPrizeName, &r);

    // The part kinds of the thumbnail names: 0 costume, 1 accessory, 3 head, 4 hand, 5 glasses.
    char file[256] = "";
    int32_t kind = -1;
    switch (type) {
    case BONUSCHANCE_COSTUME: kind = 0; break;
    case BONUSCHANCE_HEAD: kind = 3; break;
    case BONUSCHANCE_GLASS: kind = 5; break;
    case BONUSCHANCE_HAND: kind = 4; break;
    case BONUSCHANCE_ACCESSORY: kind = 1; break;
    case BONUSCHANCE_VIP: std::snprintf(file, sizeof file, "%s", "zingerchance/get_vipcard.dds"); break;
    // No file name for an item: the flag sends it to the other way of loading, and the empty name
    // ends this function below.
    case BONUSCHANCE_ITEM: m_iItemPicturePending = 1; break;
    default: break;
    }
    // A failed lookup may have left something in the buffer, so it is emptied and the prize goes
    // without a picture.
    if (kind >= 0 && ChrMgr_GetPartTextureName(file, kind, id, 0) <= 0) {
        file[0] = '\0';
    }
    if (file[0] == '\0') {
        return;
    }
    const char* drive = ChrMgr_ResolveCostumeMount(file);
    if (drive == nullptr) {
        return;
    }
    m_pPictureCache = new CResCacheTexture(1, 1);
    m_iPictureSlot = m_pPictureCache->Request(drive, file, 0);
}

// The picture's loads, once a frame until it is there: the cache's slot (a failed one gives the
// cache up), or the prize item's own picture.
void CBonusChance::UpdatePicture()
{
    // Runs until the request is settled. Success sets the slot to -1 and keeps the cache, failure
    // removes the cache; either way this test fails from then on.
    if (m_pPictureCache != nullptr && m_pPrizePicture == nullptr && m_iPictureSlot >= 0) {
        m_pPictureCache->Update();
        const int32_t state = m_pPictureCache->GetState(m_iPictureSlot);
        if (state == RESCACHE_LOADED) {
            m_pPrizePicture = static_cast<HyTexture*>(static_cast<HyBase*>(m_pPictureCache->GetObject(m_iPictureSlot)));
            m_iPictureSlot = -1;
        } else if (state == RESCACHE_FAILED) {
            delete m_pPictureCache;
            m_pPictureCache = nullptr;
        }
    }
    // Tried again in each update until LoadImage reports success.
    if (m_iItemPicturePending == 1 && m_pPrizePicture == nullptr && m_PrizeItem.LoadImage() != 0) {
        m_pPrizePicture = m_PrizeItem.m_pTexture;
        m_iItemPicturePending = 0;
    }
}

// Runs once, when the bank is there. All sprites must be bound before the first step is made,
// because the steps' constructors already set clips and visibility on them.
void CBonusChance::SetupLayouts()
{
    LoadStageLayouts();
    PreparePrize();
    LoadPrizeLayouts();
    if (m_iKind == 2) {
        SetNextStep(new CBonusChancePairIntro(this));
    } else {
        SetNextStep(new CBonusChanceAppear(this));
    }
}

void CBonusChance::Update()
{
    if (DataBankMgr_IsLoaded(m_pGroup) == 0) {
        return;
    }
    if (m_iLayoutsReady == 0) {
        SetupLayouts();
        m_iLayoutsReady = 1;
    }
    // Steps change here, before the update, so a step is never deleted while it runs. The old
    // step's destructor runs after the new one's constructor and must not undo what that has set.
    if (m_pNextStep != nullptr) {
        delete m_pStep;
        m_pStep = m_pNextStep;
        m_pNextStep = nullptr;
    }
    if (m_pStep != nullptr) {
        m_pStep->Update();
    }
    UpdatePicture();
    // Tested last, so the step that asked for the end has finished its update.
    if (m_iEndRequest != 0) {
        Kill();
    }
}

void CBonusChance::Draw()
{
    // Remembered so that whatever draws after this screen finds the layer it had selected.
    const int32_t old = DrawLayer_GetCurrentIndex();
    if (m_pStep != nullptr) {
        HyEnv* env = DrawLayer_Select(62);
        // Kind 1 gets no veil. For the others the stage behind is darkened with black at 150 of
        // 255 (0x96).
        if (m_iKind != 1 && env != nullptr) {
            // The veil blends in draw mode 3 whatever the layer was left in; the layer's mode after.
            env->UniqueAttr();
            const uint8_t mode = env->GetAttr()->m_blendMode;
            env->GetAttr()->m_blendMode = 3;
            Draw2D_FillRect(0, 0, 1024, 768, 0x96000000u, 4200);
            // Asked for again before the mode is put back, so that the write does not reach an
            // attribute the veil's draw may still refer to.
            env->UniqueAttr();
            env->GetAttr()->m_blendMode = mode;
        }
        m_pStep->Draw();
        DrawLayer_Select(old);
    }
}

// Returns 1 just when a screen is already up. A 0 can mean that a screen was created or that no
// result was waiting; BonusChance_IsNone tells the two apart.
int32_t BonusChance_Create(PnTask* parent, int32_t super)
{
    if (g_pScreen != nullptr) {
        return 1;
    }
    CBonusChanceParam* param = BonusChance_GetParam();
    // The super chance has no result waiting, so one is drawn here. The ring is emptied first so
    // that the read below finds this result and not an older one.
    if (super == 1 && param != nullptr) {
        BonusChanceResultRing* ring = param->m_pResultRing;
        ring->Empty();
        BonusChanceResult r{};
        param->Draw(&r.entry, 1);
        r.threshold = 0;
        r.kind = 1;
        BonusChanceResult* slot = ring->NewSlot();
        *slot = r;
        // The prize is granted before the screen exists; the screen only presents it.
        BonusChance_GrantResult(slot);
    }
    // Both indices keep counting up, and the remainder is taken at the access alone. Equal indices
    // mean an empty ring.
    if (param == nullptr || param->m_pResultRing->read >= param->m_pResultRing->write) {
        return 0;
    }
    BonusChanceResultRing* ring = param->m_pResultRing;
    // Taken by value before the read index moves on, as the slot may be filled anew after that.
    const BonusChanceResult r = ring->slots[ring->read % BONUSCHANCE_RING];
    ring->read += 1;
    DebugLog("[BonusChance_Create]kind %d: prize type %d id %d amount %d rare %d", r.kind, r.entry.type, r.entry.id,
             r.entry.amount, r.entry.rare);
    // The entry is passed on as a plain row of ten numbers starting at its type, and the
    // constructor copies it.
    g_pScreen = new CBonusChance(parent, r.kind, &r.entry.type, r.threshold);
    // Each kind adds to its own counter, kinds 0 and 1 sharing one. A kind outside 0 to 3 is not
    // counted.
    if (r.kind == 0 || r.kind == 1) {
        CConfigMgr::IncBonusChanceCounter(1);
    } else if (r.kind == 2) {
        CConfigMgr::IncPairPresentCounter();
    } else if (r.kind == 3) {
        CConfigMgr::IncPairChanceCounter();
    }
    return 0;
}

// Gives 0 when there is no screen, so callers need no test of their own.
int32_t BonusChance_IsPrizeShown() { return g_pScreen != nullptr ? g_pScreen->m_iChosen : 0; }
int32_t BonusChance_IsNone() { return g_pScreen == nullptr ? 1 : 0; }
CBonusChance* BonusChance_GetScreen() { return g_pScreen; }
