// modelobj.cpp -- the model object: chunk copies, the data set, textures from the data banks and
// one track per scene, restarted in the same update when looping
#include "render/modules/modelobj.h"

#include <cstring>
#include <string>

#include "anim/core/dataset.h"
#include "anim/core/layerroot.h"
#include "anim/core/track.h"
#include "anim/objects/animtexture.h"
#include "anim/scene/pof0.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "host/log/vqlog.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Turns a scene chunk and a resource chunk into a playing model. Load copies both chunks, builds a
// data set on the copies, fills its empty resource slots with bank textures and, if the model was
// made with tracks, binds one track per scene. Update, Step and Draw then walk the track array,
// and Update replaces tracks that have ended while looping is on. Release takes everything down;
// Load, the destructor and the failure paths share it, so one object can be loaded again and
// again.
constexpr uint32_t kTagJcob = VqTag("JCOB");
constexpr uint32_t kTagJctl = VqTag("JCTL");
// Longest prefix that still gets the "/DDM/#" part: 121 characters, 5 for "/DDM/" and a
// one-character name make 127, which with the terminator fills a MODELOBJ_PATH buffer.
constexpr size_t kDdmPrefixMax = 121;
constexpr int32_t kTextureSide = 64;

// A chunk's length: its header's two size words.
uint32_t ChunkLength(const void* chunk)
{
    // The chunk must have 12 readable bytes. The size words sit at bytes 4 and 8, so 0 and 640
    // there give 640; memcpy asks for no alignment.
    uint32_t words[3];
    std::memcpy(words, chunk, sizeof words);
    return words[1] + words[2];
}

// The block comes from the VqHeap and must go back through VqHeapFree, as Release does; null means
// the allocation failed.
void* Copy(const void* chunk, uint32_t length)
{
    void* copy = VqHeapAlloc(length, 0);
    if (copy != nullptr) {
        std::memcpy(copy, chunk, length);
    }
    return copy;
}

// The name a resource record carries: the text of its data, within its size word.
bool ResourceName(const void* resources, uint32_t i, char* out, size_t size)
{
    const AnimResRecordHead* rec = AnimRes_GetRecord(resources, i);
    if (rec == nullptr || rec->word == 0) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(rec) + rec->dataOffset;
    // The scan stops at the smaller of the size word and the buffer, so unterminated text is not
    // read past its record. With a 128-byte buffer a 127-character name fits; a longer one gives n
    // == 128 and is refused, not cut.
    const size_t n = strnlen(text, rec->word < size ? rec->word : size);
    if (n == 0 || n >= size) {
        return false;
    }
    std::memcpy(out, text, n);
    out[n] = '\0';
    return true;
}

} // namespace

// Works on a string in steps: "common" and "chara01.ddm" go through "common/DDM/#" and
// "common/DDM/chara01.ddm" to "common/DDM/chara01".
int32_t ModelObj_TexturePath(char* out, size_t size, const char* prefix, const char* name)
{
    std::string path = prefix != nullptr ? prefix : "";
    if (path.size() <= kDdmPrefixMax) {
        path += "/DDM/#";
    }
    // The first "/#" counts, even one the prefix brought itself, and its slash is kept. Without a
    // mark the name is not used and the prefix alone becomes the path.
    const size_t mark = path.find("/#");
    if (mark != std::string::npos) {
        path = path.substr(0, mark + 1) + name;
    }
    const size_t ddm = path.find(".ddm");
    if (ddm != std::string::npos) {
        path.resize(ddm);
    }
    // The terminator needs a byte too, so a path as long as the buffer is refused. The buffer must
    // hold at least one byte for the empty string.
    if (path.size() >= size) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return 1;
}

CModelObj::CModelObj(int32_t makeTracks) : m_pRegistry(Anim_GetModuleRegistry()), m_iMakeTracks(makeTracks)
{
    // Slots start with the tag that does not mean a texture; BindTextures changes it for each slot
    // it fills, and Release reads it before casting.
    for (uint32_t& tag : m_uTags) {
        tag = kTagJcob;
    }
}

