// env.cpp -- render environments: copy-on-write state blocks with their stacks, the matrix stack
// and the records queued for a frame
#include <cstring>
#include <new>

#include "graphics/hyapplication.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprimnode.h"
#include "host/log/vqlog.h"

namespace {

// Head of the list of live environments, linked through m_pPrev and m_pNext. HyEnvEndFrame() and
// HyEnvForgetTrack() walk it.
HyEnv* g_first;
HyEnv* g_current;
void* g_frameBuffer;
HyTrackDeferFn g_trackDefer;
HyEnvEndFrameFn g_endFrame;

// Inserts at the front and does not set env->m_pPrev, which must be null on entry: Unlink()
// recognises the head by that.
void Link(HyEnv* env)
{
    env->m_pNext = g_first;
    if (g_first != nullptr) {
        g_first->m_pPrev = env;
    }
    g_first = env;
}

void Unlink(HyEnv* env)
{
    if (env->m_pPrev != nullptr) {
        env->m_pPrev->m_pNext = env->m_pNext;
    } else if (g_first == env) {
        // The test against g_first matters after HyEnvInit() has emptied the list: an environment
        // destroyed later then leaves the new head alone.
        g_first = env->m_pNext;
    }
    if (env->m_pNext != nullptr) {
        env->m_pNext->m_pPrev = env->m_pPrev;
    }
    env->m_pPrev = env->m_pNext = nullptr;
}

void FreeChunks(HyEnvStackChunk** stack)
{
    while (*stack != nullptr) {
        HyEnvStackChunk* next = (*stack)->next;
        HyWorkFree(*stack);
        *stack = next;
    }
}

HyEnvStackChunk* LastChunk(HyEnvStackChunk* c)
{
    while (c != nullptr && c->next != nullptr) {
        c = c->next;
    }
    return c;
}

jbMatrix Identity()
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    return m;
}

} // namespace

jbMatrix HyBaseMatrix = Identity();

HyEnv* HyGetCurrentEnv() { return g_current; }
void* HyGetCurrentFrameBuffer() { return g_frameBuffer; }
void HySetCurrentEnv(HyEnv* env, void* frameBuffer)
{
    g_current = env;
    g_frameBuffer = frameBuffer;
}

// The environment is linked before Setup() runs, so it is in the list even if its buffers could
// not be allocated. A constructor returns nothing, so HYENV_SETUP_FAILED in m_uFlags is what tells
// the caller.
HyEnv::HyEnv(int32_t capacity) : VqObject(VqTag("HENV"))
{
    jbIdentityMatrix(&m_stack[0]);
    Link(this);
    Setup(capacity);
}

HyEnv::~HyEnv()
{
    HyPrimForgetEnv(this);
    FreeBuffers();
    if (HyGetCurrentEnv() == this) {
        HySetCurrentEnv(nullptr);
    }
    Unlink(this);
}

// Each pointer is cleared after its release, so calling this again does no harm; Setup() uses it
// both to start over and to undo a partial allocation. Memory is released through m_pMatrixRaw, as
// m_pMatrixBuf is an aligned address inside that block.
int32_t HyEnv::FreeBuffers()
{
    FreeChunks(&m_pAttrStack);
    FreeChunks(&m_pLightStack);
    m_depth = 0;
    jbIdentityMatrix(&m_stack[0]);
    delete[] m_pPrims;
    m_pPrims = nullptr;
    HyWorkFree(m_pMatrixRaw);
    m_pMatrixRaw = nullptr;
    m_pMatrixBuf = nullptr;
    m_capacity = 0;
    m_primCount = 0;
    HyWorkFree(m_pPersistentUniforms);
    m_pPersistentUniforms = m_pUniforms = nullptr;
    m_iUniformCount = 0;
    return 1;
}

int32_t HyEnv::Setup(int32_t capacity)
{
    m_uFlags &= ~HYENV_SETUP_FAILED;
    FreeBuffers();
    if (capacity < 0) {
        capacity = 0;
    }
    m_pPrims = new (std::nothrow) HyPrimNode[size_t(capacity)];
    // Every record has two matrices of 64 bytes, hence 128 per record. The extra 128 leave room
    // for rounding the start up to 64: a raw address ending in 0x10 moves up by 48 bytes.
    m_pMatrixRaw = HyWorkAlloc(uint32_t(capacity) * 128u + 128u);
    if (m_pPrims == nullptr || m_pMatrixRaw == nullptr) {
        FreeBuffers();
        m_uFlags |= HYENV_SETUP_FAILED;
        return 0;
    }
    m_capacity = capacity;
    const uintptr_t raw = reinterpret_cast<uintptr_t>(m_pMatrixRaw);
    m_pMatrixBuf = reinterpret_cast<jbMatrix*>((raw + 63u) & ~uintptr_t(63u));
    const int32_t count = HyGetWord13();
    if (count > 0) {
        m_pPersistentUniforms = static_cast<HyUniform*>(HyWorkAlloc(uint32_t(count) * sizeof(HyUniform)));
        // Failing to get the uniform array does not fail the setup. The count stays 0 and the
        // pointer null, and UniqueUniforms() and EndFrame() both check for null.
        if (m_pPersistentUniforms != nullptr) {
            std::memset(m_pPersistentUniforms, 0, size_t(count) * sizeof(HyUniform));
            m_iUniformCount = count;
        }
    }
    ResetState();
    return 1;
}

