// storefightscene.cpp -- the store fight's waiting and confirmation scene: its sprites, the state
// table from the opening to the closing fade, the count-down with its beeps, the touches, the dialog
// text and the free functions the game flow drives it with
#include "screens/notices/storefight/storefightscene.h"

#include <algorithm>
#include <cstring>

#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowsprites.h"
#include "screens/notices/localevent.h"
#include "screens/notices/storefight.h"

namespace {

// Runs the waiting screen of a store fight, from the opening through the yes/no question to the
// closing fade. The constructor requests two data banks; Update waits for them, builds the sprites
// once, then steps the phase table each frame with the touches and the count-down beside it. The
// table moves on by itself only in part: waiting, yes, no and unmatched repeat until the free
// functions at the end set another phase. The game flow therefore has to poll the waiting flag and
// the answer, open the question and report the match result. m_iLayoutLoaded gates both updating
// and drawing.
constexpr char kBank[] = "storefight", kSelectBank[] = "select";
constexpr char kSheet[] = "Wzv2_StoreFighting";
constexpr char kWaitTouch[] = "storefight/storefight1", kDialogTouch[] = "storefight/storefight2";
constexpr int32_t kLayer = 61, kDraw2Layer = 49;
// Frame counts at 60 per second, so an unanswered question turns into YES after 7 seconds.
constexpr float kAutoYesFrames = 420.0f, kCloseFrames = 20.0f;
constexpr int32_t kAttachElement = 20, kTextElement = 11;
constexpr float kEventShift = 77.0f;

struct SpriteRow {
    const char* anim;
    int32_t clip;
    int32_t priority;
};
// Row i sets up m_Sprites[i], so the order must follow the SFSC_ sprite indices.
const SpriteRow kSprites[SFSC_SPRITES] = {
    {"StoreFighting_Base", 1, 5000},     {"StoreFighting_Button", 2, 4998},        {"StoreFighting_Question", 1, 5000},
    {"StoreFighting_text_00", 1, 5000},  {"StoreFighting_text_01", 0, 5000},       {"StoreFighting_Time", 1, 4998},
    {"Store_support", 2, 4996},          {"StoreFightng_DialogueWindow", 2, 4000}, {"StoreFightng_Button_Yes", 2, 3998},
    {"StoreFightng_Button_NO", 2, 3998},
};

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

void GeneralBar(int32_t command, int32_t value)
{
    const GeneralBarParam p{value};
    App_Links().GeneralBar_SendCommand(1, command, &p);
}

void StopAvatars()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
}

// The waiting time: the six two-player matching times (seconds) less 6.3 s, in frames.
float WaitingFrames()
{
    // Six times of 5 s give 30 - 6.3 = 23.7 s, or 1422 frames. With neither table available the
    // result is negative and the count-down starts already expired.
    float seconds = -0.1f - 1.2f - 5.0f;
    // The local event's table, when there is one, replaces the game parameters entirely.
    const int32_t* local = LocalEventCtrl_IsEventSet(1) != 0 ? LocalEventCtrl_GetMatchingTime2P() : nullptr;
    for (int32_t i = 0; i < 6; ++i) {
        if (local != nullptr) {
            seconds += float(local[i]);
        } else if (g_pGameParam != nullptr) {
            seconds += float(g_pGameParam->PartyJoinTimeOutShop_Tbl[0][i]);
        }
    }
    return seconds * 60.0f;
}

bool StoreEvent() { return LocalEventCtrl_GetStoreEventNo() > 0; }

} // namespace

CStoreFightScene* StoreFightScene_Get() { return CStoreFightScene::Get(); }

CStoreFightScene::CStoreFightScene(PnTask* parent) : CScreenTask(parent)
{
    TouchArea_Init(&m_Touch);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad(kSelectBank, 0, 0);
    // The full time is set only here; StoreFightScene_Restart carries on with what is left.
    m_fCountDown = WaitingFrames();
    TouchArea_SetGroup(&m_Touch, kWaitTouch);
    ScreenFade_Start(1, 2, 8.0f);
    GuideMgr_FadeOut();
}

CStoreFightScene::~CStoreFightScene()
{
    GuideMgr_FadeOut();
    GeneralBar(3, -1);
    StopAvatars();
    // Pairs with the two load requests of the constructor.
    DataBankMgr_ReqFree(kBank, 0);
    DataBankMgr_ReqFree(kSelectBank, 0);
    StoreFightMenu_ShowNamePlate(0, 1, nullptr);
    StoreFightMenu_ShowNamePlate(1, 1, nullptr);
    TouchArea_Destroy(&m_Touch);
}

