// animwriter.cpp -- scene data and resource chunk writers
#include "tools/anim/animwriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "anim/core/animobject.h"
#include "anim/scene/pof0.h"

namespace {

// Turns descriptions of scenes and resources into flat binary images. The writer works from the
// top down: a record is copied in, its tables are reserved, and the records they point at are
// appended behind them. Links are offsets from the start of the image, and the writer remembers
// where each such word lies. Finish must come last, since it turns the remembered words into the
// relocation list and appends that to the image. The ready-made descriptions and the walk over a
// fixed-up block serve to make and check such images.
constexpr char kChunkTag[4] = {'V', 'B', 'S', 'C'};

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
uint32_t AlignUp(uint32_t v) { return (v + 3u) & ~3u; }

// The body is declared to start right behind the head, so the caller must append it next, with
// nothing in between.
uint32_t PutChunkHead(AnimImageWriter& w, const char tag[4])
{
    AnimChunkHead head = {};
    memcpy(head.tag, tag, 4);
    head.bodyOffset = sizeof(AnimChunkHead);
    return w.Append(&head, sizeof(head));
}

// A table of count offset words, each filled by place(i) with the offset of its record.
template <typename F>
uint32_t PutTable(AnimImageWriter& w, uint32_t countField, uint32_t tableField, size_t count, F place)
{
    w.Put32(countField, static_cast<uint32_t>(count));
    // The record was copied with whatever its description held in this field. For an empty table
    // the word stays 0 and is not listed, so relocation cannot turn it into a pointer.
    w.Put32(tableField, 0);
    if (count == 0) {
        return 0;
    }
    // The table is reserved before its records, which keeps its words together while place()
    // appends behind it. It is held as an offset because those appends may move the buffer.
    const uint32_t table = w.Alloc(static_cast<uint32_t>(count * 4));
    w.PutOffset(tableField, table);
    for (size_t i = 0; i < count; ++i) {
        w.PutOffset(table + static_cast<uint32_t>(i * 4), place(i));
    }
    return table;
}

template <typename R>
uint32_t PutRecord(AnimImageWriter& w, const R& rec)
{
    return w.Append(&rec, sizeof(R));
}

// One entry: a word, then the offset of the key's fields.
uint32_t PutEntry(AnimImageWriter& w, const AnimBytes& fields)
{
    // The first word stays 0. A key without fields still gets a listed offset, namely the aligned
    // end of the image at that moment.
    const uint32_t at = w.Alloc(8);
    w.PutOffset(at + 4, w.Append(fields.data(), static_cast<uint32_t>(fields.size())));
    return at;
}

uint32_t PutParamRef(AnimImageWriter& w, const AnimParamRefDesc& r)
{
    // A single entry uses the first key and ignores further ones; with no keys it becomes an entry
    // without fields.
    if (!r.list) {
        return PutEntry(w, r.keys.empty() ? AnimBytes() : r.keys[0]);
    }
    const uint32_t at = w.Alloc(8);
    PutTable(w, at, at + 4, r.keys.size(), [&](size_t i) { return PutEntry(w, r.keys[i]); });
    return at;
}

uint32_t PutModule(AnimImageWriter& w, const AnimModuleDesc& m)
{
    const uint32_t at = PutRecord(w, m.rec);
    w.Put32(at + offsetof(AnimModuleRecord, params), 0);
    if (m.params.empty()) {
        return at;
    }
    // The block is copied first and the words named by refs are then overwritten with offsets, so
    // the values given for those words in params do not matter.
    const uint32_t params = w.Append(m.params.data(), static_cast<uint32_t>(m.params.size()));
    w.PutOffset(at + offsetof(AnimModuleRecord, params), params);
    for (const AnimParamRefDesc& r : m.refs) {
        // The whole word must fit in the block: with 8 bytes of parameters word 1 passes (8 <= 8),
        // while word 2 is dropped without a message (12 > 8).
        if ((r.word + 1) * 4 <= m.params.size()) {
            w.PutOffset(params + r.word * 4, PutParamRef(w, r));
        }
    }
    return at;
}

uint32_t PutMotion(AnimImageWriter& w, const AnimMotionDesc& m)
{
    const uint32_t at = PutRecord(w, m.rec);
    PutTable(w, at + offsetof(AnimMotionRecord, moduleCount), at + offsetof(AnimMotionRecord, modules),
             m.modules.size(), [&](size_t i) { return PutModule(w, m.modules[i]); });
    return at;
}

uint32_t PutNode(AnimImageWriter& w, const AnimNodeDesc& n)
{
    const uint32_t at = PutRecord(w, n.rec);
    // The four lists lie one after another in the record, each a count word followed by a table
    // word.
    for (uint32_t l = 0; l < 4; ++l) {
        const uint32_t list = at + offsetof(AnimNodeRecord, resources) + l * sizeof(AnimResourceList);
        PutTable(w, list, list + 4, n.resources[l].size(), [&](size_t i) {
            // The table holds offsets and not numbers, so each resource number is stored as a
            // four-byte record of its own.
            const uint32_t v = static_cast<uint32_t>(n.resources[l][i]);
            return w.Append(&v, 4);
        });
    }
    PutTable(w, at + offsetof(AnimNodeRecord, motionCount), at + offsetof(AnimNodeRecord, motions), n.motions.size(),
             [&](size_t i) { return PutMotion(w, n.motions[i]); });
    return at;
}

uint32_t PutLayer(AnimImageWriter& w, const AnimLayerDesc& l)
{
    const uint32_t at = PutRecord(w, l.rec);
    PutTable(w, at + offsetof(AnimLayerRecord, followCount), at + offsetof(AnimLayerRecord, follows), l.follows.size(),
             [&](size_t i) { return PutRecord(w, l.follows[i]); });
    PutTable(w, at + offsetof(AnimLayerRecord, nodeCount), at + offsetof(AnimLayerRecord, nodes), l.nodes.size(),
             [&](size_t i) { return PutNode(w, l.nodes[i]); });
    return at;
}

uint32_t PutScene(AnimImageWriter& w, const AnimSceneDesc& s)
{
    // The returned offset is that of the chunk head, not of the scene record, and it is what the
    // scene table gets.
    const uint32_t chunk = PutChunkHead(w, kChunkTag);
    const uint32_t at = PutRecord(w, s.rec);
    PutTable(w, at + offsetof(AnimSceneRecord, eventCount), at + offsetof(AnimSceneRecord, events), s.events.size(),
             [&](size_t i) { return PutRecord(w, s.events[i]); });
    PutTable(w, at + offsetof(AnimSceneRecord, layerCount), at + offsetof(AnimSceneRecord, layers), s.layers.size(),
             [&](size_t i) { return PutLayer(w, s.layers[i]); });
    return chunk;
}

} // namespace

