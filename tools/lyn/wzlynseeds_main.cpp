// wzlynseeds_main.cpp -- writes the seed corpus of the .lyn fuzz target
//   wzlynseeds DIR [FONT.ttf]      (fuzz/corpus/lyn, with DejaVu Sans)
#include <cstdio>
#include <string>

#include "tools/lyn/lynseeds.h"
#include "tools/lyn/lynwriter.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: wzlynseeds DIR [FONT.ttf]\n");
        return 2;
    }
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (argc > 2 && (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, argv[2], 0, &face) != 0)) {
        fprintf(stderr, "wzlynseeds: cannot open %s\n", argv[2]);
        return 1;
    }
    for (const auto& [name, bytes] : LynFuzzSeeds(face)) {
        if (!LynWriteFile(std::string(argv[1]) + "/" + name, bytes)) {
            fprintf(stderr, "wzlynseeds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
