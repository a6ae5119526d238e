// kitcore.h -- what the parts of the kit share: error texts, paths, byte sources, partitions
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/kit/kitformat.h"

namespace kit {

// Sends a text to the error callback.
void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A path of an open: relative paths below the Linux set-up's root directory.
std::string HostPath(const char* path);
int64_t Now();
// Read-retry limit of the set-up (-1 = without limit).
int32_t ReadRetryLimit();

// Bytes of a host file (a whole file or a range of it, such as an archive member) or of memory.
class Source {
public:
    Source() = default;
    ~Source() { Close(); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    Source(Source&& o) noexcept { *this = static_cast<Source&&>(o); }
    Source& operator=(Source&& o) noexcept;

    bool OpenFile(const char* path);
    // Sectors sct .. sct + nsct of a host file (clipped to the file).
    bool OpenFileRange(const char* path, uint32_t sct, uint32_t nsct);
    bool OpenAfs(int32_t ptid, int32_t fid);
    bool OpenMemory(const void* data, uint32_t size);
    // Member index of an archive image in memory.
    bool OpenMemoryMember(const void* archive, int32_t index);
    void Close();
    bool IsOpen() const { return m_fd >= 0 || m_mem != nullptr; }

    uint32_t Size() const { return m_size; }
    // Bytes read (fewer at the end), or -1 for an error of the device.
    int64_t ReadAt(uint64_t offset, void* dst, uint32_t count) const;

private:
    int m_fd = -1;
    const uint8_t* m_mem = nullptr;
    uint64_t m_base = 0;
    uint32_t m_size = 0;
};

// Loaded partitions.
struct Partition {
    int32_t state = 0;
    std::string path;
    std::vector<WzAfsEntry> members;
};
Partition* GetPartition(int32_t ptid);
// Validates an archive's directory against its size; members empty on failure.
bool ParseAfsDirectory(const uint8_t* data, uint64_t size, uint64_t archiveSize, std::vector<WzAfsEntry>* out);

// Server parts, run in this order by one step.
void ServePartitions();
void ServeFiles();
void ServePlayers();
// Whether a read is still under way after a step (its device failed and it is tried again).
bool FilesPending();
void ResetFiles();
void ResetPlayers();
void ResetPartitions();
void ResetMovies();

} // namespace kit
