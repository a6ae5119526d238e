// placement.cpp -- the copy placement modules (fan 60, line 61, list 62, path 63) that place each copy of
// a layer by its index, and the point light at the layer (370)
#include <cstddef>

#include "anim/core/layerroot.h"
#include "anim/draw/animvalue.h"
#include "anim/modules/animmodules.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/modcommon.h"
#include "anim/modules/internal/modparts.h"

using namespace animmod;

namespace {

// ---- fan (60) ------------------------------------------------------------------------------------

struct FanParams {
    int32_t axis; // 0 X, 1 Y, 2 Z
    // Angles in units of 65536 to a full turn, so 16384 is a quarter. Equal values mean a full
    // ring, not a single direction.
    int32_t first, last;
    float radius;
    int32_t turn; // 0: only move the copies
};

// The angle of a copy depends only on its index and the copy count, so OnEnter works it out once
// and OnUpdate just applies it to the matrix it is given.
class CFanPlacementModule : public CAnimModule {
public:
    CFanPlacementModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        const int64_t n = m_pNode ? m_pNode->copyCount : 0, k = m_pNode ? m_pNode->copyIndex : 0;
        // A missing node counts as zero copies. With fewer than two copies the angle is left as it
        // was, 0 after construction, and the n - 1 below can't become zero.
        if (n < 2) {
            return;
        }
        // Widened to 64 bits before subtracting, because last - first and the products with k can
        // exceed the int32_t range.
        const int64_t span = int64_t{m_p.last} - m_p.first;
        // A ring divides by n so that the last copy doesn't land on the first: with first = last =
        // 0 and n = 4 the angles are 0, 16384, 32768 and 49152. An arc divides by n - 1 so that
        // both ends are occupied: 0 to 32768 with n = 5 gives steps of 8192.
        m_angle = static_cast<int32_t>(span == 0 ? m_p.first + 65536 * k / n : m_p.first + span * k / (n - 1));
    }
    void OnUpdate(AnimMatrix* m, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        // The distance scales with the step: a radius of 10 at dt 0.5 moves the copy by 5.
        const float d = m_p.radius * dt;
        // Here the rotation has to come before the offset, which then needs only one axis. Angle 0
        // lies on Z for axes 0 and 1 and on X for axis 2, the same as in the branch without
        // turning.
        if (m_p.turn) {
            switch (m_p.axis) {
            case 0:
                AnimMatrix_RotateX(m, m_angle, nullptr);
                AnimMatrix_TranslateXYZ(m, 0, 0, d, nullptr);
                break;
            case 1:
                AnimMatrix_RotateY(m, m_angle, nullptr);
                AnimMatrix_TranslateXYZ(m, 0, 0, d, nullptr);
                break;
            case 2:
                AnimMatrix_RotateZ(m, m_angle, nullptr);
                AnimMatrix_TranslateXYZ(m, d, 0, 0, nullptr);
                break;
            default: break;
            }
            return;
        }
        // Without turning, the point on the circle is computed directly, so the copy moves but
        // keeps its orientation. An axis outside 0 to 2 moves nothing in either branch.
        const float s = AnimAngle_Sin(m_angle) * d, c = AnimAngle_Cos(m_angle) * d;
        switch (m_p.axis) {
        case 0: AnimMatrix_TranslateXYZ(m, 0, s, c, nullptr); break;
        case 1: AnimMatrix_TranslateXYZ(m, s, 0, c, nullptr); break;
        case 2: AnimMatrix_TranslateXYZ(m, c, s, 0, nullptr); break;
        default: break;
        }
    }

private:
    FanParams m_p;
    int32_t m_angle = 0;
};

// ---- line (61) -----------------------------------------------------------------------------------

