// prop_testing.h -- fixtures of the string and property-tree tests: a heap of their own, tree outlines
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/heap/vqheap.h"
#include "framework/prop/pnprop.h"

namespace wztest {

// Every string block comes from a heap of the test's own, so a test can count allocations and
// see at the end that no block was left behind.
class OwnHeapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_area.resize(4 << 20);
        m_heap = new VqHeap(m_area.data(), uint32_t(m_area.size()), 16);
        m_old = VqHeapSetCurrent(m_heap);
    }
    void TearDown() override
    {
        VqHeapInfo info;
        VqHeapGetInfo(&info);
        EXPECT_EQ(info.usedCount, 0u) << "string blocks left behind";
        EXPECT_EQ(m_heap->Check(), 1);
        VqHeapSetCurrent(m_old);
        delete m_heap;
    }
    // Serial number the next allocation will get.
    uint64_t NextSerial()
    {
        void* p = VqHeapAlloc(4);
        uint64_t s = VqHeapGetBlockSerial(p);
        VqHeapFree(p);
        return s + 1;
    }

    std::vector<uint8_t> m_area;
    VqHeap* m_heap = nullptr;
    VqHeap* m_old = nullptr;
};

// One-line outline of a node's children: values as i:/r:/s: and their raw text, blank nodes as
// "_", symbols as Name(prop=value ...){children}. Types are read without converting anything.
inline std::string OutlineValue(const PnPropValue& v)
{
    static const char* kTypes[] = {"i:", "r:", "s:"};
    uint32_t t = v.GetType() & ~PNPROP_UNCONVERTED;
    std::string s = t < 3 ? kTypes[t] : "?:";
    return s + v.GetString().GetText();
}

inline std::string Outline(const PnPropNode* node)
{
    std::string out;
    for (const PnPropNode* c = node->GetFirstChild(); c; c = c->GetNext()) {
        if (!out.empty()) {
            out += ' ';
        }
        if (c->GetKind() == PNPROP_VALUE) {
            out += OutlineValue(c->GetValue());
            continue;
        }
        if (c->GetKind() == PNPROP_BLANK) {
            out += '_';
            continue;
        }
        out += c->GetValue().GetString().GetText();
        if (c->GetFirstProperty()) {
            out += '(';
            for (const PnPropEntry* e = c->GetFirstProperty(); e; e = e->next) {
                out += std::string(e->name.GetText()) + "=" + OutlineValue(e->value) + (e->next ? " " : "");
            }
            out += ')';
        }
        if (c->GetFirstChild()) {
            out += '{' + Outline(c) + '}';
        }
    }
    return out;
}

} // namespace wztest
