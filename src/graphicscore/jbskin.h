// jbskin.h -- processor skinning: the normal matrices of skin matrices, deforming a model's skinned
// meshes into a deform copy, and drawing skinned meshes in immediate mode
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbmesh.h"

// out's upper-left 3x3 = the inverse transpose of m's, all zero when the determinant is exactly 0;
// out's other seven elements are left alone.
void jbNormalMatrix(jbMatrix* out, const jbMatrix* m);
// m's upper-left 3x3 replaced by its cofactor matrix (the normal matrix times the determinant).
void jbCofactorMatrix3(jbMatrix* m);

// Deforms every skinned mesh of the copy (or only those of visible nodes) with the skin matrices.
void jbSkinUpdate(jbDeformCopy* copy, const jbMatrix* skin);
void jbSkinUpdateVisible(jbDeformCopy* copy, const jbMatrix* skin, const uint32_t* nodeFlags);
void jbSkinMeshes(jbDeformCopy* copy, const jbMatrix* skin, const uint32_t* nodeFlags);

// One palette entry: the skin matrix and its normal matrix (rows of a 3x3).
struct jbSkinBone {
    const jbMatrix* matrix;
    float normal[9];
};

// What one vertex routine works on. Source vectors may be null (a routine that needs one that is
// missing uses the constant axis); destination arrays may be null where the routine allows.
// bones has 256 entries: every index byte names one (entries past the palette are zero bones).
struct jbSkinJob {
    float* dstPosition;
    float* dstNormal;
    float* dstTangent;
    float* dstBinormal;
    int32_t vertexCount;
    const void* position;
    uint32_t positionType; // GL_FLOAT (3 floats) or GL_SHORT (x, y, z, w)
    const void* normal;
    uint32_t normalType; // GL_BYTE, GL_SHORT or GL_FLOAT, three components
    const void* tangent;
    uint32_t tangentType;
    const void* binormal;
    uint32_t binormalType;
    const uint8_t* weights; // influence count - 1 bytes per vertex
    int32_t weightCount;    // influence count - 1
    const uint8_t* indices; // influence count bytes per vertex
    int32_t influences;     // 1 to 4
    const jbSkinBone* const* bones;
};

void jbSkinVerticesGeneric(const jbSkinJob* job);
void jbSkinVerticesPNTB(const jbSkinJob* job);
void jbSkinVerticesPN(const jbSkinJob* job);
void jbSkinVerticesBoneAxes(const jbSkinJob* job);

// Checks the skinned meshes of a model from a file before use: accepted stream types and component
// counts, 1 to 4 influences, a weight stream for more than one, palettes of at most 16 entries and
// every blend-index byte below the palette count. Logs each fault; 0 sound, -1 not.
int jbCheckSkinData(const jbModel* model);
