// quizeffect.cpp -- the survival battle's effects: the common effect steps, the screen-wide and
// per-player kinds (their starts, clip sequences, timed steps and sounds as tables and short
// cases), the screen's effect set with its display-slot follow-ups and the per-player manager
//
// [the common effect] [the kinds' tables] [screen-wide kinds] [per-player kinds] [the set]
// [the per-player manager and its free functions]
#include "displays/quizscreen/quizeffect.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Plays the survival battle's sprite animations as small state machines, ten screen-wide ones in a
// set and a grid of kinds by four positions in a manager. A start sets the parameters, bakes them
// into the sprite and plays clip 0; from then on CommonUpdate evaluates the sprite each frame,
// walks the kind's clip table at a clip end and runs its timed steps until a row finishes the
// effect. Both owners first wait for the same bank, and a start before that set-up plays nothing.
// The set also reports to the display slots when its effects finish, while the manager lends the
// four positions one shared flag per kind.
constexpr char kBank[] = "survival_battle";
constexpr char kChart[] = "survival_battle/PXC/Wzv3_SurvivalBattleNew";
constexpr char kTexture[] = "survival_battle/TEX/Wzv3_SurvivalBattleNew";
constexpr int32_t kEffectPriority = 2998;
constexpr int32_t kEffectLayer = 61, kWipeLayer = 64;
constexpr int32_t kFinish = -1; // a clip end that finishes the effect
// Has the same value as kFinish but belongs to another field: -1 in next ends the effect, -1 in
// loop leaves the sprite's loop setting as it was.
constexpr int32_t kKeepLoop = -1;

// What the end of a clip leads to: the next clip from frame 0 (once, looping or as it was), or
// the effect's end.
struct ClipStep {
    // Signed bytes, so that -1 survives the cast in S() and still equals kFinish or kKeepLoop when
    // it is widened for the comparison.
    int8_t clip, next, loop;
};
constexpr int32_t kMaxSteps = 3;
struct ClipSteps {
    ClipStep steps[kMaxSteps];
    // Rows in use. The unused ones are zero-filled and would read as "clip 0 leads to clip 0", so
    // this must agree with the number of rows written in a table.
    int32_t count;
};

// A sound of an effect: a voice (row 3) or an effect sound (row 2), with its volume column.
struct Sound {
    const char* path;
    int32_t column;
    bool voice;
};
void PlaySound(const Sound& s)
{
    if (s.voice) {
        dsp::PlayVoice(s.path, s.column);
    } else {
        dsp::PlaySe(s.path, s.column);
    }
}
constexpr Sound Voice(const char* path, int32_t column) { return {path, column, true}; }
constexpr Sound Se(const char* path, int32_t column) { return {path, column, false}; }

bool IsPosition(int32_t p) { return p >= 0 && p < 4; }

} // namespace

// ---- the common effect ----

void CSurvivalEffect::Draw()
{
    // A finished effect is still drawn until its next update makes it idle.
    if (m_iState != SBFX_IDLE) {
        m_sprite.Draw(nullptr);
    }
}

// The state is stored before the hook runs, so OnState may change clips or state itself. A stop
// request lasts only as long as the hook: if the hook left it in place, it becomes SBFX_STOPPING
// before this returns, and a caller that reads the state afterwards does not see the request.
void CSurvivalEffect::SetState(int32_t state)
{
    m_iState = state;
    OnState(state);
    if (m_iState == SBFX_STOP_REQUESTED) {
        m_iState = SBFX_STOPPING;
    }
}

// Leaves the effect in SBFX_FINISHED for one update, the time in which its owner can notice the
// end; the next CommonUpdate turns it idle.
void CSurvivalEffect::Finish()
{
    if (m_iLoaded) {
        SetState(SBFX_FINISHED);
    }
}

// Restarts from the beginning whatever the effect was doing. OnStart reads the parameters, so they
// must be written before this call.
void CSurvivalEffect::Start()
{
    if (!m_iLoaded) {
        return;
    }
    SetState(SBFX_RUNNING);
    OnStart();
    // Poses the sprite at once, so that a draw before the next update does not show what the last
    // run or a bake left behind.
    m_sprite.Evaluate(0);
    m_fTime = 0.0f;
    m_fPrevTime = -1.0f;
}

void CSurvivalEffect::CommonUpdate()
{
    // Finished and first-part-done are states of one update: they are replaced here on the next
    // call, so an owner that looks after each update sees them once. Stopping falls to the default
    // and keeps animating until its clips end.
    switch (m_iState) {
    case SBFX_FINISHED: m_iState = SBFX_IDLE; return;
    case SBFX_FIRST_PART_DONE: m_iState = SBFX_RUNNING_ON; break;
    case SBFX_IDLE: return;
    default: break;
    }
    // Remembered before the clip end and the timed steps, either of which may switch the clip; the
    // comparison below then tells whether the timer has to restart.
    const int32_t clip = m_sprite.GetClip();
    m_sprite.Evaluate(0);
    if (m_sprite.IsEnd()) {
        OnClipEnd(m_sprite.GetClip());
    }
    Update();
    // The time counts from the start of the current clip, not of the effect. A change from clip 0
    // to clip 2 gives time 0 and previous time -1, so "30 on clip 2" means 30 frames after clip 2
    // began. Playing the same clip again does not restart it.
    if (m_sprite.GetClip() == clip) {
        m_fPrevTime = m_fTime;
        m_fTime += FrameTimer_GetFrameDelta();
    } else {
        m_fTime = 0.0f;
        m_fPrevTime = -1.0f;
    }
    // Advanced last: this update evaluated and tested the frame that the previous one reached, and
    // a clip switched to above moves on by one delta before the next evaluation.
    m_sprite.Update(FrameTimer_GetFrameDelta());
}

