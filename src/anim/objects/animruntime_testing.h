// animruntime_testing.h -- the runtime's node types and track draw registered as the program's
// start-up has them, for as long as the scope lives (tests only)
#pragma once

#include "anim/core/registry.h"
#include "anim/objects/animruntime.h"

namespace animtest {

class RuntimeTypes {
public:
    RuntimeTypes() { AnimRuntime_RegisterTypes(m_handlers, m_nodes); }
    ~RuntimeTypes()
    {
        AnimRuntime_UnregisterTypes();
        delete m_nodes;
        delete m_handlers;
    }
    RuntimeTypes(const RuntimeTypes&) = delete;
    RuntimeTypes& operator=(const RuntimeTypes&) = delete;

private:
    CAnimHandlerRegistry* m_handlers = new CAnimHandlerRegistry();
    CAnimNodeRegistry* m_nodes = new CAnimNodeRegistry(4096);
};

} // namespace animtest
