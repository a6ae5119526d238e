// moduleharness.h -- plays one quad node's module chain frame by frame, the way a node instance
// of a layer does, over a scene the writer of tools/anim builds: a track context, a layer argument
// with its clock, the node record and its CSpriteQuad. Tests and the fuzz target of the module
// types share it (header-only: the writer sits above the runtime library).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "tools/anim/animwriter.h"

class AnimModuleHarness {
public:
    // The texture resources a scene may list (kind "TEX ").
    class CTexture : public CAnimResource {
    public:
        uint32_t GetKind() const override { return AnimKind("TEX "); }
        int32_t Load(const void*) override { return 1; }
    };
    static CAnimResource* MakeTexture(const void*) { return new CTexture(); }

    explicit AnimModuleHarness(uint32_t runtimeBytes = 4u << 20) : m_runtime(runtimeBytes)
    {
        if (Anim_GetHandlerRegistry() == nullptr) {
            m_handlers = new CAnimHandlerRegistry();
            m_handlers->Add(MakeTexture, [] { return AnimKind("TEX "); });
            Anim_SetHandlerRegistry(m_handlers);
        }
        m_registry = new CAnimModuleRegistry();
        Anim_RegisterModule(m_registry, AnimBgColour_Create, AnimBgColour_Type);
        for (auto list : {AnimModules_GetFactories, AnimAnimators_GetFactories}) {
            uint32_t n = 0;
            const AnimModuleFactory* f = list(&n);
            Anim_RegisterModules(m_registry, f, n);
        }
        AnimMatrix_Identity(&parent);
    }
    ~AnimModuleHarness()
    {
        Clear();
        delete m_registry;
        if (m_handlers) {
            Anim_ClearHandlerRegistry();
            delete m_handlers;
        }
    }
    AnimModuleHarness(const AnimModuleHarness&) = delete;
    AnimModuleHarness& operator=(const AnimModuleHarness&) = delete;

    // A module record of a type with its window, record flags and parameter words.
    static AnimModuleDesc Module(uint32_t type, std::initializer_list<AnimWord> words, float start = 0.0f,
                                 float end = -1.0f, uint32_t flags = 0)
    {
        AnimModuleDesc m = AnimDesc_Module(type, start, end, flags);
        m.params = AnimParamWords(words);
        return m;
    }
    // Word `word` of the block points at a list of keys, each made of the words given.
    static void AddList(AnimModuleDesc* m, uint32_t word, std::vector<std::vector<AnimWord>> keys)
    {
        AnimParamRefDesc ref;
        ref.word = word;
        for (const auto& k : keys) {
            AnimBytes b;
            for (const AnimWord& w : k) {
                const uint8_t* p = reinterpret_cast<const uint8_t*>(&w.bits);
                b.insert(b.end(), p, p + 4);
            }
            ref.keys.push_back(b);
        }
        m->refs.push_back(ref);
    }
    // A parameter block filled by position: byte offsets (Unit 4) or word indexes (Unit 1).
    template <uint32_t Words, uint32_t Unit = 4>
    struct Block {
        uint32_t w[Words] = {};
        Block& F(uint32_t at, float v)
        {
            memcpy(&w[at / Unit], &v, 4);
            return *this;
        }
        Block& I(uint32_t at, int32_t v)
        {
            w[at / Unit] = static_cast<uint32_t>(v);
            return *this;
        }
        // A module record of a type carrying the block.
        AnimModuleDesc Module(uint32_t type) const
        {
            AnimModuleDesc m = AnimModuleHarness::Module(type, {});
            const uint8_t* p = reinterpret_cast<const uint8_t*>(w);
            m.params.assign(p, p + sizeof w);
            return m;
        }
    };
    // The target list of a parameter animator (word 0): the input indices fed.
    static void AddTargets(AnimModuleDesc* m, std::initializer_list<int32_t> inputs)
    {
        std::vector<std::vector<AnimWord>> keys;
        for (int32_t i : inputs) {
            keys.push_back({i});
        }
        AddList(m, 0, keys);
    }

