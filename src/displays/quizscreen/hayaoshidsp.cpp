// hayaoshidsp.cpp -- the buzzer quiz's common display: sprites, misses, the penalty countdowns
// and the free functions on the one display
//
// [sprites] [construction] [operations] [the frame] [free functions]
#include "displays/quizscreen/hayaoshidsp.h"

#include <cmath>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Runs the miss and penalty display of a buzzer quiz for two sides, own and rival. The free
// functions forward to the single display in g_dsp and fall back to doing nothing, or to 0, when
// there is none. A miss only sets counters, a time in frames and sprite clips; Update then counts
// the times down, and one that it finds at zero closes its penalty panel. Cancelling a penalty
// therefore means zeroing its time and letting the next Update do the closing. The shown flags
// make that closing happen once, and Reset brings everything back to the state before the first
// miss.
CHayaoshiCommonDsp* g_dsp = nullptr;

using H = CHayaoshiCommonDsp;
constexpr char kBank[] = "quiz_disp";
constexpr char kChart[] = "quiz_disp/PXC/Wz_Quiz_HayaoshiCommon";
constexpr char kTexture[] = "quiz_disp/TEX/Wz_Quiz_HayaoshiCommon";
constexpr char kBatsu[] = "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Batsu";
constexpr char kBigBatsu[] = "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Batsu_Big";
constexpr char kIcon[] = "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_ButtonIcon";
constexpr char kPenaltyLarge[] = "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Penalty";
constexpr char kPenaltySmall[] = "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Penalty_Small";

// Clips: 0 enter, 1 leave, 2 hold; the icons' miss flash; the countdown's digits.
enum { kClipEnter = 0, kClipLeave = 1, kClipHold = 2, kClipFlash = 3, kClipUnits = 3 };

// One row per sprite index. A row left out of kSprites would be zero-filled, and SetUp would then
// set up sprite 0 again with the penalty layout and attach it to itself, so a new sprite index
// needs its own row.
struct SpriteRow {
    int32_t sprite;
    const char* anim; // null: the penalty layout of the display's size
    int32_t clip, priority, visible;
    // The element is the place within the parent layout: under SPR_MARK_POS the own side uses 0
    // and 1, the rival 2 and 3. A mark and its icon share an element, so OwnMark(1) and OwnIcon(1)
    // both sit on element 1.
    int32_t parent, element; // parent -1: none
};
// In set-up order; the marks and icons interleave own mark, rival mark, own icon, rival icon.
constexpr SpriteRow kSprites[H::SPR_COUNT] = {
    {H::SPR_MARK_POS, "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Batsu_Pos", 0, 4000, 1, -1, 0},
    {H::SPR_BIG_POS, "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Batsu_Big_Pos", 0, 4000, 1, -1, 0},
    {H::SPR_KAITOU, "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Kaitou", 2, 3000, 0, -1, 0},
    {H::SPR_SIKKAKU, "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_Sikkaku", 0, 1990, 0, -1, 0},
    {H::SPR_PENALTY, nullptr, 2, 3998, 0, -1, 0},
    {H::SPR_BIG_X, kBigBatsu, 2, 4000, 0, H::SPR_BIG_POS, 0},
    {H::SPR_RIVAL_PENALTY, "quiz_disp/PXA/Wz_Quiz_HayaoshiCommon_RivalPenalty", 2, 3998, 0, -1, 0},
    {H::SPR_RIVAL_BIG_X, kBigBatsu, 2, 4000, 0, H::SPR_BIG_POS, 1},
    {H::OwnMark(0), kBatsu, 2, 4998, 0, H::SPR_MARK_POS, 0},
    {H::RivalMark(0), kBatsu, 2, 4998, 0, H::SPR_MARK_POS, 2},
    {H::OwnIcon(0), kIcon, 2, 5000, 0, H::SPR_MARK_POS, 0},
    {H::RivalIcon(0), kIcon, 2, 5000, 0, H::SPR_MARK_POS, 2},
    {H::OwnMark(1), kBatsu, 2, 4998, 0, H::SPR_MARK_POS, 1},
    {H::RivalMark(1), kBatsu, 2, 4998, 0, H::SPR_MARK_POS, 3},
    {H::OwnIcon(1), kIcon, 2, 5000, 0, H::SPR_MARK_POS, 1},
    {H::RivalIcon(1), kIcon, 2, 5000, 0, H::SPR_MARK_POS, 3},
};
// Advanced and evaluated in this order each frame (the disqualified banner is only evaluated: it
// holds the first frame of its entrance).
constexpr int32_t kUpdateOrder[] = {H::SPR_MARK_POS,      H::SPR_BIG_POS, H::SPR_KAITOU,     H::SPR_PENALTY,
                                    H::SPR_RIVAL_PENALTY, H::SPR_BIG_X,   H::SPR_RIVAL_BIG_X};
