// glshader.cpp -- the ARB shader-object entry points, resolved once
#include "render/effects/glshader.h"

#include <GL/glx.h>

namespace {
// Looks up shader-object functions by name through GLX and hands out one shared table of typed
// pointers.
template <class F>
F Resolve(const char* name)
{
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}
} // namespace

const RenderGlShader& Render_GlShader()
{
    // Filled on the first call and kept from then on. The initialisers are positional, so their
    // order must match the fields of RenderGlShader; swapping two would call a function through
    // the wrong signature.
    static const RenderGlShader table = {
        Resolve<PFNGLCREATEPROGRAMOBJECTARBPROC>("glCreateProgramObjectARB"),
        Resolve<PFNGLCREATESHADEROBJECTARBPROC>("glCreateShaderObjectARB"),
        Resolve<PFNGLSHADERSOURCEARBPROC>("glShaderSourceARB"),
        Resolve<PFNGLCOMPILESHADERARBPROC>("glCompileShaderARB"),
        Resolve<PFNGLGETOBJECTPARAMETERIVARBPROC>("glGetObjectParameterivARB"),
        Resolve<PFNGLGETINFOLOGARBPROC>("glGetInfoLogARB"),
        Resolve<PFNGLATTACHOBJECTARBPROC>("glAttachObjectARB"),
        Resolve<PFNGLDETACHOBJECTARBPROC>("glDetachObjectARB"),
        Resolve<PFNGLDELETEOBJECTARBPROC>("glDeleteObjectARB"),
        Resolve<PFNGLLINKPROGRAMARBPROC>("glLinkProgramARB"),
    };
    return table;
}
