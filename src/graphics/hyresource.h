// hyresource.h -- model resources held for the data banks and the object instances: a chunk file's
// root record (HMRT), a motion resource (HMMT) and a motion pose (HMRP)
#pragma once

#include <cstdint>

#include "graphics/hybase.h"

#include "graphics/hyobjects.h"

struct jbModel;
struct jbMotion;
struct jbMorphSet;
class HyMotion;

constexpr uint32_t HY_TAG_HMRT = VqTag("HMRT");
constexpr uint32_t HY_TAG_HMMT = VqTag("HMMT");
constexpr uint32_t HY_TAG_HMRP = VqTag("HMRP");

// The root record of a chunk file's first data chunk. An image that is no chunk file reports
// (3, 55) and leaves the object unusable.
class HyResourceRoot : public HyBase {
public:
    explicit HyResourceRoot(const void* image, uint32_t imageBytes = 0);
    ~HyResourceRoot() override;
    void PostMove(void* oldImage, void* newImage) override;
    void* GetRoot() const { return m_pRoot; }
    int32_t IsLoaded() const { return m_iLoaded; }

private:
    void* m_pRoot = nullptr;
    int32_t m_iLoaded = 0;
};

// A motion resource: its record's second word is the root record (a motion) of the chunk file's
// first data chunk; an image that is no chunk file reports (3, 56). Object instances bind it to a
// model's object, which gives a writable copy for the motion, its GL buffer copy and one value per
// motion channel. A model with morph targets gives instead the morph work set the draw records
// draw: a work copy of the model for every attribute the targets change, one weight per target (the
// values), the work copy's deform copy for processor skinning, and the bound motion, which drives
// the weights of an animated set.
class HyMotionResource : public HyBase {
public:
    explicit HyMotionResource(const void* image, uint32_t imageBytes = 0);
    ~HyMotionResource() override;
    void PostMove(void* oldImage, void* newImage) override;

    float GetLength() const; // the motion's end frame; 0 when not loaded
    int32_t IsLoaded() const { return m_iLoaded; }
    const jbMotion* GetMotionRecord() const { return static_cast<const jbMotion*>(m_pRoot); }
    // The object record and its morph targets (the model file's JCMT record; null: none).
    void SetModelObject(const jbModel* object, const jbMorphSet* targets = nullptr)
    {
        m_pModelObject = object;
        m_pTargets = targets;
    }
    // 1, or 0 (reported) when a buffer cannot be made or there is no model object or motion.
    int32_t Bind(const HyMotion* motion);
    float GetNodeValue(int32_t i) const;
    void SetNodeValue(int32_t i, float v);
    void SetAllNodeValues(float v);
    const jbModel* GetStateObject() const { return static_cast<const jbModel*>(m_pStateBuffer); }
    const jbModel* GetPoseObject() const { return static_cast<const jbModel*>(m_pPoseBuffer); }
    // The morph work set the object draw records draw for this resource: null until bound to a
    // model with morph targets.
    HyMorph* GetMorph() { return m_morph.work ? &m_morph : nullptr; }
    const HyMorph* GetMorph() const { return m_morph.work ? &m_morph : nullptr; }

protected:
    HyMotionResource(); // the motion pose's form

    // The five record words, shared in layout with the motion pose.
    void* m_pStateBuffer = nullptr;
    void* m_pRoot = nullptr;
    const jbMotion* const* m_pMotionRef = nullptr;
    float* m_pNodeValues = nullptr;
    int32_t m_iCount = 0;
    int32_t m_iLoaded = 0;
    const jbModel* m_pModelObject = nullptr;
    void* m_pPoseBuffer = nullptr;
    const jbMorphSet* m_pTargets = nullptr;
    HyMorph m_morph;

private:
    void FreeBuffers();
    int32_t BindMaterial(const HyMotion* motion, const jbMotion* record);
    int32_t BindMorph(const HyMotion* motion);
};

// A motion pose: the motion resource's layout without an image, loaded from the start.
class HyMotionPose : public HyMotionResource {
public:
    HyMotionPose();
};