// Keeps the bit pattern instead of converting the value: 1.0f becomes 0x3F800000, whereas the
// integer 1 stays 1.
AnimWord::AnimWord(float v) { memcpy(&bits, &v, 4); }

AnimBytes AnimParamWords(std::initializer_list<AnimWord> words)
{
    AnimBytes b(words.size() * 4);
    size_t i = 0;
    for (const AnimWord& w : words) {
        memcpy(b.data() + 4 * i++, &w.bits, 4);
    }
    return b;
}

AnimRuntimeScope::AnimRuntimeScope(uint32_t bytes)
{
    // When the runtime is already running, m_block stays null and the destructor leaves the
    // runtime to whoever started it. Scopes can therefore be nested.
    if (!Anim_IsStarted()) {
        m_block = malloc(bytes);
        Anim_Init(m_block, bytes);
    }
}

AnimRuntimeScope::~AnimRuntimeScope()
{
    if (m_block) {
        // The runtime works inside the block, so it has to be shut down before the memory is
        // freed.
        Anim_Final();
        free(m_block);
    }
}

// Runs before the vector is destroyed, while the address still belongs to this image.
AnimImage::~AnimImage() { Anim_ForgetFixed(bytes.data()); }

uint32_t AnimImage::Word(uint32_t at) const
{
    uint32_t v;
    memcpy(&v, bytes.data() + at, 4);
    return v;
}

