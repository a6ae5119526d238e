// flowdata.cpp -- the banks of the tutorial, waiting, genre select and in-store wait screens,
// written with the quiz screen's sprite writer
#include "tools/devdata/flowdata.h"

#include <iterator>
#include <string>
#include <vector>

#include "quizdata/quizkindnames.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/widgetsdata.h"

namespace wzdev {

namespace {

constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kPanel = kQuizSpritePanel,
                         kTimerDigits = kQuizSpriteTimerDigits;
constexpr float kMidX = 512.0f, kMidY = 384.0f;
constexpr char kG4[] = "v2_genreselect", kG4Sheet[] = "Wzv2_GenreSelect";
constexpr char kSg[] = "v2_store_genreselect", kSgSheet[] = "Wzv2_Quiz_GenreSelect";
constexpr char kSf[] = "storefight", kSfSheet[] = "Wzv2_StoreFighting";

// the tutorial's plates
const QuizSpriteAnim kTutorialPlates[] = {
    {"tutorial", "Wz_Tutorial", "Tutorial_Plate_01", 3, kPlain, 4, kMidX, 120, 640, 64},
    {"tutorial", "Wz_Tutorial", "Tutorial_Text", 3, kPlain, 5, kMidX, 640, 640, 96},
    {"tutorial", "Wz_Tutorial", "Tutorial_plate_02", 3, kPlain, 6, kMidX, 600, 700, 120},
    {"tutorial", "Wz_Tutorial", "Tutorial_Title", 3, kPlain, 7, kMidX, 60, 400, 48},
    {"tutorial", "Wz_Tutorial", "Tutorial_FadeOut", 3, kPlain, 8, kMidX, kMidY, 1024, 768},
    {"tutorial", "Wz_Tutorial", "Tutorial_SkipButton", 3, kPlain, 9, 932, 688, 120, 40},
    {"tutorial", "Wz_Tutorial", "Tutorial_LogoPlate", 3, kPlain, 10, 120, 60, 200, 64},
    {"tutorial", "Wz_Tutorial", "Tutorial_Parts", 3, kPlain, 11, kMidX, kMidY, 64, 64},
};

// the tutorial's window, alike in the tutorial's bank and the doubles tutorial's (bank and sheet
// filled in): clip 7's frame is the quiz type (the mode's title, 41 frames)
// The window and its TV frame leave the quiz the tutorial plays in view: the window a band
// between the question's line (at the top) and the question window, the frame a thin band over
// it, so the question, its boards and the seats show.
const QuizSpriteAnim kTutorialWindow[] = {
    {nullptr, nullptr, "Wzv2_Tutorial_Window", 8, kVariant, 12, kMidX, 203, 700, 90, 7, 41},
    {nullptr, nullptr, "Wzv2_Tutorial_HandIcon", 3, kPlain, 13, 0, 0, 48, 48},
    {nullptr, nullptr, "Wzv2_Tutorial_TextBase", 3, kPlain, 14, kMidX, 632, 800, 96},
    {nullptr, nullptr, "Wzv2_Tutorial_Window_TVFlame", 3, kPlain, 15, kMidX, 240, 720, 8},
};
constexpr const char* kTutorialBanks[][2] = {{"v2_tutorial", "Wzv2_Tutorial"},
                                             {"v2_tutorial_doubles", "Wzv2_Tutorial_Doubles"}};

// the one-against-one genre select: the board, the nine buttons (their elements place the
// spheres, covers, flashes, badges and marks), the comparison, legend, count-down and windows;
// buttons 1-8 stand on the genre grid (AddFlowBanks)
const QuizSpriteAnim kGenreSelectHead[] = {
    {kSg, kSgSheet, "Quiz_GenreSelect_MainBase", 3, kPlain, 4, kMidX, kMidY, 900, 600},
    {kSg, kSgSheet, "Quiz_GenreSelect_QuizType", kGenreQuizTypeClips, kQuizSpriteVariants, 5, kMidX, kGenreBarY,
     kGenreQuizTypeW, kGenreBarH},
    {kSg, kSgSheet, "Quiz_GenreSelect_GameNumber", kGenreGameNumberClips, kQuizSpriteVariants, 6, kGenreGameNumberX,
     kGenreBarY, kGenreGameNumberW, kGenreBarH},
    {kSg, kSgSheet, "Quiz_GenreSelect_TopText", 3, kPlain, 7, kMidX, kGenreTopTextY, kGenreTextW, kGenreTextH},
};

const QuizSpriteAnim kSprites[] = {
    {kSg, kSgSheet, "Quiz_GenreSelect_Button_09", 6, kPanel, 9, kGenreSpecialX, kGenreSpecialY, kGenreSpecialW,
     kGenreButtonH},
    {kSg, kSgSheet, "Quiz_GenreSelect_GenreSphere_Small", 6, kVariant, 10, 0, 0, 16, 16},
    {kSg, kSgSheet, "Quiz_GenreSelect_ButtonCover", 3, kPlain, 11, 0, 0, 180, 90},
    {kSg, kSgSheet, "Quiz_GenreSelect_Flash", 3, kPlain, 12, 0, 0, 40, 40},
    {kSg, kSgSheet, "Wzv2_Store_GenreSelect_Title", 4, kVariant, 13, 0, 0, 32, 32},
    {kSg, kSgSheet, "Quiz_GenreSelect_YuuRetu", 5, kPlain, 14, 0, 0, 24, 24},
    {kSg, kSgSheet, "Quiz_GenreSelect_Futougou", 5, kPlain, 15, 0, 0, 24, 24},
    {kSg, kSgSheet, "Quiz_GenreSelect_Setumei", 3, kPlain, 4, kMidX, kGenreLegendY, kGenreTextW, kGenreTextH},
    {kSg, kSgSheet, "Quiz_GenreSelect_GenreSphereSetumei_Pos", 1, kPanel, 0, kMidX, 700, 8, 8},
    {kSg, kSgSheet, "Quiz_GenreSelect_CountDown", 3, kPlain, 5, kGenreCountDownX, kGenreCountDownY, kGenreCountDownW,
     kGenreCountDownW, 0, kGenreCountDownFrames},
    {kSg, kSgSheet, "Quiz_GenreSelect_WindowCast_Pos", 1, kPanel, 0, kGenreOwnWindowX,
     kGenreWindowY + kGenreWindowTitleDy, 8, 8},
    {kSg, kSgSheet, "Quiz_GenreSelect_WindowBaseLeft", 3, kPlain, 6, kGenreOwnWindowX, kGenreWindowY, kGenreWindowW,
     kGenreWindowH},
    {kSg, kSgSheet, "Quiz_GenreSelect_WindowBaseRight", 3, kPlain, 7, kGenreRivalWindowX, kGenreWindowY, kGenreWindowW,
     kGenreWindowH},
    {kSg, kSgSheet, "Quiz_GenreSelect_WindowBaseGray", 3, kPlain, 8, kGenreRivalWindowX, kGenreWindowY, kGenreWindowW,
     kGenreWindowH},
    {kSg, kSgSheet, "Quiz_GenreSelect_WindowTitle", 11, kPlain, 9, 0, 0, 240, 48},
    {kSg, kSgSheet, "Quiz_GenreSelect_GenreSphere", 24, kPlain, 10, 0, 0, 32, 32},
    {kSg, kSgSheet, "Quiz_GenerSelect_Plate_Pos", 1, kQuizSpritePlaces, 0, kMidX, 200, 8, 8},
    {kSg, kSgSheet, "Quiz_GenreSelect_TokuiGenrePlate", 11, kPlain, 11, 0, 0, 160, 32},
    {"genredialogue", "Wzv3_1stInfo_GenreSelect_Souatari", "1stInfo_GenrePoint", 4, kPlain, 12, kMidX, kMidY, 640, 400},
    // the four-player genre select: the base places the buttons (elements 18-26) and member marks
    // (27-30), the holders the panels (element p), the pair holder the pair marks (25, 26)
    {kG4, kG4Sheet, "Wzv2_GenreSelect_Base", 3, kPanel, 4, kMidX, kMidY, 900, 520}, // clear of the name plates below
    {kG4, kG4Sheet, "Wzv2_GenreSelect_Timer", 5, kTimerDigits, 5, kGenre4PTimerX, kGenre4PTimerY, 96, 96, 4, 61},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_Botton", 10, kPlain, 6, 0, 0, kGenreButtonW, kGenreButtonH},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_Panel_Null", 1, kPanel, 0, Genre4PMarkX(0), kGenre4PPanelY, 8, 8},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_Panel", 7, kVariant, 7, 0, 0, 200, 60},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_GP", 6, kVariant, 8, 0, 0, 120, 40},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_Info", 3, kPlain, 9, kMidX, 600, 600, 48},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_Botton_Decide", 6, kPlain, 10, kGenre4PDecideX, kGenre4PDecideY, kGenre4PDecideW,
     kGenre4PDecideH},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_SG_01", 3, kPlain, 11, kMidX, 120, 500, 48},
    {kG4, kG4Sheet, "Wzv2_GenreSelect_SG_02", 5, kPanel, 12, kMidX, 400, 300, 80},
    {kG4, kG4Sheet, "Wzv3_GenreSelect_Partner_Mark", 3, kPlain, 13, 0, 0, 48, 48},
    {kG4, "Wzv2_1stInfo_GenreSelect", "1stInfo_GenreSelect", 4, kPlain, 14, kMidX, kMidY, 640, 400},
    {kG4, "Wzv3_1stInfo_GenreSelect_4P", "1stInfo_GenreSelect_4P", 4, kPlain, 14, kMidX, kMidY, 640, 400},
    {kG4, "Wzv3_1stInfo_GenreSelect_Doubles", "1stInfo_GenreSelect_Doubles", 4, kPlain, 14, kMidX, kMidY, 640, 400},
    // the title plates' group, which the four-player select loads beside its own
    {"titleplate_a", "Wzv2_TitlePlate_A", "TitlePlate_A", 3, kPlain, 4, 0, 0, 200, 40},
    // the waiting screen's window (opening 0, closing 1, held 2)
    {"v2_waiting", "Wzv2_Waiting", "Wzv2_Tutorial_Window", 3, kPlain, 12, kMidX, 330, 700, 540},
    // the in-store four-player wait: the board places the own plate (39) and the time (40), the
    // plate positions their plate (1), the confirmation window its text (11); the time display's
    // clip 1 is evaluated at the whole seconds left, the matching window's clip 3 at the count
    {kSf, kSfSheet, "StoreFighting_Base_4p", 3, kPanel, 4, kMidX, 300, 900, 420},
    {kSf, kSfSheet, "StoreFighting_Question", 3, kPlain, 5, 0, 0, kStoreFightLabelW, kStoreFightLabelH},
    {kSf, kSfSheet, "StoreFighting_text_02", 3, kPlain, 6, kMidX, 560, 600, 40},
    {kSf, kSfSheet, "StoreFighting_text_01", 3, kPlain, 7, kMidX, 120, 600, 40},
    {kSf, kSfSheet, "StoreFighting_Time", 3, kPanel, 8, 0, 0, 2, 2, 1, 121},
    {kSf, kSfSheet, "StoreFightng_DialogueWindow", 3, kPanel, 9, kMidX, kMidY, 600, 240},
    {kSf, kSfSheet, "StoreFightng_Button_Yes", 3, kPlain, 10, kStoreFightYesX, 460, 160, 56},
    {kSf, kSfSheet, "StoreFightng_Button_NO", 3, kPlain, kStoreFightNoCell, kStoreFightNoX, kStoreFightNoY,
     kStoreFightNoW, kStoreFightNoH},
    {kSf, kSfSheet, "Store_support", 4, kPlain, 12, 820, 640, 320, 96},
    {kSf, kSfSheet, "Store_Support_MutchiWindou", 4, kVariant, 13, 820, 560, 320, 64},
    {kSf, kSfSheet, "StoreFighting_Button4p", 7, kPlain, 14, 820, 640, 320, 96},
    {kSf, kSfSheet, "StoreFighting_NamePlate_R02_Pos", 3, kQuizSpritePlaces, 0, 300, 640, 8, 8},
    {kSf, kSfSheet, "StoreFighting_NamePlate_R03_Pos", 3, kQuizSpritePlaces, 0, 300, 700, 8, 8},
    {kSf, kSfSheet, "StoreFighting_NamePlate_R04_Pos", 3, kQuizSpritePlaces, 0, 300, 760, 8, 8},
};

