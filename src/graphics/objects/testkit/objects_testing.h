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
