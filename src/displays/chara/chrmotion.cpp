// chrmotion.cpp -- an avatar's motion and skinning: three motion slots used in turn with a blend
// from the previous one, the loop, the base pose copied onto the part skeletons by the bone maps,
// the mouth shape from the control node through its four-frame filter, the shadow between the
// feet, the screen position, boxes, band and touch boxes
#include <algorithm>
#include <cmath>

#include "app/display.h"
#include "displays/chara/chrmgr.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbmath.h"
#include "render/layers/drawlayer.h"

namespace {

// While nonzero, ChrMgr_SelectMouth skips its filter for every avatar. The switch is shared,
// whereas the mouth histories belong to the callers.
int32_t g_mouthDirect = 0;

constexpr int32_t kMainLayer = 49;
constexpr int32_t kGlassesTurn = 0x4000;
constexpr float kShadowFade = 0.1f;
// Half of kBandWidth. MotionStep centres the band with this value and pins it to a screen edge
// with the other, so change both together or the band alters its width near the edges.
constexpr float kBandHalf = 192.0f;
constexpr float kBandWidth = 384.0f;

// Mouth number by row b (from the node's y) and column a (from its x); -1 none.
constexpr int8_t kMouthTable[10][5] = {
    {0, 1, 2, 3, 4},      {5, 6, 7, 8, 9},      {10, 11, 12, 13, 14}, {15, 16, 17, -1, -1}, {18, 19, 20, -1, -1},
    {21, 22, 23, 24, -1}, {25, 26, 27, 28, -1}, {29, 30, 31, -1, -1}, {32, 33, -1, -1, -1}, {34, -1, -1, -1, -1},
};

// Part node <- base node runs: {first part node, first base node, count}.
struct BoneRun {
    int32_t part, base, count;
};
// The costume skeleton numbers its nodes as the base does, so one run covers it.
constexpr BoneRun kCostumeMap[] = {{0, 0, 54}};
// Fills part nodes 0 to 7 from base nodes 0-2, 11-12, 32-33 and 53. The face uses this map too,
// and its mouth shapes start at node 8, right after the last mapped one.
constexpr BoneRun kHeadMap[] = {{0, 0, 3}, {3, 11, 2}, {5, 32, 2}, {7, 53, 1}};
// Part nodes 3-23 come from base 11-31 and 24-42 from base 34-52, so base nodes 32 and 33, which
// the head map takes, are left out here.
constexpr BoneRun kHandMap[] = {{0, 0, 3}, {3, 11, 21}, {24, 34, 19}};

// Overwrites just the nodes named in the map. The others keep what the buffer held, which is why
// Skin writes the rest pose first.
template <size_t N>
void CopyBones(jbPoseBuffer* part, const jbPoseBuffer* base, const BoneRun (&map)[N])
{
    for (const BoneRun& r : map) {
        for (int32_t i = 0; i < r.count; i++) {
            // A skeleton shorter than the map loses the excess nodes instead of being read or
            // written past its end.
            if (r.part + i < part->nodeCount && r.base + i < base->nodeCount) {
                part->world[r.part + i] = base->world[r.base + i];
            }
        }
    }
}

const jbModel* ModelOf(const HyObject* o)
{
    const HyModel* m = o != nullptr ? o->GetModel() : nullptr;
    return m != nullptr && m->GetData() != nullptr ? m->GetData()->object : nullptr;
}

// The point's screen position through the layer's camera and screen; false without a camera.
bool Project(int32_t layer, const jbMatrix& m, float* x, float* y)
{
    // On failure x and y stay untouched, so a caller can put a fallback there beforehand, as
    // MotionStep does with m_afScreen.
    HyEnv* env = DrawLayer_Get(layer);
    if (env == nullptr || env->m_pCamera == nullptr) {
        return false;
    }
    const jbVector p = {m.m[12], m.m[13], m.m[14]};
    env->m_pCamera->ProjectPoint(&p, x, y, env->GetScreen());
    return true;
}

float RenderWidth(float* height = nullptr)
{
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    if (height != nullptr) {
        *height = float(h);
    }
    return float(w);
}

} // namespace

