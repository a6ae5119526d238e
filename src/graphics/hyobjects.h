// hyobjects.h -- graphics objects: the object base, texture objects, render environments with
// their immediate primitives, the screen size and debug-text settings, models, motions and morph
// work sets, the draw-control word, the model draw services and the object draw records at flush
#pragma once

#include <cstdint>
#include <vector>

#include "graphicscore/jbmesh.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/jbrecord.h"

#include "graphics/hybase.h"
#include "graphics/hychunk.h"
#include "graphics/hydebugtext.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"

float HyGetScreenWidth();
float HyGetScreenHeight();
void HySetScreenSize(float width, float height);

// Debug-text settings: hydebugtext.h.

// ==== models, motions and morph work sets ===============================================================

constexpr uint32_t HY_TAG_HMDL = VqTag("HMDL");
constexpr uint32_t HY_TAG_HMOT = VqTag("HMOT");

class HyMotion;

// A model: its HyModelData, built from a chunk file, as a deep copy of another model's object, or as a
// writable object of a template's parts that a motion animates. Released models live one sweep
// longer than other objects, because the frame being drawn may still use their geometry.
class HyModel : public HyBase {
public:
    // A chunk file of imageBytes (0: not known); createBuffers makes the object's GL buffers now.
    // A chunk file the reader refuses leaves the model unusable.
    HyModel(const void* image, uint32_t imageBytes, int32_t createBuffers);
    // A deep copy of the other model's object; no payload when it has none.
    explicit HyModel(const HyModel* other);
    HyModel(const HyModel* templ, const HyMotion* motion);
    ~HyModel() override;
    HyModel(const HyModel&) = delete;
    HyModel& operator=(const HyModel&) = delete;

    HyModelData* GetData() const { return m_pData; } // null: not loaded
    int32_t GetNodeCount() const { return m_iNodeCount; }
    // Poses a model built for a motion at the frame; 0 for any other model.
    int32_t ApplyMotion(const HyMotion* motion, float frame);
    int32_t GetStatCounter() const; // the vertices the object holds
    float GetObjectValue() const;   // the object record's fourth word

private:
    void Adopt(HyModelData* data);

    HyModelData* m_pData = nullptr;
    int32_t m_iOwns = 0;
    int32_t m_iNodeCount = 0;
};

// A motion: a cell holding the motion record, from a record the caller keeps or from the first
// motion chunk of a chunk file.
class HyMotion : public HyBase {
public:
    explicit HyMotion(const jbMotion* record);
    HyMotion(const void* image, uint32_t imageBytes);
    ~HyMotion() override;
    HyMotion(const HyMotion&) = delete;
    HyMotion& operator=(const HyMotion&) = delete;

    const jbMotion* GetData() const { return m_pCell ? *m_pCell : nullptr; } // null: not loaded
    const jbMotion* const* GetCell() const { return m_pCell; }
    float GetStartFrame() const; // 0 unless owning a record
    float GetEndFrame() const;   // the motion's length
    // The model's node at the frame of this motion under an identity parent.
    int32_t GetNodeMatrix(jbMatrix* out, const HyModel* model, float frame, int32_t node) const;

private:
    const jbMotion** m_pCell = nullptr;
    int32_t m_iOwns = 0;
};

// A node's matrix from the records: with a motion cell at the frame, or at rest; identity for a
// node the model does not have.
void HyModelNodeMatrix(const HyModelData* data, jbMatrix* out, int32_t node, const jbMotion* const* cell, float frame);
void HyModelNodeMatrixStatic(const HyModelData* data, jbMatrix* out, int32_t node);

// A morph work set: a writable work copy of the model, its morph targets, the current weights (one
// per target) and the set's own deform copy; an animated set also has the motion that drives its
// weights. A motion resource builds its own when bound with morph targets (hyresource.h).
struct HyMorph {
    jbModel* work = nullptr;
    const jbMorphSet* targets = nullptr;
    float* weights = nullptr;
    jbDeformCopy* deform = nullptr;
    const HyMotion* weightMotion = nullptr;
};

// ==== draw control and pass filter ======================================================================

// Draw word A (the pass bits and group restriction): hystate.h.
// The second word of the draw-control block: non-zero, visibility tests are made. Like the rest of
// the block it starts at 0, and nothing of the game sets it: only the tests switch it on.
int32_t HyGetVisTestMode();
void HySetVisTestMode(int32_t mode);
// 1 when the model takes part in the pass: the first-pass word is set, the object-draw word is 0,
// or every layer bit of the model (its flags' low three bits) is among draw word A's pass bits.
int32_t HyObjectInPass(const HyModelData* model);

// Textures: hytexture.h (HyTexGetName) and hytexunit.h (HyBindTexList).

