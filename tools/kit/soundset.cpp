// soundset.cpp -- synthesised chimes, melodies and jingles, volume-table files, WAVE decoding and the
// sound list
#include "tools/kit/soundset.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// Makes 16-bit mono sounds from formulas, packs volume tables, and reads WAVE files and the text
// list of sounds. Chime and melody compute their samples directly, and the jingle is a melody with
// a chime appended. The two parsers and the volume writer check their input before using it and
// report the first problem through Fail. Nothing is kept between calls; results go back by value
// or through the caller's pointers.
constexpr double kPi = 3.14159265358979323846;
constexpr float kMaxSeconds = 60.0f;

int16_t Clip(double v)
{
    // Clamping comes before the narrowing cast, so a loud sum flattens at the limit instead of
    // wrapping to the opposite sign: 1.2 gives 39320 and is stored as 32767.
    const double s = v * 32767.0;
    return int16_t(s > 32767.0 ? 32767 : s < -32768.0 ? -32768 : int32_t(s));
}

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool Fail(std::string* error, const std::string& why)
{
    // A caller that wants no reason may pass null. The constant false lets a parser fail in one
    // statement, "return Fail(...)".
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

// A path below the sound folder: relative, no "..", no empty part, ending in ".adx".
bool SafePath(const std::string& p)
{
    // The size test turns away a bare ".adx", which has an extension but no name.
    if (p.empty() || p[0] == '/' || p.size() < 5 || p.compare(p.size() - 4, 4, ".adx") != 0) {
        return false;
    }
    std::stringstream parts(p);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return p.back() != '/';
}

} // namespace

std::vector<int16_t> WzSynthChime(uint32_t rate, float baseHz, float seconds)
{
    // Each pair is a frequency ratio to baseHz and an amplitude. The amplitudes sum to 1.02, so
    // the 0.8 below keeps the peak near 0.82 of full scale, short of clipping.
    static const double kPartials[][2] = {{1.0, 0.6}, {2.76, 0.25}, {5.4, 0.12}, {8.93, 0.05}};
    const size_t n = size_t(double(seconds) * rate);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; i++) {
        const double t = double(i) / rate;
        double v = 0;
        for (const auto& p : kPartials) {
            // Decay is scaled by the total time, so a chime of any length ends equally faint: the
            // lowest partial falls to exp(-3), about 5 %, and higher partials die away faster in
            // proportion to their ratio.
            v += p[1] * std::sin(2 * kPi * baseHz * p[0] * t) * std::exp(-t * 3.0 * p[0] / seconds);
        }
        // A 5 ms ramp from silence softens the onset.
        const double attack = t < 0.005 ? t / 0.005 : 1.0;
        out[i] = Clip(0.8 * attack * v);
    }
    return out;
}

std::vector<int16_t> WzSynthMelody(uint32_t rate, const std::vector<WzNote>& notes)
{
    std::vector<int16_t> out;
    for (const WzNote& note : notes) {
        const size_t n = size_t(double(note.seconds) * rate);
        for (size_t i = 0; i < n; i++) {
            const double t = double(i) / rate;
            const double left = double(n - i) / rate;
            // Every note starts again at phase 0, so the envelope brings both ends close to zero
            // to avoid clicks at the joins: 10 ms up, 30 ms down. A note shorter than 40 ms never
            // reaches full level.
            const double env = std::fmin(1.0, std::fmin(t / 0.01, left / 0.03));
            // A square wave softened by its first three odd harmonics.
            const double w = 2 * kPi * note.hz * t;
            // A rest still appends its n zero samples, which keeps the following notes in time.
            const double v = note.hz > 0 ? std::sin(w) + std::sin(3 * w) / 3 + std::sin(5 * w) / 5 : 0.0;
            out.push_back(Clip(0.3 * env * v));
        }
    }
    return out;
}