class CLinePlacementModule : public CAnimModule {
public:
    CLinePlacementModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        const int32_t n = m_pNode ? m_pNode->copyCount : 0, k = m_pNode ? m_pNode->copyIndex : 0;
        for (int a = 0; a < 3; ++a) {
            // Both ends are occupied: from 0 to 10 with three copies gives 0, 5 and 10. A single
            // copy, or no node, sits at the midpoint, which also avoids dividing by zero.
            m_position[a] = n >= 2 ? m_p[a] + (m_p[3 + a] - m_p[a]) * static_cast<float>(k) / static_cast<float>(n - 1)
                                   : (m_p[a] + m_p[3 + a]) * 0.5f;
        }
    }
    void OnUpdate(AnimMatrix* m, float) override
    {
        if (!IsFailed()) {
            AnimMatrix_TranslateXYZ(m, m_position[0], m_position[1], m_position[2], nullptr);
        }
    }

private:
    // Start point in elements 0 to 2, end point in 3 to 5.
    float m_p[6];
    float m_position[3] = {0, 0, 0};
};

// ---- list (62) -----------------------------------------------------------------------------------

struct ListTransform {
    float translation[3];
    float rotation[3]; // degrees
    float scale[3];
};
// Nine floats without padding. The same size goes to m_list.Check as the record size, so a new
// field changes the expected list format.
static_assert(sizeof(ListTransform) == 36);

// Pick builds the chosen entry's matrix in m_picked and sets READY; OnPostUpdate multiplies it in
// for as long as READY stays set.
class CListPlacementModule : public CAnimModule {
public:
    CListPlacementModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        m_list.Check(this, m_p.list, sizeof(ListTransform));
        // Pick takes the index modulo the count, so an empty list has to fail the module before
        // OnEnter can run.
        if (m_list.count == 0) {
            m_flags |= ANIMOBJ_FAILED;
        }
        AnimMatrix_Identity(&m_picked);
    }
    void OnEnter(AnimMatrix*, float) override { Pick(); }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        // OnEnter has already picked, so the first update only sets FIRST_DONE. Later updates draw
        // again in mode 4, except at dt 0, where the current entry stays.
        if (m_p.pick == 4 && dt != 0.0f && (m_moduleFlags & FIRST_DONE)) {
            Pick();
        }
        m_moduleFlags |= FIRST_DONE;
    }
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        // Clearing READY ends the effect of the entry during the hold, unless the value is to be
        // kept. Only another Pick sets it again.
        if (!IsKeepValue()) {
            m_flags &= static_cast<uint16_t>(~READY);
        }
    }
    void OnPostUpdate(AnimMatrix* m, float) override
    {
        if (!IsFailed() && (m_flags & READY)) {
            AnimMatrix_Multiply(m, &m_picked, nullptr);
        }
    }

private:
    void Pick()
    {
        if (IsFailed()) {
            return;
        }
        const uint32_t n = m_list.count;
        const uint32_t copy = m_pNode ? m_pNode->copyIndex : 0;
        uint32_t i = 0;
        switch (m_p.pick) {
        // Copies cycle through the list: with three entries, copies 0 to 4 get 0, 1, 2, 0, 1.
        case 0: i = copy % n; break;
        case 1:
        case 2: {
            // Modes 1 and 2 are reached only from OnEnter, so the time of entry decides and the
            // entry doesn't change afterwards. The same time and copy index give the same entry,
            // and neighbouring copies read neighbouring table bytes.
            const float t = m_p.pick == 1 ? GetLocalTime() : (m_layerArg ? m_layerArg->clock : 0.0f);
            const uint32_t at = copy + static_cast<uint32_t>(Anim_FloatToAngle(t));
            i = static_cast<uint32_t>(AnimRandTable_Byte(at & 0xFFu)) % n;
            break;
        }
        case 3:
        case 4: i = AnimRand_Int(n); break;
        default: break;
        }
        // An unknown mode has left i at 0 and so uses the first entry. The modulo cases are
        // already in range; this check bounds the random draw before it indexes the list.
        i = i < n ? i : 0;
        const ListTransform* t = m_list.Key<ListTransform>(i);
        // Starting from identity makes a new pick replace the old transform instead of adding to
        // it.
        AnimMatrix_Identity(&m_picked);
        AnimMatrix_TranslateXYZ(&m_picked, t->translation[0], t->translation[1], t->translation[2], nullptr);
        AnimMatrix_RotateXYZ(&m_picked, Conv(t->rotation[0]), Conv(t->rotation[1]), Conv(t->rotation[2]), nullptr);
        AnimMatrix_ScaleXYZ(&m_picked, t->scale[0], t->scale[1], t->scale[2], nullptr);
        m_flags |= READY;
    }

    struct {
        const AnimKeyList* list;
        int32_t pick; // 0 copy index, 1 table by local time, 2 table by layer time, 3 random once, 4 every update
    } m_p;
    KeyTable m_list;
    AnimMatrix m_picked;
};

