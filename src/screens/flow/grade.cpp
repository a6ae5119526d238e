// grade.cpp -- the grade panel's task: making and unmaking, the per-frame update with its state
// machine (intro 40, count-up 120, grade change 55, idle, closed), sounds, the close, the draw, the
// layout of its 39 sprites, and the two scrolling lists with the slider and the rows
//
// [SECTION] sprite steps   [SECTION] task   [SECTION] layout   [SECTION] lists   [SECTION] free functions
#include "screens/flow/grade.h"

#include <algorithm>
#include <initializer_list>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowsprites.h"
#include "screens/gameover/resultpages.h"

namespace {

// Prefix of the chart, texture and animation paths below; the constructor asks for this bank and
// the destructor frees it, so a path outside it would not be covered by Update's wait.
constexpr char kBank[] = "v2_grade";
constexpr char kTouchGroup[] = "gameresult/v2_grade";
constexpr char kChart[] = "v2_grade/PXC/Wzv2_PlayerData";
constexpr char kTexture[] = "v2_grade/TEX/Wzv2_PlayerData";
constexpr int32_t kLayer = 61;

// The 55 change frames are 15 of row clip 8 and then 40 of clip 9. The intro, count and change
// lengths are used both in kStates and in the step code, so the two stay in agreement through
// these names.
constexpr float kIntroFrames = 40.0f, kCountFrames = 120.0f, kChangeFrames = 55.0f, kRowLoopFrames = 80.0f;
// Frames the closed state must last before Grade_IsClosed answers 1, which leaves the hiding clips
// time on the screen.
constexpr float kClosedFrames = 20.0f;
// A held button repeats when its timer falls below 0. At one frame per update, the first repeat
// comes 41 updates after the press (40 down to -1) and the later ones 9 updates apart (8 down to
// -1).
constexpr float kRepeatFirst = 40.0f, kRepeatNext = 8.0f, kDragStep = 5.0f;
constexpr uint32_t kGraphColour = 0xFFFFF947u;

constexpr char kCountSe[] = "se/Timer_Count.adx", kCountEndSe[] = "se/Timer_Count_End.adx";
constexpr char kButtonSe[] = "se/19_Sentaku_Touch.adx";
// The overall-grade sound of each top new grade 1-5 (C ... SS) and its volume-table column.
const struct {
    const char* path;
    int32_t column;
} kOverallSe[6] = {
    {nullptr, 0},           {"se/sogo_c.adx", 503}, {"se/sogo_b.adx", 502},
    {"se/sogo_a.adx", 501}, {"se/sogo_s.adx", 504}, {"se/sogo_ss.adx", 505},
};

// Each sprite's cell animation, the background element it hangs on (-1 none) and its priority
// below the base.
struct SpriteDef {
    const char* anim;
    int32_t element;
    int32_t below;
};
// The background's animation; its numbered elements are the anchor points for the other sprites,
// so the element numbers in this block belong to this animation.
constexpr char kAnimBg[] = "v2_grade/PXA/Wzv2_PlayerData_ListBG_All";
// Indexed by sprite number: LoadLayout reads kDefs[i] for m_Sprites[i], so the order must follow
// the GRADE_ constants. The slider's thumb has element -1 because PlaceThumb moves it by matrix.
// The graph's indicators and labels take their element from the column's rank instead.
const SpriteDef kDefs[GRADE_SPRITES] = {
    {"v2_grade/PXA/Wzv2_PlayerData_AverageList_Bar_All", 95, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_AverageList_Bar_All", 96, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_AverageList_Bar_All", 97, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_AverageList_Bar_All", 98, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_Bar_All", 104, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_Bar_All", 105, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_Bar_All", 106, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_Bar_All", 107, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_RankingList_Bar_All", 100, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_RankingList_Bar_All", 101, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_RankingList_Bar_All", 102, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_RankingList_Value_01", 116, 2},
    {"v2_grade/PXA/Wzv2_PlayerData_RankingList_Value_02", 117, 2},
    {"v2_grade/PXA/Wzv2_PlayerData_Button_Down", 115, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_Button_Up", 114, 2},
    {"v2_grade/PXA/Wzv2_PlayerData_AverageList_Bar_All_Slider_Indicator", -1, 4},
    {"v2_grade/PXA/Wzv2_PlayerData_SliderButton_Down", 110, 6},
    {"v2_grade/PXA/Wzv2_PlayerData_SliderButton_Up", 109, 2},
};
constexpr char kAnimIndicator[] = "v2_grade/PXA/Wzv2_PlayerData_Brandnew10Rank_Indicator";
constexpr char kAnimLabel[] = "v2_grade/PXA/Wzv2_PlayerData_Brandnew10Rank_Info";
constexpr int32_t kIndicatorBelow = 8, kLabelBelow = 10;
// The two ends of the thumb's travel, read from the background as matrices.
constexpr int32_t kTrackStartElement = 111, kTrackEndElement = 112;

// ---- [SECTION] sprite steps

void EvalClips(CSprite* s, const GradeClipFrame* clips, int32_t n)
{
    // The digit helpers return how many entries they filled. They are called within the argument
    // list, so the buffer is full before this loop reads it.
    for (int32_t i = 0; i < n; ++i) {
        FlowSprite_EvaluateAt(s, clips[i].clip, float(clips[i].frame));
    }
}

// Shown, no queued clip, no hiding, clip c once from frame 0, then the queued clip q (looping).
void StartClip(CSprite* s, int32_t c, int32_t q)
{
    s->SetVisible(1);
    s->ClearNextClip();
    // Undoes the hiding flag PlayClipOnce leaves behind; without this a panel started again after
    // a close would vanish at the end of its opening clip.
    s->SetAutoHide(0);
    s->SetLoop(0);
    FlowSprite_EvaluateAt(s, c, 0.0f);
    s->SetNextClip(q);
    s->SetNextClipLoop(1);
}

// Clip c once from frame 0, hiding at its end.
void PlayClipOnce(CSprite* s, int32_t c)
{
    // Drops the looping clip StartClip queued, which would otherwise follow the closing clip.
    s->ClearNextClip();
    s->SetAutoHide(1);
    s->SetLoop(0);
    FlowSprite_EvaluateAt(s, c, 0.0f);
}

// Clip c from frame 0 with clip q queued to loop (the buttons' pressed and released looks).
void PlayThen(CSprite* s, int32_t c, int32_t q)
{
    // Visibility and the hiding flag are left as they are, so an arrow hidden because its list
    // fits stays hidden when its look changes.
    s->ClearNextClip();
    s->SetLoop(0);
    FlowSprite_EvaluateAt(s, c, 0.0f);
    s->SetNextClip(q);
    s->SetNextClipLoop(1);
}

void Advance(CSprite* s)
{
    s->UpdateScaled(1.0f);
    s->Evaluate(0);
}

// The graph point of column c at rank index r: element 122 + 4c - r of the background.
int32_t GraphPoint(int32_t c, int32_t r) { return 122 + 4 * c - r; }

// Count-up of one value: from before to now in 120 frames, at least 0.005 a frame.
float CountUp(float before, float now, float t)
{
    // Example: 2.00 to 2.30 would be 0.0025 a frame, so the step is raised to 0.005 and the value
    // arrives after about 60 frames instead of 120. Equal values get a positive step and are cut
    // to the target at once.
    float step = (now - before) / kCountFrames;
    if (step > -0.005f && step < 0.005f) {
        step = step >= 0.0f ? 0.005f : -0.005f;
    }
    // Worked out from the elapsed frames, not summed up, so a row scrolled into view in mid-count
    // shows the right value. The cut against now keeps the raised step from running past the
    // target in either direction.
    const float v = before + t * step;
    return step >= 0.0f ? (v < now ? v : now) : (v > now ? v : now);
}

} // namespace

// ---- [SECTION] task

CV2Grade::CV2Grade(PnTask* parent, int32_t mode, int32_t basePriority) : CScreenTask(parent)
{
    // Start calls PlaceThumb, which reads the track matrices, possibly before the bank is in and
    // LoadLayout has filled them; identity gives it defined values until then.
    jbIdentityMatrix(&m_TrackStart);
    jbIdentityMatrix(&m_TrackEnd);
    jbIdentityMatrix(&m_ThumbMatrix);
    TouchArea_Init(&m_TouchArea);
    // Only a request: Update polls for the bank and builds nothing before it is loaded.
    DataBankMgr_ReqLoad(kBank, 0, 0);
    TouchArea_SetGroup(&m_TouchArea, kTouchGroup);
    // Only the low byte counts. Mode 0 waits for Start, mode 1 runs as soon as the bank is there
    // and has the count's sound and the marked place bar.
    m_iMode = mode & 0xFF;
    m_iBasePriority = basePriority;
    for (int32_t c = 0; c < GRADE_GRAPH_COLUMNS; ++c) {
        // -1 stands for no mark; ShowAll leaves such a column's label hidden.
        m_iGraphMark[c] = -1;
    }
    Collect();
    EnterCounted(kStates, GRADE_STATE_INTRO); // the result panel's intro counts from here
}

// Gives back the constructor's bank request and touch area. In mode 1 the count's port is stopped
// as well, because the panel can be deleted while the count still sounds.
CV2Grade::~CV2Grade()
{
    DataBankMgr_ReqFree(kBank, 0);
    if (m_iMode == 1) {
        SoundMgr_StopPort(m_iCountPort);
    }
    TouchArea_Destroy(&m_TouchArea);
}

// Takes the panel back to the first frame of its intro with both lists at the top. Clearing
// m_iInitialised makes the next Update show everything again, while the built layout and the
// collected values are kept. A close asked for earlier is dropped here.
void CV2Grade::Start()
{
    m_iStarted = 1;
    EnterCounted(kStates, GRADE_STATE_INTRO);
    m_fStateTimer = 0.0f;
    m_fRowLoopTimer = 0.0f;
    m_iTop4P = m_iTop2P = 0;
    m_fSliderPos = 0.0f;
    PlaceThumb(0.0f);
    m_fGraphFade = 0.0f;
    // Direction of the graph lines' fade: 0 grows them, 1 holds, 2 shrinks them. HideAll sets 2,
    // and Draw sets 1 when either end is reached.
    m_iGraphFadeDir = 0;
    m_iInitialised = 0;
    m_iCloseRequested = 0;
    m_fCloseDelay = 0.0f;
}

// Runs in a fixed order: bank, layout, wait for Start, first showing, then input before animation
// in every later frame. Input refreshes the rows with their resting values and the animation then
// writes the counted values over them, so swapping the two would hide the count-up.
void CV2Grade::Update()
{
    // The state and its timer stay as the give-up below left them, so Grade_IsClosed keeps
    // answering 1.
    if (m_iGaveUp) {
        return;
    }
    if (!DataBankMgr_IsLoaded(kBank)) {
        // A bank that never comes is given up after the limit: the panel closes without showing.
        m_fBankWait += FrameTimer_GetFrameDelta();
        if (m_fBankWait > GRADE_BANK_LIMIT_FRAMES) {
            DebugLog("[CV2Grade] bank %s not loaded after %d frames: closing", kBank, int32_t(GRADE_BANK_LIMIT_FRAMES));
            m_iGaveUp = 1;
            ChangePhase(kStates, GRADE_STATE_CLOSED);
            // UpdateAnimation no longer runs after the give-up, so the timer is set straight to
            // the closed length; otherwise a caller waiting on Grade_IsClosed would wait without
            // end.
            m_fStateTimer = kClosedFrames;
        }
        return;
    }
    // Built before the wait for Start, so that a mode 0 panel can appear in the first Update after
    // it.
    if (!m_iLayoutBuilt) {
        LoadLayout();
    }
    if (m_iMode == 0 && !m_iStarted) {
        return;
    }
    // The first frame only shows the panel: no time is added to the state timer and no touch is
    // read.
    if (!m_iInitialised) {
        ShowAll();
        RefreshRows4P();
        RefreshRows2P();
        ComputeCountUp();
        m_iInitialised = 1;
    } else {
        // A closing panel takes no touches; this also keeps the row refresh from overwriting rows
        // that are playing their closing clip.
        if (m_Phase.Phase() != GRADE_STATE_CLOSED) {
            UpdateInput();
        }
        UpdateAnimation();
    }
    // The delay runs down only once the panel is shown; a request made while the bank loads waits
    // here. A delay of 0 closes in this same Update, and 5 at one frame per update closes in the
    // fifth.
    if (m_iCloseRequested) {
        m_fCloseDelay -= FrameTimer_GetFrameDelta();
        if (m_fCloseDelay <= 0.0f) {
            HideAll();
            m_iCloseRequested = 0;
            // Grade_IsClosed measures the closed state by this timer, so it must begin at 0
            // together with the hiding clips.
            m_fStateTimer = 0.0f;
            ChangePhase(kStates, GRADE_STATE_CLOSED);
        }
    }
}

// Finds the longest count-up among the records and the highest newly reached grade. Both record
// kinds are read in full, not just the rows in view, so the sounds also cover changes that are
// scrolled out of sight.
void CV2Grade::ComputeCountUp()
{
    float length = 0.0f;
    for (const CGradeStat2P& r : m_Stat2P) {
        // Only entry kind 1 is counted, the same test the rows use.
        if (r.m_iEntryKind != 1) {
            continue;
        }
        if (r.m_iTrend != 0) {
            const float d = r.m_fRateNow - r.m_fRateBefore;
            length = std::max(length, d < 0.0f ? -d : d);
        }
        // Separate from the trend test above: a changed grade is noted even where the value itself
        // has no trend.
        if (r.m_iGradeChanged && r.m_iGradeNow > m_uTopNewGrade) {
            m_uTopNewGrade = uint8_t(r.m_iGradeNow);
        }
    }
    for (const CGradeStat4P& r : m_Stat4P) {
        if (r.m_iEntryKind != 1) {
            continue;
        }
        if (r.m_iTrend != 0) {
            const float d = r.m_fAverageNow - r.m_fAverageBefore;
            length = std::max(length, d < 0.0f ? -d : d);
        }
        if (r.m_iGradeChanged && r.m_iGradeNow > m_uTopNewGrade) {
            m_uTopNewGrade = uint8_t(r.m_iGradeNow);
        }
    }
    // 0.005 is CountUp's smallest step, so this is when the largest change arrives. A change of
    // 0.3 takes about 60 frames; one of 1.2 would take 240 and is capped at 120, where CountUp
    // takes a larger step instead.
    m_fCountUpLength = std::min(kCountFrames, length / 0.005f);
    if (m_fCountUpLength == 0.0f) {
        // With nothing to count, neither the count's sound nor its end sound is played; the new
        // grade's sound does not depend on this flag.
        m_iChangeSound = 0;
    }
}

void CV2Grade::UpdateAnimation()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fStateTimer += dt;
    // A timed state's end is taken up in the frame after its frames have passed, before the rest of
    // that frame: its rows and sprites show the state after.
    const ScreenPhase<CV2Grade>* row = FindPhaseRow(kStates, m_Phase.Phase());
    // The show and closed states name themselves as next, so they do not end by time: the panel
    // leaves the show state by a close request or a new Start.
    if (row != nullptr && row->next != row->phase && m_Phase.Frames() > row->frames) {
        // Reset along with the change so that the new state's step and the row code below see 0 in
        // this frame, not the old state's count.
        m_fStateTimer = 0.0f;
        ChangePhase(kStates, row->next);
    }
    Advance(&m_Background);
    for (int32_t i : {GRADE_LIST_DOWN, GRADE_LIST_UP, GRADE_SLIDER_DOWN, GRADE_SLIDER_UP, GRADE_THUMB, GRADE_AVERAGE,
                      GRADE_FINALRATE}) {
        Advance(&m_Sprites[i]);
    }
    for (int32_t k = 0; k < 4; ++k) {
        Advance(&m_Sprites[GRADE_PLACEBAR + k]);
    }
    // The graph's columns run from m_iGraphFirst up to but not including m_iGraphEnd; sprites of
    // the other columns were not set up.
    for (int32_t c = m_iGraphFirst; c < m_iGraphEnd; ++c) {
        Advance(&m_Sprites[GRADE_INDICATOR + c]);
        Advance(&m_Sprites[GRADE_LABEL + c]);
    }
    for (int32_t i = 0; i < GRADE_ROWS_4P + GRADE_ROWS_2P; ++i) {
        // One running number over both lists: the first GRADE_ROWS_4P values are four-player rows,
        // the rest two-player rows counted from 0 again.
        CSprite* row = &m_Sprites[i < GRADE_ROWS_4P ? GRADE_ROW4P + i : GRADE_ROW2P + i - GRADE_ROWS_4P];
        if (m_Phase.Phase() == GRADE_STATE_CLOSED) {
            // On closing, the rows run their own clip so that the hiding one set by HideAll plays
            // to its end.
            Advance(row);
        } else {
            // While open, the rows take their loop frame from one shared timer and so move in
            // step, including rows refreshed by scrolling. The timer moves only in the show state;
            // before that they stand at frame 0 of clip 2.
            FlowSprite_EvaluateAt(row, 2, m_fRowLoopTimer);
        }
    }
    // The state's step goes first and the count-up last, because the count-up overwrites digits
    // the refresh wrote earlier in the frame.
    RunRows(kStates);
    CountUpRows2P();
    CountUpRows4P();
}

// Each state's frames, counted from the frame that takes it up (that frame's step sees 0; the
// intro's from its start, whose frame shows the panel first), and its step.
const ScreenPhase<CV2Grade> CV2Grade::kStates[] = {
    {GRADE_STATE_INTRO, "intro", kIntroFrames, GRADE_STATE_COUNT, &CV2Grade::Intro},
    {GRADE_STATE_COUNT, "count", kCountFrames, GRADE_STATE_CHANGE, &CV2Grade::CountStep},
    {GRADE_STATE_CHANGE, "change", kChangeFrames, GRADE_STATE_SHOW, nullptr},
    {GRADE_STATE_SHOW, "show", 0.0f, GRADE_STATE_SHOW, &CV2Grade::RowLoop},
    {GRADE_STATE_CLOSED, "closed", 0.0f, GRADE_STATE_CLOSED, nullptr},
};

// After the intro the graph's indicator and the count's sound start (the result panel's mode).
void CV2Grade::Intro()
{
    // The step is called in each intro frame but acts only when the state timer has reached 40.
    if (m_fStateTimer < kIntroFrames) {
        return;
    }
    if (m_iMode != 1) {
        return;
    }
    // Column 0 exists only when the graph has columns. Its indicator changes to the looping clip 4
    // here; the others stay on the clip ShowAll queued.
    if (m_iGraphEnd > 0) {
        CSprite* ind = &m_Sprites[GRADE_INDICATOR];
        ind->SetLoop(1);
        FlowSprite_EvaluateAt(ind, 4, 0.0f);
    }
    if (m_iChangeSound) {
        // The port is taken once and kept, because CountStep and the destructor stop the sound
        // through the same number.
        if (m_iCountPort == -1) {
            m_iCountPort = SoundMgr_GetPortSe();
        }
        SoundMgr_PlayPort(m_iCountPort, kCountSe, 2, 349, 512.0f, 0);
    }
}

// The count's end sound and the best new grade's once the count-up is through.
void CV2Grade::CountStep()
{
    // This can come well before the state's 120 frames are over: a largest change of 0.3 ends the
    // sound at about frame 60. The condition stays true afterwards, so the flag keeps the sounds
    // to one playing.
    if (m_fStateTimer >= m_fCountUpLength && !m_iEndSoundPlayed) {
        m_iEndSoundPlayed = 1;
        if (m_iChangeSound) {
            SoundMgr_StopPort(m_iCountPort);
            SoundMgr_PlayPort(m_iCountPort, kCountEndSe, 2, 350, 512.0f, 0);
        }
        // Entry 0 of the table has no path and the table ends at 5; this range keeps the index on
        // entries with a sound.
        if (m_uTopNewGrade >= 1 && m_uTopNewGrade <= 5) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), kOverallSe[m_uTopNewGrade].path, 2,
                              kOverallSe[m_uTopNewGrade].column, 512.0f, 0);
        }
    }
}

