// rankingdata.cpp -- the rankings' bank and ranking files
#include "tools/devdata/rankingdata.h"

#include <iterator>

#include "framework/prop/pnprop.h"
#include "hostsim/sim_store.h"
#include "tools/devdata/captions.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

const std::vector<const char*> kRankingAnims = {
    // the list rows
    "Genre_Plate", "Genre_Maxpt", "Genre_QuizPawer", "Genre_Rank", "Genre_Arrow", "Genre_SeitouRitu", "Genre_EventArea",
    "Genre_EventKai", "Genre_Base", "Genre_GenreMaster", "Genre", "Event", "SPGenre",
    // the national top 50
    "Zenkoku", "Num_Year", "Num_Month_Big", "Total_OrderTitle", "Total_Pos", "Total_Plate", "Total_Face",
    "Total_Ranking4to99", "Total_Rank", "Total_Arrow", "Total_KessyoRitu", "Total_Gold", "Total_QuizPawer",
    // the King of Kings
    "King_KingOfKings", "King_Defence", "King_QuizPower", "King_Gold", "King_pos",
    // the update stamp and weekdays
    "UpDate_Pos", "UpDate_Text", "UpDate_Year", "UpDate_Day", "Week",
    // the display manager's layouts (the sprite layout table's rows 141-143)
    "Pro_title", "Pro_OrderTiTle", "Pro_Rank_Week", "Pro_Num_Year", "Pro_Num_Month_Day", "Pro_BaseTile_Position",
    "Pro_BaseTile", "Pro_MVP_Count", "Pro_Normal_Base_ClassNum", "Pro_WinCount_Num", "Pro_Quiz_Power", "Pro_Face_Eye",
    "Pro_Icon", "Rookie_Base_Position", "Rookie_Base", "Rookie_Quiz_Power", "Rookie_Face", "Rookie_Class",
    "Class_Count", "Rookie_New_Arrow", "Dubles_Title", "Doubles_Base_Position", "Doubles_Base", "Doubles_Ranking",
    "Doubles_New_Arrow", "Doubles_ClassName", "Doubles_Class", "Doubles_Lv", "Doubles_WinCount_Num",
    // the store and challenge rankings' headers, plates and figures
    "Shop", "Shop_Plate", "Shop_QuizPawer", "Challenge", "Challenge_Plate", "Genre_Totalpt", "Shop_Gold"};

const std::vector<RankingPageMark> kRankingPageMarks = {
    {"Zenkoku", 12, 220.0f},      {"King_KingOfKings", 13, 360.0f},
    {"Pro_title", 14, 500.0f},    {"Pro_Rank_Week", 15, 640.0f},
    {"Dubles_Title", 12, 780.0f}, {"Pro_OrderTiTle", 13, 920.0f},
    {"Genre", 14, 220.0f},        {"Event", 15, 360.0f},
    {"Shop", 12, 500.0f},         {"Challenge", 13, 640.0f},
    {"SPGenre", 14, 780.0f},
};

// The ranking information pages' bank "ranking_info", by their names after "Wzv2_Ranking_info_".
const std::vector<const char*> kRankingInfoAnims = {
    "KokutiBace",       "Store_Kokuti", "Store_ZanteiKokuti", "Store_Ranking", "Store_Gold", "Store_QuizPawer",
    "Store_KessyoRitu", "Genre",        "Genre_KakutokuRitu", "Genre_Maxpt",   "Genre_Name"};

const std::vector<int32_t> kRankingEffectLayers = {1, 2, 10};