// ---- path (63) -----------------------------------------------------------------------------------

struct PathPoint {
    float position[3];
    int32_t copies; // on the segment starting here (spacing by counts)
    int32_t turn;   // 1 along the path, 2 turned +90 degrees, 3 -90 degrees; others no turn
};
static_assert(sizeof(PathPoint) == 20);

// The shortest rotation turning unit a onto unit b; opposite vectors turn half about `fallback`.
AnimQuat ShortestArc(const AnimVec& a, const AnimVec& b, const AnimVec& fallback)
{
    const float c = AnimVec_Dot(&a, &b);
    // For nearly opposite vectors both the cross product and 1 + c approach zero, so the division
    // below would break down. A quaternion with w = 0 is a half turn, which requires `fallback` to
    // be of unit length and perpendicular to a.
    if (c < -0.9999f) {
        return {fallback.x, fallback.y, fallback.z, 0.0f};
    }
    AnimVec axis;
    AnimVec_Cross(&axis, &a, &b);
    // Normalizing (a x b, 1 + a.b) gives the rotation without any trigonometry. For a = X and b =
    // Y it is (0, 0, 1, 1) / sqrt(2), a quarter turn about Z.
    AnimQuat q = {axis.x, axis.y, axis.z, 1.0f + c};
    const float len = Anim_Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// OnEnter finds the segment and the distance along it for this copy, then stores position and
// angles; OnUpdate replays them without looking at the points again.
class CPathPlacementModule : public CAnimModule {
public:
    CPathPlacementModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        m_points.Check(this, m_p.points, sizeof(PathPoint));
    }
    void OnEnter(AnimMatrix*, float) override
    {
        const int32_t n = m_pNode ? m_pNode->copyCount : 0, k = m_pNode ? m_pNode->copyIndex : 0;
        const int32_t points = static_cast<int32_t>(m_points.count);
        // Leaving here keeps m_on unset after construction, so OnUpdate doesn't touch the matrix.
        if (IsFailed() || n < 2 || points < (m_p.closed ? 3 : 2)) {
            return;
        }
        // A closed path gets one extra point, which `at` maps back to point 0. Four points thus
        // give three segments when open and four when closed.
        const int32_t m = m_p.closed ? points + 1 : points;
        auto at = [&](int32_t i) { return m_points.Key<PathPoint>(i < points ? static_cast<uint32_t>(i) : 0u); };
        auto start = [&](int32_t i) {
            const PathPoint* p = at(i);
            return AnimVec{p->position[0], p->position[1], p->position[2]};
        };
        auto length = [&](int32_t i) {
            const AnimVec a = start(i), b = start(i + 1);
            return AnimVec_Distance(&a, &b);
        };
        int32_t seg = 0;
        float dist = 0.0f;
        if (m_p.spacing != 0) {
            int64_t sum = 0;
            // Every count adds to the running sum, a negative one too; a segment whose count is 0
            // or below is never the one (k is at least the sum before it).
            for (int32_t i = 0; i + 1 < m; ++i) {
                const int32_t c = at(i)->copies;
                // With counts 2 and 3, copy 3 passes the first segment (sum becomes 2) and lands
                // on the second, (3 - 2) / 3 of its length along. If the counts run out before k,
                // segment 0 and distance 0 remain.
                if (k < sum + c) {
                    seg = i;
                    dist = length(i) * static_cast<float>(k - sum) / static_cast<float>(c);
                    break;
                }
                sum += c;
            }
        } else {
            float total = 0.0f;
            for (int32_t i = 0; i + 1 < m; ++i) {
                total += length(i);
            }
            // As in the fan, a closed path divides by n to keep the last copy off the first, an
            // open one by n - 1 to reach the end. Length 100 with five copies on an open path puts
            // copy 2 at 50.
            float rem = static_cast<float>(k) * total / static_cast<float>(m_p.closed ? n : n - 1);
            for (int32_t i = 0; i + 1 < m; ++i) {
                const float before = rem;
                rem -= length(i);
                // At 50 on segments of 30 and 70, the first leaves 20 and the second goes below
                // zero, so the copy sits 20 into the second. The tolerance absorbs small rounding
                // errors, and a copy exactly on a joint belongs to the segment that ends there.
                if (rem <= 0.0001f) {
                    seg = i;
                    dist = before;
                    break;
                }
            }
        }
        const AnimVec a = start(seg), b = start(seg + 1);
        AnimVec e = {b.x - a.x, b.y - a.y, b.z - a.z};
        AnimVec_Normalize(&e, nullptr);
        // A copy at the very start of a segment is put 0.1 units along it.
        if (dist < 0.0001f) {
            dist = 0.1f;
        }
        m_position = {a.x + e.x * dist, a.y + e.y * dist, a.z + e.z * dist};
        m_on = true;
        // Must follow the assignment of m_position, which Orient reads. The turn mode comes from
        // the point that starts the segment.
        Orient(e, at(seg)->turn);
    }
    void OnUpdate(AnimMatrix* m, float) override
    {
        if (IsFailed() || !m_on) {
            return;
        }
        AnimMatrix_TranslateXYZ(m, m_position.x, m_position.y, m_position.z, nullptr);
        AnimMatrix_RotateXYZ(m, m_angles[0], m_angles[1], m_angles[2], nullptr);
    }

private:
    void Orient(AnimVec e, int32_t turn)
    {
        static const AnimVec kAxes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        // A reference axis outside the six leaves no reference point: no turn.
        if (m_p.axis < 0 || m_p.axis > 5 || turn < 1 || turn > 3) {
            return;
        }
        const AnimVec& ax = kAxes[m_p.axis];
        // A point far out along the axis, used below as a vector from the origin. For positions
        // small against 10000 its direction is nearly the axis itself.
        const AnimVec r = {m_position.x + 10000.0f * ax.x, m_position.y + 10000.0f * ax.y,
                           m_position.z + 10000.0f * ax.z};
        AnimVec side, up;
        AnimVec_Cross(&side, &e, &r);
        AnimVec_Normalize(&side, nullptr);
        // (e x r) x e leaves the part of r perpendicular to the path. Near the origin, with e = +X
        // and axis 2, side is +Z and up is +Y.
        AnimVec_Cross(&up, &side, &e);
        AnimVec_Normalize(&up, nullptr);
        if (turn != 1) {
            AnimQuat q;
            // A quarter turn one way or the other (0xC000 is three quarters, the same as minus
            // one). Turning about up keeps e perpendicular to it, as the steps below need.
            AnimQuat_FromAxisAngle(&q, &up, turn == 2 ? 0x4000 : 0xC000);
            AnimMatrix t;
            AnimQuat_ToMatrix(&t, &q);
            const AnimVec v = e;
            AnimMatrix_TransformDirection(&e, &t, &v);
        }
        const AnimVec y = {0, 1, 0}, x = {1, 0, 0};
        AnimVec fallback;
        AnimVec_Cross(&fallback, &y, &x);
        AnimVec_Normalize(&fallback, nullptr);
        // The orientation is built from two arcs: this one brings Y onto up, the next brings the
        // turned X onto up x e. Z then points along e.
        const AnimQuat q1 = ShortestArc(y, up, fallback);
        AnimMatrix m1;
        AnimQuat_ToMatrix(&m1, &q1);
        AnimVec image, target;
        AnimMatrix_TransformDirection(&image, &m1, &x);
        AnimVec_Normalize(&image, nullptr);
        AnimVec_Cross(&target, &up, &e);
        AnimVec_Normalize(&target, nullptr);
        // Both vectors are perpendicular to up, so short of the opposite case this arc turns about
        // up and leaves Y where q1 put it.
        const AnimQuat q2 = ShortestArc(image, target, e);
        AnimQuat q;
        // q1 acts first and q2 second; swapping the factors would give another orientation.
        AnimQuat_Multiply(&q, &q2, &q1);
        int32_t angles[4];
        AnimQuat_ToAngles(angles, &q);
        for (int i = 0; i < 3; ++i) {
            m_angles[i] = angles[i];
        }
    }

    struct {
        int32_t closed;
        int32_t spacing; // 0 even by length, otherwise by counts per segment
        int32_t axis;    // reference axis 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z
        const AnimKeyList* points;
    } m_p;
    KeyTable m_points;
    bool m_on = false;
    AnimVec m_position = {0, 0, 0};
    int32_t m_angles[3] = {0, 0, 0};
};