void CV2Grade::RowLoop()
{
    m_fRowLoopTimer += FrameTimer_GetFrameDelta();
    // The timer is set back to 0 and any remainder is dropped, so the shared loop restarts at its
    // first frame.
    if (m_fRowLoopTimer >= kRowLoopFrames) {
        m_fRowLoopTimer = 0.0f;
    }
}

void CV2Grade::Draw()
{
    // Stays silent until the first showing, which also covers a panel whose bank was given up.
    if (!m_iInitialised) {
        return;
    }
    // The current layer is shared by whoever draws next, so it is put back at the end.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    const float dt = FrameTimer_GetFrameDelta();
    // Each line joins a column to the one after it, so n columns give n - 1 lines and a single
    // column gives none.
    for (int32_t i = m_iGraphFirst; i + 1 < m_iGraphEnd; ++i) {
        // Each column owns four elements, one per rank: column 0 uses 122 down to 119 for ranks 0
        // to 3 and column 1 uses 126 down to 123, so a rank outside 0 to 3 would land on a
        // neighbour's point.
        const SpriteElementValues* a = m_Background.GetElementValues(GraphPoint(i, m_iGraphRank[i]));
        const SpriteElementValues* b = m_Background.GetElementValues(GraphPoint(i + 1, m_iGraphRank[i + 1]));
        if (m_iGraphFadeDir == 0) {
            m_fGraphFade += 0.02f * dt;
        } else if (m_iGraphFadeDir == 2) {
            m_fGraphFade -= 0.02f * dt;
        }
        // The fade works on the line's thickness, up to a half width of 1.5, not on its colour.
        // The fade is moved before the tests below, so a fade-in starting at 0 is not mistaken for
        // a finished fade-out.
        float half = 1.5f * m_fGraphFade;
        if (m_fGraphFade > 1.0f) {
            m_fGraphFade = 1.0f;
            m_iGraphFadeDir = 1;
            half = 1.5f;
        } else if (m_fGraphFade <= 0.0f) {
            m_fGraphFade = 0.0f;
            // Held at 0 in direction 1, the fade comes back to this branch in later frames and the
            // lines stay undrawn after the close.
            m_iGraphFadeDir = 1;
            continue;
        }
        // An element the background does not give costs just the lines that touch it.
        if (a != nullptr && b != nullptr) {
            WzMisc::DrawCapsuleOrdered(a->x, a->y, b->x, b->y, half, kGraphColour, m_iBasePriority - 4);
        }
    }
    m_Background.Draw(nullptr);
    for (int32_t i : {GRADE_SLIDER_DOWN, GRADE_SLIDER_UP, GRADE_THUMB, GRADE_LIST_DOWN, GRADE_LIST_UP, GRADE_AVERAGE,
                      GRADE_FINALRATE}) {
        m_Sprites[i].Draw(nullptr);
    }
    for (int32_t k = 0; k < 4; ++k) {
        m_Sprites[GRADE_ROW4P + k].Draw(nullptr);
        m_Sprites[GRADE_PLACEBAR + k].Draw(nullptr);
    }
    for (int32_t k = 0; k < GRADE_ROWS_2P; ++k) {
        m_Sprites[GRADE_ROW2P + k].Draw(nullptr);
    }
    for (int32_t c = m_iGraphFirst; c < m_iGraphEnd; ++c) {
        m_Sprites[GRADE_LABEL + c].Draw(nullptr);
        m_Sprites[GRADE_INDICATOR + c].Draw(nullptr);
    }
    DrawLayer_Select(old);
}

