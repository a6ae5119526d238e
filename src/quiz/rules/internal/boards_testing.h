// boards_testing.h -- what the four-player boards' tests and benchmark share (tests only): a board's
// asset group written and loaded, its animations probes unless placed
// (quiz/submgr/internal/submgr_testing.h); the numbered questions of rules_testing.h
#pragma once

#include <map>
#include <string>
#include <vector>

#include "quiz/rules/internal/rules_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "resource/databank.h"
#include "testing/screenkit.h"

namespace rulestest {

// The group's chart and the animations prefix + part, written and loaded; placed parts put their
// elements at the points given.
inline void LoadGroup(wztest::ScreenEnv& env, const std::string& group, const std::string& chart,
                      const std::string& prefix, const std::vector<std::string>& parts,
                      const std::map<std::string, subtest::Places>& placed = {})
{
    wzbank::Drive d;
    std::vector<std::string> anims;
    std::map<std::string, subtest::Places> at;
    for (const std::string& part : parts) {
        anims.push_back(prefix + part);
        if (placed.count(part) != 0) {
            at[prefix + part] = placed.at(part);
        }
    }
    subtest::AddGroup(&d, group, chart, anims, at);
    env.UseBanks(d);
    for (const wzbank::Bank& b : d.banks) {
        DataBankMgr_ReqLoad(b.name.c_str(), 0, 0);
    }
    DataBankMgr_Flush();
}

// The count stacking screen's group.
inline const std::vector<std::string>& StackParts()
{
    static const std::vector<std::string> parts = {
        "_Base",      "_Pos_Answer",   "_Pos_Result", "_text",        "_Pos_Button", "_Button",
        "_ButtonEnd", "_Wait",         "_Base_01",    "_CountNumber", "_AnswerWaku", "_maru",
        "_batu",      "_ResultNumber", "_WinEffect",  "_Perfect",     "_DRAW"};
    return parts;
}
inline void LoadStackGroup(wztest::ScreenEnv& env, const std::map<std::string, subtest::Places>& placed = {})
{
    LoadGroup(env, "quiz_v2_tsumikasane", "quiz_v2_tsumikasane/PXC/Wzv2_Quiz_Tumikasane4P",
              "quiz_v2_tsumikasane/PXA/Wzv2_Quiz_Tumikasane4P", StackParts(), placed);
}

} // namespace rulestest
