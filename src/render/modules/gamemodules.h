// gamemodules.h -- the game's own module types of the layout-animation runtime: their factory
// pairs for the start-up's registration, and the scene-state, voice and other kinds' classes
#pragma once

#include <cstdint>

#include "anim/core/module.h"
#include "anim/draw/animvalue.h"
#include "anim/modules/animramp.h"
#include "host/vqobject.h"

// Type ids.
constexpr uint32_t GAMEMOD_AXIS_LOCK = 5080;
constexpr uint32_t GAMEMOD_PARALLEL_LIGHT = 371;
constexpr uint32_t GAMEMOD_AMBIENT = 372;
constexpr uint32_t GAMEMOD_FOG = 400;
constexpr uint32_t GAMEMOD_POST_EFFECT = 5001;
constexpr uint32_t GAMEMOD_AMBIENT_SET = 5054;
constexpr uint32_t GAMEMOD_VOICE = 5052;
constexpr uint32_t GAMEMOD_VOICE_CHOICE = 5055;

// The factory pairs of the game's kinds, in the start-up's registration order.
const AnimModuleFactory* GameModules_GetFactories(uint32_t* count);
// Registers them (an id already present keeps its first registration); the number registered.
int32_t GameModules_Register(CAnimModuleRegistry* registry);

// The scene ambient colour of a layer root (red, green, blue, alpha).
class CAnimLayerRoot;
void GameModules_SetSceneAmbient(CAnimLayerRoot* root, const float rgba[4]);
void GameModules_GetSceneAmbient(const CAnimLayerRoot* root, float rgba[4]);

// ---- the shared forms of the kinds ----------------------------------------------------------

// A game kind: the module with its tag, in the draw pass unless said otherwise.
template <uint32_t Tag, bool Draws = true>
class CGameModule : public CAnimModule {
public:
    CGameModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node) : CAnimModule(env, layerArg, node)
    {
        m_tag = Tag;
        if constexpr (Draws) {
            m_state |= ANIMMOD_HAS_DRAW;
        }
    }
};

// A class that serves two type ids, told apart by a variant flag given at creation.
template <uint32_t Tag>
class CVariantModule : public CGameModule<Tag> {
public:
    CVariantModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node, bool variant)
        : CGameModule<Tag>(env, layerArg, node), m_bVariant(variant)
    {
    }

protected:
    const bool m_bVariant;
};

// A kind whose N input channels add up over a frame and start from zero before each update.
template <uint32_t Tag, int32_t N>
class CChannelSumModule : public CGameModule<Tag> {
public:
    using CGameModule<Tag>::CGameModule;
    void OnInput(int32_t index, float value) override
    {
        if (index >= 0 && index < N) {
            m_fChannels[index] += value;
        }
    }
    void OnPreUpdate() override
    {
        for (float& c : m_fChannels) {
            c = 0.0f;
        }
    }

    float m_fChannels[N] = {};
};

// A drawable of the kinds that takes no resource.
class CGameNode : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource*) override { return 0; }
};

// ---- scene-state kinds ------------------------------------------------------------------------

class CAxisLockModule : public CGameModule<VqTag("MRER"), false> {
public:
    using CGameModule::CGameModule;
    void OnUpdate(AnimMatrix* m, float dt) override;
};

// Ambient colour of the scene and of light set 4 (CAmbientModule) or of a chosen set.
class CAmbientModule : public CVariantModule<VqTag("MALD")> { // variant: a chosen light set
public:
    using CVariantModule::CVariantModule;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;

private:
    bool Colour(float rgba[4]) const;
};

class CDepthMarkerNode;
class CParallelLightModule : public CGameModule<VqTag("MPRD")> {
public:
    using CGameModule::CGameModule;
    ~CParallelLightModule() override;
    void OnUpdate(AnimMatrix* m, float dt) override;
    void OnDraw(AnimMatrix* m, float dt) override;
    void OnInput(int32_t index, float value) override;
    void OnPreUpdate() override { m_fChannel = -1.0f; }