// ---- [SECTION] layout

void CV2Grade::LoadLayout()
{
    const auto chart = DataBankMgr_GetPxc(kChart);
    HyTexture* texture = DataBankMgr_GetTex(kTexture);
    auto setup = [&](CSprite* s, const char* anim, int32_t below, int32_t element) {
        s->Setup(chart, DataBankMgr_GetPxa(anim), texture, 1, 1.0f, 5000);
        s->SetPriority(m_iBasePriority - below);
        // An element below 0 leaves the sprite unattached, as the background itself and the thumb
        // need.
        if (element >= 0) {
            s->AttachTo(&m_Background, element);
        }
    };
    setup(&m_Background, kAnimBg, 0, -1);
    // The mode picks the frame of background clip 3, so both modes share one animation.
    FlowSprite_EvaluateAt(&m_Background, 3, float(m_iMode));
    FlowSprite_EvaluateAt(&m_Background, 2, 0.0f);

    // The part of the list that is in view, at most 1. With 8 records it is 0.5 and the thumb's
    // length clip stands at frame 10; with 4 or fewer it is 1 and frame 20.
    const float share = 4.0f / float(std::max(m_iCount4P, 4));
    CSprite* thumb = &m_Sprites[GRADE_THUMB];
    setup(thumb, kDefs[GRADE_THUMB].anim, kDefs[GRADE_THUMB].below, -1);
    FlowSprite_EvaluateAt(thumb, 5, 20.0f * share);
    FlowSprite_EvaluateAt(thumb, 4, 5.0f);
    FlowSprite_EvaluateAt(thumb, 2, 0.0f);
    // Read after the background has been evaluated above, because the matrices come from its
    // elements; PlaceThumb below needs both.
    thumb->GetAttachMatrix(&m_Background, kTrackStartElement, &m_TrackStart);
    thumb->GetAttachMatrix(&m_Background, kTrackEndElement, &m_TrackEnd);
    PlaceThumb(0.0f);

    for (int32_t i : {GRADE_SLIDER_UP, GRADE_SLIDER_DOWN, GRADE_LIST_DOWN}) {
        setup(&m_Sprites[i], kDefs[i].anim, kDefs[i].below, kDefs[i].element);
        FlowSprite_EvaluateAt(&m_Sprites[i], 2, 0.0f);
    }
    // Set up apart from the other buttons because the list starts at its top: the up arrow stands
    // at the start of clip 6, the one UpdateInput plays when the list first leaves the top.
    setup(&m_Sprites[GRADE_LIST_UP], kDefs[GRADE_LIST_UP].anim, kDefs[GRADE_LIST_UP].below,
          kDefs[GRADE_LIST_UP].element);
    FlowSprite_EvaluateAt(&m_Sprites[GRADE_LIST_UP], 6, 0.0f);

    // One buffer serves all the digit helpers; each result is applied at once, before the next
    // call fills it again.
    GradeClipFrame clips[6];
    CSprite* avg = &m_Sprites[GRADE_AVERAGE];
    setup(avg, kDefs[GRADE_AVERAGE].anim, kDefs[GRADE_AVERAGE].below, kDefs[GRADE_AVERAGE].element);
    // Without data, class frame 6 and a clip of its own (7 here, 9 for the final rate) stand in
    // for the digits.
    if (m_iNoData) {
        FlowSprite_EvaluateAt(avg, 3, 6.0f);
        FlowSprite_EvaluateAt(avg, 7, 0.0f);
    } else {
        const int32_t a = m_iAverageRank;
        FlowSprite_EvaluateAt(avg, 3, float(m_iPointClass));
        // Splits the number into three digits: 234 gives 2 on clip 6, 3 on clip 5 and 4 on clip 4.
        // A thousands digit is dropped, so 1234 would show as 234.
        FlowSprite_EvaluateAt(avg, 6, float((a % 1000 - a % 100) / 100));
        FlowSprite_EvaluateAt(avg, 5, float((a % 100 - a % 10) / 10));
        FlowSprite_EvaluateAt(avg, 4, float(a % 10));
    }
    FlowSprite_EvaluateAt(avg, 2, 0.0f);
    CSprite* fin = &m_Sprites[GRADE_FINALRATE];
    setup(fin, kDefs[GRADE_FINALRATE].anim, kDefs[GRADE_FINALRATE].below, kDefs[GRADE_FINALRATE].element);
    if (m_iNoData) {
        FlowSprite_EvaluateAt(fin, 3, 6.0f);
        FlowSprite_EvaluateAt(fin, 9, 0.0f);
    } else {
        FlowSprite_EvaluateAt(fin, 3, float(m_iFinalClass));
        EvalClips(fin, clips, Grade_PercentDigitClips(m_iFinalRate, clips));
    }
    FlowSprite_EvaluateAt(fin, 2, 0.0f);

    for (int32_t k = 0; k < 4; ++k) {
        CSprite* row = &m_Sprites[GRADE_ROW4P + k];
        setup(row, kDefs[GRADE_ROW4P + k].anim, 4, kDefs[GRADE_ROW4P + k].element);
        // Neutral starting frames; RefreshRows4P puts in the real record before the row is first
        // drawn.
        FlowSprite_EvaluateAt(row, 3, 0.0f);
        FlowSprite_EvaluateAt(row, 5, 0.0f);
        FlowSprite_EvaluateAt(row, 7, 1.0f);
        FlowSprite_EvaluateAt(row, 2, 0.0f);
        CSprite* bar = &m_Sprites[GRADE_PLACEBAR + k];
        setup(bar, kDefs[GRADE_PLACEBAR + k].anim, 4, kDefs[GRADE_PLACEBAR + k].element);
        // In mode 1 the bar of the rank in graph column 0 is marked; in mode 0 no bar is.
        FlowSprite_EvaluateAt(bar, 10, m_iMode == 1 && k == m_iGraphRank[0] ? 1.0f : 0.0f);
        EvalClips(bar, clips, Grade_CountDigitClips(m_iPlaceCounts[k], clips));
        FlowSprite_EvaluateAt(bar, 3, float(k));
        FlowSprite_EvaluateAt(bar, 2, 0.0f);
    }
    for (int32_t k = 0; k < GRADE_ROWS_2P; ++k) {
        CSprite* row = &m_Sprites[GRADE_ROW2P + k];
        setup(row, kDefs[GRADE_ROW2P + k].anim, 4, kDefs[GRADE_ROW2P + k].element);
        for (int32_t c : {3, 5, 7, 2}) {
            FlowSprite_EvaluateAt(row, c, 0.0f);
        }
    }
    for (int32_t c = m_iGraphFirst; c < m_iGraphEnd; ++c) {
        const int32_t point = GraphPoint(c, m_iGraphRank[c]);
        CSprite* ind = &m_Sprites[GRADE_INDICATOR + c];
        setup(ind, kAnimIndicator, kIndicatorBelow, point);
        // Mark 0 takes frame 2, mark 1 frame 0 and anything else, -1 included, frame 1.
        FlowSprite_EvaluateAt(ind, 2, m_iGraphMark[c] == 0 ? 2.0f : m_iGraphMark[c] == 1 ? 0.0f : 1.0f);
        CSprite* label = &m_Sprites[GRADE_LABEL + c];
        setup(label, kAnimLabel, kLabelBelow, point);
        FlowSprite_EvaluateAt(label, 4, float(m_iGraphLeague[c]));
        FlowSprite_EvaluateAt(label, 3, float(m_iGraphMark[c]));
        FlowSprite_EvaluateAt(label, 2, 0.0f);
    }
    // Everything is hidden after the setup because the layout may be ready long before Start;
    // ShowAll turns on what is needed.
    m_Background.SetVisible(0);
    for (CSprite& s : m_Sprites) {
        s.SetVisible(0);
    }
    m_iLayoutBuilt = 1;
}

