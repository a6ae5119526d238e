// bankobjects.h -- the objects a bank's chunks become beside the graphics objects: data containers,
// cell containers with their cell chart or cell animation, and the least model-instance object the
// banks need until the graphics objects offer one
#pragma once

#include <cstdint>

#include "anim/sprite/cellchart.h"
#include "graphics/hybase.h"
#include "graphics/hyobject.h"
#include "graphics/hytexture.h"

class CSpriteScene;
class HyModel;
class HyMotion;

constexpr uint32_t BANK_TAG_DCNT = VqTag("DCNT");
constexpr uint32_t BANK_TAG_CCNT = VqTag("CCNT");

// Entry kinds, by chunk tag.
enum {
    BANK_KIND_NONE = 0,
    BANK_KIND_HMDL = 1,
    BANK_KIND_HMOT = 2,
    BANK_KIND_HMAT = 3,
    BANK_KIND_HTEX = 4,
    BANK_KIND_HTSF = 5,
    BANK_KIND_HCCL = 6,
    BANK_KIND_HBCL = 7,
    BANK_KIND_HCAM = 8,
    BANK_KIND_HLIT = 9,
    BANK_KIND_VBDA = 10,
    BANK_KIND_VBRS = 11,
    BANK_KIND_HPXA = 12,
    BANK_KIND_HPXC = 13,
    BANK_KIND_HNFN = 14,
    BANK_KIND_HMMT = 15,
    BANK_KIND_HMRT = 16,
    BANK_KIND_HTTB = 17,
    BANK_KIND_HSND = 18,
    BANK_KIND_HDDM = 19,
    BANK_KIND_VMDL = 20,
};

// A chunk kept whole: users read it from the resource image.
class CDataContainer : public HyBase {
public:
    // chunkBytes bounds the copy (the chunk's header gives its own size).
    CDataContainer(const void* chunk, uint32_t chunkBytes);
    // The payload inside the image; null without one.
    const void* GetData() const;
    uint32_t GetDataSize() const;
};

// The game's cell chart: the runtime's chart and the texture sprites use when given none.
class CBankCellChart : public CCellChart {
public:
    CBankCellChart() = default;
    CBankCellChart(const void* payload, uint32_t size) : CCellChart(payload, size) {}
    void SetTexture(HyTexture* texture) { m_pTexture = texture; }
    HyTexture* GetTexture() const { return m_pTexture; }

private:
    HyTexture* m_pTexture = nullptr;
};

// A chunk whose payload is built into an object of the animation runtime.
class CCellContainer : public CDataContainer {
public:
    CCellContainer(const void* chunk, uint32_t chunkBytes);
    const void* GetContent() const { return m_pContent; }

protected:
    void* m_pContent = nullptr;
};

class CPxcContainer : public CCellContainer {
public:
    CPxcContainer(const void* chunk, uint32_t chunkBytes);
    ~CPxcContainer() override;
    CBankCellChart* GetChart() const { return static_cast<CBankCellChart*>(m_pContent); }
};

class CPxaContainer : public CCellContainer {
public:
    CPxaContainer(const void* chunk, uint32_t chunkBytes);
    ~CPxaContainer() override;
    CSpriteScene* GetScene() const { return static_cast<CSpriteScene*>(m_pContent); }
};

// A bank's model instance: an object instance of the model and texture table, ready at once.
HyObject* BankObject_New(HyModel* model, HyMotion* motion, HyTexture* table);
// Another instance of the same model, motion and table.
HyObject* BankObject_Copy(const HyObject* other);

// Hands an object to the object manager's deferred deletion; one made without a manager (and so
// never registered) is deleted now.
void Bank_KillObject(HyBase* object);

// A deferred texture system that keeps no copy reads a pending unit's image at upload time: a set
// made from a buffer about to be freed uploads its pending units now. Otherwise nothing happens.
void Bank_SettleTexture(HyTexture* set);
