// gl.h -- the GL entry points the graphics core calls, resolved once through glXGetProcAddressARB
//
// Every GL call of the graphics core goes through this table: the entry points above OpenGL 1.1
// are not linked directly, and one table lets a test put a recording wrapper in front of every
// call. Members carry the GL names; they live in a struct, so they never clash with libGL's own
// symbols. Only .cpp files of the graphics core include this header.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
// Has to come before both GL includes, because glext.h declares the function prototypes only while
// this macro is defined. GlProcs takes each member's type from such a prototype, so without it
// names such as glBindBuffer or glCreateShaderObjectARB would be undeclared and the struct would
// not compile. The headers have their own include guards: a source file that pulls in the GL
// headers earlier without the macro gets no prototypes from the includes below either. The #ifndef
// lets a build that already defines the macro pass without a redefinition.
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

// X(name): one entry point; its type is the prototype that the GL headers declare.
#define JB_GL_PROCS(X)                                                                                                 \
    X(glGetString)                                                                                                     \
    X(glGetIntegerv)                                                                                                   \
    X(glGetFloatv)                                                                                                     \
    X(glGetError)                                                                                                      \
    X(glEnable)                                                                                                        \
    X(glDisable)                                                                                                       \
    X(glMatrixMode)                                                                                                    \
    X(glLoadMatrixf)                                                                                                   \
    X(glLoadIdentity)                                                                                                  \
    X(glMultMatrixf)                                                                                                   \
    X(glPushMatrix)                                                                                                    \
    X(glPopMatrix)                                                                                                     \
    X(glOrtho)                                                                                                         \
    X(glTranslatef)                                                                                                    \
    X(glScalef)                                                                                                        \
    X(glFogi)                                                                                                          \
    X(glFogf)                                                                                                          \
    X(glFogfv)                                                                                                         \
    X(glLightfv)                                                                                                       \
    X(glLightf)                                                                                                        \
    X(glLightModelfv)                                                                                                  \
    X(glLightModeli)                                                                                                   \
    X(glStencilFunc)                                                                                                   \
    X(glStencilOp)                                                                                                     \
    X(glCullFace)                                                                                                      \
    X(glDepthMask)                                                                                                     \
    X(glDepthFunc)                                                                                                     \
    X(glColorMask)                                                                                                     \
    X(glBlendFunc)                                                                                                     \
    X(glLogicOp)                                                                                                       \
    X(glAlphaFunc)                                                                                                     \
    X(glColorMaterial)                                                                                                 \
    X(glMaterialfv)                                                                                                    \
    X(glMaterialf)                                                                                                     \
    X(glColor3f)                                                                                                       \
    X(glColor3fv)                                                                                                      \
    X(glColor4f)                                                                                                       \
    X(glColor4fv)                                                                                                      \
    X(glColor4ub)                                                                                                      \
    X(glNormal3f)                                                                                                      \
    X(glNormal3fv)                                                                                                     \
    X(glShadeModel)                                                                                                    \
    X(glPolygonMode)                                                                                                   \
    X(glBegin)                                                                                                         \
    X(glEnd)                                                                                                           \
    X(glVertex3f)                                                                                                      \
    X(glVertex3fv)                                                                                                     \
    X(glTexCoord2f)                                                                                                    \
    X(glTexCoord2fv)                                                                                                   \
    X(glArrayElement)                                                                                                  \
    X(glDrawElements)                                                                                                  \
    X(glEnableClientState)                                                                                             \
    X(glDisableClientState)                                                                                            \
    X(glVertexPointer)                                                                                                 \
    X(glNormalPointer)                                                                                                 \
    X(glColorPointer)                                                                                                  \
    X(glTexCoordPointer)                                                                                               \
    X(glBindTexture)                                                                                                   \
    X(glGenTextures)                                                                                                   \
    X(glDeleteTextures)                                                                                                \
    X(glTexImage2D)                                                                                                    \
    X(glPixelMapfv)                                                                                                    \
    X(glPixelTransferi)                                                                                                \
    X(glPushAttrib)                                                                                                    \
    X(glPopAttrib)                                                                                                     \
    X(glTexParameteri)                                                                                                 \
    X(glTexParameterf)                                                                                                 \
    X(glTexParameterfv)                                                                                                \
    X(glTexEnvi)                                                                                                       \
    X(glTexEnvf)                                                                                                       \
    X(glTexEnvfv)                                                                                                      \
    X(glTexGeni)                                                                                                       \
    X(glTexGenfv)                                                                                                      \
    X(glActiveTexture)                                                                                                 \
    X(glClientActiveTexture)                                                                                           \
    X(glBlendColor)                                                                                                    \
    X(glBlendEquation)                                                                                                 \
    X(glBlendFuncSeparate)                                                                                             \
    X(glSecondaryColor3f)                                                                                              \
    X(glSecondaryColor3fv)                                                                                             \
    X(glSecondaryColorPointer)                                                                                         \
    X(glMultiDrawElements)                                                                                             \
    X(glBindBuffer)                                                                                                    \
    X(glMapBuffer)                                                                                                     \
    X(glUnmapBuffer)                                                                                                   \
    X(glLockArraysEXT)                                                                                                 \
    X(glUnlockArraysEXT)                                                                                               \
    X(glVertexAttribPointerARB)                                                                                        \
    X(glEnableVertexAttribArrayARB)                                                                                    \
    X(glDisableVertexAttribArrayARB)                                                                                   \
    X(glVertexAttrib3fARB)                                                                                             \
    X(glBindProgramARB)                                                                                                \
    X(glDeleteProgramsARB)                                                                                             \
    X(glProgramLocalParameter4fARB)                                                                                    \
    X(glProgramLocalParameter4fvARB)                                                                                   \
    X(glCreateShaderObjectARB)                                                                                         \
    X(glShaderSourceARB)                                                                                               \
    X(glCompileShaderARB)                                                                                              \
    X(glCreateProgramObjectARB)                                                                                        \
    X(glAttachObjectARB)                                                                                               \
    X(glDetachObjectARB)                                                                                               \
    X(glGetAttachedObjectsARB)                                                                                         \
    X(glLinkProgramARB)                                                                                                \
    X(glUseProgramObjectARB)                                                                                           \
    X(glDeleteObjectARB)                                                                                               \
    X(glGetObjectParameterivARB)                                                                                       \
    X(glGetInfoLogARB)                                                                                                 \
    X(glGetUniformLocationARB)                                                                                         \
    X(glBindAttribLocationARB)                                                                                         \
    X(glUniform1iARB)                                                                                                  \
    X(glUniform1fARB)                                                                                                  \
    X(glUniform1fvARB)                                                                                                 \
    X(glUniform3fvARB)                                                                                                 \
    X(glUniform4fvARB)                                                                                                 \
    X(glUniformMatrix3fvARB)                                                                                           \
    X(glUniformMatrix4fvARB)                                                                                           \
    X(glGenBuffers)                                                                                                    \
    X(glDeleteBuffers)                                                                                                 \
    X(glBufferData)                                                                                                    \
    X(glVertexAttrib3fvARB)                                                                                            \
    X(glMultiTexCoord2fv)                                                                                              \
    X(glFrontFace)

