// jbtuple.h -- tuple meshes in immediate mode and the mesh debug display (normal and tangent-frame
// lines, the wireframe colour)
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbmesh.h"

// Fixed element size of a tuple array kind (0 for an unknown kind).
int32_t jbTupleElementSize(int32_t kind);
// Element index of array a, or null when the array is absent, of an unknown kind or the index is
// past its element count.
const unsigned char* jbTupleElement(const jbTupleMesh* mesh, int32_t array, uint16_t index);
// Position (and normal, for the kinds that carry one) of a skinned element, blended by the skin
// matrices, or as stored without them; true when a normal was written.
bool jbTupleSkinned(const jbTupleMesh* mesh, int32_t array, const unsigned char* element, const jbMatrix* skin,
                    float* position, float* normal);
void jbEmitTupleVertex(const jbTupleMesh* mesh, int32_t tupleSize, const uint16_t* tuple, const jbMatrix* skin,
                       uint32_t low);
void jbEmitTupleNormalLine(const jbTupleMesh* mesh, int32_t tupleSize, const uint16_t* tuple, const jbMatrix* skin);

// Debug display settings.
void jbSetNormalLineColor(float r, float g, float b, float a);
void jbSetTangentLineColor(float r, float g, float b, float a);
void jbSetBinormalLineColor(float r, float g, float b, float a);
void jbSetWireColor(float r, float g, float b, float a);
void jbSetNormalLineLength(float length);
void jbSetTangentLineLength(float length);
void jbSetBinormalLineLength(float length);
float jbGetNormalLineLength();