// Drawn in this order (the position layouts are not drawn).
constexpr int32_t kDrawOrder[] = {H::SPR_KAITOU, H::SPR_SIKKAKU, H::SPR_PENALTY, H::SPR_RIVAL_PENALTY};

constexpr int32_t kLayer = 61;
constexpr float kTutorialBigXDrop = 100.0f;
// An icon's entrance must pass this frame before its sound plays.
constexpr float kFlashSoundFrame = 5.0f;
constexpr int32_t kGuideAfterPenalty = 3;
constexpr int32_t kLeagues = 6;
constexpr int32_t kVisualBuzzerKind = 3;

// The sounds: an effect port or a voice port, volume-table row and column.
struct Sound {
    const char* path;
    // Chosen per sound, not by folder: kStop and kEmblem lie under se/ but play on the voice port.
    bool voicePort;
    int32_t row, column;
};
constexpr Sound kWarning = {"se/Keikoku.adx", false, 2, 290};
constexpr Sound kStop = {"se/keikoku_Stop.adx", true, 2, 439};
constexpr Sound kEndVoice = {"system_mirk/mirk_000000131.adx", true, 3, 1365};
constexpr Sound kOutVoice = {"system_mirk/mirk_000000143.adx", true, 3, 1370};
constexpr Sound kEmblem = {"se/Emblem_In.adx", true, 2, 236};

void Play(const Sound& s)
{
    SoundMgr_PlayPort(s.voicePort ? SoundMgr_GetPortVoice() : SoundMgr_GetPortSe(), s.path, s.row, s.column, 512.0f, 0);
}

// Clip 0 once, then clip 2 looping.
void Enter(CSprite* s)
{
    s->SetFrame(0.0f);
    s->SetVisible(1);
    s->ClearNextClip();
    // The same sprite may still have auto-hide on from PlayOnceAndHide, which would end its stay
    // on screen.
    s->SetAutoHide(0);
    s->SetClip(kClipEnter);
    s->SetNextClip(kClipHold);
    s->SetNextClipLoop(1);
}
// The clip once, then the sprite hides itself.
void PlayOnceAndHide(CSprite* s, int32_t clip)
{
    // Drops the hold clip that Enter queued; with it still queued the sprite would go on to hold
    // instead of ending.
    s->ClearNextClip();
    s->SetFrame(0.0f);
    s->SetLoop(1);
    s->SetClip(clip);
    s->SetAutoHide(1);
}
void Leave(CSprite* s) { PlayOnceAndHide(s, kClipLeave); }

} // namespace

// ---- construction ----

CHayaoshiCommonDsp::CHayaoshiCommonDsp(PnTask* parent) : PnTask(parent)
{
    // The object registers itself, which is why HayaoshiCommonDsp_Create can drop the result of
    // new.
    g_dsp = this;
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_Flush(); // its sprites exist from the first frame
    const int32_t visual = GameMgr_GetQuizKind() == kVisualBuzzerKind;
    // Must be set before SetUp, which picks the large or small penalty layout from it.
    m_iLargePenalty = visual ? 0 : 1;
    int32_t league = Game_GetGameLeague();
    // Only leagues 0 to 5 have an entry; another value is logged and uses league 0 rather than
    // indexing outside the table.
    if (league < 0 || league >= kLeagues) {
        DebugLog("This value is out of range!! %d, %d, %d", league, 0, kLeagues - 1);
        league = 0;
    }
    // Seconds become frames at 60 per second, cut to a whole number: 1.5 s gives 90. The first
    // argument selects between the visual kind (0) and the others (1).
    m_iPenaltyFrames = int32_t(double(GameParam_GetQuizPenaltySec(visual ? 0 : 1, league)) * 60.0);
    // If the bank is not loaded yet, Update makes up for this call later.
    if (DataBankMgr_IsLoaded(kBank)) {
        SetUp();
    }
}

