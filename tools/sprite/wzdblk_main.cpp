// wzdblk_main.cpp -- writes sprite-layout data blocks: sample charts and scenes, grid charts, and
// the seed corpus of the data-block fuzz target
//   wzdblk sample-chart OUT.pxc
//   wzdblk sample-scene OUT.pxa
//   wzdblk grid OUT.pxc TEXTURE_ID NAME COLS ROWS      (one texture cut into a grid of cells)
//   wzdblk corpus DIR                                  (DIR/*.bin)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/sprite/dblkwriter.h"

namespace {

int Usage()
{
    fprintf(stderr, "usage: wzdblk sample-chart OUT | sample-scene OUT | grid OUT ID NAME COLS ROWS | corpus DIR\n");
    return 2;
}

int Write(const std::string& path, const DblkBytes& data)
{
    if (data.empty() || !DblkWriteFile(path, data)) {
        fprintf(stderr, "wzdblk: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "sample-chart") == 0) {
        return Write(argv[2], DblkChart(DblkSampleChart()));
    }
    if (argc == 3 && strcmp(argv[1], "sample-scene") == 0) {
        return Write(argv[2], DblkSceneBlock(DblkSampleScene()));
    }
    if (argc == 7 && strcmp(argv[1], "grid") == 0) {
        const int cols = atoi(argv[5]);
        const int rows = atoi(argv[6]);
        if (cols <= 0 || rows <= 0 || cols * rows > 0xFFFF) {
            return Usage();
        }
        return Write(argv[2], DblkChart({DblkGridTexture(atoi(argv[3]), argv[4], cols, rows)}));
    }
    if (argc == 3 && strcmp(argv[1], "corpus") == 0) {
        for (const auto& [name, bytes] : DblkFuzzSeeds()) {
            if (Write(std::string(argv[2]) + "/" + name, bytes) != 0) {
                return 1;
            }
        }
        return 0;
    }
    return Usage();
}
