// objects_testing.h -- the graphics objects' systems a test brings up around its GL context: the
// object manager, the texture system and the environments, and their release in reverse
#pragma once

#include "graphics/objects/hybase.h"
#include "graphics/objects/hyenv.h"
#include "graphics/objects/hytexunit.h"

namespace hytest {

inline void StartObjects()
{
    HyObjManagerCreate(nullptr);
    HyTexSystemCreate(nullptr);
    HyEnvInit();
}

inline void StopObjects()
{
    HyEnvFinal();
    HyTexSystemDestroy();
    HyObjManagerDestroy();
}

} // namespace hytest

namespace hytest {

// One of the graphics systems for the life of the scope: made when none exists, destroyed at the
// end only then (one that already existed is kept and left alone).
template <int32_t (*Create)(VqHeap*), int32_t (*Destroy)()>
class SystemScope {
public:
    SystemScope() : m_own(Create(nullptr) == 1) {}
    ~SystemScope()
    {
        if (m_own) Destroy();
    }
    SystemScope(const SystemScope&) = delete;
    SystemScope& operator=(const SystemScope&) = delete;

private:
    bool m_own;
};

// The object manager of a fixture that makes graphics objects without the graphics start-up
// (draw layers, text textures ...). Objects made while no manager exists are never freed, by the
// rules of the manager; with one, what was released is deleted when the scope ends.
using ObjectManagerScope = SystemScope<HyObjManagerCreate, HyObjManagerDestroy>;
// The texture system (textures made from pictures get their units, so their sizes can be read).
// Made before the objects it serves.
using TextureSystemScope = SystemScope<HyTexSystemCreate, HyTexSystemDestroy>;

} // namespace hytest
