// attractdata.cpp -- the attract mode's banks, written with the quiz screen's sprite writer
#include "tools/devdata/attractdata.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tools/dds/ddswriter.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/matchstagedata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/quiz4pdata.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/rankingdata.h"
#include "tools/kit/kitwriters.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

namespace {

// Makes the attract mode's test data: sprite banks added to a caller's drive, and list texts,
// packs and movies returned as text or bytes. The sprite table is handed to the quiz screen's
// writer, while logo pages are put together from animation descriptions and movies are drawn pixel
// by pixel and converted to YUV frames. The logo list takes its sizes from the caller, so the
// entries and the pack have to be built before the text that describes them.
constexpr QuizSpriteKind kPlain = kQuizSpritePlain;
constexpr float kMidX = 512.0f, kMidY = 384.0f;
constexpr int32_t kClips = 6;

std::vector<QuizSpriteAnim> Sprites()
{
    std::vector<QuizSpriteAnim> v = {
        {"title", "Wz_Adv_TouchStart", "Adv_TouchStart", kClips, kPlain, kAttractPromptCell, kMidX, kAttractPromptY,
         400, 48},
        {"title", "Wz_Adv_C_Tovi", "Adv_C_tovi", kClips, kPlain, kAttractMakerMarkCell, kAttractMarkX, kAttractMarkY,
         kAttractMarkW, kAttractMarkH},
        {"title", "Wz_Adv_SP_Icon", "Adv_SP_Icon", kClips, kPlain, 14, 120, 80, 96, 96},
        {"titleab", "Wz_Adv_TitleAB", "Adv_TitleAB", kClips, kPlain, 11, kMidX, kMidY, 64, 64},
        {"adv", "Wzv2_Adv_StoreEvent_Logo", "Wzv2_Adv_StoreEvent_Logo", kClips, kPlain, 9, 80, 620, 128, 64},
        // the advert slideshow's icon (set up hidden)
        {"adicon", "Wz_Adv_Zg_Icon", "Adv_Zg_Icon", kClips, kPlain, 14, 900, 680, 96, 96},
    };
    // Both groups get the same three sprites, so a change made here reaches logo and logovga
    // alike.
    for (const char* group : {"logo", "logovga"}) {
        v.push_back(
            {group, "Wz_Adv_Warning", "Adv_Warning", kClips, kPlain, kAttractWarningCell, kMidX, kMidY, 1024, 768});
        v.push_back({group, "Wz_Adv_Logo_Tovi", "Adv_Logo_Tovi", kClips, kPlain, kAttractMakerLogoCell, kMidX, kMidY,
                     1024, 768});
        v.push_back({group, "Wz_Adv_Logo_Kestrel", "Adv_Logo_Kestrel", kClips, kPlain, kAttractServiceLogoCell, kMidX,
                     kMidY, 1024, 768});
    }
    return v;
}

} // namespace

void AddAttractBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    // Held in a named vector because AddQuizSprites is given a bare pointer and a count.
    const std::vector<QuizSpriteAnim> sprites = Sprites();
    AddQuizSprites(drive, sprites.data(), sprites.size(), options);
}

std::string AttractPictureListText()
{
    return "[General]\nFormatVersion = 100\nPictureCount = 1\n\n[Picture001]\nDate = 20090101 20991231\nPack = 1 0\n"
           "Time = " +
           std::to_string(kAttractAdvertSeconds) + " 0 " + std::to_string(kBreakPictureSeconds) + "\nMask = 1 1 1\n";
}

std::vector<uint8_t> AttractPictureFile()
{
    QuizPack::PackWriter w;
    // One colour means one level, so the pack holds a single 16 x 16 image, in line with the
    // PictureCount of 1 in the list text.
    w.AddStored(DdsWriteSolid(16, 16, {kAttractAdvertColour}));
    return w.Build();
}

std::string AttractLogoListText(const std::vector<uint32_t>& sizes, uint32_t packSize)
{
    std::string t = "[Const]\nversion = 1\n\n[advlogo00]\nver = 1\ndownid = 1\nstart = 9999 99 99\nend = 0 0 0\n"
                    "titlemsg = 60\nmonthseframe = 0\npackfile = ";
    t += kAttractLogoPack;
    t += "\npacksize = " + std::to_string(packSize) + "\n";
    // sizes has to follow the order of AttractLogoEntries, because file k and size k share their
    // number: sizes {100, 200} give logo0.bin with 100 and logo1.bin with 200.
    for (size_t k = 0; k < sizes.size(); ++k) {
        t += "file" + std::to_string(k) + " = logo" + std::to_string(k) + ".bin\n";
        t += "size" + std::to_string(k) + " = " + std::to_string(sizes[k]) + "\n";
    }
    return t;
}

