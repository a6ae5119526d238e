// pairfinalround.cpp -- the doubles final round: the portrait sheet photographed in its first
// frames, the panels' states, the gauge commands and steps with their race and reach sounds,
// the portraits and names over the match-up panel; the point-up banner
//
// [tables] [construction] [commands] [update and states] [gauges] [draw] [point-up]
#include "displays/quizscreen/pairfinalround.h"

#include <cstdio>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/pairfinal.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

using namespace dsp;

namespace {

// Runs the doubles final-round screen as one task that other code reaches through a file-level
// pointer. Once its bank is loaded, it draws the four members into their own targets for a few
// frames, gathers the pictures on one sheet and goes idle. From there commands start the match-up,
// challenge or win panel, which a timed state machine takes back to idle, while the turn signs and
// the gauges run beside it. Update moves the states and sprites first, and the draw calls then use
// the element positions it evaluated. The point-up banner is a separate child task that ends
// itself.
constexpr char kBank[] = "quiz_common_doubles";
constexpr char kChart[] = "quiz_common_doubles/PXC/Wzv3_Doubles_KessyouRound";
constexpr char kTexture[] = "quiz_common_doubles/TEX/Wzv3_Doubles_KessyouRound";
constexpr char kScene[] = "2vs2_KessyouRoundCap";
// Members use four layers in a row, 19 to 22, so the sheet's 23 is the next one up; moving one
// base means checking the other. The viewports follow the same pattern, 17 to 20 and then 21.
constexpr int32_t kMemberLayer = 19, kSheetLayer = 23, kPanelLayer = 61;
// The sheet holds two by two portraits of 256 by 168. DrawSheet and DrawPortraits both have this
// split written into their coordinates.
constexpr int32_t kSheetW = 512, kSheetH = 336;
constexpr int32_t kSheetViewport = 21, kMemberViewport = 17;
constexpr int32_t kPhotoFrames = 3;

// Set by the constructor and cleared by the destructor; the free functions below return their idle
// answers while it is null.
CPairFinalRound* g_round = nullptr;

struct Sound {
    const char* path;
    int32_t column;
};
// Indexed by the gauge's sound number minus one: 1 plays race7, 10 plays race16, and anything
// higher takes the last entry.
constexpr Sound kRace[11] = {{"se/race7.adx", 478},  {"se/race8.adx", 479},  {"se/race9.adx", 480},
                             {"se/race10.adx", 462}, {"se/race11.adx", 463}, {"se/race12.adx", 464},
                             {"se/race13.adx", 465}, {"se/race14.adx", 466}, {"se/race15.adx", 467},
                             {"se/race16.adx", 468}, {"se/race20.adx", 473}};
constexpr Sound kChallengeVoices[3] = {
    {"system_mirk/800000055.adx", 1201}, {"system_mirk/800000057.adx", 1203}, {"system_mirk/800000056.adx", 1202}};
// Frames a gauge stays active: a base for the command, an extra for a step and another for the
// full-gauge clip. Going from 3 to 5 lasts 50 + 2 x 26.67, about 103 frames. At the gauge's speed
// of 1.5 a step's 26.67 frames cover 40 clip frames, the point where its count sound is due.
constexpr float kGaugeWait = 50.0f, kGaugeStepWait = 26.666666f, kGaugeReachWait = 45.0f;
constexpr int32_t kGaugeFull = 10;
// Sits above the low byte, so one result can carry the reach flag and a count sound together.
constexpr int32_t kResultReach = 256;

// The match-up panel's portrait and name elements, for i = 0-3.
constexpr int32_t kPortraitElement[4] = {71, 85, 72, 86};
constexpr int32_t kNameElement[4] = {75, 89, 78, 92};

// The sprites share one chart and texture and start hidden at the first frame of clip 0. The
// caller owns the result; the screen's destructor deletes it.
CSprite* MakeSprite(const char* anim, int32_t priority)
{
    auto* s = new CSprite;
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, priority);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetVisible(0);
    return s;
}

// Plays clip 1 once and lets the sprite hide itself at the end. The queued clip must go first, or
// the looping clip 2 would follow the exit.
void Exit(CSprite* s, float speed)
{
    if (s == nullptr) {
        return;
    }
    s->SetSpeed(speed);
    s->ClearNextClip();
    s->SetClip(1);
    s->SetLoop(0);
    s->SetAutoHide(1);
    s->SetFrame(0.0f);
}

