// modeldata.cpp -- a model's loaded record: the read of a chunk file (object, texture names,
// material record, shader variants, GL buffers, texture list, statistics), deep copies, objects built
// for a motion, and the matrix work stacks every model record shares
#include <cstring>

#include "framework/heap/vqheap.h"
#include "graphics/chunkwalk.h"
#include "graphics/hychunk.h"
#include "graphics/hyshader.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmotioncopy.h"

namespace {

constexpr int32_t kStackEntries = 256;

// A null buffer marks a stack as not made yet. Both entries start that way because g_stacks is
// zero-initialised at namespace scope.
struct WorkStack {
    jbMatrixStack stack;
    jbMatrix* buffer;
};
WorkStack g_stacks[2];

// Every load, copy and build calls this. A stack that already has its buffer is left alone, and
// one whose allocation failed is tried again at the next call.
void MakeWorkStacks()
{
    for (WorkStack& s : g_stacks) {
        if (!s.buffer) {
            s.buffer = static_cast<jbMatrix*>(VqHeapAlloc(kStackEntries * sizeof(jbMatrix)));
            if (s.buffer) {
                jbInitMatrixStack(&s.stack, s.buffer, kStackEntries);
            }
        }
    }
}

uint32_t Word(const void* p)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The texture list of the JCTL record: count, then entries of at least a word each in the image.
void MakeTexList(HyModelData* d, const unsigned char* imageEnd)
{
    const auto* names = static_cast<const unsigned char*>(d->texNames);
    const uint32_t n = Word(names);
    // The count comes from the file, so it is checked against the bytes left after the count word.
    // With 20 bytes from names to the end, (20 - 4) / 4 allows at most 4 entries; a count of 5
    // drops the texture names.
    if (n > uint32_t(imageEnd - names - 4) / 4) {
        d->texNames = nullptr;
        return;
    }
    d->texListBuf = VqHeapAlloc(static_cast<uint32_t>(jbTexListSize(int32_t(n))));
    if (d->texListBuf) {
        jbInitTexList(&d->texList, int32_t(n), d->texListBuf);
    }
}

} // namespace

int32_t HyModelData::LoadChunkFile(void* image, uint32_t size, int32_t createBuffers)
{
    *this = HyModelData{};
    MakeWorkStacks();
    if (!HyChunkRelocate(image, size)) {
        return 0;
    }
    // The first walk ends at the object record: a texture list after it is not seen.
    hyimpl::WalkChunks(image, size, [this](const hyimpl::ChunkRef& c) {
        if (c.tag == HyChunkTag("JCTL") && c.record) {
            texNames = c.record;
        } else if (c.tag == HyChunkTag("JCOB")) {
            object = static_cast<jbModel*>(c.record);
            return false;
        }
        return true;
    });
    // This search is separate from the walk above, so stopping at the object record does not cut
    // it short.
    HyChunkFindJCMT(&mtRecord, image, size);
    // Nothing may read through object before this check passes: the shader registration, the
    // upload and the statistics below all follow its contents.
    if (object && jbCheckModelIn(object, image, size) != 0) {
        object = nullptr;
        texNames = nullptr;
        return 0;
    }
    if (object) {
        HyRegisterObjectShaders(object);
        if (createBuffers && !(object->flags & kJbModelTuple)) {
            jbUploadModel(object, 0);
        }
    }
    if (texNames) {
        MakeTexList(this, static_cast<const unsigned char*>(image) + size);
    }
    if (object) {
        jbCountModelStats(&stats, nullptr, object, 0, nullptr, 0);
    }
    // A relocated file with neither an object nor a texture list still counts as loaded, so
    // callers must test object themselves.
    return 1;
}

int32_t HyModelData::CopyObject(const jbModel* source)
{
    *this = HyModelData{};
    MakeWorkStacks();
    void* block = VqHeapAlloc(static_cast<uint32_t>(jbModelCopySize(source)));
    if (!block) {
        return 0;
    }
    jbCopyModel(block, source);
    // The copy is one block that starts at the object, which is why Release can free all of it
    // through object.
    object = static_cast<jbModel*>(block);
    copied = 1;
    jbCountModelStats(&stats, nullptr, object, 0, nullptr, 0);
    return 1;
}

int32_t HyModelData::BuildForMotion(const jbModel* templ, const jbMotion* motion)
{
    *this = HyModelData{};
    MakeWorkStacks();
    void* block = VqHeapAlloc(static_cast<uint32_t>(jbMaterialCopySize(templ, motion)));
    if (!block) {
        return 0;
    }
    object = jbMakeMaterialCopy(block, templ, motion);
    built = 1;
    // The template is kept by pointer, not copied, so it has to outlive any use of templateObject.
    templateObject = templ;
    jbCountModelStats(&stats, nullptr, object, 0, nullptr, 0);
    return 1;
}

void HyModelData::Release()
{
    // A built object takes this branch alone, so its GL buffers are not released here even if its
    // flags carry the owning bit.
    if (built) {
        VqHeapFree(object);
        built = 0;
    } else if (object && (object->flags & kJbModelOwnsBuffers)) {
        // The buffers go before the block is freed below, since the flags are read from that
        // block. Clearing the bit matters for a loaded object, whose memory stays with the caller
        // after this record lets go.
        jbReleaseModelBuffers(object);
        object->flags &= ~kJbModelOwnsBuffers;
    }
    if (copied) {
        VqHeapFree(object);
        copied = 0;
    }
    object = nullptr;
    texNames = nullptr;
    texList = nullptr;
    if (texListBuf) {
        VqHeapFree(texListBuf);
        texListBuf = nullptr;
    }
}

jbMatrixStack* HyModelGetWorkStack(int32_t which)
{
    // Null for an index other than 0 or 1, and also before the first load or after
    // HyModelFreeWorkStacks.
    return which >= 0 && which < 2 && g_stacks[which].buffer ? &g_stacks[which].stack : nullptr;
}

void HyModelFreeWorkStacks()
{
    for (WorkStack& s : g_stacks) {
        if (s.buffer) {
            VqHeapFree(s.buffer);
        }
        // The reset lets the next load make the stacks afresh. Pointers handed out earlier by
        // HyModelGetWorkStack must not be used to push after this.
        s = WorkStack{};
    }
}
