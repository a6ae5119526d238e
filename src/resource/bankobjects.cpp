// bankobjects.cpp -- data and cell containers, and the least instance object
#include "resource/bankobjects.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

#include "anim/sprite/spritescene.h"
#include "graphics/hyobjects.h"

namespace {

// Copies the word out instead of casting the pointer, so the offset need not be aligned. The bytes
// are taken in the machine's order and no bound is checked; callers must pass a non-null image
// that reaches at + 4.
uint32_t Word(const void* p, uint32_t at)
{
    uint32_t w;
    memcpy(&w, static_cast<const uint8_t*>(p) + at, 4);
    return w;
}

// Completed objects carry kind 3 and survive one sweep once released.
void MarkComplete(HyBase* object)
{
    object->m_iReadyState = 3;
    object->m_iReleaseDelay = 1;
}

} // namespace

CDataContainer::CDataContainer(const void* chunk, uint32_t chunkBytes) : HyBase(chunk, chunkBytes)
{
    m_uTag = BANK_TAG_DCNT;
    // An object the base found unusable is not marked complete.
    if (!IsUnusable()) {
        MarkComplete(this);
    }
}

// The word at byte 8 is the payload's offset from the start of the image, and the word at byte 4
// its size. With 32 at byte 8 the data begins at image + 32. The pointer leads into the object's
// image, so it must not outlive it.
const void* CDataContainer::GetData() const
{
    return m_pImage != nullptr ? static_cast<const uint8_t*>(m_pImage) + Word(m_pImage, 8) : nullptr;
}

uint32_t CDataContainer::GetDataSize() const { return m_pImage != nullptr ? Word(m_pImage, 4) : 0; }

CCellContainer::CCellContainer(const void* chunk, uint32_t chunkBytes) : CDataContainer(chunk, chunkBytes)
{
    // Replaces the tag the base constructor has just set.
    m_uTag = BANK_TAG_CCNT;
}

CPxcContainer::CPxcContainer(const void* chunk, uint32_t chunkBytes) : CCellContainer(chunk, chunkBytes)
{
    // Without an image the content stays null, so users of the chart must allow for that.
    if (m_pImage != nullptr) {
        m_pContent = new CBankCellChart(GetData(), GetDataSize());
    }
}

// The content is held as a void pointer, so it has to be deleted through its real type here, where
// that type is complete; null is fine.
CPxcContainer::~CPxcContainer() { delete GetChart(); }

CPxaContainer::CPxaContainer(const void* chunk, uint32_t chunkBytes) : CCellContainer(chunk, chunkBytes)
{
    if (m_pImage != nullptr) {
        m_pContent = new CSpriteScene(GetData(), GetDataSize());
    }
}

CPxaContainer::~CPxaContainer() { delete GetScene(); }

HyObject* BankObject_New(HyModel* model, HyMotion* motion, HyTexture* table)
{
    auto* o = new HyObject(model, motion, table);
    MarkComplete(o);
    return o;
}

// The new instance shares the three objects with the old one; nothing else is carried over.
HyObject* BankObject_Copy(const HyObject* other)
{
    return BankObject_New(other->GetModel(), other->GetMotion(), other->GetTextureSet());
}

// Without a manager the object is gone on return, so the caller must drop its pointer in either
// case.
void Bank_KillObject(HyBase* object)
{
    if (object == nullptr) {
        return;
    }
    if (object->GetManager() == nullptr) {
        delete object;
    } else {
        object->Release();
    }
}

void Bank_SettleTexture(HyTexture* set)
{
    if (set == nullptr || !HyTexSystemIsDeferred() || HyTexSystemKeepsCopy()) {
        return;
    }
    for (int32_t i = 0; i < set->GetCount(); i++) {
        HyTexUnit* unit = set->GetUnit(i);
        // Units that are missing or already uploaded are passed over, so a second call does no
        // harm.
        if (unit != nullptr && unit->IsPending()) {
            unit->Upload();
        }
    }
}
