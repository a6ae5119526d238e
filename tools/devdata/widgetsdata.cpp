// widgetsdata.cpp -- the overlays' banks, written with the quiz screen's sprite and scene writers
#include "tools/devdata/widgetsdata.h"

#include <string>

#include "tools/devdata/captions.h"
#include "tools/devdata/chrselectdata.h"

namespace wzdev {

namespace {

using Anim = QuizSpriteAnim;
constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kPlaces = kQuizSpritePlaces,
                         kPanel = kQuizSpritePanel, kTimeLeft = kQuizSpriteTimeLeft;

const Anim kSprites[] = {
    // the general bar: network icons top left, the credits bottom right, the closing notices
    {"common", "Wz_Kestrel_Icon", "Kestrel_Icon", 10, kPlain, 4, 0, 0, 24, 24},
    {"common", "Wz_Kestrel_Icon", "Kestrel_Icon_Pos", 3, kPlaces, 5, 80, 40, 8, 8},
    {"common", "Wz_Kestrel_Icon_VGA", "Kestrel_Icon_VGA", 10, kPlain, 4, 0, 0, 16, 16},
    {"common", "Wz_Kestrel_Icon_VGA", "Kestrel_Icon_Pos_VGA", 3, kPlaces, 5, 50, 25, 8, 8},
    {"common", "Wz_Credits", "Credits", 5, kPlaces, 12, kCreditLabelX, kCreditLabelY, kCreditLabelW, kCreditLabelH},
    // minutes in clip 3, seconds in clip 4 (up to 59)
    {"common", "Wz_CloseInfo", "CloseInfo_Title", 5, kTimeLeft, 12, 0, 0, kCloseNoticeW, kCloseNoticeH, 4, 60},
    {"common", "Wz_CloseInfo", "CloseInfo_Game", 5, kTimeLeft, 13, 0, 0, kCloseNoticeW, kCloseNoticeH, 4, 60},
    {"common", "Wz_CloseInfo", "CloseInfo_GameSmall", 5, kTimeLeft, 14, 0, 0, kCloseSmallW, kCloseSmallH, 4, 60},
    {"common", "Wz_CloseInfo", "CloseInfo_Continue", 3, kPlain, 15, 0, 0, 320, 48},
    {"common", "Wz_CloseInfo", "CloseInfo_GameSmall_Pos", 1, kPlain, 5, 512, 120, 8, 8},
    {"updateinfo", "Wz_UpdateInfo", "UpdateInfo", 5, kPlain, 12, 512, 700, 400, 40},
    // the skip bar's timing sprite and the small logo
    {"common", "Wz_BarTest", "BarTest_Skip", 3, kPlain, 6, 932, 688, 120, 32},
    {"common", "Wzv2_Adv_SmallLogo", "Wzv2_Adv_SmallLogo", 3, kPlain, 7, 0, 0, 80, 40},
    // the operation guides
    // The cancel button a screen may embed (its bank beside the reissue's keypad sheet).
    {"unibutton", "Wz_Button_Cancel", "CardModeSelect_CancelButton", 5, kPlain, 8, 0, 0, 120, 120},
    {"guide", "Wzv2_OperationGuid", "OperationGuid_A", 5, kPlain, 4, kSkipGuideX, kSkipGuideY, kSkipGuideW,
     kSkipGuideH},
    {"guide", "Wzv2_OperationGuid", "OperationGuid_B", 5, kPlain, 5, 512, 730, 300, 32},
    {"guide", "Wzv2_OperationGuid", kBuzzerGuideAnim, 5, kPlain, 6, kSkipGuideX, kSkipGuideY, kSkipGuideW, kSkipGuideH},
    {"guide", "Wzv2_OperationGuid", "OperationGuid_D", 5, kPlain, 7, 512, 730, 300, 32},
    {"guide", "Wzv2_OperationGuid", kChooseGuideAnim, 5, kPlain, 8, kChooseGuideX, kChooseGuideY, kChooseGuideW,
     kChooseGuideH},
    {"guide", "Wzv2_OperationGuid", "OperationGuid_F", 5, kPlain, 9, 512, 730, 300, 32},
    {"guide", "Wzv2_OperationGuid", "OperationGuid_G", 5, kPlain, 12, 512, 730, 300, 32},
    {"guide", "Wzv2_OperationGuid", "OperationGuid_H", 5, kPlain, 13, 512, 730, 300, 32},
    {"guide", "Wzv2_OperationGuid", "OperationGuid_I", 5, kPlain, 14, 512, 730, 300, 32},
    // the mode TV (the card-mode TV's element 33 holds the credit number; the switch-off clip 9 of
    // the character TV runs past frame 62)
    {"v2_select", "Wzv2_Select_All", "Wzv2_CharaSelectNoIC_TV", 3, kPlain, 4, kChrSelectTvX, kChrSelectTvY,
     kChrSelectTvW, kChrSelectTvH},
    // its clips: 0 opens, 1 stands, 3 the page's stamp, 4 a page coming, 5 off, 6 closes
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_TV", 7, kPanel, 5, kCardModeTvX, kCardModeTvY, 200, 160, 3,
     8},
    {"v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_TV", 9, kPlain, 6, kModeTvX, kModeTvY, kModeTvW, kModeTvH, 5, 90},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CharaSelect_TV", 10, kPlain, 7, kChrSelectTvX, kChrSelectTvY, kChrSelectTvW,
     kChrSelectTvH, 9, 80},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_Credit_Num", 2, kPlain, 8, 0, 0, kCardCreditW, kCardCreditH},
};