void ChrMgr_SetMouthDirect(int32_t on) { g_mouthDirect = on; }

// Turns the mouth node's position into a table cell, then delays and steadies the result through
// the caller's four-entry history. Columns are 2 units of x wide and rows 1 unit of negative y,
// both truncated toward zero: x = 8.9, y = -2 gives a = 4, b = 2 and mouth 14.
int32_t ChrMgr_SelectMouth(int32_t history[4], float x, float y, int32_t female)
{
    int32_t a = int32_t(x * 0.5f);
    int32_t b = -int32_t(y);
    // A column outside the table falls back to mouth 0. Resetting b as well keeps the row checks
    // below from replacing that choice.
    if (a < 0 || a > 4) {
        a = 0;
        b = 0;
    }
    // Females may use all ten rows, males just the first nine. A bad row gives a female mouth 0,
    // but sends a male to cell [9][4], which holds -1. Either way the indices are within the table
    // afterwards.
    if (female && (b < 0 || b > 9)) {
        a = 0;
        b = 0;
    } else if (!female && (b < 0 || b > 8)) {
        a = 4;
        b = 9;
    }
    const int32_t v = kMouthTable[b][a];
    if (history == nullptr) {
        return v;
    }
    // Refilling with -10, the mark of an empty entry, makes the filter start afresh once the
    // direct mode ends.
    if (g_mouthDirect) {
        std::fill(history, history + 4, -10);
        return v;
    }
    int32_t result = v;
    // Until four values have been stored, an entry of -10 remains and the new value shows at once.
    // A stored -1 counts as filled, since it is above -10.
    if (*std::min_element(history, history + 4) > -10) {
        result = history[0];
        // Two or more changes within the window count as flicker, and the oldest shape replaces
        // the rest. For example 0, 1, 0, 1 has three changes, shows 0 and becomes 0, 0, 0, 0
        // before the new value is shifted in.
        const int32_t changes = (history[0] != history[1]) + (history[1] != history[2]) + (history[2] != history[3]);
        if (changes >= 2) {
            history[1] = history[2] = history[3] = history[0];
        }
    }
    history[0] = history[1];
    history[1] = history[2];
    history[2] = history[3];
    history[3] = v;
    // The filtered path turns -1 into mouth 0. The two early returns above hand out the table
    // value as it is.
    return std::max(result, 0);
}

void ChrMgr_ShadowPlacement(jbMatrix* out, float x6, float z6, float x10, float z10)
{
    const float dx = x6 - x10, dz = z6 - z10;
    const float d2 = dx * dx + dz * dz;
    // The stretch is 1 up to a distance of 3 and then grows by 1 for every 3 units: feet 6 apart
    // give (6 - 3) / 3 + 1 = 2. Both branches meet at 3, so the shadow doesn't jump.
    const float stretch = d2 <= 9.0f ? 1.0f : (std::sqrt(d2) - 3.0f) / 3.0f + 1.0f;
    jbMakeTranslationMatrix(out, (x6 + x10) * 0.5f, 0.0f, (z6 + z10) * 0.5f);
    // Turning before scaling makes the stretch act along the line between the feet rather than
    // along the world's x axis.
    jbRotateMatrixY(out, out, -jbAngleAtan2(dz, dx));
    jbScaleMatrix(out, out, stretch, 1.0f, 1.0f);
}

// Drops the avatar's own motion objects. The body and the motion node may still point to them, so
// StopMotion detaches both before calling this.
void CChrAvatar::ReleaseSlots()
{
    for (HyMotion*& m : m_apSlot) {
        if (m != nullptr) {
            m->Release();
            m = nullptr;
        }
    }
}

void CChrAvatar::StopMotion()
{
    if (m_pBody != nullptr) {
        m_pBody->SetMotion(nullptr);
    }
    if (m_pMotionNode != nullptr) {
        m_pMotionNode->motion = nullptr;
    }
    // m_iCurrentSlot is left alone. The next SetMotion finds that slot empty, moves on to the
    // following one and starts without a blend.
    m_iActive = 0;
    ReleaseSlots();
    m_fBlendLength = 0.0f;
    // Full alpha also ends a fade, because MotionStep lowers only values below 1.
    m_fShadowAlpha = 1.0f;
    m_iBlendTarget = m_iBlendSource = 0;
    m_pMotion = nullptr;
}