void CStoreFightScene::LoadLayout()
{
    for (int32_t i = 0; i < SFSC_SPRITES; ++i) {
        FlowSprite_SetUp(&m_Sprites[i], kBank, kSheet, kSprites[i].anim, kSprites[i].clip, kSprites[i].priority);
    }
    // The question and the timer hang on an element of the base sprite and move with its
    // animation.
    m_Sprites[SFSC_QUESTION].AttachTo(&m_Sprites[SFSC_BASE], kAttachElement);
    m_Sprites[SFSC_TIME].AttachTo(&m_Sprites[SFSC_BASE], kAttachElement);
    GeneralBar(1, 7);
    StopAvatars();
    m_iLayoutLoaded = 1;
}

void CStoreFightScene::ShowOpening()
{
    for (int32_t i : {SFSC_BASE, SFSC_QUESTION, SFSC_TEXT0}) {
        FlowSprite_Open(&m_Sprites[i], 0, 1);
    }
    FlowSprite_Open(&m_Sprites[SFSC_BUTTON], 0, 2);
    CSprite& time = m_Sprites[SFSC_TIME];
    time.SetVisible(1);
    time.SetLoop(0);
    // Clip 1 of the timer is read by seconds left, one frame per second, so it is evaluated at the
    // remaining time before the intro clip 0 starts.
    FlowSprite_EvaluateAt(&time, 1, m_fCountDown / 60.0f);
    time.SetClip(0);
    time.SetFrame(0.0f);
    // When clip 0 ends, clip 1 takes over. Update uses that change as the signal to drive the
    // timer by the count-down and to let time run.
    time.SetNextClip(1);
    if (StoreEvent()) {
        CSprite& support = m_Sprites[SFSC_SUPPORT];
        FlowSprite_EvaluateAt(&support, 3, 0.0f);
        FlowSprite_Open(&support, 0, 2);
    }
}

void CStoreFightScene::ShowDocking()
{
    StoreFightMenu_SetPose(1);
    Se("se/Docking.adx", 229);
    // Against a CPU opponent the second text is shown as well, and the button hides itself when
    // its clip is done.
    if (Game_GetRivalPlayerType() == PLAYERTYPE_CPU) {
        FlowSprite_Open(&m_Sprites[SFSC_TEXT1], 0, -1);
        m_Sprites[SFSC_BUTTON].SetAutoHide(1);
    }
    for (int32_t i : {SFSC_BASE, SFSC_QUESTION, SFSC_TEXT0, SFSC_TIME}) {
        FlowSprite_Close(&m_Sprites[i], 2);
    }
    FlowSprite_Close(&m_Sprites[SFSC_BUTTON], 1);
    // The support sprite is opened only during a store event, so it may not be on screen.
    if (m_Sprites[SFSC_SUPPORT].IsVisible()) {
        FlowSprite_Close(&m_Sprites[SFSC_SUPPORT], 1);
    }
}

void CStoreFightScene::CloseDialog()
{
    for (int32_t i : {SFSC_DIALOG, SFSC_YES, SFSC_NO}) {
        // Clip 1 is the closing clip. The answer phases call this every frame, and without the
        // test the closing would restart each time.
        if (m_Sprites[i].GetClip() != 1) {
            FlowSprite_Close(&m_Sprites[i], 1);
        }
    }
    GuideMgr_FadeOut();
}

