// prorankingnotice.cpp -- the promotion notice and the explanation window: their windows, the timed
// sequence with its skip, and the two banks
#include "screens/titlematch/prorankingnotice.h"

#include "app/debuglog.h"
#include "displays/quizscreen/screenhelpers.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/titlematch/weeklyranking_local.h"

namespace {

// Runs the promotion notice or the explanation as a timed sequence of states over one or two
// window sprites. The constructor holds the banks and Load waits for them; after that Update reads
// the skip bar, runs the current state's row and advances the sprites, which Draw then shows. Mode
// 0 with a class above 0 goes through opening, showing, second window in, showing again, second
// out and first out; otherwise showing leads straight to first out. The sequence ends by raising
// m_bEnd and does not remove itself: the caller polls ProRankingExplain_IsEnd and then kills it.
constexpr char kExplainBank[] = "proranking_explain";
constexpr char kLicenceBank[] = "proranking_license";
constexpr int32_t kLayer = 61;
constexpr int32_t kMaxClass = 5;

// Frames each wait lasts (its state's timer counts from the frame after the change).
constexpr float kLoadHold = 15.0f, kOpenFrames = 30.0f, kShowOne = 600.0f, kShowFirst = 500.0f, kShowBoth = 300.0f,
                kSecondOut = 60.0f, kFirstOut = 30.0f;

// Open, close and stay are played over time; the variant clip is a set of still pictures, with the
// frame number as the choice.
enum WindowClip : int32_t { CLIP_OPEN = 0, CLIP_CLOSE = 1, CLIP_STAY = 2, CLIP_VARIANT = 3 };

// Paths into a bank, whose name is the part before the first slash, so that bank has to be loaded
// before SetupWindow looks them up.
struct WindowDef {
    const char* chart;
    const char* anim;
    const char* texture;
    int32_t priority;
};
const WindowDef kLicenceWindows[2] = {
    {"proranking_license/PXC/Wzv3_ProRanking_LT_Next", "proranking_license/PXA/Wzv3_ProRanking_LT_Win01",
     "proranking_license/TEX/Wzv3_ProRanking_LT_Next", 2000},
    {"proranking_license/PXC/Wzv3_ProRanking_LT_Next", "proranking_license/PXA/Wzv3_ProRanking_LT_Win02",
     "proranking_license/TEX/Wzv3_ProRanking_LT_Next", 1980},
};
const WindowDef kExplainWindow = {"proranking_explain/PXC/Wzv3_Weekly_ProRanking_Ex",
                                  "proranking_explain/PXA/Wzv3_Weekly_ProRanking_Ex_Window",
                                  "proranking_explain/TEX/Wzv3_Weekly_ProRanking_Ex", 2000};

constexpr weekly::Cue kPromotionCue = {"se/Extra_Shoukaku.adx", 2, 245};
constexpr weekly::Cue kExplainCue = {"se/Extra_Challenge.adx", 2, 240};
constexpr weekly::Cue kSecondCue = {"se/Kikon.adx", 2, 294};

void Play(const weekly::Cue& cue) { weekly::PlayCue(cue); }

// Leaves the window hidden at frame 0; the state that opens it makes it visible.
void SetupWindow(CSprite* s, const WindowDef& d)
{
    s->Setup(DataBankMgr_GetPxc(d.chart), DataBankMgr_GetPxa(d.anim), DataBankMgr_GetTex(d.texture), 1, 1.0f, 5000);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetSpeed(1.0f);
    s->SetPriority(d.priority);
    s->SetVisible(0);
}

void StartClip(CSprite* s, int32_t clip, int32_t loop)
{
    s->SetClip(clip);
    s->SetLoop(loop);
    s->SetFrame(0.0f);
}

// The clip at its last frame, evaluated.
void EndClip(CSprite* s)
{
    // The length is that of the clip now set, so this has to run before another clip is started.
    s->SetFrame(float(s->GetClipLength()));
    s->Evaluate(0);
}

} // namespace

CProRankingExplain::CProRankingExplain(PnTask* parent, int32_t mode, int32_t value)
    : CScreenTask(parent), m_iMode(mode), m_iValue(value)
{
    // Class 3 in mode 0 gets two windows; class 0, or any class in mode 1, gets one.
    m_bTwoWindows = mode == 0 && value != 0 ? 1 : 0;
    // Load waits for both banks in either mode, so both are held even though mode 1 takes its
    // window from the first alone.
    HoldBank(kExplainBank);
    HoldBank(kLicenceBank);
    SkipBar_Reset();
}

