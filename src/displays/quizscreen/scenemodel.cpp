// scenemodel.cpp -- model objects of bank scenes, their tracks and the camera layer scope
#include "displays/quizscreen/scenemodel.h"

#include <cstdio>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/screenhelpers.h"
#include "graphics/hyenv.h"
#include "render/modules/modelobj.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace qscene {

// Turns a bank's scene entries into model objects and tracks, and runs those tracks inside a
// chosen draw layer. BuildModel looks up the VBD and VBR entries of one name and hands them to
// BuildModelFrom; BindTrack then ties a track to the model's data set. Failures come back as null,
// and the later steps accept null, so a caller can chain them without checks.
const void* EntryData(const char* path)
{
    HyBase* entry = DataBankMgr_GetTex(path);
    // The tag is checked before the cast below: an entry of another kind under this path counts as
    // missing.
    if (entry == nullptr || entry->GetTag() != BANK_TAG_DCNT) {
        return nullptr;
    }
    return static_cast<CDataContainer*>(entry)->GetData();
}

CModelObj* BuildModelFrom(const void* vbd, const void* vbr, const char* texturePrefix, const char* what)
{
    if (vbd == nullptr || vbr == nullptr) {
        DebugLog("QuizScene: %s has no scene data", what);
        return nullptr;
    }
    auto* model = new CModelObj(1);
    if (!model->Load(vbd, vbr, texturePrefix)) {
        DebugLog("QuizScene: %s does not load", what);
        delete model;
        return nullptr;
    }
    return model;
}

CModelObj* BuildModel(const char* bank, const char* name, const char* texturePrefix)
{
    char vbd[128], vbr[128];
    snprintf(vbd, sizeof vbd, "%s/VBD/%s", bank, name);
    snprintf(vbr, sizeof vbr, "%s/VBR/%s", bank, name);
    // The VBD path names the scene in the log, even when it is the VBR entry that is missing.
    return BuildModelFrom(EntryData(vbd), EntryData(vbr), texturePrefix, vbd);
}

CAnimTrack* BindTrack(CModelObj* model, int32_t scene)
{
    if (model == nullptr) {
        return nullptr;
    }
    auto* track = new CAnimTrack(1.0f); // from the runtime's heap: null when it is full
    if (track == nullptr) {
        DebugLog("QuizScene: no room for a track");
        return nullptr;
    }
    if (!track->Bind(model->m_pDataSet, scene, nullptr, model->m_pRegistry)) {
        DebugLog("QuizScene: scene %d does not bind", scene);
        delete track;
        return nullptr;
    }
    return track;
}

void DeleteModel(CModelObj*& model)
{
    if (model != nullptr) {
        // Release comes before the delete, and Delete nulls the caller's pointer, so a second call
        // does nothing.
        model->Release();
        Delete(model);
    }
}

void UpdateByIn(CAnimTrack* track, int32_t layer, float dt)
{
    if (track != nullptr) {
        // The scope lasts for this block, so the previous layer is current again once the track
        // has advanced.
        QuizDrawScope scope(layer);
        track->Update(dt);
    }
}

void UpdateIn(CAnimTrack* track, int32_t layer) { UpdateByIn(track, layer, FrameTimer_GetFrameDelta()); }

void DrawIn(CAnimTrack* track, int32_t layer)
{
    if (track != nullptr) {
        QuizDrawScope scope(layer);
        HyDrawModel(track);
    }
}

int32_t IsFemale(const void* record28)
{
    return record28 != nullptr && static_cast<const uint8_t*>(record28)[0] == 1 ? 1 : 0;
}

} // namespace qscene
