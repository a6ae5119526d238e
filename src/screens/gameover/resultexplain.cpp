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

// One row per window: group and button name its touch area, bank is the folder its files lie in,
// anim the animation, and sheet serves for both chart and texture. Kinds 0 to 2 share a touch
// group and differ in the picture alone.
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

// Null for a kind outside 0 to 3; the callers test for it, so such a window has no picture and no
// button but still runs through its states.
const Kind* KindOf(int32_t kind) { return kind >= 0 && kind < 4 ? &kKinds[kind] : nullptr; }

} // namespace

CResultExplain::CResultExplain(PnTask* parent, int32_t kind) : CPhaseTask(parent), m_iKind(kind)
{
    TouchArea_Init(&m_Touch);
    if (const Kind* k = KindOf(kind)) {
        TouchArea_SetGroup(&m_Touch, k->group);
    }
    // The picture is loaded before the first state is entered, because entering it sets a clip on
    // the window.
    Reload();
    Into(RESULTEXPLAIN_OPENING);
}

CResultExplain::~CResultExplain() { TouchArea_Destroy(&m_Touch); }

void CResultExplain::Reload()
{
    const Kind* k = KindOf(m_iKind);
    if (k == nullptr) {
        return;
    }
    // Kind 0 gives v2_gameresult/PXA/1stInfo_Answer for the animation, and PXC and TEX paths
    // ending in Wzv2_1stInfo_Answer.
    char anim[128], chart[128], texture[128];
    std::snprintf(anim, sizeof(anim), "%s/PXA/%s", k->bank, k->anim);
    std::snprintf(chart, sizeof(chart), "%s/PXC/%s", k->bank, k->sheet);
    std::snprintf(texture, sizeof(texture), "%s/TEX/%s", k->bank, k->sheet);
    // The clip in play is handed back in and so survives a reload, though its frame returns to 0.
    // SetupSprite leaves the sprite hidden, hence the SetVisible after it.
    SetupSprite(&m_Window, chart, anim, texture, m_Window.GetClip(), kPriority);
    m_Window.SetVisible(1);
}

void CResultExplain::Into(int32_t state)
{
    // Entering the state already held still runs its entry step: a second Close restarts the
    // closing clip and a second Open replays the sound. ChangePhase is used for a real change
    // only.
    if (state != m_Phase.Phase()) {
        ChangePhase(kStates, state);
    } else if (const ScreenPhase<CResultExplain>* row = Row(kStates, state); row != nullptr && row->enter != nullptr) {
        (this->*(row->enter))();
    }
}

// Clip 0 opens the window, 2 loops while it is shown, 3 answers the decision and 1 closes it. Just
// clip 2 loops; the states using the others wait for IsEnd.
void CResultExplain::Clip(int32_t clip, int32_t loop)
{
    if (KindOf(m_iKind) != nullptr) {
        m_Window.SetClip(clip);
        m_Window.SetFrame(0.0f);
        m_Window.SetLoop(loop);
    }
}

void CResultExplain::Open() { Into(RESULTEXPLAIN_OPENING); }
void CResultExplain::Show() { Into(RESULTEXPLAIN_SHOWN); }
void CResultExplain::Decide() { Into(RESULTEXPLAIN_DECIDED); }
void CResultExplain::Close() { Into(RESULTEXPLAIN_CLOSING); }

void CResultExplain::EnterOpening()
{
    PlaySe("se/Kikon.adx", 294);
    Clip(0, 0);
}
void CResultExplain::EnterShown() { Clip(2, 1); }
void CResultExplain::EnterDecided()
{
    PlaySe("se/20_Kettei.adx", 22);
    Clip(3, 0);
}
void CResultExplain::EnterClosing() { Clip(1, 0); }

void CResultExplain::Update()
{
    if (m_Phase.Phase() == RESULTEXPLAIN_ENDED) {
        return;
    }
    // The clip moves on before the state's step runs, so a step sees the clip's end in the same
    // frame.
    m_Window.Update(FrameTimer_GetFrameDelta());
    m_Window.Evaluate(0);
    RunRows(kStates);
}

// Shown: decided by its button or the skip bar, or once more than 420 frames have passed. The
// others wait for the window's clip to end.
const ScreenPhase<CResultExplain> CResultExplain::kStates[5] = {
    {RESULTEXPLAIN_OPENING, "opening", 0.0f, RESULTEXPLAIN_SHOWN, &CResultExplain::Opening,
     &CResultExplain::EnterOpening},
    {RESULTEXPLAIN_SHOWN, "shown", kShownFrames, RESULTEXPLAIN_DECIDED, &CResultExplain::Showing,
     &CResultExplain::EnterShown},
    {RESULTEXPLAIN_DECIDED, "decided", 0.0f, RESULTEXPLAIN_CLOSING, &CResultExplain::Decided,
     &CResultExplain::EnterDecided},
    {RESULTEXPLAIN_CLOSING, "closing", 0.0f, RESULTEXPLAIN_ENDED, &CResultExplain::Closing,
     &CResultExplain::EnterClosing},
    {RESULTEXPLAIN_ENDED, "ended", 0.0f, RESULTEXPLAIN_ENDED, nullptr},
};

// A window without its picture passes through its states as if each clip had ended.
bool CResultExplain::Ended() const { return m_Window.IsEnd() != 0 || m_Window.GetAnimation() == nullptr; }

void CResultExplain::Opening()
{
    if (Ended()) {
        // The skip bar comes up once the window is fully open, stays through the shown state, and
        // goes when the decided clip has ended.
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        GoOn();
    }
}

void CResultExplain::Showing()
{
    const Kind* k = KindOf(m_iKind);
    // IsHit is asked about this kind's button only after HitTest has found a touch. With no valid
    // kind, the skip bar and the time limit still lead on.
    const bool button = k != nullptr && TouchArea_HitTest(&m_Touch) != 0 && TouchArea_IsHit(&m_Touch, k->button) != 0;
    if (button || SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

void CResultExplain::Decided()
{
    if (Ended()) {
        SkipBar_Close(0);
        GoOn();
    }
}

void CResultExplain::Closing()
{
    if (Ended()) {
        GoOn();
    }
}

void CResultExplain::Draw()
{
    if (m_Phase.Phase() == RESULTEXPLAIN_ENDED) {
        return;
    }
    // The layer selected by the caller is put back after drawing, so later draws are not moved to
    // the result layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    m_Window.Draw(nullptr);
    DrawLayer_Select(old);
}

// Starts the closing and returns at once; the page is not deleted here and reaches its ended state
// when clip 1 is over. Null is accepted.
void ResultExplain_Close(CResultExplain* page)
{
    if (page != nullptr) {
        page->Close();
    }
}