void CStoreFightScene::HandleTouch()
{
    CSprite& button = m_Sprites[SFSC_BUTTON];
    if (m_Phase.Phase() == SFSC_PHASE_WAITING) {
        // The count-down stays at or below zero, so the clip test keeps the button from being
        // pressed again on each frame. m_iWaiting is not asked here, which lets
        // StoreFightScene_TimeOut press it after waiting was switched off.
        const bool timeUp = m_fCountDown <= 0.0f && button.GetClip() != 3;
        const bool com = m_iWaiting != 0 && TouchArea_HitTest(&m_Touch) != 0 && TouchArea_IsHit(&m_Touch, "com");
        if (timeUp || com) {
            Se("se/20_Kettei.adx", 22);
            FlowSprite_PlayOnce(&button, 3);
            // Stops the beeps and further "com" touches. The phase stays at waiting; the flow
            // learns of it through StoreFightScene_IsWaiting.
            m_iWaiting = 0;
        }
    } else if (m_Phase.Phase() == SFSC_PHASE_ASK && TouchArea_HitTest(&m_Touch) != 0) {
        if (TouchArea_IsHit(&m_Touch, "yes")) {
            ChangePhase(kPhases, SFSC_PHASE_YES); // the ask's leave presses YES, as its time-out does
        } else if (TouchArea_IsHit(&m_Touch, "no")) {
            Se("se/Cancel.adx", 217);
            FlowSprite_PlayOnce(&m_Sprites[SFSC_NO], 3);
            m_iAnswer = 2; // answered before the ask is left: its leave presses no YES
            ChangePhase(kPhases, SFSC_PHASE_NO);
        }
    }
}

// Each phase: the frames it holds, the phase after and what it does as they end (the waiting's
// count-down and touches run beside it). The dialog closes a little after the answer, every frame;
// the match's answer moves the scene on from there.
const ScreenPhase<CStoreFightScene> CStoreFightScene::kPhases[] = {
    {SFSC_PHASE_OPEN, "open", kNextFrame, SFSC_PHASE_OPENING, nullptr, nullptr, &CStoreFightScene::Open},
    {SFSC_PHASE_OPENING, "opening", 10.0f, SFSC_PHASE_WAITING, nullptr, nullptr, &CStoreFightScene::WaitTouches},
    {SFSC_PHASE_WAITING, "waiting", 0.0f, SFSC_PHASE_WAITING, nullptr},
    {SFSC_PHASE_CONFIRM, "confirm", 0.0f, SFSC_PHASE_ASK, &CStoreFightScene::Confirm},
    {SFSC_PHASE_ASK, "ask", kAutoYesFrames, SFSC_PHASE_YES, nullptr, nullptr, &CStoreFightScene::AutoYes},
    {SFSC_PHASE_YES, "yes", kCloseFrames, SFSC_PHASE_YES, &CStoreFightScene::CloseAfterAnswer},
    {SFSC_PHASE_NO, "no", kCloseFrames, SFSC_PHASE_NO, &CStoreFightScene::CloseAfterAnswer},
    {SFSC_PHASE_MATCHED, "matched", kCloseFrames, SFSC_PHASE_DOCKING, nullptr, nullptr, &CStoreFightScene::Matched},
    {SFSC_PHASE_UNMATCHED, "unmatched", kCloseFrames, SFSC_PHASE_UNMATCHED, &CStoreFightScene::CloseAfterAnswer},
    {SFSC_PHASE_DOCKING, "docking", 30.0f, SFSC_PHASE_FADE, nullptr, nullptr, &CStoreFightScene::FadeOut},
    {SFSC_PHASE_FADE, "fade", 60.0f, SFSC_PHASE_FADE, &CStoreFightScene::Fade},
};

void CStoreFightScene::Open()
{
    ShowOpening();
    // Set as the opening starts, but touches are taken only in the waiting phase, ten frames
    // later.
    m_iWaiting = 1;
}

void CStoreFightScene::WaitTouches() { TouchArea_SetGroup(&m_Touch, kWaitTouch); }

void CStoreFightScene::Confirm()
{
    for (int32_t i : {SFSC_DIALOG, SFSC_YES, SFSC_NO}) {
        m_Sprites[i].SetAutoHide(0);
        FlowSprite_Open(&m_Sprites[i], 0, 2);
    }
    GuideMgr_FadeIn(6);
    // Swaps the touch areas to those of the dialog, whose "yes" and "no" HandleTouch asks for
    // while in the ask phase.
    TouchArea_SetGroup(&m_Touch, kDialogTouch);
    GoOn();
}

// No touch in time: YES (the touches answer by themselves, by another way out).
void CStoreFightScene::AutoYes()
{
    // m_iAnswer is 0 while open, 1 for yes and 2 for no. A NO has already stored 2 when the ask is
    // left, so it is not overwritten.
    if (m_iAnswer == 0) {
        Se("se/20_Kettei.adx", 22);
        FlowSprite_PlayOnce(&m_Sprites[SFSC_YES], 3);
        m_iAnswer = 1;
    }
}

