// drawlayer_digest.cpp -- the digest of everything the layers are about to draw: two frames with the
// same digest draw the same picture, so the second need not be drawn. Only what it can read whole
// counts: a queued track or model, whose drawing reads state elsewhere, leaves it untold.
#include <cstring>

#include "anim/core/layerroot.h"
#include "anim/core/track.h"
#include "graphics/hyapplication.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprim.h"
#include "graphics/hyprimnode.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexunit.h"
#include "render/layers/drawlayer.h"
#include "render/renderlinks.h"

namespace {

// 64-bit FNV-1a over words: cheap next to drawing, and a chance collision is out of reach.
class Digest {
public:
    void Add(const void* data, size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; p += 8, bytes -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Mix(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, bytes);
        Mix(tail ^ (uint64_t(bytes) << 56));
    }
    template <class T>
    void Add(const T& value)
    {
        Add(&value, sizeof value);
    }
    // A block by address: its contents, or only that there is none.
    template <class T>
    void AddBlock(const T* block, size_t count = 1)
    {
        Add(block != nullptr ? uint32_t(count) : 0u);
        if (block != nullptr) {
            Add(block, sizeof(T) * count);
        }
    }
    uint64_t Value() const { return m_h; }

private:
    void Mix(uint64_t w)
    {
        m_h ^= w;
        m_h *= 1099511628211ull;
        m_h ^= m_h >> 29;
    }
    uint64_t m_h = 1469598103934665603ull;
};

void AddUnit(Digest& d, const HyTexUnit* unit) { d.AddBlock(unit); }

void AddSettings(Digest& d, const HyPrimSettings& s)
{
    AddUnit(d, s.texture);
    for (const HyTexUnit* stage : s.stageTextures) {
        AddUnit(d, stage);
    }
}

// The camera the environment projects with: its object, its node and a record of its own.
void AddCamera(Digest& d, const HyCamera* camera)
{
    d.AddBlock(camera);
    if (camera == nullptr) {
        return;
    }
    const HyCameraNode* node = camera->GetNode();
    d.AddBlock(node);
    if (node != nullptr && node->m_pRecord != &node->m_own) {
        d.AddBlock(node->m_pRecord);
    }
    d.AddBlock(camera->GetViewMatrix());
}

// What one environment draws: its own fields, what they point at, every queued record with its
// render state, lights and uniforms. Vertices and the records' settings live in the frame's areas.
bool AddEnv(Digest& d, HyEnv* env)
{
    // All of its fields but the count of its render-state copies, which grows every frame.
    const auto* bytes = reinterpret_cast<const unsigned char*>(env);
    const size_t count = size_t(reinterpret_cast<const unsigned char*>(&env->m_iUniqueCount) - bytes);
    d.Add(bytes, count);
    d.Add(bytes + count + sizeof env->m_iUniqueCount, sizeof(HyEnv) - count - sizeof env->m_iUniqueCount);
    AddCamera(d, env->GetCamera());
    d.AddBlock(env->m_pProjection);
    d.AddBlock(env->GetScreen());
    d.AddBlock(env->m_pSceneCamera);
    d.AddBlock(env->GetAttr());
    d.AddBlock(env->GetLight());
    d.AddBlock(env->GetUniforms(), size_t(env->GetUniformCount()));
    for (int32_t i = 0; i < env->GetPrimitiveCount(); i++) {
        const HyPrimNode* p = env->GetPrimitive(i);
        d.Add(p, sizeof(HyPrimNode));
        d.AddBlock(p->ModelMatrix());
        d.AddBlock(p->m_pAttr);
        d.AddBlock(p->m_pLights);
        d.AddBlock(static_cast<const HyUniform*>(p->m_pUniforms), size_t(env->GetUniformCount()));
        if (p->m_kind == 5) {
            // A track draws from its own state: only an emptied cell or a track that draws nothing
            // (not started, ended) is told.
            const auto* cell = static_cast<CAnimTrack* const*>(p->m_userData);
            if (cell != nullptr && *cell != nullptr && (*cell)->DrawsNothing() == 0) {
                return false;
            }
        } else if (HyPrimIsRecordNode(p)) {
            const auto* rec = static_cast<const HyPrimRecord*>(p->m_userData);
            if (rec != nullptr) {
                AddSettings(d, rec->settings);
                for (const HyPrimChunk* c = rec->first; c != nullptr; c = c->next) {
                    AddSettings(d, c->settings);
                }
            }
        } else if (p->m_drawCallback != nullptr) {
            return false; // a model's records: its instances' state is not here
        }
    }
    return true;
}

bool Samples(const HyPrimSettings& s, const HyTexUnit* colour, const HyTexUnit* depth)
{
    const auto is = [&](const HyTexUnit* u) { return u != nullptr && (u == colour || u == depth); };
    if (is(s.texture)) {
        return true;
    }
    for (const HyTexUnit* stage : s.stageTextures) {
        if (is(stage)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool CDrawLayerMgr::ScreenTargetSeen() const
{
    if (HasPrimitives(DRAWLAYER_SCREEN)) {
        return true;
    }
    const HyTexUnit* colour = m_colour[DRAWLAYER_SCREEN] != nullptr ? m_colour[DRAWLAYER_SCREEN]->GetUnit() : nullptr;
    const HyTexUnit* depth = m_depth[DRAWLAYER_SCREEN] != nullptr ? m_depth[DRAWLAYER_SCREEN]->GetUnit() : nullptr;
    if (colour == nullptr && depth == nullptr) {
        return false;
    }
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; layer++) {
        const HyEnv* env = m_envs[layer];
        if (env == nullptr || layer == DRAWLAYER_SCREEN_FIRST || layer == DRAWLAYER_SCREEN_SECOND) {
            continue;
        }
        for (int32_t i = 0; i < env->GetPrimitiveCount(); i++) {
            const HyPrimNode* p = env->GetPrimitive(i);
            if (p->m_kind == 5 || !HyPrimIsRecordNode(p)) {
                continue; // the screen target is no registered texture: tracks and models cannot name it
            }
            const auto* rec = static_cast<const HyPrimRecord*>(p->m_userData);
            if (rec == nullptr) {
                continue;
            }
            if (Samples(rec->settings, colour, depth)) {
                return true;
            }
            for (const HyPrimChunk* c = rec->first; c != nullptr; c = c->next) {
                if (Samples(c->settings, colour, depth)) {
                    return true;
                }
            }
        }
    }
    return false;
}

int32_t CDrawLayerMgr::Digest(uint64_t* out)
{
    ::Digest d;
    d.Add(m_iMode);
    d.Add(m_iCurrent);
    d.Add(m_colour);
    d.Add(m_depth);
    d.Add(m_frameBuffer);
    d.Add(m_renderThrough);
    d.Add(m_direct);
    const bool screenSeen = ScreenTargetSeen();
    d.Add(screenSeen);
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; layer++) {
        HyEnv* env = m_envs[layer];
        const bool unseen = !screenSeen && (layer == DRAWLAYER_SCREEN_FIRST || layer == DRAWLAYER_SCREEN_SECOND);
        const int32_t ready = env != nullptr && !unseen ? IsReady(layer) : 0;
        d.Add(ready);
        if (ready == 0) {
            continue;
        }
        // A scene camera moved since it was read moves the layer's camera when it renders.
        const CAnimLayerRoot* root = m_roots[layer];
        if (root != nullptr && root->m_pCamera != nullptr && root->m_pCamera->m_changed != 0) {
            return 0;
        }
        if (!AddEnv(d, env)) {
            return 0;
        }
    }
    uint32_t bytes = 0;
    const void* area = HyFrameUsed(&bytes);
    d.Add(area, area != nullptr ? bytes : 0);
    area = HyStreamUsed(&bytes);
    d.Add(area, area != nullptr ? bytes : 0);
    float clear[4];
    HyGetClearColor(clear);
    d.Add(clear);
    d.Add(DrawLayer_ScreenSize);
    int32_t size[2] = {};
    RenderLink_GetScreenSize(&size[0], &size[1]);
    d.Add(size);
    *out = d.Value();
    return 1;
}

int32_t DrawLayer_PictureDigest(uint64_t* digest)
{
    CDrawLayerMgr* mgr = DrawLayer_GetMgr();
    return mgr != nullptr ? mgr->Digest(digest) : 0;
}
