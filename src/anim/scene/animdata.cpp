// animdata.cpp -- check and fix-up of scene data blocks, and the scene lookups
//
// A block is refused before anything is written when its header, its "POF0" list or its scene
// table reach outside it; after the relocation every table and record reached from a scene is
// checked to lie inside the block, and a block that fails is put back as it was. So the players
// that follow the block's pointers never leave it.
#include "anim/scene/animdata.h"

#include <cstring>

#include "anim/draw/animmath.h"
#include "anim/scene/pof0.h"

namespace {

constexpr uint32_t kRuntimeVersion = 20050809u;
constexpr uint32_t kRuntimeRevision = 2u;

uint32_t ReadWord(const void* p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

const AnimDataHeader* Header(const void* block) { return static_cast<const AnimDataHeader*>(block); }

bool HasMagic(const void* block) { return block && memcmp(Header(block)->magic, "VBDA", 4) == 0; }

// Scene entry i: two words after the header.
uint32_t SceneEntry(const void* block, uint32_t i, uint32_t word)
{
    return ReadWord(static_cast<const uint8_t*>(block) + sizeof(AnimDataHeader) + 8 * i + 4 * word);
}

// Bounds of a fixed-up block: every record and table reached from a scene must lie inside it,
// word-aligned, and the number of table entries followed is limited to what a block of this
// size can hold with some sharing.
class BlockWalk {
public:
    BlockWalk(const void* block, uint32_t size)
        : m_base(reinterpret_cast<uintptr_t>(block)), m_end(m_base + size), m_budget(size)
    {
    }

    bool In(const void* p, uint64_t bytes) const
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        return a >= m_base && a <= m_end && a % 4 == 0 && m_end - a >= bytes;
    }

    // A table of count pointers to records of recordSize bytes, each walked by f.
    template <typename T, typename F>
    bool Table(uint32_t count, T* const* table, uint32_t recordSize, F f)
    {
        if (count == 0) {
            return true;
        }
        if (count > m_budget || !In(table, uint64_t(count) * 4)) {
            return false;
        }
        m_budget -= count;
        for (uint32_t i = 0; i < count; ++i) {
            if (!In(table[i], recordSize) || !f(*table[i])) {
                return false;
            }
        }
        return true;
    }

    bool Module(const AnimModuleRecord& m) { return m.params == nullptr || In(m.params, 0); }

    bool Motion(const AnimMotionRecord& m)
    {
        return Table(m.moduleCount, m.modules, sizeof(AnimModuleRecord),
                     [this](const AnimModuleRecord& r) { return Module(r); });
    }

    bool Node(const AnimNodeRecord& n)
    {
        for (const AnimResourceList& list : n.resources) {
            if (!Table(list.count, list.refs, 4, [](const int32_t&) { return true; })) {
                return false;
            }
        }
        return Table(n.motionCount, n.motions, sizeof(AnimMotionRecord),
                     [this](const AnimMotionRecord& m) { return Motion(m); });
    }

    bool Layer(const AnimLayerRecord& l)
    {
        auto any = [](const AnimFollowRecord&) { return true; };
        return Table(l.followCount, l.follows, sizeof(AnimFollowRecord), any) &&
               Table(l.nodeCount, l.nodes, sizeof(AnimNodeRecord), [this](const AnimNodeRecord& n) { return Node(n); });
    }

    bool Scene(const AnimChunkHead* chunk)
    {
        if (!In(chunk, sizeof(AnimChunkHead))) {
            return false;
        }
        const uintptr_t rec = reinterpret_cast<uintptr_t>(chunk) + chunk->bodyOffset;
        const auto* s = reinterpret_cast<const AnimSceneRecord*>(rec);
        auto any = [](const AnimEventRecord&) { return true; };
        return rec >= reinterpret_cast<uintptr_t>(chunk) && In(s, sizeof(AnimSceneRecord)) &&
               Table(s->eventCount, s->events, sizeof(AnimEventRecord), any) &&
               Table(s->layerCount, s->layers, sizeof(AnimLayerRecord),
                     [this](const AnimLayerRecord& l) { return Layer(l); });
    }

private:
    uintptr_t m_base, m_end;
    uint32_t m_budget;
};

// The header and the scene table lie inside the block: nothing is read outside it from here on.
bool CheckScenes(const uint8_t* b, uint32_t size)
{
    const AnimDataHeader* h = Header(b);
    bool ok = uint64_t(sizeof(AnimDataHeader)) + uint64_t(h->sceneCount) * 8 <= size;
    for (uint32_t i = 0; ok && i < h->sceneCount; ++i) {
        const uint32_t off = SceneEntry(b, i, 0);
        ok = off == 0 || uint64_t(off) + sizeof(AnimChunkHead) <= size;
    }
    if (!ok) {
        Anim_Printf("[Vdk][Err]VBDA scene is out of the chunk.\n");
    }
    return ok;
}

} // namespace

namespace {

bool CheckRaw(const uint8_t* b, uint32_t size)
{
    const AnimDataHeader* h = Header(b);
    if (h->version != ANIMDATA_VERSION) {
        Anim_Printf("[Vdk][Err]VBDA(Velunox Native Data) Version is incorrect.\n");
        Anim_Printf("[Vdk][Err] -> Dravik : Ver%8d R%d.\n", int(kRuntimeVersion), int(kRuntimeRevision));
        Anim_Printf("[Vdk][Err] -> VBDA    : Ver%8d R%d.\n", int(h->version / 100), int(h->version % 100));
        return false;
    }
    return CheckScenes(b, size);
}

bool CheckFixed(const uint8_t* b, uint32_t size)
{
    BlockWalk walk(b, size);
    for (uint32_t i = 0; i < Header(b)->sceneCount; ++i) {
        const uint32_t entry = SceneEntry(b, i, 0);
        if (entry != 0 && !walk.Scene(reinterpret_cast<const AnimChunkHead*>(uintptr_t(entry)))) {
            return false;
        }
    }
    return true;
}

constexpr AnimImageKind kSceneData = {"VBDA", CheckRaw, CheckFixed};

} // namespace

void* AnimData_Fixup(void* block, uint32_t size) { return Anim_FixupImage(block, size, kSceneData); }

uint32_t AnimData_GetSceneCount(const void* block) { return HasMagic(block) ? Header(block)->sceneCount : 0; }

namespace {
bool SceneReadable(const void* block, uint32_t i)
{
    return HasMagic(block) && (Header(block)->flags & ANIMDATA_FIXED) && Anim_FixedSize(block) != 0 &&
           i < Header(block)->sceneCount;
}
} // namespace

const AnimSceneRecord* AnimData_GetScene(const void* block, uint32_t i)
{
    if (!SceneReadable(block, i) || SceneEntry(block, i, 0) == 0) {
        return nullptr;
    }
    const auto* chunk = reinterpret_cast<const AnimChunkHead*>(uintptr_t(SceneEntry(block, i, 0)));
    return reinterpret_cast<const AnimSceneRecord*>(reinterpret_cast<const uint8_t*>(chunk) + chunk->bodyOffset);
}

uint32_t AnimData_GetSceneWord(const void* block, uint32_t i)
{
    return SceneReadable(block, i) && SceneEntry(block, i, 0) != 0 ? SceneEntry(block, i, 1) : 0;
}

int32_t AnimData_IsCurrentVersion(const void* block)
{
    return HasMagic(block) && Header(block)->version == ANIMDATA_VERSION ? 1 : 0;
}
