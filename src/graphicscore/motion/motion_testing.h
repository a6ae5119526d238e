// motion_testing.h -- small node trees and motions built in the tests
#pragma once

#include <vector>

#include "graphicscore/jbmotion.h"

namespace jbtest {

// A model of n nodes: identity inverse binds, unit scale, no skin slots; parents set by Parent().
struct TestModel {
    std::vector<jbNode> nodes;
    jbModel model = {};

    explicit TestModel(int n) : nodes(n)
    {
        for (jbNode& node : nodes) {
            node = {};
            node.skinIndex = node.parent = node.child = node.sibling = -1;
            node.scale = {1, 1, 1};
            jbIdentityMatrix(&node.inverseBind);
        }
        Link();
    }
    jbNode& operator[](int i) { return nodes[i]; }
    TestModel& Parent(int child, int parent)
    {
        nodes[child].parent = static_cast<int16_t>(parent);
        Link();
        return *this;
    }
    // First-child and next-sibling links from the parent links.
    void Link()
    {
        for (jbNode& node : nodes) {
            node.child = node.sibling = -1;
        }
        int lastRoot = -1;
        for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
            int p = nodes[i].parent;
            if (p >= 0) {
                nodes[i].sibling = nodes[p].child;
                nodes[p].child = static_cast<int16_t>(i);
            } else {
                nodes[i].sibling = static_cast<int16_t>(lastRoot);
                lastRoot = i;
            }
        }
        model.nodeCount = static_cast<int32_t>(nodes.size());
        model.nodes = nodes.data();
    }
    const jbModel* operator->() const { return &model; }
    const jbModel* get() const { return &model; }
};

// A motion over a list of channels kept alive with it.
struct TestMotion {
    std::vector<jbMotionChannel> channels;
    jbMotion motion = {};

    TestMotion(uint32_t flags, float start, float end) { motion = {flags, start, end, 0, nullptr}; }
    TestMotion& Add(uint32_t target, uint32_t kind, int index, const void* keys, int count, float start = -1e9f,
                    float end = 1e9f)
    {
        jbMotionChannel ch = {target, kind, index, start, end, start, end, count, 0, keys};
        channels.push_back(ch);
        motion.channelCount = static_cast<int32_t>(channels.size());
        motion.channels = channels.data();
        return *this;
    }
    const jbMotion* get() const { return &motion; }
};

// A play mode that keeps every time inside the wide default ranges as it is.
constexpr uint32_t kFree = kJbPlayClamp;

// One-value keys: a float (F) or an integer (I) at time t.
inline jbKeyF1 F(float t, float v)
{
    jbKeyF1 k;
    k.time = t;
    k.value.f = v;
    return k;
}

inline jbKeyF1 I(float t, int32_t v)
{
    jbKeyF1 k;
    k.time = t;
    k.value.i = v;
    return k;
}

} // namespace jbtest