    // The scene: one layer with one quad node whose first motion lists the modules; each module
    // made through the registry in order. False when a type has no factory or a factory failed.
    // With textures, the node lists that many texture resources (numbers 0 ...) and the quad
    // shows the first.
    bool Load(std::vector<AnimModuleDesc> modules, int32_t textures = 0)
    {
        Clear();
        const size_t count = modules.size();
        AnimNodeDesc element = AnimDesc_Node(1, 8, {AnimDesc_Motion(-1, std::move(modules))});
        std::vector<AnimResourceDesc> resources;
        for (int32_t i = 0; i < textures; ++i) {
            element.resources[0].push_back(i);
            element.resources[3].push_back(i);
            AnimResourceDesc r;
            memcpy(r.kind, "TEX ", 4);
            r.id = static_cast<uint32_t>(i);
            r.data = AnimBytes(16, 0);
            resources.push_back(r);
        }
        AnimDataDesc d;
        d.scenes = {AnimDesc_Scene(0.0f, -1.0f, {AnimDesc_Layer(1, 0x001, {element})})};
        d.scenes[0].layers[0].rec.attachMode = layerAttachMode;
        m_image = std::make_unique<AnimImage>(AnimScene_Build(d));
        m_set = new CAnimDataSet(m_image->Data(), m_image->Size());
        if (m_set == nullptr || !m_set->SelectLayer(0) || !m_set->SelectElement(0)) {
            return false;
        }
        if (textures > 0) {
            m_chunk = std::make_unique<AnimImage>(AnimResources_Build(resources));
            m_set->LoadResources(m_chunk->Data(), m_chunk->Size());
        }
        env = {};
        env.dataSet = m_set;
        env.registry = m_registry;
        env.fixedStep = 1.0f;
        for (float& c : env.colour) {
            c = 1.0f;
        }
        AnimMatrix_Identity(&env.matrix);
        AnimMatrix_Identity(&env.matrix2);
        layer = {};
        AnimMatrix_Identity(&layer.matrix);
        quad = new CSpriteQuad();
        node.node = quad;
        node.kind = 8;
        node.resources = m_set->m_pCurElement->resources;
        node.speed = 1.0f;
        node.flags = 0;
        m_frozen = false;
        if (textures > 0) {
            quad->m_pTexture = m_set->GetResource(0);
        }
        for (size_t i = 0; i < count; ++i) {
            m_set->SelectModuleEntry(-1, static_cast<uint32_t>(i));
            AnimModuleCreateFn create = m_registry->Find(m_set->m_pCurModule->typeId);
            CAnimModule* m = create ? create(&env, &layer, &node) : nullptr;
            if (m == nullptr) {
                return false;
            }
            if (!m_modules.empty()) {
                m_modules.back()->m_pNext = m;
            }
            m_modules.push_back(m);
        }
        return true;
    }

