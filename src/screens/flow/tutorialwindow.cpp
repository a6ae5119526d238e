// tutorialwindow.cpp -- the rule window: its five states, their entry set-ups and its line of text
#include "screens/flow/tutorialwindow.h"

#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"

namespace {

// Runs a window that times itself through five states, driven by one table of rows. The
// constructor loads the asset group and runs the first state's set-up. From then on Update walks
// the table: a set-up runs once and only chooses clips, while the two step functions do the
// per-frame work. UpdatePost then moves the clips on and Draw puts them on the window's own layer.
constexpr char kGroup[] = "v2_tutorial";
constexpr int32_t kRow = 91;
constexpr int32_t kLayer = 62;

} // namespace

// Each state: how long it lasts (strictly more than its frames, counted after its step, so the
// first update sees 0 and a later state starts at 1 in the frame of its change), its set-up.
const ScreenPhase<CV2TutorialWindow> CV2TutorialWindow::kStates[] = {
    {TUTWIN_STATE_APPEAR, "appear", 180.0f, TUTWIN_STATE_OPEN, nullptr, &CV2TutorialWindow::Appear},
    {TUTWIN_STATE_OPEN, "open", 40.0f, TUTWIN_STATE_ANNOUNCE, nullptr, &CV2TutorialWindow::Open},
    {TUTWIN_STATE_ANNOUNCE, "announce", 180.0f, TUTWIN_STATE_CLOSE, &CV2TutorialWindow::AnnounceStep,
     &CV2TutorialWindow::Announce},
    {TUTWIN_STATE_CLOSE, "close", 40.0f, TUTWIN_STATE_LEAVE, nullptr, &CV2TutorialWindow::Close},
    {TUTWIN_STATE_LEAVE, "leave", 0.0f, TUTWIN_STATE_LEAVE, &CV2TutorialWindow::LeaveStep, &CV2TutorialWindow::Leave},
};

CV2TutorialWindow::CV2TutorialWindow(PnTask* parent, int32_t startFrame) : CScreenTask(parent)
{
    // The bank is requested and flushed before Create, which builds the sprites from it.
    HoldBank(kGroup);
    DataBankMgr_Flush();
    m_Group.Create(kRow);
    if (CSprite* w = m_Group.GetSprite(0)) {
        // Clip 7 is evaluated once at startFrame while the sprite is visible, as a hidden one
        // evaluates nothing. Its values then stay under clip 0, which plays from frame 0.
        w->SetClip(7);
        w->SetVisible(1);
        w->SetFrame(float(startFrame));
        w->Evaluate(1);
        w->SetClip(0);
        w->SetFrame(0.0f);
    }
    ApplyState();
}

CV2TutorialWindow::~CV2TutorialWindow() { m_Group.Release(); }

void CV2TutorialWindow::SetState(int32_t state) { ChangePhase(kStates, state); }

void CV2TutorialWindow::ApplyState()
{
    // The timer is left alone here, and a state without a row gets no set-up.
    if (const ScreenPhase<CV2TutorialWindow>* row = Row(kStates, m_Phase.Phase())) {
        (this->*(row->enter))();
    }
}

void CV2TutorialWindow::Appear()
{
    if (CSprite* w = m_Group.GetSprite(0); w != nullptr && m_Group.GetSprite(4) != nullptr) {
        w->SetVisible(1);
        w->SetLoop(0);
    }
}

void CV2TutorialWindow::Open()
{
    if (CSprite* w = m_Group.GetSprite(0); w != nullptr && m_Group.GetSprite(4) != nullptr) {
        w->SetClip(3);
        w->SetNextClip(2);
        w->SetFrame(0.0f);
        CameraMgr_SetInset(1, 0, 0);
    }
}

void CV2TutorialWindow::Announce()
{
    if (CSprite* plate = m_Group.GetSprite(4); plate != nullptr && m_Group.GetSprite(0) != nullptr) {
        plate->SetVisible(1);
        plate->SetClip(0);
        plate->SetNextClip(2);
        plate->SetFrame(0.0f);
    }
}

void CV2TutorialWindow::Close()
{
    CSprite* w = m_Group.GetSprite(0);
    CSprite* plate = m_Group.GetSprite(4);
    if (w == nullptr || plate == nullptr) {
        return;
    }
    w->SetClip(4);
    w->SetFrame(0.0f);
    w->SetLoop(0);
    plate->SetClip(1);
    // Announce queued clip 2 behind the plate's opening clip; it is dropped so that closing clip 1
    // is the last.
    plate->ClearNextClip();
    plate->SetFrame(0.0f);
    plate->SetAutoHide(1);
}

void CV2TutorialWindow::Leave()
{
    // The same two-sprite test as in Open, so the inset goes off under the condition that put it
    // on.
    if (CSprite* w = m_Group.GetSprite(0); w != nullptr && m_Group.GetSprite(4) != nullptr) {
        w->SetClip(1);
        w->SetFrame(0.0f);
        w->SetLoop(0);
        w->SetAutoHide(1);
        CameraMgr_SetInset(0, 0, 0);
    }
}

void CV2TutorialWindow::AnnounceStep()
{
    // The font settings are shared, so they are set afresh for each print. The line ends with the
    // state, as nothing else prints it.
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(4996);
    FontPrint_SetLayer(kLayer);
    FontPrint_Printf(512, 620, "%s", "ここで、クイズのルールが説明されます。");
}

void CV2TutorialWindow::LeaveStep()
{
    // The row has no length of its own, so this ends the window. At one frame per update the timer
    // reads 1, 2, ... 60, and the 61st update kills it.
    if (m_Phase.Frames() > 60.0f) {
        Kill();
    }
}

void CV2TutorialWindow::Update() { RunRows(kStates); }

void CV2TutorialWindow::UpdatePost()
{
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

void CV2TutorialWindow::Draw()
{
    // The selected layer is shared, so the caller's is put back.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Group.Draw();
    DrawLayer_Select(old);
}

// A window made while one is up takes its place (the one before goes on by itself).
void TutorialWindow_Create(PnTask* parent, int32_t startFrame) { new CV2TutorialWindow(parent, startFrame); }

void TutorialWindow_Kill() { CV2TutorialWindow::Delete(); }

int32_t TutorialWindow_IsGone() { return CV2TutorialWindow::Get() == nullptr ? 1 : 0; }

// Null once the window has ended by itself, so ask again rather than keep the pointer.
CV2TutorialWindow* TutorialWindow_Get() { return CV2TutorialWindow::Get(); }