    float m_fChannel = -1.0f;
    CDepthMarkerNode* m_pMarker = nullptr;
};

class CPostEffectModule : public CChannelSumModule<VqTag("MALD"), 5> {
public:
    using CChannelSumModule::CChannelSumModule;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;
};

class CFogModule : public CChannelSumModule<VqTag("MFGS"), 4> {
public:
    using CChannelSumModule::CChannelSumModule;
    void OnUpdate(AnimMatrix* m, float dt) override;
};

// A drawable that draws nothing and only takes a sorted place in the draw list: kind 4 sorts
// first, kind 8 last.
class CDepthMarkerNode : public CGameNode {
public:
    explicit CDepthMarkerNode(int32_t kind) : m_iKind(kind) {}
    float GetCameraDistance(const CAnimCamera* camera) override;
    float GetViewDepth(const CAnimCamera*) override { return m_iKind == 8 ? 100000.0f : 0.0f; }
    void Draw(uint32_t) override {}

    int32_t m_iKind;
};

// ---- screen-copy kinds ------------------------------------------------------------------------

constexpr uint32_t GAMEMOD_TEXTURE_SWAP = 810003;
constexpr uint32_t GAMEMOD_REGION_COPY = 810004;
constexpr uint32_t GAMEMOD_SCREEN_COPY = 810008;

// A region of the render in pixels.
struct ScreenRegion {
    int32_t left, top, width, height;
};
// The region a copy of mode 1 (extents times size) or mode 2 (a square of side size) takes around
// a projected point, clipped to the render; 0 when nothing is left to copy.
int32_t ScreenCopy_Region(int32_t mode, float x, float y, float extentX, float extentY, float size, int32_t renderW,
                          int32_t renderH, ScreenRegion* out);
// A node's window position and extents under the current layer root (look-at view of its camera,
// the root's matrix); 0 when neither its origin nor a corner of its unit cube is in front.
int32_t ScreenCopy_Project(const AnimMatrix* world, float* x, float* y, float* extentX, float* extentY);

class CScreenCopyModule;
class CAnimTextureSet;
class CScreenCopyNode : public CGameNode {
public:
    explicit CScreenCopyNode(CScreenCopyModule* module) : m_pModule(module) {}
    float GetCameraDistance(const CAnimCamera* camera) override;
    void Draw(uint32_t) override;
    CScreenCopyModule* m_pModule;
};

class CScreenCopyModule : public CGameModule<VqTag("TRSR")> {
public:
    using CGameModule::CGameModule;
    ~CScreenCopyModule() override;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnDraw(AnimMatrix* m, float dt) override;
    // The node's draw: the copy and the full-view quad.
    virtual void DrawNode(const AnimMatrix* world);

    CScreenCopyNode* m_pCopyNode = nullptr;
    int32_t m_iTexture = 0;
    int32_t m_iShader = -1;
    int32_t m_iCopy = 0;
    float m_fColour[4] = {1, 1, 1, 1};
};

class CRegionCopyNode : public CGameNode {
public:
    float GetCameraDistance(const CAnimCamera* camera) override;
    float GetViewDepth(const CAnimCamera* camera) override;
    void Draw(uint32_t) override;
    // The sort key of the distance d by the sort mode; also sets the colour and draw mode.
    float SortKey(float d);

    int32_t m_iTexture = 0, m_iMode = 0;
    float m_fSize = 0;
    int32_t m_iRenderW = 0, m_iRenderH = 0;
    int32_t m_iSort = 0;
    float m_fDepthOffset = 0;
};

class CRegionCopyModule : public CGameModule<VqTag("TRSR")> {
public:
    using CGameModule::CGameModule;
    ~CRegionCopyModule() override;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnDraw(AnimMatrix* m, float dt) override;

    CRegionCopyNode* m_pCopyNode = nullptr;
};