void AnimImage::SetWord(uint32_t at, uint32_t v) { memcpy(bytes.data() + at, &v, 4); }

uint32_t AnimImageWriter::Alloc(uint32_t bytes)
{
    // Start and length are both rounded up, so the size stays a multiple of four: at size 32 a
    // request for 5 bytes returns 32 and grows the image to 40. Growing may move the buffer, so a
    // pointer taken from Bytes() must not be kept across this call.
    const uint32_t at = AlignUp(Size());
    m_bytes.resize(at + AlignUp(bytes), 0);
    return at;
}

uint32_t AnimImageWriter::Append(const void* data, uint32_t bytes)
{
    // The source must not lie inside this image, as the allocation may move the buffer before the
    // copy is made.
    const uint32_t at = Alloc(bytes);
    if (bytes != 0) // an empty key has no fields and may come with no pointer
        memcpy(m_bytes.data() + at, data, bytes);
    return at;
}

// Overwrites space that was allocated before; it never grows the image.
void AnimImageWriter::Put32(uint32_t at, uint32_t value) { memcpy(m_bytes.data() + at, &value, 4); }

void AnimImageWriter::PutOffset(uint32_t at, uint32_t target)
{
    Put32(at, target);
    m_offsetWords.push_back(at);
}

AnimBytes AnimImageWriter::Finish(uint32_t pof0Field)
{
    // In ascending order the builder never searches its records for a repeat.
    std::sort(m_offsetWords.begin(), m_offsetWords.end());
    // A word set twice by PutOffset was remembered twice. unique removes neighbours only, so it
    // depends on the sort.
    m_offsetWords.erase(std::unique(m_offsetWords.begin(), m_offsetWords.end()), m_offsetWords.end());
    // Each recorded word costs the builder one small block of runtime memory.
    AnimRuntimeScope runtime(static_cast<uint32_t>(m_offsetWords.size()) * 128u + (256u << 10));
    // Base and addresses must refer to the same buffer, so nothing may be allocated until the last
    // address has been added.
    CAnimPof0Builder* b = new CAnimPof0Builder(m_bytes.data());
    for (uint32_t at : m_offsetWords) {
        AnimPof0Builder_AddAddress(b, m_bytes.data() + at);
    }
    // The size is needed first, because the space for the list is allocated before the list is
    // written.
    const auto listSize = static_cast<uint32_t>(AnimPof0Builder_Measure(b));
    const uint32_t chunk = PutChunkHead(*this, "POF0");
    const uint32_t list = Alloc(listSize);
    if (!AnimPof0Builder_Write(b, m_bytes.data() + list)) {
        Put32(list, 4); // nothing to relocate: a list of only its length word
    }
    // The builder has to go while the runtime scope above is still alive.
    delete b;
    // Put32 and not PutOffset: the list is already written, and this word stays a plain offset.
    Put32(pof0Field, chunk);
    return m_bytes;
}

AnimModuleDesc AnimDesc_Module(uint32_t typeId, float start, float end, uint32_t flags)
{
    AnimModuleDesc m;
    m.rec.flags = flags;
    m.rec.typeId = typeId;
    // Fields not set in these helpers are zero, because the descriptions value-initialise their
    // records.
    m.rec.elementId = -1;
    m.rec.start = start;
    m.rec.end = end;
    return m;
}

AnimMotionDesc AnimDesc_Motion(int32_t id, std::vector<AnimModuleDesc> modules)
{
    AnimMotionDesc m;
    m.rec.id = id;
    m.rec.subNode = -1;
    m.modules = std::move(modules);
    return m;
}

AnimNodeDesc AnimDesc_Node(int32_t id, uint32_t objectKind, std::vector<AnimMotionDesc> motions)
{
    AnimNodeDesc n;
    n.rec.id = id;
    n.rec.keepRotation = 1;
    n.rec.lifeMin = -1.0f;
    n.rec.lifeMax = -1.0f;
    n.rec.emitDuration = -1.0f;
    n.rec.probNear = n.rec.probFar = 100.0f;
    n.rec.countMinNear = n.rec.countMinFar = 1.0f;
    n.rec.countMaxNear = n.rec.countMaxFar = -1.0f;
    n.rec.bandNear = n.rec.bandFar = -1.0f;
    n.rec.drawMode = 3;
    n.rec.parentSubNode = -1;
    // -1 is needed for no link, since 0 is a valid index.
    n.rec.linkIndex = -1;
    n.rec.halfWidth = n.rec.halfHeight = 10.0f;
    n.rec.objectKind = objectKind;
    n.motions = std::move(motions);
    return n;
}

