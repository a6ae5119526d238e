// module.h -- the module base (the two passes inside a module's time window), the module
// registry, the track context modules see, and the services module types share; the first
// module type, the background colour (607)
#pragma once

#include <cstdint>

#include "anim/core/dataset.h"
#include "anim/core/registry.h"
#include "anim/core/spritebase.h"
#include "anim/draw/animmath.h"

class CAnimModule;
struct AnimTrackEnv;
struct AnimLayerArg;
struct AnimElementNode;

// Makes a module of one type for an element of a layer instance; null when it cannot.
using AnimModuleCreateFn = CAnimModule* (*)(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
using AnimModuleTypeFn = uint32_t (*)();
using CAnimModuleRegistry = TAnimKeyRegistry<AnimModuleCreateFn, CAnimBase, ANIM_TAG_VDMS>;

// Event callback of a track: kind (0 scene event, 1 layer created, 2 node emission), the clock
// as the bits of its float, two values.
using AnimEventFn = void (*)(uint32_t kind, uint32_t clockBits, uint32_t a, uint32_t b);

// The part of a track that its layer instances and modules see.
struct AnimTrackEnv {
    AnimMatrix matrix; // the track's placement
    AnimMatrix matrix2;
    CAnimDataSet* dataSet; // also the data cursor
    uint32_t reserved0;
    CAnimModuleRegistry* registry;
    void* userData; // given at Bind: the attach provider, or null
    AnimEventFn eventFn;
    float fixedStep;   // modules whose record asks for it step by this
    float step;        // this frame's step (never negative)
    float pendingStep; // a second update's step, kept for the next Step
    uint32_t reserved1;
    float colour[4];
    uint32_t reserved2;
    uint32_t sceneMark; // the scene flags have 32
    uint32_t deferDraw; // nodes go to the node registry's draw queue
    uint32_t evaluated; // set by Update, cleared by Step
};

// What a layer instance hands its modules: its layer matrix, with its clock right after it, and
// the object the layer is attached to (the track's attach provider, or another layer's first node
// object), which keyed and trail modules ask for sub-node matrices.
struct AnimLayerArg {
    AnimMatrix matrix;
    float clock;
    CSpriteBase* attach;
};

// A layer instance's record of one element's node.
constexpr uint16_t ANIMNODE_FROZEN = 0x04;     // node matrix frozen
constexpr uint16_t ANIMNODE_OWN_SPEED = 0x10;  // speed factor in use
constexpr uint16_t ANIMNODE_REEVALUATE = 0x20; // evaluated again in a second update of a frame
struct AnimElementNode {
    CSpriteBase* node;                 // the drawable object, or null
    uint32_t kind;                     // object kind (8: a quad listing its own resources)
    const AnimResourceList* resources; // the node record's four resource lists
    float speed;
    uint16_t copyCount, copyIndex;
    uint16_t flags;
};

// Pass state bits (m_state).
constexpr uint32_t ANIMMOD_ENTERED = 0x01;
constexpr uint32_t ANIMMOD_DRAWN = 0x02;
constexpr uint32_t ANIMMOD_LEFT = 0x04;
constexpr uint32_t ANIMMOD_DRAWN_LEFT = 0x08;
constexpr uint32_t ANIMMOD_INSIDE = 0x10;
constexpr uint32_t ANIMMOD_ANIMATOR = 0x20;
constexpr uint32_t ANIMMOD_HAS_DRAW = 0x40;
// Module record flags.
constexpr uint32_t ANIMMODREC_HOLD = 0x1;
constexpr uint32_t ANIMMODREC_KEEP = 0x2;
constexpr uint32_t ANIMMODREC_FIXED_STEP = 0x4;
constexpr uint32_t ANIMMODREC_SCENE_MARK = 0x8;

constexpr uint32_t ANIM_TAG_VDMB = VqTag("VDMB");

class CAnimModule : public CAnimBase {
public:
    // Takes the data set's current module record and element.
    CAnimModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
    ~CAnimModule() override;

    virtual void OnEnter(AnimMatrix*, float) {}
    virtual void OnUpdate(AnimMatrix*, float) {}
    virtual void OnLeave(AnimMatrix*, float) {}
    virtual void OnHoldUpdate(AnimMatrix*, float) {}
    virtual void OnPostUpdate(AnimMatrix*, float) {}
    virtual void OnEnterDraw(AnimMatrix*, float) {}
    virtual void OnDraw(AnimMatrix*, float) {}
    virtual void OnLeaveDraw(AnimMatrix*, float) {}
    virtual void OnHoldDraw(AnimMatrix*, float) {}
    virtual void OnPostDraw(AnimMatrix*, float) {}
    virtual void OnEvent(uint32_t, uint32_t) {}
    virtual void OnInput(int32_t, float) {}
    virtual void OnPreUpdate() {}

    void RunUpdate(AnimMatrix* matrix, float dt);
    void RunDraw(AnimMatrix* matrix, float dt);
    void DispatchEvent(int32_t eventId, uint32_t a, uint32_t b);

    float GetLocalTime() const; // m_time - max(0, record start)
    // Base 0 local time, 1 the layer time, 2 minus the element's emission start, other bases
    // minus the record start as well.
    float GetTime(int32_t base) const;
    bool IsKeepValue() const;
    int32_t IsSceneMarked() const;
    void MarkAnimator() { m_state |= ANIMMOD_ANIMATOR; }
    bool IsAnimator() const { return (m_state & ANIMMOD_ANIMATOR) != 0; }
    void FreezeNodeMatrix();
    void SetLayerSpeed(float factor);
    void ClearLayerSpeed();
    // Resources of the element: kind 0 nodes list theirs in the fourth list; for the layer's
    // list a quad (kind 8) uses the first list, every other case the fourth.
    uint32_t GetNodeResourceCount() const;
    CAnimResource* GetNodeResource(uint32_t index) const;
    uint32_t GetResourceCount() const;
    CAnimResource* GetResource(uint32_t index) const;

    CAnimDataSet* m_pDataSet = nullptr;
    const AnimModuleRecord* m_pRecord = nullptr;
    const AnimNodeRecord* m_pElement = nullptr;
    uint32_t m_state = 0;
    float m_time = 0.0f;
    CAnimModule* m_pNext = nullptr;
    AnimTrackEnv* m_pContext = nullptr;
    AnimLayerArg* m_layerArg = nullptr;
    AnimElementNode* m_pNode = nullptr;
    uint16_t m_moduleFlags = 0;
    const void* m_pParams = nullptr;

private:
    const AnimResourceList* List(bool layerList) const;
    CAnimResource* ResourceAt(const AnimResourceList* list, uint32_t index) const;
};

// Four runtime-wide factors the node instance resets to 1.0 before each module update pass.
extern float Anim_ModuleFactors[4];

// 1 registered; 0 for a null create function, a type number already there or no memory.
int32_t Anim_RegisterModule(CAnimModuleRegistry* registry, AnimModuleCreateFn create, AnimModuleTypeFn type);
// A module type's factory pair, as the start-up registers it.
struct AnimModuleFactory {
    AnimModuleCreateFn create;
    AnimModuleTypeFn type;
};
// Anim_RegisterModule for each pair in order; the number registered.
int32_t Anim_RegisterModules(CAnimModuleRegistry* registry, const AnimModuleFactory* table, uint32_t count);
int32_t Anim_SetModuleRegistry(CAnimModuleRegistry* registry);
void Anim_ClearModuleRegistry();
CAnimModuleRegistry* Anim_GetModuleRegistry();

// Share of a window: type 0 linear, 1 quarter sine (1 - cos with the ease-in flag), other types
// a power curve (p^power with the flag, else 1 - (1 - p)^power).
float Anim_Ease(int32_t type, float t, float duration, int32_t easeIn, float power);
// 0 local translation; 1 add to the position; 2 set it; 3 and 4 the same with the vector taken
// in the current camera's axes (nothing without a camera).
void Anim_PlaceByMode(AnimMatrix* matrix, int32_t mode, const AnimVec* v);

// The background colour (607): every update inside its window the node's colour becomes the
// current layer root's background.
constexpr uint32_t ANIMMOD_TYPE_BG_COLOUR = 607;
CAnimModule* AnimBgColour_Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
uint32_t AnimBgColour_Type();