// The store fight's waiting parts' words; the time display's seconds on its element 1, the
// middle of its root.
void AddStoreFightWaitWords(QuizBankOptions* o)
{
    o->captions["StoreFighting_text_02"][-1] = {kStoreFightSeekWords, kStoreFightTextGround};
    o->captions["StoreFighting_text_01"][-1] = {kStoreFightCpuWords, kStoreFightTextGround};
    o->captions["StoreFighting_Question"][-1] = {kStoreFightTimeWords, kStoreFightTimeGround};
    o->captions["StoreFightng_Button_Yes"][-1] = {kStoreFightYesWords, kStoreFightYesGround};
    o->captions["StoreFightng_Button_NO"][-1] = {kStoreFightNoWords, kStoreFightNoGround};
    o->anchors["StoreFightng_DialogueWindow"][11] = {kStoreFightQuestionX, kStoreFightQuestionY};
    const std::string time = "StoreFighting_Time";
    o->clipDigits[time] = {{1, 1, true}};
    o->elementPlaces[time][1] = {kStoreFightTimeDx, 0.0f};
    o->elementSizes[time] = {int32_t(kStoreFightTimeW), int32_t(kStoreFightTimeH)};
    // The four-player wait's label above its board, whose element 40 places it (a sprite set on an
    // element stands at the element's place as the window has it).
    o->elementPlaces["StoreFighting_Base_4p"][40] = {kStoreFight4pLabelX, kStoreFight4pLabelY};
    o->numberWords[time] = {"", kStoreFightTimeGround};
    for (int32_t n = 0; n < 100; ++n) {
        o->numberTexts[time][n] = std::to_string(n) + "秒";
    }
}