CModelObj::~CModelObj() { Release(); }

int32_t CModelObj::Load(const void* sceneData, const void* resourceData, const char* texturePrefix)
{
    // Frees the previous load, so the arguments must not point into this model's own copies. It
    // also drops the event callback, which has to be set again after each load.
    Release();
    if (sceneData == nullptr || resourceData == nullptr) {
        VqLogWarning("model: no chunk");
        return 0;
    }
    const uint32_t sceneLength = ChunkLength(sceneData);
    const uint32_t resourceLength = ChunkLength(resourceData);
    // Tested before allocating: a length below the fixed header size cannot hold even the header.
    if (sceneLength < sizeof(AnimDataHeader) || resourceLength < sizeof(AnimResHeader)) {
        VqLogWarning("model: chunk states no length");
        return 0;
    }
    m_pSceneCopy = Copy(sceneData, sceneLength);
    m_pResourceCopy = Copy(resourceData, resourceLength);
    if (m_pSceneCopy == nullptr || m_pResourceCopy == nullptr) {
        Release();
        return 0;
    }
    m_pSceneData = m_pSceneCopy;
    m_pDataSet = new CAnimDataSet(m_pSceneCopy, sceneLength);
    // A constructor returns no result, so a null m_pData is how a refused scene chunk shows.
    if (m_pDataSet == nullptr || m_pDataSet->m_pData == nullptr ||
        m_pDataSet->LoadResources(m_pResourceCopy, resourceLength) == 0) {
        VqLogWarning("model: the data set refused the chunks");
        Release();
        return 0;
    }
    // Textures enter the data set before the first track binds to it. The result is not used: a
    // model lacking some textures still loads.
    BindTextures(texturePrefix, m_pResourceCopy);
    if (m_iMakeTracks) {
        m_uTrackCount = m_pDataSet->GetSceneCount();
        if (m_uTrackCount != 0) {
            m_pTracks = static_cast<CAnimTrack**>(Anim_Alloc(4 * m_uTrackCount));
            if (m_pTracks == nullptr) {
                m_uTrackCount = 0;
                Release();
                return 0;
            }
            for (uint32_t i = 0; i < m_uTrackCount; ++i) {
                m_pTracks[i] = nullptr;
                MakeTrack(i);
            }
        }
    }
    // Set last, so Live() holds only once the tracks are in place.
    m_iLoaded = 1;
    m_uRestarts = 0;
    return 1;
}

// Only slots that are still null are filled. A resource without a usable path makes the result 0,
// while a texture missing from the banks is logged and leaves the result alone.
int32_t CModelObj::BindTextures(const char* texturePrefix, const void* resourceData)
{
    if (m_pDataSet == nullptr || resourceData == nullptr) {
        return 0;
    }
    int32_t ok = 1;
    int32_t n = 0;
    for (uint32_t j = 0; j < m_pDataSet->m_resCount; ++j) {
        if (m_pDataSet->GetResource(int32_t(j)) != nullptr) {
            continue;
        }
        char name[MODELOBJ_PATH];
        char path[MODELOBJ_PATH];
        if (texturePrefix == nullptr || !ResourceName(resourceData, j, name, sizeof name) ||
            !ModelObj_TexturePath(path, sizeof path, texturePrefix, name)) {
            VqLogWarning("model: no texture path for resource %u", j);
            ok = 0;
            continue;
        }
        HyTexture* texture = DataBankMgr_GetTex(path);
        if (texture == nullptr) {
            VqLogWarning("model: texture %s not in the banks", path);
            continue;
        }
        // With the array full the loop goes on, so later missing textures are still logged, but no
        // more objects are made.
        if (n == MODELOBJ_TEXTURES) {
            continue;
        }
        // The list is read just below, so a texture without one is uploaded and bound first.
        if (texture->GetTexList() == nullptr) {
            HyTexSystemUploadAll();
            HyBindTexList(texture);
        }
        CAnimTexture* object = new CAnimTexture();
        if (object == nullptr) {
            continue;
        }
        object->m_pList = texture->GetTexList();
        object->m_width = kTextureSide;
        object->m_height = kTextureSide;
        // n counts objects made, not resources: if resource 0 is present and 1 and 2 are bound
        // here, they take slots 0 and 1. Tag and pointer must share the index.
        m_uTags[n] = kTagJctl;
        m_pTextures[n] = object;
        m_pDataSet->SetResource(object, m_pDataSet->m_pResIds[j], 0);
        ++n;
    }
    return ok;
}

