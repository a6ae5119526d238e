// wzdevpictures_main.cpp -- wzdevpictures FOLDER: the development store's delivered advert picture
// (picture35.ini and picture_0001.dat, attractdata.h) into the share's picture folder
#include <cstdio>
#include <string>
#include <vector>

#include "tools/devdata/attractdata.h"

namespace {

bool Write(const std::string& path, const void* data, size_t size)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr || fwrite(data, 1, size, f) != size || fclose(f) != 0) {
        fprintf(stderr, "wzdevpictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: wzdevpictures FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string list = wzdev::AttractPictureListText();
    const std::vector<uint8_t> pack = wzdev::AttractPictureFile();
    return Write(dir + "/picture_0001.dat", pack.data(), pack.size()) &&
                   Write(dir + "/picture35.ini", list.data(), list.size())
               ? 0
               : 1;
}