// Opens every sprite first and then hides the ones the record counts leave without use. The order
// matters, as StartClip makes its sprite visible.
void CV2Grade::ShowAll()
{
    StartClip(&m_Background, 0, 2);
    for (int32_t i : {GRADE_THUMB, GRADE_SLIDER_UP, GRADE_SLIDER_DOWN, GRADE_LIST_UP, GRADE_LIST_DOWN, GRADE_AVERAGE,
                      GRADE_FINALRATE}) {
        StartClip(&m_Sprites[i], 0, 2);
    }
    for (int32_t k = 0; k < 4; ++k) {
        StartClip(&m_Sprites[GRADE_ROW4P + k], 0, 2);
        StartClip(&m_Sprites[GRADE_PLACEBAR + k], 0, 2);
    }
    for (int32_t k = 0; k < GRADE_ROWS_2P; ++k) {
        StartClip(&m_Sprites[GRADE_ROW2P + k], 0, 2);
    }
    for (int32_t c = m_iGraphFirst; c < m_iGraphEnd; ++c) {
        CSprite* ind = &m_Sprites[GRADE_INDICATOR + c];
        ind->SetVisible(1);
        ind->SetAutoHide(0);
        FlowSprite_EvaluateAt(ind, 0, 0.0f);
        // Unlike the other sprites, an indicator goes on to a clip that neither loops nor hides,
        // so it stays on that clip's end until Intro or HideAll gives it another.
        ind->SetNextClip(3);
        ind->SetNextClipLoop(0);
        ind->SetNextClipAutoHide(0);
        if (m_iGraphMark[c] != -1) {
            StartClip(&m_Sprites[GRADE_LABEL + c], 0, 2);
        }
    }
    // Four records fit without scrolling, so the slider goes away. With 2 records, rows 2 and 3
    // are hidden too.
    if (m_iCount4P <= 4) {
        for (int32_t i : {GRADE_SLIDER_DOWN, GRADE_SLIDER_UP, GRADE_THUMB}) {
            m_Sprites[i].SetVisible(0);
        }
        for (int32_t k = m_iCount4P; k < 4; ++k) {
            m_Sprites[GRADE_ROW4P + k].SetVisible(0);
        }
    }
    // The two-player list has three rows in view, so the arrows are needed from 4 records up.
    if (m_iCount2P <= 3) {
        m_Sprites[GRADE_LIST_DOWN].SetVisible(0);
        m_Sprites[GRADE_LIST_UP].SetVisible(0);
        for (int32_t k = m_iCount2P; k < GRADE_ROWS_2P; ++k) {
            m_Sprites[GRADE_ROW2P + k].SetVisible(0);
        }
    }
}

