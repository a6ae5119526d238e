// animchunk.h -- model chunk files ("JCIF") as the runtime reads them: the lookups the model, motion,
// camera, light and material resources take their chunks from, and the resources themselves
//
// A lookup relocates the file through the graphics objects' relocation (one mark in the file: a file
// that was relocated already, by the graphics objects or by an earlier lookup, is not relocated
// again) and walks its chunks with their bounded walk. Results: the file's first word when it is no
// "JCIF" file, 0 when the relocation refused it, 1 after a walk. Outputs whose chunk is absent keep
// their value, except where a lookup clears its output first.
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"

struct jbModel;

int32_t AnimChunk_FindMotionA(void** out, void* file, uint32_t size); // first JCMA; cleared first
int32_t AnimChunk_FindCameraMotion(void** camera, void** motion, void* file,
                                   uint32_t size);                                      // last JCCA up to first JCMC
int32_t AnimChunk_FindCamera(void** out, void* file, uint32_t size);                    // first JCCA
int32_t AnimChunk_FindLight(void** light, void** motion, void* file, uint32_t size);    // last JCLI up to first JCML
int32_t AnimChunk_FindLightOnly(void** out, void* file, uint32_t size);                 // first JCLI
int32_t AnimChunk_FindNodeNames(void** out, void* file, uint32_t size);                 // first JCNN; cleared first
int32_t AnimChunk_FindMaterial(void** out, void* file, uint32_t size);                  // last JCMT
int32_t AnimChunk_FindMotionM(void** out, void* file, uint32_t size);                   // last JCMM
int32_t AnimChunk_FindAnyMotion(void** out, void* file, uint32_t size);                 // last JCMA, JCMC, JCMM or JCMO
int32_t AnimChunk_FindObject(void** object, void** texList, void* file, uint32_t size); // last JCOB, last JCTL

// The relocation step alone, for a block of blockBytes and a list of the file's layout (word 2 the
// count, entries from offset 16, each relative to the block's start). 1, or 0 when an entry or a value
// lies outside the block (nothing is changed then). This one has no mark: a block is relocated once.
int32_t AnimChunk_Relocate(void* block, uint32_t blockBytes, const void* list, uint32_t listBytes);

// The object kind of a file: the only chunk's tag, else the first "JCOB", else the last chunk's tag
// (the walk stays inside size). 0 for no "JCIF" file or no chunks; *chunk gets the selected chunk.
uint32_t AnimChunk_SelectKind(const void* file, uint32_t size, const void** chunk);

constexpr uint32_t ANIM_KIND_JCIF = AnimKind("JCIF");
constexpr uint32_t ANIM_KIND_JXIF = AnimKind("JXIF");
constexpr uint32_t ANIM_TAG_JXOB = VqTag("JXOB");
constexpr uint32_t ANIM_TAG_JXMC = VqTag("JXMC");
constexpr uint32_t ANIM_TAG_JXLD = VqTag("JXLD");
constexpr uint32_t ANIM_TAG_JXMO = VqTag("JXMO");
constexpr uint32_t ANIM_TAG_JXMT = VqTag("JXMT");

class CAnimChunkRes : public CAnimResource {
public:
    uint32_t GetKind() const override { return ANIM_KIND_JXIF; }
};

class CAnimCameraRes : public CAnimChunkRes {
public:
    ~CAnimCameraRes() override;
    int32_t Load(const void* record) override;
    // Holds a caller's camera: an owned 64-byte description sharing the given one's parameters.
    int32_t SetCamera(void* motion, const void* description);
    void* m_pMotion = nullptr;
    void* m_pDesc = nullptr;
    int32_t m_ownsDesc = 0;
};

class CAnimLightRes : public CAnimChunkRes {
public:
    int32_t Load(const void* record) override;
    void* m_pDesc = nullptr;
    void* m_pMotion = nullptr;
};

class CAnimMotionRes : public CAnimChunkRes {
public:
    explicit CAnimMotionRes(int32_t kind) : m_kind(kind) {}
    int32_t Load(const void* record) override;
    void* m_pMotion = nullptr;
    int32_t m_kind; // 0 any motion, 1 JCMM, 2 JCMA
};

class CAnimMaterialRes : public CAnimChunkRes {
public:
    int32_t Load(const void* record) override;
    void* m_pMaterial = nullptr;
};

constexpr uint16_t ANIMMODELRES_LOADED = 0x4;

class CAnimModelRes : public CAnimChunkRes {
public:
    CAnimModelRes();
    ~CAnimModelRes() override;
    int32_t Load(const void* record) override;
    virtual int32_t SetupFromModel(jbModel* model, void* material, void* texList);

    int32_t m_borrowed = 0;
    jbModel* m_pModel = nullptr;
    void* m_pTexList = nullptr;
    void* m_pMaterial = nullptr;
    void* m_pNodeNames = nullptr;
    jbModel* m_pFileModel = nullptr;
    void* m_pUnit48[3] = {};   // m x 48 bytes each, m = the model's node count
    void* m_pUnit64 = nullptr; // m x 64
    void* m_pMatrices[3] = {}; // n x 64 each, n = the model's skin matrix count
    void* m_pUnit4 = nullptr;  // m x 4
    void* m_pMaterialData = nullptr;
    void* m_pMaterialSlots = nullptr;

private:
    void AllocArrays();
    void BuildMaterial();
};

// The create function of kind 'JCIF': the object by the file's selected kind, or null.
CAnimResource* AnimChunkRes_Create(const void* record);