// A count on a gauge: clip 3 at its frame, or clip 4 at the negative's.
void ShowCount(CSprite* s, int32_t c)
{
    // Baking -3 uses clip 4 at frame 3, as frames cannot be negative. The caller picks the clip to
    // play afterwards.
    s->ClearNextClip();
    s->SetAutoHide(0);
    Bake(s, c < 0 ? 4 : 3, float(c < 0 ? -c : c));
}

// Used after Play: the entry clip runs once and the queued clip, usually the looping clip 2, takes
// over when it ends.
void Queue(CSprite* s, int32_t clip, int32_t loop)
{
    s->SetNextClip(clip);
    s->SetNextClipLoop(loop);
    s->SetNextClipFrame(0.0f);
}

} // namespace

// ---- construction ----

CPairFinalRound::CPairFinalRound(PnTask* parent) : PnTask(parent)
{
    DrawLayer_CreateTarget(kSheetLayer, kSheetW, kSheetH, 0);
    if (HyScreen* v = CameraMgr_GetViewport(kSheetViewport)) {
        v->SetViewport(0.0f, 0.0f, float(kSheetW), float(kSheetH));
        v->SetCenter(float(kSheetW / 2), float(kSheetH / 2));
        if (HyEnv* env = DrawLayer_Get(kSheetLayer)) {
            env->m_pScreen = v;
        }
    }
    uint32_t w = 0, h = 0;
    // Member targets take the full render size, unlike the fixed sheet; DrawSheet cuts out its
    // part by fractions, so it does not depend on that size.
    Display_GetRenderSize(&w, &h);
    for (int32_t n = 0; n < 4; n++) {
        DrawLayer_CreateTarget(kMemberLayer + n, int32_t(w), int32_t(h), 0);
        if (HyScreen* v = CameraMgr_GetViewport(kMemberViewport + n)) {
            v->SetViewport(0.0f, 0.0f, float(w), float(h));
            v->SetCenter(float(w / 2), float(h / 2));
            if (HyEnv* env = DrawLayer_Get(kMemberLayer + n)) {
                env->m_pScreen = v;
            }
        }
    }
    g_round = this;
}

CPairFinalRound::~CPairFinalRound()
{
    DrawLayer_ReleaseTarget(kSheetLayer);
    for (int32_t n = 0; n < 4; n++) {
        DrawLayer_ReleaseTarget(kMemberLayer + n);
    }
    // The tracks are bound to the model, so they go before it.
    qscene::DeleteTracks(m_pMemberTrack);
    qscene::DeleteModel(m_pModel);
    for (CSprite** s :
         {&m_pMatchUp, &m_pChallenge, &m_pTurn[0], &m_pTurn[1], &m_pGauge[0], &m_pGauge[1], &m_pWinInfo}) {
        qscene::Delete(*s);
    }
    // A newer screen may already have taken the pointer, and the end of an older one must not
    // clear it.
    if (g_round == this) {
        g_round = nullptr;
    }
}

// Needs the bank to be loaded, since MakeSprite looks up its chart, animation and texture there.
// StateStep calls it once, on leaving the loading state.
void CPairFinalRound::CreateSprites()
{
    m_pMatchUp = MakeSprite("quiz_common_doubles/PXA/Doublese_KessyouRound_TaisenKumiawase", 3998);
    m_pChallenge = MakeSprite("quiz_common_doubles/PXA/Doublese_KessyouRound_KatinukeCharenge", 3998);
    for (int32_t i = 0; i < 2; i++) {
        CSprite* t = m_pTurn[i] = MakeSprite("quiz_common_doubles/PXA/Doubles_KessyouRound_Turn", 3998);
        t->SetVisible(1);
        // Both turn signs use the same animation; clip 3 at frame 0 or 1 tells them apart. It is
        // baked once here, because the turn command sets just clip 4.
        Bake(t, 3, float(i));
        t->SetClip(0);
        t->SetFrame(0.0f);
        t->SetVisible(0);
    }
    m_pGauge[0] = MakeSprite("quiz_common_doubles/PXA/Doubles_KessyouRound_GaugeL_10", 3996);
    m_pGauge[1] = MakeSprite("quiz_common_doubles/PXA/Doubles_KessyouRound_GaugeR_10", 3996);
    m_pWinInfo = MakeSprite("quiz_common_doubles/PXA/Doubles_KessyouRound_SetumeiWin", 3994);
}

