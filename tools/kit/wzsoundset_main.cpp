// wzsoundset_main.cpp -- the development data's sound folder (the "bgm+" drive):
//   wzsoundset OUTDIR LIST [SPEECHDIR]
// the sound manager's volume tables at their rows' values, the music archive bgm.afs (one melody
// per music id), a motion sound for every entry of the motion table, and every sound of LIST
// (soundset.h); a speech line is read from SPEECHDIR/PATH.wav (the synthesiser's output) and
// stands as a chime when the synthesiser made none.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/modules/gamemodules.h"
#include "resource/soundmgr.h"
#include "tools/kit/soundset.h"

namespace {

bool MakeDirs(const std::string& path)
{
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        mkdir(path.substr(0, at).c_str(), 0755);
    }
    struct stat st;
    return stat(path.substr(0, path.rfind('/')).c_str(), &st) == 0;
}

bool Write(const std::string& path, const KitBytes& bytes)
{
    if (bytes.empty() || !MakeDirs(path) || !WzWriteFile(path, bytes)) {
        fprintf(stderr, "wzsoundset: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

KitBytes Mono(const std::vector<int16_t>& samples) { return WzWavBuild(1, WZSOUND_RATE, samples); }

// Music id k: eight notes of a pentatonic scale from a root that moves with k, then a chime.
KitBytes Music(int32_t k)
{
    if (k == 0) {
        return Mono(std::vector<int16_t>(WZSOUND_RATE / 10, 0)); // id 0 only sets a volume
    }
    static const float kScale[] = {1.0f, 1.125f, 1.25f, 1.5f, 1.6875f, 2.0f};
    const float root = 220.0f * (1.0f + float(k % 12) / 12.0f);
    std::vector<WzNote> notes;
    for (int32_t i = 0; i < 8; i++) {
        notes.push_back({root * kScale[(k * 7 + i * (1 + k % 3)) % 6], 0.22f});
    }
    std::vector<int16_t> s = WzSynthMelody(WZSOUND_RATE, notes);
    const std::vector<int16_t> end = WzSynthChime(WZSOUND_RATE, root * 2, 0.4f);
    s.insert(s.end(), end.begin(), end.end());
    return Mono(s);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        fprintf(stderr, "usage: wzsoundset OUTDIR LIST [SPEECHDIR]\n");
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/";
    const std::string speech = argc > 3 ? std::string(argv[3]) + "/" : "";
    KitBytes listBytes;
    std::vector<WzSoundLine> list;
    std::string error;
    if (!WzReadFile(argv[2], &listBytes)) {
        fprintf(stderr, "wzsoundset: cannot read %s\n", argv[2]);
        return 1;
    }
    if (!WzParseSoundList(std::string(listBytes.begin(), listBytes.end()), &list, &error)) {
        fprintf(stderr, "wzsoundset: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    for (int32_t r = 0; r < SOUNDMGR_ROWS; r++) {
        const SoundVolumeRowInfo* row = SoundMgr_GetVolumeRow(r);
        const KitBytes file = WzVolumeFile(std::vector<float>(size_t(row->count), row->fallback), &error);
        if (!Write(out + row->file, file)) {
            return 1;
        }
    }
    std::vector<KitBytes> music;
    for (int32_t k = 0; k < SOUNDMGR_BGM_IDS; k++) {
        music.push_back(Music(k));
    }
    if (!Write(out + "bgm.afs", WzAfsBuild(music))) {
        return 1;
    }
    const VoiceEntry* motion = Voice_GetMotionTable();
    for (int32_t i = 0; motion[i].path[0] != '!'; i++) {
        if (!Write(out + motion[i].path, Mono(WzSynthChime(WZSOUND_RATE, 330.0f + 7.0f * float(i), 0.3f)))) {
            return 1;
        }
    }
    int32_t unspoken = 0;
    for (const WzSoundLine& l : list) {
        std::vector<int16_t> samples;
        uint32_t channels = 1, rate = WZSOUND_RATE;
        if (l.kind == "chime") {
            samples = WzSynthChime(rate, l.hz, l.length);
        } else if (l.kind == "jingle") {
            samples = WzSynthJingle(rate, l.hz, l.length);
        } else {
            KitBytes wav;
            if (speech.empty() || !WzReadFile(speech + l.path + ".wav", &wav)) {
                samples = WzSynthChime(rate, 660.0f, 0.5f);
                unspoken++;
            } else if (!WzWavDecode(wav, &channels, &rate, &samples, &error)) {
                fprintf(stderr, "wzsoundset: %s%s.wav: %s\n", speech.c_str(), l.path.c_str(), error.c_str());
                return 1;
            }
        }
        if (!Write(out + l.path, WzWavBuild(channels, rate, samples))) {
            return 1;
        }
    }
    if (unspoken > 0) {
        fprintf(stderr, "wzsoundset: %d speech lines without synthesised speech stand as chimes\n", unspoken);
    }
    return 0;
}