// A bar whose clips 3 and up each show their words on a plate of the bar's size over it (the
// clip's number's words, QuizBankOptions::numberTexts); no other number has a plate of its own.
void AddBarWords(QuizBankOptions* o, const std::string& bar, float w, uint32_t ground, int32_t clips,
                 std::string (*words)(int32_t clip))
{
    o->numberWords[bar] = {"", ground, kGenreBarScale};
    o->elementPlaces[bar][1] = {0.0f, 0.0f};
    o->elementSizes[bar] = {int32_t(w), int32_t(kGenreBarH)};
    for (int32_t n = 0; n < 100; ++n) {
        if (n >= 3 && n < clips) {
            o->numberTexts[bar][n] = words(n);
        } else {
            o->numberBlanks[bar].insert(n);
        }
    }
}

std::string QuizTypeWords(int32_t clip) { return kQuizKindNames[clip - 3][1]; }

// The four-player select's words: each button its genre's name, which its clip 8 picks by its frame
// (the genre, the special genre 8 and 9) on a plate inside the button, the chosen-genre panels the
// chosen genre's (their clip 3's frame), the count-down its seconds in two places (the ones' clip 2
// clears the tens, which the screen sets only from ten seconds on), the decide button its word.
void AddGenreSelect4PWords(QuizBankOptions* o)
{
    const auto names = [o](const std::string& anim, int32_t clip, int32_t w, int32_t h) {
        o->clipDigits[anim] = {{clip, 1, true}};
        o->elementPlaces[anim][1] = {0.0f, 0.0f};
        o->elementSizes[anim] = {w, h};
        o->numberWords[anim] = {"", kGenre4PNameGround};
        for (int32_t n = 0; n < 100; ++n) {
            if (n < 8) {
                o->numberTexts[anim][n] = kDevGenreNames[n];
            } else if (n < 10) {
                o->numberTexts[anim][n] = kGenreSpecialWords;
            } else {
                o->numberBlanks[anim].insert(n);
            }
        }
    };
    names("Wzv2_GenreSelect_Botton", 8, kGenre4PNameW, kGenre4PNameH);
    names("Wzv2_GenreSelect_Panel", 3, kGenre4PNameW, kGenre4PNameH);
    // A genre taken in an earlier round (its clip 3) on the off ground.
    o->clipCells["Wzv2_GenreSelect_Botton"][3] = kGenre4PTakenCell;
    // The touched genre (its highlight: clip 6, then clip 7) lit.
    for (int32_t clip : {6, 7}) {
        o->clipCells["Wzv2_GenreSelect_Botton"][clip] = kGenre4PSelectedCell;
    }
    const std::string timer = "Wzv2_GenreSelect_Timer";
    o->leadingBlanks.insert(timer);
    AddDigitPlates(o, timer, kGenre4PTimerPlates);
    // The unit stands where a third place would, set with the ones (clip 2), which every showing sets.
    o->clipDigits[timer] = {{2, kGenre4PSecondElement, true}};
    o->elementPlaces[timer][kGenre4PSecondElement] = {DigitPlateX(kGenre4PTimerPlates, -1), 0.0f};
    for (int32_t n = 0; n < 100; ++n) {
        o->elementNumberTexts[timer][kGenre4PSecondElement][n] = kGenre4PSecondWords;
    }
    o->captions["Wzv2_GenreSelect_Botton_Decide"][-1] = {kModeSelectDecideWords, kGenre4PNameGround};
    for (const char* explain : {"1stInfo_GenreSelect", "1stInfo_GenreSelect_4P", "1stInfo_GenreSelect_Doubles"}) {
        o->captions[explain][-1] = {kGenre4PExplainWords, kGenre4PExplainGround};
    }
    o->steady.insert("Wzv2_GenreSelect_Base"); // its rest clip 1 at full size: the heading above the buttons
    o->captions["Wzv2_GenreSelect_Base"][-1] = {kGenre4PExplainWords, kGenre4PBaseGround, 1.0f, kGenre4PHeadingTop};
    o->captions["Wzv2_GenreSelect_Info"][-1] = {kGenre4PDrawnWords, kGenre4PInfoGround, 0.75f};
}

