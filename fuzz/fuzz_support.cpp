// fuzz_support.cpp -- seed writing, the scratch system root, the input reader, the socket pair
#include "fuzz/fuzz_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "host/clock.h"
#include "host/sysroot.h"

namespace {

// Stays empty until WzFuzzSetSeedDir is called, and while it is empty WzFuzzSeed writes nothing.
std::string g_seedDir;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// FTW_DEPTH visits a folder's contents before the folder, since remove() only deletes empty ones;
// FTW_PHYS deletes a symbolic link itself instead of following it out of the tree.
void RemoveTree(const std::string& path) { nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

void WriteAll(const std::string& path, const void* data, size_t size)
{
    FILE* fp = fopen(path.c_str(), "wb");
    if (fp == nullptr) {
        fprintf(stderr, "fuzz: cannot write %s: %s\n", path.c_str(), strerror(errno));
        abort();
    }
    // With size 0 the write is skipped, so data may be null and an empty file still results.
    if (size > 0 && fwrite(data, 1, size, fp) != size) {
        abort();
    }
    fclose(fp);
}

} // namespace

void WzFuzzSetSeedDir(const char* dir) { g_seedDir = dir; }

void WzFuzzSeed(const char* name, const void* data, size_t size)
{
    if (g_seedDir.empty()) {
        return;
    }
    WriteAll(g_seedDir + "/" + name, data, size);
    printf("seed %s/%s (%zu bytes)\n", g_seedDir.c_str(), name, size);
}

void WzFuzzSeed(const char* name, const std::string& bytes) { WzFuzzSeed(name, bytes.data(), bytes.size()); }

const std::string& WzFuzzSetup()
{
    // Removed with everything in it when the process ends.
    struct ScratchRoot {
        std::string dir;
        ScratchRoot()
        {
            // A writable array, because mkdtemp replaces the six X characters in place.
            char tmpl[] = "/tmp/wzfuzz.XXXXXX";
            if (mkdtemp(tmpl) == nullptr) {
                abort();
            }
            dir = tmpl;
            SysRoot_Set(dir.c_str());
            // The cast comes before the product: 1.7e15 would overflow a 32-bit int.
            Clock_SetManual(int64_t(1700000000) * 1000000);
        }
        ~ScratchRoot() { RemoveTree(dir); }
    };
    static const ScratchRoot root;
    return root.dir;
}

void WzFuzzWriteFile(const char* sysPath, const void* data, size_t size)
{
    WzFuzzSetup();
    std::string dir = sysPath;
    // Keeps the last slash: "/var/skiff/request.sav" has it at index 10, so 11 characters remain,
    // "/var/skiff/".
    dir.resize(dir.rfind('/') + 1);
    SysRoot_MakeDirs(dir.c_str());
    WriteAll(SysRoot_Path(sysPath), data, size);
}

void WzFuzzWriteFile(const char* sysPath, const std::string& bytes)
{
    WzFuzzWriteFile(sysPath, bytes.data(), bytes.size());
}

void WzFuzzRemove(const char* sysPath) { RemoveTree(SysRoot_Path(sysPath)); }

// The old directory is opened before the body changes it; holding a descriptor lets the destructor
// return there without a path. Nested objects must end in reverse order.
WzFuzzWorkDir::WzFuzzWorkDir(const char* sysDir) : m_old(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    WzFuzzSetup();
    SysRoot_MakeDirs(sysDir);
    if (m_old < 0 || chdir(SysRoot_Path(sysDir).c_str()) != 0) {
        __builtin_trap();
    }
}

WzFuzzWorkDir::~WzFuzzWorkDir()
{
    if (fchdir(m_old) != 0) {
        __builtin_trap();
    }
    close(m_old);
}

bool WzFuzzStreamPair(int fds[2])
{
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        fcntl(fds[i], F_SETFL, fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    }
    // Room for a whole fed input, so feeding never waits on the reader.
    int size = int(2 * WZ_FUZZ_FEED_MAX);
    // Only the peer's end is enlarged, as it does the sending. The kernel may grant less, which
    // WzFuzzFeed handles by stopping early.
    setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
    return true;
}

void WzFuzzFeed(int peer, const uint8_t* data, size_t size)
{
    size_t done = 0;
    size = size < WZ_FUZZ_FEED_MAX ? size : WZ_FUZZ_FEED_MAX;
    while (done < size) {
        // MSG_NOSIGNAL turns a closed reader into an error return; a SIGPIPE would end the
        // process. A short send just moves done forward and loops.
        ssize_t w = send(peer, data + done, size - done, MSG_NOSIGNAL);
        if (w <= 0) {
            break; // full or closed: the reader gets what fitted
        }
        done += size_t(w);
    }
    shutdown(peer, SHUT_WR);
}

void WzFuzzClosePair(int fds[2])
{
    for (int i = 0; i < 2; ++i) {
        if (fds[i] >= 0) {
            close(fds[i]);
            // Marking the end closed makes a second call harmless; otherwise it could close a
            // descriptor number reused since.
            fds[i] = -1;
        }
    }
}

std::string WzFuzzInput::Take(size_t n)
{
    // Compares with what is left, so a huge n cannot overflow a sum: 10 bytes at position 8,
    // Take(4) gives 2.
    n = n < m_size - m_pos ? n : m_size - m_pos;
    std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return s;
}

std::string WzFuzzInput::TakeUntilZero()
{
    const void* zero = memchr(m_data + m_pos, 0, m_size - m_pos);
    size_t n = zero ? size_t(static_cast<const uint8_t*>(zero) - (m_data + m_pos)) : m_size - m_pos;
    std::string s = Take(n);
    if (zero) {
        // Steps over the zero that Take left: "ab", zero, "cd" returns "ab" and the next read
        // starts at "c".
        ++m_pos;
    }
    return s;
}
