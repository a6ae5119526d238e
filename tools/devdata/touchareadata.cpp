// touchareadata.cpp -- the touch-area archives of the development data and of the screens' tests
#include "tools/devdata/touchareadata.h"

#include "tools/devdata/bonuschancedata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/chikindata.h"
#include "tools/devdata/chrselectdata.h"
#include "tools/devdata/costumeselectdata.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/eventstagedata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/matchmemberdata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/storefightdata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/totalresultdata.h"
#include "tools/quizpack/panelwriter.h"

namespace wzdev {

// Holds the touch rectangles of a few screens and joins them with the groups from the other
// screens' data into one archive. DevTouchGroups makes the full list, TouchAreaArchive packs a
// given list into bytes and WriteTouchAreas puts those bytes in a file, so a caller can also pack
// a shorter list of its own. A rectangle ends with its left, top, right and bottom pixels, the
// last two included.
QuizPack::TouchGroup FlowScreenTouchGroup()
{
    return {kFlowScreenGroup, {{"button", 0, 0, 288, 448, 415, 511}, {"button", 1, 0, 608, 448, 735, 511}}};
}

// Three columns (x 64-287, 320-703 and 736-959) with 32 pixels between them. The areas share one
// name, so the id alone tells the choices apart and has to stay with its choice when a rectangle
// moves.
QuizPack::TouchGroup CardModeTouchGroup()
{
    // Guest, card, reissue, renew, password and cancel, in the order of their ids.
    return {kCardModeGroup,
            {{"cardmode", 0, 0, 320, 560, 703, 639},
             {"cardmode", 1, 0, 320, 440, 703, 519},
             {"cardmode", 2, 0, 736, 440, 959, 519},
             {"cardmode", 3, 0, 736, 560, 959, 639},
             {"cardmode", 4, 0, 64, 560, 287, 639},
             {"cardmode", 5, 0, 64, 672, 287, 735}}};
}

std::vector<QuizPack::TouchGroup> MakeICCardTouchGroups()
{
    // Both ids are 0 here, so the names tell yes from no; the cancel area is in a group of its
    // own.
    return {{kMakeICCardOfferGroup, {{"yes", 0, 0, 320, 520, 479, 599}, {"no", 0, 0, 544, 520, 703, 599}}},
            {kMakeICCardCardGroup, {{"cancel", 0, 0, 432, 600, 591, 679}}}};
}

QuizPack::TouchGroup StoreFight4PTouchGroup() { return {kStoreFight4PGroup, {{"btn", 0, 0, 660, 592, 979, 687}}}; }

std::vector<QuizPack::TouchGroup> DevTouchGroups()
{
    // Functions that return one group stand in this first list, those that return several are
    // appended below. A new screen's groups have to be added in one of the two ways to be in the
    // result.
    std::vector<QuizPack::TouchGroup> groups = {
        FlowScreenTouchGroup(),  CardModeTouchGroup(), StoreFight4PTouchGroup(), ChrTrunkTouchGroup(),
        MatchMemberTouchGroup(), TutorialTouchGroup(), ChikinTouchGroup()};
    for (const QuizPack::TouchGroup& g : MakeICCardTouchGroups()) {
        groups.push_back(g);
    }
    for (const QuizPack::TouchGroup& g : QuizPack::PanelTouchGroups()) {
        groups.push_back(g);
    }
    for (const QuizPack::TouchGroup& g : EntryTouchGroups()) {
        groups.push_back(g);
    }
    for (const QuizPack::TouchGroup& g : ResultsTouchGroups()) {
        groups.push_back(g);
    }
    for (const QuizPack::TouchGroup& g : GameOverTouchGroups()) {
        groups.push_back(g);
    }
    for (const QuizPack::TouchGroup& g : DoublesTouchGroups()) {
        groups.push_back(g);
    }
    for (const QuizPack::TouchGroup& g : GradeTouchGroups()) {
        groups.push_back(g);
    }
    // Brings the league details' tabs as well as the training's.
    for (const QuizPack::TouchGroup& g : TrainingTouchGroups()) {
        groups.push_back(g);
    }
    for (const QuizPack::TouchGroup& g : StoreFightTouchGroups()) {
        groups.push_back(g);
    }
    // the bonus chance screen
    for (const QuizPack::TouchGroup& g : BonusChanceTouchGroups()) {
        groups.push_back(g);
    }
    // the character select
    for (const QuizPack::TouchGroup& g : ChrSelectTouchGroups()) {
        groups.push_back(g);
    }
    // the costume select
    for (const QuizPack::TouchGroup& g : CostumeSelectTouchGroups()) {
        groups.push_back(g);
    }
    // the event screens
    for (const QuizPack::TouchGroup& g : EventTouchGroups()) {
        groups.push_back(g);
    }
    // the genre selects
    for (const QuizPack::TouchGroup& g : GenreSelectTouchGroups()) {
        groups.push_back(g);
    }
    // the short results' page buttons
    for (const QuizPack::TouchGroup& g : ShortPagerTouchGroups()) {
        groups.push_back(g);
    }
    // the special challenge's progress
    for (const QuizPack::TouchGroup& g : NoticesTouchGroups()) {
        groups.push_back(g);
    }
    return groups;
}

std::vector<uint8_t> TouchAreaArchive(const std::vector<QuizPack::TouchGroup>& groups)
{
    // A fresh writer for each call, so nothing carries over from an earlier archive. The groups go
    // in in the list's order.
    QuizPack::PackWriter w;
    for (const QuizPack::TouchGroup& g : groups) {
        w.AddTouchGroup(g);
    }
    return w.Build();
}

bool WriteTouchAreas(const std::string& path, const std::vector<QuizPack::TouchGroup>& groups)
{
    // The archive is built whole in memory before WriteFile is called. Its result is passed on as
    // it is, so the caller has to check it.
    return QuizPack::WriteFile(path, TouchAreaArchive(groups));
}

} // namespace wzdev
