// archivereg.h -- the archive file-name registry: a file name's index in "bgm.afs" (no names) or
// "data.afs" (the data-bank names in bank order) and an AFS file object for it. Nothing gives it
// archive handles yet, so every open through it yields null.
#pragma once

#include <cstdint>

#include "graphics/hybase.h"

class VqAdxFile;
class VqAfsPartition;

class CArchiveRegistry : public HyBase {
public:
    CArchiveRegistry();
    ~CArchiveRegistry() override;

    // The registry's own forms of the free functions below (those open through this registry's
    // handles).
    // The names and counts are the archive table's, the same for every registry.
    static int32_t Find(int32_t archive, const char* name);
    static int32_t GetCount(int32_t archive);
    VqAdxFile* OpenByName(int32_t archive, const char* name) const;
    VqAdxFile* OpenByIndex(int32_t archive, int32_t index) const;

    VqAfsPartition* m_pHandles[2] = {nullptr, nullptr};
    uint32_t m_uState = 3;
    uint32_t m_uWord15 = 15;
    uint32_t m_uWord0 = 0;
};

// Creates the registry when none exists (then null), else returns it.
CArchiveRegistry* ArchiveRegistry_Create();
const char* const* ArchiveRegistry_InstallNames();
void ArchiveRegistry_Rebuild(CArchiveRegistry* registry);
void ArchiveRegistry_Destroy();
void ArchiveRegistry_FreeNames();
// Byte-for-byte (case matters); -1 when the list is missing, empty or lacks the name.
int32_t ArchiveRegistry_Find(int32_t archive, const char* name);
int32_t ArchiveRegistry_GetCount(int32_t archive);
VqAfsPartition* ArchiveRegistry_GetHandle(int32_t archive);
int32_t ArchiveRegistry_IsReady();
// A new file object owned by the caller, or null.
VqAdxFile* ArchiveRegistry_OpenByName(int32_t archive, const char* name);
VqAdxFile* ArchiveRegistry_OpenByIndex(int32_t archive, int32_t index);
// Test seam: the handle of an archive of the global registry.
void ArchiveRegistry_SetHandle(int32_t archive, VqAfsPartition* handle);
