// tutorialwindow.cpp -- the rule window: its five states, their entry set-ups and its line of text
#include "screens/flow/tutorialwindow.h"

#include "app/frametimer.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"

namespace {

CV2TutorialWindow* g_pWindow = nullptr;

constexpr char kGroup[] = "v2_tutorial";
constexpr int32_t kRow = 91;
constexpr int32_t kLayer = 62;

// How long each state lasts (strictly more than this many frames).
constexpr float kStateFrames[5] = {180.0f, 40.0f, 180.0f, 40.0f, 60.0f};

} // namespace

CV2TutorialWindow::CV2TutorialWindow(PnTask* parent, int32_t startFrame) : PnTask(parent)
{
    g_pWindow = this;
    DataBankMgr_ReqLoad(kGroup, 0, 0);
    DataBankMgr_Flush();
    m_Group.Create(kRow);
    if (CSprite* w = m_Group.GetSprite(0)) {
        w->SetClip(7);
        w->SetVisible(1);
        w->SetFrame(float(startFrame));
        w->Evaluate(1);
        w->SetClip(0);
        w->SetFrame(0.0f);
    }
    m_iState = 0;
    m_fTimer = 0.0f;
    ApplyState();
}

CV2TutorialWindow::~CV2TutorialWindow()
{
    m_Group.Release();
    if (g_pWindow == this) {
        g_pWindow = nullptr;
    }
}

void CV2TutorialWindow::Kill()
{
    if (g_pWindow == this) {
        g_pWindow = nullptr;
    }
    DataBankMgr_ReqFree(kGroup, 0);
    PnTask::Kill();
}

void CV2TutorialWindow::SetState(int32_t state)
{
    m_iState = state;
    m_fTimer = 0.0f;
    ApplyState();
}

void CV2TutorialWindow::ApplyState()
{
    CSprite* w = m_Group.GetSprite(0);
    CSprite* plate = m_Group.GetSprite(4);
    if (w == nullptr || plate == nullptr) {
        return;
    }
    switch (m_iState) {
    case 0:
        w->SetVisible(1);
        w->SetLoop(0);
        break;
    case 1:
        w->SetClip(3);
        w->SetNextClip(2);
        w->SetFrame(0.0f);
        CameraMgr_SetInset(1, 0, 0);
        break;
    case 2:
        plate->SetVisible(1);
        plate->SetClip(0);
        plate->SetNextClip(2);
        plate->SetFrame(0.0f);
        break;
    case 3:
        w->SetClip(4);
        w->SetFrame(0.0f);
        w->SetLoop(0);
        plate->SetClip(1);
        plate->ClearNextClip();
        plate->SetFrame(0.0f);
        plate->SetAutoHide(1);
        break;
    case 4:
        w->SetClip(1);
        w->SetFrame(0.0f);
        w->SetLoop(0);
        w->SetAutoHide(1);
        CameraMgr_SetInset(0, 0, 0);
        break;
    default: break;
    }
}

void CV2TutorialWindow::Update()
{
    if (m_iState < 0 || m_iState > 4) {
        return;
    }
    if (m_iState == 2) {
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(4996);
        FontPrint_SetLayer(kLayer);
        FontPrint_Printf(512, 620, "%s", "ここで、クイズのルールが説明されます。");
    }
    if (m_fTimer > kStateFrames[m_iState]) {
        if (m_iState == 4) {
            Kill();
            return;
        }
        SetState(m_iState + 1);
    }
    m_fTimer += FrameTimer_GetFrameDelta();
}

void CV2TutorialWindow::UpdatePost()
{
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

void CV2TutorialWindow::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Group.Draw();
    DrawLayer_Select(old);
}

void TutorialWindow_Create(PnTask* parent, int32_t startFrame) { new CV2TutorialWindow(parent, startFrame); }

void TutorialWindow_Kill()
{
    if (g_pWindow != nullptr) {
        g_pWindow->Kill();
    }
}

int32_t TutorialWindow_IsGone() { return g_pWindow == nullptr ? 1 : 0; }

CV2TutorialWindow* TutorialWindow_Get() { return g_pWindow; }