namespace {

constexpr char kBank[] = "v2_ranking";
constexpr char kSheet[] = "Wzv2_Ranking";

// Clips whose frame carries a value longer than the 20 frames of the rest.
struct LongClip {
    const char* anim;
    int32_t clip, frames;
};
const LongClip kLongClips[] = {
    {"Total_Face", 0, 300},
    {"Total_Face", 1, 271},
    {"Total_Rank", 0, 51},
    {"Genre_Rank", 0, 51},
    {"Genre_Plate", 3, 101},
    {"Genre_Plate", 4, 101},
    {"Genre_Plate", 5, 101},
    {"Genre_EventArea", 0, 16},
    {"Genre_Base", 0, 60},
    // the pages' headers hide after their entry clip (0 the result, 1 the interim list): they
    // stand long enough to be seen
    {"Zenkoku", 0, 120},
    {"Genre", 0, 120},
    {"Genre", 1, 120},
    {"Event", 0, 120},
    {"Event", 1, 120},
    {"SPGenre", 0, 120},
    {"SPGenre", 1, 120},
    {"Shop", 0, 120},
    {"Challenge", 0, 120},
    {"Challenge", 1, 120},
};

// The list rows' sprites (rankingdata.h): the plate a light board, the list base a grey one behind
// the rows, the figures rows of digit plates (one clip a place, kRankingRowDigitStep apart, the roots dots), the icons
// small.
struct RowSprite {
    const char* anim;
    int32_t clips;
    QuizSpriteKind kind;
    int32_t cell;
    float w, h;
};
const RowSprite kRowSprites[] = {
    {"Genre_Plate", 16, kQuizSpritePanel, kRankingRowCell, kRankingRowW, kRankingRowH},
    {"Genre_Base", 16, kQuizSpritePanel, kRankingRowIconCell, kRankingRowW + 24.0f, 10.0f * kRankingRowStep + 16.0f},
    {"Genre_Maxpt", 5, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Genre_SeitouRitu", 5, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Genre_QuizPawer", 6, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Genre_EventKai", 3, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Genre_Rank", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Genre_Arrow", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Genre_EventArea", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Shop_Plate", 16, kQuizSpritePanel, kRankingRowCell, kRankingRowW, kRankingRowH},
    {"Challenge_Plate", 16, kQuizSpritePanel, kRankingRowCell, kRankingRowW, kRankingRowH},
    {"Shop_QuizPawer", 6, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Shop_Gold", 10, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Genre_Totalpt", 5, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    // the winner's panel over a result list: small, in the bottom left corner
    {"Genre_GenreMaster", 16, kQuizSpritePanel, kRankingRowIconCell, 120.0f, 40.0f},
    {"Total_Pos", 16, kQuizSpritePanel, kRankingRowCell, 2.0f, 2.0f},
    {"Total_Plate", 16, kQuizSpritePanel, kRankingRowCell, kRankingRowW, kKingRowH},
    {"Total_Ranking4to99", 2, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Total_KessyoRitu", 5, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Total_Gold", 10, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Total_QuizPawer", 6, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Total_Face", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Total_Rank", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Total_Arrow", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"UpDate_Pos", 16, kQuizSpritePanel, kRankingRowIconCell, 2.0f, 2.0f},
    {"UpDate_Text", 16, kQuizSpritePanel, kRankingRowIconCell, 24.0f, 12.0f},
    {"UpDate_Year", 16, kQuizSpritePanel, kRankingRowIconCell, 24.0f, 12.0f},
    {"UpDate_Day", 16, kQuizSpritePanel, kRankingRowIconCell, 24.0f, 12.0f},
    {"Week", 16, kQuizSpritePanel, kRankingRowIconCell, 24.0f, 12.0f},
    // the weekly pro ranking's list page
    {"Pro_BaseTile_Position", 16, kQuizSpritePanel, kRankingRowIconCell, 2.0f, 2.0f},
    {"Pro_BaseTile", 16, kQuizSpritePanel, kRankingRowCell, kProTileW, kProTileH},
    {"Pro_Normal_Base_ClassNum", 2, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Pro_WinCount_Num", 5, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Pro_Quiz_Power", 5, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Pro_Face_Eye", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Pro_MVP_Count", 16, kQuizSpritePanel, kRankingRowIconCell, 2.0f, 2.0f},
    {"Pro_Icon", 16, kQuizSpritePanel, kRankingRowIconCell, 2.0f, 2.0f},
    {"Pro_Num_Year", 4, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Pro_Num_Month_Day", 2, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    // the dates of the pages' headers (the pair page's, the national top 50's, the lists')
    {"Num_Year", 4, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Num_Month_Big", 2, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    // the pair ranking's pages
    {"Doubles_Base_Position", 16, kQuizSpritePanel, kRankingRowIconCell, 2.0f, 2.0f},
    {"Doubles_Base", 16, kQuizSpritePanel, kRankingRowCell, kPairTileW, kPairTileH},
    {"Doubles_Ranking", 3, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Doubles_WinCount_Num", 5, kQuizSpritePlaceDigits, kRankingRowCell, 2.0f, 2.0f},
    {"Doubles_New_Arrow", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Doubles_ClassName", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Doubles_Class", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Doubles_Lv", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
    {"Rookie_Face", 16, kQuizSpritePanel, kRankingRowIconCell, 20.0f, 20.0f},
};

// The rows' places: the list base's elements 12-21 at the rows' screen places; the plate about
// its own origin (the row moves it there), its elements at the places of the name (8), the place
// (16), the points (9, 10; the event's floors 18), the rate (11, 12), the power (15), the grade
// (13, 14), the arrow (7) and the area (17).
void AddRowPlaces(QuizBankOptions* o)
{
    const std::string p = "Wzv2_Ranking_";
    auto& base = o->anchors[p + "Genre_Base"];
    for (int32_t r = 0; r < 10; ++r) {
        base[12 + r] = {kRankingRowX, RankingRowY(r)};
    }
    o->places[p + "Genre_Base"] = {kRankingRowX, RankingRowY(0) - kRankingRowStep / 2.0f + 5.0f * kRankingRowStep};
    o->places[p + "Genre_Plate"] = {0.0f, 0.0f};
    const float left = -kRankingRowW / 2.0f;
    auto& plate = o->elementPlaces[p + "Genre_Plate"];
    plate[7] = {left + 24.0f, 0.0f};
    plate[13] = plate[14] = {left + 52.0f, 0.0f};
    plate[17] = {left + 80.0f, 0.0f};
    plate[8] = {kRankingRowNameX, 0.0f};
    plate[16] = {kRankingRowPlaceX, 0.0f};
    plate[9] = plate[10] = plate[18] = {kRankingRowPointsX, 0.0f};
    plate[11] = plate[12] = {kRankingRowRateX, 0.0f};
    plate[15] = {kRankingRowPowerX, 0.0f};
    o->places[p + "Genre_GenreMaster"] = {80.0f, 740.0f};
    // The store's top ten and the challenge's list on plates of their own (the store ranking
    // screen's elements of each).
    o->places[p + "Shop_Plate"] = o->places[p + "Challenge_Plate"] = {0.0f, 0.0f};
    auto& shop = o->elementPlaces[p + "Shop_Plate"];
    shop[9] = plate[7];
    shop[12] = plate[13];
    shop[10] = plate[8];
    shop[15] = {kShopRowRateX, 0.0f};
    shop[13] = shop[14] = plate[15];
    auto& challenge = o->elementPlaces[p + "Challenge_Plate"];
    challenge[10] = plate[7];
    challenge[15] = plate[13];
    challenge[11] = plate[8];
    challenge[16] = plate[16];
    challenge[12] = plate[9];
    challenge[13] = plate[11];
    challenge[17] = plate[15];

    auto& slots = o->anchors[p + "Total_Pos"];
    for (int32_t slot = 1; slot < 5; ++slot) {
        slots[slot] = {kRankingRowX, KingRowY(slot)};
    }
    o->places[p + "Total_Pos"] = {kRankingRowX, KingRowY(0)};
    o->places[p + "Total_Plate"] = {0.0f, 0.0f};
    auto& king = o->elementPlaces[p + "Total_Plate"];
    king[8] = {kKingRowRankX, 0.0f};
    king[5] = {left + 80.0f, 0.0f};
    king[7] = {left + 108.0f, 0.0f};
    king[6] = {left + 136.0f, 0.0f};
    king[4] = {kKingRowNameX, 0.0f};
    king[10] = {kKingRowShopX, kKingRowShopY};
    king[9] = {kKingRowRateX, 0.0f};
    king[3] = {kKingRowGoldX, 0.0f};
    // The weekly pro list's rows: the tile position's root at row 1, its elements 1-9 at rows 2-10;
    // on a tile the first row's elements (19-25) and the other rows' (43, 40, 45, 42, 44, 41, 47)
    // at the same places: name, texts, position, rate, quiz power, face, the empty row's dashes.
    o->places[p + "Pro_BaseTile_Position"] = {ProTileX(0), ProTileY(0)};
    auto& proRows = o->anchors[p + "Pro_BaseTile_Position"];
    for (int32_t r = 1; r < 10; ++r) {
        proRows[r] = {ProTileX(r), ProTileY(r)};
    }
    o->places[p + "Pro_BaseTile"] = {0.0f, 0.0f};
    auto& tile = o->elementPlaces[p + "Pro_BaseTile"];
    const std::pair<float, float> name = {kProNameX, kProNameY}, texts = {kProTextX, 0.0f},
                                  position = {kProPositionX, kProNameY}, rate = {kProRateX, kProFigureY},
                                  power = {kProPowerX, kProFigureY}, face = {kProFaceX, kProFigureY};
    tile[19] = tile[43] = name;
    tile[20] = tile[40] = texts;
    tile[24] = tile[45] = position;
    tile[21] = tile[42] = rate;
    tile[23] = tile[44] = power;
    tile[22] = tile[41] = face;
    tile[25] = tile[47] = power;
    // The intro's, the order's and the week's headers stay through the list: their marks carry
    // them, their own panels are dots (they would cover the rows).
    for (const char* header : {"Pro_title", "Pro_OrderTiTle", "Pro_Rank_Week", "Dubles_Title"}) {
        o->sizes[p + header] = {2.0f, 2.0f};
    }
    // The list's period dates (on the week mark's elements 36-41) in the band under the marks.
    auto& week = o->elementPlaces[p + "Pro_Rank_Week"];
    for (int32_t e = 36; e <= 41; ++e) {
        week[e] = {-250.0f + 100.0f * float(e - 36), kRankingMarkY + 40.0f - 384.0f};
    }
    // The pair pages' rows: the tile position's root at place 0, its elements 1-4 at places 1-4; on
    // a tile the names (14, 15), the texts' anchor (16), the icons (17, 18), the change (19), the
    // position (20), the grade's marks (21, 22, 24) and the rate (25).
    o->places[p + "Doubles_Base_Position"] = {kPairTileX, PairTileY(0)};
    auto& pairRows = o->anchors[p + "Doubles_Base_Position"];
    for (int32_t k = 1; k < 5; ++k) {
        pairRows[k] = {kPairTileX, PairTileY(k)};
    }
    o->places[p + "Doubles_Base"] = {0.0f, 0.0f};
    auto& pair = o->elementPlaces[p + "Doubles_Base"];
    const float pairLeft = -kPairTileW / 2.0f;
    pair[14] = {kPairNameX, -kPairNameY};
    pair[15] = {kPairNameX, kPairNameY};
    pair[16] = {kPairTextX, 0.0f};
    pair[17] = {pairLeft + 80.0f, -kPairNameY};
    pair[18] = {pairLeft + 80.0f, kPairNameY};
    pair[19] = {pairLeft + 24.0f, 0.0f};
    pair[20] = {kPairPositionX, 0.0f};
    pair[21] = {pairLeft + 110.0f, -kPairNameY};
    pair[22] = pair[24] = {pairLeft + 110.0f, kPairNameY};
    pair[25] = {kPairRateX, 0.0f};
    // The pair file's date (on the title's elements 30-32) in the band under the marks.
    auto& pairTitle = o->elementPlaces[p + "Dubles_Title"];
    for (int32_t e = 30; e <= 32; ++e) {
        pairTitle[e] = {-100.0f + 100.0f * float(e - 30), kRankingMarkY + 40.0f - 384.0f};
    }
    // Clip 0 enters, clip 1 leaves.
    o->slides[p + "Doubles_Base"] = {{0, {kPairSlide, 0.0f, 0.0f, 0.0f}}, {1, {0.0f, 0.0f, -kPairSlide, 0.0f}}};
    for (const char* stamp : {"UpDate_Pos", "UpDate_Text", "UpDate_Year", "UpDate_Day", "Week"}) {
        o->places[p + stamp] = {960.0f, 740.0f};
    }
}

PnPropNode* AddSymbol(PnPropNode* parent, const std::string& name)
{
    PnPropNode* n = parent->AddChild();
    n->SetKind(PNPROP_SYMBOL);
    n->SetValue(PnPropValue(PnString(name.c_str()), PNPROP_STRING));
    return n;
}

// The sheet and an animation per sprite of the ranking information pages.
void AddRankingInfoBank(wzbank::Drive* drive, const QuizBankOptions& options)
{
    constexpr char bank[] = "ranking_info";
    constexpr char sheet[] = "Wzv2_Ranking_info";
    AddQuizSheet(drive, bank, sheet);
    std::vector<std::string> names;
    for (const char* a : kRankingInfoAnims) {
        names.push_back(std::string("Wzv2_Ranking_info_") + a);
    }
    // The figures' sprites (rankingdata.h): their places (the rate's and the place's from clip 1,
    // clip 0 the rate's entry and the first places' picture), the clips each place takes.
    struct Figure {
        const char* anim;
        int32_t places;
        QuizSpriteKind kind;
    };
    static const Figure kFigures[] = {
        {"Store_Ranking", 3, kQuizSpriteRankPlaces},      {"Store_Gold", 10, kQuizSpritePlaceDigits},
        {"Store_QuizPawer", 6, kQuizSpritePlaceDigits},   {"Store_KessyoRitu", 5, kQuizSpritePlaceDigits},
        {"Genre_KakutokuRitu", 5, kQuizSpriteRankPlaces}, {"Genre_Maxpt", 5, kQuizSpritePlaceDigits}};
    std::vector<QuizSpriteAnim> anims;
    for (size_t i = 0; i < names.size(); ++i) {
        anims.push_back(
            {bank, sheet, names[i].c_str(), 16, kQuizSpritePanel, int32_t(i % 12), 512.0f, 384.0f, 320.0f, 240.0f});
        for (const Figure& f : kFigures) {
            if (std::string(f.anim) == kRankingInfoAnims[i]) {
                anims.back().kind = f.kind;
                anims.back().clips = f.kind == kQuizSpriteRankPlaces ? f.places + 1 : f.places;
                anims.back().places = f.places;
                anims.back().w = anims.back().h = 2.0f;
            }
        }
        if (std::string("Genre_Name") == kRankingInfoAnims[i]) {
            // Its entry, exit and hold, and clip 3 whose frame is the genre; the root a point under
            // its plate (element 1), which alone is drawn the name's size.
            anims.back().kind = kQuizSpriteClipNumbers;
            anims.back().clips = 4;
            anims.back().w = anims.back().h = 2.0f;
        }
    }
    // The pages' places (rankingdata.h): the base, the notices with their anchors, the figures'
    // plates at theirs.
    QuizBankOptions o = options;
    const std::string p = "Wzv2_Ranking_info_";
    o.sizes[p + "KokutiBace"] = {kRankingInfoBaseW, kRankingInfoBaseH};
    for (const char* notice : {"Store_Kokuti", "Store_ZanteiKokuti", "Genre"}) {
        o.places[p + notice] = {512.0f, kRankingInfoNoticeY};
        o.sizes[p + notice] = {kRankingInfoNoticeW, kRankingInfoNoticeH};
    }
    const float y = kRankingInfoDigitsY;
    o.anchors[p + "Store_Kokuti"] = {{40, {512.0f, kRankingInfoShopY}},
                                     {41, {kRankingInfoGoldX, y}},
                                     {42, {kRankingInfoGoldX, y}},
                                     {43, {kRankingInfoRateX, y}},
                                     {44, {kRankingInfoRankX, y}}};
    o.anchors[p + "Store_ZanteiKokuti"] = {{17, {512.0f, kRankingInfoShopY}},
                                           {18, {kRankingInfoRankX, y}},
                                           {19, {512.0f, kRankingInfoMessageY}},
                                           {20, {512.0f, kRankingInfoNoteY}}};
    o.anchors[p + "Genre"] = {{12, {512.0f, kRankingInfoShopY}},    {13, {kRankingInfoGoldX, y}},
                              {14, {kRankingInfoRateX, y}},         {15, {kRankingInfoRankX, y}},
                              {16, {512.0f, kRankingInfoMessageY}}, {17, {512.0f, kRankingInfoNoteY}}};
    // The genre's name: the plate of frame g carries the name the genre selects show for genre g
    // (flowdata.h), the frames past the genres clear.
    const std::string name = p + "Genre_Name";
    o.places[name] = {0.0f, 0.0f};
    o.elementPlaces[name][1] = {0.0f, 0.0f};
    if (CaptionFontSet()) {
        o.numberWords[name] = Caption{"", kRankingInfoGenreNameGround};
        o.elementSizes[name] = {int32_t(kRankingInfoGenreNameW), int32_t(kRankingInfoGenreNameH)};
        for (int32_t n = 0; n < 100; ++n) {
            if (n < int32_t(std::size(kDevGenreNames))) {
                o.numberTexts[name][n] = kDevGenreNames[n];
            } else {
                o.numberBlanks[name].insert(n);
            }
        }
    }
    for (const Figure& f : kFigures) {
        o.places[p + f.anim] = {0.0f, 0.0f};
        AddDigitPlates(&o, p + f.anim, RankingInfoDigits(f.places));
    }
    AddQuizSprites(drive, anims.data(), anims.size(), o);
}

} // namespace

void AddRankingBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    AddQuizSheet(drive, kBank, kSheet);
    QuizBankOptions o = options;
    std::vector<std::string> names;
    names.reserve(kRankingAnims.size());
    for (const char* a : kRankingAnims) {
        names.push_back(std::string("Wzv2_Ranking_") + a);
    }
    for (const LongClip& c : kLongClips) {
        auto& lengths = o.lengths[std::string("Wzv2_Ranking_") + c.anim];
        if (!lengths.count(c.clip)) {
            lengths[c.clip] = c.frames;
        }
    }
    std::vector<QuizSpriteAnim> anims;
    for (size_t i = 0; i < names.size(); ++i) {
        anims.push_back(
            {kBank, kSheet, names[i].c_str(), 16, kQuizSpritePanel, int32_t(i % 12), 512.0f, 384.0f, 320.0f, 240.0f});
        for (const RowSprite& r : kRowSprites) {
            if (std::string(r.anim) == kRankingAnims[i]) {
                anims.back().clips = r.clips;
                anims.back().kind = r.kind;
                anims.back().cell = r.cell;
                anims.back().w = r.w;
                anims.back().h = r.h;
            }
        }
    }
    AddRowPlaces(&o);
    for (const RowSprite& r : kRowSprites) {
        if (r.kind == kQuizSpritePlaceDigits) {
            AddDigitPlates(&o, std::string("Wzv2_Ranking_") + r.anim, RankingDigits(r.clips));
        }
    }
    for (const RankingPageMark& m : kRankingPageMarks) {
        o.marks[std::string("Wzv2_Ranking_") + m.anim] = {m.cell, m.x, kRankingMarkY, kRankingMarkW, kRankingMarkH};
    }
    AddQuizSprites(drive, anims.data(), anims.size(), o);
    AddRankingInfoBank(drive, options);
    QuizStageOptions scenes;
    AddQuizSceneRows(drive, {{kBank, "Ranking_eff", {"Ranking_eff"}, kRankingEffectLayers}}, scenes);
}

RankingSection RankingDates(const std::vector<std::array<int32_t, 3>>& dates)
{
    RankingSection s{"DATEDATA", {}};
    for (const auto& d : dates) {
        s.entries.push_back({"DATE", "date", {RankNum(d[0]), RankNum(d[1]), RankNum(d[2])}});
    }
    return s;
}

RankingSection RankingId(int32_t id) { return {"ID", {{"ID", "id", {RankNum(id)}}}}; }

std::string RankingFileText(const std::vector<RankingSection>& sections, const char* root)
{
    PnPropTree tree;
    PnPropNode* top = AddSymbol(&tree, root);
    for (const RankingSection& s : sections) {
        PnPropNode* section = AddSymbol(top, s.name);
        for (const RankingNode& e : s.entries) {
            PnPropNode* entry = AddSymbol(section, e.name);
            if (!e.kind.empty()) {
                entry->SetProperty("KIND", PnPropValue(PnString(e.kind.c_str()), PNPROP_STRING));
            }
            for (const RankingValue& v : e.values) {
                PnPropNode* value = entry->AddChild();
                value->SetKind(PNPROP_VALUE);
                value->SetValue(PnPropValue(PnString(v.text.c_str()),
                                            v.quoted ? uint32_t(PNPROP_STRING) : PNPROP_INT | PNPROP_UNCONVERTED));
            }
        }
    }
    const PnString text = PnPropToText(&tree, 0);
    return std::string(text.GetText(), size_t(text.GetLength()));
}

std::vector<RankingValue> KingRankValues(int32_t n)
{
    static const char* const kPlaces[] = {"東京都", "大阪府", "北海道", "福岡県", "愛知県"};
    const int32_t chara = n % 10 + 1;
    const int32_t colour = 4001 + n % 30;
    return {RankText("プレイヤー" + std::to_string(n + 1)),
            RankText(kPlaces[n % 5]),
            RankText("ゲームセンター" + std::to_string(n % 7 + 1) + "#" + std::to_string(n % 3 + 1) + "号店"),
            RankNum(int64_t(9000000) - int64_t(n) * 150000),
            RankText(std::to_string(95 - n % 40) + "." + std::to_string(10 + n % 90)),
            RankNum(999 - n * 17),
            RankNum(49 - n % 50),
            RankNum(chara),
            RankNum(1000 + n % 4),
            RankNum(colour),
            RankNum(5000 + n % 3),
            RankNum(colour),
            RankNum(6000 + n % 2),
            RankNum(colour),
            RankNum(colour),
            RankNum(4001 + (n * 7) % 30),
            RankNum(0),
            RankNum(0),
            RankNum(2000),
            RankNum(n == 0 ? 42 : 0),
            RankNum(n % 7 == 0 ? 0 : n + 1 + n % 3 - 1)};
}

std::string KingRankFileText(int32_t count)
{
    RankingSection list{"RANKDATA", {}};
    for (int32_t n = 0; n < count; ++n) {
        list.entries.push_back({"PLDATA", "twrank", KingRankValues(n)});
    }
    return RankingFileText({RankingDates({{2026, 12, 1}}), list});
}

std::string GenreRankFileText()
{
    static const char* const kLists[] = {
        "RANKDATA_GENRE_SCIENCE",   "RANKDATA_GENRE_LANGUAGE", "RANKDATA_GENRE_SOCIETY", "RANKDATA_GENRE_ENTERTAINMENT",
        "RANKDATA_GENRE_ANIMEGAME", "RANKDATA_GENRE_SPORTS",   "RANKDATA_GENRE_FASHION", "RANKDATA_GENRE_HOBBY"};
    std::vector<RankingSection> sections = {RankingDates({{2026, 12, 1}})};
    for (int32_t g = 0; g < 8; ++g) {
        RankingSection list{kLists[g], {}};
        for (int32_t i = 0; i < 10; ++i) {
            list.entries.push_back(
                {"PLDATA",
                 "gnrank",
                 {RankText("プレイヤー" + std::to_string(g * 10 + i + 1)), RankText("東京都"), RankNum(i + 1),
                  RankNum(3000 - 100 * i), RankNum(20 + i), RankNum(1000 + i), RankText("75.5")}});
        }
        sections.push_back(list);
    }
    return RankingFileText(sections);
}

namespace {

// A store ranking's 21 values: name, place, shop, gold, rate, power, grade ... last position.
std::vector<RankingValue> ShopValues(int32_t n)
{
    std::vector<RankingValue> v(21, RankNum(0));
    v[0] = RankText("ショップ" + std::to_string(n + 1));
    v[1] = RankText("東京都");
    v[2] = RankText(kSimShopName);
    v[3] = RankNum(int64_t(5000000) - int64_t(n) * 300000);
    v[4] = RankText(std::to_string(90 - n) + ".5");
    v[5] = RankNum(800 - n * 30);
    v[6] = RankNum(45 - n);
    v[20] = RankNum(n == 0 ? 2 : n + 1);
    return v;
}

std::vector<RankingValue> ProValues(int32_t list, int32_t n)
{
    std::vector<RankingValue> v(21, RankNum(0));
    v[0] = RankText("ウィーク" + std::to_string(list + 1) + "-" + std::to_string(n + 1));
    v[1] = RankText(n % 2 == 0 ? "東京都" : "大阪府");
    v[2] = RankText("ゲームセンター#" + std::to_string(n % 3 + 1) + "号店");
    v[3] = RankNum(900 - n * 40);
    v[4] = RankText(std::to_string(80 - n) + ".25");
    v[7] = RankNum(n % 10 + 1);
    v[14] = RankNum(4001 + n);
    v[15] = RankNum(4001 + (n * 7) % 30);
    return v;
}

std::vector<RankingValue> PairValues(int32_t n)
{
    std::vector<RankingValue> v(19, RankNum(0));
    v[0] = RankNum(n == 0 ? 1 : n + 2); // the last position: the top pair keeps its place
    v[3] = RankText("ペア" + std::to_string(n + 1) + "A");
    v[4] = RankNum(n % 10 + 1);
    v[5] = RankNum(4001 + n % 30);
    v[6] = RankNum(4001 + (n * 7) % 30);
    v[8] = RankText("ペア" + std::to_string(n + 1) + "B");
    v[9] = RankNum((n + 5) % 10 + 1);
    v[10] = RankNum(4001 + (n * 3) % 30);
    v[11] = RankNum(4001 + (n * 11) % 30);
    v[13] = RankNum(0);
    v[14] = RankNum((99 - n) / 10); // grade = 10 x this + the next
    v[15] = RankNum((99 - n) % 10);
    v[16] = RankText("ゲームセンター#" + std::to_string(n % 3 + 1) + "号店");
    v[17] = RankText("東京都");
    v[18] = RankText(std::to_string(70 - n) + ".5");
    return v;
}

} // namespace

std::string ShopRankFileText()
{
    RankingSection list{"RANKDATA", {}};
    for (int32_t n = 0; n < 10; ++n) {
        list.entries.push_back({"PLDATA", "twrank", ShopValues(n)});
    }
    return RankingFileText({RankingDates({{2026, 12, 1}}), list});
}

std::string EventRankFileText(int32_t eventId)
{
    RankingSection list{"RANKDATA_EVENT", {}};
    for (int32_t n = 0; n < 10; ++n) {
        list.entries.push_back({"PLDATA",
                                "evrank",
                                {RankText("イベント" + std::to_string(n + 1)), RankText("東京都"), RankNum(n + 1),
                                 RankNum(200 - n * 10), RankNum(45 - n), RankNum(700 - n * 20), RankText("66.5")}});
    }
    return RankingFileText({RankingDates({{2026, 12, 1}}), RankingId(eventId), list});
}

std::string ChallengeRankFileText()
{
    RankingSection list{"RANKDATA_SPECIAL_GENRE", {}};
    for (int32_t n = 0; n < 10; ++n) {
        list.entries.push_back({"PLDATA",
                                "gnrank",
                                {RankText("チャレンジ" + std::to_string(n + 1)), RankText("東京都"), RankNum(n + 1),
                                 RankNum(900 - n * 50), RankNum(30 - n), RankNum(500 - n * 20), RankText("70.5")}});
    }
    // The challenge's volume 101 + 100 (the ranking's id names its challenge so).
    return RankingFileText({RankingDates({{2026, 12, 1}}), RankingId(201), list});
}

std::string ProRankFileText(int32_t filled)
{
    std::vector<RankingSection> s = {RankingDates({{2026, 11, 23}, {2026, 11, 29}, {2026, 11, 30}}), RankingId(12)};
    for (int32_t list = 0; list < 6; ++list) {
        RankingSection l{"WEEKLY", {}};
        for (int32_t n = 0; n < (list < filled ? 10 : 0); ++n) {
            l.entries.push_back({"PLDATA", "wkrank", ProValues(list, n)});
        }
        s.push_back(l);
    }
    return RankingFileText(s);
}

std::string PairRankFileText()
{
    RankingSection list{"PAIR", {}};
    for (int32_t n = 0; n < 50; ++n) {
        list.entries.push_back({"PLDATA", "prrank", PairValues(n)});
    }
    return RankingFileText({RankingDates({{2026, 11, 30}}), list});
}

// The development event's id (share/event: devtower.conf).
constexpr int32_t kDevEventId = 100;

std::vector<RankingDevFile> RankingDevFiles()
{
    return {{"latestrank.txt", KingRankFileText(50)},
            {"latestrank_s1.txt", ShopRankFileText()},
            {"latestrank_e100.txt", EventRankFileText(kDevEventId)},
            {"latestgenrerank_sp.txt", ChallengeRankFileText()},
            {"latestweeklyrankresult.txt", ProRankFileText(1)},
            {"latestpairrank.txt", PairRankFileText()}};
}

int32_t RankingAnimCell(const char* anim)
{
    for (size_t i = 0; i < kRankingAnims.size(); ++i) {
        if (std::string(kRankingAnims[i]) == anim) {
            return int32_t(i % 12);
        }
    }
    return -1;
}

} // namespace wzdev
