// entrydata.h -- the entry screens' development data: the mode select's sprites in "v2_select"
// (its buttons, decide circle, info panels, invitation and questions; the TV is the mode TV's,
// widgetsdata.h), the name and password entries' sheet "v2_nameentry" and the touch groups
// "modeselect/*" the entry screens hit-test
//
//   wzbank::Drive d; wzdev::AddWidgetBanks(&d); wzdev::AddEntryBanks(&d);   // v2_select whole
//   env.UseTouchAreas(wzdev::EntryTouchGroups());
#pragma once

#include <string>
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
// The password keypad's letter key (0-25, A-Z), delete, decide and cancel: where they are touched
// and where their pictures stand (the base's elements they are attached to: delete 24, decide 25,
// key b 26 + b; the screen prints a key's letter at its middle). Letter frame k (0-7: the password
// entry's six, the reissue's eight) above the keys, where the screen prints a mask for each letter.
EntryBox PassKeyBox(int32_t key);
EntryBox PassFrameBox(int32_t k);
// The keypad's panel says what it asks for (words of our own; the password entry's and the reissue's
// panel alike): its heading kPassHeadingTop pixels below its top, above the letter frames.
constexpr char kPassHeadingWords[] = "パスワード（英字）を入力してください";
constexpr EntryBox kPassBase = {512, 384, 900, 520};
constexpr int32_t kPassHeadingTop = 24;
constexpr float kPassHeadingScale = 1.0f;
constexpr uint32_t kPassHeadingGround = 0xFF203048u;
// The keys' plates (the name entry's and the keypad's "Wzv2_NameEntry_SmallButton"): their cell.
constexpr int32_t kEntryKeyCell = 0;
EntryBox PassDeleteBox();
EntryBox PassDecideBox();
EntryBox PassCancelBox();
// The name entry's keys (0-59: column k / 5, row k mod 5), page tags (0-4), kanji cells (0-49),
// change keys (0-2), birthday digits (0-9) and its buttons by their area names ("notes", "delete",
// "decide", "back", "scroll_u", "scroll_d", "yes", "no"): where they are touched and where their
// pictures stand (the bases' elements they are attached to, and the keys' characters at their
// middles). The name's frames (0-5) and the birthday's (0-7) show the characters typed.
EntryBox NameKeyBox(int32_t key);
EntryBox NameTagBox(int32_t tag);
EntryBox NameCellBox(int32_t cell);
EntryBox NameChangeBox(int32_t c);
EntryBox BirthKeyBox(int32_t digit);
EntryBox NameButtonBox(const char* name);
EntryBox NameFrameBox(int32_t k);
EntryBox BirthFrameBox(int32_t k);
// The bases: the keyboard's and the birthday's (the same place), the kanji list over the keys,
// the notes window and the confirmation (a light window: the question is printed black on it, at
// kNameQuestionY, its middle 32 pixels above its element).
constexpr EntryBox kNameBase = {512, 380, 940, 560};
constexpr EntryBox kNameKanjiBase = {512, 400, 820, 320};
constexpr EntryBox kNameWindow = {512, 380, 760, 340};
constexpr float kNameQuestionY = 330.0f;
// The kanji list's scroll bar runs from here to there (its knob drawn from the row's top).
constexpr float kNameScrollX = 870.0f, kNameScrollTop = 390.0f, kNameScrollBottom = 470.0f;
// What the pictures say: the page tags' labels (tag t), the change keys' (voiced, semi-voiced,
// small), the buttons' words, the notes window's text.
const char* NameTagWords(int32_t tag);
const char* NameChangeWords(int32_t c);
constexpr char kNameDecideWords[] = "決定", kNameDeleteWords[] = "削除", kNameNotesWords[] = "注意事項";
constexpr char kNameYesWords[] = "はい", kNameNoWords[] = "いいえ", kNameBackWords[] = "戻る";
// The notes window is the same on the name's keyboard and on the birthday's keypad (the screen opens
// it alike from both), so its note speaks of both (words of our own).
constexpr char kNameNotesText[] = "名前は全角６文字まで　誕生日は西暦・月・日の数字８けた";
// The birthday's keypad says what it asks for: its heading above the digits' frames (the birthday
// base's element kBirthHeadingElement, a plate of its words).
constexpr char kBirthHeadingWords[] = "誕生日を入力してください（西暦・月・日）";
constexpr int32_t kBirthHeadingElement = 48;
constexpr float kBirthHeadingY = 145.0f, kBirthHeadingW = 720.0f, kBirthHeadingH = 48.0f;
constexpr uint32_t kBirthHeadingGround = 0xFF203048u;

