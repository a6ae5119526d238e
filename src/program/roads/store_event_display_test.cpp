// store_event_display_test.cpp -- two card cabinets meet in the event, and choose their risks from
// floor twenty
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/roads/roadkit_testing.h"
#include "program/roads/storekit_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/storecarddata.h"

namespace storekit {
namespace {

// ---- the event of two card players

// The event's join answered with a human rival: message box 50 of the development dialogs
// (dialog35.ini, "対戦相手が見つかりました！"), black at 32 pixels and centred on (512, 356), over the
// tower's column and the stage around it, as box 51 stands when the CPU comes.
bool HumanRivalBox(const wztest::Frame& f)
{
    wztest::TextSpot at;
    return wztest::FindDarkText(f, "対戦相手が見つかりました！", &at, {0, 300, wztest::kWindowWidth - 1, 420}) &&
           std::abs(at.x + 13 * 28 / 2 - 512) <= 24 && at.y >= 324 && at.y <= 364;
}
// The versus intro: the two cards' names (no CPU's) on its two name plates (the standard plates of
// the plates' blue at the window's top corners; either card on either side: the seats decide them).
bool IntroOfTheTwoCards(int, const wztest::Frame& f)
{
    const std::string one = wzdev::ScriptedCardName(1), two = wzdev::ScriptedCardName(2);
    const auto on = [&](const std::string& name, const wztest::Box& plate) {
        return roadkit::BluePlateName(f, plate, name);
    };
    return (on(one, roadkit::kIntroOwnPlate) && on(two, roadkit::kIntroRivalPlate)) ||
           (on(two, roadkit::kIntroOwnPlate) && on(one, roadkit::kIntroRivalPlate));
}
// The event versus panel's label of the best floor reached, which it prints only against a human,
// white and centred on the details' element 18 at the printer's size times 0.857: its last three
// characters ("フロア", one by one: the finder does not find a part of a line together), clear of the
// floor figures' places (elements 16 and 17), which the development sheet puts on the label's row
// just left of it.
bool BestFloorLabel(const wztest::Frame& f)
{
    constexpr float kScale = 0.857143f;
    const int x = int(wzdev::EventVsBestFloorLabelX()), y = int(wzdev::EventVsBestFloorLabelY());
    return roadkit::LineCharacters(f, "フロア", 3, {x - 4, y - 28, x + 128, y + 44}, kScale, kScale, 28.0f * kScale);
}

// The store's start to the event's join, in frames of the store (4,707 on both roads).
constexpr int64_t kJoinFrames = 15000;

// Where a cabinet's log tells it is back at the tower after its first event match: the match's way
// out ("MissionResult") and then the floor screen's entry ("Event Id"); npos before.
size_t BackAtTheTower(const std::string& log)
{
    const size_t out = log.find("MissionResult");
    return out == std::string::npos ? out : log.find("Event Id", out);
}

// Two scripted cabinets with cards of their own choose the event together (its development tower is
// open all day, every card has its tickets) and its matching pairs them with each other: on both
// windows message box 50 (a human rival) comes over the tower's column, where a lone cabinet gets
// box 51 and the CPU; each versus intro names the other card as the rival, and the event versus
// panel prints the best floor's label, which it shows only against a human. After the match both
// go back to the tower's floor screen together: the versus result's floor status is answered, so
// neither's watch runs out ("NetWork TimeOut [VSRESULT]") nor asks for the network's down sequence,
// which would make the rival a CPU. The store is ended there: the rest of the play is the event
// road's.
TEST(Store, TwoScriptedCardCabinetsMeetEachOtherInTheEvent)
{
    if (const std::string skip = GatedStoreSkip("the first event match of two card cabinets takes about 6 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("event");
    const int kCabinets = CardPairStore::kCabinets;
    ASSERT_TRUE(run.screen != nullptr) << run.store.Out();
    ASSERT_NO_FATAL_FAILURE(
        SeeSteps(run.store, *run.screen, kCabinets,
                 {{"the event's join: message box 50, a human rival", kJoinFrames,
                   [](int, const wztest::Frame& f) { return HumanRivalBox(f); }},
                  {"the versus intro: the two cards' names on its plates", 4500, IntroOfTheTwoCards}, // 1,494
                  {"the event versus panel: the best floor's label, against a human", 600,            // 87
                   [](int, const wztest::Frame& f) { return BestFloorLabel(f); }}}));
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string log = run.store.Cabinet(k);
        EXPECT_NE(log.find("Event Matching Success"), std::string::npos) << "cabinet " << k;
        EXPECT_NE(log.find("VSMGR : [" + wzdev::ScriptedCardName(k) + "] VS [" + wzdev::ScriptedCardName(3 - k) + "]"),
                  std::string::npos)
            << "cabinet " << k << ": the versus intro's rival is the other card\n"
            << log.substr(log.find("VSMGR") == std::string::npos ? 0 : log.find("VSMGR"), 200);
    }
    // The event's VS to its end and the way back (a VS of a few minutes).
    ASSERT_TRUE(run.store.WaitFor(kCabinets, 36000, [&] {
        return BackAtTheTower(run.store.Cabinet(1)) != std::string::npos &&
               BackAtTheTower(run.store.Cabinet(2)) != std::string::npos;
    })) << run.store.All(kCabinets);
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string log = run.store.Cabinet(k).substr(0, BackAtTheTower(run.store.Cabinet(k)));
        for (const char* line : {"NetWork TimeOut [VSRESULT]", "Network Down Request"}) {
            EXPECT_EQ(log.find(line), std::string::npos) << "cabinet " << k << ": " << line;
        }
    }
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(run.store.Interrupt(), 0) << run.store.All(kCabinets);
}

// The event versus panel's two risk buttons, each filling the middle of its lower half (the risk
// icons stand across its middle row) with the button's cell, where its touch area is.
bool RiskButtons(const wztest::Frame& f)
{
    for (int32_t b = 0; b < 2; ++b) {
        if (CellAt(f, wzdev::EventVsButtonX(b), wzdev::EventVsButtonY(b) + 30.0f) != 2) {
            return false;
        }
    }
    return true;
}

// The event versus panel's records in a cabinet's log, in order: what it sent ("SEND" a choice of
// the buttons or the gauge, "SENDC1" and "SENDC2" none) and what it took from the rival ("RECV"),
// each with the member number and the choice (0 low, 1 high, 2 or -1 none).
struct PanelLine {
    std::string what;
    int member = -1, choice = -1;
};
std::vector<PanelLine> PanelLines(const std::string& log)
{
    std::vector<PanelLine> lines;
    for (size_t at = log.find("CEvent_VS "); at != std::string::npos; at = log.find("CEvent_VS ", at + 1)) {
        char what[16] = {};
        unsigned marker = 0, member = 0, choice = 0;
        if (sscanf(log.c_str() + at, "CEvent_VS %15s [%x][%x][%x]", what, &marker, &member, &choice) == 4 &&
            marker == 0xDEADBEEFu) {
            lines.push_back({what, int(member), int(int32_t(choice))});
        }
    }
    return lines;
}
// The first choice (0 or 1) of the panel's records of that kind and member (any member: -1); -1 none.
int FirstChoice(const std::vector<PanelLine>& lines, const char* what, int member = -1)
{
    for (const PanelLine& l : lines) {
        if (l.what == what && (member < 0 || l.member == member) && (l.choice == 0 || l.choice == 1)) {
            return l.choice;
        }
    }
    return -1;
}
int MemberOfFirstChoice(const std::vector<PanelLine>& lines)
{
    for (const PanelLine& l : lines) {
        if (l.what == "SEND" && (l.choice == 0 || l.choice == 1)) {
            return l.member;
        }
    }
    return -1;
}

// The two card players stand on floor 22 of the development tower (the store master's record of
// the running event, store.sh --scripted-event-floor): from floor 20 on two humans meeting in the
// event choose their risks. Both windows show the panel's risk buttons on their touch areas; each
// cabinet sends its choice (the scripted players leave the gauge to run out, or touch) and the
// other takes it: the first choice each sent is the first the other took of its member.
TEST(Store, TwoScriptedCardCabinetsChooseTheirRisksInTheEventFromFloorTwenty)
{
    if (const std::string skip =
            GatedStoreSkip("the risk choice of two card cabinets in the event takes about 5 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("event", {"--scripted-event-floor", "22"});
    const int kCabinets = CardPairStore::kCabinets;
    ASSERT_TRUE(run.screen != nullptr) << run.store.Out();
    ASSERT_NO_FATAL_FAILURE(
        SeeSteps(run.store, *run.screen, kCabinets,
                 {{"the event's join: message box 50, a human rival", kJoinFrames,
                   [](int, const wztest::Frame& f) { return HumanRivalBox(f); }},
                  {"the event versus panel: the two risk buttons on their touch areas", 5000, // 1,581
                   [](int, const wztest::Frame& f) { return RiskButtons(f); }}}));
    const auto lines = [&](int k) { return PanelLines(run.store.Cabinet(k)); };
    // The choices go within the panel's gauge, seconds after its buttons came.
    ASSERT_TRUE(run.store.WaitFor(kCabinets, 3600, [&] {
        for (int k = 1; k <= kCabinets; ++k) {
            const int member = MemberOfFirstChoice(lines(k));
            if (member < 0 || FirstChoice(lines(3 - k), "RECV", member) < 0) {
                return false;
            }
        }
        return true;
    })) << run.store.All(kCabinets);
    for (int k = 1; k <= kCabinets; ++k) {
        const int member = MemberOfFirstChoice(lines(k));
        EXPECT_EQ(FirstChoice(lines(3 - k), "RECV", member), FirstChoice(lines(k), "SEND"))
            << "cabinet " << k << " (member " << member << "): its choice as the other took it";
    }
    EXPECT_NE(MemberOfFirstChoice(lines(1)), MemberOfFirstChoice(lines(2))) << "each its own member number";
    EXPECT_NE(run.store.Cabinet(1).find("Event Matching Success"), std::string::npos);
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(run.store.Interrupt(), 0) << run.store.All(kCabinets);
}

} // namespace
} // namespace storekit