// ---- point light (370) ---------------------------------------------------------------------------

class CNodeLightModule : public CAnimModule {
public:
    CNodeLightModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, m_p, sizeof m_p);
    }
    void OnPreUpdate() override
    {
        for (float& v : m_inputs) {
            // -1 marks an input as not fed. The reset before each update means an animator must
            // feed again every time, otherwise the parameter returns.
            v = -1.0f;
        }
    }
    void OnInput(int32_t index, float value) override
    {
        if (index >= 0 && index < 3) {
            // A later feed replaces an earlier one instead of adding to it; other indices are
            // ignored.
            m_inputs[index] = value;
        }
    }
    void OnUpdate(AnimMatrix* m, float) override
    {
        CAnimLayerRoot* root = Anim_GetCurrentRoot();
        // Without a root or a free slot the light is simply absent for this update.
        AnimViewSlot* slot = root && !IsFailed() ? root->FindFreeSlot() : nullptr;
        if (slot == nullptr) {
            return;
        }
        // Claims the slot until AnimModules_EndFrame releases it, so the light has to claim one
        // anew after that.
        slot->inUse = 1;
        slot->type = 1; // a point light
        for (int i = 0; i < 3; ++i) {
            // Input i overrides parameter i + 1. A fed value of exactly -1 counts as not fed and
            // gives the parameter as well.
            slot->params[i] = m_inputs[i] != -1.0f ? m_inputs[i] : m_p[1 + i];
        }
        // Elements 12 to 15 hold the matrix's translation, so the light sits at the layer's
        // origin.
        slot->position[0] = m->m[12];
        slot->position[1] = m->m[13];
        slot->position[2] = m->m[14];
        slot->position[3] = m->m[15];
        const float* c = NodeColourOf();
        for (int i = 0; i < 4; ++i) {
            slot->colour[i] = c[i];
        }
    }

