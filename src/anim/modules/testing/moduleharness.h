// moduleharness.h -- plays one quad node's module chain frame by frame, the way a node instance
// of a layer does, over a scene the writer of tools/anim builds: a track context, a layer argument
// with its clock, the node record and its CSpriteQuad. Tests and the fuzz target of the module
// types share it (header-only: the writer sits above the runtime library).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "tools/anim/animwriter.h"

class AnimModuleHarness {
public:
    explicit AnimModuleHarness(uint32_t runtimeBytes = 4u << 20) : m_runtime(runtimeBytes)
    {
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
    bool Load(std::vector<AnimModuleDesc> modules)
    {
        Clear();
        const size_t count = modules.size();
        AnimDataDesc d;
        d.scenes = {AnimDesc_Scene(
            0.0f, -1.0f, {AnimDesc_Layer(1, 0x001, {AnimDesc_Node(1, 8, {AnimDesc_Motion(-1, std::move(modules))})})})};
        m_image = std::make_unique<AnimImage>(AnimScene_Build(d));
        m_set = new CAnimDataSet(m_image->Data(), m_image->Size());
        if (m_set == nullptr || !m_set->SelectLayer(0) || !m_set->SelectElement(0)) {
            return false;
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
        node.resources = nullptr;
        node.speed = 1.0f;
        node.flags = 0;
        m_frozen = false;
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
    // to the track's, the record's colour bits cleared, every module's update pass in order.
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
    void Frame(float dt = 1.0f)
    {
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
    }

    AnimMatrix parent;  // the matrix every update starts from
    AnimMatrix matrix;  // the node's working matrix after the last update
    AnimTrackEnv env{}; // the track context the modules see
    AnimLayerArg layer{};
    AnimElementNode node{};
    CSpriteQuad* quad = nullptr;

private:
    float Step(float dt) const { return node.flags & ANIMNODE_OWN_SPEED ? dt * node.speed : dt; }

    AnimRuntimeScope m_runtime;
    CAnimModuleRegistry* m_registry = nullptr;
    std::unique_ptr<AnimImage> m_image;
    CAnimDataSet* m_set = nullptr;
    std::vector<CAnimModule*> m_modules;
    bool m_frozen = false;
    AnimMatrix m_frozenMatrix;
};