CProRankingExplain::~CProRankingExplain() = default;

// The frame of CLIP_VARIANT to show: in mode 0 the class itself, in mode 1 frame 1 for class 5 and
// frame 0 for 0 to 4.
int32_t CProRankingExplain::Variant() const
{
    if (m_iMode == 0) {
        return m_iValue;
    }
    return m_iValue > 4 ? 1 : 0;
}

void CProRankingExplain::SetupWindows()
{
    if (m_iMode == 0) {
        SetupWindow(&m_Window1, kLicenceWindows[0]);
        SetupWindow(&m_Window2, kLicenceWindows[1]);
    } else {
        // m_Window2 stays without a setup here, so it may be touched only where m_bTwoWindows is
        // set.
        SetupWindow(&m_Window1, kExplainWindow);
    }
}

// Each state: the frames its wait lasts (the state after it then), its step and what it does as it
// is left; the loading state's hold counts from the frame the windows are set up in, the showing
// state's wait and the state after it depend on the windows up.
const ScreenPhase<CProRankingExplain> CProRankingExplain::kStates[] = {
    {PROEXPLAIN_LOADING, "loading", AtFrames(kLoadHold), PROEXPLAIN_OPENING, &CProRankingExplain::Load},
    {PROEXPLAIN_OPENING, "opening", kOpenFrames, PROEXPLAIN_SHOWING, &CProRankingExplain::Open, nullptr,
     &CProRankingExplain::EndFirstClip},
    {PROEXPLAIN_SHOWING, "showing", 0.0f, PROEXPLAIN_SHOWING, &CProRankingExplain::Show},
    {PROEXPLAIN_SECOND_IN, "second window in", kOpenFrames, PROEXPLAIN_SHOWING, &CProRankingExplain::SecondIn, nullptr,
     &CProRankingExplain::EndSecondClip},
    {PROEXPLAIN_SECOND_OUT, "second window out", kSecondOut, PROEXPLAIN_FIRST_OUT, &CProRankingExplain::SecondOut,
     nullptr, &CProRankingExplain::EndSecondClip},
    {PROEXPLAIN_FIRST_OUT, "first window out", kFirstOut, PROEXPLAIN_ENDED, &CProRankingExplain::FirstOut, nullptr,
     &CProRankingExplain::EndFirstClip},
    {PROEXPLAIN_ENDED, "ended", 0.0f, PROEXPLAIN_ENDED, &CProRankingExplain::End},
};

void CProRankingExplain::Update()
{
    // Read once a frame before the states run, and not before Load has opened the bar.
    m_bSkip = m_bActive && SkipBar_CheckSkip();
    RunRows(kStates);
    // The sprites move after the states, so a clip started this frame is already evaluated when it
    // is drawn.
    if (m_bActive) {
        m_Window1.UpdateScaled(1.0f);
        m_Window1.Evaluate(0);
        if (m_bTwoWindows) {
            m_Window2.UpdateScaled(1.0f);
            m_Window2.Evaluate(0);
        }
    }
}

void CProRankingExplain::Load()
{
    if (m_bActive) {
        if (m_bSkip) {
            GoOn();
        }
        return;
    }
    // Entering the state again each frame keeps its timer at the start while the banks load.
    // Without this a slow load would use up the 15 frames and opening would begin with windows not
    // set up.
    ChangePhase(kStates, PROEXPLAIN_LOADING); // the hold has not begun
    if (DataBankMgr_IsLoaded(kExplainBank) && DataBankMgr_IsLoaded(kLicenceBank)) {
        SkipBar_Open(2000, 932.0f, 688.0f);
        SetupWindows();
        m_bActive = 1;
    }
}

void CProRankingExplain::Open()
{
    if (FirstStep()) {
        m_Window1.SetVisible(1);
        // The variant's frame must be evaluated before StartClip replaces clip and frame, or the
        // picture for the class would never be applied.
        m_Window1.SetClip(CLIP_VARIANT);
        m_Window1.SetFrame(float(Variant()));
        m_Window1.Evaluate(0);
        StartClip(&m_Window1, CLIP_OPEN, 0);
        Play(m_iMode == 0 ? kPromotionCue : kExplainCue);
    } else if (Skipped()) {
        // Leaving through the row also runs its leave step, so a skipped opening still jumps to
        // the clip's last frame.
        GoOn();
    }
}

