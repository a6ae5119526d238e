// nameplatedata.cpp -- the name plates' banks: one sheet per group, an animation per part, and the
// team pictures
#include "tools/devdata/nameplatedata.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "tools/dds/ddswriter.h"

namespace wzdev {

namespace {

struct Sheet {
    const char* bank;
    const char* sheet;
    std::vector<const char*> anims;
};

const Sheet kSheets[] = {
    {"nameplateV2_a",
     "Wzv2_NamePlate",
     {"Wzv2_NamePlate_ButtonRed", "Wzv2_NamePlate_ButtonBlue", "Wzv2_NamePlate_ButtonGreen",
      "Wzv2_NamePlate_ButtonYellow", "Wzv2_NamePlate_Pt", "Wzv2_NamePlate_Crown"}},
    {"nameplateV2_b", "Wzv2_NamePlate_B", {"Wzv2_NamePlate_B"}},
    {"nameplateV2_c",
     "Wzv2_NamePlateA",
     {"Wzv2_NamePlateA_AreaPanel", "Wzv2_NamePlateA_Base", "Wzv2_NamePlateA_BaseAdd", "Wzv2_NamePlateA_Area",
      "Wzv2_NamePlateA_Name", "Wzv2_NamePlateA_Class", "Wzv2_NamePlateA_StoreTeam", "Wzv2_NamePlateA_Vip",
      "Wzv2_NamePlateA_Match_icon", "Wzv2_NamePlateA_SpGuest"}},
    {"nameplateV2_d",
     "Wzv2_TokutenA",
     {"Wzv2_TokutenA_NameBase",
      "Wzv2_TokutenA_PtBase",
      "Wzv2_TokutenA_Pt",
      "Wzv2_TokutenA_PtBaseEffect",
      "Wzv2_TokutenA_AddPt",
      "Wzv2_TokutenA_Pos",
      "Wzv2_TokutenA_AddStar",
      "Wzv2_TokutenA_Gyakuten_Penalty",
      "Wzv2_TokutenA_PtBase2",
      "Wzv2_TokutenA_PtBase2Effect",
      "Wzv2_TokutenA_PtBase2NumEffect",
      "Wzv2_TokutenA_PtHalf",
      "Wzv2_TokutenA_Oriru",
      "Wzv2_TokutenA_Batu",
      "Wzv2_TokutenA_Pos2",
      "Wzv2_TokutenA_PtBase_Roulette",
      "Wzv2_TokutenA_Pt_Roulette",
      "Wzv2_TokutenA_PtBase_Roulette_Effect",
      "Wzv2_TokutenA_Pos_Roulette",
      "Wzv2_TokutenA_PtBase_tengoku",
      "Wzv2_TokutenA_Pt_tengoku",
      "Wzv2_TokutenA_PtBase_tengoku_Effect",
      "Wzv2_TokutenA_Pos_tengoku_",
      "Wzv2_TokutenA_PtBase_Yamawake",
      "Wzv2_TokutenA_Pt_Yamawake",
      "Wzv2_TokutenA_PtBase_Yamawake_Effect",
      "Wzv2_TokutenA_Pos_Yamawake"}},
    {"nameplateV2_e",
     "Wzv2_NamePlateB",
     {"Wzv2_NamePlateB_Base", "Wzv2_NamePlateB_Class", "Wzv2_NamePlateB_StoreTeam", "Wzv2_NamePlateB_Vip",
      "Wzv2_NamePlateB_Match_icon", "Wzv2_NamePlateB_SpGuest"}},
    {"v2_nicknameget",
     "Wzv2_NickNameGet",
     {"NickNameGet_plate_01", "NickNameGet_plate_02", "NickNameGet_title", "NickNameGet_NickName", "NickNameGet_Shine",
      "NickNameGet_VipCard", "NickNameGet_CountUp"}},
    // The earlier plate of the matched-members screen.
    {"nameplate_a",
     "Wz_NamePlateA",
     {"NamePlateA_ptate_03", "NamePlateA_Plate_01", "NamePlateA_face", "NamePlateA_plate_01_2", "NamePlateA_Plate_02",
      "NamePlateA_class", "NamePlateA_Class", "NamePlateA_icon", "NamePlateA_icon_Match", "NamePlateA_icon_SpGuest",
      "NamePlateA_MISSION_back", "NamePlateA_MISSION_front"}},
    // The title get screen's plate frames, until the title plates write theirs.
    {"titleplate_c", "titleplate_c", {}},
};

// The grounds of the plates' texts: full plates at the plate's base. Every other part of the
// nameplateV2 banks (the score's digits, marks, icons, effects) is a small mark at the plate's top
// right corner, clear of the name it would stand in front of.
const char* const kGrounds[] = {"Wzv2_NamePlate_ButtonRed",
                                "Wzv2_NamePlate_ButtonBlue",
                                "Wzv2_NamePlate_ButtonGreen",
                                "Wzv2_NamePlate_ButtonYellow",
                                "Wzv2_NamePlate_B",
                                "Wzv2_NamePlateA_AreaPanel",
                                "Wzv2_NamePlateA_Base",
                                "Wzv2_NamePlateA_Name",
                                "Wzv2_TokutenA_NameBase",
                                "Wzv2_TokutenA_PtBase",
                                "Wzv2_TokutenA_PtBase2",
                                "Wzv2_TokutenA_PtBase_Roulette",
                                "Wzv2_TokutenA_PtBase_tengoku",
                                "Wzv2_TokutenA_PtBase_Yamawake",
                                "Wzv2_NamePlateB_Base"};
bool IsOneOf(const std::string& anim, const char* const* begin, const char* const* end)
{
    return std::any_of(begin, end, [&](const char* g) { return anim == g; });
}
bool IsGround(const std::string& anim) { return IsOneOf(anim, std::begin(kGrounds), std::end(kGrounds)); }
// The score plates' position parts (their seats' places) and digits parts.
const char* const kSeatPlaces[] = {"Wzv2_TokutenA_Pos", "Wzv2_TokutenA_Pos2", "Wzv2_TokutenA_Pos_Roulette",
                                   "Wzv2_TokutenA_Pos_tengoku_", "Wzv2_TokutenA_Pos_Yamawake"};
const char* const kScoreDigits[] = {"Wzv2_TokutenA_Pt", "Wzv2_TokutenA_Pt_Roulette", "Wzv2_TokutenA_Pt_tengoku",
                                    "Wzv2_TokutenA_Pt_Yamawake"};
constexpr int32_t kChoiceAnchors = 17; // a choice sprite's anchors (quizscreendata.cpp)

constexpr int32_t kClips = 22; // the VIP card's date and day clips reach 21
constexpr int32_t kFrames = 60;
constexpr int32_t kEmblems[] = {0, 1, 2, 3, 72, 241};
constexpr int32_t kFrameNumbers[] = {0, 1, 2, 3, 10};

} // namespace

void AddNamePlateBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    if (options.length == QuizBankOptions{}.length) {
        o.length = kFrames;
    }
    o.lengths.insert({"Wzv2_TokutenA_PtBase2", {{5, 140}, {6, 40}}});
    o.lengths.insert({"Wzv2_TokutenA_PtBase2NumEffect", {{1, 70}}});
    o.lengths.insert({"NamePlateA_class", {{0, 200}}}); // the digits show once its frame passes 120
    o.lengths.insert({"NickNameGet_CountUp", {{3, 201}, {4, 201}, {5, 201}}}); // 20 frames a digit
    // The title get screen prints its message and comment at the title part's elements 13 and 14
    // and puts the title's plate at the name part's element 10, each read in screen pixels.
    o.elementPlaces["NickNameGet_title"][13] = {kNickNameGetMessageX, kNickNameGetMessageY};
    o.elementPlaces["NickNameGet_title"][14] = {kNickNameGetMessageX, kNickNameGetMessageY + 40.0f};
    o.elementPlaces["NickNameGet_NickName"][10] = {kNickNameGetPlateX, kNickNameGetPlateY};
    // The standard plate's store-team part shows the places of its store's name (element 3), its
    // team's emblem (4), name (5) and label (6): the plate draws them only while those elements are
    // shown.
    o.anchors["Wzv2_NamePlateB_StoreTeam"] = {{3, {kNamePlateStoreX, kNamePlateStoreY}},
                                              {4, {kNamePlateEmblemX, kNamePlateEmblemY}},
                                              {5, {kNamePlateTeamNameX, kNamePlateTeamY}},
                                              {6, {kNamePlateTeamLabelX, kNamePlateTeamY}}};
    for (const Sheet& s : kSheets) {
        AddQuizSheet(drive, s.bank, s.sheet);
        std::vector<QuizSpriteAnim> anims;
        // The plates' anchors all stand on the plate's base, so that their texts stay on the plate;
        // the title get screen's are spread as its layout's are.
        const QuizSpriteKind kind = std::string(s.bank) == "v2_nicknameget" ? kQuizSpritePanel : kQuizSpriteChoice;
        const bool standard = std::string(s.bank) == "nameplateV2_e";
        for (const char* name : s.anims) {
            const std::string n = name;
            // The title get screen's title part is a white board under its black message.
            if (n == "NickNameGet_title") {
                anims.push_back({s.bank, s.sheet, name, kClips, kind, kNickNameGetBoardCell, kNickNameGetBoardX,
                                 kNickNameGetBoardY, kNickNameGetBoardW, kNickNameGetBoardH});
            } else if (n == "NickNameGet_VipCard") {
                anims.push_back({s.bank, s.sheet, name, kClips, kQuizSpriteClipDigits, kNickNameGetVipCardCell,
                                 kNickNameGetVipCardX, kNickNameGetVipCardY, kNickNameGetVipCardW,
                                 kNickNameGetVipCardH});
            } else if (IsOneOf(n, std::begin(kSeatPlaces), std::end(kSeatPlaces))) {
                // Seat 0's place is the root's (drawn off the window by the plate, which stands on
                // it); seats 1-3 are its elements 1-3.
                anims.push_back({s.bank, s.sheet, name, kClips, kind, 12, NamePlateSeatX(0), kNamePlateSeatY,
                                 kNamePlateMarkSide, kNamePlateMarkSide});
                for (int32_t e = 1; e <= kChoiceAnchors; ++e) {
                    o.elementPlaces[n][e] = {NamePlateSeatX(e <= 3 ? e : 0), kNamePlateSeatY};
                }
            } else if (IsOneOf(n, std::begin(kScoreDigits), std::end(kScoreDigits))) {
                // The ones' square is the root, in the blank's cell (the plate's blue); the digit
                // clips' elements stand right to left from it.
                anims.push_back({s.bank, s.sheet, name, kClips, kQuizSpriteClipDigits, kQuizCellBlank, kNamePlateOnesX,
                                 kNamePlateDigitsY, 8.0f, 8.0f});
                for (int32_t e = 1; e <= 13; ++e) {
                    o.elementPlaces[n][e] = {-kNamePlateDigitStep * float(e - 1), 0.0f};
                }
            } else if (std::string(s.bank).rfind("nameplateV2_", 0) == 0 && !IsGround(n)) {
                // A mark; its anchors (the texts, digits and icons placed on it) stay on the base.
                anims.push_back({s.bank, s.sheet, name, kClips, kind, 12,
                                 standard ? kNamePlateStandardMarkX : kNamePlateMarkX, kNamePlateMarkY,
                                 kNamePlateMarkSide, kNamePlateMarkSide});
                for (int32_t e = 1; e <= kChoiceAnchors; ++e) {
                    o.elementPlaces[n][e] = {0.0f, 0.0f};
                }
            } else {
                anims.push_back({s.bank, s.sheet, name, kClips, kind, 12, 0.0f, 0.0f,
                                 standard ? kNamePlateStandardW : kNamePlateW, kNamePlateH});
            }
        }
        AddQuizSprites(drive, anims.data(), anims.size(), o);
    }
}

uint32_t NamePlateEmblemColour(int32_t emblem) { return 0xFF000000u | uint32_t(emblem * 997 % 0xFFFFFF); }
uint32_t NamePlateFrameColour(int32_t frame) { return 0xFF202020u + uint32_t(frame) * 0x101010u; }

std::vector<std::pair<std::string, std::vector<uint8_t>>> NamePlateTeamFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    char name[64];
    for (int32_t e : kEmblems) {
        snprintf(name, sizeof name, "Emblem_dds/TeamEmblem_%03d.dds", int(e));
        files.emplace_back(name, DdsWriteSolid(32, 16, {NamePlateEmblemColour(e)}));
    }
    for (int32_t f : kFrameNumbers) {
        snprintf(name, sizeof name, "Flame_dds/TeamEmblem_Flame_%02d.dds", int(f));
        files.emplace_back(name, DdsWriteSolid(64, 32, {NamePlateFrameColour(f)}));
    }
    return files;
}

} // namespace wzdev
