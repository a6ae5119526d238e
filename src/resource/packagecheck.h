// packagecheck.h -- the member check of a delivered tar package before it is unpacked: every
// member a plain file or folder whose path stays inside the folder it is unpacked into
#pragma once

#include <cstdint>

// 1 when the tar file at hostPath (a host path: the caller has put it under the system root)
// holds only plain files and folders with relative paths that never climb out (no leading "/",
// no ".." part), the archive ending in its zero blocks; 0 for anything else (links, devices,
// long-name records, a cut or unreadable file), logged once per call.
int32_t Package_MembersStayInside(const char* hostPath);
// The same check on a tar image in memory.
int32_t Package_ImageStaysInside(const uint8_t* data, uint64_t size);