// One number carries two requests: 0 to 3 binds that member's track, 10 to 13 removes it, so 12
// removes member 2's. Other values are ignored.
void CPairFinalRound::SetMemberTrack(int32_t n)
{
    const int32_t member = n >= 10 ? n - 10 : n;
    if (member < 0 || member > 3) {
        return;
    }
    // Any earlier track is deleted in both cases, so binding a member twice does not leak one.
    qscene::Delete(m_pMemberTrack[member]);
    if (n >= 10) {
        ChrMgr_SetShotMode(0);
        return;
    }
    CAnimTrack* t = m_pMemberTrack[member] = qscene::BindTrack(m_pModel, DataBankMgr_GetAnimIndex(kScene));
    if (t == nullptr) {
        return;
    }
    const CPlayerData* p = Game_GetSeatPlayerData(member);
    const int32_t female = p != nullptr && p->m_ICCardData.m_ICChrData.Sex == 1 ? 1 : 0;
    // Layer 0 is skipped, then a position has two layers, the second for Sex 1: position 2 with
    // Sex 1 gives 1 + 4 + 1 = 6. A seat without data takes the first of its pair.
    const int32_t layer = 1 + 2 * Game_MemberNoToPos(member) + female;
    t->SetLayerActive(layer, 1);
    t->SetElementValue(layer, 1, 1);
}

// ---- commands ----

int32_t CPairFinalRound::Command(int32_t type, int32_t value)
{
    const bool idle = m_iState == PAIRFINAL_IDLE;
    switch (type) {
    case PAIRFINAL_MATCH_UP:
        if (!idle) {
            return 0;
        }
        // Later states and DrawPortraits read this value again, so it must not change while the
        // panel is up; the idle test ensures that.
        m_iValue = value;
        SetState(PAIRFINAL_MATCH_UP_SHOW);
        return 1;
    case PAIRFINAL_CHALLENGE:
        if (!idle) {
            return 0;
        }
        // The challenge panel stays on screen after its state is back to idle, so taking it down
        // needs this separate bit. The stored value is left alone.
        if (value & 0x100) {
            if (m_pChallenge != nullptr && m_pChallenge->IsVisible()) {
                Exit(m_pChallenge, 1.0f);
            }
        } else {
            m_iValue = value;
            SetState(PAIRFINAL_CHALLENGE_SHOW);
        }
        return 1;
    case PAIRFINAL_WIN_INFO:
        if (!idle) {
            return 0;
        }
        m_iValue = value;
        SetState(PAIRFINAL_WIN_INFO_SHOW);
        return 1;
    case PAIRFINAL_TURN: {
        // Bit 0 picks the sign, bit 1 the frame of clip 4, and the second byte the action: 0x103
        // shows sign 1 with frame 1, 0x200 takes sign 0 away.
        CSprite* t = m_pTurn[value & 1];
        if (t == nullptr) {
            return 1;
        }
        const int32_t what = (value >> 8) & 0xFF;
        if (what == 1) {
            t->SetVisible(1);
            t->ClearNextClip();
            t->SetAutoHide(0);
            Bake(t, 4, (value & 2) ? 1.0f : 0.0f);
            Play(t, 0, 0.0f, 0);
            Queue(t, 2, 1);
        } else if (what == 2 && t->IsVisible()) {
            Exit(t, 1.0f);
        }
        return 1;
    }
    case PAIRFINAL_GAUGE_L:
    case PAIRFINAL_GAUGE_L_HOLD: GaugeCommand(0, value, type == PAIRFINAL_GAUGE_L_HOLD); return 1;
    case PAIRFINAL_GAUGE_R:
    case PAIRFINAL_GAUGE_R_HOLD: GaugeCommand(1, value, type == PAIRFINAL_GAUGE_R_HOLD); return 1;
    case PAIRFINAL_GAUGES_END:
        for (int32_t g = 0; g < 2; g++) {
            // Clearing the wait stops further steps at once and lets the next gauge command in.
            m_fGaugeWait[g] = 0.0f;
            Exit(m_pGauge[g], 1.0f);
        }
        return 1;
    // The banner is a child task that kills itself when done, so no pointer is kept, and the
    // answer is 0 here.
    case PAIRFINAL_POINT_UP: new CPointUpEffect(this, value); return 0;
    default: return 0;
    }
}

