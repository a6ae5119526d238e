// unibutton.cpp -- the embeddable cancel button
#include "displays/widgets/unibutton.h"

#include "app/debuglog.h"
#include "devices/touchpanel.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {
constexpr char kBank[] = "unibutton";
constexpr float kHalf = 60.0f;
// The sprite's data comes from this bank, so Setup, Update and Draw ask here first.
bool Loaded() { return DataBankMgr_IsLoaded(kBank) != 0; }
} // namespace

CUniButton::CUniButton() { jbIdentityMatrix(&m_Matrix); }

// The type is stored only after both checks, so a refused call keeps the old type, priority and
// area. Type 0 is stored but stops before the sprite is touched.
void CUniButton::Setup(int32_t type, int32_t priority)
{
    if (!Loaded()) {
        return;
    }
    if (type > 2) {
        DebugLog("[CUniButton]Button's type is Error:%d", type);
        return;
    }
    m_iType = type;
    if (!Shown()) {
        return;
    }
    m_Sprite.Setup(DataBankMgr_GetPxc("unibutton/PXC/Wz_Button_Cancel"),
                   DataBankMgr_GetPxa("unibutton/PXA/CardModeSelect_CancelButton"),
                   DataBankMgr_GetTex("unibutton/TEX/Wz_Button_Cancel"), 1, 1.0f, 5000);
    m_Sprite.SetNextClip(2);
    m_Sprite.SetFrame(0.0f);
    m_Sprite.SetPriority(priority);
    m_Sprite.Evaluate(0);
    // Stays hidden until Open makes it visible.
    m_Sprite.SetVisible(0);
    UpdateArea();
}

void CUniButton::SetPosition(float x, float y)
{
    jbMakeTranslationMatrix(&m_Matrix, x, y, 0.0f);
    UpdateArea();
}

// Must follow every change of the matrix, since the touch test reads only m_fArea. A centre of
// (500, 500) gives 440 to 560 on both axes.
void CUniButton::UpdateArea()
{
    if (!Shown()) {
        return;
    }
    jbVector at;
    jbGetMatrixTranslation(&at, &m_Matrix);
    m_fArea[0] = at.x - kHalf;
    m_fArea[1] = at.y - kHalf;
    m_fArea[2] = at.x + kHalf;
    m_fArea[3] = at.y + kHalf;
}

void CUniButton::Open()
{
    if (!Shown()) {
        return;
    }
    m_Sprite.SetVisible(1);
    m_Sprite.ClearNextClip();
    m_Sprite.SetAutoHide(0);
    m_Sprite.SetLoop(0);
    m_Sprite.SetClip(4);
    // Clip 4 holds the look: frame 1 for type 1, frame 0 for type 2. It has to be evaluated before
    // the switch to clip 0, or that frame would never be applied.
    m_Sprite.SetFrame(m_iType == 1 ? 1.0f : 0.0f);
    m_Sprite.Evaluate(0);
    m_Sprite.SetClip(0);
    m_Sprite.SetNextClip(2);
    m_Sprite.SetFrame(0.0f);
}

void CUniButton::Close()
{
    if (!Shown()) {
        return;
    }
    m_Sprite.ClearNextClip();
    m_Sprite.SetLoop(0);
    m_Sprite.SetClip(1);
    // Only the leave clip runs with auto-hide on; Open and PressAnimation turn it off again.
    m_Sprite.SetAutoHide(1);
    m_Sprite.SetFrame(0.0f);
}

void CUniButton::PressAnimation()
{
    if (!Shown()) {
        return;
    }
    m_Sprite.ClearNextClip();
    m_Sprite.SetAutoHide(0);
    m_Sprite.SetLoop(0);
    m_Sprite.SetClip(3);
    m_Sprite.SetFrame(0.0f);
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Cancel.adx", 2, 217, 512.0f, 0);
}

// The flag is set even for a button with no look, but PressAnimation then plays nothing. No method
// of the class clears it.
void CUniButton::Press()
{
    m_bPressed = 1;
    PressAnimation();
}

int32_t CUniButton::CheckTouchAnyType()
{
    if (TouchPanel_IsInRectXY(m_fArea[0], m_fArea[1], m_fArea[2], m_fArea[3]) == 0) {
        return 0;
    }
    // A finger held inside over several frames plays the sound once.
    if (m_bPressed == 0) {
        Press();
    }
    return m_bPressed;
}

// The flag keeps the answer at 1 after the finger leaves the square, where CheckTouchAnyType
// returns 0. Reading the flag before or after the call makes no difference, as a fresh press is
// already in the call's result.
int32_t CUniButton::CheckTouch() { return m_iType != 0 ? CheckTouchAnyType() | m_bPressed : m_bPressed; }

void CUniButton::UpdateAlways()
{
    m_Sprite.UpdateScaled(1.0f);
    m_Sprite.Evaluate(0);
}

void CUniButton::Update()
{
    if (Loaded() && m_iType != 0) {
        UpdateAlways();
    }
}

// Skips the bank and type checks that Draw makes, and puts the caller's layer back afterwards.
void CUniButton::DrawAlways()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    if (m_Sprite.IsVisible() != 0) {
        m_Sprite.Draw(&m_Matrix);
    }
    DrawLayer_Select(old);
}

void CUniButton::Draw()
{
    if (Loaded() && m_iType != 0) {
        DrawAlways();
    }
}
