// chrmgr.h -- the character manager CChrMgr (one avatar per seat 0-3, the costume-file caches, the
// preload of four default avatars) and its avatars CChrAvatar: the base body from the banks
// "zpm00_V2"/"zpw00_V2", six part slots streamed from the costume folders with their fallbacks,
// three motion slots with blending, the skinning of the parts, the mouth shape, the shadow and the
// screen boxes
//
//   ChrMgr_Create(parent);                         // the game root, a few screens
//   ChrMgr_SetCustomData(seat, &record);           // the seat's look
//   ChrMgr_SetCharacter(seat);                     // built over the following frames, seat order
//   if (ChrMgr_IsReady(seat)) ChrMgr_SetMotion(seat, motion, frame, blend);
//   ChrMgr_ClearAll();
//
// The free functions callers use are declared in chara.h, chrscene.h, charaflow.h and seats.h;
// this header is the manager's inside, for its tests and benchmarks.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrecord.h"
#include "player/iccarddata.h"

class CResCache;
class HyEnv;
class HyModel;
class HyMotion;
class HyObject;
class HyTexture;

// Part slots of an avatar, in the avatar's order.
enum ChrPartSlotIndex : int32_t {
    CHR_SLOT_HEAD = 0,
    CHR_SLOT_FACE = 1,
    CHR_SLOT_HANDS = 2,
    CHR_SLOT_COSTUME = 3,
    CHR_SLOT_GLASSES = 4,
    CHR_SLOT_HEAD2 = 5,
    CHR_SLOTS = 6,
};

// Load part answers.
enum : int32_t {
    CHR_LOAD_PENDING = 0,
    CHR_LOAD_DONE = 1,
    CHR_LOAD_FAILED = 2,
};

// Base skeleton nodes with a role.
constexpr int32_t CHR_NODE_FOOT_A = 6;
constexpr int32_t CHR_NODE_FOOT_B = 10;
constexpr int32_t CHR_NODE_HEAD = 33;
constexpr int32_t CHR_NODE_MOUTH = 54;

struct ChrPartSlot {
    int32_t state;         // 0 not done, 1 done
    HyObject* instance;    // owned
    HyModel* model;        // from the model cache
    HyTexture* textureSet; // from the texture cache
    int32_t modelSlot;     // -1 none
    int32_t textureSlot;   // -1 none
    jbPoseBuffer* skin;    // owned (framework heap)
    int32_t fellBack;      // the slot's default was taken once: a second failure ends its retries
};

// A seat's scene pair: the data-cache slots of the VBR and VBD files, then their requested flags.
constexpr int32_t CHR_SCENE_VBR = 0;
constexpr int32_t CHR_SCENE_VBD = 1;
// File names of the avatars' parts, scenes and items.
constexpr int32_t CHR_NAME_SIZE = 256;
// The masks of the bank "mask_V2" (the male family, type 1).
constexpr const char* CHR_MASK_BANK = "mask_V2";
constexpr const char* CHR_MASK_MODEL = "o_mask_V2_zpm00a_v000_mask_01";
constexpr const char* CHR_MASK_TEXTURE = "mask_V2/DDM/zpm00a_v000_c01_mask_01";

// An item or mask model of a seat (the item sets and masks of the scene services).
struct ChrModelSlot {
    HyObject* instance;
    void* work;
    HyMotion* motion;
    int32_t fileIndex; // -1 free
    HyModel* model;
    int32_t modelSlot;
    HyTexture* texture;
    int32_t textureSlot;
};

struct ChrAttachRequest {
    int32_t set;
    int32_t kind; // 1 mask, 2 item
    int32_t fileIndex;
    int32_t value;
    int32_t layer;
    int32_t priority;
    int32_t lightSet;
    jbMatrix matrix;
};
static_assert(sizeof(ChrAttachRequest) == 23 * 4);

// The costume and scene file caches: model caches 0-4 and texture caches 6-10 by part kind, the
// item caches 5 and 11, the scene data cache.
struct CChrResourceSet {
    static constexpr int32_t kCaches = 12;
    CChrResourceSet();
    ~CChrResourceSet();
    CChrResourceSet(const CChrResourceSet&) = delete;
    CChrResourceSet& operator=(const CChrResourceSet&) = delete;
    void Poll();
    CResCache* caches[kCaches];
    CResCache* data;
};

