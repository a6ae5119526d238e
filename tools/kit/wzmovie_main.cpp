// wzmovie_main.cpp -- writes a movie of the kit: wzmovie OUT.sfd WIDTH HEIGHT FPS [FRAMES.yuv | -n COUNT]
//   from raw YUV 4:2:0 planar frames (I420, as ffmpeg -pix_fmt yuv420p writes them), or a test
//   pattern of COUNT frames; FPS may have decimals (29.97).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostsim/kit/kitformat.h"
#include "tools/kit/kitwriters.h"

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        fprintf(stderr, "usage: wzmovie OUT.sfd WIDTH HEIGHT FPS FRAMES.yuv | -n COUNT\n");
        return 2;
    }
    uint32_t w = uint32_t(strtoul(argv[2], nullptr, 10));
    uint32_t h = uint32_t(strtoul(argv[3], nullptr, 10));
    uint32_t fps1000 = uint32_t(strtod(argv[4], nullptr) * 1000.0 + 0.5);
    KitBytes movie;
    if (argc == 7 && strcmp(argv[5], "-n") == 0) {
        movie = WzMovieBuildPattern(w, h, fps1000, uint32_t(strtoul(argv[6], nullptr, 10)));
    } else {
        KitBytes raw;
        uint32_t fs = WzMovieFrameSize(w, h);
        if (!WzReadFile(argv[5], &raw) || fs == 0 || raw.size() % fs != 0) {
            fprintf(stderr, "wzmovie: %s is not whole %ux%u frames\n", argv[5], w, h);
            return 1;
        }
        std::vector<KitBytes> frames;
        for (size_t at = 0; at < raw.size(); at += fs) {
            frames.emplace_back(raw.begin() + long(at), raw.begin() + long(at + fs));
        }
        movie = WzMovieBuild(w, h, fps1000, frames);
    }
    if (movie.empty() || !WzWriteFile(argv[1], movie)) {
        fprintf(stderr, "wzmovie: cannot make %s\n", argv[1]);
        return 1;
    }
    return 0;
}
