// sysroot.h -- every absolute path of the system is built here, under one root
//
// The cabinet's root is "/"; the development build uses a folder of its build tree
// (build/<preset>/sysroot) and tests set a temporary directory. The environment variable
// WZ_SYSROOT, when set and not empty, replaces the build's root for the whole process (WZ_SYSROOT=/
// runs a development build on the machine's own paths). Relative paths ("../../data/...") are left
// as they are.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The host path of an absolute system path: root + path. Relative paths come back unchanged.
std::string SysRoot_Path(const char* path);
inline std::string SysRoot_Path(const std::string& path) { return SysRoot_Path(path.c_str()); }

// Sets the root (null or "" restores the default: $WZ_SYSROOT or the build's); returns the previous one.
std::string SysRoot_Set(const char* root);
const std::string& SysRoot_Get();

// Creates every directory of an absolute system path below the root (like mkdir -p); 1 or 0.
int SysRoot_MakeDirs(const char* path);

// Replaces a system file whole: the bytes go to "<path>.tmp" (mode 0644, never through a link),
// are synced, and that file is renamed over the path and the folder synced, so a power cut leaves
// the old contents or the new ones, never a torn file. 0; 1 when the temporary file cannot be
// made; 2 when writing, syncing or renaming fails (the temporary file is removed).
int SysRoot_WriteFileAtomic(const char* path, const void* data, size_t length);
inline int SysRoot_WriteFileAtomic(const std::string& path, const void* data, size_t length)
{
    return SysRoot_WriteFileAtomic(path.c_str(), data, length);
}

// fsync of the folder holding a host path, so a file made, renamed or removed there stays so after
// a power cut.
void SysRoot_SyncFolderOf(const std::string& hostPath);

// fopen of a system file that never follows a link at its name and gives only a regular file: a
// link, a pipe, a device or a folder there is refused (null, errno set), and a pipe does not block
// the opening. mode as fopen's ("r", "rb", "w", "a+" ...).
FILE* SysRoot_OpenRegular(const char* path, const char* mode);

// Removes a file or a folder tree of the system without following any link inside it (a link is
// removed, never what it names); 1 when nothing is left there.
int SysRoot_RemoveTree(const char* path);