void CPairFinalRound::GaugeCommand(int32_t g, int32_t value, bool hold)
{
    CSprite* s = m_pGauge[g];
    // A gauge still running drops the new command, so callers wait for PairFinalRound_GetMotion to
    // reach 0.
    if (m_fGaugeWait[g] > 0.0f || s == nullptr) {
        return;
    }
    m_iGaugeCmd[g] = value;
    m_iGaugeHold[g] = hold ? 1 : 0;
    // The target is the signed upper half and the current count the signed lower half: 0x00050003
    // goes from 3 to 5. The cast to int16_t keeps a negative count negative.
    const int32_t target = value >> 16;
    const int32_t current = int16_t(value & 0xFFFF);
    s->SetVisible(1);
    s->SetSpeed(1.5f);
    s->ClearNextClip();
    s->SetAutoHide(0);
    // A gauge that is already full and stays so shows frame 16 of clip 3 instead of the plain
    // count, unless it is a hold command.
    if (current == target && target >= kGaugeFull && !hold) {
        s->SetClip(3);
        s->SetFrame(16.0f);
    } else {
        s->SetClip(current < 0 ? 4 : 3);
        s->SetFrame(float(current < 0 ? -current : current));
    }
    s->m_iDspState = current;
    // The count's pose has to be evaluated before Play switches to the entry clip, which would
    // otherwise start without it.
    s->Evaluate(0);
    Play(s, 0, 0.0f, 0);
    Queue(s, 2, 1);
    m_fGaugeWait[g] = kGaugeWait;
}

// ---- update and states ----

void CPairFinalRound::SetState(int32_t state)
{
    m_iState = state;
    // State limits count from the state's start, so the clock must restart with every change made
    // here.
    m_fTime = 0.0f;
}

void CPairFinalRound::ShowPanel(CSprite* s)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
}

