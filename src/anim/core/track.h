// track.h -- CAnimTrack: plays one scene of a data set; owns its layer instances, waits for the
// scene's start, culls, advances its clock, fires keyframe events, restarts layers by their
// repeat counts and follow-ups, and ends at the scene's length
#pragma once

#include <cstdint>

#include "anim/core/module.h"

class CAnimLayerInstance;

constexpr uint32_t ANIM_TAG_VDTR = VqTag("VDTR");

// Track flags (besides failed 0x02 and ended 0x10).
constexpr uint16_t ANIMTRACK_STARTED = 0x01;
constexpr uint16_t ANIMTRACK_BOUND = 0x08;

// Called with the layer index before each layer is updated or drawn.
using AnimLayerHookFn = void (*)(int32_t layerIndex);

class CAnimTrack : public CAnimBase {
public:
    // Screens pass 1.0.
    explicit CAnimTrack(float fixedStep);
    ~CAnimTrack() override;

    // A layer id of -1 selects every layer; each answers 1 when a layer matched.
    virtual int32_t ClearLayerFlag(int32_t layerId);
    virtual int32_t SetLayerFlag(int32_t layerId);
    // Starts the matching layers that are not running (restart: also those that are).
    virtual int32_t SetLayerActive(int32_t layerId, int32_t restart);
    // A suspended layer is still evaluated, but neither stepped nor drawn.
    virtual int32_t SuspendLayer(int32_t layerId);
    virtual int32_t ResumeLayer(int32_t layerId);
    // Soft: stop repeat emission; else finish at once; then the restarts run (no endless ones).
    virtual int32_t EndLayer(int32_t layerId, int32_t soft);

    // Null registry: the global module registry.
    int32_t Bind(CAnimDataSet* dataSet, int32_t scene, void* userData, CAnimModuleRegistry* registry);
    // Ends the track if needed and binds it again from the start; 0 when never bound.
    int32_t Rebind();
    void Update(float dt);
    void Step();
    void Draw();
    // 1 when Draw draws nothing: the track is not bound, not started, ended or failed.
    int32_t DrawsNothing() const;
    // 1 once the track ended, or once a call has seen its layers busy and they are now done.
    int32_t IsEnd();
    int32_t IsLayerRunning(int32_t layerId);
    void SetElementValue(int32_t layerId, int32_t elementId, int32_t value);
    void SetElementSelection1(int32_t layerId, int32_t elementId, int32_t value);
    void SetElementSelection2(int32_t layerId, int32_t elementId, int32_t value);
    void SendEvent(int32_t layerId, int32_t eventId, uint32_t a, uint32_t b);
    CAnimLayerInstance* GetLayer(int32_t layerId);
    const AnimMatrix* GetLayerMatrix(int32_t layerId);
    const AnimMatrix* GetFirstLayerMatrix();
    uint16_t GetLayerNodeFlags(int32_t layerId);
    uint16_t GetFirstLayerNodeFlags();
    void ClearRenderOption();
    void SetRenderOption();
    int32_t IsSceneOption() const; // 1 when the scene flags lack 128
    void SetEventCallback(AnimEventFn fn) { m_env.eventFn = fn; }
    void SetUserData(void* user) { m_env.userData = user; }

    struct Link {
        uint32_t restart;
        uint32_t useSnapshot;
        AnimMatrix snapshot;
    };

    int32_t m_scene = 0;
    const AnimSceneRecord* m_pScene = nullptr;
    AnimTrackEnv m_env = {};
    CAnimLayerInstance** m_pLayers = nullptr;
    uint32_t m_layerCount = 0;
    Link* m_pLinks = nullptr;
    uint32_t m_offScreen = 0;
    uint32_t m_tooFar = 0;
    float m_waitClock = 0.0f;
    float m_clock = 0.0f;
    uint32_t m_nextEvent = 0;
    uint32_t m_seenBusy = 0;
    uint32_t m_stepPending = 0;

private:
    bool Live() const;
    void SelectScene();
    void CreateLayer(uint32_t i, const AnimMatrix* snapshot);
    void DestroyLayer(uint32_t i);
    void End();
    void Restarts(bool endless);
    // Calls f(i, instance or null) for every layer whose id matches; 1 when one did.
    template <typename F>
    int32_t Each(int32_t layerId, F f);
    bool Running(uint32_t i) const;
};

void AnimTrack_AddLayerHook(AnimLayerHookFn fn);

// What a track is asked to do, as asked (before the track acts, also when nothing matches): its
// binding (layer = the scene), each layer start (a = restart), suspension, end (a = soft) and
// element value (a = element, b = value), and its deletion. One hook; the screen kit records
// there.
enum AnimTrackCallKind : int32_t {
    ANIMTRACK_CALL_BIND = 1,
    ANIMTRACK_CALL_START,
    ANIMTRACK_CALL_SUSPEND,
    ANIMTRACK_CALL_END,
    ANIMTRACK_CALL_ELEMENT,
    ANIMTRACK_CALL_DELETE,
};
struct AnimTrackCall {
    const CAnimTrack* track;
    int32_t kind;
    int32_t layer;
    int32_t a, b;
};
using AnimTrackCallHook = void (*)(const AnimTrackCall& call);
// Installs the hook (null: none); the previous one.
AnimTrackCallHook AnimTrack_SetCallHook(AnimTrackCallHook hook);
// With a function: the first hook of it; with null: every hook.
void AnimTrack_RemoveLayerHook(AnimLayerHookFn fn);
