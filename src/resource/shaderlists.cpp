// shaderlists.cpp -- the fixed shader parameter lists
#include "resource/shaderlists.h"

namespace {

// Serves constant parameter lists by pointer and remembers which one is current. The tables last
// for the whole program, so callers may keep the pointers without owning them. Readers find the
// end by the closing -1 pair, which each table must keep.
constexpr int32_t kShaded = 0x10000;

// The default list: (0, 0) ... (0, 18), then (0x10000, 0) ... (0x10000, 18).
constexpr int32_t kDefault[] = {0,       0,  0,       2,  0,       4,  0,       6,  0,       8,  0,       10,
                                0,       12, 0,       14, 0,       16, 0,       18, kShaded, 0,  kShaded, 2,
                                kShaded, 4,  kShaded, 6,  kShaded, 8,  kShaded, 10, kShaded, 12, kShaded, 14,
                                kShaded, 16, kShaded, 18, -1,      -1};
constexpr int32_t kList01[] = {kShaded, 0,  kShaded, 2,  kShaded, 4,  kShaded, 6,  kShaded, 8, kShaded, 10,
                               kShaded, 12, kShaded, 14, kShaded, 16, kShaded, 18, -1,      -1};
// Twice the ten pairs, the last one's second word 0x80012.
constexpr int32_t kList2[] = {kShaded, 0,  kShaded, 2,       kShaded, 4,  kShaded, 6,  kShaded, 8,  kShaded, 10,
                              kShaded, 12, kShaded, 14,      kShaded, 16, kShaded, 18, kShaded, 0,  kShaded, 2,
                              kShaded, 4,  kShaded, 6,       kShaded, 8,  kShaded, 10, kShaded, 12, kShaded, 14,
                              kShaded, 16, kShaded, 0x80012, -1,      -1};

const int32_t* g_current = nullptr;

} // namespace

const int32_t* ShaderMgr_GetParamList(int32_t index)
{
    // Indexes 0 and 1 share one table, so their pointers compare equal.
    switch (index) {
    case 0:
    case 1: return kList01;
    case 2: return kList2;
    default: return nullptr;
    }
}

const int32_t* ShaderMgr_GetDefaultParamList() { return kDefault; }

void ShaderMgr_SetCurrentParamList(const int32_t* list)
{
    // Null is ignored, so a failed lookup such as index 3 leaves the previous list current, and a
    // list once set can be replaced but not cleared.
    if (list != nullptr) {
        g_current = list;
    }
}

const int32_t* ShaderMgr_GetCurrentParamList() { return g_current; }
