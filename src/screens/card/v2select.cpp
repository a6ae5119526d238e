// v2select.cpp -- the card conversion end screen: a message window for 390 frames (closing from
// 360) with the converted card's rank and league, then message box 1_004 and its voice
#include "screens/card/v2select.h"

#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

constexpr char kBank[] = "v2_select";
constexpr int32_t kLayout = 122;
constexpr int32_t kVerUpSprite = 10;
constexpr char kText[] = "ICカードのコンバートが終了しました\n\n\n\n　　　　　よりスタートします";

} // namespace

// The bank is freed as the screen is deleted, not at its kill: its sprite group lets go of the
// bank's sprites in the destructor.
CV2Select::CV2Select(PnTask* parent) : CScreenTask(parent) { DataBankMgr_ReqLoad(kBank, 0, 0); }

CV2Select::~CV2Select()
{
    delete m_pWindow;
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        delete m_pDialog;
    }
    DataBankMgr_ReqFree(kBank, 0);
}

// The window's first frame is the one that finds the bank ready, which counts from 0: its 390th frame
// is the first with more than 388 counted before it. The message box opens as the window is left.
const ScreenPhase<CV2Select> CV2Select::kPhases[2] = {
    {V2SELECT_PHASE_WINDOW, "window", V2SELECT_END_FRAMES - 2.0f, V2SELECT_PHASE_MESSAGE, &CV2Select::ShowWindow,
     nullptr, &CV2Select::OpenMessage},
    {V2SELECT_PHASE_MESSAGE, "message", 0.0f, V2SELECT_PHASE_MESSAGE, &CV2Select::WaitMessage},
};

void CV2Select::Update()
{
    if (m_bReady == 0) {
        // A bank the index does not hold is never loaded: the screen runs without its picture.
        if (DataBankMgr_IsLoaded(kBank) == 0 && DataBankMgr_FindBank(kBank) >= 0) {
            return;
        }
        m_bReady = 1;
        SetUp();
    }
    RunRows(kPhases);
}

void CV2Select::SetUp()
{
    m_Sprites.Create(kLayout);
    const CPlayerData* own = Game_GetMyPlayerData();
    if (CSprite* s = m_Sprites.GetSprite(kVerUpSprite)) {
        s->SetVisible(1);
        s->SetPriority(0);
        s->SetDepth(-1.19f);
        s->SetLoop(0);
        s->SetClip(0);
        s->SetFrame(float(own != nullptr ? own->m_ICCardData.m_PlayerStatus.RankV3 : 0));
        s->Evaluate(1);
        s->SetClip(1);
        s->SetFrame(float(own != nullptr ? own->m_ICCardData.m_PlayerStatus.League : 0));
        s->Evaluate(1);
        s->SetSpeed(0.0f);
    }
    if (m_pWindow == nullptr) {
        m_pWindow = SysWindow_Create({512.0f, 384.0f, -1.2f, 1.0f}, kText);
    }
}

void CV2Select::WaitMessage()
{
    if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
        m_iDone = 1;
    }
}

// The window's steps: its close starts in the frame in which 360 frames have been counted, the
// window's first the one that finds the bank ready (as the window phase's frames, T - 2).
const ScreenPhase<CV2Select> CV2Select::kWindowSteps[2] = {
    {V2SELECT_WINDOW_SHOWN, "shown", V2SELECT_CLOSE_FRAMES - 2.0f, V2SELECT_WINDOW_CLOSING, &CV2Select::WindowShown},
    {V2SELECT_WINDOW_CLOSING, "closing", 0.0f, V2SELECT_WINDOW_CLOSING, &CV2Select::UpdateWindow},
};

// The frame the window's frames end in only leaves it.
void CV2Select::ShowWindow()
{
    if (!RowOver()) {
        RunSteps(kWindowSteps);
    }
}

// The window's last frame up starts its close, before its update.
void CV2Select::WindowShown()
{
    if (StepOver()) {
        SysWindow_StartClose(m_pWindow);
    }
    UpdateWindow();
}

void CV2Select::UpdateWindow()
{
    if (m_pWindow != nullptr) {
        m_pWindow->Update();
        // The figures fade with the window.
        if (CSprite* s = m_Sprites.GetSprite(kVerUpSprite)) {
            s->SetAlpha(m_pWindow->m_fAlpha);
        }
    }
    m_Sprites.UpdateScaled(1.0f);
    m_Sprites.Evaluate();
}

void CV2Select::OpenMessage()
{
    delete m_pWindow;
    m_pWindow = nullptr;
    if (CSprite* s = m_Sprites.GetSprite(kVerUpSprite)) {
        s->SetVisible(0);
    }
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        delete m_pDialog;
    }
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, 1, 4, 3000, nullptr, 0);
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "system_mirk/mirk_100000012.adx", 3, 1377, 512.0f, 0);
}

void CV2Select::Draw()
{
    if (m_bReady == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(64);
    const uint16_t priority = Dialog_RaisePriority();
    if (m_Phase.Phase() == V2SELECT_PHASE_MESSAGE) {
        if (m_pDialog != nullptr) {
            SysDialog_Draw(m_pDialog);
        }
    } else {
        jbMatrix m;
        jbIdentityMatrix(&m);
        const jbVector at = {512.0f, 384.0f, 0.0f};
        jbMatrix placed;
        jbTranslateMatrix(&placed, &m, &at);
        if (CSprite* s = m_Sprites.GetSprite(kVerUpSprite)) {
            s->Draw(&placed);
        }
        if (m_pWindow != nullptr) {
            m_pWindow->Draw();
        }
    }
    DrawLayer_Select(64);
    Dialog_RestorePriority(priority);
    DrawLayer_Select(old);
}

void V2Select_Create(PnTask* parent) { CV2Select::Create(parent); }

int32_t V2Select_IsDone() { return CV2Select::IsDone() ? 1 : 0; }

void V2Select_Kill() { CV2Select::Delete(); }

CV2Select* V2Select_Get() { return CV2Select::Get(); }