void HyEnv::ResetState()
{
    m_pAttr = &m_defaultAttr;
    m_iAttrShared = 0;
    m_pAppliedAttr = nullptr;
    m_defaultLight = HyLightState();
    m_pLight = &m_defaultLight;
    m_iLightShared = 0;
    m_pAppliedLight = nullptr;
    m_uAppliedLightMask = 1023;
    m_pUniforms = m_pPersistentUniforms;
    m_iUniformsShared = 0;
    m_pAppliedUniforms = nullptr;
    m_iUniformsApplied = 0;
    m_pCamera = nullptr;
    m_pScreen = nullptr;
    m_pProjection = nullptr;
    jbIdentityMatrix(&m_view);
    m_iFrameFull = 0;
    m_defaultSelector = 1;
    for (void*& slot : m_defaultSlots) {
        slot = nullptr;
    }
}

// Call before changing a uniform. Once a queued record has taken the array, the first change moves
// to a frame copy, so the record keeps the values it was queued with. Returns 0 when the array was
// not shared and can be written in place.
int32_t HyEnv::UniqueUniforms()
{
    if (!m_iUniformsShared || m_pUniforms == nullptr) {
        return 0;
    }
    m_iUniformsShared = 0;
    const uint32_t bytes = uint32_t(m_iUniformCount) * sizeof(HyUniform);
    auto* copy = static_cast<HyUniform*>(HyFrameAlloc(bytes));
    if (copy == nullptr) {
        VqLogObject(this, "prim buffer full.");
        m_iFrameFull = 1; // as with the state blocks: nothing more queues that could see the change
        return 1;
    }
    std::memcpy(copy, m_pUniforms, bytes);
    m_pUniforms = copy;
    return 1;
}

int32_t HyEnv::SetDefaultSlotFromSet(int32_t slot, const HyTexture* set, int32_t index)
{
    // A null set empties the slot and still counts as success; 0 is returned for a slot outside 0
    // to 7.
    return SetDefaultSlotValue(slot, reinterpret_cast<uintptr_t>(set ? set->GetUnit(index) : nullptr));
}

int32_t HyEnv::SetDefaultSlotTexture(int32_t slot, const HyTexSetFile* texture)
{
    return SetDefaultSlotValue(slot, reinterpret_cast<uintptr_t>(texture ? texture->GetUnit() : nullptr));
}

int32_t HyEnv::SetDefaultSlotValue(int32_t slot, uintptr_t value)
{
    if (slot < 0 || slot >= 8) {
        return 0;
    }
    m_defaultSlots[slot] = reinterpret_cast<void*>(value);
    return 1;
}

// A private copy of the current block becomes current. When the per-frame buffer is out, the
// spare block takes over and the frame queues nothing more: the queued primitives keep theirs.
template <class Block>
int32_t HyEnv::Unique(Block** current, int32_t* shared, Block* spare)
{
    // No record or stack entry holds the current block, so the caller may write to it directly.
    if (!*shared) {
        return 0;
    }
    *shared = 0;
    void* mem = HyFrameAlloc(sizeof(Block));
    if (mem == nullptr) {
        VqLogObject(this, "prim buffer full.");
        m_iFrameFull = 1;
        // When the spare is already current there is nothing to copy.
        if (*current != spare) {
            *spare = **current;
            *current = spare;
        }
        return 1;
    }
    *current = new (mem) Block(**current);
    return 1;
}