    // The update pass: the matrix rebuilt from the parent (or the frozen copy), both colours back
    // to the track's, the record's colour bits and (so tests see one update's) the quad's render
    // flags cleared, every module's update pass in order.
    void Update(float dt)
    {
        env.step = dt;
        matrix = m_frozen ? m_frozenMatrix : parent;
        if (quad) {
            for (int i = 0; i < 4; ++i) {
                quad->m_colour[i] = quad->m_colour2[i] = env.colour[i];
            }
            quad->m_renderFlags = 0;
        }
        node.flags &= static_cast<uint16_t>(~0x3u);
        for (CAnimModule* m : m_modules) {
            m->RunUpdate(&matrix, Step(dt));
        }
        if ((node.flags & ANIMNODE_FROZEN) && !m_frozen) {
            m_frozen = true;
            m_frozenMatrix = parent;
        }
        if (quad) {
            quad->m_matrix = matrix;
        }
    }
    void Draw(float dt)
    {
        for (CAnimModule* m : m_modules) {
            if (m->m_state & ANIMMOD_HAS_DRAW) {
                m->RunDraw(&matrix, Step(dt));
            }
        }
    }
    // The step: inputs reset, module clocks and the layer clock advanced.
    void Advance(float dt)
    {
        for (CAnimModule* m : m_modules) {
            m->OnPreUpdate();
            m->m_time += Step(dt);
        }
        layer.clock += dt;
    }
    // One frame; the node first draws (and forgets) what modules queued for it last frame, so
    // after it the queue holds this frame's batches.
    void Frame(float dt = 1.0f)
    {
        if (quad) {
            quad->Draw(0);
        }
        Update(dt);
        Draw(dt);
        Advance(dt);
    }
    void Frames(int n, float dt = 1.0f)
    {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }
    // Clocks moved on without playing (a late entry).
    void Skip(float frames)
    {
        for (CAnimModule* m : m_modules) {
            m->m_time += frames;
        }
        layer.clock += frames;
    }
    void Event(int32_t id, uint32_t a, uint32_t b)
    {
        for (CAnimModule* m : m_modules) {
            m->DispatchEvent(id, a, b);
        }
    }

    // The first batch queued on the quad when it is of that kind, or null.
    const AnimQuadOpData* Queued(uint32_t kind) const
    {
        return quad && quad->m_pHead && quad->m_pHead->kind == kind ? quad->m_pHead->data : nullptr;
    }
    // The records of that batch read as Record (sprite batches carry 48-byte records).
    template <typename Record>
    std::vector<Record> QueuedRecords(uint32_t kind) const
    {
        const AnimQuadOpData* d = Queued(kind);
        if (d == nullptr) {
            return {};
        }
        const auto* r = reinterpret_cast<const Record*>(d->vertices);
        return std::vector<Record>(r, r + d->count);
    }
    // Every batch queued on the quad, in order, with its kind.
    std::vector<std::pair<uint32_t, const AnimQuadOpData*>> QueuedAll() const
    {
        std::vector<std::pair<uint32_t, const AnimQuadOpData*>> out;
        for (const CSpriteQuad::Op* op = quad ? quad->m_pHead : nullptr; op; op = op->next) {
            out.emplace_back(op->kind, op->data);
        }
        return out;
    }

    // Where a test registers module types of its own (receivers, probes) before Load.
    CAnimModuleRegistry* Registry() const { return m_registry; }
    CAnimModule* At(size_t i) const { return i < m_modules.size() ? m_modules[i] : nullptr; }
    size_t Count() const { return m_modules.size(); }

    void Clear()
    {
        for (CAnimModule* m : m_modules) {
            delete m;
        }
        m_modules.clear();
        delete quad;
        quad = nullptr;
        node.node = nullptr;
        delete m_set;
        m_set = nullptr;
        m_image.reset();
        m_chunk.reset();
    }

    AnimMatrix parent;  // the matrix every update starts from
    AnimMatrix matrix;  // the node's working matrix after the last update
    AnimTrackEnv env{}; // the track context the modules see
    AnimLayerArg layer{};
    AnimElementNode node{};
    CSpriteQuad* quad = nullptr;

    // The layer record's attach mode for the next Load.
    uint32_t layerAttachMode = 0;

private:
    float Step(float dt) const { return node.flags & ANIMNODE_OWN_SPEED ? dt * node.speed : dt; }

    AnimRuntimeScope m_runtime;
    CAnimModuleRegistry* m_registry = nullptr;
    CAnimHandlerRegistry* m_handlers = nullptr;
    std::unique_ptr<AnimImage> m_image;
    std::unique_ptr<AnimImage> m_chunk;
    CAnimDataSet* m_set = nullptr;
    std::vector<CAnimModule*> m_modules;
    bool m_frozen = false;
    AnimMatrix m_frozenMatrix;
};
