// touchareadata.cpp -- the touch-area archives of the development data and of the screens' tests
#include "tools/devdata/touchareadata.h"

#include "tools/quizpack/panelwriter.h"

namespace wzdev {

QuizPack::TouchGroup FlowScreenTouchGroup()
{
    return {kFlowScreenGroup, {{"button", 0, 0, 288, 448, 415, 511}, {"button", 1, 0, 608, 448, 735, 511}}};
}

std::vector<QuizPack::TouchGroup> DevTouchGroups()
{
    std::vector<QuizPack::TouchGroup> groups = {FlowScreenTouchGroup()};
    for (const QuizPack::TouchGroup& g : QuizPack::PanelTouchGroups()) {
        groups.push_back(g);
    }
    return groups;
}

std::vector<uint8_t> TouchAreaArchive(const std::vector<QuizPack::TouchGroup>& groups)
{
    QuizPack::PackWriter w;
    for (const QuizPack::TouchGroup& g : groups) {
        w.AddTouchGroup(g);
    }
    return w.Build();
}

bool WriteTouchAreas(const std::string& path, const std::vector<QuizPack::TouchGroup>& groups)
{
    return QuizPack::WriteFile(path, TouchAreaArchive(groups));
}

} // namespace wzdev
