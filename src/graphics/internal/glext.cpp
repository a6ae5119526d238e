// glext.cpp -- the graphics objects' GL extension entry points, resolved by name once
#include "graphics/internal/glext.h"

#include <GL/glx.h>

namespace hyimpl {

namespace {

// Turns GL function names into typed pointers and keeps them in one constant table shared by its
// callers. The first call of Ext fills the table through Resolve, one lookup per entry, and later
// calls return the same table without asking GLX again.
template <class F>
F Resolve(const char* name)
{
    // GLX returns a generic function pointer, so F must match the real signature of the named
    // function; the cast hides a mismatch from the compiler.
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

} // namespace

const GlExt& Ext()
{
    // Values fill GlExt by position, so this order must follow the struct. Swapping
    // glGenProgramsARB with glGenFramebuffersEXT would still compile, as their signatures are the
    // same.
    static const GlExt table = {
        Resolve<PFNGLGENPROGRAMSARBPROC>("glGenProgramsARB"),
        Resolve<PFNGLBINDPROGRAMARBPROC>("glBindProgramARB"),
        Resolve<PFNGLPROGRAMSTRINGARBPROC>("glProgramStringARB"),
        Resolve<PFNGLDELETEPROGRAMSARBPROC>("glDeleteProgramsARB"),
        Resolve<PFNGLUSEPROGRAMOBJECTARBPROC>("glUseProgramObjectARB"),
        Resolve<PFNGLGETOBJECTPARAMETERIVARBPROC>("glGetObjectParameterivARB"),
        Resolve<PFNGLGETINFOLOGARBPROC>("glGetInfoLogARB"),
        Resolve<PFNGLCOMPRESSEDTEXIMAGE2DPROC>("glCompressedTexImage2D"),
        Resolve<PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC>("glCompressedTexSubImage2D"),
        Resolve<PFNGLCOMPRESSEDTEXIMAGE3DPROC>("glCompressedTexImage3D"),
        Resolve<PFNGLCOMPRESSEDTEXSUBIMAGE3DPROC>("glCompressedTexSubImage3D"),
        Resolve<PFNGLTEXIMAGE3DPROC>("glTexImage3D"),
        Resolve<PFNGLTEXSUBIMAGE3DPROC>("glTexSubImage3D"),
        Resolve<PFNGLGENFRAMEBUFFERSEXTPROC>("glGenFramebuffersEXT"),
        Resolve<PFNGLDELETEFRAMEBUFFERSEXTPROC>("glDeleteFramebuffersEXT"),
        Resolve<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT"),
        Resolve<PFNGLFRAMEBUFFERTEXTURE2DEXTPROC>("glFramebufferTexture2DEXT"),
        Resolve<PFNGLDRAWBUFFERSPROC>("glDrawBuffers"),
        Resolve<PFNGLUNIFORM1IARBPROC>("glUniform1iARB"),
        Resolve<PFNGLUNIFORM1FARBPROC>("glUniform1fARB"),
        Resolve<PFNGLGETTEXTURESUBIMAGEPROC>("glGetTextureSubImage"),
    };
    return table;
}

} // namespace hyimpl
