// chreffect.cpp -- the character effects CChrEffect: 24 effect models of the base banks, their
// scenes played as tracks on the seats' avatars (explosions, thinking clouds, the fire with its
// sound, the mask, the player's name tag, reactions, the doubles cover gestures)
//
// [tables] models and ids   [task] the task's slots   [play] ChrEffect_Play and the free functions
#include <cstring>

#include "anim/core/dataset.h"
#include "anim/core/track.h"
#include "anim/objects/animtexture.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chreffect.h"
#include "displays/chara/chreffectnames.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmesh.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

// ==== [tables] ===========================================================================================

namespace {

constexpr const char* kMale = CHR_EFFECT_MALE_BANK;
constexpr const char* kFemale = CHR_EFFECT_FEMALE_BANK;
using chreffect::kCoverEnds;
using chreffect::kCoverStem;
using chreffect::kModels;
using chreffect::kScenes;

// Compared with m_fFireTime, which sums the frame timer's deltas from the last start of effect 5.
constexpr float kFireSoundAt = 30.0f;
// Used when a seat has no bound layer, and as the layer that Draw lights and Draw2 selects first.
constexpr int32_t kMainLayer = 49;
constexpr int32_t kNameLayer = 24;

// The one live task: set at the end of the constructor, cleared by ChrEffect_Delete or the
// destructor. While it is null, the free functions below do nothing and return 0.
CChrEffect* g_effect = nullptr;

// A render target's texture as a texture resource of a model: a one-entry list over the target's
// own entry. The GL texture stays the target's, so the list is let go before the set's cleanup.
class CTargetTexture : public CAnimTextureSet {
public:
    CTargetTexture() { m_tag = ANIM_TAG_TEX; }
    ~CTargetTexture() override { m_pList = nullptr; }
    // Copies the entry count and the pointer, not the entries, so it has to be called again
    // whenever the layer's target may have changed. m_pList points at the member m_list and so
    // lives as long as this object.
    void Point(HyTexSetFile* target)
    {
        m_list = {target->m_iListCount, target->m_pListEntries};
        m_pList = &m_list;
    }

private:
    jbTexList m_list = {};
};

} // namespace

// Models 0-7 carry their own bank and name; from 8 on the name is the cover stem plus an ending,
// all in the male bank. Model 10, for example, takes kCoverEnds[2]. Any other number leaves the
// bank null and the name empty.
void ChrEffect_ModelName(int32_t model, const char** bank, char name[64])
{
    *bank = nullptr;
    name[0] = '\0';
    if (model >= 0 && model < 8) {
        *bank = kModels[model].bank;
        std::snprintf(name, 64, "%s", kModels[model].name);
    } else if (model >= 8 && model < CHR_EFFECT_MODELS) {
        *bank = kMale;
        std::snprintf(name, 64, "%s%s", kCoverStem, kCoverEnds[model - 8]);
    }
}

// Null for an id outside the table, which includes the negative ids that Play takes as stop
// requests.
const char* ChrEffect_SceneName(int32_t id) { return id >= 0 && id < CHR_EFFECT_IDS ? kScenes[id] : nullptr; }

// ==== [task] =============================================================================================

CChrEffect::CChrEffect(PnTask* parent) : PnTask(parent)
{
    // Sampled before the requests. Both banks are requested even when already loaded, because the
    // destructor frees each of them once. If either is not loaded yet, UpdatePost builds the
    // models later.
    const bool loaded = DataBankMgr_IsLoaded(kMale) && DataBankMgr_IsLoaded(kFemale);
    DataBankMgr_ReqLoad(kMale, 0, 0);
    DataBankMgr_ReqLoad(kFemale, 0, 0);
    if (loaded) {
        m_iModelsBuilt = 1;
        BuildModels();
    }
    std::memset(m_acName, 0, sizeof m_acName);
    m_iShowName = 0;
    DrawLayer_CreateTarget(kNameLayer, 384, 64, 0);
    g_effect = this;
}

CChrEffect::~CChrEffect()
{
    // Tracks go before the models, since they were bound to the models' data sets and registries.
    // The icon group has a single entry, hence its count of 1.
    for (CAnimTrack** group : {m_apReaction, m_apExtra, m_apIcon, m_apMask, m_apFire, m_apMain}) {
        for (int32_t s = 0; s < (group == m_apIcon ? 1 : 4); s++) {
            qscene::Delete(group[s]);
        }
    }
    for (CModelObj*& m : m_apModel) {
        qscene::DeleteModel(m);
    }
    delete m_pNameTexture; // after the models, whose data sets only borrowed it
    m_pNameTexture = nullptr;
    DataBankMgr_ReqFree(kMale, 0);
    DataBankMgr_ReqFree(kFemale, 0);
    DrawLayer_ReleaseTarget(kNameLayer);
    // By now the global may be null or point to another task; only this task's own entry is
    // cleared.
    if (g_effect == this) {
        g_effect = nullptr;
    }
}

