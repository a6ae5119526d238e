// pnsfdplayer.h -- the movie's work memory, its drawing, and the complete movie player
//
// PnSfdWork lends work memory to the kit from registered regions and heaps, then the framework
// heap. PnSfdDraw owns the textures that receive the frames (three plane textures for YUV
// planes) and can draw the movie as one quad. PnSfdPlayer combines both over one control.
//
//   auto* p = new PnSfdPlayer("sofdec+", "select_all.sfd");
//   p->RegistMemory(area, 16 << 20, 16 << 20, 0x1000, 0x7F);
//   p->Analyze();  ... per-frame updates until the busy bit clears ...
//   p->SetPlaneFlag(1);  p->Start(&param, 0);
//   draw with p->GetTexture(0..2) once the has-frame bit is set;  p->Kill();
#pragma once

#include <cstdint>

#include "movie/pnsfdcontrol.h"

class VqHeap;
class HyTexSetFile;
class HyEnv;

// Kinds of work allocations.
enum { PNSFDW_SYSTEM_HEAP = 0, PNSFDW_USER_HEAP = 1, PNSFDW_USER_AREA = 2 };

class PnSfdWork : public virtual PnSfdControl {
public:
    PnSfdWork();
    ~PnSfdWork() override;

    int RegistMemory(void* buffer, uint32_t size, uint32_t maxOne, uint32_t minOne, int32_t priority);
    int RegistHeap(VqHeap* heap, uint32_t maxSum, uint32_t maxOne, uint32_t minOne, int32_t priority);
    int UnregistMemory(void* buffer);
    int UnregistHeap(VqHeap* heap);
    int UnregistAllMemory();
    int UnregistAllHeaps();
    int IsMemoryInUse(const void* buffer, uint32_t size) const;
    int IsHeapInUse(const VqHeap* heap) const;

    virtual void* Alloc(uint32_t size, uint32_t alignment);
    virtual void Free(void* address);
    virtual int IsTooLarge(uint32_t size);
    void Dump() const;

    int IsWorkTooLarge(uint32_t size) override { return IsTooLarge(size); }
    void* AllocWork(uint32_t size, uint32_t alignment) override { return Alloc(size, alignment); }
    void FreeWork(void* block) override { Free(block); }

    // Entries: 32 bytes each, from the framework heap.
    struct HeapEntry {
        VqHeap* heap;
        uint32_t maxSum, maxOne, minOne, useSize;
        HeapEntry* next;
        HeapEntry* prev;
        int32_t priority;
    };
    struct RegionEntry {
        uint8_t* buffer;
        uint32_t size, maxOne, minOne, useSize;
        RegionEntry* next;
        RegionEntry* prev;
        int32_t priority;
    };
    struct AllocEntry {
        int32_t type;
        void* address;
        uint32_t size;
        uint8_t* block;
        uint32_t blockSize;
        AllocEntry* next;
        AllocEntry* prev;
        uint32_t zero;
    };
    const HeapEntry* GetHeaps() const { return m_pHeaps; }
    const RegionEntry* GetRegions() const { return m_pRegions; }
    const AllocEntry* GetAllocations() const { return m_pAllocs; }

private:
    template <typename E>
    void Insert(E*& head, E* e);
    template <typename E>
    void Unlink(E*& head, E* e);
    // Takes the entry `match` picks out of its list, unless `inUse` says it is still in use.
    template <typename E, typename Match, typename InUse>
    int Unregist(E*& head, Match match, InUse inUse, const char* failText);

    HeapEntry* m_pHeaps = nullptr;
    RegionEntry* m_pRegions = nullptr;
    AllocEntry* m_pAllocs = nullptr;
};
static_assert(sizeof(PnSfdWork::HeapEntry) == 32 && sizeof(PnSfdWork::RegionEntry) == 32 &&
                  sizeof(PnSfdWork::AllocEntry) == 32,
              "32-byte entries");

class PnSfdDraw : public virtual PnSfdControl {
public:
    PnSfdDraw();
    ~PnSfdDraw() override;

    virtual int CreateTextures();
    virtual void ReleaseTextures();
    virtual void UploadFrame(MWPLY player, MwsfdFrmInf* frame);
    virtual void Draw();

    void ReleaseOutput() override { ReleaseTextures(); }
    int CreateOutput() override { return CreateTextures(); }
    void OnFrame(MWPLY player, MwsfdFrmInf* frame) override { UploadFrame(player, frame); }

    void SetBlendMode(int32_t v) { m_iBlendMode = v; }
    int32_t GetBlendMode() const { return m_iBlendMode; }
    void SetSortGroup(int32_t v) { m_iSortGroup = v; }
    int32_t GetSortGroup() const { return m_iSortGroup; }
    void SetFilter(int32_t v) { m_iFilter = v; }
    int32_t GetFilter() const { return m_iFilter; }
    void SetRenderEnv(HyEnv* env) { m_pEnv = env; }
    HyEnv* GetRenderEnv() const { return m_pEnv; }
    void SetWidth(float w) { m_fWidth = w; }
    float GetWidth() const { return m_fWidth; }
    void SetHeight(float h) { m_fHeight = h; }
    float GetHeight() const { return m_fHeight; }
    void SetPosition(float x, float y, float z, float w);
    const float* GetPosition() const { return m_fPos; }
    void SetColor(uint32_t color, int index);
    uint32_t GetColor(int index) const; // 0xFFFFFFFF (-1) for indexes 4 and above
    void SetColors(uint32_t color);
    void SetPlaneFlag(int32_t on) { m_iPlaneFlag = on; }
    int32_t GetPlaneFlag() const { return m_iPlaneFlag; }

    // Texture objects: the whole picture or the Y plane, then the Cr and Cb planes.
    HyTexSetFile* GetTexture(int index) const { return index >= 0 && index < 3 ? m_pTex[index] : nullptr; }
    uint32_t GetGlTexture(int index) const { return index >= 0 && index < 3 ? m_uGlName[index] : 0; }
    // Size of the textures: the control's largest picture, half as high for full alpha.
    void GetTextureSize(int32_t* width, int32_t* height) const;

    void DrawInfo(float x, float y, float step, uint32_t color) const;

private:
    HyTexSetFile* m_pTex[3] = {};
    uint8_t* m_pStaging = nullptr;
    uint32_t m_uGlName[3] = {};
    int32_t m_iPlaneFlag = 0;
    float m_fWidth;
    float m_fHeight;
    float m_fPos[4] = {0, 0, 0, 0};
    uint32_t m_uColor[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    HyEnv* m_pEnv = nullptr;
    int32_t m_iFilter = 1;
    int32_t m_iSortGroup = 127;
    int32_t m_iBlendMode = 3;
};

class PnSfdPlayer : public PnSfdDraw, public PnSfdWork {
public:
    PnSfdPlayer(const char* deviceText, const char* fileName);
    PnSfdPlayer(VqAfsPartition* partition, int32_t memberIndex);
    PnSfdPlayer(const void* data, uint32_t size);
    // Ends the kit player while the work part still exists.
    ~PnSfdPlayer() override;
};
