// archivereg.cpp -- the archive file-name registry
#include "resource/archivereg.h"

#include <cstring>

#include "framework/adx/vqadxfile.h"
#include "resource/databank.h"

namespace {

// Looks up file names in a fixed two-entry archive table and opens archive members by their
// position in the list. Creating or rebuilding the registry collects the bank names and their
// count, but lookups by name fail until ArchiveRegistry_InstallNames puts the list into the table.
// The table and the name array are global, while the archive handles belong to a registry object;
// an open needs both a handle and an index below the count.
struct Archive {
    const char* file;
    int32_t count;
    const char* const* names;
    uint32_t flag;
};

// Entry 0 keeps count 0 and no names throughout this code, so finds in it give -1 and opens give
// null, even with a handle set.
Archive g_archives[2] = {{"bgm.afs", 0, nullptr, 1}, {"data.afs", 0, nullptr, 0}};
CArchiveRegistry* g_registry = nullptr;
const char** g_names = nullptr;

void BuildNames()
{
    // Freeing first also takes the old list out of the table, so the names must be installed again
    // after a rebuild. With two banks GetCount(1) is then already 2 while Find still gives -1.
    ArchiveRegistry_FreeNames();
    const int32_t n = DataBankMgr_GetBankCount();
    g_names = new const char*[size_t(n > 0 ? n : 1)];
    for (int32_t i = 0; i < n; i++) {
        g_names[i] = DataBankMgr_GetBankName(i);
    }
    g_archives[1].count = n;
}

bool ValidArchive(int32_t archive) { return archive == 0 || archive == 1; }

} // namespace

CArchiveRegistry::CArchiveRegistry() : HyBase() {}

CArchiveRegistry::~CArchiveRegistry() { ArchiveRegistry_FreeNames(); }

CArchiveRegistry* ArchiveRegistry_Create()
{
    if (g_registry != nullptr) {
        return g_registry;
    }
    g_registry = new CArchiveRegistry;
    BuildNames();
    return nullptr;
}

const char* const* ArchiveRegistry_InstallNames()
{
    g_archives[1].names = g_names;
    return g_names;
}

void ArchiveRegistry_Rebuild(CArchiveRegistry* registry)
{
    if (registry == nullptr) {
        return;
    }
    BuildNames();
    // The handles are only forgotten here, not deleted; opens give null until new ones are set.
    registry->m_pHandles[0] = registry->m_pHandles[1] = nullptr;
    registry->m_uState = 3;
    registry->m_uWord15 = 15;
    registry->m_uWord0 = 0;
}

void ArchiveRegistry_Destroy()
{
    if (g_registry != nullptr) {
        // Never registered with a manager's release list in a way the sweep would reach first.
        delete g_registry;
        g_registry = nullptr;
    }
}

void ArchiveRegistry_FreeNames()
{
    // The table lets go of the array before it is deleted, since Find would otherwise walk freed
    // memory.
    if (g_archives[1].names == g_names) {
        g_archives[1].names = nullptr;
    }
    delete[] g_names;
    g_names = nullptr;
}

int32_t CArchiveRegistry::Find(int32_t archive, const char* name)
{
    if (!ValidArchive(archive) || name == nullptr) {
        return -1;
    }
    const Archive& a = g_archives[archive];
    if (a.names == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < a.count; i++) {
        if (a.names[i] != nullptr && strcmp(a.names[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

int32_t CArchiveRegistry::GetCount(int32_t archive) { return ValidArchive(archive) ? g_archives[archive].count : 0; }

VqAdxFile* CArchiveRegistry::OpenByIndex(int32_t archive, int32_t index) const
{
    VqAfsPartition* h = ValidArchive(archive) ? m_pHandles[archive] : nullptr;
    // With two banks the indexes 0 and 1 open and 2 gives null. The count is enough here; the
    // names need not be installed.
    if (h == nullptr || index < 0 || index >= GetCount(archive)) {
        return nullptr;
    }
    return new VqAdxFile(h, index);
}

VqAdxFile* CArchiveRegistry::OpenByName(int32_t archive, const char* name) const
{
    if (!ValidArchive(archive) || m_pHandles[archive] == nullptr) {
        return nullptr;
    }
    const int32_t i = Find(archive, name);
    return i >= 0 ? OpenByIndex(archive, i) : nullptr;
}

int32_t ArchiveRegistry_Find(int32_t archive, const char* name) { return CArchiveRegistry::Find(archive, name); }

int32_t ArchiveRegistry_GetCount(int32_t archive) { return CArchiveRegistry::GetCount(archive); }

VqAfsPartition* ArchiveRegistry_GetHandle(int32_t archive)
{
    return (g_registry != nullptr && ValidArchive(archive)) ? g_registry->m_pHandles[archive] : nullptr;
}

void ArchiveRegistry_SetHandle(int32_t archive, VqAfsPartition* handle)
{
    if (g_registry != nullptr && ValidArchive(archive)) {
        g_registry->m_pHandles[archive] = handle;
    }
}

int32_t ArchiveRegistry_IsReady() { return (g_registry != nullptr && g_registry->m_uState == 3) ? 1 : 0; }

VqAdxFile* ArchiveRegistry_OpenByIndex(int32_t archive, int32_t index)
{
    return g_registry != nullptr ? g_registry->OpenByIndex(archive, index) : nullptr;
}

VqAdxFile* ArchiveRegistry_OpenByName(int32_t archive, const char* name)
{
    return g_registry != nullptr ? g_registry->OpenByName(archive, name) : nullptr;
}
