// wzdevranking_main.cpp -- wzdevranking FILE [genre]: the shipped King of Kings list of the
// development data (50 players), or with "genre" its genre master ranking, written by the
// framework's property-tree writer; wzdevranking FOLDER delivered: the development store's
// delivered ranking files into the folder (rankingdata.h)
#include <cstdio>
#include <string>

#include "tools/devdata/rankingdata.h"

namespace {

bool Write(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0) {
        fprintf(stderr, "wzdevranking: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[2]) == "delivered") {
        for (const wzdev::RankingDevFile& d : wzdev::RankingDevFiles()) {
            if (!Write(std::string(argv[1]) + "/" + d.name, d.text)) {
                return 1;
            }
        }
        return 0;
    }
    if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "genre")) {
        fprintf(stderr, "usage: wzdevranking FILE [genre] | FOLDER delivered\n");
        return 2;
    }
    return Write(argv[1], argc == 3 ? wzdev::GenreRankFileText() : wzdev::KingRankFileText(50)) ? 0 : 1;
}