void CStoreFightScene::CloseAfterAnswer()
{
    // The hold of 20 frames leaves the pressed button visible before the dialog goes. The phase
    // then waits for StoreFightScene_SetMatchResult.
    if (RowOver()) {
        CloseDialog();
    }
}

void CStoreFightScene::Matched()
{
    // The dialog may still be open here, because a quick match result can leave the yes phase
    // before its 20 frames are over.
    CloseDialog();
    ShowDocking();
    StoreFightMenu_ShowNamePlate(0, 1, nullptr);
    StoreFightMenu_ShowNamePlate(1, 1, nullptr);
}

void CStoreFightScene::FadeOut() { ScreenFade_Start(2, 1, 8.0f); }

void CStoreFightScene::Fade()
{
    if (RowOver()) {
        // Set once the 60 frames are over; the screen fade itself was started as docking ended.
        m_iFinished = 1;
    }
}

void CStoreFightScene::Update()
{
    // No phase runs and no waiting time is used up while the banks load.
    if (!DataBankMgr_IsLoaded(kBank) || !DataBankMgr_IsLoaded(kSelectBank)) {
        return;
    }
    if (m_iLayoutLoaded == 0) {
        LoadLayout();
        // The phases start on the next frame, with all sprites set up.
        return;
    }
    // The phase's frames count after its step and the touches, as the count-down does.
    RunRows(kPhases, [&] {
        for (CSprite& s : m_Sprites) {
            if (&s == &m_Sprites[SFSC_TIME] && s.GetClip() == 1) {
                // The timer is placed rather than played: 90 frames left put it at frame 1.5, so
                // it cannot drift from the count-down.
                s.SetFrame(m_fCountDown / 60.0f);
                s.Evaluate(1);
                continue;
            }
            s.UpdateScaled(1.0f);
            s.Evaluate(0);
        }
        HandleTouch();
    });
    const float dt = FrameTimer_GetFrameDelta();
    // Time runs only while waiting and after the timer's intro, so the question and the docking do
    // not use it up.
    if (m_Phase.Phase() == SFSC_PHASE_WAITING && m_Sprites[SFSC_TIME].GetClip() == 1) {
        m_fCountDown -= dt;
    }
    if (m_iWaiting != 0) {
        const int32_t s = int32_t(m_fCountDown / 60.0f);
        // Beeps once as the whole second falls below m_iNextBeep. With 5 stored, 299 frames left
        // give 4, so count_down1 sounds and 4 is stored; the next beep comes below 240 frames,
        // with count_down2.
        if (s < m_iNextBeep) {
            Se(m_iNextBeep > 4 ? "se/count_down1.adx" : "se/count_down2.adx", m_iNextBeep > 4 ? 388 : 389);
            m_iNextBeep -= 1;
        }
    }
}

void CStoreFightScene::Draw()
{
    if (m_iLayoutLoaded == 0) {
        return;
    }
    // Remembered so that the caller's layer is selected again at the end.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Sprites[SFSC_BASE].Draw(nullptr);
    m_Sprites[SFSC_BUTTON].Draw(nullptr);
    jbMatrix shift;
    jbIdentityMatrix(&shift);
    const jbVector down = {0.0f, kEventShift, 0.0f};
    jbMatrix moved;
    jbTranslateMatrix(&moved, &shift, &down);
    // During a store event the question and the timer are drawn 77 units lower; the other sprites
    // keep their place.
    const jbMatrix* parent = StoreEvent() ? &moved : nullptr;
    m_Sprites[SFSC_QUESTION].Draw(parent);
    m_Sprites[SFSC_TIME].Draw(parent);
    for (int32_t i : {SFSC_TEXT0, SFSC_TEXT1, SFSC_SUPPORT, SFSC_DIALOG, SFSC_YES, SFSC_NO}) {
        m_Sprites[i].Draw(nullptr);
    }
    CSprite& window = m_Sprites[SFSC_DIALOG];
    // The dialog text takes its position and alpha from this element of the window, so it moves
    // and fades with it. Without the element no text is drawn.
    const SpriteElementValues* v = window.GetElementValues(kTextElement);
    if (window.IsVisible() && v != nullptr) {
        FontPrint_Reset();
        FontPrint_SetPriority(window.GetPriority() - 2);
        FontPrint_SetFont(1);
        FontPrint_SetColor(0, 0, 0, int32_t((v->colour >> 24) & 0xFF));
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetMaxColumns(38);
        FontPrint_SetOverflow(0);
        FontPrint_SetSize(40, 40);
        const char* rival = Game_GetRivalPlayerData() != nullptr ? Game_GetRivalName() : nullptr;
        char name[64] = {};
        strncpy(name, rival != nullptr ? rival : "対戦者", sizeof name - 1);
        // Printed through "%s", so a percent sign in a player's name is not taken as a format.
        FontPrint_Printf(v->x, v->y - 24.0f, "%s", name);
        FontPrint_SetSize(34, 34);
        FontPrint_Printf(v->x, v->y + 20.0f, "との対戦でよろしいですか？");
    }
    DrawLayer_Select(old);
}