// Fetches the chart, animation and texture from the data bank, so the owners call it once the bank
// is loaded. Setting m_iLoaded is what lets Start and Finish work.
void CSurvivalEffect::SetUp(const char* animation)
{
    m_sprite.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(animation), DataBankMgr_GetTex(kTexture), 1, 1.0f,
                   5000);
    m_sprite.SetPriority(kEffectPriority);
    m_iLoaded = 1;
}

// Going idle stops both the update and the draw, and the cleared flag makes Start do nothing until
// SetUp runs again. The sprite itself is not touched.
void CSurvivalEffect::Unload()
{
    m_iLoaded = 0;
    m_iState = SBFX_IDLE;
}

// Rewinds in every case, even when the clip is already the current one.
void CSurvivalEffect::Play(int32_t clip, int32_t loop)
{
    m_sprite.SetClip(clip);
    m_sprite.SetFrame(0.0f);
    if (loop != kKeepLoop) {
        m_sprite.SetLoop(loop);
    }
}

void CSurvivalEffect::Bake(int32_t clip, float frame) { dsp::Bake(&m_sprite, clip, frame); }

namespace {

// ---- the kinds' tables ----

// An effect of one of the tables below: its clip sequence is walked at each clip end.
class CTableEffect : public CSurvivalEffect {
public:
    explicit CTableEffect(const ClipSteps& steps) : m_steps(steps) {}
    // Takes the first row for the ended clip and stops there. A clip without a row simply stays,
    // which is how a table leaves a clip to a timed step or to a stop request.
    void OnClipEnd(int32_t clip) override
    {
        for (int32_t i = 0; i < m_steps.count; i++) {
            const ClipStep& s = m_steps.steps[i];
            if (s.clip != clip) {
                continue;
            }
            // Runs before the step, while the ended clip is still set. A state set here outlives
            // Play, which does not touch the state, but not Finish, which overwrites it.
            BeforeStep(clip);
            if (s.next == kFinish) {
                Finish();
                m_sprite.SetFrame(0.0f);
            } else {
                Play(s.next, s.loop);
            }
            return;
        }
    }
    // What a kind does at a clip end before its step (a sound, a state).
    virtual void BeforeStep(int32_t /*clip*/) {}

