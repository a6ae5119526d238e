// chrmgr.cpp -- the character manager: its caches, reset and seat records, the avatars' updates in
// seat order (a loading avatar holds the later seats), the preload of four default avatars, the
// seat switches the draw reads, the attachment queue, and the free functions callers reach it by
//
// [manager] construction, slots, release   [seats] records and avatars   [switches] draw words
// [items] item motions and the attachment queue
#include "displays/chara/chrmgr.h"

#include <cstring>

#include "app/debuglog.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtoon.h"
#include "displays/chara/costume.h"
#include "displays/chara/seats.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hyshader.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "resource/databank.h"
#include "resource/rescache.h"

namespace {

// Runs the single manager task behind g_mgr and serves callers through free functions that may be
// called before it exists. A seat's look and placement are records that outlive its avatar:
// callers write the record, BuildSeat makes an avatar from it, and Update then loads and animates
// that avatar over later frames. Avatars and item slots borrow files from the shared caches of
// CChrResourceSet, so they must be let go before it is deleted. Masks and items take another path:
// requests are copied into a fixed queue together with the draw layer current at the time of the
// call.
CChrMgr* g_mgr = nullptr;

constexpr const char* kBanks[] = {"mask_V2", "zpm00_V2", "zpw00_V2"};
constexpr const char* kWaitMotion = "zpm00_V2/MOT/qz_wait_01_m";
constexpr int32_t kMainLayer = 49;
constexpr int32_t kBasePriority = 127;
constexpr int32_t kSeatLightSets[4] = {1, 2, 5, 6};
constexpr int32_t kDefaultOutline = 0;
constexpr int32_t kCacheSlots = 12;
constexpr int32_t kItemCacheSlots = 40;
constexpr int32_t kDataCacheSlots = 16;
constexpr int32_t kItemCache = 5;

bool ValidSeat(int32_t seat) { return seat >= 0 && seat < 4; }

// Answers the manager, not the seat: null means either a bad seat number or no manager, so one
// test guards both the array index and the g_mgr access.
CChrMgr* Seat(int32_t seat) { return ValidSeat(seat) ? g_mgr : nullptr; }

// The indices are -1 because 0 is a usable cache slot; a zeroed record would make
// ReleaseSceneModels give back slot 0, which it does not hold.
ChrModelSlot EmptyModelSlot() { return ChrModelSlot{nullptr, nullptr, nullptr, -1, nullptr, -1, nullptr, -1}; }

// The wait motion of the male bank: its first motion, or none.
HyMotion* WaitMotion()
{
    HyBase* entry = DataBankMgr_GetTex(kWaitMotion);
    // The bank lookup answers the base type, so the tag is checked before the cast; an entry of
    // another kind counts as no motion.
    return entry != nullptr && entry->GetTag() == HY_TAG_HMOT ? static_cast<HyMotion*>(entry) : nullptr;
}

// Light set -> item set: 2, 5, 6 are seats 1-3; a light set of 0 or above 6 counts as 4.
int32_t NormalLightSet(int32_t lightSet) { return lightSet == 0 || lightSet > 6 ? 4 : lightSet; }
int32_t ItemSetOf(int32_t lightSet, int32_t otherwise)
{
    // Light sets 1, 3 and 4 name no item set here, so the caller's choice stands: SetDisplayMotion
    // passes 0, QueueDisplay the set it took from a mask id.
    switch (lightSet) {
    case 2: return 1;
    case 5: return 2;
    case 6: return 3;
    default: return otherwise;
    }
}

} // namespace

// ==== [manager] =========================================================================================

CChrResourceSet::CChrResourceSet() : caches{}, data(new CResCacheData(kDataCacheSlots, 1))
{
    // Model cache k pairs with texture cache k + 6, so the item caches are 5 and 11. Those two get
    // 40 slots: four seats with eight items and one mask each need up to 36.
    for (int32_t k = 0; k < 6; k++) {
        const int32_t slots = k == kItemCache ? kItemCacheSlots : kCacheSlots;
        caches[k] = new CResCacheModel(slots, 1);
        caches[k + 6] = new CResCacheTexture(slots, 1);
    }
}