// The bar's layer sees through the 2D camera: 5 pixels a unit, the origin in the middle, y up.
constexpr float kPixelsPerUnit = 5.0f;

// A digit layer's nodes: per element value v the square of digit (v + 9) mod 10, its words on its
// ground, at its place; the blank's off the screen. The digits' textures follow the white one.
constexpr int32_t kDigitResources = 1;
std::vector<AnimNodeDesc> DigitNodes(int32_t place)
{
    const float x = (float(kGeneralBarDigitX[place]) - 512.0f) / kPixelsPerUnit;
    const float y = (384.0f - float(kGeneralBarDigitY)) / kPixelsPerUnit;
    // Value v shows digit v - 1 (the scene rolls from d + 1 to d); the blank stands out of sight.
    return QuizValueDigitNodes(
        1, x, y, float(kGeneralBarDigitSize) / 2.0f / kPixelsPerUnit, kGeneralBarBlank + 1,
        [](int32_t v) { return v == kGeneralBarBlank ? -1 : (v + 9) % 10; }, kDigitResources);
}

// The title of the camera layer (1000 + t, 1001 + t from title 24 on), null: none with words.
const BarTitleWords* TitleWordsOfLayer(int32_t layer)
{
    for (const BarTitleWords& t : kBarTitleWords) {
        if (layer == (t.title < 24 ? 1000 + t.title : 1001 + t.title)) {
            return &t;
        }
    }
    return nullptr;
}

// A title's plate: a quad of the plate's texture (resource number plate) standing at its place.
AnimNodeDesc TitlePlateNode(int32_t plate)
{
    const float x = (float(kBarTitleX) - 512.0f) / kPixelsPerUnit;
    const float y = (384.0f - float(kBarTitleY)) / kPixelsPerUnit;
    AnimModuleDesc place6 = AnimDesc_Module(6, 0.0f, -1.0f);
    place6.params = AnimParamWords({0.0f, x, x, y, y, 0.0f, 0.0f, 0.0f, 0, 2, 0.0f});
    AnimModuleDesc colour = AnimDesc_Module(200, 0.0f, -1.0f);
    colour.params = AnimParamWords({1.0f, 1.0f, 1.0f, 1.0f, 0, 0}); // the texture as it is
    AnimNodeDesc node = AnimDesc_Node(1, 8, {AnimDesc_Motion(-1, {place6, colour})});
    node.resources[0] = {plate};
    node.rec.halfWidth = float(kBarTitleW) / 2.0f / kPixelsPerUnit;
    node.rec.halfHeight = float(kBarTitleH) / 2.0f / kPixelsPerUnit;
    return node;
}

} // namespace