// Frees the bank request made in the constructor. The pointer is cleared only if it still names
// this object, because after HayaoshiCommonDsp_Delete a newer display may already have taken it.
CHayaoshiCommonDsp::~CHayaoshiCommonDsp()
{
    DataBankMgr_ReqFree(kBank, 0);
    if (g_dsp == this) {
        g_dsp = nullptr;
    }
}

// Needs the bank loaded and runs once, guarded by m_iSetUp. The two position layouts come first in
// the table, so a parent is set up before anything is attached to it.
void CHayaoshiCommonDsp::SetUp()
{
    const CCellChart* chart = DataBankMgr_GetPxc(kChart);
    HyTexture* texture = DataBankMgr_GetTex(kTexture);
    for (const SpriteRow& row : kSprites) {
        const char* anim = row.anim != nullptr ? row.anim : m_iLargePenalty ? kPenaltyLarge : kPenaltySmall;
        CSprite& s = m_aSprite[row.sprite];
        const CSpriteScene* scene = DataBankMgr_GetPxa(anim);
        if (scene == nullptr) {
            DebugLog("HayaoshiCommonDsp: %s missing", anim);
        }
        s.Setup(chart, scene, texture, 1, 1.0f, 5000);
        s.SetClip(row.clip);
        s.SetPriority(row.priority);
        s.SetFrame(0.0f);
        s.Evaluate(0);
        s.SetVisible(row.visible);
        if (row.parent >= 0) {
            s.AttachTo(&m_aSprite[row.parent], row.element);
        }
    }
    m_iSetUp = 1;
}

// ---- operations ----

void CHayaoshiCommonDsp::Reset()
{
    m_fPenaltyTime = m_fRivalPenaltyTime = 0.0f;
    m_iPenaltyShown = m_iRivalPenaltyShown = 0;
    m_iTimerRunning = m_iSkipGuide = 0;
    m_iPenaltySec = m_iRivalPenaltySec = 0;
    m_iMissCount = m_iRivalMissCount = 0;
    for (int32_t& e : m_aEmblemSe) {
        e = 0;
    }
    // Starts at SPR_KAITOU, so sprites with a lower index keep their visibility.
    for (int32_t i = SPR_KAITOU; i < SPR_COUNT; i++) {
        m_aSprite[i].SetVisible(0);
    }
}

// Kind 0 brings in the answer sprite and the four icons, kind 2 the disqualified banner with its
// voice; other kinds do nothing.
void CHayaoshiCommonDsp::Show(int32_t kind)
{
    if (kind == 0) {
        Enter(&m_aSprite[SPR_KAITOU]);
        for (int32_t i = 0; i < 4; i++) {
            // Own icon 0, rival icon 0, own icon 1, rival icon 1, each 20 frames after the other.
            CSprite& icon = m_aSprite[i % 2 == 0 ? OwnIcon(i / 2) : RivalIcon(i / 2)];
            icon.SetFrame(0.0f);
            icon.SetVisible(1);
            icon.ClearNextClip();
            // The delays are 0, 20, 40 and 60 frames, and the entrance sounds in Update follow the
            // same stagger because they watch the icon's frame.
            icon.SetDelay(20.0f * float(i));
            icon.SetClip(kClipEnter);
            icon.SetNextClip(kClipHold);
            icon.SetNextClipLoop(1);
        }
    } else if (kind == 2) {
        Play(kOutVoice);
        CSprite& s = m_aSprite[SPR_SIKKAKU];
        s.SetFrame(0.0f);
        s.SetVisible(1);
        s.ClearNextClip();
        s.SetAutoHide(1);
        s.SetClip(kClipEnter);
    }
}

