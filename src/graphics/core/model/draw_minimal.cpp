// draw_minimal.cpp -- the least of the mesh debug display, processor-skinned drawing and tuple-mesh
// drawing that the draw loops call
#include "graphics/core/internal/gl.h"
#include "graphics/core/jbmesh.h"

using jbimpl::Gl;

// Minimal: the normal and tangent-frame lines come with the mesh debug display.
void jbDrawMeshNormals(const jbMeshEntry*, const jbPrimSetEntry*, const jbMatrix*, uint32_t, uint32_t) {}
// Minimal: as above.
void jbDrawTupleMeshNormals(const jbMeshEntry*, const jbPrimSetEntry*, const jbMatrix*) {}
// Minimal: tuple meshes in immediate mode come with their own part; nothing is drawn yet.
void jbDrawTupleMesh(const jbMeshEntry*, const jbPrimSetEntry*, const jbMatrix*, uint32_t, uint32_t) {}
// Minimal: the wireframe colour setting comes with the mesh debug display; white until then.
void jbApplyWireColor() { Gl().glColor4f(1.0f, 1.0f, 1.0f, 1.0f); }
