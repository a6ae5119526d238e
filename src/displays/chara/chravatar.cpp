// chravatar.cpp -- an avatar's construction and part loading: the base body and shadow from the
// base banks, the six part slots streamed through the manager's caches from the costume folders
// (delivered before shipped), their fallbacks to the catalogue's defaults, the warm-up draw, the
// loading half of the frame update and the release
#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrnames.h"
#include "displays/chara/costume.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hyshader.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jblight.h"
#include "resource/databank.h"
#include "resource/rescache.h"

namespace {

// A slot's caches (model cache k, texture cache k + 6), file-name kinds and fallback.
struct PartRow {
    int32_t cache;
    int32_t modelName;
    int32_t textureName;
    // Applied to the avatar's own record before the one retry in LoadPartWithFallback; null means
    // there is no retry.
    CICCardChrData* (*fallback)(CICCardChrData*);
    const char* what;
};
// Indexed by slot number, so the row order must follow the CHR_SLOT_ constants. The cache number
// is separate from the slot number: the head and the second head share model cache 1 and texture
// cache 7.
const PartRow kPartRows[CHR_SLOTS] = {
    {1, CHR_FILE_HEAD_MODEL, CHR_FILE_HEAD_TEXTURE, ChrCosMgr_ResetHead, "head"},
    {3, CHR_FILE_FACE_MODEL, CHR_FILE_FACE_TEXTURE, ChrCosMgr_ResetColourB, "face"},
    {2, CHR_FILE_HAND_MODEL, CHR_FILE_HAND_TEXTURE, ChrCosMgr_ResetHand, "hands"},
    {0, CHR_FILE_BODY_MODEL, CHR_FILE_BODY_TEXTURE, ChrCosMgr_ResetCostume, "costume"},
    {4, CHR_FILE_GLASS_MODEL, CHR_FILE_GLASS_TEXTURE, ChrCosMgr_ResetGlass, "glasses"},
    {1, CHR_FILE_HEAD2_MODEL, CHR_FILE_HEAD2_TEXTURE, nullptr, "second head"},
};
constexpr int32_t kTextureCacheOffset = 6;
constexpr int32_t kModelKey = 0;
constexpr int32_t kTextureKey = 1; // the .ddmz files are packed
constexpr int32_t kWarmUpFlags = 0x4050000;
constexpr int32_t kWarmUpPasses[2] = {6, 18};

const jbModel* ModelObject(const HyModel* m)
{
    return m != nullptr && m->GetData() != nullptr ? m->GetData()->object : nullptr;
}

// A pose buffer of the model's skeleton on the framework heap; null (logged) when none can be had,
// which the callers take as a failed load.
jbPoseBuffer* NewPose(const jbModel* model, const char* what, int32_t seat)
{
    // FreePose hands the pointer returned below to VqHeapFree, so HyNodePalette_Init has to return
    // the start of this block.
    void* block = VqHeapAlloc(HyNodePalette_Size(model), 0);
    if (block == nullptr) {
        DebugLog("CChrAvatar: no pose buffer for the %s of seat %d", what, seat);
        return nullptr;
    }
    return HyNodePalette_Init(block, model);
}

// Takes the address of the owner's pointer and clears it, so a repeated call does nothing.
// CreateBase and ReleasePart rely on this when there is no pose yet.
void FreePose(jbPoseBuffer** pose)
{
    if (*pose != nullptr) {
        VqHeapFree(*pose, 0);
        *pose = nullptr;
    }
}

void ReleaseObject(HyObject** o)
{
    if (*o != nullptr) {
        (*o)->Release();
        *o = nullptr;
    }
}

// Draws the object once into a one-pixel box so its textures and shader variants exist before the
// avatar is shown; without a GL context only the visit happens.
void WarmUp(HyObject* o)
{
    const jbModel* model = o != nullptr ? ModelObject(o->GetModel()) : nullptr;
    if (model == nullptr) {
        return;
    }
    HyTexSystemUploadAll();
    const bool gl = glXGetCurrentContext() != nullptr;
    GLint box[4] = {0, 0, 0, 0};
    if (gl) {
        glEnable(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glScissor(0, 0, 1, 1);
    }
    jbSetLightKind(0, 1);
    jbSetLightDiffuse(0, 1.0f, 1.0f, 1.0f);
    jbSetLightDiffuseAlpha(0, 1.0f);
    jbSetLightIntensity(0, 1.0f);
    jbSetLightDirection(0, 0.0f, 0.0f, -1.0f);
    jbEnableLight(0, 1);
    jbApplyLights();
    // The comma operator binds the list before IsAllLoaded() is asked. An object without a texture
    // set is drawn straight away; one whose textures are not all loaded is skipped, and the
    // callers do not try again.
    if (o->GetTextureSet() == nullptr || (HyBindTexList(o->GetTextureSet()), o->GetTextureSet()->IsAllLoaded())) {
        jbMatrix m;
        // Moves the centre of the bounding sphere to (0, 0, radius). With centre (0, 80, 0) and
        // radius 90 the translation is (0, -80, 90), and the sphere reaches from z = 0 to z = 180.
        jbMakeTranslationMatrix(&m, -model->boundCentre[0], -model->boundCentre[1],
                                model->boundRadius - model->boundCentre[2]);
        for (int32_t pass : kWarmUpPasses) {
            o->RenderNow(m.m, kWarmUpFlags, pass);
        }
    }
    if (gl) {
        glScissor(box[0], box[1], box[2], box[3]);
        glDisable(GL_SCISSOR_TEST);
    }
}

// Nothing checks T here: it must match what the cache holds, HyModel for a model cache and
// HyTexture for the texture cache six places on.
template <class T>
T* CacheObject(CResCache* cache, int32_t slot)
{
    return static_cast<T*>(static_cast<HyBase*>(cache->GetObject(slot)));
}

} // namespace

void ChrMgr_DefaultPlacement(int32_t seat, jbMatrix* out)
{
    constexpr int32_t kTurn = 10922; // 60 degrees
    jbIdentityMatrix(out);
    jbTranslateMatrixXYZ(out, out, seat == 0 ? -15.0f : 15.0f, 0.0f, 0.0f);
    jbRotateMatrixY(out, out, seat == 0 ? kTurn : -kTurn);
}

// The record is copied, and a null one leaves the Reset() values. The resource set is kept as a
// pointer and must outlive the avatar, because ReleasePart returns slots to its caches.
CChrAvatar::CChrAvatar(int32_t seat, const CICCardChrData* record, CChrResourceSet* resources, const jbMatrix* world)
    : m_iSeat(seat), m_pResources(resources)
{
    m_Custom.Reset();
    if (record != nullptr) {
        m_Custom = *record;
    }
    m_afBand[0] = seat == 0 ? 0.0f : 384.0f;
    m_afBand[1] = seat == 0 ? 384.0f : 768.0f;
    if (world != nullptr) {
        m_World = *world;
    } else {
        ChrMgr_DefaultPlacement(seat, &m_World);
    }
    jbIdentityMatrix(&m_LocalOffset);
    jbIdentityMatrix(&m_Shadow);
    // The two -1 values mean that no cache slot is held. Zero would count as a held slot in
    // LoadPart and ReleasePart.
    for (ChrPartSlot& p : m_aParts) {
        p = ChrPartSlot{0, nullptr, nullptr, nullptr, -1, -1, nullptr, 0};
    }
    // The result can be ignored: while the bank is not loaded m_iBaseCreated stays 0, and
    // LoadParts tries again.
    CreateBase();
}

CChrAvatar::~CChrAvatar()
{
    // The motion node points at the body's model, so it goes before the body is released.
    delete m_pMotionNode;
    m_pMotionNode = nullptr;
    FreePose(&m_pPoseA);
    FreePose(&m_pPoseB);
    ReleaseObject(&m_pBody);
    for (int32_t s = 0; s < CHR_SLOTS; s++) {
        ReleasePart(s);
    }
    ReleaseObject(&m_pShadow);
    ReleaseSlots();
}

// Returns 0 and changes nothing while the bank for the record's sex is not loaded. Otherwise it
// replaces the body, shadow, poses and motion node, so it can run again on a finished avatar.
int32_t CChrAvatar::CreateBase()
{
    const bool female = IsFemale() != 0;
    if (!DataBankMgr_IsLoaded(female ? "zpw00_V2" : "zpm00_V2")) {
        return 0;
    }
    ReleaseObject(&m_pBody);
    m_pBody = DataBankMgr_NewInstanceByName(female ? CHR_BASE_BODY_FEMALE : CHR_BASE_BODY_MALE);
    ReleaseObject(&m_pShadow);
    m_pShadow = DataBankMgr_NewInstanceByName(CHR_SHADOW_MODEL);
    m_iBaseCreated = 1;
    const jbModel* model = m_pBody != nullptr ? ModelObject(m_pBody->GetModel()) : nullptr;
    if (model != nullptr) {
        FreePose(&m_pPoseA);
        FreePose(&m_pPoseB);
        m_pPoseA = NewPose(model, "body", m_iSeat);
        // The second buffer is tried only when the first was had, so testing m_pPoseB alone covers
        // both failures. The avatar ends up with two poses or none.
        m_pPoseB = m_pPoseA != nullptr ? NewPose(model, "body", m_iSeat) : nullptr;
        if (m_pPoseB == nullptr) {
            FreePose(&m_pPoseA); // no pose: the body stands unposed
        }
        delete m_pMotionNode;
        m_pMotionNode = new CChrMotionNode;
        m_pMotionNode->model = m_pBody->GetModel();
        // A rebuilt body takes up the current motion slot at its stored frame, and the new motion
        // node is given the same pair so that the two agree.
        if (m_iActive && m_apSlot[m_iCurrentSlot] != nullptr) {
            m_pBody->SetMotion(m_apSlot[m_iCurrentSlot]);
            m_pBody->SetFrame(m_afSlotFrame[m_iCurrentSlot]);
            m_pMotionNode->motion = m_apSlot[m_iCurrentSlot];
            m_pMotionNode->frame = m_afSlotFrame[m_iCurrentSlot];
        }
    }
    WarmUp(m_pBody);
    HyCompileShaderProgram();
    return 1;
}

// The instance is built from the cached model and textures, so it goes before their slots are
// returned. The state is left alone: the caller decides between 0 (load again) and 1 (settled
// without a part).
void CChrAvatar::ReleasePart(int32_t slot)
{
    ChrPartSlot& p = m_aParts[slot];
    const PartRow& row = kPartRows[slot];
    ReleaseObject(&p.instance);
    FreePose(&p.skin);
    if (p.modelSlot >= 0) {
        m_pResources->caches[row.cache]->Release(p.modelSlot);
        p.modelSlot = -1;
    }
    p.model = nullptr;
    if (p.textureSlot >= 0) {
        m_pResources->caches[row.cache + kTextureCacheOffset]->Release(p.textureSlot);
        p.textureSlot = -1;
    }
    p.textureSet = nullptr;
}

// Called once a frame until it stops returning CHR_LOAD_PENDING. The slot numbers in the part
// carry the requests from one call to the next; a failure gives both back, so a part holds no
// half-loaded pair.
int32_t CChrAvatar::LoadPart(int32_t slot, int32_t reload)
{
    ChrPartSlot& p = m_aParts[slot];
    const PartRow& row = kPartRows[slot];
    if (reload) {
        ReleasePart(slot);
        p.state = 0;
    } else if (p.state == 1) {
        return CHR_LOAD_DONE;
    }
    CResCache* caches[2] = {m_pResources->caches[row.cache], m_pResources->caches[row.cache + kTextureCacheOffset]};
    int32_t* slots[2] = {&p.modelSlot, &p.textureSlot};
    const int32_t names[2] = {row.modelName, row.textureName};
    const int32_t keys[2] = {kModelKey, kTextureKey};
    for (int32_t i = 0; i < 2; i++) {
        // A number of 0 or more is a request from an earlier call, which is polled below and not
        // issued again.
        if (*slots[i] >= 0) {
            continue;
        }
        char name[256];
        ChrMgr_GetAvatarPartName(name, names[i], &m_Custom);
        const char* drive = ChrMgr_ResolveCostumeMount(name);
        *slots[i] = drive != nullptr ? caches[i]->Request(drive, name, keys[i]) : -1;
        if (*slots[i] < 0) {
            ReleasePart(slot);
            p.state = 0;
            return CHR_LOAD_FAILED;
        }
    }
    for (int32_t i = 0; i < 2; i++) {
        const int32_t state = caches[i]->GetState(*slots[i]);
        if (state == RESCACHE_FAILED) {
            ReleasePart(slot);
            return CHR_LOAD_FAILED;
        }
        // Model and textures may arrive in different frames. The pointer that came first is kept,
        // and the part stays pending until both are there.
        if (state == RESCACHE_LOADED && i == 0 && p.model == nullptr) {
            p.model = CacheObject<HyModel>(caches[0], p.modelSlot);
        } else if (state == RESCACHE_LOADED && i == 1 && p.textureSet == nullptr) {
            p.textureSet = CacheObject<HyTexture>(caches[1], p.textureSlot);
        }
    }
    if (p.model == nullptr || p.textureSet == nullptr) {
        return CHR_LOAD_PENDING;
    }
    // A file the model reader refused loads as an empty model: no part to build.
    const jbModel* model = ModelObject(p.model);
    if (model == nullptr) {
        ReleasePart(slot);
        return CHR_LOAD_FAILED;
    }
    ReleaseObject(&p.instance);
    FreePose(&p.skin);
    p.skin = NewPose(model, row.what, m_iSeat);
    if (p.skin == nullptr) {
        ReleasePart(slot);
        return CHR_LOAD_FAILED;
    }
    p.instance = new HyObject(p.model, p.textureSet);
    WarmUp(p.instance);
    p.state = 1;
    return CHR_LOAD_DONE;
}

// Returns 1 only when the first attempt finished the part. If a head file is missing, the record
// gets the default head and LoadPart starts over; when that is pending the state stays 0 and the
// next frame goes on with the default's files.
int32_t CChrAvatar::LoadPartWithFallback(int32_t slot, int32_t reload)
{
    ChrPartSlot& p = m_aParts[slot];
    const PartRow& row = kPartRows[slot];
    const int32_t first = LoadPart(slot, reload);
    if (first != CHR_LOAD_FAILED) {
        return first == CHR_LOAD_DONE ? 1 : 0;
    }
    // Starts as failed so that a slot without a fallback, or one that has used it, goes straight
    // to giving up.
    int32_t again = CHR_LOAD_FAILED;
    if (!p.fellBack && row.fallback != nullptr) {
        row.fallback(&m_Custom);
        p.fellBack = 1;
        again = LoadPart(slot, 1);
    }
    if (again == CHR_LOAD_FAILED) {
        // The default's file is missing as well: retrying would never end and would hold every
        // later seat, so the part stays away.
        DebugLog("CChrAvatar: seat %d has no %s, its default cannot be loaded either", m_iSeat, row.what);
        ReleasePart(slot);
        p.state = 1;
    }
    return 0;
}

// State 1 includes parts that were given up, so a missing file does not keep the avatar hidden.
// The second head is not asked for.
bool CChrAvatar::IsComplete() const
{
    return m_iBaseCreated != 0 && m_aParts[CHR_SLOT_COSTUME].state != 0 && m_aParts[CHR_SLOT_HEAD].state != 0 &&
           m_aParts[CHR_SLOT_FACE].state != 0 && m_aParts[CHR_SLOT_HANDS].state != 0 &&
           m_aParts[CHR_SLOT_GLASSES].state != 0;
}

void CChrAvatar::LoadParts()
{
    if (!m_iBaseCreated) {
        CreateBase();
    }
    for (int32_t slot : {CHR_SLOT_COSTUME, CHR_SLOT_FACE, CHR_SLOT_HEAD, CHR_SLOT_HANDS}) {
        if (m_aParts[slot].state == 0) {
            LoadPartWithFallback(slot, 0);
        }
    }
    ChrPartSlot& glasses = m_aParts[CHR_SLOT_GLASSES];
    if (glasses.state == 0) {
        // Three zero values mean no glasses. The slot is then marked settled, as IsComplete would
        // otherwise wait for it.
        if (m_Custom.Glass[0] != 0 || m_Custom.Glass[1] != 0 || m_Custom.Glass[2] != 0) {
            LoadPartWithFallback(CHR_SLOT_GLASSES, 0);
        } else {
            ReleasePart(CHR_SLOT_GLASSES);
            glasses.state = 1;
        }
    }
    ChrPartSlot& head2 = m_aParts[CHR_SLOT_HEAD2];
    if (head2.state == 0) {
        const int32_t index = ChrCosMgr_GetHeadIndexOfChrData(&m_Custom);
        const HeadEntry* head = index >= 0 ? ChrCosMgr_GetHeadByIndex(index) : nullptr;
        // LoadPart is reached only for a head with head_change set. Pending leaves the state at 0
        // for the next frame; a failure settles the slot without a fallback.
        if (head == nullptr || head->head_change == 0 || LoadPart(CHR_SLOT_HEAD2, 0) == CHR_LOAD_FAILED) {
            head2.state = 1;
        }
    }
}

void CChrAvatar::FrameUpdate(float speed)
{
    LoadParts();
    MotionStep(FrameTimer_GetFrameDelta(), speed);
}