AnimLayerDesc AnimDesc_Layer(int32_t id, uint32_t flags, std::vector<AnimNodeDesc> nodes)
{
    AnimLayerDesc l;
    l.rec.flags = flags;
    l.rec.id = id;
    l.rec.length = -1.0f;
    l.rec.subNode = -1;
    l.rec.keepRotation = 1;
    l.nodes = std::move(nodes);
    return l;
}

AnimSceneDesc AnimDesc_Scene(float startDelay, float length, std::vector<AnimLayerDesc> layers)
{
    AnimSceneDesc s;
    s.rec.startDelay = startDelay;
    s.rec.length = length;
    s.layers = std::move(layers);
    return s;
}

AnimBytes AnimScene_Build(const AnimDataDesc& desc)
{
    AnimImageWriter w;
    const uint32_t n = static_cast<uint32_t>(desc.scenes.size());
    // Being the first allocation, header is 0, which is why the entries below can be reached from
    // sizeof(AnimDataHeader) alone. Three scenes add 24 bytes for the table.
    const uint32_t header = w.Alloc(sizeof(AnimDataHeader) + 8 * n);
    memcpy(w.Bytes().data(), "VBDA", 4);
    w.Put32(header + offsetof(AnimDataHeader, version), desc.version);
    w.Put32(header + offsetof(AnimDataHeader, sceneCount), n);
    for (uint32_t i = 0; i < n; ++i) {
        const AnimSceneDesc& s = desc.scenes[i];
        const uint32_t entry = sizeof(AnimDataHeader) + 8 * i;
        w.Put32(entry + 4, s.word);
        // An absent scene keeps its slot, so the numbers of later scenes do not shift. Its offset
        // stays 0 and unlisted, but its second word is written.
        if (s.present) {
            w.PutOffset(entry, PutScene(w, s));
        }
    }
    if (desc.padding) {
        w.Alloc(desc.padding);
    }
    return w.Finish(header + offsetof(AnimDataHeader, pof0Offset));
}

AnimBytes AnimResources_Build(const std::vector<AnimResourceDesc>& resources, uint32_t version)
{
    AnimImageWriter w;
    const auto n = static_cast<uint32_t>(resources.size());
    w.Alloc(32);
    memcpy(w.Bytes().data(), "VBRS", 4);
    w.Put32(16, version);
    w.Put32(20, n);
    // With no resources this reserves nothing and returns 32, so the table word points at the
    // place where the relocation chunk will begin.
    const uint32_t table = w.Alloc(8 * n);
    w.PutOffset(28, table);
    for (uint32_t i = 0; i < n; ++i) {
        const AnimResourceDesc& r = resources[i];
        w.Put32(table + 8 * i + 4, r.id);
        if (!r.present) {
            continue;
        }
        const uint32_t rec = w.Alloc(16 + static_cast<uint32_t>(r.data.size()));
        memcpy(w.Bytes().data() + rec, r.kind, 4);
        // The exact size is stored, though the space is padded: 5 bytes of data take 24 with the
        // record's 16, and this word still says 5.
        w.Put32(rec + 4, static_cast<uint32_t>(r.data.size())); // the loaders' bound
        // Counted from the record and not from the image, so it must not be listed for relocation.
        w.Put32(rec + 8, 16);
        memcpy(w.Bytes().data() + rec + 12, &r.flags, 2);
        if (!r.data.empty()) {
            memcpy(w.Bytes().data() + rec + 16, r.data.data(), r.data.size());
        }
        w.PutOffset(table + 8 * i, rec);
    }
    return w.Finish(24);
}

