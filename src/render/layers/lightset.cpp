// lightset.cpp -- the light-set task: seven sets built from a three-row default table, copied onto
// a layer's light state and render state on request
#include "render/layers/lightset.h"

#include <cstring>

#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hylight.h"
#include "render/layers/drawlayer.h"

namespace {

// Keeps one task with seven sets of three lights and a texture LOD bias each, and puts a chosen
// set onto an environment. The sets start from a constant table; setters change an entry's light
// and turn it on, and ApplyToEnv hands the lights that are on to the environment and stores the
// bias. The environment then points at the entries' own lights, so a new colour changes an object
// lit layers already use, while switching off and a new bias wait for the next apply. The free
// functions reach the task through this pointer and are neutral while it is null.
CLightSet* g_lightSet = nullptr;

// Which fields count depends on the kind: ambient reads the colour, parallel adds the direction,
// and point takes position, start and end instead of a direction.
struct LightRow {
    int32_t kind;
    float colour[4];
    float position[4];
    float direction[4];
    float start, end;
};
// The row index is also the slot index within a set, so the order here must match the slots 0, 1
// and 2 that the setters use.
const LightRow kRows[LIGHTSET_SLOTS] = {
    {LIGHTSET_AMBIENT, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 0},
    {LIGHTSET_PARALLEL, {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 1, 0.01f, 1}, 0, 0},
    {LIGHTSET_NONE, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},
};

// Numbered slots of an environment's light state. The ambient light is held apart from them.
constexpr int32_t kLightSlots = 8;
constexpr float kDefaultBias = -1.0f;
constexpr int32_t kSharpSet = 3;
constexpr float kSharpBias = -1.8f;

// The layers LightSet_Reset relights with set 0, in order.
const int32_t kResetLayers[] = {49, 44, 45, 5, 7, 8, 9, 10, 65, 0, 1, 2, 3, 4};

// Sets the entry's light from a row of its kind; 1 when the kind has a light.
bool LightFromRow(HyLight* light, const LightRow& row)
{
    // A row of kind none falls to the default: the light keeps what it had, and the callers then
    // leave the on flag alone.
    switch (row.kind) {
    case LIGHTSET_AMBIENT: light->SetAmbient(row.colour); return true;
    case LIGHTSET_PARALLEL: light->SetParallel(row.direction, row.colour); return true;
    case LIGHTSET_POINT: light->SetPoint(row.position, row.colour, row.start, row.end); return true;
    default: return false;
    }
}

void EmptySlots(HyEnv* env, int32_t from)
{
    // With from 1, slots 1 to 7 are emptied; with from 8, none. UniqueLight comes before each
    // write and the state is fetched again after it; keep that order.
    for (int32_t k = from; k < kLightSlots; ++k) {
        env->UniqueLight();
        env->GetLight()->SetLight(k, nullptr);
    }
}

} // namespace

// ---- entries ---------------------------------------------------------------------------------

CLightSetEntry::CLightSetEntry() : m_pLight(new HyLight()) {}

// The entry owns its light; environments only hold the pointer. Copying is deleted in the class,
// so the light is not freed twice.
CLightSetEntry::~CLightSetEntry() { delete m_pLight; }

void CLightSetEntry::LoadRow(int32_t row)
{
    // A new entry has row -1 as well, so this can still give -1; the range test below then leaves
    // the entry unchanged.
    if (row == -1) {
        row = m_iRow;
    }
    if (row < 0 || row >= LIGHTSET_SLOTS) {
        return;
    }
    // The kind is taken over even when the row has no light. Nothing here turns an entry off, so
    // one that was on stays on.
    m_iKind = kRows[row].kind;
    if (LightFromRow(m_pLight, kRows[row])) {
        m_iOn = 1;
    }
}

// ---- the task --------------------------------------------------------------------------------

CLightSet::CLightSet(PnTask* parent) : PnTask(parent)
{
    for (int32_t s = 0; s < LIGHTSET_COUNT; ++s) {
        for (int32_t k = 0; k < LIGHTSET_SLOTS; ++k) {
            CLightSetEntry* e = new CLightSetEntry();
            e->m_iRow = k;
            e->LoadRow(k);
            // Sets lie one after another in the flat array: set 3, slot 1 is index 10. Entry()
            // uses the same formula.
            m_pEntries[LIGHTSET_SLOTS * s + k] = e;
        }
        m_fLodBias[s] = kDefaultBias;
    }
    // After the loop, which has just given this set the default bias.
    m_fLodBias[kSharpSet] = kSharpBias;
}