// Only kind 0 has something to hide here; the banner of kind 2 goes with Reset.
void CHayaoshiCommonDsp::Hide(int32_t kind)
{
    if (kind == 0) {
        Leave(&m_aSprite[SPR_KAITOU]);
    }
}

void CHayaoshiCommonDsp::HideOwnMarks()
{
    Leave(&m_aSprite[OwnMark(0)]);
    Leave(&m_aSprite[OwnMark(1)]);
}

void CHayaoshiCommonDsp::HideRivalMarks()
{
    Leave(&m_aSprite[RivalMark(0)]);
    Leave(&m_aSprite[RivalMark(1)]);
}

// The first miss flashes icon 0, enters mark 0 and opens the countdown panel. The second does the
// same with icon and mark 1 but opens no panel, as the player is then disqualified. Further misses
// still count and restart the time, but have no icon or mark left.
void CHayaoshiCommonDsp::SelfMiss()
{
    const int32_t n = m_iMissCount;
    if (n < 2) {
        PlayOnceAndHide(&m_aSprite[OwnIcon(n)], kClipFlash);
        Enter(&m_aSprite[OwnMark(n)]);
    }
    m_fPenaltyTime = float(m_iPenaltyFrames);
    m_iSkipGuide = 0;
    m_iMissCount = n + 1;
    m_iPenaltySec = m_iPenaltyFrames; // no second count equals it: the next tick shows the digits
    // An own miss ends a running rival penalty: a positive time drops to 0, and the next Update
    // closes the rival panel.
    m_fRivalPenaltyTime = std::fmin(0.0f, m_fRivalPenaltyTime);
    // Tests the count after the increment, so only the first miss gets here. The shown flag keeps
    // a panel that is already up from entering again.
    if (m_iMissCount < 2 && !m_iPenaltyShown) {
        Enter(&m_aSprite[SPR_PENALTY]);
        Enter(&m_aSprite[SPR_BIG_X]);
        m_iPenaltyShown = 1;
    }
}

// Mirror of SelfMiss for the other side, except that ending the own penalty also has to suppress
// the guide.
void CHayaoshiCommonDsp::RivalMiss()
{
    const int32_t n = m_iRivalMissCount;
    if (n < 2) {
        PlayOnceAndHide(&m_aSprite[RivalIcon(n)], kClipFlash);
        Enter(&m_aSprite[RivalMark(n)]);
    }
    m_fRivalPenaltyTime = float(m_iPenaltyFrames);
    // As in SelfMiss, a value that no second count equals, so that the digits are set on the next
    // tick.
    m_iRivalPenaltySec = m_iPenaltyFrames;
    m_iRivalMissCount = n + 1;
    if (m_fPenaltyTime > 0.0f) {
        m_iSkipGuide = 1; // the own penalty ends on the next tick, without the guide
        m_fPenaltyTime = 0.0f;
    }
    if (m_iRivalMissCount < 2 && !m_iRivalPenaltyShown) {
        Enter(&m_aSprite[SPR_RIVAL_PENALTY]);
        Enter(&m_aSprite[SPR_RIVAL_BIG_X]);
        m_iRivalPenaltyShown = 1;
    }
}

// ---- the frame ----

bool CHayaoshiCommonDsp::Tick(float* time, int32_t* shownSec, CSprite* sprite)
{
    if (*time <= 0.0f) {
        return false;
    }
    if (m_iTimerRunning) {
        *time = std::fmax(0.0f, *time - FrameTimer_GetFrameDelta());
    }
    // Whole seconds, rounded down: 300 frames show 5, 299 show 4, and the last 59 show 0.
    const int32_t sec = int32_t(*time / 60.0f);
    // Digits and warning sound change only when the second does, not on each frame.
    if (sec != *shownSec) {
        Play(kWarning);
        *shownSec = sec;
        for (int32_t i = 0; i < 2; i++) {
            // i = 0 takes the units and i = 1 the tens: 12 gives 2, then int(1.2) = 1. Higher
            // places are dropped, so 125 would show 25.
            const float digit = float(int32_t(float(sec) / std::pow(10.0f, float(i))) % 10);
            sprite->SetClip(kClipUnits + i);
            sprite->SetFrame(digit);
            // Each digit clip is evaluated at once, because the next SetClip replaces it before
            // Update evaluates the sprite again.
            sprite->Evaluate(0);
        }
        sprite->SetClip(kClipHold);
    }
    return true;
}

