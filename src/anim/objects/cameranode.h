// cameranode.h -- the camera node of object kind 5: places the current camera from its camera
// resource's description, and each frame the items its motion animates
#pragma once

#include <cstdint>

#include "anim/core/spritebase.h"

struct jbMotion;

constexpr uint32_t ANIM_TAG_SBCM = VqTag("SBCM");

// Mask bits of the items a camera motion animates.
constexpr uint32_t ANIMCAM_POSITION = 0x001;
constexpr uint32_t ANIMCAM_TARGET = 0x004;
constexpr uint32_t ANIMCAM_FOV = 0x008;
constexpr uint32_t ANIMCAM_UP_255 = 0x010;
constexpr uint32_t ANIMCAM_UP_639 = 0x020;
constexpr uint32_t ANIMCAM_UP_383 = 0x040;
constexpr uint32_t ANIMCAM_NEAR = 0x080;
constexpr uint32_t ANIMCAM_FAR = 0x100;
constexpr uint32_t ANIMCAM_EXTRA = 0x200;
constexpr uint32_t ANIMCAM_ALL = 0x3FF;

// The OR of each track's bit: the first channel group its word has a bit of.
uint32_t AnimCameraNode_MotionMask(const jbMotion* motion);

class CAnimCameraNode : public CSpriteBase {
public:
    CAnimCameraNode();
    ~CAnimCameraNode() override;
    // A camera resource ("JXMC"): its motion, and its description copied and placed; others refused.
    int32_t AttachResource(CAnimResource* resource) override;
    void Apply() override;
    void SetFrame(float frame) override { m_frame = frame; }
    void SetPartFrame(int32_t, float frame) override { m_frame = frame; }
    // Writes the items of mask to the current camera from the block's description.
    void Place(uint32_t mask);

    float m_frame = 0.0f;
    const jbMotion* m_pMotion = nullptr;
    uint32_t* m_pBlock = nullptr; // kind, parameter pointer, 14 parameter words
    bool m_described = false;
};

CSpriteBase* AnimCameraNode_Create(const struct AnimNodeRecord* record);
uint32_t AnimCameraNode_Kind();