// The tutorial's windows (the waiting screen's window of the same name is another picture): the
// closing clip's length.
void AddTutorialWindows(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    const std::string window = "Wzv2_Tutorial_Window";
    o.lengths[window].emplace(1, kTutorialLeaveFrames); // a test's own length stands
    o.holdingClips[window].insert(1);
    std::vector<QuizSpriteAnim> windows;
    for (const auto& [bank, sheet] : kTutorialBanks) {
        for (QuizSpriteAnim a : kTutorialWindow) {
            a.bank = bank;
            a.sheet = sheet;
            windows.push_back(a);
        }
    }
    AddQuizSprites(drive, windows.data(), windows.size(), o);
}
} // namespace

std::string GenreGameNumberWords(int32_t clip)
{
    const bool shop = clip >= kGenreShopVsClip && clip < kGenreShopVsClip + 3;
    return (shop ? "店内第" : "第") + std::to_string(shop ? clip - kGenreShopVsClip + 1 : clip - 2) + "戦";
}

void AddFlowBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    AddTutorialWindows(drive, options);
    std::vector<QuizSpriteAnim> sprites(std::begin(kTutorialPlates), std::end(kTutorialPlates));
    sprites.insert(sprites.end(), std::begin(kGenreSelectHead), std::end(kGenreSelectHead));
    std::string buttons[8];
    for (int32_t g = 0; g < 8; ++g) {
        const char* name = kDevGenreNames[g];
        const uint32_t ground = kDevGenreGrounds[g];
        buttons[g] = "Quiz_GenreSelect_Button_0" + std::to_string(g + 1);
        sprites.push_back({kSg, kSgSheet, buttons[g].c_str(), 6, kPanel, 8, kGenreButtonX[g % 4], kGenreButtonY[g / 4],
                           kGenreButtonW, kGenreButtonH});
        // Clip 2 a button that can be taken, 3 one that cannot, 5 the choice; its cover over it.
        o.captions.emplace(buttons[g], ButtonCaptions(name, ground, {3}, {5}));
        o.elementPlaces[buttons[g]][37] = {GenreButtonX(g), GenreButtonY(g)};
        // A window's title shows its side's genre g in clip g + 2, a favourite plate in clip g + 3.
        o.captions["Quiz_GenreSelect_WindowTitle"].emplace(g + 2, Caption{name, ground});
        o.captions["Quiz_GenreSelect_TokuiGenrePlate"].emplace(g + 3, Caption{name, ground});
    }
    // The special button (clip 4 not offered) and its cover, the texts and the count-down's seconds.
    o.captions.emplace("Quiz_GenreSelect_Button_09",
                       ButtonCaptions(kGenreSpecialWords, kGenreSpecialGround, {3, 4}, {5}));
    o.elementPlaces["Quiz_GenreSelect_Button_09"][36] = {GenreButtonX(8), GenreButtonY(8)};
    // The window holder's places (screen pixels, as a part set on one stands): the rival's title, then
    // each side's five spheres.
    const std::string windows = "Quiz_GenreSelect_WindowCast_Pos";
    constexpr float titleY = kGenreWindowY + kGenreWindowTitleDy, sphereY = kGenreWindowY + kGenreWindowSphereDy;
    o.elementPlaces[windows][1] = {kGenreRivalWindowX, titleY};
    for (int32_t n = 0; n < 5; ++n) {
        const float dx = kGenreWindowSphereStep * float(n - 2);
        o.elementPlaces[windows][2 + n] = {kGenreOwnWindowX + dx, sphereY};
        o.elementPlaces[windows][7 + n] = {kGenreRivalWindowX + dx, sphereY};
    }
    AddBarWords(&o, "Quiz_GenreSelect_GameNumber", kGenreGameNumberW, kGenreGameNumberGround, kGenreGameNumberClips,
                GenreGameNumberWords);
    AddBarWords(&o, "Quiz_GenreSelect_QuizType", kGenreQuizTypeW, kGenreQuizTypeGround, kGenreQuizTypeClips,
                QuizTypeWords);
    o.captions["Quiz_GenreSelect_TopText"][-1] = {kGenreSelectTopWords, kGenreSelectTextGround};
    o.captions["Quiz_GenreSelect_Setumei"][-1] = {kGenreSelectLegendWords, kGenreSelectTextGround};
    const std::string count = "Quiz_GenreSelect_CountDown";
    o.clipDigits[count] = {{0, 1, true, kGenreCountDownFrames}};
    o.steady.insert(count);                   // its count is its clip 0: at its size from the start
    o.elementPlaces[count][1] = {0.0f, 0.0f}; // on the root's middle
    o.elementSizes[count] = {int32_t(kGenreCountDownW), int32_t(kGenreCountDownW)};
    o.numberWords[count] = {"", kGenreCountDownGround, kGenreCountDownScale};
    for (int32_t n = 0; n < 100; ++n) {
        o.numberTexts[count][n] = std::to_string(n) + "秒";
    }
    // The four-player select's buttons stand where the one-against-one select's do (the places are the
    // screen's: the base stands at none of its own).
    for (int32_t g = 0; g < 9; ++g) {
        o.elementPlaces["Wzv2_GenreSelect_Base"][18 + g] = {GenreButtonX(g), GenreButtonY(g)};
    }
    // Its member marks (elements 27-30) in a row below the buttons, clear of them.
    for (int32_t p = 0; p < 4; ++p) {
        o.elementPlaces["Wzv2_GenreSelect_Base"][27 + p] = {Genre4PMarkX(p), kGenre4PMarkY};
    }
    for (int32_t p = 1; p < 4; ++p) {
        o.elementPlaces["Wzv2_GenreSelect_Panel_Null"][p] = {Genre4PMarkX(p), kGenre4PPanelY};
    }
    AddGenreSelect4PWords(&o);
    sprites.insert(sprites.end(), std::begin(kSprites), std::end(kSprites));
    AddStoreFightWaitWords(&o);
    AddQuizSprites(drive, sprites.data(), sprites.size(), o);
}

