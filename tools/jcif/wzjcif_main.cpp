// wzjcif_main.cpp -- model chunk files from the command line:
//   wzjcif OUT.jcif TAG FILE [TAG FILE ...]   raw payload files as chunks, root record at 0
//   wzjcif samples DIR                        the sample files (camera, light, motion, model)
#include <cstdio>
#include <cstring>

#include "tools/jcif/jcifwriter.h"

namespace {

// Turns raw payload files into one chunk file, or writes the four built-in samples into an
// existing directory. main picks the mode, gathers a JcifChunk for each tag and file pair, and
// passes the list to JcifBuild. It exits with 2 for wrong arguments and 1 when a file cannot be
// read or written.
int Samples(const std::string& dir)
{
    const struct {
        const char* name;
        JcifFile (*make)();
    } kSamples[] = {
        {"camera.jcif", JcifSampleCamera},
        {"light.jcif", JcifSampleLight},
        {"motion.jcif", JcifSampleMotion},
        {"model.jcif", JcifSampleModel},
    };
    for (const auto& s : kSamples) {
        const std::string path = dir + "/" + s.name;
        if (!JcifWriteFile(path, s.make().bytes)) {
            std::fprintf(stderr, "wzjcif: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "samples") == 0) {
        return Samples(argv[2]);
    }
    // The program name, the output and whole pairs make an even count: 4 for one chunk, 6 for two.
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: wzjcif OUT.jcif TAG FILE [TAG FILE ...] | wzjcif samples DIR\n");
        return 2;
    }
    std::vector<JcifChunk> chunks;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strlen(argv[i]) != 4) {
            std::fprintf(stderr, "wzjcif: a tag has four letters: %s\n", argv[i]);
            return 2;
        }
        // Root stays 0 and pointers stays empty, so the file's words are stored without
        // relocation.
        JcifChunk c;
        c.tag = argv[i];
        if (!JcifReadFile(argv[i + 1], &c.payload.bytes)) {
            std::fprintf(stderr, "wzjcif: cannot read %s\n", argv[i + 1]);
            return 1;
        }
        chunks.push_back(std::move(c));
    }
    // The output is opened only after every input has been read, so an unreadable input leaves an
    // existing output untouched.
    if (!JcifWriteFile(argv[1], JcifBuild(chunks).bytes)) {
        std::fprintf(stderr, "wzjcif: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