// Overwrites the slot without deleting its old track, so callers delete first. A failed allocation
// leaves null there, which the playback loops skip.
void CModelObj::MakeTrack(uint32_t i)
{
    CAnimTrack* track = new CAnimTrack(1.0f);
    m_pTracks[i] = track;
    if (track != nullptr) {
        track->Bind(m_pDataSet, int32_t(i), nullptr, m_pRegistry);
    }
}

void CModelObj::SetCallbacks()
{
    if (m_pEventFn == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        if (m_pTracks[i] != nullptr) {
            m_pTracks[i]->SetEventCallback(m_pEventFn);
        }
    }
}

// Can run repeatedly, since the pointers are nulled. Tracks go before the data set they are bound
// to, and the data set before the copies it was built on.
void CModelObj::Release()
{
    for (int32_t i = 0; i < MODELOBJ_TEXTURES; ++i) {
        if (m_pTextures[i] == nullptr) {
            continue;
        }
        // The texture list belongs to the data bank.
        if (m_uTags[i] == kTagJctl) {
            static_cast<CAnimTexture*>(m_pTextures[i])->m_pList = nullptr;
        }
        delete m_pTextures[i];
        m_pTextures[i] = nullptr;
    }
    if (m_iMakeTracks && m_pTracks != nullptr) {
        for (uint32_t i = 0; i < m_uTrackCount; ++i) {
            delete m_pTracks[i];
            m_pTracks[i] = nullptr;
        }
        Anim_Free(m_pTracks);
    }
    m_pTracks = nullptr;
    m_uTrackCount = 0;
    delete m_pDataSet;
    m_pDataSet = nullptr;
    m_pSceneData = nullptr;
    m_iLoaded = 0;
    m_pEventFn = nullptr;
    for (void** copy : {&m_pSceneCopy, &m_pResourceCopy}) {
        if (*copy != nullptr) {
            Anim_ForgetFixed(*copy);
            VqHeapFree(*copy, 0);
            *copy = nullptr;
        }
    }
}

void CModelObj::Update(float dt)
{
    // The runtime culls and places the tracks against the current environment's root.
    if (CAnimLayerRoot* root = DrawLayer_GetAnimRoot(-1)) {
        Anim_SetCurrentRoot(root);
    }
    // Comes after the root change on purpose of order: an unloaded model still switches the
    // runtime's current root.
    if (!Live()) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        // The end is tested before the update, so a replacement track gets this call's dt at once.
        // With m_iLoop 0 the ended track stays and is still updated. An empty slot is not refilled
        // here.
        if (m_iLoop && m_pTracks[i] != nullptr && m_pTracks[i]->IsEnd()) {
            delete m_pTracks[i];
            MakeTrack(i);
            ++m_uRestarts;
            // The new track has no callback yet, so the stored one is handed out again.
            SetCallbacks();
        }
        if (m_pTracks[i] != nullptr) {
            m_pTracks[i]->Update(dt);
        }
    }
}

// Rebuilds each slot, including empty ones, and counts once for the whole model; Update counts
// once per replaced track.
void CModelObj::Restart()
{
    if (!Live()) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        delete m_pTracks[i];
        MakeTrack(i);
    }
    ++m_uRestarts;
    SetCallbacks();
}

