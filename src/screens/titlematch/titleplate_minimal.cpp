// titleplate_minimal.cpp -- the least of the title plate: its title, place and fade, the title's
// number printed where the plate stands
#include "screens/titlematch/titleplate.h"

#include <algorithm>

#include "app/frametimer.h"
#include "render/text/fontprint.h"

namespace {
constexpr float kFadeStep = 0.1f;
}

void CTitlePlate::Init()
{
    m_iTitle = m_iKind = m_iPriority = m_iFade = m_iBlend = 0;
    m_fX = m_fY = m_fAlpha = 0.0f;
    m_fScaleX = m_fScaleY = 1.0f;
}
void CTitlePlate::Release() { m_iTitle = 0; }
void CTitlePlate::Set(int32_t titleId, int32_t kind, int32_t priority, int32_t, int32_t)
{
    m_iTitle = titleId;
    m_iKind = kind;
    m_iPriority = priority;
}
void CTitlePlate::SetPos(float x, float y, float sx, float sy)
{
    m_fX = x;
    m_fY = y;
    m_fScaleX = sx;
    m_fScaleY = sy;
}
void CTitlePlate::FadeIn(int32_t atOnce)
{
    m_iFade = 1;
    if (atOnce != 0) {
        m_fAlpha = 1.0f;
    }
}
void CTitlePlate::FadeOut(int32_t atOnce)
{
    m_iFade = -1;
    if (atOnce != 0) {
        m_fAlpha = 0.0f;
    }
}
void CTitlePlate::Update()
{
    m_fAlpha = std::clamp(m_fAlpha + float(m_iFade) * kFadeStep * FrameTimer_GetFrameDelta(), 0.0f, 1.0f);
}
// Minimal: the plate's picture comes with the title data; its title number stands for it.
void CTitlePlate::Draw()
{
    if (m_iTitle == 0 || m_fAlpha <= 0.0f) {
        return;
    }
    FontPrint_SetPriority(m_iPriority);
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, m_fAlpha);
    FontPrint_PrintfF(m_fX, m_fY, "TITLE %d", m_iTitle);
}