// Gives each sprite its closing clip, which UpdateAnimation then plays out in the closed state.
// Visibility is not turned on, so rows and buttons that were hidden do not flash up.
void CV2Grade::HideAll()
{
    m_iGraphFadeDir = 2;
    PlayClipOnce(&m_Background, 1);
    for (int32_t i : {GRADE_THUMB, GRADE_SLIDER_UP, GRADE_SLIDER_DOWN, GRADE_LIST_UP, GRADE_LIST_DOWN, GRADE_AVERAGE,
                      GRADE_FINALRATE}) {
        PlayClipOnce(&m_Sprites[i], 1);
    }
    for (int32_t k = 0; k < 4; ++k) {
        PlayClipOnce(&m_Sprites[GRADE_ROW4P + k], 1);
        PlayClipOnce(&m_Sprites[GRADE_PLACEBAR + k], 1);
    }
    for (int32_t k = 0; k < GRADE_ROWS_2P; ++k) {
        PlayClipOnce(&m_Sprites[GRADE_ROW2P + k], 1);
    }
    for (int32_t c = m_iGraphFirst; c < m_iGraphEnd; ++c) {
        PlayClipOnce(&m_Sprites[GRADE_INDICATOR + c], 1);
        PlayClipOnce(&m_Sprites[GRADE_LABEL + c], 1);
    }
}

// ---- [SECTION] lists