void CPairFinalRound::StateStep()
{
    // The lower half picks the match-up; zero and nonzero also differ in voice, pattern and hold
    // time below.
    const int32_t low16 = m_iValue & 0xFFFF;
    switch (m_iState) {
    case PAIRFINAL_LOADING:
        if (!m_iLoaded && DataBankMgr_IsLoaded(kBank)) {
            m_pModel = qscene::BuildModel(kBank, kScene);
            m_iLoaded = 1;
        }
        if (m_iLoaded) {
            CreateSprites();
            m_iFrames = 0;
            SetState(PAIRFINAL_PHOTOS);
            // Shot mode covers the photo frames and is switched off again when the tracks are
            // removed.
            ChrMgr_SetShotMode(1);
            ChrMgr_SetSeatLighting(0, -1);
            for (int32_t n = 0; n < 4; n++) {
                SetMemberTrack(n);
            }
        }
        break;
    case PAIRFINAL_PHOTOS:
        // Steps 1 to 3 keep the tracks and the fourth removes them. The sheet is not drawn after
        // that, so its target keeps the last pictures for the match-up panel.
        if (++m_iFrames > kPhotoFrames) {
            for (int32_t n = 0; n < 4; n++) {
                SetMemberTrack(10 + n);
            }
            ChrMgr_SetShotMode(0);
            m_iFrames = 0;
            SetState(PAIRFINAL_IDLE);
        }
        break;
    case PAIRFINAL_MATCH_UP_SHOW: {
        ShowPanel(m_pMatchUp);
        PlaySe("se/r_kaito.adx", 460);
        if (low16 != 0) {
            PlayVoice("system_mirk/800000051.adx", 1197);
        } else {
            PlayVoice("system_mirk/800000050.adx", 1196);
        }
        Bake(m_pMatchUp, 3, low16 != 0 ? 1.0f : 0.0f);
        // The frame depends on whether this machine's member is the own side's fighter in this
        // match-up.
        Bake(m_pMatchUp, 4, GameMgr2_GetOwnFighter(low16) != Game_GetMyMemberNo() ? 1.0f : 0.0f);
        Play(m_pMatchUp, 0, 0.0f, 0);
        Queue(m_pMatchUp, 2, 1);
        // The seats stay blocked through the in, hold and out states; PAIRFINAL_MATCH_UP_OUT
        // releases them together with the return to idle.
        for (int32_t pos = 0; pos < 4; pos++) {
            CharaTouch_SetSeatBlock(pos, 1);
        }
        SetState(PAIRFINAL_MATCH_UP_IN);
        break;
    }
    case PAIRFINAL_MATCH_UP_IN:
        if (Cue(93.0f) || Cue(123.0f)) {
            PlaySe("se/493_local_matching.adx", 139);
        }
        if (m_fTime > 180.0f) {
            SetState(PAIRFINAL_MATCH_UP_HOLD);
        }
        break;
    case PAIRFINAL_MATCH_UP_HOLD:
        // With the 180 frames before and 60 after, the panel lasts about 420 frames for match-up 0
        // and 300 for the others.
        if (m_fTime > (low16 != 0 ? 60.0f : 180.0f)) {
            PlaySe("se/slide_out.adx", 499);
            m_pMatchUp->SetVisible(1);
            Exit(m_pMatchUp, 1.0f);
            SetState(PAIRFINAL_MATCH_UP_OUT);
        }
        break;
    case PAIRFINAL_MATCH_UP_OUT:
        if (m_fTime > 60.0f) {
            SetState(PAIRFINAL_IDLE);
            for (int32_t pos = 0; pos < 4; pos++) {
                CharaTouch_SetSeatBlock(pos, 0);
            }
        }
        break;
    case PAIRFINAL_CHALLENGE_SHOW: {
        ShowPanel(m_pChallenge);
        PlayVoice("system_mirk/800000054.adx", 1200);
        // The pattern is clamped to 0 to 2, but the voice in the next state is not: a value of 5
        // shows pattern 2 and stays silent.
        const int32_t pattern = m_iValue < 0 ? 0 : m_iValue > 2 ? 2 : m_iValue;
        Bake(m_pChallenge, 3, float(pattern));
        Play(m_pChallenge, 0, 0.0f, 0);
        Queue(m_pChallenge, 2, 1);
        SetState(PAIRFINAL_CHALLENGE_IN);
        break;
    }
    case PAIRFINAL_CHALLENGE_IN:
        if (Cue(1.0f) || Cue(30.0f)) {
            PlaySe("se/Emblem_In.adx", 236);
        }
        if (m_fTime > 60.0f) {
            const int32_t v = m_iValue & 0xFF;
            if (v <= 2) {
                PlayVoice(kChallengeVoices[v].path, kChallengeVoices[v].column);
            }
            SetState(PAIRFINAL_CHALLENGE_HOLD);
        }
        break;
    case PAIRFINAL_CHALLENGE_HOLD:
        if (m_fTime > 120.0f) {
            m_pChallenge->SetVisible(1);
            // Clip 4 plays once and the panel then loops on clip 2. Going idle here lets other
            // commands in while it is still visible.
            Play(m_pChallenge, 4, 0.0f, 0);
            Queue(m_pChallenge, 2, 1);
            SetState(PAIRFINAL_IDLE);
        }
        break;
    case PAIRFINAL_WIN_INFO_SHOW:
        ShowPanel(m_pWinInfo);
        Bake(m_pWinInfo, 3, 0.0f);
        Play(m_pWinInfo, 0, 0.0f, 0);
        Queue(m_pWinInfo, 2, 1);
        PlaySe("se/slide_in.adx", 498);
        SetState(PAIRFINAL_WIN_INFO_IN);
        break;
    case PAIRFINAL_WIN_INFO_IN:
        if (m_fTime > 60.0f) {
            SetState(PAIRFINAL_WIN_INFO_HOLD);
        }
        break;
    case PAIRFINAL_WIN_INFO_HOLD:
        // About 60 frames in, 300 held and 60 out; other panel commands are refused until the last
        // of these ends.
        if (m_fTime > 300.0f) {
            m_pWinInfo->SetVisible(1);
            Exit(m_pWinInfo, 1.0f);
            PlaySe("se/slide_out.adx", 499);
            SetState(PAIRFINAL_WIN_INFO_OUT);
        }
        break;
    case PAIRFINAL_WIN_INFO_OUT:
        if (m_fTime > 60.0f) {
            SetState(PAIRFINAL_IDLE);
        }
        break;
    default: break;
    }
}