CLightSet::~CLightSet()
{
    ClearLayers();
    for (CLightSetEntry*& e : m_pEntries) {
        e->m_iOn = 0;
        delete e;
        e = nullptr;
    }
    // Covers a task deleted directly rather than through LightSet_Destroy, and leaves the pointer
    // alone when it already names another task.
    if (g_lightSet == this) {
        g_lightSet = nullptr;
    }
}

void CLightSet::ApplyToLayer(int32_t layer, int32_t set) { ApplyToEnv(DrawLayer_Get(layer), set); }

void CLightSet::ApplyToEnv(HyEnv* env, int32_t set)
{
    if (env == nullptr) {
        return;
    }
    // Counts the numbered lights handed out, so they fill from slot 0 without gaps. In a default
    // set the ambient light takes no number and the parallel light gets slot 0.
    int32_t n = 0;
    for (int32_t k = 0; k < LIGHTSET_SLOTS; ++k) {
        const CLightSetEntry* e = Entry(set, k);
        if (!e->m_iOn) {
            continue;
        }
        // An ambient entry that is off is skipped above, which leaves the environment's earlier
        // ambient light in place.
        if (e->m_iKind == LIGHTSET_AMBIENT) {
            env->UniqueLight();
            env->GetLight()->SetAmbientLight(e->m_pLight);
        } else if (e->m_iKind == LIGHTSET_PARALLEL || e->m_iKind == LIGHTSET_POINT) {
            env->UniqueLight();
            env->GetLight()->SetLight(n++, e->m_pLight);
        }
    }
    // Removes lights a previously applied set left in the higher slots; with one light placed,
    // slots 1 to 7 are emptied.
    EmptySlots(env, n);
    env->UniqueAttr();
    LightSet_StoreLodBias(env->GetAttr(), m_fLodBias[set]);
}

void CLightSet::Reset()
{
    // Restores the lights and kinds of all seven sets, but not their LOD biases. Only the listed
    // layers are then relit, with set 0 and whatever bias it has now.
    for (CLightSetEntry* e : m_pEntries) {
        e->m_iKind = kRows[e->m_iRow].kind;
        if (LightFromRow(e->m_pLight, kRows[e->m_iRow])) {
            e->m_iOn = 1;
        }
    }
    for (int32_t layer : kResetLayers) {
        ApplyToLayer(layer, 0);
    }
}

int32_t CLightSet::SetAmbient(int32_t set, float r, float g, float b)
{
    const float colour[4] = {r, g, b, 1.0f};
    CLightSetEntry* e = Entry(set, 0);
    e->m_pLight->SetAmbient(colour);
    e->m_iOn = 1;
    return 1;
}

void CLightSet::GetAmbient(int32_t set, float* r, float* g, float* b) const
{
    float colour[4];
    // The ambient colour is read back through the light's diffuse colour. A caller passes null for
    // a component it doesn't want.
    Entry(set, 0)->m_pLight->GetDiffuse(colour);
    if (r != nullptr) {
        *r = colour[0];
    }
    if (g != nullptr) {
        *g = colour[1];
    }
    if (b != nullptr) {
        *b = colour[2];
    }
}

int32_t CLightSet::SetParallel(int32_t set, float r, float g, float b, const float direction[3])
{
    const float colour[4] = {r, g, b, 1.0f};
    CLightSetEntry* e = Entry(set, 1);
    e->m_pLight->SetParallel(direction, colour);
    e->m_iOn = 1;
    return 1;
}

int32_t CLightSet::SetPoint(int32_t set, float r, float g, float b, const float position[3], float start, float end)
{
    const float colour[4] = {r, g, b, 1.0f};
    CLightSetEntry* e = Entry(set, 2);
    // The entry's kind is not changed here, and ApplyToEnv goes by the kind: an entry loaded from
    // the third row is on after this, yet gets no slot.
    e->m_pLight->SetPoint(position, colour, start, end);
    e->m_iOn = 1;
    return 1;
}

