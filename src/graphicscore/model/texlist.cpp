// texlist.cpp -- the current texture list and binding its entries (or a GL name) to texture units
#include "graphicscore/internal/gl.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbutil.h"

using jbimpl::Gl;

namespace {

// Shared by all binding calls and never freed here, so the caller must keep the list alive while
// it is current.
jbTexList* g_current;

bool UnitAvailable(uint32_t unit) { return unit < static_cast<uint32_t>(jbGetTextureUnitCount()); }

void Activate(uint32_t unit) { Gl().glActiveTexture(GL_TEXTURE0 + unit); }

} // namespace

// A header of 8 bytes and 16 per entry: 3 entries need 56.
int32_t jbTexListSize(int32_t n) { return n * 16 + 8; }

// Header and entries share the caller's block. The header points into it, so a plain byte copy
// elsewhere would still refer to the old entries.
void jbInitTexList(jbTexList** list, int32_t n, void* block)
{
    jbTexList* l = static_cast<jbTexList*>(block);
    *list = l;
    l->count = n;
    l->entries = reinterpret_cast<jbTexListEntry*>(static_cast<char*>(block) + sizeof(jbTexList));
    // A negative count clears nothing instead of becoming a huge size.
    jbZeroMemory(l->entries, static_cast<size_t>(n > 0 ? n : 0) * sizeof(jbTexListEntry));
}

int jbSetCurrentTexList(jbTexList* list)
{
    g_current = list;
    return 1;
}

int jbGetCurrentTexList(jbTexList** out)
{
    if (!out || !g_current) {
        return -1;
    }
    *out = g_current;
    return 1;
}

int jbBindTextureUnit(uint32_t unit, const uint32_t* name)
{
    if (UnitAvailable(unit)) {
        Activate(unit);
        // A null name only activates the unit and keeps its texture.
        if (name) {
            Gl().glBindTexture(GL_TEXTURE_2D, *name);
        }
    }
    return 1;
}

int jbBindTexListEntry(uint32_t unit, int32_t index)
{
    if (!UnitAvailable(unit)) {
        return 1;
    }
    Activate(unit);
    // A negative index likewise keeps the bound texture.
    if (index < 0) {
        return 1;
    }
    if (!g_current || index >= g_current->count) {
        // Only the unit is activated: nothing outside the list is read.
        jbPrintMessage("graphics core: texture %d is outside the current texture list (%d entries)\n", index,
                       g_current ? g_current->count : 0);
        return 1;
    }
    Gl().glBindTexture(GL_TEXTURE_2D, g_current->entries[index].name);
    return 1;
}

int jbBindTexListEntryOf(uint32_t unit, jbTexList* list, int32_t index)
{
    // The list stays current after the call; a negative index leaves the previous one in place.
    if (index >= 0) {
        g_current = list;
    }
    return jbBindTexListEntry(unit, index);
}