void CV2Grade::ButtonSound()
{
    // One port is taken at the first press and reused, so quick presses do not take up a new port
    // each time.
    if (m_iButtonPort == -1) {
        m_iButtonPort = SoundMgr_GetPortSe();
    }
    SoundMgr_PlayPort(m_iButtonPort, kButtonSe, 2, 21, 512.0f, 0);
}

void CV2Grade::PlaceThumb(float p)
{
    // Uses the same share as the thumb's length in LoadLayout; the two must agree for the thumb to
    // end at the track's end.
    const float h = 4.0f / float(std::max(m_iCount4P, 4));
    jbMatrix d;
    jbSubMatrix(&d, &m_TrackEnd, &m_TrackStart);
    // The thumb hangs from its top, so its travel is the track less its own length. On a track 200
    // high with 8 records the share is 0.5, and p = 1 puts it 100 below the start. Values above 1
    // are held to 1; p is expected not to be negative.
    d.m[13] = (d.m[13] - d.m[13] * h) * std::min(p, 1.0f);
    jbAddMatrix(&m_ThumbMatrix, &m_TrackStart, &d);
    const float tx = m_ThumbMatrix.m[12], ty = m_ThumbMatrix.m[13];
    // The touch rectangle moves with the thumb, with a margin of 13 above and below. At a share of
    // 0.5 its height is 27 + 26 = 53.
    m_fThumbRect[0] = tx - 23.0f;
    m_fThumbRect[1] = ty - 13.0f;
    m_fThumbRect[2] = tx + 23.0f;
    m_fThumbRect[3] = ty + 54.0f * h + 13.0f;
    m_Sprites[GRADE_THUMB].SetMatrix(&m_ThumbMatrix);
    m_Sprites[GRADE_THUMB].Evaluate(0);
}

// Moves the picture alone: m_iTop4P and m_fSliderPos are not changed, so with more than 4 records
// the next UpdateInput puts the thumb back where the list stands.
void CV2Grade::SetSliderPos(float p) { PlaceThumb(p); }

// Runs the held buttons of both lists through one table of pointers to their state. Direction 1 is
// up, 2 is down and 0 is none. The position may step past either end here; UpdateInput clamps it
// later in the same frame.
void CV2Grade::UpdateRepeat()
{
    struct Repeat {
        int32_t* dir;
        float* timer;
        int32_t* top;
        int32_t buttons[2];
        // The looping clip of a held button; it must match the one UpdateInput queues on a press,
        // 5 for the slider and 7 for the list.
        int32_t held;
    } repeats[2] = {
        {&m_iSliderRepeat, &m_fSliderRepeatTimer, &m_iTop4P, {GRADE_SLIDER_UP, GRADE_SLIDER_DOWN}, 5},
        {&m_iListRepeat, &m_fListRepeatTimer, &m_iTop2P, {GRADE_LIST_UP, GRADE_LIST_DOWN}, 7},
    };
    for (Repeat& r : repeats) {
        if (*r.dir == 0) {
            continue;
        }
        if (TouchPanel_IsReleased()) {
            *r.dir = 0;
            for (int32_t b : r.buttons) {
                CSprite* s = &m_Sprites[b];
                // Only a button still in its pressed look is let go. A list arrow that reached its
                // end while held is already on clip 5 and keeps it.
                if (s->GetClip() == 3 || s->GetClip() == r.held) {
                    PlayThen(s, 4, 2);
                }
            }
            continue;
        }
        *r.timer -= FrameTimer_GetFrameDelta();
        if (*r.timer < 0.0f) {
            *r.top += *r.dir == 1 ? -1 : 1;
            *r.timer = kRepeatNext;
        }
    }
}

void CV2Grade::UpdateInput()
{
    // Goes before the hit test, so a new press keeps its full first delay, and before the
    // clamping, which catches a step too far.
    UpdateRepeat();
    int32_t id = 0;
    // A button acts in the frame the touch begins on it (the tester's began-point test); holding
    // it repeats.
    if (TouchArea_HitTest(&m_TouchArea)) {
        // With four records or fewer the slider's buttons are hidden, and this test makes them
        // dead to touches as well.
        if (m_iCount4P > 4 && TouchArea_GetHitId(&m_TouchArea, "SliderButton", &id) && (id == 0 || id == 1)) {
            PlayThen(&m_Sprites[id == 0 ? GRADE_SLIDER_UP : GRADE_SLIDER_DOWN], 3, 5);
            // May give -1 or one too many for the moment; the clamp below corrects it before any
            // row is read. The press sounds even at the end of the list, unlike the list arrows.
            m_iTop4P += id == 0 ? -1 : 1;
            ButtonSound();
            m_iSliderRepeat = id == 0 ? 1 : 2;
            m_fSliderRepeatTimer = kRepeatFirst;
        } else if (m_iCount2P > 3 && TouchArea_GetHitId(&m_TouchArea, "NormalButton", &id)) {
            // At the end of the list the arrow does nothing and makes no sound. With 5 records the
            // last top position is 2, which shows records 2, 3 and 4.
            if (id == 1 && m_iTop2P < m_iCount2P - 3) {
                ButtonSound();
                ++m_iTop2P;
                m_iListRepeat = 2;
                m_fListRepeatTimer = kRepeatFirst;
                PlayThen(&m_Sprites[GRADE_LIST_DOWN], 3, 7);
            } else if (id == 0 && m_iTop2P > 0) {
                ButtonSound();
                --m_iTop2P;
                m_iListRepeat = 1;
                m_fListRepeatTimer = kRepeatFirst;
                PlayThen(&m_Sprites[GRADE_LIST_UP], 3, 7);
            }
        }
    }
    if (m_iCount4P > 4) {
        m_iTop4P = std::clamp(m_iTop4P, 0, m_iCount4P - 4);
        // The divisor is at least 1 because of the test above. With 8 records and the list one row
        // down, the position is 1 / 4 = 0.25.
        m_fSliderPos = float(m_iTop4P) / float(m_iCount4P - 4);
        PlaceThumb(m_fSliderPos);
        // Refreshed every frame, not only after scrolling, because the rows' content also depends
        // on the state and its timer.
        RefreshRows4P();
    }
    if (m_iCount2P > 3) {
        const int32_t last = m_iCount2P - 3;
        m_iTop2P = std::clamp(m_iTop2P, 0, last);
        CSprite* up = &m_Sprites[GRADE_LIST_UP];
        CSprite* down = &m_Sprites[GRADE_LIST_DOWN];
        // The flags remember which look an arrow has, so clip 6 (on) or 5 (off) is started once at
        // the change; without them it would restart in each frame and stay at its beginning.
        if (m_iTop2P > 0 && !m_iUpArrowActive) {
            PlayThen(up, 6, 2);
            m_iUpArrowActive = 1;
        } else if (m_iTop2P == 0 && m_iUpArrowActive) {
            PlayThen(up, 5, 2);
            m_iUpArrowActive = 0;
        }
        if (m_iTop2P == last && m_iDownArrowActive) {
            PlayThen(down, 5, 2);
            m_iDownArrowActive = 0;
        } else if (m_iTop2P < last && !m_iDownArrowActive) {
            PlayThen(down, 6, 2);
            m_iDownArrowActive = 1;
        }
        RefreshRows2P();
    }
    if (m_iCount4P < 5) {
        return;
    }
    CSprite* thumb = &m_Sprites[GRADE_THUMB];
    // A drag begins on the thumb's rectangle and is measured from that touch; the frame that
    // begins it moves nothing.
    if (!m_iDragging) {
        if (TouchPanel_IsInRectXY(m_fThumbRect[0], m_fThumbRect[1], m_fThumbRect[2], m_fThumbRect[3])) {
            TouchPanel_Lock();
            m_iDragging = 1;
            thumb->ClearNextClip();
            thumb->SetLoop(0);
            FlowSprite_EvaluateAt(thumb, 3, 0.0f);
            TouchPanel_GetCurrentPos(m_fDragRef);
        }
        return;
    }
    if (TouchPanel_IsReleased()) {
        m_iDragging = 0;
        thumb->SetLoop(0);
        FlowSprite_EvaluateAt(thumb, 4, 0.0f);
        return;
    }
    TouchPanel_GetCurrentPos(m_fTouchPos);
    int32_t step = 0;
    // Only the vertical position is compared. More than 5 away from the reference moves the list
    // by one row, whatever the distance: a jump of 30 in one frame is still one row.
    if (m_fTouchPos[1] < m_fDragRef[1] - kDragStep) {
        step = -1;
    } else if (m_fTouchPos[1] > m_fDragRef[1] + kDragStep) {
        step = 1;
    } else {
        return;
    }
    // The clamp and the refresh above have already run in this frame, so both are repeated here to
    // show the drag's step without delay.
    m_iTop4P = std::clamp(m_iTop4P + step, 0, m_iCount4P - 4);
    m_fSliderPos = float(m_iTop4P) / float(m_iCount4P - 4);
    PlaceThumb(m_fSliderPos);
    RefreshRows4P();
    for (int32_t i = 0; i < 4; ++i) {
        // The next step is measured from here, so a slow drag has to cover the distance again for
        // each row.
        m_fDragRef[i] = m_fTouchPos[i];
    }
}