template <class Block>
int32_t HyEnv::Push(HyEnvStackChunk** stack, Block** current, int32_t* shared, Block* spare, const char* over)
{
    HyEnvStackChunk* last = LastChunk(*stack);
    // A chunk takes 30 entries, so the 31st push appends another. New chunks go at the tail, which
    // makes the last chunk the top of the stack.
    if (last == nullptr || last->count >= 30) {
        auto* chunk = static_cast<HyEnvStackChunk*>(HyWorkAlloc(sizeof(HyEnvStackChunk)));
        if (chunk == nullptr) {
            VqLogObject(this, "%s", over);
            return 0;
        }
        chunk->next = nullptr;
        chunk->count = 0;
        if (last == nullptr) {
            *stack = chunk;
        } else {
            last->next = chunk;
        }
        last = chunk;
    }
    last->entries[last->count++] = *current;
    // The saved block must stay as it is: from now on changes go to a private copy.
    *shared = 1;
    Unique(current, shared, spare);
    return 1;
}

template <class Block>
int32_t HyEnv::Pop(HyEnvStackChunk** stack, Block** current, int32_t* shared, Block* spare, const char* under)
{
    HyEnvStackChunk* last = LastChunk(*stack);
    if (last == nullptr || last->count <= 0) {
        VqLogObject(this, "%s", under);
        return 0;
    }
    Block* saved = static_cast<Block*>(last->entries[--last->count]);
    // An emptied chunk is unlinked at once. The list head is therefore null exactly when the stack
    // is empty, which is how EndFrame() notices pushes that were left open.
    if (last->count == 0) {
        HyEnvStackChunk** link = stack;
        while (*link != last) {
            link = &(*link)->next;
        }
        *link = nullptr;
        HyWorkFree(last);
    }
    if (saved == nullptr) {
        VqLogObject(this, "%s", under);
        return 0;
    }
    // The saved values are copied into a private block instead of making the saved block current
    // again, because queued records may still point to either block and must not see later
    // changes.
    Unique(current, shared, spare);
    if (*current != saved) {
        **current = *saved;
    }
    return 1;
}

int32_t HyEnv::UniqueAttr()
{
    // Counts every call, including those that find the block unshared and copy nothing.
    m_iUniqueCount++;
    return Unique(&m_pAttr, &m_iAttrShared, &m_spareAttr);
}
int32_t HyEnv::PushAttr() { return Push(&m_pAttrStack, &m_pAttr, &m_iAttrShared, &m_spareAttr, "attr stack over."); }
int32_t HyEnv::PopAttr() { return Pop(&m_pAttrStack, &m_pAttr, &m_iAttrShared, &m_spareAttr, "attr stack under."); }
int32_t HyEnv::UniqueLight() { return Unique(&m_pLight, &m_iLightShared, &m_spareLight); }
int32_t HyEnv::PushLight()
{
    return Push(&m_pLightStack, &m_pLight, &m_iLightShared, &m_spareLight, "light stack over.");
}
int32_t HyEnv::PopLight()
{
    return Pop(&m_pLightStack, &m_pLight, &m_iLightShared, &m_spareLight, "light stack under.");
}

// One fewer slot than the stack holds: a push never writes past its buffer.
jbMatrix* HyEnv::PushMatrix()
{
    if (m_depth + 1 >= kStackSize) {
        return nullptr;
    }
    // The new level starts as a copy of the one below. A full stack returns null with the depth
    // unchanged, so the caller must not pop for that push or it would remove an outer level.
    m_stack[m_depth + 1] = m_stack[m_depth];
    return &m_stack[++m_depth];
}

jbMatrix* HyEnv::PopMatrix()
{
    if (m_depth <= 0) {
        return nullptr;
    }
    return &m_stack[--m_depth];
}

jbMatrix* HyEnv::LoadMatrix(const jbMatrix* m)
{
    m_stack[m_depth] = *m;
    return &m_stack[m_depth];
}

// Queues one record holding the matrix, attributes, lights and uniforms current at this moment.
// Returns null when the capacity is used up or an earlier copy found the frame buffer full.
HyPrimNode* HyEnv::NewPrimitiveEx(int32_t orderA, int32_t orderB, int32_t kind)
{
    if (m_primCount >= m_capacity || m_iFrameFull) {
        return nullptr;
    }
    HyPrimNode* p = &m_pPrims[m_primCount];
    *p = HyPrimNode();
    p->m_uRenderFlags = m_pAttr->m_uFlags;
    p->m_kind = kind;
    p->m_priority = m_pAttr->m_priority;
    p->m_orderA = uint8_t(orderA & 0xF);
    p->m_orderB = uint8_t(orderB & 0xF);
    // Each record owns a fixed pair in the matrix buffer: the first is filled here with the model
    // matrix, the second is left for the draw matrix.
    p->m_pMatrices = m_pMatrixBuf + 2 * m_primCount;
    p->m_pMatrices[0] = *GetMatrix();
    p->m_pAttr = m_pAttr;
    // The record points to the block and does not copy it. Setting the flag makes the next change
    // go through Unique(), so records queued without a change between them share one block.
    m_iAttrShared = 1;
    m_pLight->AssignNumbers();
    p->m_pLights = m_pLight;
    m_iLightShared = 1;
    p->m_pUniforms = m_pUniforms;
    m_iUniformsShared = 1;
    m_primCount++;
    return p;
}