AnimDataDesc AnimDesc_Sample()
{
    AnimNodeDesc quad = AnimDesc_Node(
        10, 8, {AnimDesc_Motion(-1, {AnimDesc_Module(607, 0.0f, -1.0f), AnimDesc_Module(200, 5.0f, 20.0f, 1)})});
    quad.resources[0] = {0, 1};
    // Two parameter words for the second module; the first has none, so both forms of the params
    // field occur.
    quad.motions[0].modules[1].params = {1, 2, 3, 4, 5, 6, 7, 8};
    AnimNodeDesc model =
        AnimDesc_Node(11, 0, {AnimDesc_Motion(1, {AnimDesc_Module(20, 0.0f, 30.0f)}), AnimDesc_Motion(2, {})});
    AnimLayerDesc first = AnimDesc_Layer(1, 0x001, {quad, model});
    first.follows.push_back({0x1, 0, 1});
    AnimLayerDesc second = AnimDesc_Layer(2, 0x020, {AnimDesc_Node(12, 8, {})});
    second.rec.event1Arg1 = 7;
    second.rec.repeatCount = 2;
    AnimSceneDesc scene = AnimDesc_Scene(0.0f, 60.0f, {first, second});
    scene.events = {{0.0f, 1, 2}, {10.0f, 3, 4}, {10.0f, 5, 6}};
    scene.word = 0x1234;
    // The empty slot lies between two present scenes, so a reader has to step over it to reach the
    // last one.
    AnimSceneDesc empty;
    empty.present = false;
    AnimDataDesc d;
    d.scenes = {scene, empty, AnimDesc_Scene(30.0f, -1.0f, {AnimDesc_Layer(3, 0x001, {})})};
    return d;
}

std::vector<AnimResourceDesc> AnimDesc_SampleResources()
{
    std::vector<AnimResourceDesc> r(3);
    r[0].id = 100;
    r[0].data = {'d', 'a', 't', 'a'};
    // No data is given here, which covers a record that ends after its 16 bytes.
    r[1].id = 7;
    r[1].flags = 0x40;
    memcpy(r[2].kind, "TEX ", 4);
    r[2].id = 200;
    r[2].data.assign(24, 0x5A);
    return r;
}

uint32_t AnimScene_WalkAll(const void* block)
{
    // Unsigned, so a large sum wraps around harmlessly. The block must be fixed up beforehand, as
    // the loops follow its words as pointers.
    uint32_t sum = 0;
    for (uint32_t s = 0; s < AnimData_GetSceneCount(block); ++s) {
        const AnimSceneRecord* sc = AnimData_GetScene(block, s);
        if (sc == nullptr) {
            continue;
        }
        sum += AnimData_GetSceneWord(block, s);
        for (uint32_t e = 0; e < sc->eventCount; ++e) {
            sum += sc->events[e]->arg1;
        }
        for (uint32_t l = 0; l < sc->layerCount; ++l) {
            const AnimLayerRecord* layer = sc->layers[l];
            for (uint32_t f = 0; f < layer->followCount; ++f) {
                sum += layer->follows[f]->targetLayer;
            }
            for (uint32_t n = 0; n < layer->nodeCount; ++n) {
                const AnimNodeRecord* node = layer->nodes[n];
                for (const AnimResourceList& list : node->resources) {
                    for (uint32_t r = 0; r < list.count; ++r) {
                        sum += static_cast<uint32_t>(*list.refs[r]);
                    }
                }
                for (uint32_t m = 0; m < node->motionCount; ++m) {
                    for (uint32_t k = 0; k < node->motions[m]->moduleCount; ++k) {
                        const AnimModuleRecord* mod = node->motions[m]->modules[k];
                        // A parameter block counts as 1 and its contents are not read: in the
                        // sample, type 607 without one adds 607 and type 200 with one adds 201.
                        sum += mod->typeId + (mod->params ? 1u : 0u);
                    }
                }
            }
        }
    }
    return sum;
}

bool AnimWriteFile(const std::string& path, const AnimBytes& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered data may fail to reach the disk only then. A failed write can leave a
    // partial file behind.
    return fclose(f) == 0 && ok;
}