// What a seat's avatar follows of its body and motion (the effects' user data).
struct CChrMotionNode {
    const HyModel* model = nullptr;
    const HyMotion* motion = nullptr;
    float frame = 0.0f;
};

class CChrAvatar {
public:
    CChrAvatar(int32_t seat, const CICCardChrData* record, CChrResourceSet* resources, const jbMatrix* world);
    ~CChrAvatar();
    CChrAvatar(const CChrAvatar&) = delete;
    CChrAvatar& operator=(const CChrAvatar&) = delete;

    // 1 when the base was (re)created, 0 while its bank is not loaded.
    int32_t CreateBase();
    // Slot s with its caches and file kinds (reload: released first): 0 loading, 1 done, 2 failed.
    int32_t LoadPart(int32_t slot, int32_t reload);
    // The slot's load with its fallback: a failure puts the slot's default into the record and
    // loads again; a failure with the default too marks the slot done without a model (logged).
    int32_t LoadPartWithFallback(int32_t slot, int32_t reload);
    void ReleasePart(int32_t slot);
    // Base created and the costume, head, face, hands and glasses slots done.
    bool IsComplete() const;
    void FrameUpdate(float speed);
    // The motion (null stops every motion): the motion's frame answer, or null.
    HyMotion* SetMotion(HyMotion* motion, float frame, float blend);
    void StopMotion();
    int32_t IsFemale() const { return m_Custom.Sex == 1 ? 1 : 0; }

    int32_t m_iActive = 0;
    int32_t m_iBaseCreated = 0;
    int32_t m_iSeat;
    CICCardChrData m_Custom;
    int32_t m_iMotionHold = 0;
    HyMotion* m_pMotion = nullptr;
    float m_afBand[2];
    float m_afSlotFrame[3] = {};
    float m_fBlendProgress = 0.0f;
    float m_fBlendLength = 0.0f;
    int32_t m_iBlendTarget = 0;
    int32_t m_iBlendSource = 0;
    jbMatrix m_World;
    HyObject* m_pBody = nullptr;
    int32_t m_iPartsVisible = 1;
    HyMotion* m_apSlot[3] = {};
    int32_t m_iCurrentSlot = 0;
    jbPoseBuffer* m_pPoseA = nullptr;
    jbPoseBuffer* m_pPoseB = nullptr;
    float m_afScreen[4] = {};
    jbMatrix m_LocalOffset;
    jbMatrix m_Shadow;
    float m_afScreenBox[8] = {};
    float m_afClipBox[4] = {};
    HyObject* m_pShadow = nullptr;
    int32_t m_iShadowShown = 1;
    float m_fShadowAlpha = 1.0f;
    CChrMotionNode* m_pMotionNode = nullptr;
    int32_t m_aiMouth[4] = {-10, -10, -10, -10};
    float m_afTouch[12] = {};
    CChrResourceSet* m_pResources;
    ChrPartSlot m_aParts[CHR_SLOTS];
    int32_t m_iLastExpression = 0;
    int32_t m_iMotionEnabled = 1;
    int32_t m_iLastMouth = 0; // the face node last shown (mouth number)

private:
    void LoadParts();
    void MotionStep(float dt, float speed);
    void Skin();
    void PlaceShadow(const jbPoseBuffer* pose);
    void ComputeScreenBox(int32_t layer);
    void TouchBoxes();
    void ReleaseSlots();
};

// The seats' default placement (-15 or 15 along x, turned by 60 degrees towards the middle).
void ChrMgr_DefaultPlacement(int32_t seat, jbMatrix* out);
// The mouth of a control-node position (a from x, b from y) with the four-frame history (null: none).
int32_t ChrMgr_SelectMouth(int32_t history[4], float x, float y, int32_t female);
// The shadow's placement from the two feet (ground x and z of nodes 6 and 10).
void ChrMgr_ShadowPlacement(jbMatrix* out, float x6, float z6, float x10, float z10);

