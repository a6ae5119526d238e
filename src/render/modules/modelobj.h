// modelobj.h -- a layout-animation data set shown as a model: private copies of its scene and
// resource chunks, textures the resources name looked up in the data banks, a track per scene
#pragma once

#include <cstddef>
#include <cstdint>

#include "anim/core/module.h"

class CAnimDataSet;
class CAnimTrack;
class CAnimResource;

constexpr int32_t MODELOBJ_TEXTURES = 256;
constexpr size_t MODELOBJ_PATH = 128;

// Keyframe events of every track: kind, clock bits, two values.
using ModelObjEventFn = AnimEventFn;

class CModelObj {
public:
    explicit CModelObj(int32_t makeTracks);
    virtual ~CModelObj();
    CModelObj(const CModelObj&) = delete;
    CModelObj& operator=(const CModelObj&) = delete;

    // 1 when the copies were made and the data set holds at least its chunks' scenes; 0 when a
    // chunk is missing, states no length or the data set refused it (nothing stays loaded).
    int32_t Load(const void* sceneData, const void* resourceData, const char* texturePrefix);
    void Release();
    void Update(float dt);
    void UpdateOneFrame() { Update(1.0f); }
    void Restart();
    void Draw();
    void Step();
    int32_t IsEnd();
    void SetMatrix(const AnimMatrix* m);
    void SetLayerActive(int32_t layerId, int32_t on);
    void SetElementValue(int32_t layerId, int32_t elementId, int32_t value);
    void SetEventCallback(ModelObjEventFn fn);
    // The texture step of the load on its own: 1, or 0 when a needed path could not be made.
    int32_t BindTextures(const char* texturePrefix, const void* resourceData);

    CAnimTrack** m_pTracks = nullptr;
    uint32_t m_uTrackCount = 0;
    int32_t m_iLoop = 1;
    CAnimDataSet* m_pDataSet = nullptr;
    void* m_pSceneData = nullptr;
    CAnimModuleRegistry* m_pRegistry = nullptr;
    int32_t m_iBindExtra = 0;
    CAnimResource* m_pTextures[MODELOBJ_TEXTURES] = {};
    uint32_t m_uTags[MODELOBJ_TEXTURES] = {};
    void* m_pSceneCopy = nullptr;
    void* m_pResourceCopy = nullptr;
    int32_t m_iLoaded = 0;
    ModelObjEventFn m_pEventFn = nullptr;
    int32_t m_iMakeTracks = 0;
    uint32_t m_uRestarts = 0;

private:
    bool Live() const { return m_iLoaded && m_iMakeTracks; }
    void MakeTrack(uint32_t i);
    void SetCallbacks();
};

// The texture path of a resource name: the prefix, "/DDM/#" when the prefix has 0-121 characters,
// everything from the "#" after the first "/#" replaced by the name, cut at the first ".ddm".
// 0 when the result does not fit the buffer (out then holds "").
int32_t ModelObj_TexturePath(char* out, size_t size, const char* prefix, const char* name);

// A model object with tracks of a scene pair (scene data, resource data); null when either is
// missing or does not load.
CModelObj* ModelObj_FromData(const void* sceneData, const void* resourceData, const char* texturePrefix);
// The same of two data entries of the loaded banks ("bank/VBD/name", "bank/VBR/name").
CModelObj* ModelObj_FromBank(const char* scenePath, const char* resourcePath, const char* texturePrefix);
// Releases and deletes the model (nothing for null); the pointer is null after.
void ModelObj_Delete(CModelObj*& model);
// A new track (step 1.0) bound to a scene of the model's data set; null without the model, when
// the animation heap is full or the scene does not bind.
CAnimTrack* ModelObj_NewTrack(CModelObj* model, int32_t scene);
// Deletes the track (nothing for null); the pointer is null after.
void ModelObj_DeleteTrack(CAnimTrack*& track);
