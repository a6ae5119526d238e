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

// The object manager of a fixture that makes graphics objects without the graphics start-up
// (draw layers, text textures ...). Objects made while no manager exists are never freed, by the
// rules of the manager; with one, what was released is deleted when the scope ends. A manager
// that already exists is kept, and left alone at the end.
class ObjectManagerScope {
public:
    ObjectManagerScope() : m_own(HyObjManagerCreate(nullptr) == 1) {}
    ~ObjectManagerScope()
    {
        if (m_own) HyObjManagerDestroy();
    }
    ObjectManagerScope(const ObjectManagerScope&) = delete;
    ObjectManagerScope& operator=(const ObjectManagerScope&) = delete;

private:
    bool m_own;
};

} // namespace hytest