int32_t CLightSet::ParallelOff(int32_t set)
{
    CLightSetEntry* e = Entry(set, 1);
    // Returns whether the light was on before, so a second call in a row gives 0.
    const int32_t was = e->m_iOn != 0 ? 1 : 0;
    e->m_iOn = 0;
    return was;
}

int32_t CLightSet::PointOff(int32_t set)
{
    CLightSetEntry* e = Entry(set, 2);
    const int32_t was = e->m_iOn != 0 ? 1 : 0;
    e->m_iOn = 0;
    return was;
}

int32_t CLightSet::SetLodBias(int32_t set, float value)
{
    m_fLodBias[set] = value;
    return 1;
}

void CLightSet::ClearLayers()
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        // A layer that does not exist is passed over.
        if (HyEnv* env = DrawLayer_Get(layer)) {
            EmptySlots(env, 0);
        }
    }
}

// ---- free functions --------------------------------------------------------------------------

int32_t LightSet_Create(PnTask* parent)
{
    // A second call keeps the present sets and ignores the parent.
    if (g_lightSet != nullptr) {
        return 0;
    }
    g_lightSet = new CLightSet(parent);
    return 1;
}

int32_t LightSet_Destroy()
{
    if (g_lightSet == nullptr) {
        return 0;
    }
    g_lightSet->Kill();
    // Makes the free functions neutral from here on and lets LightSet_Create build a new task.
    g_lightSet = nullptr;
    return 1;
}

CLightSet* LightSet_Get() { return g_lightSet; }

void LightSet_Apply(int32_t layer, int32_t set)
{
    if (g_lightSet != nullptr) {
        g_lightSet->ApplyToLayer(layer, set);
    }
}

void LightSet_ApplyToEnv(HyEnv* env, int32_t set)
{
    if (g_lightSet != nullptr) {
        g_lightSet->ApplyToEnv(env, set);
    }
}

void LightSet_Reset()
{
    if (g_lightSet != nullptr) {
        g_lightSet->Reset();
    }
}

int32_t LightSet_SetAmbient(int32_t set, float r, float g, float b)
{
    return g_lightSet != nullptr ? g_lightSet->SetAmbient(set, r, g, b) : 0;
}

void LightSet_GetAmbient(int32_t set, float* r, float* g, float* b)
{
    if (g_lightSet != nullptr) {
        g_lightSet->GetAmbient(set, r, g, b);
    }
}

int32_t LightSet_SetParallel(int32_t set, float r, float g, float b, const float direction[3])
{
    return g_lightSet != nullptr ? g_lightSet->SetParallel(set, r, g, b, direction) : 0;
}

int32_t LightSet_SetPoint(int32_t set, float r, float g, float b, const float position[3], float start, float end)
{
    return g_lightSet != nullptr ? g_lightSet->SetPoint(set, r, g, b, position, start, end) : 0;
}

int32_t LightSet_ParallelOff(int32_t set) { return g_lightSet != nullptr ? g_lightSet->ParallelOff(set) : 0; }

int32_t LightSet_PointOff(int32_t set) { return g_lightSet != nullptr ? g_lightSet->PointOff(set) : 0; }

// Without a task the result is 0, which a set may also hold as its real bias.
float LightSet_GetLodBias(int32_t set) { return g_lightSet != nullptr ? g_lightSet->GetLodBias(set) : 0.0f; }

int32_t LightSet_SetLodBias(int32_t set, float value)
{
    return g_lightSet != nullptr ? g_lightSet->SetLodBias(set, value) : 0;
}

void LightSet_ClearLayers()
{
    // The method is static and needs no object; the test makes this call leave the layers alone
    // when there is no task.
    if (g_lightSet != nullptr) {
        CLightSet::ClearLayers();
    }
}

// Copies the bits, not the number: -1.0f is stored as 0xBF800000, where an assignment to the word
// would convert the value. LightSet_GetAttrLodBias reads it back the same way.
void LightSet_StoreLodBias(HyAttr* attr, float bias) { std::memcpy(&attr->m_reserved0[0], &bias, sizeof bias); }

float LightSet_GetAttrLodBias(const HyAttr* attr)
{
    float bias;
    std::memcpy(&bias, &attr->m_reserved0[0], sizeof bias);
    return bias;
}
