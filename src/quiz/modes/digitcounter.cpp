// digitcounter.cpp -- the explosion layouts' four-digit counter
#include "quiz/modes/digitcounter.h"

#include "graphicscore/jbmatrix.h"

namespace {
constexpr int32_t kLayout = 31;
constexpr int32_t kDigits = 4;
constexpr int32_t kZeroClip = 2; // clip 2 + d shows the digit d
// Index 0 is the units digit, furthest right. Neighbours are 16 apart, but the middle pair is 24
// apart.
constexpr float kOffsets[kDigits] = {28.0f, 12.0f, -12.0f, -28.0f};
} // namespace

void CQuizDigitCounter::Init()
{
    m_Group.Release();
    m_Group.Init();
    m_iVisible = 1;
    m_fAlpha = 0.0f;
}

void CQuizDigitCounter::Create()
{
    m_Group.Create(kLayout);
    // The value and position go straight to the sprites and are not kept, so both must follow the
    // group's Create.
    SetValue(0);
    SetPos(0.0f, 0.0f);
}

void CQuizDigitCounter::SetPos(float x, float y)
{
    for (int32_t i = 0; i < kDigits; i++) {
        CSprite* s = m_Group.GetSprite(i);
        if (s != nullptr) {
            jbMatrix m;
            jbMakeTranslationMatrix(&m, x + kOffsets[i], y, 0.0f);
            s->SetMatrix(&m);
        }
    }
}

void CQuizDigitCounter::SetValue(int32_t value)
{
    if (value < 0) {
        value = 0;
    }
    // Units first, leading zeros included: 1234 sets clips 6, 5, 4, 3 on sprites 0-3. Higher
    // digits are dropped, so 12345 shows 2345.
    for (int32_t i = 0; i < kDigits; i++, value /= 10) {
        CSprite* s = m_Group.GetSprite(i);
        if (s != nullptr) {
            s->SetClip(value % 10 + kZeroClip);
        }
    }
}

void CQuizDigitCounter::Update()
{
    // SetAlpha only stores the value, so a new alpha reaches the digits here, at the next Update.
    for (int32_t i = 0; i < kDigits; i++) {
        CSprite* s = m_Group.GetSprite(i);
        if (s != nullptr) {
            s->SetAlpha(m_fAlpha);
        }
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

void CQuizDigitCounter::Draw()
{
    if (m_iVisible) {
        m_Group.Draw();
    }
}

void CQuizDigitCounter::Release() { m_Group.Release(); }
