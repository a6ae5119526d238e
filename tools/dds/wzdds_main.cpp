// wzdds_main.cpp -- writes a test DDS image: wzdds OUT WIDTH HEIGHT LEVELS [DXT1|DXT3|DXT5|ROW]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/dds/ddswriter.h"

// Takes size, level count and an optional format from the arguments and writes one image filled
// with DdsWrite's byte pattern. Too few arguments return 2, and a file that can't be written in
// full returns 1.
int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT WIDTH HEIGHT LEVELS [DXT1|DXT3|DXT5|row 0-11]\n", argv[0]);
        return 2;
    }
    DdsSpec s;
    s.width = uint32_t(std::strtoul(argv[2], nullptr, 10));
    s.height = uint32_t(std::strtoul(argv[3], nullptr, 10));
    s.levels = uint32_t(std::strtoul(argv[4], nullptr, 10));
    const std::string kind = argc > 5 ? argv[5] : "7";
    // Text that is no number gives row 0 through atoi, and DdsMaskRow clamps numbers out of range.
    s.format = kind.rfind("DXT", 0) == 0 ? DdsCompressed(kind.c_str()) : DdsMaskRow(std::atoi(kind.c_str()));
    const DdsBytes b = DdsWrite(s);
    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size()) {
        std::perror(argv[1]);
        return 1;
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
