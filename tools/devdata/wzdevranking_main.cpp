// wzdevranking_main.cpp -- wzdevranking FILE [genre]: the shipped King of Kings list of the
// development data (50 players), or with "genre" its genre master ranking, written by the
// framework's property-tree writer
#include <cstdio>
#include <string>

#include "tools/devdata/rankingdata.h"

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "genre")) {
        fprintf(stderr, "usage: wzdevranking FILE [genre]\n");
        return 2;
    }
    const std::string text = argc == 3 ? wzdev::GenreRankFileText() : wzdev::KingRankFileText(50);
    FILE* f = fopen(argv[1], "wb");
    if (f == nullptr || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0) {
        fprintf(stderr, "wzdevranking: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
