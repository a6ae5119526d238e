// charamods.cpp -- the character display module kinds: a seat's avatar placed, animated and
// culled at the layer, a character or costume part queued for display, a resolved seat number
#include "anim/core/layerroot.h"
#include "anim/objects/modelnode.h"
#include "graphics/hyobjects.h"
#include "render/internal/modparams.h"
#include "render/modules/gamemodules.h"

namespace {

constexpr uint32_t kModelKind = 0;
constexpr float kTestRadius = 2.5f;
constexpr float kJointStep = 15.0f;
constexpr float kWideWidth = 1.3333334f;
const int32_t kTestJoints[] = {6, 10, 33};

GameModuleLinks& L() { return GameModules_Links(); }

int32_t Resolve(int32_t seat) { return L().ChrMgr_ResolveSeat != nullptr ? L().ChrMgr_ResolveSeat(seat) : seat; }

bool ModelOwner(const CAnimModule* m) { return m->m_pNode != nullptr && m->m_pNode->kind == kModelKind; }

// The motion object of a model owner: the model node's motion record, in a graphics motion the
// module keeps (made again when the node's record changes) for the manager, which takes its own
// copy of the record. Null for another owner, or a model node without a motion.
void* OwnerMotion(const CAnimModule* m, HyMotion** held)
{
    const CSpriteBase* owner = ModOwner(m);
    const void* record = nullptr;
    if (ModelOwner(m) && owner != nullptr && owner->m_tag == ANIM_TAG_SBOB) {
        record = static_cast<const CAnimModelNode*>(owner)->m_pMotion[0];
    }
    if (record == nullptr) {
        return nullptr;
    }
    if (*held == nullptr || (*held)->GetData() != record) {
        delete *held;
        *held = new HyMotion(static_cast<const jbMotion*>(record));
    }
    return (*held)->GetData() != nullptr ? *held : nullptr;
}

// The parent flags the avatar and part requests carry (word 20 of the parent reference): the
// runtime hands the modules no such word yet.
int32_t ParentFlags(const CAnimModule*) { return 0; }

} // namespace

GameModuleLinks& GameModules_Links()
{
    static GameModuleLinks links;
    return links;
}

// ---- seat avatar -----------------------------------------------------------------------------

CSeatAvatarModule::~CSeatAvatarModule()
{
    // A culled avatar must not stay hidden after the scene.
    if (L().ChrMgr_SetSeatMode != nullptr) {
        L().ChrMgr_SetSeatMode(m_iSeat, 0);
    }
    delete m_pMotion;
}

void CSeatAvatarModule::Place(AnimMatrix* m, bool replace)
{
    const AnimMatrix* base =
        m_iBaseMatrix && L().ChrMgr_GetSeatBaseMatrix != nullptr ? L().ChrMgr_GetSeatBaseMatrix(m_iSeat) : nullptr;
    if (!m_iBaseMatrix) {
        if (L().ChrMgr_SetSeatMatrix != nullptr) {
            L().ChrMgr_SetSeatMatrix(m_iSeat, m);
        }
        return;
    }
    if (base == nullptr) {
        return;
    }
    AnimMatrix avatar;
    AnimMatrix_Multiply(&avatar, base, m); // m first, then the base
    if (L().ChrMgr_SetSeatMatrix != nullptr) {
        L().ChrMgr_SetSeatMatrix(m_iSeat, &avatar);
    }
    if (replace) {
        AnimMatrix placed;
        AnimMatrix_Multiply(&placed, m, base); // the base first, then m
        *m = placed;
    }
}

void CSeatAvatarModule::OnEnter(AnimMatrix* m, float)
{
    if (IsFailed()) {
        return;
    }
    m_iSeat = Resolve(ModParam_Int(this, 0));
    m_iBaseMatrix = ModParam_Int(this, 4);
    m_fMotionValue = ModParam_Float(this, 8);
    Place(m, false);
    const CSpriteBase* owner = ModOwner(this);
    void* motion = OwnerMotion(this, &m_pMotion);
    if (ModelOwner(this) && owner != nullptr && motion != nullptr && L().ChrMgr_SetMotion != nullptr) {
        L().ChrMgr_SetMotion(m_iSeat, motion, const_cast<CSpriteBase*>(owner)->GetFrame(0), m_fMotionValue);
    }
}

