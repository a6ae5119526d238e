// fuzz_support.h -- what the fuzz targets share: seed writing, a scratch system root, an input
// reader, and a socket a target's parser reads the input from
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A target with seeds defines them in a block: WZ_FUZZ_SEEDS { WzFuzzSeed("a.bin", bytes); }.
// The replay program writes them with --seeds DIR (build target wz_fuzz_seeds: every corpus).
#define WZ_FUZZ_SEEDS extern "C" void WzFuzzWriteSeeds()
extern "C" __attribute__((weak)) void WzFuzzWriteSeeds();

// Writes one seed file into the directory the replay program was given.
void WzFuzzSeed(const char* name, const void* data, size_t size);
void WzFuzzSeed(const char* name, const std::string& bytes);
// Where seeds go (the replay program sets it).
void WzFuzzSetSeedDir(const char* dir);

// Once per process: a scratch system root (removed at exit) and the manual clock, so no parser
// touches the host's paths and no wait really sleeps. Returns the root.
const std::string& WzFuzzSetup();
// Writes bytes as a file of the system (an absolute system path), making its folders.
void WzFuzzWriteFile(const char* sysPath, const void* data, size_t size);
void WzFuzzWriteFile(const char* sysPath, const std::string& bytes);
// Removes a file or folder tree of the system, if there.
void WzFuzzRemove(const char* sysPath);

// While it lives the working directory is a folder of the system (made if missing), for parsers of
// files the program names relative to it ("../../data/..."); the old one comes back at its end, so
// libFuzzer finds the relative paths of its seeds and corpus again before the next input.
class WzFuzzWorkDir {
public:
    explicit WzFuzzWorkDir(const char* sysDir);
    ~WzFuzzWorkDir();
    WzFuzzWorkDir(const WzFuzzWorkDir&) = delete;
    WzFuzzWorkDir& operator=(const WzFuzzWorkDir&) = delete;

private:
    int m_old = -1;
};

// A connected pair of local stream sockets, both non-blocking: [0] for the code under test, [1]
// for the peer. WzFuzzFeed writes the bytes (at most WZ_FUZZ_FEED_MAX) to the peer's end and then
// shuts its sending half, so the reader sees the bytes and then the end of the stream.
constexpr size_t WZ_FUZZ_FEED_MAX = 65536;
bool WzFuzzStreamPair(int fds[2]);
void WzFuzzFeed(int peer, const uint8_t* data, size_t size);
// Closes both ends that are still open (-1 marks a closed end).
void WzFuzzClosePair(int fds[2]);

// Takes the fuzz input apart: fixed-size reads from the front, zero once it is used up.
class WzFuzzInput {
public:
    WzFuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
    // A value in [lo, hi] from one or two bytes.
    int Pick(int lo, int hi) { return hi - lo < 256 ? lo + Byte() % (hi - lo + 1) : lo + Word() % (hi - lo + 1); }
    // Up to n bytes as a text (fewer when the input ends).
    std::string Take(size_t n);
    // The bytes up to the next zero byte (dropped) or the end.
    std::string TakeUntilZero();
    const uint8_t* Rest() const { return m_data + m_pos; }
    size_t RestSize() const { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