// A row's kind, entry and grade before, and by the state its trend, the count's frame, the new
// grade and the change animation (a kind not counted in this game: no trend). True when the row
// shows the values now.
bool CV2Grade::ShowRowHead(CSprite* row, int32_t entryKind, int32_t gradeBefore, int32_t kind, bool counted,
                           int32_t trend, int32_t changed, int32_t gradeNow)
{
    FlowSprite_EvaluateAt(row, 3, float(entryKind));
    FlowSprite_EvaluateAt(row, 7, float(gradeBefore));
    FlowSprite_EvaluateAt(row, 4, float(kind));
    // Puts the change animation at rest: clip 9 past its 40 frames and clip 8 at its start. A row
    // taken over by another record while scrolling thus keeps nothing of the one before.
    FlowSprite_EvaluateAt(row, 9, 45.0f);
    FlowSprite_EvaluateAt(row, 8, 0.0f);
    if (!counted) {
        FlowSprite_EvaluateAt(row, 5, 0.0f);
        // One frame past the count's 120, the same resting frame a finished count has.
        FlowSprite_EvaluateAt(row, 6, 121.0f);
        return false;
    }
    // Relies on the states being numbered in the order intro, count, change, show, closed. The
    // intro shows the values from before the game.
    if (m_Phase.Phase() < GRADE_STATE_COUNT || m_Phase.Phase() > GRADE_STATE_SHOW) {
        return false;
    }
    FlowSprite_EvaluateAt(row, 5, float(trend));
    // From the count on, the caller is told to show the new values; during the count itself
    // CountUpRows4P and CountUpRows2P replace them later in the frame.
    FlowSprite_EvaluateAt(row, 6, m_Phase.Phase() == GRADE_STATE_COUNT ? m_fStateTimer : 121.0f);
    if (m_Phase.Phase() == GRADE_STATE_CHANGE) {
        // The new grade appears once clip 8 has played its 15 frames. At timer 25 the row shows
        // the new grade, clip 8 at 15 and clip 9 at 10.
        if (m_fStateTimer > 15.0f) {
            FlowSprite_EvaluateAt(row, 7, float(gradeNow));
        }
        if (changed && m_fStateTimer < kChangeFrames) {
            FlowSprite_EvaluateAt(row, 9, m_fStateTimer - 15.0f);
            FlowSprite_EvaluateAt(row, 8, 15.0f);
        }
    } else if (m_Phase.Phase() == GRADE_STATE_SHOW) {
        FlowSprite_EvaluateAt(row, 7, float(gradeNow));
    }
    return true;
}

// Fills one visible row from a record. The digits come from the value before or now, as
// ShowRowHead decides; a record that is not counted shows the average from before.
void CV2Grade::ShowRow4P(int32_t i, const CGradeStat4P& r)
{
    CSprite* row = &m_Sprites[GRADE_ROW4P + i];
    const bool counted = r.m_iEntryKind == 1 && r.m_iTrend != 0;
    const float value = ShowRowHead(row, r.m_iEntryKind, r.m_iGradeBefore, r.m_iKind, counted, r.m_iTrend,
                                    r.m_iGradeChanged, r.m_iGradeNow)
                            ? r.m_fAverageNow
                            : r.m_fAverageBefore;
    GradeClipFrame clips[6];
    if (r.m_fAverageBefore > 0.0f) {
        // An average of 0 means there was none. A first average is shown at once with its new
        // grade, and with neither value the row takes clip 13 instead of digits.
        EvalClips(row, clips, Grade_RankDigitClips(value, clips));
    } else if (r.m_iEntryKind == 1 && r.m_fAverageNow > 0.0f) {
        EvalClips(row, clips, Grade_RankDigitClips(r.m_fAverageNow, clips));
        FlowSprite_EvaluateAt(row, 7, float(r.m_iGradeNow));
    } else {
        FlowSprite_EvaluateAt(row, 13, 0.0f);
    }
    row->SetClip(2);
}

// Fills one two-player row with its rate, wins and losses. In contrast to the four-player row, a
// record that is not counted shows its present values.
void CV2Grade::ShowRow2P(int32_t k, const CGradeStat2P& r)
{
    CSprite* row = &m_Sprites[GRADE_ROW2P + k];
    const bool counted = r.m_iEntryKind == 1 && r.m_iTrend != 0;
    float rate = counted ? r.m_fRateBefore : r.m_fRateNow;
    int32_t wins = counted ? r.m_iWinsBefore : r.m_iWinsNow, losses = counted ? r.m_iLossesBefore : r.m_iLossesNow;
    if (ShowRowHead(row, r.m_iEntryKind, r.m_iGradeBefore, r.m_iKind, counted, r.m_iTrend, r.m_iGradeChanged,
                    r.m_iGradeNow)) {
        rate = r.m_fRateNow, wins = r.m_iWinsNow, losses = r.m_iLossesNow;
    }
    GradeClipFrame clips[6];
    // The rate needs at least one result: earlier results use the chosen rate, first results of
    // this game show the new figures at once, and none at all take clip 21.
    if (r.m_iWinsBefore != 0 || r.m_iLossesBefore != 0) {
        EvalClips(row, clips, Grade_RateDigitClips(rate, clips));
    } else if (r.m_iEntryKind == 1 && (r.m_iWinsNow != 0 || r.m_iLossesNow != 0)) {
        rate = r.m_fRateNow, wins = r.m_iWinsNow, losses = r.m_iLossesNow;
        EvalClips(row, clips, Grade_RateDigitClips(rate, clips));
        FlowSprite_EvaluateAt(row, 7, float(r.m_iGradeNow));
    } else {
        FlowSprite_EvaluateAt(row, 21, 0.0f);
    }
    // 15 and 18 tell the same helper which group of digit clips to fill, wins or losses. Both are
    // written even when there is no rate.
    EvalClips(row, clips, Grade_WinDigitClips(wins, 15, clips));
    EvalClips(row, clips, Grade_WinDigitClips(losses, 18, clips));
    row->SetClip(2);
}