std::vector<int32_t> GeneralBarCameraLayers()
{
    std::vector<int32_t> layers = {1, 4, 5, 10, 100, 20, 30, 40, 2000, 2200};
    for (int32_t t = 0; t <= 32; ++t) {
        layers.push_back(t < 24 ? 1000 + t : 1001 + t);
    }
    return layers;
}

namespace {

// The closing notices' words (kCloseNoticeWords) and the time left on their right ("N分", "N秒").
void AddCloseNoticeWords(QuizBankOptions* o)
{
    const struct {
        const char* name;
        const char* words;
        int32_t w, h, plateW, plateH;
        float scale;
    } notices[] = {
        {"CloseInfo_Title", kCloseNoticeWords[0], int32_t(kCloseNoticeW), int32_t(kCloseNoticeH), kCloseTimeW,
         kCloseTimeH, 1.0f},
        {"CloseInfo_Game", kCloseNoticeWords[1], int32_t(kCloseNoticeW), int32_t(kCloseNoticeH), kCloseTimeW,
         kCloseTimeH, 1.0f},
        {"CloseInfo_GameSmall", kCloseNoticeWords[2], int32_t(kCloseSmallW), int32_t(kCloseSmallH), kCloseSmallTimeW,
         kCloseSmallTimeH, kCloseSmallScale},
    };
    for (const auto& n : notices) {
        // The words stand left of the middle: the time's plate takes the right end.
        o->captions[n.name][-1] = {std::string(n.words) + kCloseNoticePad, kCloseNoticeGround, n.scale};
        o->numberWords[n.name] = {"", kCloseNoticeGround, n.scale};
        for (int32_t m = 0; m < kQuizSecondsCell; ++m) {
            o->numberTexts[n.name][m] = std::to_string(m) + "分";
        }
        for (int32_t s = 0; s < 60; ++s) {
            o->numberTexts[n.name][kQuizSecondsCell + s] = std::to_string(s) + "秒";
        }
        for (int32_t v = kQuizSecondsCell + 60; v < 100; ++v) {
            o->numberTexts[n.name][v] = ""; // never shown: plain plates
        }
        o->elementSizes[n.name] = {n.plateW, n.plateH};
        o->elementPlaces[n.name][1] = {float(n.w - n.plateW) / 2.0f - 4.0f, 0.0f};
    }
}

} // namespace

QuizPack::TouchRect SkipGuideTouchRect()
{
    const int32_t left = int32_t(kSkipGuideX - kSkipGuideW / 2), top = int32_t(kSkipGuideY - kSkipGuideH / 2);
    return {"skip", 0, 0, left, top, left + int32_t(kSkipGuideW) - 1, top + int32_t(kSkipGuideH) - 1};
}

void AddWidgetBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    QuizBankOptions sprites = options.sprites;
    if (CaptionFontSet()) {
        AddCloseNoticeWords(&sprites);
    }
    AddChrSelectTvCaptions(&sprites);
    sprites.captions["Credits"][3] = {kCreditLabelWords, kCreditLabelGround, float(kCreditGlyphSide) / 32.0f};
    sprites.captions["Credits"][4] = {kFreePlayWords, kCreditLabelGround, float(kCreditGlyphSide) / 32.0f};
    sprites.cellKeepingClips["Credits"] = {2};
    sprites.steady.insert("Credits");
    for (int32_t place = 3; place <= 6; ++place) {
        sprites.elementPlaces["Credits"][place] = {CreditGlyphDx(place), 0.0f};
    }
    sprites.captions["OperationGuid_A"][-1] = {kSkipGuideWords, kSkipGuideGround};
    sprites.captions[kBuzzerGuideAnim][-1] = {kQuizBuzzerPanelWords, kBuzzerGuideGround, kBuzzerGuideScale};
    sprites.captions[kChooseGuideAnim][-1] = {kChooseGuideWords, kChooseGuideGround, kBuzzerGuideScale};
    for (int32_t clip : {0, 1, 6, 8}) {
        sprites.captions["Wzv2_ModeSelect_TV"][clip] = {kModeTvWords, kModeTvGround};
    }
    sprites.vanishingClips["Wzv2_ModeSelect_TV"] = {2, 3};
    sprites.steady.insert("Wzv2_ModeSelect_TV"); // its words at their size in every clip
    sprites.placeElements["Wzv2_ModeSelect_TV"][1] = {0.0f, 0.0f};
    // A sprite attached to an element stands where the element's value says: the plate's window place.
    sprites.elementPlaces["Wzv2_CardModeSelect_TV"][21] = {kCardPlateX, kCardPlateY};
    sprites.elementPlaces["Wzv2_CardModeSelect_TV"][33] = {kCardCreditX, kCardCreditY};
    // The card mode's credit number: its words, the credits missing in words, steady while it loops.
    constexpr char kCreditNum[] = "Wzv2_CardModeSelect_Credit_Num";
    sprites.captions[kCreditNum][-1] = {kCardCreditWords, kCardCreditGround};
    sprites.clipDigits[kCreditNum] = {{0, 1, true}};
    sprites.elementPlaces[kCreditNum][1] = {kCardCreditNumberDX, 0.0f};
    sprites.elementSizes[kCreditNum] = {kCardCreditNumberW, kCardCreditNumberH};
    sprites.numberWords[kCreditNum] = {"", kCardCreditGround};
    sprites.steady.insert(kCreditNum);
    AddQuizSprites(drive, kSprites, sizeof kSprites / sizeof kSprites[0], sprites);
    // The credit glyphs (clip 3's frame: a digit, 10 the slash) in words on their square; without
    // the font, whose words they would be, in their digits' cells.
    const Anim credit = {"common", "Wz_Credits", "Credits_Number", 4, kVariant, 13, 0, 0, 16, 24};
    QuizBankOptions glyphs = options.sprites;
    if (CaptionFontSet()) {
        glyphs.numberWords[credit.name] = {"", kCreditGlyphGround, float(kCreditGlyphSide) / 32.0f};
        glyphs.numberTexts[credit.name] = {{10, std::string("/")}};
        for (int32_t n = 11; n < 100; ++n) {
            glyphs.numberTexts[credit.name].emplace(n, std::string()); // never shown: plain squares
        }
        glyphs.elementPixels = kCreditGlyphSide;
    }
    AddQuizSprites(drive, &credit, 1, glyphs);
    // The camera scene: every layer one element 1, off until the bar starts it; the digits' with
    // their squares.
    std::vector<AnimResourceDesc> resources = {QuizWhiteResource()};
    for (const AnimResourceDesc& digit : QuizDigitResources(kGeneralBarDigitSize)) {
        resources.push_back(digit);
    }
    std::vector<AnimLayerDesc> camera;
    for (int32_t id : GeneralBarCameraLayers()) {
        const int32_t place = id == 1 ? 0 : id == 10 ? 1 : id == 100 ? 2 : -1;
        const BarTitleWords* title = TitleWordsOfLayer(id);
        std::vector<AnimNodeDesc> nodes = place >= 0 ? DigitNodes(place) : std::vector{AnimDesc_Node(1, 8, {})};
        if (title != nullptr) {
            nodes = {TitlePlateNode(int32_t(resources.size()))};
            resources.push_back(QuizCaptionResource({title->words, title->ground}, kBarTitleW, kBarTitleH));
        }
        camera.push_back(AnimDesc_Layer(id, 0, nodes));
    }
    AddQuizSceneLayers(drive, "v2_generalbar", "camer_Generalbar_GameSpr", camera, resources, options);
    AddQuizSceneRows(drive, {{"common", "setscreen", {"setscreen"}, {1}}, {"common", "sprtest", {"sprtest"}, {1}}},
                     options);
    // The victory staging: the camera flight (the league's layers by sex 1/2 and 5/6, the common
    // 100) with its 2D overlay (10, 11, 21) in one data set, the stage with its light scene.
    AddQuizSceneRows(
        drive,
        {{"victory", "camera_victory", {"camera_victory", "wz_bt_camera_victory_2d"}, {1, 2, 5, 6, 10, 11, 21, 100}},
         {"stage01", "map_stage01", {"map_stage01", "wz_bt_map_stage01_light_rst_win"}, {1, 7}}},
        options);
}

} // namespace wzdev