class CTextureSwapModule : public CGameModule<VqTag("TRSR")> {
public:
    using CGameModule::CGameModule;
    ~CTextureSwapModule() override;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnDraw(AnimMatrix* m, float dt) override;
    void OnLeaveDraw(AnimMatrix* m, float dt) override;

    CAnimTextureSet* m_pCopy = nullptr; // owns only its list and arrays
    CAnimResource* m_pSource = nullptr;
    int32_t m_iTextureIndex = 0, m_iEntry = 0, m_iRegistryId = 0;
};

// The GL texture name of a texture-registry entry: a draw layer's target (its kind) or a texture
// list's first entry; 0 for none.
uint32_t ScreenCopy_TextureName(int32_t id);

// ---- screen-quad kinds ------------------------------------------------------------------------

constexpr uint32_t GAMEMOD_SCREEN_RECT = 5021;
constexpr uint32_t GAMEMOD_SCREEN_QUAD = 5022;
constexpr uint32_t GAMEMOD_SCREEN_PANEL = 5023;
constexpr int32_t GAMEMOD_PANEL_CHANNELS = 12;

struct AnimDrawVertex;
struct AnimQuadOpData;

// The rectangle (5021) and the per-corner quad (5022).
class CScreenRectModule : public CVariantModule<VqTag("MPBE")> { // variant: the per-corner quad
public:
    using CVariantModule::CVariantModule;
    ~CScreenRectModule() override;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;
    void OnDraw(AnimMatrix* m, float dt) override;

    AnimDrawVertex* m_pQuad = nullptr; // four vertices from the runtime heap
    AnimRamp4* m_pPosition = nullptr;  // four tracks (x, y, 0, 0)
    AnimRamp4* m_pColour = nullptr;    // four tracks (a, r, g, b)
    int32_t m_iMode = 0, m_iBlend = 0;
    float m_fUStep = 0, m_fVStep = 0;
    int32_t m_iScrollStart = 0, m_iScrollEnd = 0;
    int32_t m_iReady = 0, m_iOwnerColour = 0;
    AnimQuadOpData* m_pRecord = nullptr;

private:
    void Write(bool scroll);
};

class CScreenPanelModule : public CGameModule<VqTag("MPBE")> {
public:
    CScreenPanelModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
    ~CScreenPanelModule() override;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;
    void OnDraw(AnimMatrix* m, float dt) override;
    void OnInput(int32_t index, float value) override;
    void OnPreUpdate() override;

    AnimDrawVertex* m_pQuad = nullptr;
    int32_t m_iMode = 0, m_iBlend = 0;
    float m_fWidth = 0, m_fHeight = 0;
    int32_t m_iReady = 0, m_iOwnerColour = 0;
    AnimQuadOpData* m_pRecord = nullptr;
    float m_fChannels[GAMEMOD_PANEL_CHANNELS] = {};

private:
    void Write();
};

// ---- what the character and voice kinds ask of the floors above ------------------------------

// Filled by the program; null members answer neutrally (no manager, game type 0, no tutorial, no
// versus-result screen).
struct GameModuleLinks {
    int32_t (*Game_GetGameType)() = nullptr;
    int32_t (*Tutorial_IsRunning)() = nullptr;
    int32_t (*VsResult_IsEnd)() = nullptr;
    int32_t (*ChrMgr_ResolveSeat)(int32_t seat) = nullptr;
    void (*ChrMgr_SetSeatMatrix)(int32_t seat, const AnimMatrix* m) = nullptr;
    const AnimMatrix* (*ChrMgr_GetSeatBaseMatrix)(int32_t seat) = nullptr;
    void (*ChrMgr_SetMotion)(int32_t seat, void* motion, float frame, float value) = nullptr;
    void (*ChrMgr_MarkSeatDrawn)(int32_t seat) = nullptr;
    void (*ChrMgr_SetSeatDrawFlags)(int32_t seat, int32_t value) = nullptr;
    void (*ChrMgr_SetSeatMode)(int32_t seat, int32_t mode) = nullptr;
    void (*ChrMgr_SetDisplayMotion)(int32_t partId, void* motion, float frame, float blend, int32_t type) = nullptr;
    void (*ChrMgr_QueueDisplay)(int32_t partId, int32_t value, const AnimMatrix* m, int32_t flags,
                                int32_t type) = nullptr;
    // The seat's 28-byte character data: byte 0 sex (0 male), byte 1 voice set; 0 without it.
    int32_t (*ChrMgr_GetCustomData)(int32_t seat, uint8_t out[28]) = nullptr;
};
GameModuleLinks& GameModules_Links();