bool CSeatAvatarModule::Visible(const AnimMatrix* m)
{
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    CSpriteBase* owner = ModOwner(this);
    const uint32_t width = root->m_width;
    root->m_width = uint32_t(float(width) * kWideWidth);
    bool visible = false;
    AnimMatrix test = *m;
    for (int32_t i = 0; i < 3 && !visible; ++i) {
        AnimMatrix joint;
        if (owner != nullptr && owner->GetPartWorldMatrix(&joint, m, kTestJoints[i])) {
            test = joint;
        } else if (i > 0) {
            for (int32_t k = 0; k < 3; ++k) {
                test.m[12 + k] += kJointStep * test.m[4 + k];
            }
        }
        const AnimVec p = {test.m[12], test.m[13], test.m[14]};
        visible = root->Project(&p, kTestRadius, nullptr, nullptr) != 0;
    }
    root->m_width = width;
    return visible;
}

void CSeatAvatarModule::OnUpdate(AnimMatrix* m, float)
{
    if (IsFailed()) {
        return;
    }
    Place(m, true);
    CSpriteBase* owner = ModOwner(this);
    if (ModelOwner(this) && owner != nullptr) {
        void* motion = OwnerMotion(this, &m_pMotion);
        if (motion != nullptr && L().ChrMgr_SetMotion != nullptr) {
            const bool blends = (owner->m_attribute & 0x2000000u) != 0;
            L().ChrMgr_SetMotion(m_iSeat, motion, owner->GetFrame(0),
                                 blends ? owner->GetBlendWeight() : m_fMotionValue);
        }
        if (L().ChrMgr_MarkSeatDrawn != nullptr) {
            L().ChrMgr_MarkSeatDrawn(m_iSeat);
        }
        if (L().ChrMgr_SetSeatDrawFlags != nullptr) {
            L().ChrMgr_SetSeatDrawFlags(m_iSeat, ParentFlags(this));
        }
    }
    if (Anim_GetCurrentRoot() == nullptr || L().ChrMgr_SetSeatMode == nullptr) {
        return;
    }
    L().ChrMgr_SetSeatMode(m_iSeat, Visible(m) ? 0 : 1);
}

// ---- character part --------------------------------------------------------------------------

CCharaPartModule::~CCharaPartModule() { delete m_pMotion; }

void CCharaPartModule::OnEnter(AnimMatrix*, float)
{
    m_iPart = ModParam_Int(this, 0);
    m_iValue = ModParam_Int(this, 4);
    m_iType = ModParam_Int(this, 8);
}

void CCharaPartModule::OnUpdate(AnimMatrix* m, float)
{
    if (IsFailed()) {
        return;
    }
    CSpriteBase* owner = ModOwner(this);
    void* motion = OwnerMotion(this, &m_pMotion);
    if (ModelOwner(this) && owner != nullptr && motion != nullptr && L().ChrMgr_SetDisplayMotion != nullptr) {
        const bool blends = (owner->m_attribute & 0x2000000u) != 0;
        L().ChrMgr_SetDisplayMotion(m_iPart, motion, owner->GetFrame(0), blends ? owner->GetBlendWeight() : 0.0f,
                                    m_iType);
    }
    if (L().ChrMgr_QueueDisplay != nullptr) {
        L().ChrMgr_QueueDisplay(m_iPart, m_iValue, m, ParentFlags(this), m_iType);
    }
}

// ---- seat marker -----------------------------------------------------------------------------

void CSeatMarkerModule::OnEnter(AnimMatrix*, float)
{
    for (uint32_t i = 0; i < 3; ++i) {
        m_iWords[i] = ModParam_Int(this, 4 * i);
    }
    m_iWords[0] = Resolve(m_iWords[0]);
}
