// noticesdata.h -- the notices' banks: "information_break", the picture break's frame and caption
// (sheet "Wzv2_InfoText_Round"); the notice screen's "info" (its plate, title, page numbers and picture
// frame), "spfinal" (the special-genre result), "v2_event_final" (an event's final result) and
// "proranking_explain" (the weekly pro ranking's explanation); the information bar's "v2_infobar"
//
//   wzbank::Drive d; wzdev::AddNoticeBanks(&d);
//
// The notice plate and its title are white (cell kNoticePlateCell) over the middle of the window,
// the title's root where the page text stands: the text, printed black, reads dark on white.
#pragma once

#include "tools/databank/bankwriter.h"

namespace wzdev {

void AddNoticeBanks(wzbank::Drive* drive);

constexpr int32_t kNoticePlateCell = 10;
// The picture break's frame and caption cells; the picture (740 x 180) centred on the frame.
constexpr int32_t kBreakFrameCell = 13, kBreakCaptionCell = 15;
constexpr float kBreakPictureX = 512.0f, kBreakPictureY = 400.0f;
// The information bar's back (the bar stands at its owner's place, the text from element 24).
constexpr int32_t kInfobarCell = 1;
constexpr float kInfobarTextX = -400.0f;
// The title's root: the notice text's centre (a single page stands 26 pixels lower).
constexpr float kNoticeTextX = 512.0f, kNoticeTextY = 300.0f;
// The development notice's one page (share/info/information35.txt).
constexpr char kNoticePage[] = "WELCOME TO THE QUIZ STORE";

} // namespace wzdev