namespace jbimpl {

// Holds one function pointer for each name in JB_GL_PROCS, in list order, and nothing else. The
// members have no initialisers, so a plain local GlProcs starts with indeterminate pointers;
// value-initialise it, as in GlProcs p{}, when null is wanted. Because an unresolved name stays
// null in the shared table, code that uses an optional entry point must test the member before
// calling through it. Gl() hands the table out by non-const reference, so assigning to a member
// redirects every later call made through it. Adding or moving a name changes the layout, so
// everything that includes this header must be rebuilt together.
struct GlProcs {
// Turns X(glEnable) into "decltype(&::glEnable) glEnable;", a pointer with the exact parameters,
// return type and calling convention of the GL prototype, so no signature is written by hand. The
// leading :: picks the global function; without it the name would also mean the member being
// declared, which C++ does not allow. The operand of decltype is never evaluated, so naming a
// function here creates no link dependency on it, which matters for entry points that libGL may
// not export. A misspelt or undeclared name stops the build at this point.
#define JB_GL_MEMBER(name) decltype(&::name) name;
    // Expands the list once, giving one member per entry; the semicolons come from the macro, so
    // none follows here. The list takes its macro as a parameter, so another expansion, such as
    // one that makes each name a string, covers the same names in the same order and cannot drift
    // from the struct. To add an entry point, add one X(name) line to the list. Each line but the
    // last needs its trailing backslash, so a name put after glFrontFace needs one added to the
    // glFrontFace line, or the list ends there and the new line becomes stray code.
    JB_GL_PROCS(JB_GL_MEMBER)
#undef JB_GL_MEMBER
};

// The table, resolved on first use. A name that does not resolve is logged once and left null.
GlProcs& Gl();

} // namespace jbimpl
