// glext.cpp -- GlExt_Load: one pass over the entry-point table, resolve, optionally warn, store
#include "app/glext/glext.h"

#include <GL/glx.h>

#include <cstdio>

namespace wzgl {
#define GLEXT_FAMILY(name)
// Defines the pointers that glext.h declares extern, from the same list, so the two cannot drift
// apart; family marks expand to nothing here.
#define GLEXT_ENTRY(type, name) type name = nullptr;
#include "app/glext/glext_entries.inc"
#undef GLEXT_ENTRY
#undef GLEXT_FAMILY
} // namespace wzgl

namespace {

using Proc = void (*)();

struct Entry {
    const char* name;
    // Each entry's lambda captures nothing, so it converts to this plain function pointer and
    // carries the cast to its own entry's type.
    void (*store)(Proc p);
};

const Entry kEntries[] = {
#define GLEXT_FAMILY(name)
#define GLEXT_ENTRY(type, name) {#name, [](Proc p) { wzgl::name = reinterpret_cast<type>(p); }},
#include "app/glext/glext_entries.inc"
#undef GLEXT_ENTRY
#undef GLEXT_FAMILY
};
constexpr int kEntryCount = int(sizeof(kEntries) / sizeof(kEntries[0]));
// Adding or removing an entry in the .inc list stops the build until this count is changed too.
static_assert(kEntryCount == 1100);

// The family marks alone, to size the family table.
constexpr const char* kFamilyNames[] = {
#define GLEXT_FAMILY(name) name,
#define GLEXT_ENTRY(type, name)
#include "app/glext/glext_entries.inc"
#undef GLEXT_ENTRY
#undef GLEXT_FAMILY
};
constexpr int kFamilyCount = int(sizeof(kFamilyNames) / sizeof(kFamilyNames[0]));
static_assert(kFamilyCount == 123);

GlExtFamily g_families[kFamilyCount];
bool g_familiesBuilt = false;

void BuildFamilies()
{
    if (g_familiesBuilt) {
        return;
    }
    // The table once more, counting the entries after each family mark.
    int family = -1;
    int position = 0;
    const auto mark = [&](const char* name) {
        ++family;
        // first counts from 1 but GlExt_GetEntryName from 0: if the first family has 3 entries,
        // the second gets first 4, and its first name is at index 3. A mark must precede any
        // entry, or family would still be -1.
        g_families[family] = GlExtFamily{name, position + 1, 0};
    };
    const auto entry = [&]() {
        ++position;
        ++g_families[family].count;
    };
#define GLEXT_FAMILY(name) mark(name);
#define GLEXT_ENTRY(type, name) entry();
#include "app/glext/glext_entries.inc"
#undef GLEXT_ENTRY
#undef GLEXT_FAMILY
    g_familiesBuilt = true;
}

void* DefaultResolver(const char* name)
{
    // GLX may return a non-null address even for a function the current context does not support,
    // so a filled pointer alone does not prove support.
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

GlExtResolver g_resolver = DefaultResolver;
int g_warnMissing = 0;

} // namespace

GlExtResolver GlExt_SetResolver(GlExtResolver resolver)
{
    GlExtResolver old = g_resolver;
    // Null restores the default, so GlExt_GetProc can call g_resolver unchecked. Pointers already
    // stored stay as they are until the next GlExt_Load.
    g_resolver = resolver ? resolver : DefaultResolver;
    return old;
}

void* GlExt_GetProc(const char* name)
{
    void* p = g_resolver(name);
    if (p == nullptr && g_warnMissing) {
        fprintf(stderr, "WARNING: %s: 0 address.\n", name);
    }
    return p;
}

void GlExt_Load(int warnMissing)
{
    g_warnMissing = warnMissing;
    for (const Entry& e : kEntries) {
        // A null result is stored too, so a repeated load clears pointers that no longer resolve.
        e.store(reinterpret_cast<Proc>(GlExt_GetProc(e.name)));
    }
}

int GlExt_GetFamilyCount() { return kFamilyCount; }

const GlExtFamily* GlExt_GetFamily(int index)
{
    BuildFamilies();
    return index >= 0 && index < kFamilyCount ? &g_families[index] : nullptr;
}

int GlExt_GetEntryCount() { return kEntryCount; }

const char* GlExt_GetEntryName(int index) { return index >= 0 && index < kEntryCount ? kEntries[index].name : nullptr; }
