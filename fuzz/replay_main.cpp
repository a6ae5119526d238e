// replay_main.cpp -- runs a fuzz target over kept inputs without libFuzzer (any compiler)
//
//   <target>_fuzz_replay [--seconds N] PATH...   every file of each folder (or the file) once;
//                                                a missing first folder (the corpus) is an error,
//                                                later ones (kept crash inputs) may be absent
//   <target>_fuzz_replay --seeds DIR             writes the target's seed corpus into DIR
// Each input is handed over as an exact-size heap copy, so a read past its end is a sanitizer
// report, and must finish within N seconds of CPU (default 30), or the run fails naming the input
// (a busy machine does not change the CPU a parse takes); a replay that stops is the stall net's
// (testing/stallnet.h), each input its progress.
// Each input then runs twice more: the bytes held after the third run must not exceed those after
// the second (a leak per input; LeakSanitizer does not run under the emulator).
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "testing/heldbytes.h"
#include "testing/noroot.h"
#include "testing/stallnet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

char g_current[4096];

// Heap bytes in use now.
size_t HeldBytes() { return WzHeldBytes(); }

// The input's CPU time: the process's, counted by the profiling timer.
void CpuAlarm(int seconds)
{
    itimerval t = {};
    t.it_value.tv_sec = seconds;
    setitimer(ITIMER_PROF, &t, nullptr);
}

void OnAlarm(int)
{
    const char head[] = "fuzz replay: input took too long (a hang): ";
    ssize_t ignored = write(2, head, sizeof(head) - 1);
    ignored = write(2, g_current, strlen(g_current));
    ignored = write(2, "\n", 1);
    (void)ignored;
    abort();
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out)
{
    FILE* fp = fopen(path.c_str(), "rb");
    if (fp == nullptr) {
        return false;
    }
    out->clear();
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), fp)) > 0) {
        out->insert(out->end(), chunk, chunk + n);
    }
    fclose(fp);
    return true;
}

// The files of a folder in name order (or the path itself when it is a file); false when absent.
bool ListInputs(const std::string& path, std::vector<std::string>* files)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        files->push_back(path);
        return true;
    }
    DIR* d = opendir(path.c_str());
    if (d == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] != '.') {
            names.push_back(e->d_name);
        }
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        files->push_back(path + "/" + n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
#ifndef WZ_ASAN
    // The C library's per-thread cache keeps freed blocks, which its count of held bytes includes,
    // and fills over the first runs: without it the count is exact.
    if (getenv("WZ_FUZZ_REPLAY_EXACT") == nullptr) {
        setenv("WZ_FUZZ_REPLAY_EXACT", "1", 1);
        setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
        execv("/proc/self/exe", argv);
    }
#endif
    int seconds = 30;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            if (WzFuzzWriteSeeds == nullptr) {
                // Its corpus is the committed one (inputs made by hand or kept from a fuzz run).
                fprintf(stderr, "this target has no seed writer: its corpus stays as committed\n");
                return 0;
            }
            mkdir(argv[i + 1], 0755);
            WzFuzzSetSeedDir(argv[i + 1]);
            WzFuzzWriteSeeds();
            return 0;
        } else {
            // Whole paths: a target may change the working directory.
            char* whole = realpath(argv[i], nullptr);
            paths.push_back(whole != nullptr ? whole : argv[i]);
            free(whole);
        }
    }
    std::vector<std::string> files;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!ListInputs(paths[i], &files) && i == 0) {
            fprintf(stderr, "fuzz replay: no corpus at %s\n", paths[i].c_str());
            return 1;
        }
    }
    if (files.empty()) {
        fprintf(stderr, "fuzz replay: no inputs\n");
        return 1;
    }
    struct sigaction sa;
    memset(&sa, 0, sizeof(sa));
    sa.sa_handler = OnAlarm;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGPROF, &sa, nullptr);
    // A target writes only under a root of its own (noroot.h).
    wztest::NoRoot_Start();
    wztest::StallNet_Start();
    std::vector<uint8_t> bytes;
    for (const std::string& f : files) {
        if (!ReadFile(f, &bytes)) {
            fprintf(stderr, "fuzz replay: cannot read %s\n", f.c_str());
            return 1;
        }
        snprintf(g_current, sizeof(g_current), "%s", f.c_str());
        wztest::StallNet_Progress(f);
        fprintf(stderr, "replay %s (%zu bytes)\n", f.c_str(), bytes.size());
        // An exact-size copy: the vector's spare capacity would hide a read past the end.
        uint8_t* copy = static_cast<uint8_t*>(malloc(bytes.empty() ? 1 : bytes.size()));
        if (!bytes.empty()) {
            memcpy(copy, bytes.data(), bytes.size());
        }
        CpuAlarm(seconds);
        size_t held[3];
        for (size_t& h : held) {
            LLVMFuzzerTestOneInput(copy, bytes.size());
            h = HeldBytes();
        }
        CpuAlarm(0);
        free(copy);
        if (held[2] > held[1]) {
            fprintf(stderr, "fuzz replay: %s leaks %zu bytes per run\n", f.c_str(), held[2] - held[1]);
            wztest::StallNet_Stop();
            wztest::NoRoot_Stop();
            return 1;
        }
    }
    wztest::StallNet_Stop();
    wztest::NoRoot_Stop();
    fprintf(stderr, "fuzz replay: %zu inputs ran clean\n", files.size());
    return 0;
}