void CModelObj::Draw()
{
    if (!Live()) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        if (m_pTracks[i] != nullptr) {
            HyDrawModel(m_pTracks[i]);
        }
    }
}

void CModelObj::Step()
{
    if (!Live()) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        if (m_pTracks[i] != nullptr) {
            m_pTracks[i]->Step();
        }
    }
}

// A model with nothing loaded or no tracks counts as ended, and so does an empty slot.
int32_t CModelObj::IsEnd()
{
    if (!m_iLoaded || m_uTrackCount == 0) {
        return 1;
    }
    int32_t ended = 1;
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        // Every track is asked: the answer latches inside the track.
        if (m_pTracks[i] != nullptr && !m_pTracks[i]->IsEnd()) {
            ended = 0;
        }
    }
    return ended;
}

// Writes into the tracks that exist now. The model keeps no copy, so a track made later by looping
// or Restart does not receive this matrix from it.
void CModelObj::SetMatrix(const AnimMatrix* m)
{
    if (!Live() || m == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        if (m_pTracks[i] != nullptr) {
            AnimMatrix_Copy(&m_pTracks[i]->m_env.matrix, m);
            m_pTracks[i]->SetUserData(nullptr);
        }
    }
}

void CModelObj::SetLayerActive(int32_t layerId, int32_t on)
{
    if (!Live()) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        if (m_pTracks[i] != nullptr) {
            m_pTracks[i]->SetLayerActive(layerId, on);
        }
    }
}

void CModelObj::SetElementValue(int32_t layerId, int32_t elementId, int32_t value)
{
    if (!Live()) {
        return;
    }
    for (uint32_t i = 0; i < m_uTrackCount; ++i) {
        if (m_pTracks[i] != nullptr) {
            m_pTracks[i]->SetElementValue(layerId, elementId, value);
        }
    }
}

void CModelObj::SetEventCallback(ModelObjEventFn fn)
{
    if (!Live()) {
        return;
    }
    // Kept in the model as well as the tracks, so that replacements can be given it.
    m_pEventFn = fn;
    SetCallbacks();
}

namespace {

const void* BankData(const char* path)
{
    HyBase* entry = DataBankMgr_GetTex(path);
    // The banks hold entries of several kinds, so the tag is checked before the cast. The pointer
    // returned still belongs to the entry.
    if (entry == nullptr || entry->GetTag() != BANK_TAG_DCNT) {
        return nullptr;
    }
    return static_cast<CDataContainer*>(entry)->GetData();
}

} // namespace

CModelObj* ModelObj_FromData(const void* sceneData, const void* resourceData, const char* texturePrefix)
{
    if (sceneData == nullptr || resourceData == nullptr) {
        return nullptr;
    }
    auto* model = new CModelObj(1);
    if (!model->Load(sceneData, resourceData, texturePrefix)) {
        delete model;
        return nullptr;
    }
    return model;
}

CModelObj* ModelObj_FromBank(const char* scenePath, const char* resourcePath, const char* texturePrefix)
{
    // A failed lookup arrives as null, which ModelObj_FromData answers with null.
    return ModelObj_FromData(BankData(scenePath), BankData(resourcePath), texturePrefix);
}

void ModelObj_Delete(CModelObj*& model)
{
    if (model != nullptr) {
        model->Release();
        delete model;
        model = nullptr;
    }
}

// The caller owns the track: the model does not list it and Release will not delete it. Delete it
// before the model releases the data set it is bound to.
CAnimTrack* ModelObj_NewTrack(CModelObj* model, int32_t scene)
{
    if (model == nullptr || model->m_pDataSet == nullptr) {
        return nullptr;
    }
    auto* track = new CAnimTrack(1.0f); // from the animation heap: null when it is full
    if (track != nullptr && !track->Bind(model->m_pDataSet, scene, nullptr, model->m_pRegistry)) {
        delete track;
        track = nullptr;
    }
    return track;
}

void ModelObj_DeleteTrack(CAnimTrack*& track)
{
    delete track;
    track = nullptr;
}