// Starts a motion in the next slot, or just moves the frame if its data is already playing. The
// slot gets its own HyMotion over the same data, so the caller's object is never stored in a slot.
// The argument comes back unchanged when motions are disabled or there is no body; null comes back
// for a null motion or one without data.
HyMotion* CChrAvatar::SetMotion(HyMotion* motion, float frame, float blend)
{
    if (!m_iMotionEnabled || m_pBody == nullptr) {
        return motion;
    }
    m_iMotionHold = 0;
    m_pMotion = motion;
    blend = std::max(0.0f, blend);
    if (motion == nullptr) {
        StopMotion();
        return nullptr;
    }
    const HyMotion* current = m_apSlot[m_iCurrentSlot];
    // Data is compared, not objects, so a different HyMotion over the same data doesn't restart
    // the motion or disturb a running blend.
    if (current == nullptr || current->GetData() != motion->GetData()) {
        const int32_t previous = m_iCurrentSlot;
        // The slots go 0, 1, 2, 0. The one being replaced is never the previous one, which must
        // stay alive as the source of the blend.
        m_iCurrentSlot = (previous + 1) % 3;
        HyMotion*& slot = m_apSlot[m_iCurrentSlot];
        if (slot != nullptr) {
            slot->Release();
        }
        slot = motion->GetData() != nullptr ? new HyMotion(motion->GetData()) : nullptr;
        if (slot != nullptr) {
            m_pBody->SetMotion(slot);
        }
        // An empty previous slot has nothing to blend from. A blend of 0 stored here also cancels
        // one still running.
        if (m_apSlot[previous] != nullptr) {
            m_fBlendLength = blend;
            m_fBlendProgress = 0.0f;
            m_iBlendTarget = m_iCurrentSlot;
            m_iBlendSource = previous;
        }
        if (slot == nullptr) {
            m_iActive = 1;
            return nullptr;
        }
    }
    m_afSlotFrame[m_iCurrentSlot] = frame;
    m_pBody->SetFrame(frame);
    if (m_pMotionNode != nullptr) {
        m_pMotionNode->motion = m_apSlot[m_iCurrentSlot];
        m_pMotionNode->frame = frame;
    }
    m_iActive = 1;
    return motion;
}

void CChrAvatar::PlaceShadow(const jbPoseBuffer* pose)
{
    // A pose too short for the feet leaves the identity matrix that MotionStep put into m_Shadow.
    if (pose == nullptr || pose->nodeCount <= CHR_NODE_FOOT_B) {
        return;
    }
    const jbMatrix& a = pose->world[CHR_NODE_FOOT_A];
    const jbMatrix& b = pose->world[CHR_NODE_FOOT_B];
    ChrMgr_ShadowPlacement(&m_Shadow, a.m[12], a.m[14], b.m[12], b.m[14]);
}