void CPairFinalRound::Update()
{
    // States step before the clock moves, so a state entered now has one frame's time at its next
    // step, and its new clips are updated in the same frame.
    StateStep();
    const float dt = FrameTimer_GetFrameDelta();
    m_fPrevTime = m_fTime;
    m_fTime += dt;
    for (int32_t n = 0; n < 4; n++) {
        if (m_pMemberTrack[n] != nullptr) {
            ChrMgr_SetPerSeatLayer(1);
            // The track is updated under the member's own layer, the same one that Draw and Draw2
            // select for it.
            QuizDrawScope layer(kMemberLayer + n);
            m_pMemberTrack[n]->Update(dt);
        }
    }
    // The gauges are left out because the loop below has to note their frame before it updates
    // them.
    for (CSprite* s : {m_pMatchUp, m_pChallenge, m_pTurn[0], m_pTurn[1], m_pWinInfo}) {
        if (s != nullptr) {
            s->Update(dt);
            s->Evaluate(0);
        }
    }
    int32_t result = 0;
    for (int32_t g = 0; g < 2; g++) {
        CSprite* s = m_pGauge[g];
        if (s == nullptr) {
            continue;
        }
        // Must be read before the update: GaugeStep finds a passed frame by comparing this value
        // with the new one.
        m_fGaugePrevFrame[g] = s->GetFrame();
        s->Update(dt);
        s->Evaluate(0);
        if (m_fGaugeWait[g] <= 0.0f) {
            continue;
        }
        m_fGaugeWait[g] -= dt;
        if (m_fGaugeWait[g] <= 0.0f) {
            // When the time runs out, a gauge below 10 leaves the screen, while a full one stays
            // until PAIRFINAL_GAUGES_END.
            if (s->m_iDspState < kGaugeFull) {
                Exit(s, 1.0f);
            }
        } else {
            result |= GaugeStep(g);
        }
    }
    // Both gauges feed one result, so the reach sound, voice and music start once even if the two
    // get there in the same frame.
    if (((result >> 8) & 0xFF) == 1) {
        PlaySe("se/reach.adx", 481);
        PlayVoice("system_mirk/800000053.adx", 1199);
        QuizMgr_CallTask(2, 0, 0);
        GameMgr2_PlayReachBgm(0, 1);
    }
    if (const int32_t low = result & 0xFF; low != 0) {
        const Sound& c = kRace[low > 10 ? 10 : low - 1];
        PlaySe(c.path, c.column);
    }
}

// ---- gauges ----

int32_t CPairFinalRound::GaugeStep(int32_t g)
{
    CSprite* s = m_pGauge[g];
    if (!s->IsVisible()) {
        return 0;
    }
    const int32_t target = m_iGaugeCmd[g] >> 16;
    const int32_t c = s->m_iDspState;
    const float f = s->GetFrame(), f0 = m_fGaugePrevFrame[g];
    const int32_t clip = s->GetClip();
    int32_t result = 0;
    // True in the one update that crosses frame 3, whatever the frame length, so the flag is not
    // raised twice in a pass.
    if (clip == 7 && f >= 3.0f && 3.0f > f0) {
        result = kResultReach;
    }
    if ((clip == 5 || clip == 6) && f >= 40.0f && 40.0f > f0) {
        // The count this step started from, plus one: the sound of the count reached.
        const int32_t from = clip == 5 ? c - 1 : c + 1;
        // m_iDspState already holds the new count while the clip runs. Rising from 3 to 4, c is 4,
        // from is 3 and the sound is 4; a start at or below zero gives 1.
        result |= (from <= 0 ? 1 : from + 1) & 0xFF;
    }
    const bool ended56 = (clip == 5 || clip == 6) && s->IsEnd();
    // A step may start from the loop or from a finished step, so the entry clip 0 is never cut
    // short and steps follow each other without a gap.
    if (c == target || !(clip == 2 || ended56)) {
        return result;
    }
    int32_t next;
    if (c < target) {
        // The gauge has no count above 10, so a larger target stops there.
        if (c > 9) {
            return result;
        }
        // The old count is baked first, because clip 5 or 6 animates from it to the next one.
        ShowCount(s, c);
        next = c + 1;
        s->SetClip(5);
    } else {
        ShowCount(s, c);
        next = c - 1;
        s->SetClip(6);
    }
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->m_iDspState = next;
    // The wait grows with the step, or a long count would run out of time and leave halfway.
    m_fGaugeWait[g] += kGaugeStepWait;
    // Reaching 10 adds clip 7 and its time. A hold command leaves both out, and with them the
    // reach sound, which is raised from that clip.
    if (next >= kGaugeFull && !m_iGaugeHold[g]) {
        Queue(s, 7, 0);
        m_fGaugeWait[g] += kGaugeReachWait;
    }
    return result;
}

