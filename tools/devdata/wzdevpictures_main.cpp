// wzdevpictures_main.cpp -- wzdevpictures FOLDER: the development store's delivered advert picture
// (picture35.ini and picture_0001.dat, attractdata.h) into the share's picture folder;
// wzdevpictures banners FOLDER: the development special challenge's banner pack
// (chevent30_0001.dat, noticesdata.h) into the share's event folder;
// wzdevpictures eventpicture FILE: the development event's first picture (noticesdata.h);
// wzdevpictures stagepicture FILE: the running development event's stage picture (noticesdata.h);
// wzdevpictures logo FOLDER [FONTFILE]: the shipped advertisement logo (advlogo35.ini and its pack,
// attractdata.h), its words in the font;
// wzdevpictures prize FILE: the limited special match's prize picture (fourstartdata.h);
// wzdevpictures movie FOLDER [FONTFILE]: the shipped movies, their words in the font (attractdata.h)
#include <cstdio>
#include <string>
#include <vector>

#include "tools/devdata/attractdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/noticesdata.h"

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
    if (argc == 3 && std::string(argv[1]) == "banners") {
        const std::vector<uint8_t> pack = wzdev::ChallengeBannerFile();
        return Write(std::string(argv[2]) + "/chevent30_0001.dat", pack.data(), pack.size()) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "eventpicture") {
        const std::vector<uint8_t> picture = wzdev::DevEventPictureFile();
        return Write(argv[2], picture.data(), picture.size()) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "stagepicture") {
        const std::vector<uint8_t> picture = wzdev::DevEventStagePictureFile();
        return Write(argv[2], picture.data(), picture.size()) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "prize") {
        const std::vector<uint8_t> picture = wzdev::SmNoticePrizePictureFile();
        return Write(argv[2], picture.data(), picture.size()) ? 0 : 1;
    }
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "movie") {
        if (argc == 4 && !wzdev::SetCaptionFont(argv[3])) {
            return 1;
        }
        // Every shipped movie into the folder, the dummy last.
        for (const wzdev::ShippedMovie& m : wzdev::kShippedMovies) {
            const std::vector<uint8_t> movie = wzdev::AttractMovieFile(m.words, m.about);
            if (movie.empty() || !Write(std::string(argv[2]) + "/" + m.file, movie.data(), movie.size())) {
                return 1;
            }
        }
        return 0;
    }
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "logo") {
        if (argc == 4 && !wzdev::SetCaptionFont(argv[3])) {
            return 1;
        }
        std::vector<uint32_t> sizes;
        for (const std::vector<uint8_t>& e : wzdev::AttractLogoEntries()) {
            sizes.push_back(uint32_t(e.size()));
        }
        const std::vector<uint8_t> pack = wzdev::AttractLogoPackFile();
        const std::string ini = wzdev::AttractLogoListText(sizes, uint32_t(pack.size()));
        const std::string dir = argv[2];
        return Write(dir + "/" + wzdev::kAttractLogoPack, pack.data(), pack.size()) &&
                       Write(dir + "/advlogo35.ini", ini.data(), ini.size())
                   ? 0
                   : 1;
    }
    if (argc != 2) {
        fprintf(stderr,
                "usage: wzdevpictures FOLDER | wzdevpictures banners FOLDER | wzdevpictures eventpicture FILE | "
                "wzdevpictures logo FOLDER [FONTFILE] | wzdevpictures prize FILE | wzdevpictures movie FOLDER "
                "[FONTFILE]\n");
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