std::vector<std::vector<uint8_t>> AttractLogoEntries()
{
    // The page's four scenes (tracks 1-4); the logo's node in scene 1's layer 1, which runs
    // with its track, the reaction's box in its layer 2, off until the page starts it. Tracks 3 and 4 start layers 1-12
    // of scenes 2 and 3. The logo: a quad of its words' plate about the origin, as it is (white), in its one motion.
    const AnimResourceDesc plate =
        QuizCaptionResource({kAttractLogoWords, kAttractLogoGround, kAttractLogoScale}, kAttractLogoW, kAttractLogoH);
    AnimModuleDesc place = AnimDesc_Module(6, 0.0f, -1.0f);
    place.params = AnimParamWords({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 2, 0.0f});
    AnimModuleDesc white = AnimDesc_Module(200, 0.0f, -1.0f);
    white.params = AnimParamWords({1.0f, 1.0f, 1.0f, 1.0f, 0, 0});
    AnimNodeDesc model = AnimDesc_Node(2, 8, {AnimDesc_Motion(0, {place, white})});
    // An index into the resource list given to QuizSceneSetData below: 0 is the plate, 1 the
    // reaction's box. Reordering that list means changing these numbers too.
    model.resources[0] = {0};
    // Half the plate's pixel size, converted to scene units: a width of 512 at 64 pixels per unit
    // would give 4.
    model.rec.halfWidth = float(kAttractLogoW) / 2.0f / kAttractLogoPixelsPerUnit;
    model.rec.halfHeight = float(kAttractLogoH) / 2.0f / kAttractLogoPixelsPerUnit;
    const auto reaction = [] {
        // Two opposite corners of a cube centred at kAttractLogoReactX on the x axis, with
        // kAttractLogoHalf to each side.
        const float lo[3] = {kAttractLogoReactX - kAttractLogoHalf, -kAttractLogoHalf, -kAttractLogoHalf};
        const float hi[3] = {kAttractLogoReactX + kAttractLogoHalf, kAttractLogoHalf, kAttractLogoHalf};
        AnimResourceDesc box;
        // Exactly the four tag characters are copied, without an ending zero.
        std::memcpy(box.kind, "JCIF", 4);
        box.data = CharaBoxModel(1, kAttractLogoReactColour, lo, hi);
        return box;
    };
    AnimNodeDesc reactionModel = AnimDesc_Node(2, 0, {});
    reactionModel.resources[0] = {1};
    std::vector<AnimLayerDesc> plain = {AnimDesc_Layer(1, 0x001, {AnimDesc_Node(1, 8, {})})};
    std::vector<AnimLayerDesc> cycled;
    // Each cycled layer plays for kAttractLogoCycleFrames, so the page's cycling turns.
    for (int32_t l = 1; l <= 12; ++l) {
        AnimLayerDesc layer = AnimDesc_Layer(l, 0, {AnimDesc_Node(1, 8, {})});
        // Set before push_back, which stores a copy of the layer; a later change to layer would
        // not reach the list.
        layer.rec.length = kAttractLogoCycleFrames;
        cycled.push_back(layer);
    }
    const std::vector<AnimLayerDesc> logo = {AnimDesc_Layer(1, 0x001, {AnimDesc_Node(1, 8, {}), model}),
                                             AnimDesc_Layer(2, 0, {AnimDesc_Node(1, 8, {}), reactionModel})};
    // The order of the lists is the order of the scenes, so the logo has to stay second and the
    // cycled layers third and fourth.
    const QuizScenePair page = QuizSceneSetData({plain, logo, cycled, cycled}, {plate, reaction()});
    const QuizScenePair bar = QuizSceneSetData({plain, plain, plain}, {});
    // This order fixes the entry numbers in the pack and, through the list text, the names:
    // page.vbd is logo0.bin and bar.vbr is logo3.bin.
    return {page.vbd, page.vbr, bar.vbd, bar.vbr};
}

std::vector<uint8_t> AttractLogoPackFile()
{
    QuizPack::PackWriter w;
    for (const std::vector<uint8_t>& e : AttractLogoEntries()) {
        w.AddStored(e);
    }
    return w.Build();
}

