// chrselectdata.h -- the development data of the character select: its sprites in "v2_select" (the
// ten character buttons, the decide, yes and no buttons and the data transfer notice of the card
// modes; the boy and the girl of the guest's choice) and its touch groups
//
//   wzbank::Drive d; wzdev::AddWidgetBanks(&d); wzdev::AddChrSelectBanks(&d);
//   wzdev::WriteTouchAreas(path, wzdev::ChrSelectTouchGroups());
//
// Each button's root is a plate of its own where its touch area lies, with its words (captions.h), so
// a picture of the screen tells the boy from the girl and the buttons apart, and which was chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The guest's choice: the boy left, the girl right (centre, size), each in a cell of its own.
constexpr int32_t kChrSelectBoyCell = 10, kChrSelectGirlCell = 12;
constexpr float kChrSelectBoyX = 280.0f, kChrSelectGirlX = 620.0f, kChrSelectChoiceY = 460.0f;
constexpr float kChrSelectChoiceW = 240.0f, kChrSelectChoiceH = 320.0f;
// The card modes' buttons: the male types 1-5 on the upper row, the female ones below (centres).
constexpr int32_t kChrSelectMaleCell = 10, kChrSelectFemaleCell = 12, kChrSelectDecideCell = 9;
constexpr float ChrSelectButtonX(int32_t i) { return 120.0f + 130.0f * float(i % 5); }
constexpr float ChrSelectButtonY(int32_t i) { return i < 5 ? 260.0f : 430.0f; }
constexpr float kChrSelectButtonW = 112.0f, kChrSelectButtonH = 150.0f;
constexpr float kChrSelectDecideX = 512.0f, kChrSelectDecideY = 560.0f;
// The confirmation's answers below the decide button, which stays while they are asked (above the
// general bar's caption along the bottom).
constexpr float kChrSelectYesX = 380.0f, kChrSelectNoX = 644.0f, kChrSelectYesNoY = 650.0f;
constexpr float kChrSelectYesNoW = 200.0f, kChrSelectYesNoH = 64.0f;

// What each plate says (captions.h): the guest's boy and girl, the card modes' ten characters (the
// male types on the upper row, the female below), the decide, yes and no buttons and the data
// transfer notice, each on its own ground; a plate on kCaptionChosen once it was chosen (the
// guest's choice in clips 5 and 6, a character button selected or decided in clips 3-5, the
// decide and the answer pressed in clips 8 and 9), on kCaptionOff where it was not (the guest's
// other choice in clips 2 and 3, the buttons dimmed by the decision in clip 1, the answer not
// taken as it closes in clips 7, 3 and 1).
constexpr char kChrSelectBoyWords[] = "男の子", kChrSelectGirlWords[] = "女の子";
constexpr uint32_t kChrSelectMaleGround = 0xFF203060u, kChrSelectFemaleGround = 0xFF602040u;
constexpr float kChrSelectChoiceScale = 1.5f;
// Character button i's words: "男性１" to "男性５", "女性１" to "女性５".
std::string ChrSelectButtonWords(int32_t i);
constexpr char kChrSelectDecideWords[] = "決定", kChrSelectYesWords[] = "はい", kChrSelectNoWords[] = "いいえ";
// The decide's entrance (its clip 0, after a 20-frame start delay) stands on kCaptionOff for
// kChrSelectDecideInFrames: it ends as the 60 frames after a selection, in which the screen takes
// no decide, run out.
constexpr int32_t kChrSelectDecideInFrames = 41;
constexpr uint32_t kChrSelectDecideGround = 0xFF603000u, kChrSelectYesGround = 0xFF205030u,
                   kChrSelectNoGround = 0xFF602020u;
constexpr char kChrSelectTransferWords[] = "データを引き継ぎます";
constexpr uint32_t kChrSelectTransferGround = 0xFF404020u;
static_assert(CaptionGroundReads(kChrSelectMaleGround) && CaptionGroundReads(kChrSelectFemaleGround) &&
              CaptionGroundReads(kChrSelectDecideGround) && CaptionGroundReads(kChrSelectYesGround) &&
              CaptionGroundReads(kChrSelectNoGround) && CaptionGroundReads(kChrSelectTransferGround));

// The character TVs' words (their sprites are the widgets', widgetsdata.h), at kChrSelectTvScale on
// kChrSelectTvGround: the guest's asks for a touch on one of the two; the card modes' says what to
// do by its clips: choose (0, 1), touch the decide (2, 3 and the reselection's 7), the question
// of the confirmation (4, 5), decided (6); its switch-off (8, 9) shows no words.
constexpr char kChrSelectGuestTvWords[] = "どちらかにタッチ";
constexpr char kChrSelectChooseWords[] = "キャラを選んでね", kChrSelectTouchDecideWords[] = "決定にタッチ",
               kChrSelectConfirmWords[] = "これでいい？", kChrSelectDecidedWords[] = "決定！";
constexpr uint32_t kChrSelectTvGround = 0xFF303040u;
constexpr float kChrSelectTvX = 860.0f, kChrSelectTvY = 300.0f, kChrSelectTvW = 200.0f, kChrSelectTvH = 160.0f;
constexpr float kChrSelectTvScale = 0.7f;
static_assert(CaptionGroundReads(kChrSelectTvGround));
// The TVs' captions by clip, for the widgets' banks.
void AddChrSelectTvCaptions(QuizBankOptions* o);

void AddChrSelectBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});
// "chrselect/v2_chrselectnoic" ("otokonoko", "onnanoko"), "chrselect/v2_chrselect" ("ChrButton"
// 0-9 and 10 the decide button), "chrselect/v2_chrselect2" ("YesNoButton" 0 yes, 1 no).
std::vector<QuizPack::TouchGroup> ChrSelectTouchGroups();

} // namespace wzdev
