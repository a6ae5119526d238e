// resultexplain.cpp -- the explanation window result screens pop up over a page: it opens, waits
// for its button, the skip bar or 420 frames, closes and reports state 4
#include <cstdio>

#include "app/frametimer.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"

using namespace gameover;

namespace {

struct Kind {
    const char* group;
    const char* button;
    const char* anim;
    const char* sheet;
    const char* bank;
};
const Kind kKinds[4] = {
    {"gameresult/v2_gameresult", "explain", "1stInfo_Answer", "Wzv2_1stInfo_Answer", "v2_gameresult"},
    {"gameresult/v2_gameresult", "explain", "1stInfo_League", "Wzv2_1stInfo_League", "v2_gameresult"},
    {"gameresult/v2_gameresult", "explain", "1stInfo_GenrePoint", "Wzv2_1stInfo_GenrePoint", "v2_gameresult"},
    {"gameresult/v2_shortcut_button", "EXPLAIN", "TotalResult_Short_First_Window_Explanation",
     "Wzv2_TotalResult_Short_First", "v2_gameresult_easyinfo"},
};
constexpr int32_t kPriority = 3000;
constexpr float kShownFrames = 420.0f;

const Kind* KindOf(int32_t kind) { return kind >= 0 && kind < 4 ? &kKinds[kind] : nullptr; }

} // namespace

CResultExplain::CResultExplain(PnTask* parent, int32_t kind) : PnTask(parent), m_iKind(kind)
{
    TouchArea_Init(&m_Touch);
    if (const Kind* k = KindOf(kind)) {
        TouchArea_SetGroup(&m_Touch, k->group);
    }
    Reload();
    PlaySe("se/Kikon.adx", 294);
    Go(RESULTEXPLAIN_OPENING, 0, 0);
}

CResultExplain::~CResultExplain() { TouchArea_Destroy(&m_Touch); }

void CResultExplain::Reload()
{
    const Kind* k = KindOf(m_iKind);
    if (k == nullptr) {
        return;
    }
    char anim[128], chart[128], texture[128];
    std::snprintf(anim, sizeof(anim), "%s/PXA/%s", k->bank, k->anim);
    std::snprintf(chart, sizeof(chart), "%s/PXC/%s", k->bank, k->sheet);
    std::snprintf(texture, sizeof(texture), "%s/TEX/%s", k->bank, k->sheet);
    SetupSprite(&m_Window, chart, anim, texture, m_Window.GetClip(), kPriority);
    m_Window.SetVisible(1);
}

void CResultExplain::Go(int32_t state, int32_t clip, int32_t loop)
{
    if (state != m_iState) {
        m_fTime = 0.0f;
    }
    m_iState = state;
    if (KindOf(m_iKind) != nullptr) {
        m_Window.SetClip(clip);
        m_Window.SetFrame(0.0f);
        m_Window.SetLoop(loop);
    }
}

void CResultExplain::Open()
{
    PlaySe("se/Kikon.adx", 294);
    Go(RESULTEXPLAIN_OPENING, 0, 0);
}

void CResultExplain::Show() { Go(RESULTEXPLAIN_SHOWN, 2, 1); }

void CResultExplain::Decide()
{
    PlaySe("se/20_Kettei.adx", 22);
    Go(RESULTEXPLAIN_DECIDED, 3, 0);
}

void CResultExplain::Close() { Go(RESULTEXPLAIN_CLOSING, 1, 0); }

void CResultExplain::Update()
{
    if (m_iState == RESULTEXPLAIN_ENDED) {
        return;
    }
    m_Window.Update(FrameTimer_GetFrameDelta());
    m_Window.Evaluate(0);
    RunPhaseRow(this, kStates, m_iState);
    m_fTime += FrameTimer_GetFrameDelta();
}

const ScreenPhase<CResultExplain> CResultExplain::kStates[4] = {
    {RESULTEXPLAIN_OPENING, "opening", 0.0f, RESULTEXPLAIN_SHOWN, &CResultExplain::Opening},
    {RESULTEXPLAIN_SHOWN, "shown", 0.0f, RESULTEXPLAIN_DECIDED, &CResultExplain::Showing},
    {RESULTEXPLAIN_DECIDED, "decided", 0.0f, RESULTEXPLAIN_CLOSING, &CResultExplain::Decided},
    {RESULTEXPLAIN_CLOSING, "closing", 0.0f, RESULTEXPLAIN_ENDED, &CResultExplain::Closing},
};

// A window without its picture passes through its states as if each clip had ended.
bool CResultExplain::Ended() const { return m_Window.IsEnd() != 0 || m_Window.GetAnimation() == nullptr; }

void CResultExplain::Opening()
{
    if (Ended()) {
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        Show();
    }
}

void CResultExplain::Showing()
{
    const Kind* k = KindOf(m_iKind);
    const bool button = k != nullptr && TouchArea_HitTest(&m_Touch) != 0 && TouchArea_IsHit(&m_Touch, k->button) != 0;
    if (button || SkipBar_CheckSkip() != 0 || m_fTime > kShownFrames) {
        Decide();
    }
}

void CResultExplain::Decided()
{
    if (Ended()) {
        SkipBar_Close(0);
        Close();
    }
}

void CResultExplain::Closing()
{
    if (Ended()) {
        m_iState = RESULTEXPLAIN_ENDED;
        m_fTime = 0.0f;
    }
}

void CResultExplain::Draw()
{
    if (m_iState == RESULTEXPLAIN_ENDED) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    m_Window.Draw(nullptr);
    DrawLayer_Select(old);
}

void ResultExplain_Close(CResultExplain* page)
{
    if (page != nullptr) {
        page->Close();
    }
}
