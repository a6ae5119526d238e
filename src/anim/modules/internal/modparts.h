// modparts.h -- small parts the types of this folder share: the create function of a factory
// pair, the opening of a type's key list and the key a jump event names
#pragma once

#include <cstdint>

#include "anim/modules/internal/modcommon.h"
#include "host/vqobject.h"

namespace animmod {

// A factory pair's create function for the type with its tag and constructor arguments.
template <typename T, uint32_t Tag, auto... A>
CAnimModule* Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<T>(e, l, n, Tag, A...);
}

// The key list whose scene address is a parameter word.
inline const AnimKeyList* KeyListAt(uint32_t word)
{
    return reinterpret_cast<const AnimKeyList*>(static_cast<uintptr_t>(word));
}

// Checks the type's key list; fewer than `least` whole keys fail the module (false).
inline bool OpenKeys(CAnimModule* m, KeyTable* keys, uint32_t listWord, uint32_t keyBytes, uint32_t least = 1)
{
    keys->Check(m, KeyListAt(listWord), keyBytes);
    if (keys->count < least) {
        m->m_flags |= ANIMOBJ_FAILED;
        return false;
    }
    return true;
}

// The key a jump event names: event 0 the current key's jump, event 1 key `b`; false for none or
// one past the list.
inline bool EventKey(uint32_t a, uint32_t b, const KeySeq& seq, uint32_t count, uint32_t* index)
{
    const int64_t j = a == 0 ? seq.key.jump : a == 1 ? static_cast<int32_t>(b) : -1;
    if (j < 0 || j >= static_cast<int64_t>(count)) {
        return false;
    }
    *index = static_cast<uint32_t>(j);
    return true;
}

} // namespace animmod