// ---- character display kinds ------------------------------------------------------------------

constexpr uint32_t GAMEMOD_SEAT_AVATAR = 5050;
constexpr uint32_t GAMEMOD_CHARA_PART = 5051;
constexpr uint32_t GAMEMOD_SEAT_MARKER = 5053;

class HyMotion;
class CSeatAvatarModule : public CGameModule<VqTag("WzCD")> {
public:
    using CGameModule::CGameModule;
    ~CSeatAvatarModule() override;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;

    int32_t m_iSeat = 0, m_iBaseMatrix = 0;
    float m_fMotionValue = 0;
    HyMotion* m_pMotion = nullptr; // the owner's motion record as the manager takes it (owned)

private:
    void Place(AnimMatrix* m, bool replace);
    bool Visible(const AnimMatrix* m);
};

class CCharaPartModule : public CGameModule<VqTag("WzTD")> {
public:
    using CGameModule::CGameModule;
    ~CCharaPartModule() override;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;

    int32_t m_iPart = 0, m_iValue = 0, m_iType = 0;
    HyMotion* m_pMotion = nullptr; // as the avatar kind's
};

class CSeatMarkerModule : public CGameModule<VqTag("WzMD")> {
public:
    using CGameModule::CGameModule;
    void OnEnter(AnimMatrix* m, float dt) override;

    int32_t m_iWords[3] = {};
};

// ---- voice kinds ------------------------------------------------------------------------------

constexpr int32_t VOICE_TABLES = 10; // voice_m1 ... voice_m5, voice_w1 ... voice_w5
constexpr int32_t VOICE_TABLE_ENTRIES = 256;
constexpr int32_t VOICE_MOTIONS = 119;

struct VoiceEntry {
    char path[48]; // relative to the sound mount; "!" ends a table
    int32_t row, column;
};
static_assert(sizeof(VoiceEntry) == 56);

// Builds the ten tables from the voice files in <dir>/voice_mN and voice_wN (ten-digit names,
// ".adx", in name order, at most 256 each); null dir: the "bgm+" drive. The number of entries.
int32_t Voice_LoadTables(const char* dir);
void Voice_ClearTables();
// Table 0-9 (null past the end); its entries end with a "!" entry.
const VoiceEntry* Voice_GetTable(int32_t table);
// The motion sound table (119 entries, then "!").
const VoiceEntry* Voice_GetMotionTable();
// 1 when a line was found and played.
int32_t Voice_PlayById(uint64_t number);
int32_t Voice_PlaySeatLine(int32_t seat, int32_t line);

class CVoiceModule : public CVariantModule<VqTag("WzVR")> { // variant: the choice of lines
public:
    using CVariantModule::CVariantModule;
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;

    int32_t m_iSpeaker = 0, m_iLine = 0;
    float m_fDelay = 0;
    uint64_t m_uNumber = 0;
    int32_t m_iPlayed = 0;
    int32_t m_iAllowed[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
// Every voice-table play goes to this hook first (tests listen); volume 0 means the voice port
// at its own volume, else the kind-1 play at that volume.
using VoicePlayHook = void (*)(const VoiceEntry& entry, float volume);
VoicePlayHook Voice_SetPlayHook(VoicePlayHook hook);
