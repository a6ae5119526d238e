// framecount.cpp -- the shared frame count: a file of sixteen bytes, mapped
#include "host/framecount.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBytes = 2 * sizeof(int64_t); // the count, the count acknowledged

} // namespace

CFrameCountFile::~CFrameCountFile()
{
    if (m_count != nullptr) {
        munmap(m_count, kBytes);
    }
}

bool CFrameCountFile::Open(const std::string& path)
{
    if (m_count != nullptr) {
        return false;
    }
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    // Writer and reader may open it at once: the one that finds it short makes it whole (zeros).
    const bool whole = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                       (st.st_size >= off_t(kBytes) || ftruncate(fd, off_t(kBytes)) == 0);
    void* map = whole ? mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    close(fd);
    if (map == MAP_FAILED) {
        return false;
    }
    m_count = static_cast<int64_t*>(map);
    return true;
}

void CFrameCountFile::Set(int64_t frames)
{
    if (m_count != nullptr) {
        __atomic_store_n(m_count, frames, __ATOMIC_RELEASE);
    }
}

int64_t CFrameCountFile::Get() const { return m_count != nullptr ? __atomic_load_n(m_count, __ATOMIC_ACQUIRE) : 0; }

void CFrameCountFile::Acknowledge(int64_t frames)
{
    if (m_count != nullptr) {
        __atomic_store_n(m_count + 1, frames, __ATOMIC_RELEASE);
    }
}

int64_t CFrameCountFile::Acknowledged() const
{
    return m_count != nullptr ? __atomic_load_n(m_count + 1, __ATOMIC_ACQUIRE) : 0;
}
