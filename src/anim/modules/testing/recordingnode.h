// recordingnode.h -- a quad node that records what texture modules ask of it (attached textures,
// image indices, texture rectangles and offsets, offsets added through the object seam), for
// tests of the animator family; header-only
#pragma once

#include <string>
#include <vector>

#include "anim/core/spritequad.h"
#include "anim/modules/internal/objectseam.h"

class CRecordingNode : public CSpriteQuad {
public:
    struct Call {
        std::string op; // "attach", "image", "rect", "offset", "add"
        const CAnimResource* texture;
        int32_t index; // image index, or the layer
        float a, b, c, d;
    };

    CRecordingNode()
    {
        s_current = this;
        static const AnimModObjectSeam seam = {Add, Images};
        AnimModSeam_Set(&seam);
    }
    ~CRecordingNode() override
    {
        AnimModSeam_Set(nullptr);
        s_current = nullptr;
    }

    int32_t AttachResource(CAnimResource* texture) override
    {
        calls.push_back({"attach", texture, 0, 0, 0, 0, 0});
        return CSpriteQuad::AttachResource(texture);
    }
    void SetTextureIndex(int32_t i) override
    {
        calls.push_back({"image", nullptr, i, 0, 0, 0, 0});
        CSpriteQuad::SetTextureIndex(i);
    }
    void SetUV(uint32_t layer, float l, float t, float r, float b) override
    {
        calls.push_back({"rect", nullptr, static_cast<int32_t>(layer), l, t, r, b});
    }
    void SetUVOffset(uint32_t layer, float u, float v) override
    {
        calls.push_back({"offset", nullptr, static_cast<int32_t>(layer), u, v, 0, 0});
    }

    // The last call of an operation, or null.
    const Call* Last(const std::string& op) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->op == op) {
                return &*it;
            }
        }
        return nullptr;
    }

    std::vector<Call> calls;
    uint32_t imagesPerTexture = 1;

private:
    static void Add(CSpriteBase*, uint32_t layer, float du, float dv)
    {
        if (s_current) {
            s_current->calls.push_back({"add", nullptr, static_cast<int32_t>(layer), du, dv, 0, 0});
        }
    }
    static uint32_t Images(const CAnimResource* texture)
    {
        return texture && s_current ? s_current->imagesPerTexture : 0;
    }
    static inline CRecordingNode* s_current = nullptr;
};
