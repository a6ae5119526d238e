// select.cpp -- which records take part in a pass, which draw routine draws a record, and the depth
// orders of instanced records
#include <cstdlib>

#include "graphicscore/jbrecord.h"

namespace {

// Object state bits.
constexpr uint32_t kStateTranslucentOnly = 0x8;   // drawn whole in pass 2 only
constexpr uint32_t kStateBothPasses = 0x0A000000; // drawn whole in both passes

// What a record carries, as bits tested by the routine table.
enum Carry : uint32_t {
    kMorph = 1 << 0,     // word 6
    kAnimMorph = 1 << 1, // word 7
    kMotion = 1 << 2,    // word 3
    kBlend = 1 << 3,     // word 9
    kQueued = 1 << 4,    // word 67
    kInstances = 1 << 5, // word 68 or 69
    kMatrices = 1 << 6,  // word 70
    kNoDraw = 1 << 7,    // word 72
};

// First row whose set bits are all present and whose clear bits are all absent wins.
struct Row {
    uint32_t set;
    uint32_t clear;
    jbDrawRoutine routine;
};
constexpr Row kRoutines[] = {
    {kAnimMorph | kQueued, 0, jbDrawRoutine::AnimMorphQueued},
    {kAnimMorph, kMotion, jbDrawRoutine::AnimMorphRest},
    {kAnimMorph | kBlend, 0, jbDrawRoutine::AnimMorphBlend},
    {kAnimMorph, 0, jbDrawRoutine::AnimMorphMotion},
    {kMorph | kQueued, 0, jbDrawRoutine::NoDraw},
    {kMorph, kMotion, jbDrawRoutine::MorphRest},
    {kMorph | kBlend, 0, jbDrawRoutine::MorphBlend},
    {kMorph, 0, jbDrawRoutine::MorphMotion},
    {kNoDraw, 0, jbDrawRoutine::NoDraw},
    {kInstances, 0, jbDrawRoutine::ModelInstances},
    {kMatrices, 0, jbDrawRoutine::ModelAtMatrices},
    {kQueued, 0, jbDrawRoutine::ModelQueued},
    {0, kMotion, jbDrawRoutine::ModelRest},
    {kBlend, 0, jbDrawRoutine::ModelBlend},
    {0, 0, jbDrawRoutine::ModelMotion},
};

constexpr const char* kNames[] = {"jbDrawRecordNone",      "jbDrawMorphBlend",      "jbDrawMorphMotion",
                                  "jbDrawMorphRest",       "jbDrawAnimMorphQueued", "jbDrawAnimMorphBlend",
                                  "jbDrawAnimMorphMotion", "jbDrawAnimMorphRest",   "jbDrawModelQueued",
                                  "jbDrawModelInstances",  "jbDrawModelAtMatrices", "jbDrawModelBlend",
                                  "jbDrawModelMotion",     "jbDrawModelRest"};

uint32_t Carries(const jbDrawRecord* r)
{
    uint32_t bits = 0;
    bits |= r->motionPose ? uint32_t{kMorph} : 0u;
    bits |= r->motionResource ? uint32_t{kAnimMorph} : 0u;
    bits |= r->motion ? uint32_t{kMotion} : 0u;
    bits |= r->blendMotion ? uint32_t{kBlend} : 0u;
    bits |= r->queuedPose ? uint32_t{kQueued} : 0u;
    bits |= (r->instanceMotions || r->instanceFrames) ? uint32_t{kInstances} : 0u;
    bits |= r->instanceMatrices ? uint32_t{kMatrices} : 0u;
    bits |= r->noDraw ? uint32_t{kNoDraw} : 0u;
    return bits;
}

} // namespace

jbDrawRoutine jbChooseDrawRoutine(const jbDrawRecord* record)
{
    const uint32_t bits = Carries(record);
    for (const Row& row : kRoutines) {
        if ((bits & row.set) == row.set && (bits & row.clear) == 0) {
            return row.routine;
        }
    }
    return jbDrawRoutine::NoDraw;
}

const char* jbDrawRoutineName(jbDrawRoutine routine) { return kNames[static_cast<int>(routine)]; }

uint32_t jbRecordPassBits(uint32_t objectState, uint32_t modelFlags, uint32_t pass)
{
    const uint32_t m = modelFlags & 7;
    switch (pass) {
    case 1:
        if (objectState & kStateBothPasses) {
            return 7;
        }
        return (objectState & kStateTranslucentOnly) ? 0 : (m & 5);
    case 2:
        if (objectState & kStateTranslucentOnly) {
            return 7;
        }
        return (objectState & kStateBothPasses) ? 0 : (m & 2);
    default: return m;
    }
}

namespace {

const jbMatrix* Entry(const void* p) { return *static_cast<const jbMatrix* const*>(p); }

} // namespace

// Instances at one depth keep no defined order; equal keys compare as 0 so that the comparison
// stays consistent for qsort.
int jbCompareDepthNearFirst(const void* a, const void* b)
{
    const jbMatrix* x = Entry(a);
    const jbMatrix* y = Entry(b);
    if (!x || !y) {
        return (!x && !y) ? 0 : (!x ? 1 : -1);
    }
    return x->m[14] > y->m[14] ? -1 : (y->m[14] > x->m[14] ? 1 : 0);
}

int jbCompareDepthFarFirst(const void* a, const void* b)
{
    const jbMatrix* x = Entry(a);
    const jbMatrix* y = Entry(b);
    if (!x || !y) {
        return (!x && !y) ? 0 : (!x ? -1 : 1);
    }
    return y->m[14] > x->m[14] ? -1 : (x->m[14] > y->m[14] ? 1 : 0);
}

void jbSortInstances(const jbMatrix** sets, int32_t count, uint32_t drawControl)
{
    if (!sets || count < 2) {
        return;
    }
    std::qsort(sets, static_cast<size_t>(count), sizeof *sets,
               (drawControl & 2) ? jbCompareDepthFarFirst : jbCompareDepthNearFirst);
}