// Fills only the empty entries. A model whose scene or resource data is not found stays null, so
// m_iModelsBuilt means that building was tried, not that each model exists.
void CChrEffect::BuildModels()
{
    for (int32_t i = 0; i < CHR_EFFECT_MODELS; i++) {
        if (m_apModel[i] != nullptr) {
            continue;
        }
        const char* bank = nullptr;
        char name[64], vbd[128], vbr[128];
        ChrEffect_ModelName(i, &bank, name);
        std::snprintf(vbd, sizeof vbd, "%s/VBD/%s", bank, name);
        std::snprintf(vbr, sizeof vbr, "%s/VBR/%s", bank, name);
        const void* scene = qscene::EntryData(vbd);
        const void* resources = qscene::EntryData(vbr);
        if (scene != nullptr && resources != nullptr) {
            m_apModel[i] = qscene::BuildModelFrom(scene, resources, nullptr, vbd);
        }
    }
}

// Returns a new track that the caller must store and later delete, or null when the model is
// absent or the binding fails. It does not look at the slots: Play empties a slot before assigning
// to it, otherwise the old track would leak.
CAnimTrack* CChrEffect::Start(int32_t model, int32_t scene, int32_t seat, bool withAvatar)
{
    CModelObj* m = model >= 0 && model < CHR_EFFECT_MODELS ? m_apModel[model] : nullptr;
    if (m == nullptr) {
        return nullptr;
    }
    auto* track = new CAnimTrack(1.0f);
    if (track == nullptr) {
        return nullptr;
    }
    if (!track->Bind(m->m_pDataSet, scene, withAvatar ? ChrMgr_GetAvatarAnim(seat) : nullptr, m->m_pRegistry)) {
        delete track;
        return nullptr;
    }
    return track;
}

// Puts the name layer's texture into model 3's data set, in the entries that are empty or already
// hold it; entries with other resources stay untouched. Without the model or the target nothing
// changes.
void CChrEffect::BindNameTexture()
{
    CModelObj* icon = m_apModel[3];
    HyTexSetFile* target = DrawLayer_GetTexture(kNameLayer);
    if (icon == nullptr || icon->m_pDataSet == nullptr || target == nullptr) {
        return;
    }
    if (m_pNameTexture == nullptr) {
        m_pNameTexture = new CTargetTexture();
        if (m_pNameTexture == nullptr) {
            return;
        }
    }
    static_cast<CTargetTexture*>(m_pNameTexture)->Point(target); // the target of today
    CAnimDataSet* set = icon->m_pDataSet;
    for (uint32_t j = 0; j < set->m_resCount; j++) {
        CAnimResource* held = set->GetResource(int32_t(j));
        // The first call matches the empty entries, later calls match those filled before.
        if (held == nullptr || held == m_pNameTexture) {
            set->SetResource(m_pNameTexture, set->m_pResIds[j], 0); // borrowed: the task keeps it
        }
    }
}

namespace {

// Holds the address of the slot rather than the track, so that a callback can delete the track
// through it.
struct TrackRef {
    CAnimTrack** track;
    int32_t seat;
    bool atLayer;    // the mask: always at the layer's matrix
    bool withAvatar; // main, fire and extra tracks follow the avatar's motion node
};

} // namespace