class CChrMgr : public PnTask {
public:
    explicit CChrMgr(PnTask* parent);
    ~CChrMgr() override;
    void Phase1Pre() override { m_iFrameFlag = 0; }
    void Update() override;
    void Draw() override;
    void DrawPost() override;
    void Draw2() override;

    void Reset();
    // Deletes the seat's avatar; unless clearOnly builds a new one (the outline back to its
    // default). Clears the seat's hidden switch and draw priority.
    int32_t BuildSeat(int32_t seat, const jbMatrix* world, int32_t clearOnly);
    void ReleaseSceneModels(int32_t kind);
    void ReleaseAll();
    void Preload();

    CChrAvatar* m_apAvatar[4] = {};
    jbMatrix m_aPlacement[4];
    CICCardChrData m_aCustom[4];
    int32_t m_aiBound[4] = {};
    int32_t m_aiBoundLayer[4] = {};
    int32_t m_aiHidden[4] = {};
    int32_t m_aiPriority[4] = {};
    int32_t m_aiVisible[4] = {};
    int32_t m_aiHidden2[4] = {};
    float m_afCameraOffset[4][4] = {};
    int32_t m_iMemberFraming = 0;
    int32_t m_iFrameFlag = 0;
    int32_t m_iDrawn = 0;
    float m_fMotionSpeed = 1.0f;
    int32_t m_iTopPriority = 127;
    int32_t m_iSeatAlias = 0;
    int32_t m_iPerSeatLayer = 1;
    int32_t m_iOutline = 1;
    int32_t m_iOutlineScaling = 1;
    float m_afTouchExclusion[8] = {};
    int32_t m_iGestureSeat = -1;
    int32_t m_iGestureCode = -1;
    float m_afPress[4] = {};
    float m_fGestureTime = 0.0f;
    ChrModelSlot m_aItems[4][8];
    ChrModelSlot m_aMasks[4];
    int32_t m_aiScene[4][4];
    ChrAttachRequest m_aQueue[16];
    int32_t m_iQueued = 0;
    int32_t m_aiRanker[4] = {};
    int32_t m_aiSceneKind[4] = {-1, -1, -1, -1}; // the kind of the seat's requested pair
    CChrResourceSet* m_pResources = nullptr;
};

CChrMgr* ChrMgr_Get();
// The seat's avatar, null without one (or without a manager).
CChrAvatar* ChrMgr_GetAvatar(int32_t seat);
// The seat avatar's motion node (the effects' user data), null without an avatar.
CChrMotionNode* ChrMgr_GetAvatarAnim(int32_t seat);
// The same under the result scenes' name: what a seat's animation tracks take as user data.
inline CChrMotionNode* ChrMgr_GetSeatAnimData(int32_t seat) { return ChrMgr_GetAvatarAnim(seat); }
// The draw (chrdraw.cpp): the avatar queued with its parts and shadow (1; 0 when it is not active
// and complete), one attachment at the matrix (1; 0 for a null object), the frame's queue (the OR
// of its draws), a seat's outline distance factor in the environment, the member framing of a
// clip box into a quad, the outline uniforms of the frame, the split mode's screen composite (the
// mode done, 0 none).
int32_t ChrMgr_DrawAvatar(CChrMgr* m, CChrAvatar* a, int32_t shading);
int32_t ChrMgr_DrawAttachment(const CChrMgr* m, const ChrAttachRequest* r, const jbMatrix* matrix, HyObject* o);
int32_t ChrMgr_DrawAttachments(CChrMgr* m);
float ChrMgr_OutlineFactor(const CChrMgr* m, int32_t seat, const HyEnv* env);
struct HyPrimVertex;
void ChrMgr_MemberFraming(const float clip[4], HyPrimVertex quad[4]);
class CChrToonRenderer;
void ChrMgr_UpdateOutlineUniforms(const CChrMgr* m, CChrToonRenderer* t);
int32_t ChrMgr_ScreenComposite();
// The model instance of the item set's slot holding the accessory-file index, or null (also for
// an index of 4100 or more).
HyObject* ChrMgr_FindItem(int32_t set, int32_t fileIndex);