// Carries the current state over to the next frame. The live blocks may be in frame memory, so
// their contents are moved back into the environment's own storage; this has to happen before that
// memory is reused.
int32_t HyEnv::EndFrame()
{
    if (m_pAttr != &m_defaultAttr) {
        m_defaultAttr = *m_pAttr;
        m_pAttr = &m_defaultAttr;
    }
    m_iAttrShared = 0;
    if (m_pLight != &m_defaultLight) {
        m_defaultLight = *m_pLight;
        m_pLight = &m_defaultLight;
    }
    m_iLightShared = 0;
    // Skipped when no private copy was made, as source and destination would be the same array.
    if (m_pUniforms != m_pPersistentUniforms && m_pPersistentUniforms != nullptr && m_pUniforms != nullptr) {
        std::memcpy(m_pPersistentUniforms, m_pUniforms, size_t(m_iUniformCount) * sizeof(HyUniform));
    }
    m_pUniforms = m_pPersistentUniforms;
    m_iUniformsShared = 0;
    if (m_pAttrStack != nullptr) {
        VqLogObject(this, "Attr stack was left.");
    }
    if (m_pLightStack != nullptr) {
        VqLogObject(this, "Light stack was left.");
    }
    // The records are not destroyed: the next frame overwrites them and their matrix pairs from
    // index 0.
    m_primCount = 0;
    m_iFrameFull = 0;
    m_pAppliedAttr = nullptr;
    return 1;
}

void HyEnvEndFrame()
{
    for (HyEnv* e = g_first; e != nullptr; e = e->m_pNext) {
        e->EndFrame();
    }
    // The hook runs after all environments have ended their frame, so it finds their queues empty.
    if (g_endFrame != nullptr) {
        g_endFrame();
    }
}
void HyEnvSetEndFrameHook(HyEnvEndFrameFn fn) { g_endFrame = fn; }
HyEnvEndFrameFn HyEnvGetEndFrameHook() { return g_endFrame; }

int32_t HyEnvInit()
{
    HySetCurrentEnv(nullptr);
    // Drops the list without deleting the environments in it; whoever created them still has to
    // destroy them.
    g_first = nullptr;
    return 1;
}
int32_t HyEnvFinal() { return HyEnvInit(); }
HyEnv* HyEnvGetFirst() { return g_first; }

void HyEnvSetTrackDeferHook(HyTrackDeferFn fn) { g_trackDefer = fn; }
HyTrackDeferFn HyEnvGetTrackDeferHook() { return g_trackDefer; }

// A track deleted after it was queued and before its environment rendered is not drawn: the
// frame's cells that still name it are emptied.
void HyEnvForgetTrack(const CAnimTrack* track)
{
    for (HyEnv* e = g_first; e != nullptr; e = e->m_pNext) {
        for (int32_t i = 0; i < e->GetPrimitiveCount(); i++) {
            HyPrimNode* p = e->GetPrimitive(i);
            // For records of kind 5, m_userData is the cell written by HyDrawModel(). It is null
            // when that cell could not be allocated, so it is checked before being read.
            auto** cell = p->m_kind == 5 ? static_cast<CAnimTrack**>(p->m_userData) : nullptr;
            if (cell != nullptr && *cell == track) {
                *cell = nullptr;
            }
        }
    }
}

// The record refers to the track through a cell in frame memory, which lets HyEnvForgetTrack()
// blank the track without removing the record from the queue.
int32_t HyDrawModel(CAnimTrack* track)
{
    HyEnv* env = HyGetCurrentEnv();
    HyPrimNode* p = env != nullptr ? env->NewTrackPrimitive() : nullptr;
    if (p == nullptr) {
        return 0;
    }
    // Called once a record has been obtained, so a track that could not be queued at all is not
    // reported to the hook.
    if (g_trackDefer != nullptr) {
        g_trackDefer(track);
    }
    auto* cell = static_cast<CAnimTrack**>(HyFrameAlloc(sizeof(CAnimTrack*)));
    p->m_drawCallback = nullptr;
    if (cell == nullptr) {
        // The record is already counted in the queue at this point. It stays there with null user
        // data, although the caller gets 0.
        p->m_userData = nullptr;
        return 0;
    }
    *cell = track;
    p->m_userData = cell;
    return 1;
}