// Gathers the occupied slots first, then for each one selects its layer, refreshes its matrix and
// avatar, and calls fn. Extra tracks come before reactions when drawing and after them when
// updating. The current layer is left changed, so callers remember it and select it again.
template <class Fn>
void CChrEffect::EachTrack(bool drawOrder, Fn fn)
{
    std::vector<TrackRef> refs;
    const auto add = [&refs](CAnimTrack** group, int32_t count, bool atLayer, bool withAvatar) {
        for (int32_t s = 0; s < count; s++) {
            if (group[s] != nullptr) {
                refs.push_back({&group[s], s, atLayer, withAvatar});
            }
        }
    };
    add(m_apMain, 4, false, true);
    add(m_apFire, 4, false, true);
    add(m_apMask, 4, true, false);
    add(m_apIcon, 1, false, false);
    if (drawOrder) {
        add(m_apExtra, 4, false, true);
        add(m_apReaction, 4, false, false);
    } else {
        add(m_apReaction, 4, false, false);
        add(m_apExtra, 4, false, true);
    }
    for (const TrackRef& r : refs) {
        // A negative bound layer means none, and the track falls back to layer 49.
        const int32_t bound = ChrMgr_GetBoundLayer(r.seat);
        const int32_t layer = bound >= 0 ? bound : kMainLayer;
        HyEnv* env = DrawLayer_Select(layer);
        CAnimTrack* t = *r.track;
        jbMatrix place;
        jbIdentityMatrix(&place);
        if (env != nullptr) {
            place = *env->GetMatrix();
        }
        // The seat's matrix wins where there is one; otherwise the layer's matrix is used, or the
        // identity if the layer has no environment.
        const jbMatrix* world = r.atLayer ? nullptr : ChrMgr_GetSeatMatrix(r.seat);
        std::memcpy(&t->m_env.matrix, world != nullptr ? world : &place, sizeof(jbMatrix));
        // Fetched again on each pass, because the seat's avatar may have changed since Start bound
        // the track.
        if (r.withAvatar) {
            t->SetUserData(ChrMgr_GetAvatarAnim(r.seat));
        }
        fn(r.track);
    }
}

void CChrEffect::UpdatePost()
{
    if (!m_iModelsBuilt) {
        if (!DataBankMgr_IsLoaded(kMale) || !DataBankMgr_IsLoaded(kFemale)) {
            return;
        }
        m_iModelsBuilt = 1;
        BuildModels();
    }
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    const float dt = FrameTimer_GetFrameDelta();
    EachTrack(false, [dt](CAnimTrack** t) {
        (*t)->Update(dt);
        if ((*t)->IsEnd()) {
            qscene::Delete(*t);
        }
    });
    DrawLayer_Select(remembered);
    bool fire = false;
    // One clock serves all four seats and runs only while at least one fire track exists.
    for (CAnimTrack* t : m_apFire) {
        fire = fire || t != nullptr;
    }
    if (fire) {
        const float before = m_fFireTime;
        m_fFireTime += dt;
        // Tests the crossing, so the sound plays once per start: going from 29.5 to 30.5 triggers
        // it, and the next frame begins at 30.5 and does not.
        if (before < kFireSoundAt && m_fFireTime >= kFireSoundAt) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Fire.adx", 2, 249, 512.0f, 0);
        }
    }
}

void CChrEffect::Draw()
{
    if (!m_iModelsBuilt) {
        return;
    }
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    LightSet_Apply(kMainLayer, 4);
    EachTrack(true, [](CAnimTrack** t) { HyDrawModel(*t); });
    // The request lasts for one print and must be repeated to print again. It stays pending while
    // the models are not built, because of the early return above.
    if (m_iShowName) {
        const CPlayerData* me = Game_GetMyPlayerData();
        // Cleared first, so without player data an empty name is printed instead of the previous
        // one.
        std::memset(m_acName, 0, sizeof m_acName);
        if (me != nullptr) {
            std::memcpy(m_acName, me->m_ICCardData.m_PlayerStatus.Name, sizeof me->m_ICCardData.m_PlayerStatus.Name);
        }
        const int32_t layer = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(kNameLayer);
        FontPrint_Reset();
        FontPrint_SetPriority(3998);
        FontPrint_SetHAlign(1);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetFont(1);
        FontPrint_SetSize(64, -64);
        FontPrint_SetLayer(kNameLayer);
        FontPrint_SetVAlign(1);
        // 192 is half the width of the 384 wide target.
        FontPrint_Printf(192, 736, "%s", m_acName);
        FontPrint_Reset();
        DrawLayer_Select(layer);
        m_iShowName = 0;
    }
    DrawLayer_Select(remembered);
}

void CChrEffect::Draw2()
{
    if (!m_iModelsBuilt) {
        return;
    }
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kMainLayer);
    EachTrack(true, [](CAnimTrack** t) { (*t)->Step(); });
    DrawLayer_Select(remembered);
}

