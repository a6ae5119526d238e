// cameranode.cpp -- the camera node
#include "anim/objects/cameranode.h"

#include <cstring>

#include "anim/core/layerroot.h"
#include "anim/objects/animchunk.h"
#include "graphicscore/jbcamera.h"
#include "graphicscore/jbmotion.h"

namespace {

// Places the current camera from a description held in a 64-byte block that the node owns.
// AttachResource copies the resource's description into the block and writes every item; Apply
// evaluates the motion at m_frame over the block, stores the result there and writes only the
// items the motion has tracks for. Both end in Place, which reads the block and moves the view by
// the node's matrix. Until a description has been attached, Apply does nothing.
constexpr uint32_t kGroups[10][2] = {
    {0x00000700u, ANIMCAM_POSITION}, {0x00007800u, 0x002},          {0x001C0000u, ANIMCAM_TARGET},
    {0x10000000u, ANIMCAM_FOV},      {0x00200000u, ANIMCAM_UP_255}, {0x01C00000u, ANIMCAM_UP_639},
    {0x0E000000u, ANIMCAM_UP_383},   {0x20000000u, ANIMCAM_NEAR},   {0x40000000u, ANIMCAM_FAR},
    {0x80000000u, ANIMCAM_EXTRA},
};

// Reads word i as a float through memcpy, since the parameter words are stored as integers and a
// pointer cast would break aliasing rules.
float F(const uint32_t* p, int i)
{
    float f;
    std::memcpy(&f, p + i, 4);
    return f;
}

uint32_t ParamBytes(uint32_t kind) { return static_cast<uint32_t>(jbCameraDescSize(kind)); }

} // namespace

uint32_t AnimCameraNode_MotionMask(const jbMotion* motion)
{
    uint32_t mask = 0;
    if (!motion || !motion->channels) {
        return 0;
    }
    const auto* tracks = reinterpret_cast<const uint8_t*>(motion->channels);
    for (int32_t t = 0; t < motion->channelCount; ++t) {
        uint32_t word;
        // Tracks are 40 bytes apart and begin with the word that names their channels.
        std::memcpy(&word, tracks + 40 * t, 4);
        for (const auto& g : kGroups) {
            if (word & g[0]) {
                mask |= g[1];
                // One track sets at most one bit, so the row order of kGroups matters: 0x10000100
                // matches the position row first and does not count as field of view.
                break;
            }
        }
    }
    return mask;
}

CAnimCameraNode::CAnimCameraNode()
{
    m_tag = ANIM_TAG_SBCM;
    m_pBlock = static_cast<uint32_t*>(Anim_Alloc(64));
    if (m_pBlock) {
        std::memset(m_pBlock, 0, 64);
        // Kind 255 is one that Place accepts. A failed allocation leaves m_pBlock null, which
        // AnimCameraNode_Create turns into a null node.
        m_pBlock[0] = 255;
    }
}

CAnimCameraNode::~CAnimCameraNode()
{
    if (m_pBlock) {
        Anim_Free(m_pBlock);
        m_pBlock = nullptr;
    }
}

int32_t CAnimCameraNode::AttachResource(CAnimResource* resource)
{
    if (!resource || resource->m_tag != ANIM_TAG_JXMC || !m_pBlock) {
        return 0;
    }
    const auto* camera = static_cast<const CAnimCameraRes*>(resource);
    // The motion is replaced before the description is looked at, so a resource without a
    // description still succeeds and leaves the earlier description in the block.
    m_pMotion = static_cast<const jbMotion*>(camera->m_pMotion);
    const auto* desc = static_cast<const jbCameraDesc*>(camera->m_pDesc);
    if (!desc || !desc->data) {
        return 1;
    }
    m_pBlock[0] = desc->kind;
    std::memcpy(m_pBlock + 2, desc->data, ParamBytes(desc->kind));
    void* params = m_pBlock + 2;
    // The block is later read as a jbCameraDesc, so its second word must point at the copied
    // parameters and not at the resource's. The pointer has to fit that one 4-byte word.
    std::memcpy(m_pBlock + 1, &params, 4);
    m_described = true;
    Place(ANIMCAM_ALL);
    return 1;
}

