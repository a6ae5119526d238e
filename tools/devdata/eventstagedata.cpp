// eventstagedata.cpp -- the event screen's banks, written with the quiz screen's sprite and scene
// writers
#include "tools/devdata/eventstagedata.h"

#include <string>
#include <vector>

namespace wzdev {

namespace {

// The middle of the 1024 x 768 screen the rows below are placed on, in pixels. The scenes also
// measure their squares from this point, since it is where the camera's target is taken to appear.
constexpr float kMidX = 512.0f, kMidY = 384.0f;
// Each sprite gets this many clips, whatever it shows. The count has to stay above the highest
// clip picked out below, which is 9 (the last of the passed players' digits).
constexpr int32_t kClips = 14;

// One sprite: the bank and sheet it goes into, its name, its cell on that sheet, and its centre
// and size in screen pixels. Cell numbers belong to a sheet, so the same number on two sheets
// means two pictures.
struct PartRow {
    const char* bank;
    const char* sheet;
    const char* name;
    int32_t cell;
    float x, y, w, h;
};

// Takes cell, place and size from one shared constant, so a window that is also referred to
// elsewhere (kEventAreaChangeWin gives an anchor below) can't drift from its picture. The three
// strings are kept as pointers, so they must outlive the row; literals do.
constexpr PartRow Placed(const char* bank, const char* sheet, const char* name, const EventPartPlace& p)
{
    return {bank, sheet, name, p.cell, p.x, p.y, p.w, p.h};
}

// The names are keys as well: AddEventStageBanks compares them to choose a sprite's kind and uses
// them to attach anchors. A name changed here alone still builds, but the part silently falls back
// to the plain places and loses its anchors. The tickets and their Yes button stand at 0, 0
// because their places come from elements of the base and the windows.
const PartRow kParts[] = {
    {"event_tower", "Wzv2_Event_Tower", "Event_Tower", kEventTowerCell, kMidX, kMidY, 640, 700},
    Placed("event_tower", "Wzv2_Event_Tower", "Event_Tower_AreaChangeWin", kEventAreaChangeWin),
    Placed("event_tower", "Wzv2_Event_Tower", "Event_Tower_FloorWin", kEventFloorWin),
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_PosNull", 0, kMidX, kMidY, 8, 8},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_FloorBase", 4, 0, 0, 300, 40},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_FloorPeople", 5, 0, 0, 80, 32},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_FloorPeople_Icon", 6, 0, 0, 32, 32},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_Cover", kEventCoverCell, kMidX, kMidY, 360, 720},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_FloorPeople_UpDown", 8, kMidX, 60, 200, 40},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_Floor_UPDownText", 9, 760, 300, 200, 64},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_Area", 10, 200, 80, 240, 48},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_MyPos", kEventMyPosCell, kMidX, kMidY, 64, 64},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_Bonus_Get_Pos", 0, 760, 400, 8, 8},
    Placed("event_tower", "Wzv2_Event_Floor2", "Event_Floor2_Bonus_Get", kEventBonusGet),
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_OverPeopleNumber", kEventOvertakenCell, kEventOvertakenX,
     kEventOvertakenY, kEventOvertakenW, 64},
    Placed("event_tower", "Wzv2_Event_Floor2", "Event_Floor2_ChackPointWin", kEventCheckPointWin),
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_FloorNumber_Lage", kEventFloorNumberCell, kEventFloorNumberX,
     kEventFloorNumberY, kEventFloorNumberW, 80},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_RankingNumber", 1, 760, 260, 200, 48},
    Placed("event_tower", "Wzv2_Event_Floor2", "Event_Floor2_GoToNextArea", kEventNextAreaWin),
    Placed("event_tower", "Wzv2_Event_Floor2", "Event_Floor_Area_Window", kEventAreaWin),
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_1stWindow", kEventFirstWindowCell, kMidX, kMidY, 560, 320},
    {"event_tower", "Wzv2_Event_Floor2", "Event_Floor2_Button_Yes", kEventYesCell, kMidX, kEventYesY, kEventYesW,
     kEventYesH},
    {"taikai", "Wzv2_Event_Frame", "Event_Frame", kEventFrameCell, kMidX, kEventFrameY, 1024, kEventFrameH},
    Placed("taikai", "Wzv2_Event_Frame", "Event_Frame_Matching", kEventMatchingBanner),
    {"taikai", "Wzv2_Event_Frame", "Event_Frame_StageCover", kEventStageCoverCell, kMidX, kMidY, 1024, 768},
    {"taikai", "Wzv2_Event_Frame", "Event_Frame_Title_Bar", kEventTitleBarCell, kMidX, 50, 1024, 100},
    {"taikai", "Wzv2_Event_Start", "Event_Start_BG", kEventStartBgCell, kMidX, kMidY, 1024, 768},
    {"taikai", "Wzv2_Event_Start", "Event_Start_EventName_Pos", 0, kMidX, 200, 8, 8},
    {"taikai", "Wzv2_Event_Start", "Event_Start_DateWindow", kEventStartDateCell, kMidX, kEventStartDateY,
     kEventStartWindowW, kEventStartDateH},
    {"taikai", "Wzv2_Event_Start", "Event_Start_Date", 3, 0, 0, 160, 40},
    {"taikai", "Wzv2_Event_Start", "Event_Start_Time", 4, 0, 0, 120, 40},
    {"taikai", "Wzv2_Event_Start", "Event_Start_RuleWindow", kEventStartRuleCell, kMidX, kMidY, kEventStartWindowW,
     kEventStartRuleH},
    {"taikai", "Wzv2_Event_Start", "Event_Start_Entry", 6, kMidX, kMidY, 480, 160},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvScore_Base", 1, 200, 300, 320, 240},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvScore_Floor", kEventScoreFloorCell, kEventScoreFloorX,
     kEventScoreFloorY, kEventScoreFloorW, 40},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvScore_WinCount", 3, 200, 300, 160, 40},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvScore_WinParcent", 4, 200, 340, 160, 40},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvScore_Ranking", 5, 200, 380, 200, 40},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvTotalScore_Base", 6, 200, 560, 320, 160},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvTotalScore_Floor", 7, 200, 530, 160, 40},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvTotalScore_WinCount", 8, 200, 570, 160, 40},
    {"taikai", "Wzv2_Event_Score", "Event_Score_EvTotalScore_WinParcent", 9, 200, 610, 160, 40},
    {"taikai", "Wzv2_Event_Score", "Event_Score_ChackPointWin", 10, 824, 560, 320, 200},
    {"taikai2", "Wzv2_Event_Ticket", "Wz_Event_Ticket_Base", kEventTicketBaseCell, kEventTicketBaseX, kEventTicketBaseY,
     kEventTicketBaseW, kEventTicketBaseH},
    {"taikai2", "Wzv2_Event_Ticket", "Wz_Event_Ticket_Ticket", kEventTicketCell, 0, 0, kEventTicketW, kEventTicketH},
    {"taikai2", "Wzv2_Event_Ticket", "Wz_Event_Ticket_Button_Yes", kEventTicketYesCell, 0, 0, kEventYesW, kEventYesH},
    {"taikai2", "Wzv2_Event_Ticket", "Wz_Event_Ticket_Text1", 4, kMidX, 300, 480, 64},
    {"taikai2", "Wzv2_Event_Ticket", "Wz_Event_Ticket_Text2", 5, kMidX, 300, 480, 64},
    {"taikai2", "Wzv2_Event_Ticket", "Wz_Event_Ticket_Window", kEventTicketWindowCell, kMidX, kMidY, 560, 320},
    {"taikai2", "Wzv2_Event_Ticket", "Wz_Event_Ticket_Window2", kEventConfirmCell, kMidX, kMidY, 560, 320},
};

} // namespace