// Advances the frames, composes the pose and passes it to Skin, then derives the band and touch
// boxes. Those last two are refreshed even when no pose was made, from the last screen position
// and box.
void CChrAvatar::MotionStep(float dt, float speed)
{
    float* frame = &m_afSlotFrame[m_iCurrentSlot];
    // The frame runs by itself only once m_pMotion has been cleared. Until then it stays where
    // SetMotion put it, except for the steps a blend adds.
    if (m_iActive && m_pMotion == nullptr && m_iBaseCreated) {
        *frame += dt * speed;
    }
    if (m_fShadowAlpha < 1.0f) {
        m_fShadowAlpha = std::max(0.0f, m_fShadowAlpha - dt * kShadowFade);
    }
    jbIdentityMatrix(&m_LocalOffset);
    jbIdentityMatrix(&m_Shadow);
    float height = 0.0f;
    const float width = RenderWidth(&height);
    // The face and glasses aren't waited for; Skin skips a part that has no instance or skin.
    const bool partsDone = m_aParts[CHR_SLOT_COSTUME].state != 0 && m_aParts[CHR_SLOT_HEAD].state != 0 &&
                           m_aParts[CHR_SLOT_HANDS].state != 0;
    if (m_iActive && m_pBody != nullptr && m_iBaseCreated && partsDone && m_iMotionHold == 0) {
        if (m_fBlendLength > 0.0f) {
            m_fBlendProgress += dt * speed;
            m_afSlotFrame[m_iBlendTarget] += dt * speed;
            m_afSlotFrame[m_iBlendSource] += dt * speed;
            // The test is strictly greater, so a blend of 10 at one frame per step still blends on
            // the tenth step, with w = 1. The eleventh clears the length and already takes the
            // unblended branch below.
            if (m_fBlendProgress > m_fBlendLength) {
                m_fBlendProgress = m_fBlendLength = 0.0f;
            }
        }
        // A fallback at a quarter or three quarters of the width. Skin replaces it with the head's
        // projected position if the layer has a camera.
        m_afScreen[0] = m_iSeat == 0 ? width / 4.0f : width / 2.0f + width / 4.0f;
        m_afScreen[1] = height / 2.0f;
        m_afScreen[2] = 0.0f;
        const jbModel* model = ModelOf(m_pBody);
        HyMotion* target = m_apSlot[m_iBlendTarget];
        HyMotion* source = m_apSlot[m_iBlendSource];
        bool posed = false;
        if (m_fBlendLength > 0.0f && target != nullptr && source != nullptr) {
            const float w = m_fBlendProgress / m_fBlendLength;
            for (int32_t s : {m_iBlendTarget, m_iBlendSource}) {
                const float length = m_apSlot[s]->GetEndFrame();
                // During a blend a finished motion is held near its end instead of looping: with
                // length 60, frame 60 becomes 59.
                if (m_afSlotFrame[s] >= length) {
                    m_afSlotFrame[s] = length - 1.0f;
                }
            }
            if (m_pPoseA != nullptr && model != nullptr) {
                HyObject_ComposeBlend(m_pPoseA->world, model, target, m_afSlotFrame[m_iBlendTarget], source,
                                      m_afSlotFrame[m_iBlendSource], w, nullptr);
                PlaceShadow(m_pPoseA);
                // The source motion alone, unblended, goes into the second buffer, from which Skin
                // reads the mouth during a blend.
                HyObject_ComposeMotion(m_pPoseB->world, model, source, m_afSlotFrame[m_iBlendSource], nullptr);
                posed = true;
            }
        } else {
            const float length = m_pBody->GetMotionLength();
            frame = &m_afSlotFrame[m_iCurrentSlot];
            // Subtracting the length keeps the fraction, so 60.5 in a motion of 60 continues at
            // 0.5.
            if (length > 0.0f && *frame >= length) {
                *frame -= length;
            }
            m_pBody->SetFrame(*frame);
            if (m_pMotionNode != nullptr) {
                m_pMotionNode->frame = *frame;
            }
            if (m_pBody->GetMotion() != nullptr && m_pPoseA != nullptr && model != nullptr) {
                HyObject_ComposeMotion(m_pPoseA->world, model, m_pBody->GetMotion(), *frame, nullptr);
                PlaceShadow(m_pPoseA);
                posed = true;
            }
        }
        if (posed) {
            Skin();
        }
    }
    // The band of 384 pixels around the avatar, kept on the screen.
    m_afBand[0] = m_afScreen[0] - kBandHalf;
    m_afBand[1] = m_afScreen[0] + kBandHalf;
    // The band is shifted, not cut: a centre at x = 100 would start at -92, so it becomes 0 to
    // 384.
    if (m_afBand[0] < 0.0f) {
        m_afBand[0] = 0.0f;
        m_afBand[1] = kBandWidth;
    } else if (m_afBand[1] > width) {
        m_afBand[1] = width;
        m_afBand[0] = width - kBandWidth;
    }
    TouchBoxes();
}