// ==== model poses, morphs and draws =====================================================================
// The pose services do nothing when the model is not drawn whole in this pass (HyObjectInPass).
// The pose goes into the pose buffer: world matrices relative to the modelview, then skin matrices;
// with a base matrix the skin matrices are multiplied by it. A null motion gives the rest pose.

void HyComposeBlend(const HyModelData* model, const jbMatrix* base, const jbMatrix* modelview,
                    const jbMotion* blendMotion, float blendFrame, const jbMotion* mainMotion, float mainFrame,
                    float weight, jbPoseBuffer* pose); // weight: the blend motion's share
void HyComposeMotion(const HyModelData* model, const jbMatrix* base, const jbMatrix* modelview, const jbMotion* motion,
                     float frame, jbPoseBuffer* pose);
void HyComposeRest(const HyModelData* model, const jbMatrix* base, const jbMatrix* modelview, jbPoseBuffer* pose);

// The set's current weights applied to its work copy (all ten attribute kinds).
void HyMorphApply(const HyModelData* model, HyMorph* set);
// Weights from the set's weight motion at the frame (kept when it has none), then applied.
void HyAnimMorphApply(const HyModelData* model, HyMorph* set, float frame);
// Processor skinning of the deform copy with the pose's skin matrices, unless the model is
// skinned on the graphics processor (high state bit 1) or there is no copy.
void HyPrepareSecondObject(const HyModelData* model, const jbPoseBuffer* pose, jbDeformCopy* deform);

// The draws use the draw-control word and the state flag pair ORed with the current
// environment's draw options, and add what they drew to the draw statistics.
void HyDrawModelPass(const HyModelData* model, const jbPoseBuffer* pose, const jbDeformCopy* deform);
// The same pass under the name its other callers use.
inline constexpr auto& HyDrawModelPassB = HyDrawModelPass;
void HyDrawMorphWeights(const HyModelData* model, const HyMorph* set, const jbPoseBuffer* pose,
                        const jbDeformCopy* deform);
void HyDrawMorph(const HyModelData* model, const HyMorph* set, const jbPoseBuffer* pose, const jbDeformCopy* deform);
void HyDrawObjectPass(const HyModelData* model, const jbPoseBuffer* pose, const jbMatrix* modelview);
// Once per non-null matrix set, in array order.
void HyDrawWithMatrices(const HyModelData* model, const jbMatrix* const* sets, int32_t count);
// Once per instance modelview (instance matrix i applied first, then the modelview).
void HyDrawWithViewMatrices(const HyModelData* model, const jbMatrix* modelview, const jbMatrix* matrices,
                            int32_t count);
void HyAddObjectStats(const jbModel* model, const uint32_t* nodeFlags, uint32_t drawControl, int32_t repeat);
// The fifth statistics counter (vertices) of the object in the cell alone; 0 for a null or empty cell.
int32_t HyObjectStatCounter(const jbModel* const* cell);

// The frame's draw statistics totals: hystate.h.

// A trace of what the pose, morph, skinning and draw services were asked to do, in order, for the
// tests of the draw records (off unless a vector is given); the draws go to GL all the same.
struct HyDrawCall {
    const char* service;
    const jbModel* model; // the model or work copy
    const jbPoseBuffer* pose;
    const jbDeformCopy* deform;
    const jbMatrix* skin; // skin matrices handed to the draw loop
    const uint32_t* nodeFlags;
    jbMatrix modelview; // pose services, static and at-matrices draws
    uint32_t drawControl;
    jbStateFlags flags;                // draw flags handed to the draw loop
    std::vector<const jbMatrix*> sets; // instance draws, as handed over (valid during the draw only)
    std::vector<jbMatrix> firstOfSet;  // a copy of each set's first matrix (zero for a null set)
};
void HySetDrawRecorder(std::vector<HyDrawCall>* calls); // null: off

// ==== object draw records at flush ======================================================================
// The draw callback that object draws install on their primitive node, with the first jbDrawRecord
// of the object's chain as user data: walks the chain and draws each record that takes part in the
// pass with the routine jbChooseDrawRoutine picks, under the node's draw matrix.

void jbDrawRecords(HyPrimNode* node, HyEnv* env, uint32_t pass);

// Makes the texture list the last drawn record carried current again (nothing when it carried none).
void jbRebindDrawTexList();

// The fourteen draw routines, each with the record and the modelview matrix. A record that lacks
// what its routine needs is refused with a log line.
void jbDrawMorphBlend(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawMorphMotion(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawMorphRest(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawAnimMorphQueued(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawAnimMorphBlend(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawAnimMorphMotion(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawAnimMorphRest(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawModelQueued(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawModelInstances(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawModelAtMatrices(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawModelBlend(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawModelMotion(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawModelRest(jbDrawRecord* record, const jbMatrix* modelview);
void jbDrawRecordNone(jbDrawRecord* record, const jbMatrix* modelview);