// Layers are written in this order. Four ids get content of their own: 6 carries the camera, and
// 1000, 1010 and 1100 the digits' squares. The others hold a bare node, so dropping one of those
// four from the list drops the camera or a digit without any error.
const std::vector<int32_t> kEventElevatorLayers = {1,   2,   6,   10,  11,  12,  13,  14,  60,   61,   62,  63,
                                                   64,  70,  71,  72,  73,  74,  100, 101, 102,  103,  104, 105,
                                                   106, 107, 108, 109, 110, 111, 112, 113, 1000, 1010, 1100};
// Only layer 7 carries a picture; the rest are written with a bare node.
const std::vector<int32_t> kEventBackgroundLayers = {7, 20, 21, 22, 23, 32, 33};

// One line of text, the record's word, the event's id and the people figure parted by single
// spaces, closed by a newline.
std::string DevEventFloorsStore()
{
    return "eventfloors " + std::to_string(kDevEventId) + " " + std::to_string(kDevEventFloorPeople) + "\n";
}

void AddEventStageBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    std::vector<QuizSpriteAnim> anims;
    for (const PartRow& p : kParts) {
        // The parts whose elements the staging reads beyond the 22 places get the panel's 92.
        const bool many =
            std::string(p.name) == "Event_Tower" || std::string(p.name) == "Event_Floor2_PosNull" ||
            std::string(p.name) == "Event_Tower_AreaChangeWin" || std::string(p.name) == "Event_Floor2_ChackPointWin" ||
            std::string(p.name) == "Wz_Event_Ticket_Base" || std::string(p.name) == "Event_Score_ChackPointWin";
        // The score panel's floor shows its digits (clips 3-5, the area in clip 6), the count of
        // players passed its own (clips 5-9).
        const bool digits = std::string(p.name) == "Event_Score_EvScore_Floor" ||
                            std::string(p.name) == "Event_Floor2_OverPeopleNumber";
        // The large floor number shows clip 5's frame (floors up to 999 + 1) in its digits.
        const bool number = std::string(p.name) == "Event_Floor2_FloorNumber_Lage";
        // The three name tests share no name, so their order doesn't matter. Event_Tower becomes a
        // panel, for example, while Event_Start_BG matches none and gets the plain places.
        const QuizSpriteKind kind = many     ? kQuizSpritePanel
                                    : digits ? kQuizSpriteClipDigits
                                    : number ? kQuizSpriteFrameNumber
                                             : kQuizSpritePlaces;
        // The last two values serve only the large floor number: clip 5, and 1001 frames so that 0
        // to 1000 each have one. Other kinds pass -1 and 0.
        anims.push_back(
            {p.bank, p.sheet, p.name, kClips, kind, p.cell, p.x, p.y, p.w, p.h, number ? 5 : -1, number ? 1001 : 0});
    }
    // The area-change window prints its area's name at its middle (element 9).
    QuizBankOptions sprites = options.sprites;
    // Written to a copy, so the caller's options stay as they were; anchors the caller set for
    // other elements are kept, and those named here are replaced. All of this has to come before
    // AddQuizSprites, which reads the copy.
    sprites.anchors["Event_Tower_AreaChangeWin"][9] = {kEventAreaChangeWin.x, kEventAreaChangeWin.y};
    // The ticket base's places hold the tickets' screen places (the tear leaves its own cell), the
    // windows' the Yes button's.
    for (int32_t place = 0; place < 4; ++place) {
        // Places 0 to 3 land on elements 27 to 30. These lie beyond the plain kind's 22 places,
        // which is why the ticket base is among the panel names above.
        sprites.anchors["Wz_Event_Ticket_Base"][27 + place] = {EventTicketX(place), kEventTicketY};
    }
    // Clip 3 alone shows the torn picture; the ticket's other clips keep the cell of its row.
    sprites.clipCells["Wz_Event_Ticket_Ticket"][3] = kEventTicketTornCell;
    // The button's element is 2 on this window but 12 on the second. Both use the height that
    // EventTouchGroups gives "taikai/areafirst", so picture and touch area move together.
    sprites.anchors["Wz_Event_Ticket_Window"][2] = {kMidX, kEventTicketYesY};
    sprites.anchors["Wz_Event_Ticket_Window2"][12] = {kMidX, kEventTicketYesY};
    AddQuizSprites(drive, anims.data(), anims.size(), sprites);
    // The elevator's camera scene: the quiz camera on the cabin layer, the floor number's squares on
    // the digits' layers (resource 0 the squares' white, 1 the camera).
    std::vector<AnimLayerDesc> elevator;
    // Pixels divided by this give scene units.
    const float unit = QuizCameraPixelsPerUnit();
    for (int32_t id : kEventElevatorLayers) {
        // The starting content of a layer: a bare node, kept as it is unless the id is one of the
        // special ones.
        std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
        // Maps the digit layers to an index into kEventElevatorDigitX: 1000 to 0, 1010 to 1, 1100
        // to 2. Other ids give -1, which the test below keeps away from the array.
        const int32_t place = id == 1000 ? 0 : id == 1010 ? 1 : id == 1100 ? 2 : -1;
        if (id == 6) {
            // Added beside the bare node as node 2. Its 1 is the camera's index in the resource
            // list handed to AddQuizSceneLayers, so that list's order matters.
            nodes.push_back(QuizCameraNode(2, 1));
        } else if (place >= 0) {
            // Offset from the screen's middle, turned into units and added to the camera's target:
            // a digit at pixel 612 stands 100 / unit to the right of it.
            const float x = kQuizCameraTarget[0] + (float(kEventElevatorDigitX[place]) - kMidX) / unit;
            // The subtraction is the other way round because screen y grows downwards and scene y
            // upwards: pixel 284 gives 384 - 284 = 100, so 100 / unit above the target.
            const float y = kQuizCameraTarget[1] + (kMidY - float(kEventElevatorDigitY)) / unit;
            // Replaces the bare node instead of joining it. The size is halved because the square
            // is given by its half side, and value v of the ten shows cell v.
            nodes = {QuizValueSquareNode(
                1, x, y, float(kEventElevatorDigitSize) / 2.0f / unit, 10, [](int32_t v) { return v; }, 0)};
        }
        // The elevator's layers have flags 0 whatever options.layerFlags holds; the backgrounds'
        // layers below take the option.
        elevator.push_back(AnimDesc_Layer(id, 0, nodes));
    }
    AddQuizSceneLayers(drive, "taikai", "camera_taikai_elevator", elevator, {QuizWhiteResource(), QuizCameraResource()},
                       options);
    // The backgrounds: each area's square on its first layer, seen through the elevator's camera.
    const std::vector<std::vector<const char*>> backgrounds = {
        {"taikai_enkei00", "taikai_enkei00_sky00"}, {"taikai_enkei01"}, {"taikai_enkei02"}, {"taikai_enkei03"}};
    // The area indexes kCellOf and, through it, kEventBackCells, both used with four entries. A
    // fifth background needs a fifth entry in each, or the lookup runs past the end.
    for (size_t area = 0; area < backgrounds.size(); ++area) {
        std::vector<AnimLayerDesc> layers;
        for (int32_t id : kEventBackgroundLayers) {
            std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
            if (id == 7) {
                const float x = kQuizCameraTarget[0] + (float(kEventBackX) - kMidX) / unit;
                const float y = kQuizCameraTarget[1] + (kMidY - float(kEventBackY)) / unit;
                // Plain function pointers can't capture the area, so each area has its own
                // function. They ignore their argument, as the square has a single value.
                static int32_t (*const kCellOf[4])(int32_t) = {
                    [](int32_t) { return kEventBackCells[0]; }, [](int32_t) { return kEventBackCells[1]; },
                    [](int32_t) { return kEventBackCells[2]; }, [](int32_t) { return kEventBackCells[3]; }};
                nodes = {QuizValueSquareNode(1, x, y, float(kEventBackSize) / 2.0f / unit, 1, kCellOf[area], 0)};
            }
            layers.push_back(AnimDesc_Layer(id, options.layerFlags, nodes));
        }
        // The first name of a list names the scene and the whole list goes along with it, so no
        // list may be empty. Area 0 is the one with a second name.
        AddQuizSceneLayers(drive, "taikai", backgrounds[area][0], backgrounds[area], layers, {QuizWhiteResource()},
                           options);
    }
    for (const char* plain : {"continue", "wipeevent"}) {
        bool present = false;
        for (const wzbank::Bank& b : drive->banks) {
            present = present || b.name == plain;
        }
        // A bank already on the drive is left alone, so this neither doubles nor replaces it.
        if (!present) {
            AddQuizSheet(drive, plain, "Wzv2_Event_Wipe"); // a bank with no entry would not load
        }
    }
}

std::vector<QuizPack::TouchGroup> EventTouchGroups()
{
    // Builds the Yes button's rectangle from its centre height and the size its picture has. Right
    // and bottom are the last pixels inside, hence the - 1: a width of 160 would run from 432 to
    // 591.
    const auto yes = [](float y) {
        return QuizPack::TouchRect{"yes",
                                   0,
                                   0,
                                   int32_t(kMidX - kEventYesW / 2),
                                   int32_t(y - kEventYesH / 2),
                                   int32_t(kMidX + kEventYesW / 2) - 1,
                                   int32_t(y + kEventYesH / 2) - 1};
    };
    // The first two groups differ only in the button's height, matching the floor screen's button
    // and the ticket windows' one. "taikai/opening" is listed with no areas, so the group exists
    // but nothing in it can be touched.
    return {
        {"taikai/taikai", {yes(kEventYesY)}}, {"taikai/areafirst", {yes(kEventTicketYesY)}}, {"taikai/opening", {}}};
}

} // namespace wzdev