void CStoreFightScene::Draw2()
{
    if (m_iLayoutLoaded != 0) {
        DrawLayer_Select(kDraw2Layer);
    }
}

// ---- the free functions

void StoreFightScene_Create(PnTask* parent)
{
    if (parent != nullptr) {
        CStoreFightScene::Create(parent);
    }
}

void StoreFightScene_Delete() { CStoreFightScene::Delete(); }

int32_t StoreFightScene_IsReady()
{
    return StoreFightScene_Get() != nullptr ? StoreFightScene_Get()->m_iLayoutLoaded : 0;
}
float StoreFightScene_GetCountDown()
{
    return StoreFightScene_Get() != nullptr ? StoreFightScene_Get()->m_fCountDown : 0.0f;
}
int32_t StoreFightScene_IsWaiting() { return StoreFightScene_Get() != nullptr ? StoreFightScene_Get()->m_iWaiting : 0; }

void StoreFightScene_OpenConfirm()
{
    if (CStoreFightScene* s = StoreFightScene_Get()) {
        // Ends the beeps and the "com" touch before the question opens.
        s->m_iWaiting = 0;
        s->SetState(SFSC_PHASE_CONFIRM);
    }
}

void StoreFightScene_TimeOut()
{
    if (CStoreFightScene* s = StoreFightScene_Get()) {
        // A zero count in the waiting phase makes the next HandleTouch press the button just as a
        // real time-out does.
        s->m_fCountDown = 0.0f;
        s->SetState(SFSC_PHASE_WAITING);
    }
}

int32_t StoreFightScene_GetAnswer() { return StoreFightScene_Get() != nullptr ? StoreFightScene_Get()->m_iAnswer : 0; }

int32_t StoreFightScene_GetMatchingTime()
{
    const float frames = StoreFightScene_GetCountDown();
    // Whole seconds, rounded down: 150 frames give 2. An expired count-down or a missing scene
    // gives 0.
    return frames > 0.0f ? int32_t(frames / 60.0f) : 0;
}

void StoreFightScene_SetMatchResult(int32_t matched)
{
    CStoreFightScene* s = StoreFightScene_Get();
    if (s == nullptr) {
        return;
    }
    // After a NO the result is unmatched whatever the argument says. In phases other than no and
    // yes the call is dropped and not remembered, so it has to come after the answer.
    if (s->m_Phase.Phase() == SFSC_PHASE_NO) {
        s->SetState(SFSC_PHASE_UNMATCHED);
    } else if (s->m_Phase.Phase() == SFSC_PHASE_YES) {
        if (matched != 0) {
            GeneralBar(3, -1);
            s->SetState(SFSC_PHASE_MATCHED);
        } else {
            s->SetState(SFSC_PHASE_UNMATCHED);
        }
    }
}

void StoreFightScene_Restart()
{
    CStoreFightScene* s = StoreFightScene_Get();
    if (s == nullptr) {
        return;
    }
    // Waiting resumes one second shorter instead of starting over: 1200 frames left become 1140.
    // m_iNextBeep is kept too, so beeps already given are not repeated.
    s->m_fCountDown -= 60.0f;
    s->SetState(SFSC_PHASE_OPEN);
    // Makes Update set up the sprites again before the open phase runs, and Draw shows nothing
    // until then.
    s->m_iLayoutLoaded = 0;
    s->m_iFinished = 0;
    s->m_iWaiting = 1;
    s->m_iAnswer = 0;
    TouchArea_SetGroup(&s->m_Touch, kWaitTouch);
}

int32_t StoreFightScene_IsFinished()
{
    return StoreFightScene_Get() != nullptr ? StoreFightScene_Get()->m_iFinished : 0;
}