void CV2Grade::RefreshRows4P()
{
    // The second condition keeps the index inside the record array when fewer records than rows
    // remain from the top position.
    for (int32_t i = 0; i < GRADE_ROWS_4P && m_iTop4P + i < GRADE_KINDS_4P; ++i) {
        ShowRow4P(i, m_Stat4P[m_iTop4P + i]);
    }
}

void CV2Grade::RefreshRows2P()
{
    for (int32_t k = 0; k < GRADE_ROWS_2P && m_iTop2P + k < GRADE_KINDS_2P; ++k) {
        ShowRow2P(k, m_Stat2P[m_iTop2P + k]);
    }
}

// Writes the moving parts of the visible four-player rows over what the refresh put there: digits
// during the count, then the change animation for records with a new grade. Records without a
// trend keep the refreshed look.
void CV2Grade::CountUpRows4P()
{
    for (int32_t i = 0; i < GRADE_ROWS_4P && m_iTop4P + i < GRADE_KINDS_4P; ++i) {
        const CGradeStat4P& r = m_Stat4P[m_iTop4P + i];
        if (r.m_iEntryKind != 1 || r.m_iTrend == 0) {
            continue;
        }
        CSprite* row = &m_Sprites[GRADE_ROW4P + i];
        const float t = m_fStateTimer;
        GradeClipFrame clips[6];
        if (m_Phase.Phase() == GRADE_STATE_COUNT && t < kCountFrames) {
            EvalClips(row, clips, Grade_RankDigitClips(CountUp(r.m_fAverageBefore, r.m_fAverageNow, t), clips));
            FlowSprite_EvaluateAt(row, 5, float(r.m_iTrend));
            FlowSprite_EvaluateAt(row, 6, t);
        } else if (m_Phase.Phase() == GRADE_STATE_COUNT) {
            // Once the timer reaches 120 the exact final value is written, with no rounding left
            // from the step.
            EvalClips(row, clips, Grade_RankDigitClips(r.m_fAverageNow, clips));
            FlowSprite_EvaluateAt(row, 6, kCountFrames);
        } else if (m_Phase.Phase() == GRADE_STATE_CHANGE && r.m_iGradeChanged) {
            // Clip 8 plays for the first 15 frames, then the grade switches and clip 9 plays from
            // 0: timer 14 gives clip 8 at 14, timer 15 gives clip 9 at 0.
            if (t < 15.0f) {
                FlowSprite_EvaluateAt(row, 8, t);
            } else if (t < kChangeFrames) {
                FlowSprite_EvaluateAt(row, 7, float(r.m_iGradeNow));
                FlowSprite_EvaluateAt(row, 9, t - 15.0f);
            } else {
                FlowSprite_EvaluateAt(row, 9, 45.0f);
            }
        }
    }
}

// The two-player counterpart, with the same timing in the change state.
void CV2Grade::CountUpRows2P()
{
    for (int32_t k = 0; k < GRADE_ROWS_2P && m_iTop2P + k < GRADE_KINDS_2P; ++k) {
        const CGradeStat2P& r = m_Stat2P[m_iTop2P + k];
        if (r.m_iEntryKind != 1 || r.m_iTrend == 0) {
            continue;
        }
        CSprite* row = &m_Sprites[GRADE_ROW2P + k];
        const float t = m_fStateTimer;
        GradeClipFrame clips[6];
        if (m_Phase.Phase() == GRADE_STATE_COUNT && t < kCountFrames) {
            EvalClips(row, clips, Grade_RateDigitClips(CountUp(r.m_fRateBefore, r.m_fRateNow, t), clips));
            // Only the rate counts up; wins and losses jump to their new figures as soon as the
            // count starts.
            EvalClips(row, clips, Grade_WinDigitClips(r.m_iWinsNow, 15, clips));
            EvalClips(row, clips, Grade_WinDigitClips(r.m_iLossesNow, 18, clips));
            FlowSprite_EvaluateAt(row, 5, float(r.m_iTrend));
            FlowSprite_EvaluateAt(row, 6, t);
        } else if (m_Phase.Phase() == GRADE_STATE_COUNT) {
            EvalClips(row, clips, Grade_RateDigitClips(r.m_fRateNow, clips));
            FlowSprite_EvaluateAt(row, 6, kCountFrames);
        } else if (m_Phase.Phase() == GRADE_STATE_CHANGE && r.m_iGradeChanged) {
            if (t >= kChangeFrames) {
                FlowSprite_EvaluateAt(row, 9, 45.0f);
            } else if (t >= 15.0f) {
                FlowSprite_EvaluateAt(row, 7, float(r.m_iGradeNow));
                FlowSprite_EvaluateAt(row, 9, t - 15.0f);
            } else {
                FlowSprite_EvaluateAt(row, 8, t);
            }
        }
    }
}

// ---- [SECTION] free functions

void Grade_Create(PnTask* parent, int32_t mode, int32_t basePriority) { CV2Grade::Create(parent, mode, basePriority); }

void Grade_Start()
{
    if (CV2Grade* grade = Grade_Get()) {
        grade->Start();
    }
}

// Only notes the request; Update counts the delay down in frames and does the closing. A second
// request before that replaces the delay.
void Grade_RequestClose(float delay)
{
    if (CV2Grade* grade = Grade_Get()) {
        grade->m_iCloseRequested = 1;
        grade->m_fCloseDelay = delay;
    }
}

// Answers 1 when the closed state has lasted 20 frames, and 0 when there is no panel, so a caller
// must not wait for it after deleting the panel.
int32_t Grade_IsClosed()
{
    const CV2Grade* grade = Grade_Get();
    return grade != nullptr && grade->m_Phase.Phase() == GRADE_STATE_CLOSED && grade->m_fStateTimer >= kClosedFrames
               ? 1
               : 0;
}

void Grade_Delete() { CV2Grade::Delete(); }

CV2Grade* Grade_Get() { return CV2Grade::Get(); }

// The game result's names: the panel after a four-player game, its close asked at once.
void V2Grade_Create(PnTask* parent, int32_t mode, int32_t priority) { Grade_Create(parent, mode, priority); }
// The delay is in frames, as in Grade_RequestClose.
void V2Grade_RequestClose(int32_t delay) { Grade_RequestClose(float(delay)); }
void V2Grade_Delete() { Grade_Delete(); }