// Entered twice when there are two windows. Whether the second is visible tells the passes apart:
// hidden means wait 500 frames and bring it in, visible means wait 300 and close it.
void CProRankingExplain::Show()
{
    if (FirstStep()) {
        StartClip(&m_Window1, CLIP_STAY, 1);
        if (m_bTwoWindows && m_Window2.IsVisible()) {
            StartClip(&m_Window2, CLIP_STAY, 1);
        }
        return;
    }
    // One window; two with the second still hidden; both up.
    const bool second = m_bTwoWindows && m_Window2.IsVisible();
    const float wait = !m_bTwoWindows ? kShowOne : second ? kShowBoth : kShowFirst;
    const int32_t next = !m_bTwoWindows ? PROEXPLAIN_FIRST_OUT : second ? PROEXPLAIN_SECOND_OUT : PROEXPLAIN_SECOND_IN;
    // The wait is tested here because it varies, while the row has one fixed number. One window
    // stays 601 frames in all: the entry frame and 600 more.
    if (Skipped() || m_Phase.Frames() > wait) {
        ChangePhase(kStates, next);
    }
}

void CProRankingExplain::SecondIn()
{
    if (FirstStep()) {
        // This also steers the next showing state, which takes its shorter wait and the way to
        // closing from this flag.
        m_Window2.SetVisible(1);
        StartClip(&m_Window2, CLIP_OPEN, 0);
        Play(kSecondCue);
    } else if (Skipped()) {
        GoOn();
    }
}

// The window is not hidden afterwards; it rests on the close clip's last frame and goes on being
// drawn.
void CProRankingExplain::SecondOut()
{
    if (FirstStep()) {
        StartClip(&m_Window2, CLIP_CLOSE, 0);
    } else if (Skipped()) {
        GoOn();
    }
}

void CProRankingExplain::FirstOut()
{
    if (FirstStep()) {
        StartClip(&m_Window1, CLIP_CLOSE, 0);
    } else if (Skipped()) {
        GoOn();
    }
}

void CProRankingExplain::EndFirstClip() { EndClip(&m_Window1); }
void CProRankingExplain::EndSecondClip() { EndClip(&m_Window2); }

void CProRankingExplain::End()
{
    if (FirstStep()) {
        SkipBar_Close();
    }
    // Set again each frame until the owner kills the task.
    m_bEnd = 1;
}

void CProRankingExplain::Draw()
{
    // Before Load has finished, the sprites have no chart, animation or texture to draw with.
    if (!m_bActive) {
        return;
    }
    QuizDrawScope layer(kLayer);
    m_Window1.Draw(nullptr);
    if (m_bTwoWindows) {
        m_Window2.Draw(nullptr);
    }
}

CProRankingExplain* ProRankingExplain_Create(PnTask* parent, int32_t mode, int32_t value)
{
    // A second call gets the running screen, and its own mode and value are ignored.
    if (CProRankingExplain* up = CProRankingExplain::Get()) {
        return up;
    }
    // The limit comes before the constructor, which counts any non-zero value as a class with two
    // windows: -1 becomes 0 and opens one, 9 becomes 5 and opens two.
    if (value < 0 || value > kMaxClass) {
        DebugLog("ProRankingExplain: class %d outside 0-%d, shown as %d\n", value, kMaxClass,
                 value < 0 ? 0 : kMaxClass);
        value = value < 0 ? 0 : kMaxClass;
    }
    return CProRankingExplain::Create(parent, mode, value);
}

int32_t ProRankingExplain_IsEnd()
{
    // Answering 1 without an instance lets a caller that waits for the end go on after a kill.
    return CProRankingExplain::Get() != nullptr ? CProRankingExplain::Get()->m_bEnd : 1;
}

void ProRankingExplain_Kill()
{
    if (CProRankingExplain* explain = CProRankingExplain::Get()) {
        explain->Kill();
    }
}

CProRankingExplain* ProRankingExplain_Get() { return CProRankingExplain::Get(); }