std::vector<QuizPack::TouchGroup> GenreSelectTouchGroups()
{
    std::vector<QuizPack::TouchRect> buttons;
    for (int32_t g = 0; g < 9; ++g) {
        const float x = GenreButtonX(g), y = GenreButtonY(g), w = GenreButtonW(g), h = kGenreButtonH;
        buttons.push_back({"button", uint32_t(g), 0, int32_t(x - w / 2), int32_t(y - h / 2), int32_t(x + w / 2) - 1,
                           int32_t(y + h / 2) - 1});
    }
    std::vector<QuizPack::TouchRect> fourPlayer = buttons;
    fourPlayer.push_back(
        {"decide", 0, 0, int32_t(kGenre4PDecideX - kGenre4PDecideW / 2), int32_t(kGenre4PDecideY - kGenre4PDecideH / 2),
         int32_t(kGenre4PDecideX + kGenre4PDecideW / 2) - 1, int32_t(kGenre4PDecideY + kGenre4PDecideH / 2) - 1});
    return {{kStoreGenreSelectGroup, buttons}, {kGenreSelect4PGroup, fourPlayer}};
}

QuizPack::TouchGroup TutorialTouchGroup() { return {"quiz/quiz_tutorial", {SkipGuideTouchRect()}}; }

} // namespace wzdev