CChrResourceSet::~CChrResourceSet()
{
    for (CResCache* c : caches) {
        c->ReleaseAll();
        delete c;
    }
    data->ReleaseAll();
    delete data;
}

void CChrResourceSet::Poll()
{
    for (CResCache* c : caches) {
        c->Update();
    }
    data->Update();
}

CChrMgr* ChrMgr_Get() { return g_mgr; }

CChrAvatar* ChrMgr_GetAvatar(int32_t seat) { return Seat(seat) != nullptr ? g_mgr->m_apAvatar[seat] : nullptr; }

CChrMgr::CChrMgr(PnTask* parent) : PnTask(parent)
{
    for (const char* bank : kBanks) {
        // This only asks for the banks. They may arrive frames later, which is why Preload tests
        // IsLoaded before it takes the wait motion.
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    m_pResources = new CChrResourceSet;
    Reset();
    m_iMemberFraming = 0;
    // Set last, so the free functions cannot reach a manager whose caches and seat records are not
    // yet set up.
    g_mgr = this;
}

CChrMgr::~CChrMgr()
{
    // Must come before the caches are deleted: item slots, scene slots and avatars still hold
    // cache entries that are given back through m_pResources.
    ReleaseAll();
    delete m_pResources;
    m_pResources = nullptr;
    for (const char* bank : kBanks) {
        DataBankMgr_ReqFree(bank, 1);
    }
    // ClearAll has already emptied g_mgr, and a new manager may have taken it since; the test
    // keeps this destructor from unhooking that one.
    if (g_mgr == this) {
        g_mgr = nullptr;
    }
}

void CChrMgr::Reset()
{
    CICCardChrData def;
    ChrCosMgr_GetDefaultChrData(0, &def);
    for (int32_t s = 0; s < 4; s++) {
        delete m_apAvatar[s];
        m_apAvatar[s] = nullptr;
        // The two switches have opposite senses: visible starts at 1 and lets Update load and
        // animate the seat, hidden starts at 0 and concerns the draw.
        m_aiVisible[s] = 1;
        m_aiHidden[s] = m_aiHidden2[s] = m_aiPriority[s] = m_aiBound[s] = 0;
        m_aiBoundLayer[s] = kMainLayer;
        m_aCustom[s].Reset();
        m_aCustom[s] = def;
        ChrMgr_DefaultPlacement(s, &m_aPlacement[s]);
        for (ChrModelSlot& item : m_aItems[s]) {
            item = EmptyModelSlot();
        }
        m_aMasks[s] = EmptyModelSlot();
        // Entries 0 and 1 are data cache slots, where -1 means none; entries 2 and 3 are requested
        // flags, so they start at 0.
        m_aiScene[s][0] = m_aiScene[s][1] = -1;
        m_aiScene[s][2] = m_aiScene[s][3] = 0;
    }
    for (ChrAttachRequest& r : m_aQueue) {
        r = ChrAttachRequest{};
        r.layer = kMainLayer;
        r.lightSet = 4;
    }
    m_iQueued = 0;
    m_iTopPriority = kBasePriority;
    m_fMotionSpeed = 1.0f;
    std::memset(m_afTouchExclusion, 0, sizeof m_afTouchExclusion);
    m_iGestureSeat = m_iGestureCode = -1;
    std::memset(m_afPress, 0, sizeof m_afPress);
    m_fGestureTime = 0.0f;
    m_iSeatAlias = 0;
    m_iPerSeatLayer = m_iOutline = m_iOutlineScaling = 1;
}

// Uses seat unchecked as an index, so callers validate it first. The old avatar is deleted before
// the new one is made, and the record and placement stay, which lets the seat be rebuilt from
// them. The answer is 0 in either mode.
int32_t CChrMgr::BuildSeat(int32_t seat, const jbMatrix* world, int32_t clearOnly)
{
    delete m_apAvatar[seat];
    m_apAvatar[seat] = nullptr;
    if (!clearOnly) {
        ChrMgr_SetOutlinePreset(kDefaultOutline, seat);
        m_apAvatar[seat] =
            new CChrAvatar(seat, &m_aCustom[seat], m_pResources, world != nullptr ? world : &m_aPlacement[seat]);
    }
    // Cleared for a mere removal too, so callers that want a seat hidden or raised must set these
    // words again after each build.
    m_aiHidden[seat] = 0;
    m_aiPriority[seat] = 0;
    return 0;
}

// The kinds are those of ChrAttachRequest: 1 frees the four masks, 2 the eight items of each seat,
// and other values free nothing.
void CChrMgr::ReleaseSceneModels(int32_t kind)
{
    const auto release = [this](ChrModelSlot& slot) {
        // The instance goes first because it uses the motion and model released after it.
        if (slot.instance != nullptr) {
            slot.instance->Release();
        }
        if (slot.motion != nullptr) {
            slot.motion->Release();
        }
        if (slot.modelSlot >= 0) {
            m_pResources->caches[kItemCache]->Release(slot.modelSlot);
        }
        if (slot.textureSlot >= 0) {
            m_pResources->caches[kItemCache + 6]->Release(slot.textureSlot);
        }
        // Emptying the record makes a second release find null pointers and -1 slots, so
        // ReleaseAll can run again without giving anything back twice.
        slot = EmptyModelSlot();
    };
    for (int32_t s = 0; s < 4; s++) {
        if (kind == 1) {
            release(m_aMasks[s]);
        } else if (kind == 2) {
            for (ChrModelSlot& item : m_aItems[s]) {
                release(item);
            }
        }
    }
}

void CChrMgr::ReleaseAll()
{
    ReleaseSceneModels(1);
    ReleaseSceneModels(2);
    for (int32_t s = 0; s < 4; s++) {
        for (int32_t k = 0; k < 2; k++) {
            if (m_aiScene[s][k] >= 0 && m_pResources != nullptr) {
                m_pResources->data->Release(m_aiScene[s][k]);
            }
            m_aiScene[s][k] = -1;
        }
        m_aiScene[s][2] = m_aiScene[s][3] = 0;
        delete m_apAvatar[s];
        m_apAvatar[s] = nullptr;
    }
}

void CChrMgr::Update()
{
    bool earlierComplete = true;
    // The loop ends after the first updated avatar that is still incomplete. With seat 0 complete
    // and seat 1 loading, seat 1 is updated and seats 2 and 3 wait, even if they were complete
    // before. Empty or invisible seats are skipped and hold nobody back.
    for (int32_t s = 0; s < 4 && earlierComplete; s++) {
        CChrAvatar* a = m_apAvatar[s];
        if (a == nullptr || !m_aiVisible[s]) {
            continue;
        }
        a->FrameUpdate(m_fMotionSpeed);
        earlierComplete = a->IsComplete();
    }
    CChrToonRenderer* toon = ChrToon_Get();
    // The done flag lives in the toon renderer, not here, so a manager created later finds it set
    // and fills no seats.
    if (toon == nullptr || toon->m_iPreloadDone == 0) {
        Preload();
    }
    if (m_pResources != nullptr) {
        m_pResources->Poll();
    }
}

void CChrMgr::Preload()
{
    jbMatrix far;
    jbMakeTranslationMatrix(&far, 0.0f, 10.0f, 1000.0f);
    CICCardChrData def;
    ChrCosMgr_GetDefaultChrData(0, &def);
    // Counted afresh on each call, so the preload ends only in a frame where the four seats are
    // complete together. An avatar a caller built meanwhile counts as well.
    int32_t complete = 0;
    for (int32_t s = 0; s < 4; s++) {
        // Only empty seats are filled, and filling overwrites the seat's record with the default
        // one.
        if (m_apAvatar[s] == nullptr) {
            m_aCustom[s] = def;
            ChrCosMgr_FixColours(&m_aCustom[s]);
            BuildSeat(s, nullptr, 0);
        }
        CChrAvatar* a = m_apAvatar[s];
        if (!a->IsComplete()) {
            continue;
        }
        // The avatar is built at its normal placement and moved far off once complete. This
        // repeats each frame until the preload ends, so a matrix set by a caller in that time is
        // replaced.
        if (a->m_iMotionEnabled) {
            a->m_World = far;
        }
        if (DataBankMgr_IsLoaded("zpm00_V2")) {
            a->SetMotion(WaitMotion(), 0.0f, 0.0f);
        }
        complete++;
    }
    if (complete == 4 && ChrToon_Get() != nullptr) {
        ChrToon_Get()->m_iPreloadDone = 1;
    }
    HyCompileShaderProgram();
}

void CChrMgr::Draw2()
{
    // Ends the frame's bindings. The layer numbers remain stored, but GetBoundLayer answers -1
    // until the seat is marked again.
    for (int32_t& bound : m_aiBound) {
        bound = 0;
    }
}

// ==== [seats] ============================================================================================

int32_t ChrMgr_Create(PnTask* parent)
{
    if (g_mgr != nullptr) {
        return 0;
    }
    // The pointer is not kept here because the constructor stores itself in g_mgr.
    new CChrMgr(parent);
    return 1;
}

int32_t ChrMgr_ClearAll()
{
    if (g_mgr == nullptr) {
        return 0;
    }
    for (int32_t s = 0; s < 4; s++) {
        g_mgr->BuildSeat(s, nullptr, 1);
    }
    g_mgr->Kill();
    // Emptied at once and not left to the destructor, so from here on the free functions behave as
    // without a manager.
    g_mgr = nullptr;
    return 1;
}

void ChrMgr_SetCustomData(int32_t seat, const void* data)
{
    if (Seat(seat) == nullptr || data == nullptr) {
        return;
    }
    // memmove allows data to be the seat's own record, as handed out by GetCustomDataPtr. An
    // avatar already built keeps its own copy, so the new look shows after the next SetCharacter.
    std::memmove(&g_mgr->m_aCustom[seat], data, sizeof(CICCardChrData));
    // Replaces colours above 31 by the sex's default: a costume colour of 40 becomes 6 for sex 1,
    // 32 becomes 1 for sex 0, and 31 stays.
    ChrCosMgr_FixColours(&g_mgr->m_aCustom[seat]);
}

int32_t ChrMgr_GetCustomData(int32_t seat, uint8_t out[28])
{
    if (Seat(seat) == nullptr || out == nullptr) {
        return 0;
    }
    std::memmove(out, &g_mgr->m_aCustom[seat], sizeof(CICCardChrData));
    return 1;
}

uint8_t* ChrMgr_GetCustomDataPtr(int32_t seat)
{
    // Points into the manager, so it dies with it, and writes through it skip the colour
    // correction of SetCustomData.
    return Seat(seat) != nullptr ? reinterpret_cast<uint8_t*>(&g_mgr->m_aCustom[seat]) : nullptr;
}

// Only a stored Sex of 1 answers 0; an invalid seat or a missing manager counts as male.
int32_t ChrMgr_IsMale(int32_t seat) { return Seat(seat) != nullptr && g_mgr->m_aCustom[seat].Sex == 1 ? 0 : 1; }

void ChrMgr_SwapSeats(int32_t a, int32_t b)
{
    if (Seat(a) == nullptr || !ValidSeat(b)) {
        return;
    }
    // Avatars already built stay where they are; the exchange shows once both seats are built
    // again.
    std::swap(g_mgr->m_aCustom[a], g_mgr->m_aCustom[b]);
    std::swap(g_mgr->m_aPlacement[a], g_mgr->m_aPlacement[b]);
}

const jbMatrix* ChrMgr_GetSeatBaseMatrix(int32_t seat)
{
    return Seat(seat) != nullptr ? &g_mgr->m_aPlacement[seat] : nullptr;
}

// An invalid seat answers 0 like a built one (its number would read as a result to the callers);
// a valid seat without a manager answers its number.
int32_t ChrMgr_SetCharacter(int32_t seat, const jbMatrix* matrix)
{
    if (!ValidSeat(seat)) {
        return 0;
    }
    if (g_mgr == nullptr) {
        return seat;
    }
    g_mgr->BuildSeat(seat, matrix, 0);
    return 0;
}

void ChrMgr_SetCharacter(int32_t seat) { ChrMgr_SetCharacter(seat, nullptr); }

void ChrMgr_ReleaseComposedTextures(int32_t) {}

int32_t ChrMgr_ClearCharacter(int32_t seat)
{
    if (!ValidSeat(seat)) {
        return 0;
    }
    return g_mgr != nullptr ? g_mgr->BuildSeat(seat, nullptr, 1) : seat;
}

// An invalid seat is not ready (its number, nonzero, would read as ready).
int32_t ChrMgr_IsReady(int32_t seat)
{
    const CChrAvatar* a = ChrMgr_GetAvatar(seat);
    return a != nullptr && a->IsComplete() ? 1 : 0;
}

void ChrMgr_SetMotion(int32_t seat, void* motion, float frame, float blend)
{
    if (CChrAvatar* a = ChrMgr_GetAvatar(seat)) {
        a->SetMotion(static_cast<HyMotion*>(motion), frame, blend);
    }
}

void ChrMgr_ResetMotion(int32_t seat)
{
    CChrAvatar* a = ChrMgr_GetAvatar(seat);
    // The body can still be null while its bank loads, so a reset that early does nothing.
    if (a != nullptr && a->m_iMotionEnabled && a->m_pBody != nullptr) {
        a->StopMotion();
    }
}

void ChrMgr_SetSeatMatrix(int32_t seat, const jbMatrix* m)
{
    CChrAvatar* a = ChrMgr_GetAvatar(seat);
    if (a != nullptr && m != nullptr && a->m_iMotionEnabled) {
        a->m_World = *m;
    }
}

const jbMatrix* ChrMgr_GetSeatMatrix(int32_t seat)
{
    const CChrAvatar* a = ChrMgr_GetAvatar(seat);
    return a != nullptr ? &a->m_World : nullptr;
}

// The shown seats' default-dressed players each get colours of their own.
void Costume_PrepareSeats() { ChrCosMgr_VaryDefaultColours(); }

// ==== [switches] ==========================================================================================

void ChrMgr_SetSeatMode(int32_t seat, int32_t mode)
{
    if (Seat(seat) != nullptr) {
        g_mgr->m_aiHidden[seat] = mode;
    }
}

void ChrMgr_SetSeatFlag(int32_t seat, int32_t value)
{
    ChrMgr_Report("ChrMgr_SetSeatFlag", seat, value);
    ChrMgr_SetSeatMode(seat, value);
}

void ChrMgr_SetSeatDrawFlags(int32_t seat, int32_t value)
{
    if (Seat(seat) != nullptr) {
        g_mgr->m_aiPriority[seat] = value;
    }
}

void ChrMgr_MarkSeatDrawn(int32_t seat)
{
    CChrMgr* m = Seat(seat);
    // The first mark in a frame wins; later ones from other layers change neither the layer nor
    // the camera offset.
    if (m == nullptr || m->m_aiBound[seat]) {
        return;
    }
    m->m_aiBound[seat] = 1;
    m->m_aiBoundLayer[seat] = DrawLayer_GetCurrentIndex();
    const HyEnv* env = DrawLayer_Get(m->m_aiBoundLayer[seat]);
    const CChrAvatar* a = m->m_apAvatar[seat];
    if (env != nullptr && env->m_pCamera != nullptr && a != nullptr) {
        const jbVector4* eye = env->m_pCamera->GetPosition();
        // Elements 12 to 14 are the avatar's position, so an eye at x 0 and an avatar at x -15
        // give an offset of 15. Without a camera or avatar the seat is still bound and the earlier
        // offset stays.
        m->m_afCameraOffset[seat][0] = eye->x - a->m_World.m[12];
        m->m_afCameraOffset[seat][1] = eye->y - a->m_World.m[13];
        m->m_afCameraOffset[seat][2] = eye->z - a->m_World.m[14];
        m->m_afCameraOffset[seat][3] = 0.0f;
    }
}

int32_t ChrMgr_GetBoundLayer(int32_t seat)
{
    const CChrMgr* m = Seat(seat);
    return m != nullptr && m->m_aiBound[seat] ? m->m_aiBoundLayer[seat] : -1;
}

int32_t ChrMgr_SetPerSeatLayer(int32_t on)
{
    if (g_mgr == nullptr) {
        return 0;
    }
    g_mgr->m_iPerSeatLayer = on;
    return on;
}

int32_t ChrMgr_GetPerSeatLayer() { return g_mgr != nullptr ? g_mgr->m_iPerSeatLayer : 0; }

void ChrMgr_SetSeatAlias(int32_t seat)
{
    if (g_mgr != nullptr) {
        g_mgr->m_iSeatAlias = seat;
    }
}

int32_t ChrMgr_ResolveSeat(int32_t seat)
{
    // Just 2 and 3 work as aliases; storing another value, such as 0, turns the alias off.
    if (seat == 1 && g_mgr != nullptr && (g_mgr->m_iSeatAlias == 2 || g_mgr->m_iSeatAlias == 3)) {
        return g_mgr->m_iSeatAlias;
    }
    return seat;
}

// ==== [items] ==============================================================================================

void ChrMgr_SetDisplayMotion(int32_t partId, void* motion, float frame, float, int32_t lightSet)
{
    const int32_t index = ChrCosMgr_GetAccessoryFileIndex(partId);
    if (g_mgr == nullptr || index < 0 || index > 1023) {
        return;
    }
    for (ChrModelSlot& slot : g_mgr->m_aItems[ItemSetOf(lightSet, 0)]) {
        if (slot.fileIndex != index || slot.instance == nullptr) {
            continue;
        }
        const auto* m = static_cast<HyMotion*>(motion);
        // Compares the motion data, not the objects, because the slot holds its own HyMotion.
        // Asking again for the motion being played just moves the frame.
        if (m != nullptr && slot.motion != nullptr && slot.motion->GetData() == m->GetData()) {
            slot.instance->SetFrame(frame);
            return;
        }
        if (slot.motion != nullptr) {
            slot.motion->Release();
            slot.motion = nullptr;
        }
        if (m != nullptr && m->GetData() != nullptr) {
            // The slot owns this object, apart from the caller's; it is released on the next
            // change of motion or by ReleaseSceneModels.
            slot.motion = new HyMotion(m->GetData());
            slot.instance->SetMotion(slot.motion);
            slot.instance->SetFrame(frame);
        } else {
            slot.instance->SetMotion(nullptr);
        }
        return;
    }
}

void ChrMgr_QueueDisplay(int32_t id, int32_t value, const jbMatrix* m, int32_t priority, int32_t lightSet)
{
    if (g_mgr == nullptr || id < 0 || m == nullptr) {
        return;
    }
    lightSet = NormalLightSet(lightSet);
    int32_t kind = 2, set = 0, index = 0;
    if (id >= 100 && id <= 103) {
        kind = 1;
        // The mask id carries the seat, but a light set of 2, 5 or 6 overrides it below: id 101
        // with light set 6 gives set 3, while id 102 with light set 0, counted as 4, keeps set 2.
        set = id - 100;
    } else if ((index = ChrCosMgr_GetAccessoryFileIndex(id)) < 0) {
        return;
    }
    set = ItemSetOf(lightSet, set);
    // The queue array has sixteen entries; a seventeenth request is dropped without notice to the
    // caller.
    if (g_mgr->m_iQueued >= 16) {
        return;
    }
    ChrAttachRequest& r = g_mgr->m_aQueue[g_mgr->m_iQueued++];
    // The matrix is copied and the current layer recorded now, so the caller may change both
    // before the queue is drawn. Masks keep file index 0.
    r = ChrAttachRequest{set, kind, index, value, DrawLayer_GetCurrentIndex(), priority, lightSet, *m};
}
