// answertable_testing.h -- what tests read of the answer tables: the manager and a seat's table
#pragma once

#include <cstdio>
#include <string>

#include "displays/widgets/answertable.h"
#include "displays/widgets/internal/answertableobj.h"
#include "testing/testing.h"
#include "tools/devdata/tabledata.h"

// The seat's table, null without manager or table.
inline CAnswerTable* AnswerTable_Of(int32_t seat)
{
    TableDspMgr* m = TableDspMgr_Get();
    return m != nullptr ? m->Table(seat) : nullptr;
}

// An item catalogue (item35.ini) for the tables' parts: every type's item 0 and the pair parts
// 1000-1003, and the back part's item 7, each naming the files "<letter of the type><id, four
// digits>" that tools/devdata/tabledata.h writes; the mark (type 1) has no pair parts.
inline std::string AnswerTable_TestCatalogue()
{
    std::string text = "[Const]\nversion=1\n";
    auto item = [&](int32_t type, int32_t id) {
        char lines[160];
        const char letter = "abcde"[type];
        std::snprintf(lines, sizeof lines, "[Type%d-%04d]\nname=ITEM %d\nmodel=%c%04d\ntexture=%c%04d\nmotion=%c%04d\n",
                      int(type), int(id), int(id), letter, int(id), letter, int(id), letter, int(id));
        text += lines;
    };
    for (int32_t type = 0; type < 5; type++) {
        item(type, 0);
        for (int32_t id = 1000; id <= 1003 && type != 1; id++) {
            item(type, id);
        }
    }
    item(2, 7);
    return text;
}

// The development parts' files and the test catalogue where the program finds its shipped parts
// ("../../data/table" from its working directory <root>/run/bin).
inline void AnswerTable_WriteShippedParts(const std::string& root)
{
    for (const auto& [name, bytes] : wzdev::AnswerTablePartFiles()) {
        wztest::WriteFile(root + "/data/table/" + name, std::string(bytes.begin(), bytes.end()));
    }
    wztest::WriteFile(root + "/data/table/item35.ini", AnswerTable_TestCatalogue());
}
