// vqfileserver.h -- the file server: device letters ("data+", "ranking+" ...) and the open-file list
//
// Game code names a device letter and a file; the server turns them into a host path through the
// assignment the application made at start-up, and drives the queued requests of every open file
// once per frame (VqFileServerUpdate).
//
//   VqFileServerCreate();
//   VqFileServerAssign("data+", VQFS_DEVICE_HOST, "../../data/data/", VQFS_MODE_STD);
//   VqFileHandle h("data+", "defaultrank.txt");   // file objects: vqfile.h
#pragma once

#include <cstdint>

#include "host/vqobject.h"

class VqFile;

constexpr uint32_t VQ_TAG_FLSV = VqTag("FLSV");

// Device types.
constexpr int32_t VQFS_DEVICE_HOST = 1;
constexpr int32_t VQFS_DEVICE_MEMORY = 5;

// File-system modes of an assignment: which file kind reads its files.
enum {
    VQFS_MODE_STD = 0,  // the standard file (host files through the system library)
    VQFS_MODE_ADX = 1,  // the audio kit's file layer
    VQFS_MODE_ROFS = 2, // read-only file system: accepted, reported as unsupported
};

// A letter text with its '+' holds at most this many characters.
constexpr uint32_t VQFS_LETTER_MAX = 16;
// A memory device's path must fit a block of this many bytes, terminator included.
constexpr uint32_t VQFS_MEMORY_PATH_SIZE = 32;

// Assignment entry: one heap block, this header followed by the two texts.
struct VqFsAssign {
    char* letter; // normalised: upper case, no '+'
    int32_t deviceType;
    int32_t mode;
    char* hostPath; // '/' separators, no final '/'; empty for a memory device outside mode 2
    VqFsAssign* next;
};
static_assert(sizeof(VqFsAssign) == 20, "20-byte entry header");

class VqFileServer : public VqObject {
public:
    VqFileServer();
    // Frees the assignments. Files still open lose their server and stop being served.
    ~VqFileServer() override;

    int Assign(const char* letter, int32_t deviceType, const char* hostPath, int32_t mode);
    int Unassign(const char* letter);
    // Host path of a file below a device text ("data+", "data+sub", or a path without a letter).
    // On success *out receives a heap text the caller frees with VqHeapFree; returns the device
    // kind (0 for a path without a letter, else the assignment's device type) or -1.
    int32_t MakePath(char** out, const char* deviceText, const char* fileName);
    int32_t GetAssignMode(const char* letter);
    const VqFsAssign* FindAssign(const char* letter) const;
    const VqFsAssign* GetFirstAssign() const { return m_pAssigns; }

    void AddFile(VqFile* file);
    void RemoveFile(VqFile* file);
    VqFile* GetFirstFile() const { return m_pFiles; }
    // Closes the first idle open file whose close succeeds; 1 when one was closed.
    int CloseIdleFile();
    // One service pass on every open file, newest first.
    int Update();

    // Read-only file system operations: reported as unsupported.
    int DirectorySet(const char* letter, const char* directory);
    int DirectoryGet(const char* letter, char* out, uint32_t size);
    int VolumeChange(const char* letter, int32_t volume);

private:
    VqFile* m_pFiles = nullptr;
    VqFsAssign* m_pAssigns = nullptr;
};

// Letter normalisation: 'a'-'z' upper-cased, a final '+' dropped. out holds VQFS_LETTER_MAX + 1
// bytes; 0 when the letter is longer than VQFS_LETTER_MAX characters.
int VqFileServerNormalizeLetter(const char* letter, char* out);

// 1 when a file name read from data stays inside the folder it is put under: not absolute and
// without a ".." component ('/' and '\\' both separate components).
int VqFileServerNameStaysInside(const char* name);

int VqFileServerCreate();
int VqFileServerDestroy();
VqFileServer* VqFileServerGet();
int VqFileServerAssign(const char* letter, int32_t deviceType, const char* hostPath, int32_t mode);
int VqFileServerUnassign(const char* letter);
int32_t VqFileServerMakePath(char** out, const char* deviceText, const char* fileName);
int VqFileServerUpdate();
int VqFileServerDirectorySet(const char* letter, const char* directory);
int VqFileServerDirectoryGet(const char* letter, char* out, uint32_t size);
int VqFileServerVolumeChange(const char* letter, int32_t volume);
