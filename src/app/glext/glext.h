// glext.h -- the OpenGL entry points above OpenGL 1.1 and GLX 1.3, resolved once at start-up
//
// Every such entry point is a process-wide pointer in namespace wzgl bearing the entry point's
// own name and registry signature: callers write wzgl::glActiveTexture(GL_TEXTURE1). The
// namespace keeps the pointers apart from the functions libGL itself exports under the same
// names. They start null and are written only by GlExt_Load; an unresolved one stays null.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// Entry points no registry header declares (NVIDIA element arrays, two-sided stencil and the
// instanced-array extension) and the GLX swap control, declared here so that this header does
// not pull in Xlib.
typedef void (*PFNGLELEMENTPOINTERNVPROC)(GLenum type, const void* pointer);
typedef void (*PFNGLDRAWELEMENTARRAYNVPROC)(GLenum mode, GLint first, GLsizei count);
typedef void (*PFNGLDRAWRANGEELEMENTARRAYNVPROC)(GLenum mode, GLuint start, GLuint end, GLint first, GLsizei count);
typedef void (*PFNGLMULTIDRAWELEMENTARRAYNVPROC)(GLenum mode, const GLint* first, const GLsizei* count,
                                                 GLsizei primcount);
typedef void (*PFNGLMULTIDRAWRANGEELEMENTARRAYNVPROC)(GLenum mode, GLuint start, GLuint end, const GLint* first,
                                                      const GLsizei* count, GLsizei primcount);
typedef void (*PFNGLACTIVESTENCILFACENVPROC)(GLenum face);
typedef void (*PFNGLVERTEXATTRIBDIVISORNVXPROC)(GLuint index, GLuint divisor);
typedef void (*PFNGLDRAWARRAYSINSTANCEDNVXPROC)(GLenum mode, GLint first, GLsizei count, GLsizei instances);
typedef void (*PFNGLMULTIDRAWARRAYSINSTANCEDNVXPROC)(GLenum mode, const GLint* first, const GLsizei* count,
                                                     GLsizei primcount, GLsizei instances);
typedef void (*PFNGLDRAWELEMENTSINSTANCEDNVXPROC)(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                                  GLsizei instances);
typedef void (*PFNGLMULTIDRAWELEMENTSINSTANCEDNVXPROC)(GLenum mode, const GLsizei* count, GLenum type,
                                                       const void* const* indices, GLsizei primcount,
                                                       GLsizei instances);
typedef int (*PFNGLXSWAPINTERVALSGIPROC)(int interval);

namespace wzgl {
#define GLEXT_FAMILY(name)
#define GLEXT_ENTRY(type, name) extern type name;
#include "app/glext/glext_entries.inc"
#undef GLEXT_ENTRY
#undef GLEXT_FAMILY
} // namespace wzgl

// Stores the warn-missing switch and resolves every entry point in table order. main calls it
// once, with 0, after the GL context exists.
void GlExt_Load(int warnMissing);
// What the resolver gives for the name; null. With the warn-missing switch set, a null first
// writes "WARNING: <name>: 0 address." to standard error.
void* GlExt_GetProc(const char* name);

// The resolver behind GlExt_GetProc (glXGetProcAddressARB unless replaced); returns the old one.
using GlExtResolver = void* (*)(const char* name);
GlExtResolver GlExt_SetResolver(GlExtResolver resolver);

// The loader's table, for inspection: the families in order with their first position.
struct GlExtFamily {
    const char* name;
    int first; // position of the family's first name, from 1
    int count;
};
int GlExt_GetFamilyCount();
const GlExtFamily* GlExt_GetFamily(int index);
int GlExt_GetEntryCount();
const char* GlExt_GetEntryName(int index);
