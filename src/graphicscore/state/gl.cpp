// gl.cpp -- resolves the graphics core's GL entry points once, by name
#include "graphicscore/internal/gl.h"

#include <GL/glx.h>

#include "graphicscore/jberror.h"

namespace jbimpl {

namespace {

template <typename F>
void Resolve(F* slot, const char* name)
{
    *slot = reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
    if (!*slot) {
        jbPrintMessage("graphics core: GL entry point %s is missing\n", name);
    }
}

GlProcs Load()
{
    GlProcs procs{};
#define JB_GL_RESOLVE(name) Resolve(&procs.name, #name);
    JB_GL_PROCS(JB_GL_RESOLVE)
#undef JB_GL_RESOLVE
    return procs;
}

} // namespace

GlProcs& Gl()
{
    static GlProcs procs = Load();
    return procs;
}

} // namespace jbimpl
