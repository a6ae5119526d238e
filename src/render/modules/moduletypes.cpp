// moduletypes.cpp -- every module type of the animation runtime, registered in the start-up's order
#include <cstddef>

#include "anim/core/module.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "host/log/vqlog.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"

namespace {

// The 117 type ids in the order the start-up registers them: the runtime's own kinds and the
// game's (5000 and up, 810003-810008, 371, 372, 400), interleaved as the scenes' tool expects.
constexpr uint32_t kRegistrationOrder[] = {
    0,   1,   2,   3,   4,   5,      6,      7,      8,    9,    10,   11,   810001, 5080, 20,   21,  22,
    23,  24,  25,  26,  27,  28,     29,     30,     31,   42,   41,   50,   48,     40,   45,   44,  49,
    43,  47,  46,  60,  61,  62,     63,     450,    451,  452,  612,  370,  371,    372,  373,  374, 150,
    300, 602, 301, 302, 303, 200,    201,    202,    203,  204,  205,  206,  207,    400,  401,  550, 650,
    502, 500, 501, 101, 103, 106,    120,    121,    105,  122,  611,  5021, 5022,   5023, 102,  230, 617,
    250, 253, 256, 251, 255, 254,    600,    613,    607,  702,  701,  709,  712,    708,  700,  706, 705,
    711, 704, 707, 703, 710, 810003, 810004, 810008, 5050, 5051, 5001, 5052, 5053,   5054, 5055,
};
static_assert(sizeof(kRegistrationOrder) / sizeof(kRegistrationOrder[0]) == 117);

// Every factory pair the runtime and the game have, by type id.
struct Kinds {
    Kinds()
    {
        Add(AnimBgColour_Create, AnimBgColour_Type);
        uint32_t count = 0;
        const AnimModuleFactory* animators = AnimAnimators_GetFactories(&count);
        Add(animators, count);
        const AnimModuleFactory* values = AnimModules_GetFactories(&count);
        Add(values, count);
        const AnimModuleFactory* game = GameModules_GetFactories(&count);
        Add(game, count);
    }
    void Add(AnimModuleCreateFn create, AnimModuleTypeFn type)
    {
        if (n < kCapacity) {
            pairs[n++] = {create, type};
        }
    }
    void Add(const AnimModuleFactory* table, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i) {
            Add(table[i].create, table[i].type);
        }
    }
    const AnimModuleFactory* Find(uint32_t id) const
    {
        for (size_t i = 0; i < n; ++i) {
            if (pairs[i].type() == id) {
                return &pairs[i];
            }
        }
        return nullptr;
    }
    static constexpr size_t kCapacity = 160;
    AnimModuleFactory pairs[kCapacity] = {};
    size_t n = 0;
};

} // namespace

void AnimSystem_RegisterModules(CAnimModuleRegistry* registry)
{
    const Kinds kinds;
    for (uint32_t id : kRegistrationOrder) {
        if (const AnimModuleFactory* f = kinds.Find(id)) {
            Anim_RegisterModule(registry, f->create, f->type);
        } else {
            VqLogWarning("module type %u has no factory\n", id);
        }
    }
    // A kind outside the order (none today) still reaches the scenes, after the others.
    for (size_t i = 0; i < kinds.n; ++i) {
        Anim_RegisterModule(registry, kinds.pairs[i].create, kinds.pairs[i].type);
    }
}