    // "On clip 2, when the time passes n": the clip from frame 0 (nothing else on another clip).
    bool OnClip2At(float n, int32_t next)
    {
        // True in the one update that makes the switch, so callers can tie a sound or a request to
        // it. The switch also restarts the clip's time in CommonUpdate.
        if (m_sprite.GetClip() != 2 || !Passes(n)) {
            return false;
        }
        Play(next, kKeepLoop);
        return true;
    }
    // On the counting clip 4: once its frame reaches the target, held there and back to clip 2.
    void CountTo(float target)
    {
        // The frame advances by the frame delta and may overshoot, so it is set back to the exact
        // target and evaluated there before clip 2 takes over. With target 40 and a frame of 40.5,
        // the pose taken is that of 40.
        if (m_sprite.GetClip() == 4 && m_sprite.GetFrame() >= target) {
            m_sprite.SetFrame(target);
            m_sprite.Evaluate(0);
            Play(2, kKeepLoop);
        }
    }

private:
    ClipSteps m_steps;
};

constexpr ClipStep S(int32_t clip, int32_t next, int32_t loop = kKeepLoop)
{
    return {int8_t(clip), int8_t(next), int8_t(loop)};
}

// The screen-wide effects: animation and clip sequence by index.
struct WideKind {
    const char* animation;
    ClipSteps steps;
};
// Indexed by the SBFX_ number of the effect, so the rows must keep that order. Where clip 2 has no
// row, it is left by a timed step in CWideEffect::Update or, for the damage ratio, by a stop
// request.
const WideKind kWide[SBFX_WIDE_COUNT] = {
    {"survival_battle/PXA/Wzv3_SB_SBStartWipe_ALL", {{S(0, 2), S(2, 1), S(1, kFinish)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_Rule_ALL", {{S(0, 2), S(2, 1, 0), S(1, kFinish)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_RoundFinishA_ALL", {{S(0, 2), S(1, kFinish)}, 2}},
    {"survival_battle/PXA/Wzv3_SB_RoundFinishB_ALL", {{S(0, 2, 0), S(1, kFinish)}, 2}},
    {"survival_battle/PXA/Wzv3_SB_FinalistDecision_ALL", {{S(0, 2), S(2, 1, 0), S(1, kFinish)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_DamageUp_ALL", {{S(0, 2, 0), S(1, kFinish)}, 2}},
    {"survival_battle/PXA/Wzv3_SB_Qualified_ALL", {{S(0, 2), S(1, kFinish)}, 2}},
    {"survival_battle/PXA/Wzv3_SB_DamageRatio_ALL", {{S(0, 2, 1), S(1, kFinish)}, 2}},
    {"survival_battle/PXA/Wzv3_SB_DamageInfo_ALL", {{S(0, 2), S(1, kFinish)}, 2}},
    {"survival_battle/PXA/Wzv3_SB_OmittedPersons_ALL", {{S(0, 2), S(1, kFinish)}, 2}},
};

// The round finish A's call of the round (by p0), the qualified call (by p0 and p1 1-3).
constexpr Sound kRoundCalls[5] = {
    Voice("system_mirk/700000260.adx", 1118), Voice("system_mirk/700000261.adx", 1119),
    Voice("system_mirk/700000262.adx", 1120), Voice("system_mirk/700000263.adx", 1121),
    Voice("system_mirk/700000264.adx", 1122),
};
// The second index is p1 - 1: p0 = 1 with p1 = 3 picks [1][2], the call with volume column 1095.
constexpr Sound kQualifiedCalls[2][3] = {
    {Voice("system_mirk/700000232.adx", 1090), Voice("system_mirk/700000233.adx", 1091),
     Voice("system_mirk/700000234.adx", 1092)},
    {Voice("system_mirk/700000235.adx", 1093), Voice("system_mirk/700000236.adx", 1094),
     Voice("system_mirk/700000237.adx", 1095)},
};
constexpr Sound kCountSound = Se("se/556_kaitoninzu_count.adx", 191);

// ---- screen-wide kinds ----

class CWideEffect : public CTableEffect {
public:
    explicit CWideEffect(int32_t index) : CTableEffect(kWide[index].steps), m_iIndex(index) {}

    void OnStart() override;
    void Update() override;
    // These two close early by jumping to clip 1, whose row finishes the effect. For the other
    // kinds a stop changes the state alone and the clips run on to their usual end.
    void OnState(int32_t state) override
    {
        if (state == SBFX_STOP_REQUESTED && (m_iIndex == SBFX_START_WIPE || m_iIndex == SBFX_DAMAGE_RATIO)) {
            Play(1, 0);
        }
    }
    // The gong sounds as the finalist effect ends. For the damage ratio the end of clip 0 is
    // announced as a state, which the set turns into slot requests in the same frame.
    void BeforeStep(int32_t clip) override
    {
        if (m_iIndex == SBFX_FINALIST && clip == 1) {
            PlaySound(Se("se/520_kessyo_gong.adx", 165));
        } else if (m_iIndex == SBFX_DAMAGE_RATIO && clip == 0) {
            SetState(SBFX_FIRST_PART_DONE);
        }
    }
    void Draw() override
    {
        if (m_iIndex != SBFX_START_WIPE) {
            CSurvivalEffect::Draw();
            return;
        }
        // The wipe alone is drawn on a layer of its own; the others use whichever layer the caller
        // has selected, so that one must be put back.
        const int32_t saved = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(kWipeLayer);
        CSurvivalEffect::Draw();
        DrawLayer_Select(saved);
    }

    int32_t m_iIndex;
    // Parameters written by CSurvivalEffectSet::Start; their meaning depends on the kind. For the
    // qualified effect p0 picks the variant, p1 is the count reached and p2 the count it starts
    // from.
    int32_t m_p0 = 0, m_p1 = 0, m_p2 = 0;
    // Qualified effect: 1 once the count has begun, which changes what clip 2 waits for.
    int32_t m_iCountShown = 0;
};

// Bakes the parameters first and plays clip 0 after them, so that the run begins at clip 0, frame
// 0, unlooped, whatever clip the bakes used. Values outside a voice table are still baked but stay
// silent.
void CWideEffect::OnStart()
{
    switch (m_iIndex) {
    case SBFX_START_WIPE:
        Bake(3, float(m_p1));
        Bake(4, float(m_p0));
        break;
    case SBFX_RULE: PlaySound(Voice("system_mirk/700000231.adx", 1089)); break;
    case SBFX_ROUND_FINISH_A:
        Bake(3, float(m_p0));
        if (m_p0 >= 0 && m_p0 < 5) {
            PlaySound(kRoundCalls[m_p0]);
        }
        break;
    case SBFX_ROUND_FINISH_B: PlaySound(Voice("system_mirk/700000118.adx", 976)); break;
    case SBFX_FINALIST: PlaySound(Voice("system_mirk/700000256.adx", 1114)); break;
    case SBFX_DAMAGE_UP:
        // A rise to 1 shows nothing and says nothing.
        m_sprite.SetDrawEnable(m_p0 > 1 ? 1 : 0);
        if (m_p0 > 1) {
            PlaySound(Voice("system_mirk/700000266.adx", 1124));
        }
        Bake(3, float(m_p0));
        break;
    case SBFX_QUALIFIED:
        if ((m_p0 == 0 || m_p0 == 1) && m_p1 >= 1 && m_p1 <= 3) {
            PlaySound(kQualifiedCalls[m_p0][m_p1 - 1]);
        }
        Bake(3, float(m_p0));
        // Clip 4 holds the counts 20 frames apart in falling order: 80 - 20 * p2 gives frame 20
        // for a count of 3 and 40 for 2.
        Bake(4, float(80 - 20 * m_p2));
        m_iCountShown = 0;
        break;
    case SBFX_DAMAGE_RATIO: Bake(3, float(m_p0)); break;
    case SBFX_DAMAGE_INFO:
        Bake(3, m_p0 != 0 ? 1.0f : 0.0f);
        PlaySound(m_p0 != 0 ? Voice("system_mirk/700000248.adx", 1106) : Voice("system_mirk/700000247.adx", 1105));
        break;
    case SBFX_OMITTED_PERSONS:
        Bake(3, m_p0 != 3 ? 1.0f : 0.0f);
        PlaySound(m_p0 == 3 ? Voice("system_mirk/700000258.adx", 1116) : Voice("system_mirk/700000257.adx", 1115));
        break;
    default: break;
    }
    Play(0, 0);
    if (m_iIndex == SBFX_OMITTED_PERSONS) {
        m_sprite.Evaluate(0);
    }
}

// The timed steps: most kinds leave clip 2 here after a fixed time, with the sound or request that
// goes with the moment.
void CWideEffect::Update()
{
    // Word 0 of the change request sent to the quiz number display when the damage-up is over.
    const int32_t toSlot11[5] = {-1, 0, 0, 0, 0};
    switch (m_iIndex) {
    case SBFX_ROUND_FINISH_A:
        if (OnClip2At(30.0f, 1)) {
            PlaySound(Voice("system_mirk/700000265.adx", 1123));
        }
        break;
    case SBFX_ROUND_FINISH_B:
        if (OnClip2At(30.0f, 1)) {
            PlaySound(Voice("system_mirk/700000119.adx", 977));
        }
        break;
    case SBFX_DAMAGE_UP:
        if (OnClip2At(30.0f, 1)) {
            ScrDspMgr_Request(DSP_COMMON_QUIZNUMBER, SCRDSP_CHANGE, toSlot11);
        }
        // The hidden rise never needs its closing clip: it finishes on time alone, with the same
        // request to the number display.
        if (m_p0 <= 1 && Passes(30.0f)) {
            Finish();
            ScrDspMgr_Request(DSP_COMMON_QUIZNUMBER, SCRDSP_CHANGE, toSlot11);
        }
        break;
    case SBFX_QUALIFIED:
        if (m_sprite.GetClip() == 2) {
            // Clip 2 is passed twice. The first time it waits 40 frames and starts the count, the
            // second time it waits until 70 and closes.
            if (m_iCountShown) {
                OnClip2At(70.0f, 1);
            } else if (Passes(40.0f)) {
                // From p2 = 3 to p1 = 2, clip 4 runs from frame 20 to 40, where CountTo returns to
                // clip 2 and its time starts again. With p1 = p2 = 2 it starts on its target, so
                // CountTo goes back in the same update, no count sound plays, and clip 2's time
                // runs on from 40 to 70.
                dsp::Play(&m_sprite, 4, float(80 - 20 * m_p2), 0);
                if (m_p2 != m_p1) {
                    PlaySound(kCountSound);
                }
                m_iCountShown = 1;
            }
        }
        CountTo(float(80 - 20 * m_p1));
        break;
    case SBFX_DAMAGE_INFO: OnClip2At(55.0f, 1); break;
    case SBFX_OMITTED_PERSONS: OnClip2At(60.0f, 1); break;
    default: break;
    }
}

// ---- per-player kinds ----

// The per-player kinds: animation, position layout and its element per position, clip sequence.
struct PlayerKind {
    const char* animation;
    const char* layout; // null: drawn without a placement
    // Element index in the layout for positions 0 to 3; the manager reads its x and y at set-up.
    int32_t elements[4];
    ClipSteps steps;
};
// Indexed by the QUIZEFFECT_ kind, in that order. The skull's clip 2 loops and has no row, so it
// goes on until a stop request plays clip 1; the damage and omitted information kinds leave clip 2
// by time in CPlayerEffect::Update.
const PlayerKind kPlayer[QUIZEFFECT_KINDS] = {
    {"survival_battle/PXA/Wzv3_SB_LifeCountBG_ALL",
     "survival_battle/PXA/Wzv3_SB_LifeCountBG_POS",
     {0, 2, 4, 6},
     {{S(0, 2), S(2, 1), S(1, kFinish)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_DesperateSituation_ALL",
     "survival_battle/PXA/Wzv3_SB_DesperateSituation_POS",
     {0, 5, 10, 15},
     {{S(0, 2, 0), S(2, 1, 0), S(1, kFinish, 0)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_Omitted_ALL",
     "survival_battle/PXA/Wzv3_SB_Omitted_POS",
     {0, 3, 6, 9},
     {{S(0, 2, 0), S(2, 1, 0), S(1, kFinish, 0)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_Safe_ALL",
     "survival_battle/PXA/Wzv3_SB_Safe_POS",
     {0, 4, 8, 12},
     {{S(0, 2), S(2, 1), S(1, kFinish)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_Damage_ALL",
     "survival_battle/PXA/Wzv3_SB_Damage_POS",
     {0, 8, 14, 20},
     {{S(0, 2), S(1, kFinish)}, 2}},
    {"survival_battle/PXA/Wzv3_SB_DesperateSkull_ALL", nullptr, {}, {{S(0, 3), S(3, 2, 1), S(1, kFinish)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_KnockOut_ALL",
     "survival_battle/PXA/Wzv3_SB_KnockOut_POS",
     {0, 3, 6, 9},
     {{S(0, 2), S(2, 1), S(1, kFinish)}, 3}},
    {"survival_battle/PXA/Wzv3_SB_OmittedInfo_ALL",
     "survival_battle/PXA/Wzv3_SB_OmittedInfo_POS",
     {0, 0, 0, 0},
     {{S(0, 2), S(1, kFinish)}, 2}},
};

constexpr char kNoName[] = "TOVI";
constexpr char kObjectMark[] = "を";
constexpr int32_t kNamePriority = 2000;

class CPlayerEffect : public CTableEffect {
public:
    CPlayerEffect(int32_t kind, int32_t position)
        : CTableEffect(kPlayer[kind].steps), m_iKind(kind), m_iPosition(position)
    {
        jbIdentityMatrix(&m_placement);
    }

    void OnStart() override;
    void Update() override;
    // The skull is the one kind here that a stop cuts short; the others play on to their own end
    // in the stopping state.
    void OnState(int32_t state) override
    {
        if (state == SBFX_STOP_REQUESTED && m_iKind == QUIZEFFECT_SKULL) {
            Play(1, 0);
        }
    }
    void BeforeStep(int32_t clip) override
    {
        // Frees the kind's sounds when a desperate effect ends. The flag belongs to all four
        // positions, so the first of them to end lets the next start sound again, even if another
        // is still showing.
        if (m_iKind == QUIZEFFECT_DESPERATE && clip == 1 && m_piShared != nullptr) {
            *m_piShared = 0;
        }
    }
    void Draw() override;
    void DrawName();
    // The shared flag of the kind: the sounds play when it is 0 (and set it).
    bool TakeShared()
    {
        if (m_piShared == nullptr || *m_piShared != 0) {
            return false;
        }
        *m_piShared = 1;
        return true;
    }

    int32_t m_iKind, m_iPosition;
    jbMatrix m_placement;
    // Points into the manager's m_aShared, one entry per kind; set at the manager's set-up and not
    // owned.
    int32_t* m_piShared = nullptr;
    // By kind: the damage's frame in clip 3, the knocked-out position, or the count that the
    // omitted information ends on.
    int32_t m_iValue = 0;
    int32_t m_iFlag = 0;  // the knock-out: name shown; the omitted information: count shown
    int32_t m_iFlag2 = 0; // the omitted information: count wanted
};

// Sets up the kind's variant and sounds, then plays clip 0 once; the life count returns early to
// keep its loop setting.
void CPlayerEffect::OnStart()
{
    switch (m_iKind) {
    case QUIZEFFECT_LIFE_COUNT: Play(0, kKeepLoop); return; // loops from its set-up: clip 0 repeats
    case QUIZEFFECT_DESPERATE:
        if (TakeShared()) {
            PlaySound(Voice("system_mirk/700000098.adx", 956));
            PlaySound(Se("se/555_zetsumei_logo.adx", 190));
            PlaySound(Se("se/513_life_alarm.adx", 160));
        }
        break;
    case QUIZEFFECT_SAFE:
        if (TakeShared()) { // never cleared: once per manager
            PlaySound(Voice("system_mirk/700000108.adx", 966));
        }
        break;
    case QUIZEFFECT_DAMAGE: Bake(3, float(m_iValue)); break;
    case QUIZEFFECT_KNOCK_OUT:
        // A value of 0 to 3 names a position and selects the variant with a name; any other value
        // selects the one without, along with the other voice.
        m_iFlag = IsPosition(m_iValue) ? 1 : 0;
        Bake(3, m_iFlag ? 0.0f : 1.0f);
        PlaySound(m_iFlag ? Voice("system_mirk/700000250.adx", 1108) : Voice("system_mirk/700000251.adx", 1109));
        break;
    case QUIZEFFECT_OMITTED_INFO:
        if (m_iFlag2 != 0) {
            Bake(3, 0.0f);
            // The count starts one above its value: for m_iValue = 1 that is frame 60 - 30 * 2 =
            // 0, and Update runs clip 4 on to 60 - 30 = 30.
            Bake(4, float(60 - 30 * (m_iValue + 1)));
        } else {
            Bake(3, 1.0f);
        }
        m_iFlag = 0;
        break;
    default: break;
    }
    Play(0, 0);
}

// Two kinds have timed steps; the rest are driven by their clip table alone.
void CPlayerEffect::Update()
{
    if (m_iKind == QUIZEFFECT_DAMAGE) {
        OnClip2At(30.0f, 1);
    } else if (m_iKind == QUIZEFFECT_OMITTED_INFO) {
        if (m_sprite.GetClip() == 2) {
            // With a count, clip 2 waits 20 frames, clip 4 counts, and clip 2 then stays 40 more;
            // without one, clip 2 closes after 70.
            if (m_iFlag) {
                OnClip2At(40.0f, 1);
            } else if (m_iFlag2 != 0) {
                if (Passes(20.0f)) {
                    m_iFlag = 1;
                    dsp::Play(&m_sprite, 4, float(60 - 30 * (m_iValue + 1)), 0);
                    PlaySound(kCountSound);
                }
            } else {
                OnClip2At(70.0f, 1);
            }
        }
        CountTo(float(60 - 30 * m_iValue));
    }
}

void CPlayerEffect::Draw()
{
    // The skull runs through its states and clips but is not drawn by this method.
    if (m_iState == SBFX_IDLE || m_iKind == QUIZEFFECT_SKULL) {
        return;
    }
    // The omitted information stands where its own sheet puts it; its layout only gives a place.
    const bool placed = kPlayer[m_iKind].layout != nullptr && m_iKind != QUIZEFFECT_OMITTED_INFO;
    m_sprite.Draw(placed ? &m_placement : nullptr);
    if (m_iKind == QUIZEFFECT_KNOCK_OUT && m_iFlag) {
        DrawName();
    }
}

// The knocked-out player's name centred above the place, and the mark after it.
void CPlayerEffect::DrawName()
{
    // An empty or inactive seat is shown under the placeholder name.
    const CPlayerData* pd = Game_GetSeatPlayerData(Game_PosToMemberNo(m_iValue));
    const char* name = pd != nullptr && pd->m_iActive ? pd->m_ICCardData.m_PlayerStatus.Name : kNoName;
    char text[sizeof pd->m_ICCardData.m_PlayerStatus.Name + 1];
    snprintf(text, sizeof text, "%s", name); // the card's field may lack its terminator
    // The name takes its scale from element 1 of the sprite, so it grows and shrinks with the
    // animation; without that element it is drawn at full size.
    const SpriteElementValues* v = m_sprite.GetElementValues(1);
    const float sx = v != nullptr ? v->scaleX : 1.0f, sy = v != nullptr ? v->scaleY : 1.0f;
    // Entries 12 and 13 are the translation of the placement matrix; the name is centred 14 to the
    // left of it.
    const float x = m_placement.m[12] - 14.0f, y = m_placement.m[13];
    FontPrint_Reset();
    FontPrint_SetScale(sx, sy);
    FontPrint_SetPriority(kNamePriority);
    FontPrint_SetVAlign(2);
    FontPrint_SetHAlign(1);
    FontPrint_PrintfF(x, y, "%s", text);
    const int32_t half = FontPrint_Measure("%s", text) / 2;
    // The print settings hold until changed, so alignment and colour are switched after the name
    // is out and affect the mark alone.
    FontPrint_SetHAlign(0);
    FontPrint_SetColorF(1.0f, 0.5f, 0.25f, 1.0f);
    // Half the measured width places the mark at the end of the centred name. With a measure of 8,
    // pitch 0 and scale 1, half is 4 and the mark starts at x + 4 * 28 * 0.5 = x + 56.
    FontPrint_PrintfF(x + (float(half * FontPrint_GetPitchX()) + float(half) * 28.0f * sx) * 0.5f, y, "%s",
                      kObjectMark);
}

} // namespace

// ---- the set ----

CSurvivalEffectSet::CSurvivalEffectSet()
{
    for (int32_t i = 0; i < SBFX_WIDE_COUNT; i++) {
        m_pEffect[i] = new CWideEffect(i);
    }
    // A default for a run begun without a parameter; Start of the set replaces it with its own
    // argument.
    static_cast<CWideEffect*>(m_pEffect[SBFX_OMITTED_PERSONS])->m_p0 = 3;
}

CSurvivalEffectSet::~CSurvivalEffectSet()
{
    for (CSurvivalEffect*& e : m_pEffect) {
        delete e;
        e = nullptr;
    }
}

// For when the bank goes away: all effects fall idle and refuse to start, and Update sets them up
// again once the bank is loaded.
void CSurvivalEffectSet::ClearSetUp()
{
    m_iSetUp = 0;
    for (CSurvivalEffect* e : m_pEffect) {
        e->Unload();
    }
}

void CSurvivalEffectSet::Start(int32_t effect, int32_t a)
{
    // The cast holds because the constructor fills the array with CWideEffect objects, and a null
    // pointer stays null through it.
    auto* e = static_cast<CWideEffect*>(Effect(effect));
    if (e == nullptr) {
        DebugLog("SurvivalEffectSet: no effect %d", effect);
        return;
    }
    // Several small parameters share one word, a byte each from the lowest up: 0x020103 gives b0 =
    // 3, b1 = 1, b2 = 2. The masks keep each within 0 to 255, even for a negative word.
    const int32_t b0 = a & 0xFF, b1 = (a >> 8) & 0xFF, b2 = (a >> 16) & 0xFF;
    switch (effect) {
    case SBFX_START_WIPE:
        e->m_p0 = b0;
        e->m_p1 = b1;
        break;
    case SBFX_ROUND_FINISH_A: e->m_p0 = b0; break;
    case SBFX_DAMAGE_UP: {
        e->m_p0 = b2;
        // The number display gets b0 - 1, or 100 when b1 is set: a = 0x020003 sends 2 and gives
        // the effect p0 = 2, while a = 0x020103 sends 100.
        const int32_t words[5] = {b1 != 0 ? 100 : b0 - 1, 0, 0, 0, 0};
        ScrDspMgr_Request(DSP_COMMON_QUIZNUMBER, SCRDSP_START, words);
        break;
    }
    case SBFX_QUALIFIED:
        e->m_p0 = b0;
        e->m_p1 = b1;
        e->m_p2 = b2;
        break;
    case SBFX_DAMAGE_RATIO:
    case SBFX_DAMAGE_INFO:
    // These take the whole word as their parameter, not its lowest byte.
    case SBFX_OMITTED_PERSONS: e->m_p0 = a; break;
    default: break;
    }
    e->Start();
}

// Entry point for the display slots. A null word is refused even for a request whose effect takes
// no parameter, because the word is read before the effect is known.
void CSurvivalEffectSet::StartBySlot(int32_t request, int32_t* word0)
{
    // The effect of each request; request 2 closes the damage ratio instead.
    constexpr int32_t kEffectOf[11] = {SBFX_START_WIPE,     SBFX_DAMAGE_RATIO,   -1,
                                       SBFX_RULE,           SBFX_DAMAGE_UP,      SBFX_ROUND_FINISH_A,
                                       SBFX_ROUND_FINISH_B, SBFX_FINALIST,       SBFX_QUALIFIED,
                                       SBFX_DAMAGE_INFO,    SBFX_OMITTED_PERSONS};
    if (request < 0 || request > 10 || word0 == nullptr) {
        DebugLog("SurvivalEffectSet: request %d refused", request);
        return;
    }
    // Must come before the table lookup, where request 2 has no effect.
    if (request == 2) {
        StopEffect(2);
        return;
    }
    Start(kEffectOf[request], *word0);
}

void CSurvivalEffectSet::StopEffect(int32_t request)
{
    // The held slot is stopped even if the damage ratio effect is already idle or not loaded.
    if (request == 2) {
        const int32_t none[5] = {};
        ScrDspMgr_Request(DSP_SB_DAMAGE_RATIO_HELD, SCRDSP_STOP, none);
    }
    // Requests 0 and 2 are the ones that can be stopped; any other number ends here without
    // effect.
    CSurvivalEffect* e = request == 0 ? Effect(SBFX_START_WIPE) : request == 2 ? Effect(SBFX_DAMAGE_RATIO) : nullptr;
    if (e != nullptr && e->m_iLoaded && e->m_iState != SBFX_IDLE) {
        e->SetState(SBFX_STOP_REQUESTED);
    }
}

void CSurvivalEffectSet::Update()
{
    // Set-up takes an update of its own: the effects begin to run on the following one.
    if (!m_iSetUp) {
        if (!DataBankMgr_IsLoaded(kBank)) {
            return;
        }
        for (int32_t i = 0; i < SBFX_WIDE_COUNT; i++) {
            m_pEffect[i]->SetUp(kWide[i].animation);
        }
        m_iSetUp = 1;
        return;
    }
    for (CSurvivalEffect* e : m_pEffect) {
        e->CommonUpdate();
    }
    // The slot of each effect, stopped when the effect has finished.
    struct FollowUp {
        int32_t effect, slot;
    };
    constexpr FollowUp kSlots[] = {
        {SBFX_START_WIPE, DSP_SB_START_WIPE},
        {SBFX_DAMAGE_RATIO, DSP_SB_DAMAGE_RATIO_CLOSE},
        {SBFX_RULE, DSP_SB_RULE},
        {SBFX_ROUND_FINISH_A, DSP_SB_ROUND_FINISH_A},
        {SBFX_ROUND_FINISH_B, DSP_SB_ROUND_FINISH_B},
        {SBFX_FINALIST, DSP_SB_FINALIST_DECISION},
        {SBFX_DAMAGE_UP, DSP_SB_DAMAGE_UP},
        {SBFX_QUALIFIED, DSP_SB_QUALIFIED},
        {SBFX_DAMAGE_INFO, DSP_SB_DAMAGE_INFO},
        {SBFX_OMITTED_PERSONS, DSP_SB_OMITTED_PERSONS},
    };
    const int32_t none[5] = {};
    // The opening has played: the opening slot is stopped and the held slot takes over, until
    // StopEffect(2) ends it.
    if (m_pEffect[SBFX_DAMAGE_RATIO]->m_iState == SBFX_FIRST_PART_DONE) {
        ScrDspMgr_Request(DSP_SB_DAMAGE_RATIO, SCRDSP_STOP, none);
        ScrDspMgr_Request(DSP_SB_DAMAGE_RATIO_HELD, SCRDSP_START, none);
    }
    for (const FollowUp& f : kSlots) {
        // Finished lasts a single update, so each run sends one stop to its slot.
        if (m_pEffect[f.effect]->m_iState == SBFX_FINISHED) {
            ScrDspMgr_Request(f.slot, SCRDSP_STOP, none);
        }
    }
}

void CSurvivalEffectSet::Draw()
{
    for (CSurvivalEffect* e : m_pEffect) {
        e->Draw();
    }
}

// ---- the per-player manager ----

namespace {

CQuizEffectMgr* g_effects = nullptr;

// The effect of a query, refused with a log line for a position or kind out of range.
CSurvivalEffect* Find(int32_t position, int32_t kind, const char* what)
{
    // Without a manager the query fails silently; the log line is for bad arguments.
    if (g_effects == nullptr) {
        return nullptr;
    }
    if (!IsPosition(position) || kind < 0 || kind >= QUIZEFFECT_KINDS) {
        DebugLog("QuizEffectMgr_%s: position %d kind %d refused", what, position, kind);
        return nullptr;
    }
    return g_effects->Effect(position, kind);
}

} // namespace

CQuizEffectMgr::CQuizEffectMgr(PnTask* parent) : PnTask(parent)
{
    for (int32_t k = 0; k < QUIZEFFECT_KINDS; k++) {
        for (int32_t p = 0; p < 4; p++) {
            m_pEffect[k][p] = new CPlayerEffect(k, p);
        }
    }
}

// The global is cleared only if it still points here: after a delete and a new create it may
// already name the next manager.
CQuizEffectMgr::~CQuizEffectMgr()
{
    for (auto& kind : m_pEffect) {
        for (CSurvivalEffect*& e : kind) {
            delete e;
            e = nullptr;
        }
    }
    if (g_effects == this) {
        g_effects = nullptr;
    }
}

// The arguments are position then kind, but the array is indexed by kind first. Null when either
// is out of range.
CSurvivalEffect* CQuizEffectMgr::Effect(int32_t position, int32_t kind)
{
    return IsPosition(position) && kind >= 0 && kind < QUIZEFFECT_KINDS ? m_pEffect[kind][position] : nullptr;
}

void CQuizEffectMgr::Update()
{
    // As in the set, nothing runs until the bank is loaded, and the set-up uses up one update.
    if (!m_iInitialized) {
        if (!DataBankMgr_IsLoaded(kBank)) {
            return;
        }
        for (int32_t k = 0; k < QUIZEFFECT_KINDS; k++) {
            const PlayerKind& kind = kPlayer[k];
            for (int32_t p = 0; p < 4; p++) {
                auto* e = static_cast<CPlayerEffect*>(m_pEffect[k][p]);
                e->SetUp(kind.animation);
                // The same flag goes to all four positions of the kind, which is what makes
                // TakeShared work across players.
                e->m_piShared = &m_aShared[k];
                if (kind.layout == nullptr) {
                    continue;
                }
                // Where the position's element of the layout stands is where the effect shows.
                CSprite layout;
                layout.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kind.layout), DataBankMgr_GetTex(kTexture),
                             1, 1.0f, 5000);
                // The elements have their values only after an evaluation. The layout sprite is
                // temporary: its x and y are copied into the placement, with 0, 0 when the element
                // is missing.
                layout.Evaluate(0);
                const SpriteElementValues* v = layout.GetElementValues(kind.elements[p]);
                e->m_placement = dsp::Placed(v != nullptr ? v->x : 0.0f, v != nullptr ? v->y : 0.0f, 0.0f);
            }
        }
        m_iInitialized = 1;
        return;
    }
    for (int32_t p = 0; p < 4; p++) {
        for (auto& kind : m_pEffect) {
            kind[p]->CommonUpdate();
        }
    }
}

void CQuizEffectMgr::Draw()
{
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kEffectLayer);
    // Position by position, so that all kinds of a later position are drawn after those of an
    // earlier one.
    for (int32_t p = 0; p < 4; p++) {
        for (auto& kind : m_pEffect) {
            kind[p]->Draw();
        }
    }
    DrawLayer_Select(saved);
}

CQuizEffectMgr* QuizEffectMgr_Get() { return g_effects; }

void QuizEffectMgr_Create(PnTask* parent)
{
    if (g_effects == nullptr) {
        g_effects = new CQuizEffectMgr(parent);
    }
}

void QuizEffectMgr_Delete()
{
    if (g_effects != nullptr) {
        g_effects->Kill();
        // Cleared at once, so that a create right after this makes a new manager without waiting
        // for the old one's destructor.
        g_effects = nullptr;
    }
}

void QuizEffectMgr_Start(int32_t position, int32_t kind, int32_t value)
{
    if (kind < 0 || kind >= QUIZEFFECT_KINDS) {
        kind = QUIZEFFECT_LIFE_COUNT; // larger kinds count as the life count
    }
    // The kind is already in range here, so a refusal means a bad position or no manager.
    auto* e = static_cast<CPlayerEffect*>(Find(position, kind, "Start"));
    if (e == nullptr) {
        return;
    }
    if (kind == QUIZEFFECT_DAMAGE || kind == QUIZEFFECT_KNOCK_OUT || kind == QUIZEFFECT_OMITTED_INFO) {
        e->m_iValue = value;
    }
    if (kind == QUIZEFFECT_OMITTED_INFO) {
        // For this kind the position doubles as a switch: 0 shows the information without a count,
        // 1 to 3 with one. The value is set before Start because OnStart bakes from it.
        e->m_iFlag2 = position;
    }
    e->Start();
}

// Returns SBFX_STOP_REQUESTED when the stop was passed on, although the effect itself has by then
// moved on to stopping or to what its hook set. Returns 0 when it was idle, not loaded or refused.
// Unlike Start, an out-of-range kind is refused, not replaced.
int32_t QuizEffectMgr_Stop(int32_t position, int32_t kind)
{
    CSurvivalEffect* e = Find(position, kind, "Stop");
    if (e == nullptr || e->m_iState == SBFX_IDLE || !e->m_iLoaded) {
        return 0;
    }
    e->SetState(SBFX_STOP_REQUESTED);
    return SBFX_STOP_REQUESTED;
}

int32_t QuizEffectMgr_GetState(int32_t position, int32_t kind)
{
    const CSurvivalEffect* e = Find(position, kind, "GetState");
    // A refused query or an absent manager also reads as 0.
    return e != nullptr ? e->m_iState : 0;
}