// Update calls this on every frame without an own penalty; the shown flag lets it act only once.
// The guide returns only when the penalty ran out by itself, outside the tutorial.
void CHayaoshiCommonDsp::EndOwnPenalty()
{
    if (!m_iPenaltyShown) {
        return;
    }
    const int32_t tutorial = Tutorial_IsRunning();
    // No end voice once the rival has two misses.
    if (!tutorial && m_iRivalMissCount < 2) {
        Play(kEndVoice);
    }
    Play(kStop);
    Leave(&m_aSprite[SPR_PENALTY]);
    Leave(&m_aSprite[SPR_BIG_X]);
    m_iPenaltyShown = 0;
    if (!tutorial && !m_iSkipGuide) {
        GuideMgr_FadeIn(kGuideAfterPenalty);
    }
}

void CHayaoshiCommonDsp::EndRivalPenalty()
{
    if (!m_iRivalPenaltyShown) {
        return;
    }
    Play(kStop);
    Leave(&m_aSprite[SPR_RIVAL_PENALTY]);
    Leave(&m_aSprite[SPR_RIVAL_BIG_X]);
    m_iRivalPenaltyShown = 0;
}

// Sprites advance by a fixed 1.0 per call while the countdown uses the frame delta, and stopping
// the timer halts only the countdown. Nothing runs, not even the penalties, until the bank is
// loaded.
void CHayaoshiCommonDsp::Update()
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (!m_iSetUp) {
        SetUp();
    }
    for (int32_t i : kUpdateOrder) {
        m_aSprite[i].UpdateScaled(1.0f);
        m_aSprite[i].Evaluate(0);
        if (i == SPR_KAITOU) {
            m_aSprite[SPR_SIKKAKU].Evaluate(0);
        }
    }
    // Marks and icons come after kUpdateOrder because they hang on SPR_MARK_POS, whose pose for
    // this frame must be ready first.
    for (int32_t i = SPR_MARKS; i < SPR_COUNT; i++) {
        m_aSprite[i].UpdateScaled(1.0f);
        m_aSprite[i].Evaluate(0);
    }
    if (!Tick(&m_fPenaltyTime, &m_iPenaltySec, &m_aSprite[SPR_PENALTY])) {
        EndOwnPenalty();
        // Cleared only after EndOwnPenalty has read it, so a skip applies to one ending and the
        // next penalty can show the guide again.
        m_iSkipGuide = 0;
    }
    if (!Tick(&m_fRivalPenaltyTime, &m_iRivalPenaltySec, &m_aSprite[SPR_RIVAL_PENALTY])) {
        EndRivalPenalty();
    }
    for (int32_t i = 0; i < 2; i++) {
        const struct {
            // Flags 0 and 1 belong to the rival icons, 2 and 3 to the own ones.
            int32_t flag, icon;
        } icons[2] = {{i, RivalIcon(i)}, {2 + i, OwnIcon(i)}};
        for (const auto& e : icons) {
            const CSprite& icon = m_aSprite[e.icon];
            // The flag holds the sound to one play per icon until Reset; without it the sound
            // would restart on every later frame of the entrance.
            if (!m_aEmblemSe[e.flag] && icon.GetClip() == kClipEnter && icon.GetFrame() > kFlashSoundFrame) {
                Play(kEmblem);
                m_aEmblemSe[e.flag] = 1;
            }
        }
    }
}

void CHayaoshiCommonDsp::Draw()
{
    if (!m_iSetUp) {
        return;
    }
    DrawLayer_Select(kLayer); // stays current
    for (int32_t i : kDrawOrder) {
        m_aSprite[i].Draw(nullptr);
    }
    jbMatrix identity, lowered;
    jbIdentityMatrix(&identity);
    jbTranslateMatrixXYZ(&lowered, &identity, 0.0f, kTutorialBigXDrop, 0.0f);
    // In the tutorial both big crosses are drawn 100 units further along y; otherwise they get no
    // extra matrix.
    const jbMatrix* bigX = Tutorial_IsRunning() ? &lowered : nullptr;
    m_aSprite[SPR_BIG_X].Draw(bigX);
    m_aSprite[SPR_RIVAL_BIG_X].Draw(bigX);
    for (int32_t i = SPR_MARKS; i < SPR_COUNT; i++) {
        m_aSprite[i].Draw(nullptr);
    }
}