// ---- draw ----

void CPairFinalRound::DrawSheet()
{
    QuizDrawScope layer(kSheetLayer);
    HyEnv* env = DrawLayer_Get(kSheetLayer);
    if (env == nullptr) {
        return;
    }
    for (int32_t n = 0; n < 4; n++) {
        const HyTexSetFile* photo = DrawLayer_GetTexture(kMemberLayer + n);
        if (photo == nullptr) {
            continue;
        }
        // The middle of the member's photograph, in its quarter of the sheet (v runs up the target).
        const float x = (n & 1) ? 256.0f : 0.0f, y = n >= 2 ? 168.0f : 0.0f;
        // Member 3 goes to the quarter centred on 384, 252. The source is the middle quarter of
        // the width, u 0.375 to 0.625, and v 0.646 down to 0.427.
        WzMisc::DrawTexQuadUv(x + 128.0f, y + 84.0f, 256.0f, 168.0f, 0.375f, 0.6458334f, 0.25f, -0.21875f, photo, 0,
                              0xFFFFFFFFu);
    }
}

void CPairFinalRound::DrawPortraits()
{
    const HyTexSetFile* sheet = DrawLayer_GetTexture(kSheetLayer);
    if (m_pMatchUp == nullptr || !m_pMatchUp->IsVisible() || sheet == nullptr) {
        return;
    }
    QuizDrawScope layer(kPanelLayer);
    const int32_t low16 = m_iValue & 0xFFFF;
    const int32_t prio = m_pMatchUp->GetPriority();
    for (int32_t i = 0; i < 4; i++) {
        const int32_t fighter = i < 2 ? GameMgr2_GetOwnFighter(low16) : GameMgr2_GetRivalFighter(low16);
        // Flipping the lowest bit gives the fighter's partner: fighter 2 yields members 2 and 3,
        // fighter 3 yields 3 and 2. The fighter therefore comes first on either side.
        const int32_t m = (fighter ^ (i & 1)) & 3;
        float alpha = 1.0f;
        if (const SpriteElementValues* e = m_pMatchUp->GetElementValues(kPortraitElement[i])) {
            // The panel's own fade is taken from the element's top colour byte, and the name below
            // uses the same value, so both fade with the panel.
            alpha = float((e->colour >> 24) & 0xFF) / 255.0f;
            // Finds the quarter DrawSheet filled. The upper row starts at v 1.0 and the lower at
            // 0.5, as v runs up the target: member 3 reads from 0.5, 0.5.
            const float u = (m & 1) ? 0.5f : 0.0f, v = m >= 2 ? 0.5f : 1.0f;
            const uint32_t colour = (uint32_t(alpha * 255.0f) << 24) | 0xFFFFFFu;
            WzMisc::DrawTexQuadUv(e->x, e->y, 256.0f, 168.0f, u, v, 0.5f, -0.5f, sheet, prio + 2, colour);
        }
        const SpriteElementValues* at = m_pMatchUp->GetElementValues(kNameElement[i]);
        if (at == nullptr) {
            continue;
        }
        // The name is the player's: printed as text, never used as a format.
        char name[64];
        const CPlayerData* seat = Game_GetSeatPlayerData(m);
        const CPlayerData* p = seat != nullptr && seat->m_iActive != 0 ? seat : nullptr; // an empty seat has none
        snprintf(name, sizeof name, "%s", p != nullptr ? p->m_ICCardData.m_PlayerStatus.Name : "---");
        if (p != nullptr) {
            name[sizeof p->m_ICCardData.m_PlayerStatus.Name] = '\0'; // the card's field has no terminator of its own
        }
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetFont(1);
        FontPrint_SetOverflow(0);
        FontPrint_ClearLayer();
        FontPrint_SetPriority(prio - 4);
        FontPrint_SetColor(255, 255, 255, int32_t(alpha * 255.0f));
        FontPrint_SetSize(32, 32);
        FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", name);
    }
}

