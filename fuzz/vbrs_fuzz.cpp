// vbrs_fuzz.cpp -- resource chunks: the check and fix-up, then a data set loading the chunk's
// resources twice. A chunk is either refused untouched or every record it names lies inside it,
// and the data set gives back every block of runtime memory it took.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "anim/core/animheap.h"
#include "anim/core/dataset.h"
#include "anim/scene/pof0.h"
#include "tools/anim/animwriter.h"

namespace {

// Reads only the record head: the fix-up promises that much.
class CFuzzResource : public CAnimResource {
public:
    uint32_t GetKind() const override { return m_kind; }
    int32_t Load(const void* record) override
    {
        const auto* r = static_cast<const AnimResRecordHead*>(record);
        m_kind = r->word ^ r->dataOffset ^ r->flags;
        return 1;
    }
    uint32_t m_kind = 0;
};

CAnimResource* Make(const void*) { return new CFuzzResource(); }
uint32_t BlockKind() { return AnimKind("DBLK"); }
uint32_t TextureKind() { return AnimKind("TEX "); }

struct Runtime {
    Runtime() : scene(AnimScene_Build(AnimDesc_Sample()))
    {
        block = malloc(16u << 20);
        Anim_Init(block, 16u << 20);
        handlers = new CAnimHandlerRegistry();
        handlers->Add(Make, BlockKind);
        handlers->Add(Make, TextureKind);
        Anim_SetHandlerRegistry(handlers);
        AnimData_Fixup(scene.data(), static_cast<uint32_t>(scene.size()));
    }
    AnimBytes scene;
    void* block;
    CAnimHandlerRegistry* handlers;
};

uint32_t UsedBlocks()
{
    AnimHeapInfo info;
    Anim_GetRuntimeHeap()->GetInfo(&info);
    return info.usedCount;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Runtime runtime;
    if (size > (1u << 24)) {
        return 0;
    }
    const uint32_t before = UsedBlocks();
    void* chunk = malloc(size ? size : 1);
    memcpy(chunk, data, size);
    const uint32_t n = static_cast<uint32_t>(size);
    CAnimDataSet* set = new CAnimDataSet(runtime.scene.data(), static_cast<uint32_t>(runtime.scene.size()));
    const bool fixed = AnimRes_Fixup(chunk, n) != nullptr;
    if (!fixed && memcmp(chunk, data, size) != 0) {
        abort(); // a refused chunk must be left as it came
    }
    set->LoadResources(chunk, n);
    set->LoadResources(chunk, n);
    uint32_t sum = 0;
    // The header is read only once the fix-up has seen that the chunk holds one.
    const uint32_t count = fixed ? AnimRes_GetCount(chunk) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (const AnimResRecordHead* r = AnimRes_GetRecord(chunk, i)) {
            sum += r->flags;
        }
        if (CAnimResource* res = set->GetResource(static_cast<int32_t>(i))) {
            sum += res->GetKind();
        }
    }
    volatile uint32_t sink = sum;
    (void)sink;
    set->ReleaseResources(1, 0);
    delete set;
    Anim_ForgetFixed(chunk);
    free(chunk);
    if (UsedBlocks() != before) {
        abort(); // runtime memory kept after the data set went
    }
    return 0;
}
