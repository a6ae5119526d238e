// entrydata.h -- the entry screens' development data: the mode select's sprites in "v2_select"
// (its buttons, decide circle, info panels, invitation and questions; the TV is the mode TV's,
// widgetsdata.h), the name and password entries' sheet "v2_nameentry" and the touch groups
// "modeselect/*" the entry screens hit-test
//
//   wzbank::Drive d; wzdev::AddWidgetBanks(&d); wzdev::AddEntryBanks(&d);   // v2_select whole
//   env.UseTouchAreas(wzdev::EntryTouchGroups());
#pragma once

#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// Where the mode select's mode button m stands (its centre) and its size; the decide circle.
struct EntryBox {
    float x, y, w, h;
};
EntryBox ModeSelectButtonBox(int32_t mode);
EntryBox ModeSelectDecideBox();
// The password keypad's letter key (0-25, A-Z), delete, decide and cancel.
EntryBox PassKeyBox(int32_t key);
EntryBox PassDeleteBox();
EntryBox PassDecideBox();
EntryBox PassCancelBox();
// The name entry's keys (0-59), page tags (0-4), kanji cells (0-49), change keys (0-2), birthday
// digits (0-9) and its buttons by their area names ("notes", "delete", "decide", "back",
// "scroll_u", "scroll_d", "yes", "no").
EntryBox NameKeyBox(int32_t key);
EntryBox NameTagBox(int32_t tag);
EntryBox NameCellBox(int32_t cell);
EntryBox NameChangeBox(int32_t c);
EntryBox BirthKeyBox(int32_t digit);
EntryBox NameButtonBox(const char* name);

void AddEntryBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});
std::vector<QuizPack::TouchGroup> EntryTouchGroups();

} // namespace wzdev