// Spreads the base pose in m_pPoseA over the part skeletons and hands the matrices to the
// instances. It needs a pose composed in the same step, and the rest poses must come before the
// bone copies, which they would otherwise overwrite.
void CChrAvatar::Skin()
{
    const jbPoseBuffer* base = m_pPoseA;
    if (base->nodeCount > CHR_NODE_HEAD) {
        m_LocalOffset = base->world[CHR_NODE_HEAD];
    }
    for (int32_t s : {CHR_SLOT_COSTUME, CHR_SLOT_HEAD, CHR_SLOT_FACE, CHR_SLOT_HANDS, CHR_SLOT_GLASSES}) {
        ChrPartSlot& p = m_aParts[s];
        if (p.instance != nullptr && p.skin != nullptr) {
            HyObject_ComposeRestPose(p.skin->world, ModelOf(p.instance), nullptr);
        }
    }
    if (m_aParts[CHR_SLOT_COSTUME].skin != nullptr) {
        CopyBones(m_aParts[CHR_SLOT_COSTUME].skin, base, kCostumeMap);
    }
    for (int32_t s : {CHR_SLOT_HEAD, CHR_SLOT_FACE}) {
        if (m_aParts[s].skin != nullptr) {
            CopyBones(m_aParts[s].skin, base, kHeadMap);
        }
    }
    if (m_aParts[CHR_SLOT_HANDS].skin != nullptr) {
        CopyBones(m_aParts[CHR_SLOT_HANDS].skin, base, kHandMap);
    }
    // The glasses have no bone map; all their nodes take the head's matrix with a fixed turn.
    if (jbPoseBuffer* glasses = m_aParts[CHR_SLOT_GLASSES].skin) {
        jbMatrix turned;
        jbRotateMatrixY(&turned, &m_LocalOffset, kGlassesTurn);
        std::fill(glasses->world, glasses->world + glasses->nodeCount, turned);
    }
    m_pBody->SetNodeFlag(CHR_NODE_HEAD, 1);
    m_pBody->SetNodeFlag(CHR_NODE_MOUTH, 1);
    jbMatrix head;
    jbMultiplyMatrixAB(&head, &m_LocalOffset, &m_World); // the head's pose, then the placement
    Project(kMainLayer, head, &m_afScreen[0], &m_afScreen[1]);
    ComputeScreenBox(kMainLayer);

    m_pBody->SetNodeMatrices(base->world, base->nodeCount);
    for (int32_t s : {CHR_SLOT_COSTUME, CHR_SLOT_HEAD}) {
        if (m_aParts[s].instance != nullptr && m_aParts[s].skin != nullptr) {
            m_aParts[s].instance->SetNodeMatrices(m_aParts[s].skin->world, m_aParts[s].skin->nodeCount);
        }
    }
    ChrPartSlot& face = m_aParts[CHR_SLOT_FACE];
    if (face.instance != nullptr && face.skin != nullptr) {
        const int32_t nodes = face.instance->GetNodeCount();
        if (nodes > 8) {
            // Flags every mouth node first, so that clearing one below leaves a single shape
            // selected whatever the previous frame chose.
            for (int32_t n = 8; n < nodes; n++) {
                face.instance->SetNodeFlag(n, 1);
            }
            // While blending, the mouth follows the motion the blend leaves.
            const jbPoseBuffer* control = m_fBlendLength > 0.0f ? m_pPoseB : m_pPoseA;
            if (control->nodeCount > CHR_NODE_MOUTH) {
                const jbMatrix& c = control->world[CHR_NODE_MOUTH];
                m_iLastMouth = ChrMgr_SelectMouth(m_aiMouth, c.m[12], c.m[13], IsFemale());
            }
            // Mouth n sits at node n + 8. A shape this face model doesn't have falls back to node
            // 8, mouth 0.
            face.instance->SetNodeFlag(m_iLastMouth + 8 < nodes ? m_iLastMouth + 8 : 8, 0);
        }
        face.instance->SetNodeMatrices(face.skin->world, face.skin->nodeCount);
    }
    for (int32_t s : {CHR_SLOT_HANDS, CHR_SLOT_GLASSES}) {
        if (m_aParts[s].instance != nullptr && m_aParts[s].skin != nullptr) {
            m_aParts[s].instance->SetNodeMatrices(m_aParts[s].skin->world, m_aParts[s].skin->nodeCount);
        }
    }
}

