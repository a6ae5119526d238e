// matchresultsdata.cpp -- the match results' development data, written with the bank and sprite writers
#include "tools/devdata/matchresultsdata.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/sprite/dblkwriter.h"

namespace wzdev {

namespace {

constexpr int32_t kTexture = 1; // the sheet's one texture (quizscreendata.cpp)
constexpr int32_t kCells = 16;
constexpr int32_t kFrames = 20;
constexpr int32_t kSignCell = kResultSignCell, kUnitCell = 11;

using Offsets = std::vector<std::pair<float, float>>;

// One animation: its root quad (cell, place, size), the clips whose frame picks the root's cell
// (bit c: clip c), a cell of its own for some clips (cell by clip, -1 the root's), and anchor
// elements (not drawn) at offsets from the root. The quad may stand off its root's place (an
// attached sprite's root takes the anchor's place); anchors whose colour a screen reads (a plate's
// alpha) are opaque, with no quad.
struct ResultAnim {
    const char* bank;
    const char* sheet;
    const char* name;
    int32_t clips;
    int32_t cell;
    float x, y, w, h;
    uint32_t digitClips = 0;
    std::vector<int32_t> clipCells = {};
    Offsets elements = {};
    float quadDx = 0.0f;
    bool opaqueAnchors = false;
    // Quads drawn beside the root, after the anchors: each a digit whose clip's frame picks its
    // cell (a sign: frame 1 the sign's cell); the blank clip (a screen runs it before it draws a
    // number) blanks them all.
    struct Digit {
        int32_t clip;
        float dx, dy;
        bool sign = false;
        int32_t cellBase = 0; // frame f shows cell f + cellBase
    };
    std::vector<Digit> digits = {};
    int32_t blankClip = -1;
    // Clips whose root stands at the sprite's own place (0, 0), which a screen moves onto an
    // anchor, and of those the ones drawn kResultMarkScaleX wide and kResultMarkScaleY high (a
    // marker whose ends stand out of the row under it).
    uint32_t placedClips = 0;
    uint32_t markClips = 0;
    // Clip 0 grows the quad in, clip 1 shrinks it away; else every clip draws it at full size (a
    // plate the screen stops at its first frame).
    bool entry = true;
    // The root's words: a caption plate of its size in every clip that shows the root's own cell
    // (no text: the cell).
    Caption caption = {};
    // A label whose frame picks its words: frame f of clip wordsClip shows a plate of the root's
    // size with words[f] on wordsGround; the other clips leave the root's cell as that clip set it
    // (the label keeps its words while it comes in).
    int32_t wordsClip = -1;
    std::vector<std::string> words = {};
    uint32_t wordsGround = 0;
};

// captionCell: the root's caption plate (of the caption page), -1 none; wordCells: the plates of
// the frames' words, in their order.
DblkScene SceneOf(const ResultAnim& a, int32_t captionCell, const std::vector<int32_t>& wordCells)
{
    DblkLayout layout;
    const int32_t anchors = int32_t(a.elements.size());
    const int32_t n = anchors + int32_t(a.digits.size());
    for (int32_t e = 0; e <= n; ++e) {
        DblkNode node;
        node.id = e + 1;
        node.part = e + 1;
        DblkPart part;
        part.id = e + 1;
        part.texture = kTexture;
        if (e == 0) {
            node.x = a.x;
            node.y = a.y;
            node.px = a.w / 2.0f - a.quadDx;
            node.py = a.h / 2.0f;
            node.flags = 0x1E; // absolute
            node.sibling = n > 0 ? 1 : -1;
            part.width = int32_t(a.w);
            part.height = int32_t(a.h);
            part.cell = a.cell;
            part.name = a.name;
        } else if (e > anchors) {
            const ResultAnim::Digit& digit = a.digits[size_t(e - anchors - 1)];
            node.x = a.x + digit.dx;
            node.y = a.y + digit.dy;
            node.px = node.py = kYosenDigitPixels / 2.0f;
            node.flags = 0x1E;
            node.sibling = e < n ? e + 1 : -1;
            part.width = part.height = int32_t(kYosenDigitPixels);
            part.name = "digit";
            part.visible = true;
        } else {
            // Anchors stand beside the root, placed absolutely: their values are screen places.
            node.x = a.x + a.elements[size_t(e - 1)].first;
            node.y = a.y + a.elements[size_t(e - 1)].second;
            node.px = node.py = 2.0f;
            node.flags = 0x1E;
            node.sibling = e < n ? e + 1 : -1;
            part.width = part.height = a.opaqueAnchors ? 0 : 4;
            part.name = "anchor";
            // Anchors are evaluated like every shown element (their places are read), but clear.
            part.visible = true;
            if (!a.opaqueAnchors) {
                part.colour = 0x00FFFFFFu;
                for (uint32_t& corner : part.corners) {
                    corner = 0x00FFFFFFu;
                }
            }
        }
        for (int32_t c = 0; c < kCells; ++c) {
            part.cellRefs.push_back({uint16_t(kTexture), uint16_t(c)});
        }
        if (e == 0 && captionCell >= 0) {
            part.cellRefs.push_back({uint16_t(kCaptionTexture), uint16_t(captionCell)});
        }
        if (e == 0) {
            for (int32_t cell : wordCells) {
                part.cellRefs.push_back({uint16_t(kCaptionTexture), uint16_t(cell)});
            }
        }
        layout.nodes.push_back(node);
        layout.parts.push_back(part);
    }
    DblkScene scene;
    scene.layouts = {layout};
    for (int32_t c = 0; c < a.clips; ++c) {
        DblkClip clip;
        clip.frames = kFrames;
        DblkElementAnim root;
        root.id = 1;
        const int32_t firstWords = kCells + (captionCell >= 0 ? 1 : 0);
        if (c == a.wordsClip) {
            for (int32_t f = 0; f < int32_t(wordCells.size()); ++f) {
                root.tracks[kDblkCell].keys.push_back(DblkIntKey(f, firstWords + f, 2));
            }
        } else if (!wordCells.empty()) {
            // The words stay as the words' clip left them.
        } else if ((a.digitClips >> c & 1u) != 0) {
            for (int32_t f = 0; f < 10; ++f) {
                root.tracks[kDblkCell].keys.push_back(DblkIntKey(f, f, 2));
            }
        } else {
            const int32_t own = c < int32_t(a.clipCells.size()) ? a.clipCells[size_t(c)] : -1;
            const int32_t plain = captionCell >= 0 ? kCells : a.cell;
            root.tracks[kDblkCell].keys = {DblkIntKey(0, own >= 0 ? own : plain, 2)};
        }
        // The entry grows the quad in, the exit shrinks it away.
        const float from = c == 0 && a.entry ? 0.5f : 1.0f, to = c == 1 && a.entry ? 0.5f : 1.0f;
        for (DblkTrackIndex t : {kDblkScaleX, kDblkScaleY}) {
            root.tracks[t].keys = {DblkFloatKey(0, from), DblkFloatKey(kFrames, to)};
        }
        if ((a.markClips >> c & 1u) != 0) {
            root.tracks[kDblkScaleX].keys = {DblkFloatKey(0, kResultMarkScaleX)};
            root.tracks[kDblkScaleY].keys = {DblkFloatKey(0, kResultMarkScaleY)};
        }
        if ((a.placedClips >> c & 1u) != 0) {
            root.tracks[kDblkPosX].keys = {DblkFloatKey(0, 0.0f)};
            root.tracks[kDblkPosY].keys = {DblkFloatKey(0, 0.0f)};
        }
        clip.anims.push_back(root);
        for (int32_t e = 1; e <= n; ++e) {
            DblkElementAnim anim;
            anim.id = e + 1;
            if (e > anchors && c == a.blankClip) {
                anim.tracks[kDblkCell].keys = {DblkIntKey(0, kYosenDigitBlankCell, 2)};
            } else if (e > anchors && a.digits[size_t(e - anchors - 1)].clip == c) {
                DblkTrack& cell = anim.tracks[kDblkCell];
                if (a.digits[size_t(e - anchors - 1)].sign) {
                    cell.keys = {DblkIntKey(0, kYosenDigitBlankCell, 2), DblkIntKey(1, kSignCell, 2)};
                } else {
                    const int32_t base = a.digits[size_t(e - anchors - 1)].cellBase;
                    for (int32_t f = 0; f + base < kCells && f < 10; ++f) {
                        cell.keys.push_back(DblkIntKey(f, f + base, 2));
                    }
                }
            }
            clip.anims.push_back(anim);
        }
        scene.clips.push_back(clip);
    }
    return scene;
}

// The grounds of the words: a win, a loss, neither.
constexpr uint32_t kWon = kQuizResultWinnerGround, kLost = kQuizResultLoserGround, kNeutral = kQuizResultDrawGround;

ResultAnim Worded(ResultAnim a, const char* words, uint32_t ground, float scale = 1.0f)
{
    a.caption = {words, ground, scale};
    return a;
}

void Add(wzbank::Drive* drive, const ResultAnim& a)
{
    wzbank::Bank* bank = AddQuizSheet(drive, a.bank, a.sheet);
    const int32_t captionCell =
        a.caption.text.empty() ? -1 : AddCaptionPlate(drive, a.bank, a.sheet, a.caption, int32_t(a.w), int32_t(a.h));
    std::vector<int32_t> wordCells;
    for (const std::string& words : a.words) {
        wordCells.push_back(
            AddCaptionPlate(drive, a.bank, a.sheet, {words, a.wordsGround}, int32_t(a.w), int32_t(a.h)));
    }
    bank->Add(std::string(a.bank) + "/PXA/" + a.name, "HPXA", DblkSceneBlock(SceneOf(a, captionCell, wordCells)));
}

} // namespace

void AddAnchorItem(wzbank::Drive* drive, const char* bank, const char* sheet, const char* name, float x, float y,
                   const std::vector<std::pair<float, float>>& anchors)
{
    Add(drive, {bank, sheet, name, 1, 0, x, y, 8, 8, 0, {}, anchors});
}

namespace {

// The anchors of a score plate: elements 1-16, the name above; the digits of the three classes.
Offsets PlateElements()
{
    // The root is a bar under the digits: the anchors stand above it.
    const float up = -kResultPlateBelow;
    Offsets e(16, {0.0f, up});
    e[0] = {0.0f, up - 60.0f};
    const float step = kResultDigitStep;
    const int32_t class0[3] = {14, 15, 16}, class1[4] = {9, 10, 11, 12}, class2[5] = {3, 4, 5, 6, 7};
    for (int32_t i = 0; i < 3; ++i) {
        e[size_t(class0[i] - 1)] = {float(i - 1) * step, up};
    }
    for (int32_t i = 0; i < 4; ++i) {
        e[size_t(class1[i] - 1)] = {(float(i) - 1.5f) * step, up};
    }
    for (int32_t i = 0; i < 5; ++i) {
        e[size_t(class2[i] - 1)] = {float(i - 2) * step, up};
    }
    return e;
}

// n anchors in a column, 60 pixels apart, centred on the root.
Offsets Column(int32_t n, float dy = 60.0f)
{
    Offsets e;
    for (int32_t i = 0; i < n; ++i) {
        e.push_back({0.0f, (float(i) - float(n - 1) / 2.0f) * dy});
    }
    return e;
}

void AddVsResult(wzbank::Drive* d)
{
    const char* b = "vs_result";
    Add(d, Worded({b, "Wzv2_Result", "Result_Title", 4, 4, 512, 70, 320, 48}, kResultTitleWords, kNeutral));
    // Equal scores decided by the four-player placings: the page says so beside the banner.
    Add(d, Worded({b, "Wzv2_Result", "Result_Playoff_Win", 3, 5, 512, 130, 200, 32}, kResultTieWinWords, kWon,
                  kResultTieScale));
    Add(d, Worded({b, "Wzv2_Result", "Result_Playoff_Lose", 3, 6, 512, 130, 200, 32}, kResultTieLoseWords, kLost,
                  kResultTieScale));
    Add(d, {b,
            "Wzv2_Result",
            "Result_PlateL",
            6,
            kResultPlateCell,
            kResultOwnPlateX,
            kResultPlateY + kResultPlateBelow,
            kResultPlateW,
            kResultPlateH,
            0,
            {},
            PlateElements()});
    Add(d, {b,
            "Wzv2_Result",
            "Result_PlateR",
            6,
            kResultPlateCell,
            kResultRivalPlateX,
            kResultPlateY + kResultPlateBelow,
            kResultPlateW,
            kResultPlateH,
            0,
            {},
            PlateElements()});
    // The rows' frame anchors the three rows (opaque: the rows take their colour); its clips 3-5
    // are the backgrounds and markers, which the screen moves onto the anchors.
    ResultAnim rows{b,
                    "Wzv2_Result",
                    "Result_DetailsPlate",
                    6,
                    kResultRowCell,
                    kResultRowsX,
                    kResultRowsY,
                    kResultRowW,
                    kResultRowH,
                    0,
                    {-1, -1, -1, kResultRowCell, kResultOwnBetterCell, kResultRivalBetterCell},
                    Column(3, kResultRowStep)};
    rows.opaqueAnchors = true;
    rows.placedClips = 0x38u;
    rows.markClips = 0x30u;
    Add(d, rows);
    const char* const finals[4] = {"Result_Gyakuten", "Result_Kanzen", "Result_Kanpu", "Result_Yusyo"};
    for (int32_t k = 0; k < 4; ++k) {
        Add(d, Worded({b, "Wzv2_Result", finals[k], 3, kResultWinCell, kResultBannerX, kResultBannerY, 320, 64},
                      kResultFinalWonWords[k], kWon));
    }
    Add(d, Worded({b, "Wzv2_Result", "Result_JunYusyo", 3, kResultLoseCell, kResultBannerX, kResultBannerY, 320, 64},
                  kResultRunnerUpWords, kLost));
    // A digit: sign (clips 0, 3), digit (1, 4: the frame is the digit), unit (2, 5).
    Add(d, {b,
            "Wzv2_Result",
            "Result_Number",
            6,
            kSignCell,
            0,
            0,
            kResultDigitPixels,
            kResultDigitPixels,
            0x12u,
            {kSignCell, 0, kUnitCell, kSignCell, 0, kUnitCell}});
    // The statistic plates: each digit in its own cell (0 until drawn: a number reads the same with
    // its leading zeros); the wide plate's value 0 shows its label's mark right of it instead.
    ResultAnim narrow{b, "Wzv2_Result", "Result_PlateNumber_00", 7, kResultStatPlateCell, 0, 0, kResultNarrowPlateW,
                      20};
    narrow.digits = {{3, kResultStatDigitDx[1], 0.0f}, {4, kResultStatDigitDx[2], 0.0f}};
    narrow.entry = false;
    Add(d, narrow);
    ResultAnim wide{b, "Wzv2_Result", "Result_PlateNumber_00_00", 12, kResultStatPlateCell, 0, 0, kResultWidePlateW,
                    20};
    wide.digits = {{3, kResultStatDigitDx[0], 0.0f},
                   {4, kResultStatDigitDx[1], 0.0f},
                   {5, kResultStatDigitDx[2], 0.0f},
                   {6, kResultStatDigitDx[3], 0.0f},
                   {11, kResultStatZeroDx, 0.0f, false, 1}};
    wide.entry = false; // the screen stops it at its first frame
    Add(d, wide);
    const struct {
        const char* name;
        int32_t cell;
        float x, y;
        const char* words;
        uint32_t ground;
    } banners[5] = {
        {"Quiz_Result_Win", kResultWinCell, 0, 0, kQuizResultWinnerWords, kWon},
        {"Quiz_Result_Lose", kResultLoseCell, 0, 0, kQuizResultLoserWords, kLost},
        {"Quiz_Result_Winner", kResultWinCell, kResultBannerX, kResultBannerY, kQuizResultWinnerWords, kWon},
        {"Quiz_Result_Loser", kResultLoseCell, kResultBannerX, kResultBannerY, kQuizResultLoserWords, kLost},
        {"Quiz_Result_Draw_Result", kResultDrawCell, kResultBannerX, kResultBannerY, kQuizResultDrawWords, kNeutral}};
    for (const auto& banner : banners) {
        Add(d, Worded({b, "Wz_Quiz_Result2", banner.name, 3, banner.cell, banner.x, banner.y, 320, 64}, banner.words,
                      banner.ground));
    }
    for (const char* fx : {"VSResultNickname_Base", "VSResultNickname_Kakutoku", "VSResultNickname_Nickname_Pos"}) {
        Add(d, {b, "Wz_VSResultNickname", fx, 3, 6, 200, 128, 240, 48});
    }
}

void AddEventResult(wzbank::Drive* d)
{
    const char* b = "vs_event_result";
    Offsets header(12, {0.0f, 0.0f});
    header[10] = {256.0f, 40.0f}; // element 11: the rival's score
    header[11] = {-256.0f, 40.0f};
    Add(d, {b, "Wz_Event_Result", "Result_Title", 3, 4, 512, 300, 320, 48, 0, {}, header});
    Offsets rows(11, {0.0f, 0.0f});
    for (int32_t r = 0; r < 3; ++r) {
        rows[size_t(8 + r)] = {0.0f, float(r - 1) * 60.0f};
    }
    Add(d, {b, "Wz_Event_Result", "Result_DetailsPlate", 6, 7, 512, 620, 160, 24, 0, {-1, -1, -1, 7, 8, 9}, rows});
    // A score: ones, tens, hundreds in clips 0-2 (the frame is the digit), sign 3, colours 4.
    Add(d, {b, "Wz_Event_Result", "Result_Number", 5, 0, 0, 0, kResultDigitPixels, kResultDigitPixels, 0x7u});
    Add(d, {b, "Wz_Event_Result", "Result_Tosenbo_bounus", 3, 5, 512, 200, 200, 40});
    Add(d, {b, "Wz_Event_Result", "Result_PlateNumber_00", 7, 8, 0, 0, 48, 20});
    Add(d, {b, "Wz_Event_Result", "Result_PlateNumber_00_00", 12, 8, 0, 0, 64, 20});
}

void AddYosenResult(wzbank::Drive* d)
{
    const char* b = "vs_4pyosen_result";
    const char* s = "Wzv2_4P_TotalResult";
    Add(d, Worded({b, s, "Wzv2_4P_TotalResult_SiaiTitle", 3, 4, 512, 200, 400, 64}, kYosenMatchTitleWords, kNeutral));
    Add(d, Worded({b, s, "Wzv2_4P_TotaleResult_Title", 5, 4, 512, 70, 320, 48}, kYosenTitleWords, kNeutral));
    // The base's legend below the rows: what each row shows, left to right.
    ResultAnim base = Worded({b, s, "Wzv2_4P_TotalResult_Base", 3, 5, 512, 400, 800, 480}, kYosenHeadingWords, kNeutral,
                             kYosenHeadingScale);
    base.caption.top = kYosenHeadingTop;
    Add(d, base);
    Offsets plate(15, {0.0f, 0.0f});
    plate[14] = {0.0f, 0.0f};          // element 15: the name
    std::vector<int32_t> flash(8, -1); // a tied row's flash: its clip 7
    flash[7] = kYosenTieFlashCell;
    Add(d, {b, s, "Wzv2_4P_TotalResult_Plate", 8, kYosenPlateCell, 0, 0, 360, 64, 0, flash, plate});
    // On the plate's row (their roots take the row's place): the score panel over the plate's right
    // end with the score's sign, tens and ones (clips 6, 5, 4; its kind's clip 3 blanks them), the
    // conquest stamp left of its middle.
    ResultAnim panel{b, s, "Wzv2_4P_TotalResult_Parameter", 31, 7, 0, 0, 200, 56, 0, {}, {}, 200.0f};
    panel.digits = {{6, kYosenSignDx, 0.0f, true}, {5, kYosenOnesDx - kYosenDigitStep, 0.0f}, {4, kYosenOnesDx, 0.0f}};
    for (int32_t i = 0; i < 4; ++i) {
        panel.digits.push_back(
            {kYosenTieKeyClips[i], kYosenTieDx + kYosenDigitStep * float(i + 1), kYosenTieAboveDy, i == 0});
    }
    for (int32_t i = 0; i < 5; ++i) {
        panel.digits.push_back({kYosenTieTimeClips[i], kYosenTieDx + kYosenDigitStep * float(i), kYosenTieBelowDy});
    }
    panel.blankClip = 3; // the panel's kind, set before its numbers
    Add(d, panel);
    Add(d, {b, s, "Wzv2_4P_TotalResult_SeihaStamp", 3, 8, 0, 0, 48, 48, 0, {}, {}, -140.0f});
    // The own placing's label: clip 3's frame is the placing.
    ResultAnim rank{b, s, "Wzv2_4P_TotaleResult_Rank", 4, 9, 512, 660, 240, 48};
    rank.wordsClip = 3;
    rank.words.assign(std::begin(kYosenPlacingWords), std::end(kYosenPlacingWords));
    rank.wordsGround = kNeutral;
    Add(d, rank);
    Add(d, Worded({b, s, "Wzv2_4P_TotalResult_Yusyo", 3, kResultWinCell, 512, 660, 240, 48}, kResultWinnerWords, kWon));
    Add(d, Worded({b, s, "Wzv2_4P_TotalResult_JunYusyo", 3, kResultLoseCell, 512, 660, 240, 48}, kResultRunnerUpWords,
                  kLost));
    // The rows of the four placings, 90 pixels apart (the root, element 0, is the first row's place;
    // elements 1-3 the others) and the title places (elements 4-9, two rows of three below them);
    // a plate takes its row's alpha.
    Offsets rows;
    for (int32_t p = 1; p < 4; ++p) {
        rows.push_back({0.0f, 90.0f * float(p)});
    }
    for (int32_t t = 0; t < 6; ++t) {
        rows.push_back({-300.0f + 200.0f * float(t % 3), 395.0f + 60.0f * float(t / 3)});
    }
    Add(d, {b, s, "Wzv2_4P_TotalResult_Null", 8, 0, 512, 245, 0, 0, 0, {}, rows, 0.0f, true});
    Add(d, {b, s, "Wzv2_4P_TotaleResult_GetTitle", 3, 10, 0, 0, 160, 40});
    // The judgement banners: their words by what each judges.
    const char* const judgements[7] = {"Wzv2_4P_TotalResult_Gyakuten",   "Wzv2_4P_TotalResult_AllTop",
                                       "Wzv2_4P_TotalResult_Butchigiri", "Wzv2_4P_TotalResult_AllWn",
                                       "Wzv2_4P_TotalResult_Mukizu",     "Wzv2_4P_TotalResult_Yoyuu",
                                       "Wzv2_4P_TotalResult_Speed"};
    for (int32_t j = 0; j < 7; ++j) {
        Add(d, Worded({b, s, judgements[j], 3, kResultWinCell, 512, 150, 400, 64}, kYosenBannerWords[j], kWon));
    }
    Add(d, Worded({b, s, "Wzv2_4P_TotalResult_Haitai", 3, kResultLoseCell, 512, 150, 400, 64}, kYosenBannerWords[7],
                  kLost));
    Add(d, Worded({b, "Wzv2_4P_TotalResult_KesyouSinsyutu", "Wzv2_4P_TotalResult_KesyouSinsyutu", 3, 11, 512, 150, 400,
                   64},
                  kYosenAdvanceWords, kWon));
    Offsets board(25, {0.0f, 0.0f});
    for (int32_t i = 0; i < 3; ++i) {
        board[size_t(22 + i)] = {-120.0f + 120.0f * float(i), 0.0f};
    }
    const char* store = "Wzv3_4P_Store_Result";
    Add(d, {b, store, "Wzv3_4P_Store_Result_Base", 3, 5, 512, 384, 480, 200, 0, {}, board});
    Add(d, {b, store, "Wzv3_4P_Store_Result_Counter_Normal", 6, 6, 0, 0, 96, 32});
    Add(d, {b, store, "Wzv3_4P_Store_Result_Counter_Gold", 6, 7, 0, 0, 96, 32});
}

// The pairs' camera: scene 0 the pairs' view (the sex-code layers 1-8, the outros 10-14, the poses
// 21, 22), scene 1 the stage under the board (layers 51, 52, 100); and the members' draw motions by
// sex and side (motion 4 only on the left).
void AddPairScenes(wzbank::Drive* d)
{
    wzbank::Bank* bank = AddQuizSheet(d, "vs_pair_yosen_result", "Wzv3_Doubles_TotalResult");
    const std::string at = "vs_pair_yosen_result/";
    const auto add = [&](const std::string& name, const QuizScenePair& pair) {
        bank->Add(at + "ABD/" + name, "VBDA", pair.vbd);
        bank->Add(at + "ABR/" + name, "VBRS", pair.vbr);
    };
    std::vector<int32_t> camera = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 21, 22, 51, 52, 100};
    add("camera_vs_result_2vs2", QuizScenesData(camera, {-1.0f, -1.0f}));
    bank->values.push_back({"camera_vs_result_2vs2", 0});
    bank->values.push_back({"camera_vs_result_2vs2_ita", 1});
    for (const char* sex : {"pm", "pw"}) {
        for (const char* motion : {"03_l", "03_r", "04_l"}) {
            add(std::string("wzv3_rst_chara_") + sex + "_2vs2_rst_draw_" + motion, QuizSceneData({1}, -1.0f));
        }
    }
}

void AddPairResult(wzbank::Drive* d)
{
    const char* b = "vs_pair_yosen_result";
    const char* s = "Wzv3_Doubles_TotalResult";
    Offsets base(27, {0.0f, 0.0f});
    for (int32_t i = 0; i < 4; ++i) {
        const float y = -135.0f + 90.0f * float(i);
        base[size_t(11 + i)] = {-300.0f, y}; // 12-15: the placings
        base[size_t(15 + i)] = {-120.0f, y}; // 16-19: the names
        base[size_t(19 + i)] = {80.0f, y};   // 20-23: the scores
        base[size_t(23 + i)] = {240.0f, y};  // 24-27: round sums and times
    }
    Add(d, Worded({b, s, "Wzv3_Doubles_TotalResult_Result", 3, 4, 512, 70, 320, 48}, kYosenTitleWords, kNeutral));
    Add(d, {b, s, "Wzv3_Doubles_TotalResult_ResultBase", 3, 5, 512, 400, 800, 440, 0, {}, base});
    Add(d, {b, s, "Wzv3_Doubles_TotalResult_Null", 3, 0, 0, 0, 4, 4});
    Add(d,
        Worded({b, s, "Wzv3_Doubles_TotalResult_jouidokusen", 3, kResultWinCell, 512, 660, 400, 64}, "上位独占", kWon));
    Add(d, Worded({b, s, "Wzv3_Doubles_TotalResult_gekiha", 3, kResultLoseCell, 512, 660, 400, 64}, "撃破", kLost));
    Add(d, {b, s, "Wzv3_Doubles_TotalResult_Parameter1", 7, 6, 0, 0, 80, 40});
    Add(d, {b, s, "Wzv3_Doubles_TotalResult_Parameter2", 15, 7, 0, 0, 120, 40, 0, {}, Offsets(19, {0.0f, 0.0f})});
    Add(d, {b, s, "Wzv3_Doubles_TotalResult_Rank", 3, 8, 0, 0, 64, 40, 0, {}, Column(3, 10.0f)});
    AddPairScenes(d);
    // The announcements on the common quiz screen's result sheet.
    Add(d, {"quiz_common", "Wz_Quiz_Result", "Wzv3_Quiz_DoublesResult_Winners", 3, kResultWinCell, 512, 250, 400, 64});
    Add(d, {"quiz_common", "Wz_Quiz_Result", "Wzv3_Quiz_DoublesResult_Loser", 3, kResultLoseCell, 512, 250, 400, 64});
}

} // namespace

void AddResultBanks(wzbank::Drive* drive)
{
    AddVsResult(drive);
    AddEventResult(drive);
    AddYosenResult(drive);
    AddPairResult(drive);
    // The league's stage and the title plates' bank: no sprites of their own in the development data.
    for (const char* name : {"stage12", "titleplate_b"}) {
        AddQuizSheet(drive, name, "Wz_Result_Empty");
    }
    FlushCaptionPlates(drive);
}

} // namespace wzdev