void CAnimCameraNode::Apply()
{
    if (!m_pMotion || !m_described) {
        return;
    }
    jbAnimCameraDesc out;
    jbCameraDescFromMotion(&out, reinterpret_cast<const jbCameraDesc*>(m_pBlock), m_pMotion, m_frame);
    m_pBlock[0] = out.desc.kind;
    // The result becomes the starting description of the next Apply. The parameter pointer in word
    // 1 stays valid because only the words behind it are replaced.
    std::memcpy(m_pBlock + 2, out.desc.data, ParamBytes(out.desc.kind));
    Place(AnimCameraNode_MotionMask(m_pMotion));
}

void CAnimCameraNode::Place(uint32_t mask)
{
    CAnimCamera* camera = Anim_GetCurrentCamera();
    const uint32_t kind = m_pBlock ? m_pBlock[0] : 0;
    if (!camera || (kind != 255 && kind != 383 && kind != 639)) {
        return;
    }
    const uint32_t* p = m_pBlock + 2;
    const AnimVec position = {F(p, 5), F(p, 6), F(p, 7)};
    const AnimVec target = {F(p, 8), F(p, 9), F(p, 10)};
    AnimVec3i angles;
    // The direction runs from target to position because the camera looks along its negative Z
    // axis.
    AnimAngle_FromDirection(&angles, position.x - target.x, position.y - target.y, position.z - target.z);
    AnimMatrix m, placed;
    AnimMatrix_Identity(&m);
    AnimMatrix_SetTranslation(&m, &position);
    AnimMatrix_RotateZXY(&m, angles.x, angles.y, 0, &m);
    AnimMatrix_Multiply(&placed, &m_matrix, &m); // the camera's own transform first
    AnimVec eye, forward;
    // The aim point is rebuilt 100 units in front of the eye, so the described distance is not
    // kept: position (0, 0, 10) with target 0 gives an aim of (0, 0, -90).
    const AnimVec ahead = {0.0f, 0.0f, -100.0f};
    AnimMatrix_GetTranslation(&eye, &placed);
    AnimMatrix_TransformDirection(&forward, &placed, &ahead);
    const AnimVec aim = {eye.x + forward.x, eye.y + forward.y, eye.z + forward.z};
    if (mask & ANIMCAM_POSITION) {
        AnimCamera_SetPosition(camera, &eye);
    }
    if (mask & ANIMCAM_TARGET) {
        AnimCamera_SetTarget(camera, &aim);
    }
    const struct {
        uint32_t bit;
        void (*write)(CAnimCamera*, const uint32_t*);
    } items[] = {
        {ANIMCAM_FOV, [](CAnimCamera* c, const uint32_t* w) { c->m_fovy = int32_t(w[1]); }},
        {ANIMCAM_NEAR, [](CAnimCamera* c, const uint32_t* w) { c->m_near = F(w, 3); }},
        {ANIMCAM_FAR, [](CAnimCamera* c, const uint32_t* w) { c->m_far = F(w, 4); }},
        {ANIMCAM_EXTRA, [](CAnimCamera* c, const uint32_t* w) { c->m_extra = w[2]; }},
    };
    for (const auto& item : items) {
        if (mask & item.bit) {
            item.write(camera, p);
            // These items are stored straight into the camera's fields, so its two change flags
            // are set here by hand.
            camera->m_dirty = 1;
            camera->m_changed = 1;
        }
    }
    // Each kind has its own up bit; a track for another kind's up channels leaves the camera's up
    // vector alone.
    const uint32_t upBit = kind == 639 ? ANIMCAM_UP_639 : kind == 383 ? ANIMCAM_UP_383 : ANIMCAM_UP_255;
    if (!(mask & upBit)) {
        return;
    }
    // For kind 255 the up vector is worked out by jbCameraSetFromDesc, while the other two kinds
    // store it in words 11 to 13. Neither is turned by the node's matrix.
    if (kind == 255) {
        jbCameraRecord record;
        jbCameraSetFromDesc(&record, reinterpret_cast<const jbCameraDesc*>(m_pBlock));
        const AnimVec up = {record.up.x, record.up.y, record.up.z};
        AnimCamera_SetUp(camera, &up);
    } else {
        const AnimVec up = {F(p, 11), F(p, 12), F(p, 13)};
        AnimCamera_SetUp(camera, &up);
    }
}

CSpriteBase* AnimCameraNode_Create(const AnimNodeRecord*)
{
    auto* node = new CAnimCameraNode();
    if (node && !node->m_pBlock) {
        delete node;
        return nullptr;
    }
    return node;
}

uint32_t AnimCameraNode_Kind() { return 5; }
