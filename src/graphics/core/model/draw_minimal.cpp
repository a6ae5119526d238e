// draw_minimal.cpp -- the least of the mesh debug display, processor-skinned drawing and tuple-mesh
// drawing that the draw loops call
#include "graphics/core/internal/gl.h"
#include "graphics/core/jbmesh.h"

using jbimpl::Gl;

// Minimal: the normal and tangent-frame lines come with the mesh debug display.
void jbDrawMeshNormals(const jbMeshEntry*, const jbPrimSetEntry*, const jbMatrix*, uint32_t, uint32_t) {}
