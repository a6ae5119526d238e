// templatedata.cpp -- the development data of the screen template
#include "tools/devdata/templatedata.h"

#include <cmath>

#include "tools/dds/ddswriter.h"
#include "tools/kit/kitwriters.h"
#include "tools/sprite/dblkwriter.h"

namespace wzdev {

namespace {

// The cell chart, the plate's part and both its cell references use this id, so a change here
// reaches all of them together.
constexpr int32_t kTexture = 1; // the chart's id of the plates' texture
constexpr int32_t kPlateW = 128, kPlateH = 64;

// Two plates side by side, BGRA: green (YES) and red (NO), each with a white rim.
DdsBytes PlateTexture()
{
    DdsSpec spec;
    spec.width = 2 * kPlateW;
    spec.height = kPlateH;
    spec.format = DdsMaskRow(7);
    DdsBytes pixels;
    for (int32_t y = 0; y < kPlateH; ++y) {
        for (int32_t x = 0; x < 2 * kPlateW; ++x) {
            // Wraps at the plate's width so that each half gets its own rim: x = 126 is the green
            // plate's right edge, and x = 130 gives px = 2, the red plate's left edge.
            const int32_t px = x % kPlateW;
            const bool rim = px < 4 || px >= kPlateW - 4 || y < 4 || y >= kPlateH - 4;
            const bool yes = x < kPlateW;
            const uint8_t bgra[4] = {uint8_t(rim ? 255 : 40),
                                     uint8_t(rim   ? 255
                                             : yes ? 200
                                                   : 40),
                                     uint8_t(rim   ? 255
                                             : yes ? 40
                                                   : 210),
                                     255};
            pixels.insert(pixels.end(), bgra, bgra + 4);
        }
    }
    return DdsWrite(spec, &pixels);
}

// One plate centred on its node; each clip grows it from 60 % over 12 frames and holds, showing
// its own cell.
DblkScene PlateScene()
{
    DblkNode node;
    node.id = 1;
    node.px = kPlateW / 2.0f;
    node.py = kPlateH / 2.0f;
    node.flags = 0x1E; // absolute
    node.part = 1;
    DblkPart plate;
    plate.id = 1;
    plate.width = kPlateW;
    plate.height = kPlateH;
    plate.texture = kTexture;
    plate.name = "plate";
    // The cell track's 0 and 1 pick from this list, so its order must keep the texture's: green on
    // the left, then red.
    plate.cellRefs = {{uint16_t(kTexture), 0}, {uint16_t(kTexture), 1}};
    DblkScene scene;
    scene.layouts = {DblkLayout{{node}, {plate}}};
    for (int32_t cell = 0; cell < 2; ++cell) {
        DblkElementAnim grow;
        grow.id = 1;
        for (DblkTrackIndex t : {kDblkScaleX, kDblkScaleY}) {
            grow.tracks[t].keys = {DblkFloatKey(0, 0.6f), DblkFloatKey(12, 1.0f)};
        }
        grow.tracks[kDblkCell].keys = {DblkIntKey(0, cell, 2)};
        // Pushed in cell order, so a clip's index is also the cell it shows.
        scene.clips.push_back(DblkClip{60, {grow}});
    }
    return scene;
}

} // namespace

void AddTemplateBank(wzbank::Drive* drive)
{
    wzbank::Bank& b = drive->AddBank("template", 0);
    // The grid of two columns and one row has to match the texture: 256 x 64 splits into two cells
    // of 128 x 64.
    b.Add("template/PXC/answer", "HPXC", DblkChart({DblkGridTexture(kTexture, "answer", 2, 1)}));
    b.Add("template/PXA/answer", "HPXA", DblkSceneBlock(PlateScene()));
    b.Add("template/TEX/answer", "HTEX", PlateTexture());
}

std::vector<uint8_t> TemplateSound()
{
    constexpr uint32_t kRate = 48000;
    // 48000 / 5 = 9600 samples, a fifth of a second.
    constexpr uint32_t kFrames = kRate / 5;
    std::vector<int16_t> samples(kFrames);
    for (uint32_t i = 0; i < kFrames; ++i) {
        const double t = double(i) / kRate;
        // The pitch steps up at sample 4800, t = 0.1 s, where 880 Hz has run 88 whole cycles and
        // 1320 Hz would have run 132; both sines cross zero there, so the step makes no click.
        const double pitch = i < kFrames / 2 ? 880.0 : 1320.0;
        // Falls linearly from 1 to 1/9600 at the last sample, so the chime ends near silence; the
        // peak of 9000 stays well inside 16 bits.
        const double fade = 1.0 - double(i) / kFrames;
        samples[i] = int16_t(9000.0 * fade * std::sin(2.0 * 3.14159265358979 * pitch * t));
    }
    return WzWavBuild(1, kRate, samples);
}

} // namespace wzdev