private:
    const float* NodeColourOf() const
    {
        // The node's own colour comes first; the context's is used when there is no node.
        return m_pNode && m_pNode->node ? m_pNode->node->m_colour : m_pContext->colour;
    }

    float m_p[4];
    float m_inputs[3] = {-1.0f, -1.0f, -1.0f};
};

// Pairs each creator with its module number. A new module in this table's group is handed out only
// once it has a row here.
const AnimModuleFactory kFactories[] = {
    {Create<CFanPlacementModule, VqTag("MPFS")>, [] { return 60u; }},
    {Create<CLinePlacementModule, VqTag("MPLS")>, [] { return 61u; }},
    {Create<CListPlacementModule, VqTag("MPSL")>, [] { return 62u; }},
    {Create<CPathPlacementModule, VqTag("MPPS")>, [] { return 63u; }},
    {Create<CNodeLightModule, VqTag("MPLD")>, [] { return 370u; }},
};

} // namespace

const AnimModuleFactory* AnimPlacementModules_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    // The table has static storage, so the pointer stays valid and the caller must not free it.
    return kFactories;
}

void AnimModules_EndFrame()
{
    // Releases the slots of the root that is current now, so it has to be the one the lights were
    // updated under. Only inUse is reset; the other slot fields keep their old contents.
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    for (uint32_t i = 0; root && i < root->m_slotCount; ++i) {
        root->m_pSlots[i].inUse = 0;
    }
}