void CPairFinalRound::Draw()
{
    for (int32_t n = 0; n < 4; n++) {
        if (m_pMemberTrack[n] == nullptr) {
            continue;
        }
        QuizDrawScope layer(kMemberLayer + n);
        HyEnv* env = DrawLayer_Get(kMemberLayer + n);
        LightSet_Apply(kMemberLayer + n, 1);
        if (env != nullptr) {
            env->UniqueAttr();
            // Priority 10 applies to this model's draw and is put back to 128 right after, so
            // later draws on the layer do not inherit it.
            env->GetAttr()->m_priority = 10;
        }
        HyDrawModel(m_pMemberTrack[n]);
        if (env != nullptr) {
            env->UniqueAttr();
            env->GetAttr()->m_priority = 128;
        }
    }
    // The sheet is filled after the members have been drawn, and just in this state, while their
    // tracks exist.
    if (m_iState == PAIRFINAL_PHOTOS) {
        DrawSheet();
    }
    {
        QuizDrawScope layer(kPanelLayer);
        for (CSprite* s : {m_pMatchUp, m_pChallenge, m_pTurn[0], m_pTurn[1], m_pGauge[0], m_pGauge[1], m_pWinInfo}) {
            if (s != nullptr) {
                s->Draw(nullptr);
            }
        }
    }
    // Portraits and names take their places from the match-up sprite's elements, which Update has
    // evaluated for this frame.
    DrawPortraits();
}

void CPairFinalRound::Draw2()
{
    for (int32_t n = 0; n < 4; n++) {
        if (m_pMemberTrack[n] != nullptr) {
            QuizDrawScope layer(kMemberLayer + n);
            m_pMemberTrack[n]->Step();
        }
    }
}

int32_t PairFinalRound_Command(int32_t type, int32_t value)
{
    return g_round != nullptr ? g_round->Command(type, value) : 0;
}

CPairFinalRound* PairFinalRound_Get() { return g_round; }

void PairFinalRound_Delete()
{
    if (g_round != nullptr) {
        // The pointer is left for the destructor to clear, so until then the other functions still
        // reach this screen.
        g_round->Kill();
    }
}

int32_t PairFinalRound_GetState() { return g_round != nullptr ? g_round->m_iState : PAIRFINAL_IDLE; }

// The gauges' active frames: the manager waits until both have run out.
float PairFinalRound_GetMotion(int32_t i)
{
    return g_round != nullptr && i >= 0 && i < 2 ? g_round->m_fGaugeWait[i] : 0.0f;
}

// ---- point-up ----

CPointUpEffect::CPointUpEffect(PnTask* parent, int32_t pattern) : PnTask(parent), m_iPattern(pattern)
{
    if (!DataBankMgr_IsLoaded("quiz_commonV2")) {
        sprite.SetVisible(0); // ends at its first update
        return;
    }
    sprite.Setup(DataBankMgr_GetPxc("quiz_commonV2/PXC/Wzv2_Quiz_Common"),
                 DataBankMgr_GetPxa("quiz_commonV2/PXA/Wzv2_Quiz_Common_PointUp"),
                 DataBankMgr_GetTex("quiz_commonV2/TEX/Wzv2_Quiz_Common"), 1, 1.0f, 5000);
    sprite.SetPriority(3000);
    // Bakes the pattern into clip 3 before the entry clip is set, so the banner shows it while it
    // plays.
    WzMisc::DrawSpriteCellF(&sprite, 3, float(m_iPattern));
    sprite.SetFrame(0.0f);
    sprite.SetClip(0);
    sprite.SetLoop(0);
    sprite.SetNextClip(2);
    sprite.SetNextClipLoop(1);
    PlaySe("se/PointChanse.adx", 330);
}

void CPointUpEffect::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    sprite.Update(dt);
    sprite.Evaluate(0);
    // True in the one frame whose step reaches 70, for example from 69 to 70, so the exit clip is
    // started once and not restarted.
    if (m_fTime < 70.0f && 70.0f <= m_fTime + dt) {
        sprite.ClearNextClip();
        sprite.SetFrame(0.0f);
        sprite.SetClip(1);
        sprite.SetAutoHide(1);
        sprite.SetLoop(0);
    }
    // Hiding ends the task: the exit clip hides the sprite at its end, and a banner made without
    // its bank is hidden from the start.
    if (!sprite.IsVisible()) {
        Kill();
    }
    m_fTime += dt;
}

void CPointUpEffect::Draw()
{
    // The banner is a task of its own and draws outside the screen's Draw, so it has to select the
    // panel layer itself.
    QuizDrawScope layer(kPanelLayer);
    sprite.Draw(nullptr);
}