// The mode select's info panels (above the buttons, left of the TV): the limited match's in a cell
// of its own; the special challenge's with its picture (256 x 80) and its text below it. The special
// genre's question base with the challenge's picture (411 x 130) in its upper half.
constexpr EntryBox kModeSelectInfo = {600, 130, 360, 220};
constexpr int32_t kGenteiInfoCell = 3;
// The limited match's panel: its words in its middle on its ground, its figures (the screen's cell
// clips 3-11: elements 1-9) each on a plate of its own with its unit (words of our own, the panel's
// picture carries them): the start's month, day, hour and minutes below the words ("1月" "1日"
// "7時" "00分から"), the end's below them ("...まで"), the least league that may play above the
// words ("0リーグ～").
constexpr char kGenteiInfoWords[] = "期間限定マッチ";
constexpr uint32_t kGenteiInfoGround = 0xFF602020u, kGenteiNumberGround = 0xFF102848u;
constexpr int32_t kGenteiNumberW = 88, kGenteiNumberH = 28;
constexpr float kGenteiNumberScale = 0.5f;
constexpr const char* kGenteiNumberFormats[9] = {"%d月", "%d日", "%d時",       "%02d分から", "%d月",
                                                 "%d日", "%d時", "%02d分まで", "%dリーグ～"};
float GenteiNumberX(int32_t element);
float GenteiNumberY(int32_t element);

// The event invitation (a panel over the middle, whose texts the screen prints from its top down)
// and its yes button, on the invitation's element 52 where it is touched, with its words.
constexpr EntryBox kModeSelectInvitation = {512, 340, 600, 300};
constexpr EntryBox kModeSelectInvitationYes = {512, 455, 160, 60};
constexpr char kModeSelectInvitationYesWords[] = "はい";
constexpr uint32_t kModeSelectInvitationYesGround = 0xFF205030u;

// The mode buttons' words and their grounds when on; off they stand on kCaptionOff, chosen on
// kCaptionChosen (captions.h). The decide circle likewise.
const char* ModeSelectWords(int32_t mode);
uint32_t ModeSelectGround(int32_t mode);
// A mode the screen does not offer (its off clips: 2 coming in, 5 resting, 3 leaving) says why
// after its name, smaller: its conditions (network, entry rights, the events) are not met (words of
// our own: the off clips' picture says it, and a touch on it only sounds).
std::string ModeSelectLockedWords(int32_t mode);
constexpr char kModeSelectLockedReason[] = "（条件未達）";
constexpr float kModeSelectLockedScale = 0.5f;
// The event's note below its button (the screen shows it while the event is open but the player may
// not enter it; it stands 98 pixels lower than its place), with its words (ours) at that size.
constexpr EntryBox kModeSelectEventNote = {470, 560, 240, 24};
constexpr char kModeSelectEventNoteWords[] = "イベントに参加できません";
constexpr uint32_t kModeSelectEventNoteGround = 0xFF204020u;
static_assert(CaptionGroundReads(kModeSelectEventNoteGround));
constexpr char kModeSelectDecideWords[] = "決定";
constexpr uint32_t kModeSelectDecideGround = 0xFF603000u;
constexpr float kModeSelectDecideScale = 1.25f;
constexpr float kChallengeTextX = 600.0f, kChallengeTextY = 200.0f;
constexpr float kChallengePictureX = 600.0f, kChallengePictureY = 100.0f;
constexpr EntryBox kSpGenreBase = {512, 320, 600, 200};
// Its no (left) and yes (right) buttons' cells; the trial question's versus (left) and trial (right).
constexpr int32_t kSpGenreNoCell = 5, kSpGenreYesCell = 6, kTrialVersusCell = 5, kTrialTryCell = 6;
// The trial question's words: its question, and its buttons' on their own grounds (chosen, clip 8
// on, on kCaptionChosen).
constexpr char kTrialQuestionWords[] = "ＣＯＭとおためし対戦しますか？";
constexpr char kTrialVersusWords[] = "対人戦", kTrialTryWords[] = "おためし";
constexpr uint32_t kTrialQuestionGround = 0xFF504010u, kTrialVersusGround = 0xFF603010u, kTrialTryGround = 0xFF402060u;
constexpr float kSpGenrePictureX = 512.0f, kSpGenrePictureY = 300.0f;

// The item get's panel ("ItemGet_Base", 760 x 400 at (512, 420)) and what its screens print on it,
// at screen places: a prize's picture (element 9, whose alpha the texts fade with) and name (10),
// the ranking costume's text (element 11: printed from 280 left of it) and note (15).
constexpr float kItemGetPictureX = 260.0f, kItemGetPictureY = 400.0f, kItemGetNameY = 540.0f;
constexpr float kItemGetTextX = 680.0f, kItemGetTextY = 300.0f;
constexpr float kItemGetNoteX = 400.0f, kItemGetNoteY = 590.0f;
// The ranking costume's pair of pictures (elements 18 and 20; the mark of a costume lost stands on
// 20) with their names below them (19 and 21), at the pictures' height and the name's line.
constexpr float kItemGetPairLeftX = 320.0f, kItemGetPairRightX = 704.0f;

void AddEntryBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});
std::vector<QuizPack::TouchGroup> EntryTouchGroups();

} // namespace wzdev