std::vector<int16_t> WzSynthJingle(uint32_t rate, float baseHz, float seconds)
{
    static const float kSteps[] = {1.0f, 1.25f, 1.5f, 2.0f}; // a major arpeggio
    // The closing chime takes half a second, or half of a jingle of 0.6 s or less. For 2 s that
    // leaves 1.5 s, which is twelve notes of 0.125 s.
    const float tail = seconds > 0.6f ? 0.5f : seconds / 2;
    std::vector<WzNote> notes;
    float left = seconds - tail;
    // The small threshold stops a rounding remainder in left from adding a note of almost no
    // length.
    for (int i = 0; left > 0.001f; i++) {
        const float len = left < 0.125f ? left : 0.125f;
        // Every second group of four notes is an octave higher: ratios 1, 1.25, 1.5, 2, then 2,
        // 2.5, 3, 4, then from 1 again.
        notes.push_back({baseHz * kSteps[i % 4] * float(1 + (i / 4) % 2), len});
        left -= len;
    }
    std::vector<int16_t> out = WzSynthMelody(rate, notes);
    const std::vector<int16_t> end = WzSynthChime(rate, baseHz * 2, tail);
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

KitBytes WzVolumeFile(const std::vector<float>& volumes, std::string* error)
{
    KitBytes out(4 + 4 * volumes.size());
    const uint32_t count = uint32_t(volumes.size());
    memcpy(out.data(), &count, 4);
    for (size_t i = 0; i < volumes.size(); i++) {
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too.
        if (!(volumes[i] >= 0.0f && volumes[i] <= 1.0f)) {
            Fail(error, "volume " + std::to_string(i) + " is not within 0..1");
            return {};
        }
        memcpy(out.data() + 4 + 4 * i, &volumes[i], 4);
    }
    return out;
}

bool WzWavDecode(const KitBytes& wav, uint32_t* channels, uint32_t* rate, std::vector<int16_t>* samples,
                 std::string* error)
{
    if (wav.size() < 12 || memcmp(wav.data(), "RIFF", 4) != 0 || memcmp(wav.data() + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF WAVE file");
    }
    bool haveFmt = false;
    uint16_t format = 0, bits = 0;
    size_t off = 12;
    // Walks the chunks, each a 4-byte tag, a 4-byte size and a body. The loop condition guarantees
    // body <= wav.size(), so the subtraction below cannot wrap.
    while (off + 8 <= wav.size()) {
        const uint32_t size = Le32(wav.data() + off + 4);
        const size_t body = off + 8;
        if (size > wav.size() - body) {
            return Fail(error, "a chunk runs past the end of the file");
        }
        // The 16 bytes asked for cover every field read here, the last being the sample size at
        // offset 14.
        if (memcmp(wav.data() + off, "fmt ", 4) == 0 && size >= 16) {
            format = Le16(wav.data() + body);
            *channels = Le16(wav.data() + body + 2);
            *rate = Le32(wav.data() + body + 4);
            bits = Le16(wav.data() + body + 14);
            haveFmt = true;
        } else if (memcmp(wav.data() + off, "data", 4) == 0) {
            // The samples can't be judged without the format, so the format chunk has to come
            // first. The first data chunk ends the walk, and later chunks are not looked at.
            if (!haveFmt) {
                return Fail(error, "no format chunk before the data");
            }
            if (format != 1 || bits != 16) {
                return Fail(error, "encoding " + std::to_string(format) + " with " + std::to_string(bits) +
                                       "-bit samples: the kit plays 16-bit PCM only");
            }
            if (*channels < 1 || *channels > 2) {
                return Fail(error, std::to_string(*channels) + " channels: the kit plays 1 or 2");
            }
            if (*rate < 1000 || *rate > 192000) {
                return Fail(error, "rate " + std::to_string(*rate) + " Hz is outside 1000..192000");
            }
            // An odd last byte is dropped. Two channels stay interleaved, so the size counts
            // samples, not frames.
            samples->resize(size / 2);
            for (size_t i = 0; i < samples->size(); i++) {
                (*samples)[i] = int16_t(Le16(wav.data() + body + 2 * i));
            }
            return true;
        }
        // RIFF chunks start on even offsets, and the pad byte is not part of size: a 5-byte body
        // at offset 44 puts the next chunk at 50.
        off = body + size + (size & 1);
    }
    return Fail(error, "no data chunk");
}

bool WzParseSoundList(const std::string& text, std::vector<WzSoundLine>* out, std::string* error)
{
    std::stringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        // Extraction with >> would skip the carriage return as white space, but the getline for a
        // speech text would keep it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::stringstream fields(line);
        WzSoundLine l;
        if (!(fields >> l.kind) || l.kind[0] == '#') {
            continue;
        }
        const std::string at = "line " + std::to_string(number) + ": ";
        if (!(fields >> l.path) || !SafePath(l.path)) {
            return Fail(error, at + "a path below the sound folder ending in .adx is wanted");
        }
        if (l.kind == "chime" || l.kind == "jingle") {
            if (!(fields >> l.length >> l.hz) || !(l.hz >= 20.0f && l.hz <= 8000.0f)) {
                return Fail(error, at + "a length and a pitch of 20-8000 Hz are wanted");
            }
            // Converting before the range check puts both kinds under the same limit in seconds:
            // 90 frames become 1.5 s, and 3600 frames are the longest jingle accepted.
            if (l.kind == "jingle") {
                l.length /= 60.0f; // frames
            }
            if (!(l.length > 0.0f && l.length <= kMaxSeconds)) {
                return Fail(error, at + "the length must lie within 0..60 s");
            }
        } else if (l.kind == "speech") {
            // The text is the rest of the line, inner spaces included; std::ws drops just the
            // blanks after the voice.
            if (!(fields >> l.voice) || !std::getline(fields >> std::ws, l.text) || l.text.empty()) {
                return Fail(error, at + "a voice and a text are wanted");
            }
        } else {
            return Fail(error, at + "unknown kind \"" + l.kind + "\" (chime, jingle or speech)");
        }
        // Lines are added as they pass, so after a failure out still holds those before the bad
        // one.
        out->push_back(l);
    }
    return true;
}
