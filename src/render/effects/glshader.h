// glshader.h -- the ARB shader-object entry points the rendering support calls, resolved by name
// once (the GL library does not export them); only src/render's .cpp files include this
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

struct RenderGlShader {
    PFNGLCREATEPROGRAMOBJECTARBPROC createProgram;
    PFNGLCREATESHADEROBJECTARBPROC createShader;
    PFNGLSHADERSOURCEARBPROC shaderSource;
    PFNGLCOMPILESHADERARBPROC compileShader;
    PFNGLGETOBJECTPARAMETERIVARBPROC getParameter;
    PFNGLGETINFOLOGARBPROC getInfoLog;
    PFNGLATTACHOBJECTARBPROC attach;
    PFNGLDETACHOBJECTARBPROC detach;
    PFNGLDELETEOBJECTARBPROC deleteObject;
    PFNGLLINKPROGRAMARBPROC linkProgram;
};
const RenderGlShader& Render_GlShader();
