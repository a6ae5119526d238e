// inflation.cpp -- the ordering quiz's point counter
#include "quiz/submgr/inflation.h"

#include <algorithm>

#include "app/misc/draw.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/submgr/internal/subparts.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"

namespace {
constexpr char kBank[] = "quiz_inflation2";
constexpr int32_t kLayer = 61;
constexpr int32_t kPriority = 3998;
constexpr int32_t kMaxShown = 999;
constexpr float kCentreX = 512.0f, kCentreY = 532.0f;
// Clips posed with the digits: units, tens, hundreds; then the non-zero mark.
constexpr int32_t kUnits = 3, kTens = 4, kHundreds = 5, kNonZero = 6;
} // namespace

CInflationSubMgr::CInflationSubMgr(PnTask* parent) : CQuizSubMgr(parent) { SetUp(); }

CQuizSubMgr* CInflationSubMgr::Create(PnTask* parent, int32_t) { return new CInflationSubMgr(parent); }

// Leaves the number hidden; it appears with command 30.
void CInflationSubMgr::SetUp()
{
    subparts::SetupHidden(&m_Number, "quiz_inflation2/PXC/Wz_Quiz_JunbanInfla_Point",
                          "quiz_inflation2/PXA/Quiz_JunbanInfla_PointNumber",
                          "quiz_inflation2/TEX/Wz_Quiz_JunbanInfla_Point", kPriority, 2);
    m_iSetUp = 1;
}

void CInflationSubMgr::Phase1Pre()
{
    // While the bank is not loaded the number is neither advanced nor posed.
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (m_iSetUp) {
        m_Number.UpdateScaled(1.0f);
        m_Number.Evaluate(0);
    } else {
        SetUp();
    }
}

// The growth stops at 10 counts, long before the number does: that reaches its limit of 999 at 200
// counts.
float CInflationSubMgr::Scale() const { return std::clamp(1.0f + 0.1f * float(m_iCounter), 1.0f, 2.0f); }

void CInflationSubMgr::Draw()
{
    if (!m_iSetUp) {
        return;
    }
    DrawLayer_Select(kLayer);
    const float s = Scale();
    jbMatrix m;
    // Scaling by s moves the centre c to s x c; adding c x (1 - s) brings it back, so the number
    // grows in place. At scale 1.3 the translation is (-153.6, -159.6).
    jbMakeTranslationMatrix(&m, kCentreX * (1.0f - s), kCentreY * (1.0f - s), 0.0f);
    m.m[0] = s;
    m.m[5] = s;
    m_Number.Draw(&m);
}

int32_t CInflationSubMgr::Command(int32_t code, int32_t, int32_t)
{
    switch (code) {
    // Changes the counter alone. The digits are posed by command 30, but Draw reads the scale each
    // frame, so a count made while the number is shown enlarges it without changing its digits.
    case 29: m_iCounter++; return 0;
    case 30: {
        subparts::PlaySe("se/keikoku_Stop.adx", 439);
        subparts::PlayVoice("system_mirk/300000185.adx", 310);
        // The limit applies to the shown value; the counter runs on, and query 11 answers it in
        // full.
        const int32_t v = std::clamp(m_iCounter * 5, 0, kMaxShown);
        m_Number.SetVisible(1);
        // Undoes the auto-hide that an earlier hide (31) left on the sprite.
        m_Number.SetAutoHide(0);
        m_Number.ClearNextClip();
        WzMisc::DrawSpriteCell(&m_Number, kUnits, v % 10);
        // Leading zeros are not posed: 5 sets the units alone, 15 the units and tens, and 125
        // gives 5, 12 % 10 = 2 and 1.
        if (v >= 10) {
            WzMisc::DrawSpriteCell(&m_Number, kTens, v / 10 % 10);
        }
        if (v >= 100) {
            WzMisc::DrawSpriteCell(&m_Number, kHundreds, v / 100);
        }
        WzMisc::DrawSpriteCell(&m_Number, kNonZero, m_iCounter != 0 ? 1 : 0);
        // Plays clip 0 with clip 2 queued after it.
        subparts::Play(&m_Number, 0, 2, 0);
        return 0;
    }
    case 31: subparts::PlayOut(&m_Number); return 0;
    default: return -1;
    }
}

int32_t CInflationSubMgr::Query(int32_t code, int32_t, int32_t) { return code == 11 ? m_iCounter : -1; }