void CChrAvatar::ComputeScreenBox(int32_t layer)
{
    // Cleared first, so a short pose or a missing camera leaves an empty box rather than the last
    // one.
    std::fill(m_afScreenBox, m_afScreenBox + 8, 0.0f);
    if (m_pPoseA == nullptr || m_pPoseA->nodeCount <= CHR_NODE_HEAD) {
        return;
    }
    float xs[3], ys[3];
    const int32_t nodes[3] = {CHR_NODE_HEAD, CHR_NODE_FOOT_A, CHR_NODE_FOOT_B};
    for (int32_t i = 0; i < 3; i++) {
        jbMatrix w;
        jbMultiplyMatrixAB(&w, &m_pPoseA->world[nodes[i]], &m_World);
        if (!Project(layer, w, &xs[i], &ys[i])) {
            return;
        }
    }
    const float yMax = std::max(-9999.0f, *std::max_element(ys, ys + 3));
    const float yMin = std::min(9999.0f, *std::min_element(ys, ys + 3));
    float xMax = std::max(-9999.0f, *std::max_element(xs, xs + 3) + 128.0f);
    float xMin = std::min(9999.0f, *std::min_element(xs, xs + 3) + 128.0f);
    // Both sides get 30% of the width, but vertically only the yMin edge is extended. Projected x
    // from 300 to 400 becomes 428 to 528 with the shift of 128, then 398 to 558.
    const float margin = 0.3f * (xMax - xMin);
    xMax += margin;
    xMin -= margin;
    if (layer >= 7 && layer <= 10) {
        // Layers 7 to 10 each own a column 256 wide, so on layer 8 the box is held within 256 to
        // 512.
        const float left = 256.0f * float(layer - 7);
        xMin = std::clamp(xMin, left, left + 256.0f);
        xMax = std::clamp(xMax, left, left + 256.0f);
    }
    m_afScreenBox[0] = xMin;
    m_afScreenBox[1] = yMin - 0.3f * (yMax - yMin);
    m_afScreenBox[4] = xMax;
    m_afScreenBox[5] = yMax;
}

void CChrAvatar::TouchBoxes()
{
    float* upper = &m_afTouch[0];
    float* middle = &m_afTouch[4];
    float* lower = &m_afTouch[8];
    if (m_pBody == nullptr) {
        std::fill(m_afTouch, m_afTouch + 12, 0.0f);
        return;
    }
    const float x0 = m_afScreenBox[0], y0 = m_afScreenBox[1], x1 = m_afScreenBox[4], y1 = m_afScreenBox[5];
    const float w = x1 - x0, h = y1 - y0;
    const float split = y0 + 0.6f * h;
    // The upper box takes 60% of the height and the lower one the rest. The middle one starts as
    // zeros and gets its extent only from the widening.
    const float boxes[12] = {x0, y0, x1, split, 0, 0, 0, 0, x0, split, x1, y1};
    std::copy(boxes, boxes + 12, m_afTouch);
    // Seat 0 and female avatars take wider boxes.
    const auto widen = [&](float by) {
        // Uses the original w and h, so two widenings add up: a female on seat 0 gains 0.6 of the
        // width on each side. The edge shared by the upper and lower boxes doesn't move.
        for (float* b : {upper, middle, lower}) {
            b[0] -= by * w;
            b[2] += by * w;
        }
        upper[1] -= 0.05f * h;
        lower[3] += 0.05f * h;
    };
    if (m_iSeat == 0) {
        widen(0.35f);
        middle[0] = -0.35f * w;
        middle[2] = 0.35f * w;
    }
    if (IsFemale()) {
        widen(0.25f);
    }
    // Minimum sizes keep the clip box usable for a small or empty screen box. For 400,100 to
    // 500,300 and a male, hh = 284.8 and t = 113.92, which gives x from 320.256 to 593.664 and y
    // from 14.56 to 470.24.
    const float hh = std::max(h, 284.8f);
    const float t = std::max(std::fabs(w), 0.4f * std::fabs(hh));
    const float k = IsFemale() ? 1.4f : 0.7f;
    m_afClipBox[0] = x0 - t * k;
    m_afClipBox[1] = y0 - 0.3f * hh;
    m_afClipBox[2] = x0 + t * (k + 1.0f);
    m_afClipBox[3] = y0 + 1.3f * hh;
}