// Negative ids stop groups of tracks, the others start one. The seat indexes the four-entry groups
// unchecked; ChrEffect_Play checks it beforehand.
void CChrEffect::Play(int32_t seat, int32_t id)
{
    // Recorded even when no track starts afterwards.
    m_aiRequested[seat] = id;
    const auto scene = [](int32_t n) { return DataBankMgr_GetAnimIndex(kScenes[n]); };
    switch (id) {
    case -1:
        qscene::Delete(m_apMain[seat]);
        qscene::Delete(m_apFire[seat]);
        qscene::Delete(m_apExtra[seat]);
        return;
    case -2: qscene::Delete(m_apMask[seat]); return;
    case -3:
        qscene::Delete(m_apReaction[seat]);
        if (seat == 0) {
            qscene::Delete(m_apIcon[0]);
        }
        return;
    // The fire has a slot of its own, so the seat's main and extra tracks go on beside it. The
    // restart also resets the clock shared by all seats.
    case 5:
        m_fFireTime = 0.0f;
        qscene::Delete(m_apFire[seat]);
        m_apFire[seat] = Start(0, scene(5), seat, true);
        return;
    case 69:
        qscene::Delete(m_apMask[seat]);
        m_apMask[seat] = Start(2, scene(69), seat, false);
        if (m_apMask[seat] != nullptr) {
            // Picks the scene layer by seat: seat 2 activates layer 3.
            m_apMask[seat]->SetLayerActive(seat + 1, 1);
        }
        return;
    case 30:
        // Checked before the delete, so a missing model leaves the running main track alone.
        if (m_apModel[7] != nullptr) {
            qscene::Delete(m_apMain[seat]);
            m_apMain[seat] = Start(7, scene(30), seat, true);
        }
        return;
    default: break;
    }
    if (id == 70 && seat == 0) {
        if (m_apModel[3] != nullptr) {
            qscene::Delete(m_apIcon[0]);
            // Has to come before Start, which binds the track to this same data set.
            BindNameTexture(); // the icon shows layer 24's texture: the name tag printed there
            m_apIcon[0] = Start(3, scene(70), seat, false);
        }
        return;
    }
    if (id >= 71 && id <= 73) {
        if (m_apModel[6] != nullptr) {
            qscene::Delete(m_apReaction[seat]);
            m_apReaction[seat] = Start(6, scene(id), seat, false);
        }
        return;
    }
    // Main and extra effects replace each other on a seat. Id 0 gets here too and ends both, while
    // fire, mask and reaction keep running.
    qscene::Delete(m_apMain[seat]);
    qscene::Delete(m_apExtra[seat]);
    const chreffect::EffectRange* r = chreffect::RangeOf(id);
    if (r == nullptr || (r->track != chreffect::kMainTrack && r->track != chreffect::kExtraTrack)) {
        return; // 0, and 70 on a seat other than 0
    }
    const int32_t model = chreffect::ModelOf(id);
    // A negative model in the range marks the covers, where ModelOf picks the model by id and the
    // scene is 0.
    const int32_t sceneIndex = r->model < 0 ? 0 : scene(id); // the covers play scene 0
    (r->track == chreffect::kMainTrack ? m_apMain : m_apExtra)[seat] = Start(model, sceneIndex, seat, true);
}

// ==== [play] =============================================================================================

CChrEffect* ChrEffect_Get() { return g_effect; }

// Returns 1 if a task was made, 0 if one already exists. The pointer is not kept here because the
// constructor registers it.
int32_t ChrEffect_Create(PnTask* parent)
{
    if (g_effect != nullptr) {
        return 0;
    }
    new CChrEffect(parent);
    return 1;
}

// Clears the global at once, so later calls of the free functions no longer reach the killed task.
int32_t ChrEffect_Delete()
{
    if (g_effect == nullptr) {
        return 0;
    }
    g_effect->Kill();
    g_effect = nullptr;
    return 1;
}

// Returns 1 when the request was handed on, which does not promise a track: the model may be
// absent or the binding may fail. Hidden seats are refused, for stop ids as well.
int32_t ChrEffect_Play(int32_t seat, int32_t id)
{
    ChrMgr_Report("ChrEffect_Play", seat, id);
    if (g_effect == nullptr || ChrMgr_IsSeatVisible(seat) == 0) {
        return 0;
    }
    if (id < CHR_EFFECT_FIRST || id >= CHR_EFFECT_IDS || seat < 0 || seat > 3) {
        DebugLog("ChrEffect: no effect %d", id);
        return 0;
    }
    g_effect->Play(seat, id);
    return 1;
}

// Only sets a flag; the task's next Draw with built models prints the name into layer 24 and
// clears it.
void ChrEffect_ShowPlayerName()
{
    if (g_effect != nullptr) {
        g_effect->m_iShowName = 1;
    }
}

void ChrTexture_RequestRefresh() { ChrEffect_ShowPlayerName(); }
