// quizeffect.h -- the survival battle's sprite effects from the bank "survival_battle": the ten
// screen-wide effects of the common quiz screen (CSurvivalEffectSet, started by display slots
// 113-125) and the eight per-player effects at each display position (CQuizEffectMgr, the
// singleton the survival battle's match manager makes), each an effect of one sprite whose kind
// gives its start, clip sequence and sounds
//
//   QuizEffectMgr_Create(gameMgr2);                    // the per-player effects
//   QuizEffectMgr_Start(2, QUIZEFFECT_DAMAGE, 3);      // position 2 takes 3 damage
//   while (QuizEffectMgr_GetState(2, QUIZEFFECT_DAMAGE) != 0) ...
//   QuizEffectMgr_Delete();
//
// Until the bank is loaded nothing is set up and starts are ignored. Positions outside 0-3 are
// refused with a log line (0 answered).
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"

// An effect's states.
enum SurvivalEffectState : int32_t {
    SBFX_IDLE = 0,
    SBFX_RUNNING = 1,
    SBFX_FIRST_PART_DONE = 2, // the damage ratio only
    SBFX_RUNNING_ON = 3,
    SBFX_STOP_REQUESTED = 4,
    SBFX_STOPPING = 5,
    SBFX_FINISHED = 6, // back to idle on the next update
};

// The screen-wide effects (indexes of CSurvivalEffectSet).
enum SurvivalWideEffect : int32_t {
    SBFX_START_WIPE = 0,
    SBFX_RULE = 1,
    SBFX_ROUND_FINISH_A = 2,
    SBFX_ROUND_FINISH_B = 3,
    SBFX_FINALIST = 4,
    SBFX_DAMAGE_UP = 5,
    SBFX_QUALIFIED = 6,
    SBFX_DAMAGE_RATIO = 7,
    SBFX_DAMAGE_INFO = 8,
    SBFX_OMITTED_PERSONS = 9,
    SBFX_WIDE_COUNT = 10,
};

// The per-player effects (kinds of CQuizEffectMgr).
enum QuizEffectKind : int32_t {
    QUIZEFFECT_LIFE_COUNT = 0,
    QUIZEFFECT_DESPERATE = 1,
    QUIZEFFECT_OMITTED = 2,
    QUIZEFFECT_SAFE = 3,
    QUIZEFFECT_DAMAGE = 4,
    QUIZEFFECT_SKULL = 5,
    QUIZEFFECT_KNOCK_OUT = 6,
    QUIZEFFECT_OMITTED_INFO = 7,
    QUIZEFFECT_KINDS = 8,
};

// One effect: its state, its sprite and the frames spent in the sprite's current clip. The kinds
// differ in their start, their clip ends, their per-frame step and their stop.
class CSurvivalEffect {
public:
    CSurvivalEffect() = default;
    virtual ~CSurvivalEffect() = default;
    CSurvivalEffect(const CSurvivalEffect&) = delete;
    CSurvivalEffect& operator=(const CSurvivalEffect&) = delete;

    virtual void Draw();
    virtual void OnClipEnd(int32_t /*clip*/) {}
    virtual void Update() {}
    virtual void OnStart() {}
    virtual void OnState(int32_t /*state*/) {}

    // The state set and passed to the kind; a stop request (4) then becomes 5.
    void SetState(int32_t state);
    // State 6, when loaded.
    void Finish();
    // Nothing unless loaded: running, the kind's start, the sprite evaluated, the time from 0.
    void Start();
    // Once per frame: the state steps, the clip end, the kind's step, the time, the sprite.
    void CommonUpdate();
    // The time passed n in the last frame (the previous time <= n < the time).
    bool Passes(float n) const { return m_fPrevTime <= n && n < m_fTime; }
    // The sprite set up with the bank's chart and texture and the animation; loaded.
    void SetUp(const char* animation);
    // Not loaded and idle again (the sprite's data is about to go).
    void Unload();

    int32_t m_iState = SBFX_IDLE;
    CSprite m_sprite;
    float m_fTime = 0.0f;
    float m_fPrevTime = -1.0f;
    int32_t m_iLoaded = 0;

protected:
    // The sprite's clip from frame 0, once (loop -1 keeps the looping).
    void Play(int32_t clip, int32_t loop = 0);
    // The clip at a frame, evaluated.
    void Bake(int32_t clip, float frame);
};

// The ten screen-wide effects of the common quiz screen (and of the round result screen).
class CSurvivalEffectSet {
public:
    CSurvivalEffectSet();
    ~CSurvivalEffectSet();
    CSurvivalEffectSet(const CSurvivalEffectSet&) = delete;
    CSurvivalEffectSet& operator=(const CSurvivalEffectSet&) = delete;

    void Update();
    // In the current layer (61); the start wipe in layer 64.
    void Draw();
    // Effect 0-9 with its argument (bytes b0, b1, b2 of it as the effect reads them).
    void Start(int32_t effect, int32_t argument);
    // The request of display slots 113-125 (0-10) with the slot's word 0.
    void StartBySlot(int32_t request, int32_t* word0);
    // Request 0: the start wipe closes; 2: the damage ratio closes.
    void StopEffect(int32_t request);
    // Set up again once the bank is there: every effect idle and unloaded until then.
    void ClearSetUp();

    CSurvivalEffect* Effect(int32_t effect)
    {
        return effect >= 0 && effect < SBFX_WIDE_COUNT ? m_pEffect[effect] : nullptr;
    }

    int32_t m_iSetUp = 0;

private:
    CSurvivalEffect* m_pEffect[SBFX_WIDE_COUNT] = {};
};

// The per-player effects: eight kinds at each of the four display positions, a task.
class CQuizEffectMgr : public PnTask {
public:
    explicit CQuizEffectMgr(PnTask* parent);
    ~CQuizEffectMgr() override;
    void Update() override;
    void Draw() override;

    CSurvivalEffect* Effect(int32_t position, int32_t kind);

    int32_t m_aShared[QUIZEFFECT_KINDS] = {}; // one flag per kind: its voice plays once at a time
    int32_t m_iInitialized = 0;

private:
    CSurvivalEffect* m_pEffect[QUIZEFFECT_KINDS][4] = {};
};

void QuizEffectMgr_Create(PnTask* parent);
void QuizEffectMgr_Delete();
CQuizEffectMgr* QuizEffectMgr_Get();
// Kind 0-7 (larger kinds count as 0) at display position 0-3; kinds 4, 6 and 7 take the value.
void QuizEffectMgr_Start(int32_t position, int32_t kind, int32_t value);
// 4 when the stop was accepted, 0 when nothing happened.
int32_t QuizEffectMgr_Stop(int32_t position, int32_t kind);
int32_t QuizEffectMgr_GetState(int32_t position, int32_t kind);