std::vector<uint8_t> AttractMovieFile(const char* words, const char* about)
{
    // Passing about does more than add a line of text: it also switches the movie to the mode
    // movie's size and moves the second counter down.
    const uint32_t w = about != nullptr ? kModeMovieW : kAttractMovieW;
    const uint32_t h = about != nullptr ? kModeMovieH : kAttractMovieH;
    // The second under the words, or under the line about.
    const uint32_t secondTop = about != nullptr ? kModeMovieAboutTop + 56 : 96;
    constexpr uint32_t fps = 30;
    constexpr uint32_t kGround = kAttractMovieGround, kBar = kAttractMovieBar;
    std::vector<KitBytes> frames;
    for (uint32_t n = 0; n < kAttractMovieFrames; ++n) {
        std::vector<uint32_t> px(size_t(w) * h, kGround);
        const auto paste = [&](const Caption& c, uint32_t top, uint32_t lineH) {
            // Whole rows are copied over the frame from row top on, so the line must be as wide as
            // the frame, and top + lineH must not pass h. The words fill rows 40-87, which leaves
            // row 96 free for the counter when there is no about line.
            const std::vector<uint32_t> line = CaptionPixels(c, int32_t(w), int32_t(lineH));
            std::copy(line.begin(), line.end(), px.begin() + ptrdiff_t(top * w));
        };
        paste({words, kGround}, 40, 48);
        if (about != nullptr) {
            paste({about, kGround, kModeMovieAboutScale}, kModeMovieAboutTop, 40);
        }
        // Whole seconds counted from 1: frames 0-29 show 1, and frame 30 shows 2.
        paste({std::to_string(n / fps + 1) + " / " + std::to_string(kAttractMovieFrames / fps), kGround}, secondTop,
              48);
        for (uint32_t y = h - 24; y < h - 8; ++y) {
            // The bar grows with the frame number, and multiplying before dividing keeps the
            // integer steps fine. With w 320 and 90 frames, the first frame draws 304 * 1 / 90 = 3
            // pixels and the last all 304, which leaves a margin of 8 on both sides.
            for (uint32_t x = 8; x < 8 + (w - 16) * (n + 1) / kAttractMovieFrames; ++x) {
                px[size_t(y) * w + x] = kBar;
            }
        }
        // Y of every pixel, then Cb and Cr of every 2 x 2 block (BT.601, studio range).
        KitBytes yuv;
        // The shift picks the channel of a 0xAARRGGBB pixel: 16 is red, 8 green, 0 blue.
        const auto rgb = [&](uint32_t x, uint32_t y, int shift) {
            return float((px[size_t(y) * w + x] >> shift) & 0xFF);
        };
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                // The weights sum to 0.859, so black gives 16 and white 16 + 219 = 235.
                yuv.push_back(uint8_t(16.0f + 0.257f * rgb(x, y, 16) + 0.504f * rgb(x, y, 8) + 0.098f * rgb(x, y, 0)));
            }
        }
        // The planes follow one another, all Cb before all Cr. Each sample comes from the top left
        // pixel of its block, not from an average. With even w and h a frame is w * h * 3 / 2
        // bytes.
        for (int plane = 0; plane < 2; ++plane) {
            for (uint32_t y = 0; y < h; y += 2) {
                for (uint32_t x = 0; x < w; x += 2) {
                    const float r = rgb(x, y, 16), g = rgb(x, y, 8), b = rgb(x, y, 0);
                    const float v = plane == 0 ? 128.0f - 0.148f * r - 0.291f * g + 0.439f * b
                                               : 128.0f + 0.439f * r - 0.368f * g - 0.071f * b;
                    // Clamped before the cast, because converting a float outside the range of
                    // uint8_t is undefined.
                    yuv.push_back(uint8_t(std::clamp(v, 0.0f, 255.0f)));
                }
            }
        }
        frames.push_back(std::move(yuv));
    }
    return WzMovieBuild(w, h, fps * 1000, frames);
}

void AddAttractTaskBanks(wzbank::Drive* drive)
{
    AddQuizScreenBanks(drive);
    AddQuiz4PBanks(drive);
    AddRankingBanks(drive);
    AddNamePlateBanks(drive);
    AddMatchStagingBanks(drive);
    // Uses the default bank options; a caller that needs others has to call AddAttractBanks
    // itself.
    AddAttractBanks(drive);
}

} // namespace wzdev