// ---- free functions ----

CHayaoshiCommonDsp* HayaoshiCommonDsp_Get() { return g_dsp; }

// Does nothing if a display exists, so repeated calls keep the current one and its miss counts.
void HayaoshiCommonDsp_Create(PnTask* parent)
{
    if (g_dsp == nullptr) {
        new CHayaoshiCommonDsp(parent);
    }
}

void HayaoshiCommonDsp_Delete()
{
    if (g_dsp != nullptr) {
        g_dsp->Kill();
        // Cleared here without waiting for the destructor, so that the other functions stop
        // reaching the killed display and a Create right afterwards builds a new one.
        g_dsp = nullptr;
    }
}

void HayaoshiCommonDsp_Reset()
{
    if (g_dsp != nullptr) {
        g_dsp->Reset();
    }
}
void HayaoshiCommonDsp_Show(int32_t kind)
{
    if (g_dsp != nullptr) {
        g_dsp->Show(kind);
    }
}
void HayaoshiCommonDsp_Hide(int32_t kind)
{
    if (g_dsp != nullptr) {
        g_dsp->Hide(kind);
    }
}
void HayaoshiCommonDsp_SelfMiss()
{
    if (g_dsp != nullptr) {
        g_dsp->SelfMiss();
    }
}
void HayaoshiCommonDsp_RivalMiss()
{
    if (g_dsp != nullptr) {
        g_dsp->RivalMiss();
    }
}
// A miss does not start the timer: without this call a penalty is shown but does not count down.
void HayaoshiCommonDsp_StartTimer()
{
    if (g_dsp != nullptr) {
        g_dsp->m_iTimerRunning = 1;
    }
}
void HayaoshiCommonDsp_StopTimer()
{
    if (g_dsp != nullptr) {
        g_dsp->m_iTimerRunning = 0;
    }
}
// Tests the time first, so that the skip flag is raised only when there is a penalty to end.
void HayaoshiCommonDsp_CancelPenalty()
{
    if (g_dsp != nullptr && g_dsp->m_fPenaltyTime > 0.0f) {
        g_dsp->m_iSkipGuide = 1;
        g_dsp->m_fPenaltyTime = 0.0f;
    }
}
// Needs no skip flag, as the end of a rival penalty never brings in the guide.
void HayaoshiCommonDsp_CancelRivalPenalty()
{
    if (g_dsp != nullptr) {
        g_dsp->m_fRivalPenaltyTime = std::fmin(0.0f, g_dsp->m_fRivalPenaltyTime);
    }
}
// Turns 0 as soon as the time does, one Update before the panel starts to leave.
int32_t HayaoshiCommonDsp_IsPenalty() { return g_dsp != nullptr && g_dsp->m_fPenaltyTime > 0.0f ? 1 : 0; }
int32_t HayaoshiCommonDsp_IsRivalPenalty() { return g_dsp != nullptr && g_dsp->m_fRivalPenaltyTime > 0.0f ? 1 : 0; }
int32_t HayaoshiCommonDsp_GetMissCount() { return g_dsp != nullptr ? g_dsp->m_iMissCount : 0; }
int32_t HayaoshiCommonDsp_GetRivalMissCount() { return g_dsp != nullptr ? g_dsp->m_iRivalMissCount : 0; }
// Two misses disqualify.
int32_t HayaoshiCommonDsp_IsDisqualified() { return g_dsp != nullptr && g_dsp->m_iMissCount > 1 ? 1 : 0; }
// The full length of a penalty, not the time remaining.
int32_t HayaoshiCommonDsp_GetPenaltyFrames() { return g_dsp != nullptr ? g_dsp->m_iPenaltyFrames : 0; }
int32_t HayaoshiCommonDsp_IsRivalDisqualified() { return g_dsp != nullptr && g_dsp->m_iRivalMissCount > 1 ? 1 : 0; }
