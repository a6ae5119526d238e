// nameentry.cpp -- the name entry and its birthday page
//
// [SECTION] tables: the sprites' parents and elements, the sounds
// [SECTION] construction and layout
// [SECTION] the states
// [SECTION] name editing and the keys
// [SECTION] the kanji list
// [SECTION] the birthday
// [SECTION] touches, timer, sprites
// [SECTION] opening and closing the parts
// [SECTION] draw
#include "screens/entry/nameentry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/namecheck.h"
#include "app/misc/text.h"
#include "devices/touchpanel.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryscreens.h"

namespace {

// ---- [SECTION] tables

constexpr char kBank[] = "v2_nameentry";
// One chart and one texture serve all the sprites of the screen. LoadLayout varies only the
// animation path and the priority.
constexpr char kChart[] = "v2_nameentry/PXC/Wzv2_NameEntry";
constexpr char kTexture[] = "v2_nameentry/TEX/Wzv2_NameEntry";
constexpr int32_t kLayer = 61;
constexpr int32_t kBase = 5000;
constexpr int32_t kDialogPriority = 3000;
// The element inside a key, cell or digit button at which Draw prints that button's character.
constexpr int32_t kLabelElement = 8;
constexpr int32_t kNameGlyphElement = 114; // the name base's element of character k: 114 + k
constexpr int32_t kBirthGlyphElement = 27; // the birthday base's element of digit k
constexpr int32_t kBarTop = 84, kBarBottom = 85;
// Frames a scroll button must be held before the list repeats its step, then the frames between
// the repeats that follow (ScrollTouch).
constexpr float kRepeatFirst = 40.0f, kRepeatNext = 8.0f;

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0);
}
constexpr char kTouchSe[] = "se/19_Sentaku_Touch.adx";
constexpr char kDecideSe[] = "se/20_Kettei.adx";
constexpr char kCancelSe[] = "se/Cancel.adx";

void SendBar(int32_t part, int32_t command, int32_t value)
{
    const GeneralBarParam p(value);
    GeneralBar_SendCommand(part, command, &p);
}

void Play(CSprite& s, int32_t clip, int32_t next) { s.PlayFromStart(clip, next); }
// A part that isn't showing is left alone, so the closing methods can be called for pages that
// were never opened, as NameDone does with the notes and the kanji list.
void PlayOut(CSprite& s)
{
    if (s.IsVisible()) {
        Play(s, 1, -1);
    }
}
// A resting clip; behind a press (clip 3) it is queued.
void Rest(CSprite& s, int32_t clip)
{
    // Cutting a running press would lose its animation, so the resting clip is set to follow it
    // and to loop. A hidden sprite, even one left at clip 3, has its clip set directly.
    if (s.GetClip() == 3 && s.IsVisible()) {
        s.SetNextClip(clip);
        s.SetNextClipLoop(1);
        return;
    }
    s.SetClip(clip);
    s.SetLoop(1);
}
// Evaluated once at a clip's frame, shown or not (a label or a colour that the next clips keep).
void Bake(CSprite& s, int32_t clip, float frame) { WzMisc::DrawSpriteCellF(&s, clip, frame); }

// The name base's element of key k (column k / 5, row k mod 5).
int32_t KeyElement(int32_t k)
{
    // The first six columns and the later ones interleave in steps of 11. Key 27 (column 5, row 2)
    // gives 41 + 55 + 2 = 98; key 30 (column 6, row 0) gives 46, right behind column 0's 41 to 45.
    const int32_t column = k / 5, row = k % 5;
    return (column < 6 ? 41 + 11 * column : 46 + 11 * (column - 6)) + row;
}
// The column parity of a key: its first clip-6 frame.
int32_t KeyParity(int32_t k)
{
    // The alternation shifts by one from column 6 on: columns 0 to 5 give 0 1 0 1 0 1, then column
    // 6 gives 1 again and column 7 gives 0.
    const int32_t column = k / 5;
    return column < 6 ? column % 2 : (column + 1) % 2;
}
// Ten cells a row, with rows 11 elements apart: cell 0 is 27, cell 10 is 38 and cell 49 is 27 + 44
// + 9 = 80.
int32_t CellElement(int32_t i) { return 27 + 11 * (i / 10) + i % 10; }
// Digits 1 to 9 sit at elements 35 to 43 and 0 comes after the 9, at 44.
int32_t DigitKeyElement(int32_t d) { return d == 0 ? 44 : 34 + d; }

// Century years need a division by 400: 2000 is a leap year, 1900 isn't.
bool IsLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

} // namespace

// ---- [SECTION] construction and layout

CV2Nameentry::CV2Nameentry(PnTask* parent, int32_t kind) : CScreenTask(parent), m_iKind(kind < 0 || kind > 4 ? 0 : kind)
{
    TouchArea_Init(&m_Touch);
    // Taken for the life of the screen; the destructor gives the same group back.
    Game_AddRefAssetGroup(1);
    LoadKeyboard(NAMEENTRY_INI);
    CConfigMgr::StartNameEntryTimer(); // the character select ends the measurement
}

CV2Nameentry::~CV2Nameentry()
{
    Game_ReleaseAssetGroup(1);
    SendBar(1, GENERALBAR_CHANGE, -1);
    SendBar(2, GENERALBAR_CHANGE, -1);
    // The open dialog lives in m_Dialog, a member of this object, so it has to be closed before
    // the object's memory goes.
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        m_pDialog = nullptr;
    }
    TouchArea_Destroy(&m_Touch);
}

// Runs once, from the first Update that finds the bank loaded. Each sprite is posed at the start
// of clip 2, evaluated and hidden; the opening methods bring the parts up later by playing their
// clips.
void CV2Nameentry::LoadLayout()
{
    const auto setup = [](CSprite& s, const char* anim, int32_t priority) {
        char path[96];
        snprintf(path, sizeof path, "v2_nameentry/PXA/%s", anim);
        s.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(path), DataBankMgr_GetTex(kTexture), 1, 1.0f, priority);
        s.SetClip(2);
        s.SetFrame(0.0f);
        // The pose is worked out even while hidden, since LayoutKanjiList reads element positions
        // of the kanji base before that base has been played for the first time.
        s.Evaluate(0);
        s.SetVisible(0);
    };
    setup(m_Sprites[NAMEBASE], "Wzv2_NameEntry_NameBase", kBase);
    for (int32_t i = 0; i < 5; ++i) {
        setup(m_Sprites[TAG0 + i], "Wzv2_NameEntry_TagButton", kBase - 2);
    }
    for (int32_t k = 0; k < NAMEENTRY_KEYS; ++k) {
        setup(m_Sprites[KEY0 + k], "Wzv2_NameEntry_SmallButton", kBase - 2);
    }
    setup(m_Sprites[DEL], "Wzv2_NameEntry_DelButton", kBase - 2);
    setup(m_Sprites[DECIDE], "Wzv2_NameEntry_DecideButton", kBase - 2);
    setup(m_Sprites[NOTES], "Wzv2_NameEntry_NotesButton", kBase - 2);
    for (int32_t i = 0; i < 3; ++i) {
        setup(m_Sprites[CHANGE0 + i], "Wzv2_NameEntry_VcmButton", kBase - 2);
    }
    // A lower priority is drawn in front. Keyboard parts are at 4998 with their text at 4996, so
    // the kanji list, from 4990 down to 4984, covers them, and the windows at 4980 and 4978 cover
    // the list.
    const int32_t kanji = kBase - 10;
    setup(m_Sprites[KANJIBASE], "Wzv2_nameEntry_KanjiBase", kanji);
    for (int32_t i = 0; i < 50; ++i) {
        setup(m_Sprites[CELL0 + i], "Wzv2_NameEntry_SmallButton", kanji - 2);
    }
    setup(m_Sprites[BACK], "Wzv2_NameEntry_BackButton", kanji - 2);
    setup(m_Sprites[KNOB], "Wzv2_NameEntry_ScrollBar", kanji - 4);
    setup(m_Sprites[SCROLL_U], "Wzv2_NameEntry_ScrollButton_U", kanji - 2);
    setup(m_Sprites[SCROLL_D], "Wzv2_NameEntry_ScrollButton_L", kanji - 6);
    for (int32_t i = 0; i < 6; ++i) {
        setup(m_Sprites[FRAME0 + i], "Wzv2_NameEntry_NameWaku", kBase - 2);
    }
    setup(m_Sprites[BIRTHBASE], "Wzv2_NameEntry_BirthBase", kBase);
    for (int32_t i = 0; i < 8; ++i) {
        setup(m_Sprites[BFRAME0 + i], "Wzv2_NameEntry_NameWaku", kBase - 2);
    }
    for (int32_t d = 0; d < 10; ++d) {
        setup(m_Sprites[BKEY0 + d], "Wzv2_NameEntry_SmallButton", kBase - 2);
    }
    setup(m_Sprites[BDEL], "Wzv2_NameEntry_DelButton", kBase - 2);
    setup(m_Sprites[BDECIDE], "Wzv2_NameEntry_DecideButton", kBase - 2);
    setup(m_Sprites[BNOTES], "Wzv2_NameEntry_NotesButton", kBase - 2);
    setup(m_Sprites[NOTESWIN], "Wzv2_NameEntry_DialogWindow1", kBase - 20);
    setup(m_Sprites[NOTESYES], "Wzv2_NameEntry_Yes", kBase - 22);
    setup(m_Sprites[CONFWIN], "Wzv2_NameEntry_DialogWindow2", kBase - 20);
    setup(m_Sprites[CONFYES], "Wzv2_NameEntry_Yes", kBase - 22);
    setup(m_Sprites[CONFNO], "Wzv2_NameEntry_No", kBase - 22);
    // Attached after all the setups, as the links are made between sprites that are already set
    // up.
    AttachParts();
    // Set last: until then Update doesn't step the states and Draw draws nothing.
    m_bLoaded = 1;
}

// Each part follows its element of its base wherever the base is drawn (the texts printed at the
// parts' elements too, Draw).
void CV2Nameentry::AttachParts()
{
    const auto attach = [this](int32_t child, int32_t parent, int32_t element) {
        m_Sprites[child].AttachTo(&m_Sprites[parent], element);
    };
    for (int32_t i = 0; i < 5; ++i) {
        attach(TAG0 + i, NAMEBASE, 106 + i);
    }
    for (int32_t k = 0; k < NAMEENTRY_KEYS; ++k) {
        attach(KEY0 + k, NAMEBASE, KeyElement(k));
    }
    attach(DEL, NAMEBASE, 112);
    attach(DECIDE, NAMEBASE, 113);
    attach(NOTES, NAMEBASE, 111);
    for (int32_t i = 0; i < 3; ++i) {
        attach(CHANGE0 + i, NAMEBASE, 120 + i);
    }
    for (int32_t i = 0; i < 6; ++i) {
        attach(FRAME0 + i, NAMEBASE, 114 + i);
    }
    for (int32_t i = 0; i < 50; ++i) {
        attach(CELL0 + i, KANJIBASE, CellElement(i));
    }
    attach(BACK, KANJIBASE, 81);
    // The scroll knob has no attachment here. Draw moves it with a matrix taken from m_Rects for
    // the current row.
    attach(SCROLL_U, KANJIBASE, 82);
    attach(SCROLL_D, KANJIBASE, 83);
    for (int32_t i = 0; i < 8; ++i) {
        attach(BFRAME0 + i, BIRTHBASE, 27 + i);
    }
    for (int32_t d = 0; d < 10; ++d) {
        attach(BKEY0 + d, BIRTHBASE, DigitKeyElement(d));
    }
    attach(BDEL, BIRTHBASE, 46);
    attach(BDECIDE, BIRTHBASE, 47);
    attach(BNOTES, BIRTHBASE, 45);
    attach(NOTESYES, NOTESWIN, 23);
    attach(CONFYES, CONFWIN, 22);
    attach(CONFNO, CONFWIN, 23);
}

// ---- [SECTION] the states

void CV2Nameentry::Update()
{
    // Nothing runs until the resources are in. The frame that builds the layout also returns
    // early, so the states start a frame later.
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (!m_bLoaded) {
        LoadLayout();
        return;
    }
    // The states step first, then the touches may move them, and the sprites and the dialog come
    // last. A step therefore sees the dialog's result from the frame before.
    Step();
    UpdateTouch();
    UpdateSprites();
}

void CV2Nameentry::OpenDialog(int32_t kind, int32_t number, const char* text)
{
    // There is room for one dialog, in m_Dialog, so one that is still open is closed before its
    // storage is overwritten.
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
    }
    m_Dialog = CSysDialog{};
    m_pDialog = &m_Dialog;
    SysDialog_Open(m_pDialog, kind, number, kDialogPriority, text, 0);
}

void CV2Nameentry::SetTouch(int32_t mode)
{
    static const char* const kGroups[] = {nullptr,
                                          "modeselect/v2_nameentry",
                                          "modeselect/v2_nameentry1",
                                          "modeselect/v2_nameentry2",
                                          "modeselect/v2_nameentry4",
                                          "modeselect/v2_nameentry3",
                                          "modeselect/v2_nameentry5"};
    // The index into kGroups is the mode itself, so the list has to follow the order of the touch
    // modes. Mode 0 has no group: the last one stays set, and UpdateTouch looks at no area while
    // the mode is NE_TOUCH_NONE.
    m_iTouchMode = mode;
    if (mode > 0 && mode <= NE_TOUCH_CONFIRM) {
        TouchArea_SetGroup(&m_Touch, kGroups[mode]);
    }
}

// ---- the states
//
// Each row: the frames the state holds (the state's clock counts after the step, before the touches:
// a step sees the frames counted up to the frame before; kNextFrame: on in the frame after the one it
// was entered in), the state after, what it does each frame (a wait for a dialog or the time, a
// branch) and as its frames end. The second explanation's touch moves its frames on. A touch that
// moves the state (UpdateTouch) enters it without what the state left does as its frames end.
// The states of 0 frames wait for a dialog to close or for the entry's time limit (m_fTimeLeft, the
// bar's count-down, which runs on over the notes, the confirmation and the refusal); the name's
// keys and decide move on from the touches.

const ScreenPhase<CV2Nameentry> CV2Nameentry::kPhases[] = {
    {NE_START, "start", kNextFrame, NE_NAME_OPEN, &CV2Nameentry::StartEntry},
    {NE_NAME_OPEN, "name open", kNextFrame, NE_EXPLAIN_OPEN, nullptr, nullptr, &CV2Nameentry::OpenNameEntry},
    {NE_EXPLAIN_OPEN, "explain open", kNextFrame, NE_EXPLAIN, nullptr, nullptr, &CV2Nameentry::OpenExplanation},
    {NE_EXPLAIN, "explain", 0.0f, NE_EXPLAIN2_WAIT, &CV2Nameentry::WaitDialog},
    {NE_EXPLAIN2_WAIT, "explain2 wait", kNextFrame, NE_EXPLAIN2_OPEN, nullptr},
    {NE_EXPLAIN2_OPEN, "explain2 open", kNextFrame, NE_EXPLAIN2, nullptr, nullptr,
     &CV2Nameentry::OpenSecondExplanation},
    {NE_EXPLAIN2, "explain2", 1014.0f, NE_EXPLAIN_DONE, &CV2Nameentry::SecondExplanation, nullptr,
     &CV2Nameentry::CloseSecondExplanation},
    {NE_EXPLAIN_DONE, "explain done", kNextFrame, NE_KEYBOARD_OPEN, nullptr},
    {NE_KEYBOARD_OPEN, "keyboard open", kNextFrame, NE_NAME, nullptr, nullptr, &CV2Nameentry::OpenKeyboard},
    {NE_NAME, "name", 0.0f, NE_NAME_DONE, &CV2Nameentry::UpdateTimer},
    {NE_NAME_DONE, "name done", 0.0f, NE_NAME_TAKEN, &CV2Nameentry::NameDone},
    {NE_NOTES_OPEN, "notes open", kNextFrame, NE_NOTES, nullptr, nullptr, &CV2Nameentry::OpenNotes},
    {NE_NOTES, "notes", 300.0f, NE_NOTES_CLOSE, &CV2Nameentry::UpdateTimer},
    {NE_NOTES_CLOSE, "notes close", 18.0f, NE_NOTES_CLOSED, nullptr},
    {NE_NOTES_CLOSED, "notes closed", 10.0f, NE_NAME, &CV2Nameentry::NotesClosed},
    {NE_CONFIRM_OPEN, "confirm open", kNextFrame, NE_CONFIRM, nullptr, nullptr, &CV2Nameentry::OpenConfirmStep},
    {NE_CONFIRM, "confirm", 0.0f, NE_CONFIRM_YES, &CV2Nameentry::ConfirmShown},
    {NE_CONFIRM_YES, "confirm yes", 18.0f, NE_CONFIRM_YES_CLOSE, nullptr},
    {NE_CONFIRM_YES_CLOSE, "confirm yes close", kNextFrame, NE_NAME_DONE, nullptr, nullptr, &CV2Nameentry::ConfirmYes},
    {NE_CONFIRM_NO, "confirm no", 18.0f, NE_CONFIRM_NO_CLOSE, nullptr},
    {NE_CONFIRM_NO_CLOSE, "confirm no close", kNextFrame, NE_NAME, nullptr, nullptr, &CV2Nameentry::ConfirmNo},
    {NE_REFUSED_OPEN, "refused open", kNextFrame, NE_REFUSED, nullptr, nullptr, &CV2Nameentry::OpenRefused},
    {NE_REFUSED, "refused", 0.0f, NE_REFUSED_CLOSED, &CV2Nameentry::RefusedShown},
    {NE_REFUSED_CLOSED, "refused closed", kNextFrame, NE_NAME, nullptr, nullptr, &CV2Nameentry::KeyboardTouch},
    {NE_NAME_TAKEN, "name taken", kNextFrame, NE_BIRTHDAY_START, &CV2Nameentry::NameTaken},
    {NE_BIRTHDAY_START, "birthday start", kNextFrame, NE_BIRTHDAY_OPEN, nullptr, nullptr, &CV2Nameentry::StartBirthday},
    {NE_BIRTHDAY_OPEN, "birthday open", kNextFrame, NE_BIRTHDAY, nullptr, nullptr, &CV2Nameentry::OpenBirthdayStep},
    {NE_BIRTHDAY, "birthday", 0.0f, NE_BIRTHDAY_DONE, &CV2Nameentry::BirthdayStep},
    {NE_BIRTHDAY_DONE, "birthday done", 10.0f, NE_END, nullptr, nullptr, &CV2Nameentry::BirthdayDone},
    {NE_BIRTHDAY_CONFIRM_OPEN, "birthday confirm open", kNextFrame, NE_BIRTHDAY_CONFIRM, nullptr, nullptr,
     &CV2Nameentry::OpenBirthdayConfirm},
    {NE_BIRTHDAY_CONFIRM, "birthday confirm", 0.0f, NE_BIRTHDAY_ANSWER, &CV2Nameentry::WaitDialog},
    {NE_BIRTHDAY_ANSWER, "birthday answer", kNextFrame, NE_BIRTHDAY_DONE, &CV2Nameentry::BirthdayAnswer},
    {NE_BIRTHDAY_TIMEOUT_OPEN, "birthday timeout open", kNextFrame, NE_BIRTHDAY_TIMEOUT, nullptr, nullptr,
     &CV2Nameentry::OpenBirthdayTimeout},
    {NE_BIRTHDAY_TIMEOUT, "birthday timeout", 0.0f, NE_BIRTHDAY_TIMEOUT_CLOSED, &CV2Nameentry::WaitDialog},
    {NE_BIRTHDAY_TIMEOUT_CLOSED, "birthday timeout closed", kNextFrame, NE_BIRTHDAY_DONE, nullptr},
    {NE_END, "end", 20.0f, NE_END, &CV2Nameentry::EndEntry},
};

// The birthday's entries go to the birthday at once.
void CV2Nameentry::StartEntry()
{
    // Kinds 2 and 4 never pass through OpenNameEntry or OpenKeyboard. StartBirthday gives them
    // their own time limit and bars.
    if (RowOver() && (m_iKind == 2 || m_iKind == 4)) {
        ChangePhase(kPhases, NE_BIRTHDAY_START);
    }
}

void CV2Nameentry::OpenNameEntry()
{
    // The limit is set here but doesn't run down during the explanations, as their rows never call
    // UpdateTimer. It starts to count in NE_NAME.
    m_fTimeLeft = NAMEENTRY_NAME_FRAMES;
    SendBar(1, GENERALBAR_OPEN, 102);
    SendBar(2, GENERALBAR_OPEN, 180);
    // OpenKeyboard, some rows later, reads m_KeyOn to choose between an opening clip and a still
    // key, so the flags have to be filled before it.
    RefreshKeys(0);
}

void CV2Nameentry::OpenExplanation()
{
    PlayVoice("system_mirk/mirk_000000000.adx", 1299);
    OpenDialog(1, 8);
}

void CV2Nameentry::WaitDialog()
{
    // Used by rows of 0 frames, which have no end of their own: the close of the dialog is what
    // moves them to the state named in their row.
    if (DialogGone()) {
        GoOn();
    }
}

void CV2Nameentry::OpenSecondExplanation() { OpenDialog(1, 9); }

void CV2Nameentry::SecondExplanation()
{
    const float t = m_Phase.Frames();
    // The second explanation goes 15 frames after a touch (counted from 19 frames on), or
    // after 1014 frames (its row's).
    if (m_pDialog != nullptr && t > 19.0f && t < 999.0f && TouchPanel_IsTrigger()) {
        // A touch starts the closing and moves the clock to 999, which leaves 15 of the row's 1014
        // frames for the closing animation. At t = 200 it adds 799. From then on t < 999 fails, so
        // a second touch can't put the clock back.
        SysDialog_StartClose(m_pDialog);
        m_Phase.Add(999.0f - t);
    }
    // A dialog that closes by itself also ends the state, without waiting for the row's frames.
    WaitDialog();
}

// Its frames over with the dialog still open: closed at once.
void CV2Nameentry::CloseSecondExplanation()
{
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        m_pDialog = nullptr;
    }
}

void CV2Nameentry::NameDone()
{
    // Entered after a yes and when the time runs out. In the second case DecideName may have
    // opened a dialog about the default name, and the pages stay up until it is gone.
    if (NextFrame() && DialogGone()) {
        CloseNotes();
        CloseKanjiList();
        CloseKeyboard();
        // The name is handed to the game at this point and not before, so deletions, refusals and
        // a no never reach it.
        Game_SetMyName(m_cName);
        GoOn();
    }
}

void CV2Nameentry::NotesClosed()
{
    // The name page and the birthday page share the notes. The table's next state is NE_NAME, so
    // the saved state is entered by hand, and the touch mode is chosen to match it.
    if (RowOver()) {
        CloseNotes();
        ChangePhase(kPhases, m_iSavedState);
        if (m_iSavedState == NE_BIRTHDAY) {
            SetTouch(NE_TOUCH_BIRTHDAY);
        } else {
            KeyboardTouch();
        }
    }
}

void CV2Nameentry::OpenConfirmStep()
{
    PlayVoice("system_mirk/mirk_000000002.adx", 1300);
    OpenConfirm();
}

void CV2Nameentry::ConfirmShown()
{
    UpdateTimer();
    // Time running out counts as a yes: the row's next state is NE_CONFIRM_YES. UpdateTimer itself
    // doesn't decide anything in this state.
    if (m_Phase.Phase() == NE_CONFIRM && m_fTimeLeft < 0.0f) {
        GoOn();
    }
}

void CV2Nameentry::ConfirmYes() { CloseConfirm(1); }

void CV2Nameentry::ConfirmNo() { CloseConfirm(0); }

void CV2Nameentry::OpenRefused()
{
    // The keys stay off while the dialog is up; the end of NE_REFUSED_CLOSED turns them on again.
    OpenDialog(2, 8);
    SetTouch(NE_TOUCH_NONE);
}

void CV2Nameentry::RefusedShown()
{
    // The clock goes on behind the refusal, but the state ends with the dialog, not with the time.
    // If the limit passed meanwhile, the next UpdateTimer in NE_NAME finds it and decides.
    UpdateTimer();
    if (m_Phase.Phase() == NE_REFUSED && DialogGone()) {
        GoOn();
    }
}

// Only the card's entries of a new card and of a version 1 card go on to the birthday.
void CV2Nameentry::NameTaken()
{
    // Kinds 2 and 4 have skipped the name, so of those that get here it is kind 1 that goes to the
    // end without a birthday.
    if (RowOver() && m_iKind != 0 && m_iKind != 3) {
        ChangePhase(kPhases, NE_END);
    }
}

void CV2Nameentry::StartBirthday()
{
    // The birthday gets a fresh limit; whatever was left from the name is dropped.
    m_fTimeLeft = NAMEENTRY_BIRTHDAY_FRAMES;
    SendBar(1, GENERALBAR_OPEN, 110);
    SendBar(2, GENERALBAR_OPEN, 60);
    // Fills m_DigitOn for OpenBirthday, which runs a row later and shows the digits according to
    // it.
    RefreshKeys(2);
}

void CV2Nameentry::OpenBirthdayStep()
{
    PlayVoice("system_mirk/mirk_100000009.adx", 1375);
    OpenBirthday();
}

void CV2Nameentry::BirthdayStep()
{
    // The typed digits aren't touched when time runs out. StoreBirthday sees the negative time and
    // stores zeros in their place.
    UpdateTimer();
    if (m_Phase.Phase() == NE_BIRTHDAY && m_fTimeLeft < 0.0f) {
        DecideAnimation(BDECIDE);
        SetTouch(NE_TOUCH_NONE);
        ChangePhase(kPhases, NE_BIRTHDAY_TIMEOUT_OPEN);
    }
}

void CV2Nameentry::BirthdayDone()
{
    CloseNotes();
    CloseBirthday();
    StoreBirthday();
}

void CV2Nameentry::OpenBirthdayConfirm()
{
    PlayVoice("system_mirk/mirk_000000002.adx", 1300);
    // The question names the date it asks about (its message's %s, where the message has one).
    char date[64];
    // The text is built in a local buffer of 64 bytes, which holds the 16 bytes of full-width
    // digits and the three unit characters.
    NameEntry_FormatBirthday(m_cBirth, date, sizeof date);
    OpenDialog(1, 6, date);
}

void CV2Nameentry::BirthdayAnswer()
{
    // As the screen has it: the second answer keeps the digits for editing, anything else
    // stores them.
    if (RowOver() && m_iDialogResult == 2) {
        SetTouch(NE_TOUCH_BIRTHDAY);
        ChangePhase(kPhases, NE_BIRTHDAY);
    }
}

void CV2Nameentry::OpenBirthdayTimeout() { OpenDialog(2, 65); }

void CV2Nameentry::EndEntry()
{
    // NE_END names itself as the next state, so it is the sequence chosen here that leads out of
    // the screen, after the 20 frames in which the parts can play out.
    if (RowOver()) {
        NextSequence();
    }
}

void CV2Nameentry::Step() { RunRows(kPhases); }

void CV2Nameentry::NextSequence()
{
    // The kind tells where the entry was started from and so where it returns. Kind 0 serves
    // several sequences and looks at the current one as well; the default is kind 4, because the
    // constructor turns anything outside 0 to 4 into 0.
    switch (m_iKind) {
    case 0: {
        const int32_t s = Game_GetSequence();
        Game_SetNextSequence(s == GAMESEQ_MCNAMEENTRY     ? GAMESEQ_MCCHRSELECT
                             : s == GAMESEQ_PASSNAMEENTRY ? GAMESEQ_PASSCHRSELECT
                                                          : GAMESEQ_CARDCHRSELECT);
        break;
    }
    case 1: Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_EXITGAME); break;
    case 2: Game_SetNextSequence(GAMESEQ_CARDCHRSELECT); break;
    case 3: Game_SetNextSequence(GAMESEQ_VER1CONV_CHAR); break;
    default: Game_SetNextSequence(GAMESEQ_VER2CONV_CHAR); break;
    }
}

// ---- [SECTION] name editing and the keys

int32_t CV2Nameentry::NameLength() const { return (int32_t(std::strlen(m_cName)) + 1) / 2; }

void CV2Nameentry::AddChar(const char* c)
{
    // The cursor stops at 5, the sixth place, so this stops nothing in normal typing and guards
    // the index.
    if (m_iCursor > 5) {
        return;
    }
    DebugLog("[CV2Nameentry] m_iIndex%d", m_iCursor);
    // The first five characters stay; the new one follows (a seventh replaces the sixth).
    const size_t keep = std::min<size_t>(std::strlen(m_cName), size_t(2 * std::min(m_iCursor, 5)));
    char name[32] = {};
    std::memcpy(name, m_cName, keep);
    std::memcpy(name + keep, c, 2);
    // The whole array is copied from the zeroed buffer, which ends the string and clears what was
    // behind it. m_cName therefore must not be larger than the 32 bytes of the buffer.
    std::memcpy(m_cName, name, sizeof m_cName);
    DebugLog("[CV2Nameentry] m_cName%s", m_cName);
    // Cursor 5 stands for both five and six characters. DeleteChar tells them apart by the length
    // of the string.
    SetNameCursor(m_iCursor < 5 ? m_iCursor + 1 : 5);
}

void CV2Nameentry::DeleteChar()
{
    if (m_iCursor == 0) {
        return;
    }
    int32_t n = m_iCursor;
    // A full name (12 bytes) has its cursor on the sixth character, so n stays 5, the cut is at
    // byte 10 and the cursor doesn't move. With five characters (10 bytes) n becomes 4, the cut is
    // at byte 8 and the cursor steps back.
    if (std::strlen(m_cName) < 12) {
        --n;
    }
    m_cName[2 * n] = '\0';
    SetNameCursor(n);
}

void CV2Nameentry::ChangeLastChar(int32_t c)
{
    // A variant belongs to the key typed last. The key is forgotten (-1) after a delete, a page
    // change or the opening of a kanji group, and then there is nothing to change.
    if (m_iCursor == 0 || m_iLastKey < 0) {
        return;
    }
    DebugLog("[CV2Nameentry]ChangeKana m_iIndex%d", m_iCursor);
    char variant[3];
    // The variant tables alternate by page, two for each button: button 1 on page 1 asks for table
    // 3. A key without a variant there leaves the name as it is.
    if (!NameEntryKeyboard_Change(m_Keys, 2 * c + m_iPage, m_iLastKey, variant)) {
        return;
    }
    const size_t len = std::strlen(m_cName);
    if (len >= 2) {
        // The last pair of bytes is overwritten in place, so length and cursor stay the same.
        // m_iLastKey stays too, and another variant of the same key can follow.
        std::memcpy(m_cName + len - 2, variant, 2);
    }
    DebugLog("[CV2Nameentry] m_cName%s", m_cName);
}

// Moves the cursor and brings the six frames and the two buttons in line with it. It doesn't
// change the name, so callers edit m_cName first.
void CV2Nameentry::SetNameCursor(int32_t n)
{
    m_iCursor = n;
    for (int32_t i = 0; i < 6; ++i) {
        CSprite& f = m_Sprites[FRAME0 + i];
        f.SetClip(i == n ? 3 : 2);
        f.SetLoop(1);
    }
    // With nothing typed both buttons rest in their off clips. That is just the look:
    // KeyboardTouched tests the cursor again before it acts on them.
    Rest(m_Sprites[DECIDE], n >= 1 ? 2 : 4);
    Rest(m_Sprites[DEL], n >= 1 ? 2 : 5);
}

// Recomputes one set of flags and the matching looks: 0 the keys of the page, 1 the kanji cells, 2
// the digits, anything else the three variant buttons. The touch handlers go by these flags, so it
// has to run after each change of what they depend on.
void CV2Nameentry::RefreshKeys(int32_t what)
{
    switch (what) {
    case 0:
        for (int32_t k = 0; k < NAMEENTRY_KEYS; ++k) {
            m_KeyOn[k] = NameEntryKeyboard_KeyEnabled(m_Keys, m_iPage, k);
            CSprite& s = m_Sprites[KEY0 + k];
            // Frames 0 and 1 of clip 6 are the two alternating column looks, frame 2 the look of a
            // key that is off.
            Bake(s, 6, m_KeyOn[k] ? float(KeyParity(k)) : 2.0f);
            if (m_KeyOn[k]) {
                Rest(s, 2);
            } else {
                // A key that is off gets no resting clip, so it keeps the look just given to it.
                s.SetLoop(0);
            }
        }
        break;
    case 1:
        for (int32_t i = 0; i < 50; ++i) {
            char c[3];
            // The cell's place in the group's list, five rows of ten from row m_iRow on: with
            // m_iRow 3, cell 27 is in list row 5 and has index 57.
            const int32_t index = (m_iRow + i / 10) * 10 + i % 10;
            // Cells past the end of the group and cells holding the blank character are both off
            // and can't be typed.
            m_CellOn[i] =
                NameEntryKeyboard_Char(m_Keys.kanji[m_iGroup], index, c) && std::memcmp(c, NAMEENTRY_SPACE, 2) != 0 ? 1
                                                                                                                    : 0;
            // The stripe goes with the row of the list, not of the screen, so it moves with the
            // characters as they scroll. With m_iRow 1, cells 10 to 19 are list row 2 and take
            // frame 0.
            Bake(m_Sprites[CELL0 + i], 6, m_CellOn[i] ? float((i / 10 + m_iRow) % 2) : 2.0f);
        }
        break;
    case 2:
        for (int32_t d = 0; d < 10; ++d) {
            const int32_t year = [] {
                CNetTimeValue now;
                now.SetNow();
                return now.GetLocalTm().year;
            }();
            // Bit d of the mask stands for digit d. With all eight digits typed the cursor is
            // still 7, so the keys offer the days that could replace the last digit.
            m_DigitOn[d] = (NameEntry_BirthdayDigits(m_cBirth, m_iBirthCursor, year) >> d) & 1;
            Rest(m_Sprites[BKEY0 + d], m_DigitOn[d] ? 2 : 5);
        }
        break;
    default:
        for (int32_t c = 0; c < 3; ++c) {
            char v[3];
            // Variants exist for pages 0 and 1 and need a key to vary. The array v takes the
            // character but only the success is used.
            m_ChangeOn[c] =
                m_iLastKey >= 0 && m_iPage <= 1 && NameEntryKeyboard_Change(m_Keys, 2 * c + m_iPage, m_iLastKey, v) ? 1
                                                                                                                    : 0;
            Rest(m_Sprites[CHANGE0 + c], m_ChangeOn[c] ? 2 : 4);
        }
        break;
    }
}

void CV2Nameentry::SelectPage(int32_t t)
{
    PlaySe(kTouchSe, 21);
    // The base's looks for the pages start at frame 1, so page 0 is frame 1, the one OpenKeyboard
    // sets at the start.
    Bake(m_Sprites[NAMEBASE], 3, float(t + 1));
    for (int32_t i = 0; i < 5; ++i) {
        if (i == t) {
            Play(m_Sprites[TAG0 + i], 3, 4);
        } else {
            Rest(m_Sprites[TAG0 + i], 2);
        }
    }
    // Has to come before the refreshes, which read the page to look up the keys and the variants.
    m_iPage = t;
    KeyboardTouch();
    RefreshKeys(0);
    // The key's index has no meaning on the new page, so it is dropped before the variant buttons
    // are worked out, and they go off.
    m_iLastKey = -1;
    RefreshKeys(3);
}

void CV2Nameentry::DecideName()
{
    // With the time up there is no way back to editing: an empty or prohibited name is replaced by
    // the default one, a dialog tells which of the two it was, and the confirmation is skipped.
    // NameDone waits for that dialog.
    if (m_fTimeLeft < 0.0f) {
        const bool had = m_cName[0] != '\0';
        if (!had || WzMisc::CheckProhibitedWord(m_cName) != 0) {
            std::memset(m_cName, 0, sizeof m_cName);
            // The terminator comes from the memset before, since the copy takes the characters
            // alone.
            std::memcpy(m_cName, NAMEENTRY_DEFAULT_NAME, std::strlen(NAMEENTRY_DEFAULT_NAME));
            OpenDialog(2, had ? 9 : 10);
            m_iCursor = 4;
        }
        ChangePhase(kPhases, NE_NAME_DONE);
        return;
    }
    if (WzMisc::CheckProhibitedWord(m_cName) != 0) {
        // Deleting one by one also puts the frames and buttons back. Six characters take six
        // passes: the first leaves the cursor at 5, the others bring it down to 0.
        while (m_iCursor > 0) {
            DeleteChar();
        }
        ChangePhase(kPhases, NE_REFUSED_OPEN);
    } else {
        ChangePhase(kPhases, NE_CONFIRM_OPEN);
    }
}

// ---- [SECTION] the kanji list

void CV2Nameentry::OpenKanjiGroup(int32_t group)
{
    // The order matters: the row count and the first row feed the cell flags and the scroll
    // rectangles, and OpenKanjiList reads both the count and the flags.
    m_iGroup = group;
    m_iRow = 0;
    m_iRows = NameEntryKeyboard_KanjiRows(m_Keys, group);
    RefreshKeys(1);
    LayoutKanjiList();
    OpenKanjiList();
}

void CV2Nameentry::LayoutKanjiList()
{
    // The highest value m_iRow may take; ScrollKanji keeps to the same limit. It is below 1 for
    // short lists, which get no scroll bar.
    m_iLastPos = m_iRows - 4;
    DebugLog("%d,%d", m_iRows - 4, m_iRows);
    const SpriteElementValues* top = m_Sprites[KANJIBASE].GetElementValues(kBarTop);
    const SpriteElementValues* bottom = m_Sprites[KANJIBASE].GetElementValues(kBarBottom);
    const float x = top != nullptr ? top->x : 0.0f;
    const float y0 = top != nullptr ? top->y : 0.0f;
    const float height = (bottom != nullptr ? bottom->y : 0.0f) - y0;
    // One band for each scroll position, dividing the bar evenly. With m_iRows 10 the last
    // position is 6, which makes 7 bands of a seventh of the height.
    const float band = m_iLastPos >= 1 ? height / float(m_iLastPos + 1) : height;
    // The knob is five of these steps long. With m_iRows 10 a step is an eleventh of the bar, and
    // at position 6 the knob covers steps 6 to 11, so it ends exactly at the bottom.
    const float h = height / float(m_iRows + 1);
    // 64 positions each: the bands and the knob's rectangles (the rows are counted up to 67).
    for (int32_t i = 0; i < NAMEENTRY_SCROLL_POSITIONS; ++i) {
        // The second half of m_Rects holds the bands, which the dragging finger is compared with.
        // The first half holds the knob's rectangles, used to grab it and to draw it.
        float* b = m_Rects[NAMEENTRY_SCROLL_POSITIONS + i];
        b[0] = x - 20.0f;
        b[1] = y0 + float(i) * band;
        b[2] = x + 20.0f;
        b[3] = y0 + float(i + 1) * band;
        float* k = m_Rects[i];
        k[0] = x - 20.0f;
        k[1] = y0 + float(i) * h;
        k[2] = x + 20.0f;
        k[3] = y0 + float(i + 5) * h;
    }
}

// The parameter how is 0 for a row up, 1 for a row down and 2 for a jump to row. A step past
// either end or a jump outside the range leaves the row alone and makes no sound.
void CV2Nameentry::ScrollKanji(int32_t how, int32_t row)
{
    const int32_t old = m_iRow;
    if (how == 0 && m_iRow >= 1) {
        --m_iRow;
        // A button that is still in its press isn't started again by a repeat. After the press it
        // goes to clip 5, which lasts until ScrollTouch sees the release.
        if (m_Sprites[SCROLL_U].GetClip() != 3) {
            Play(m_Sprites[SCROLL_U], 3, 5);
        }
    } else if (how == 1 && m_iRow < m_iRows - 4) {
        ++m_iRow;
        if (m_Sprites[SCROLL_D].GetClip() != 3) {
            Play(m_Sprites[SCROLL_D], 3, 5);
        }
    } else if (how == 2 && row >= 0 && row <= m_iRows - 4) {
        m_iRow = row;
    }
    if (m_iRow != old) {
        PlaySe(kTouchSe, 21);
    }
    RefreshKeys(1);
}

// ---- [SECTION] the birthday

uint32_t NameEntry_BirthdayDigits(const char* typed, int32_t position, int32_t year)
{
    // Digits that haven't been typed yet read as -1. The function's result is a bit mask of the
    // digits allowed at the position, given those before it, so that an impossible date can't be
    // completed.
    const auto digit = [&](int32_t i) { return int32_t(std::strlen(typed)) > i ? typed[i] - '0' : -1; };
    const auto range = [](int32_t lo, int32_t hi) {
        uint32_t m = 0;
        // With lo above hi the mask stays empty; range(1, 2) gives binary 110.
        for (int32_t d = lo; d <= hi; ++d) {
            m |= 1u << d;
        }
        return m;
    };
    // Tens and units of the current year. They limit births in the 2000s to years before the
    // current one.
    const int32_t D = (year / 10) % 10, U = year % 10;
    switch (position) {
    case 0: return range(1, 2);
    // The year begins with 19 or 20, so the second digit has a single choice.
    case 1: return digit(0) == 1 ? range(9, 9) : digit(0) == 2 ? range(0, 0) : 0;
    case 2:
        if (digit(0) == 1) {
            return range(0, 9);
        }
        // In 2024 the tens may be 0 to 2. In 2020 no year of the 2020s is past yet, so they stop
        // at 1.
        return U != 0 ? range(0, D) : (D >= 1 ? range(0, D - 1) : 0);
    case 3:
        if (digit(0) == 1 || digit(2) != D) {
            return range(0, 9);
        }
        // Reached when the typed decade is the current one: in 2024, after 2 0 2, the units may be
        // 0 to 3, which makes 2023 the latest year.
        return U != 0 ? range(0, U - 1) : 0;
    case 4: return range(0, 1);
    // Months 01 to 09 after a 0, and 10 to 12 after a 1.
    case 5: return digit(4) == 0 ? range(1, 9) : range(0, 2);
    case 6: {
        const int32_t month = digit(4) * 10 + digit(5);
        // February has no day from 30 on, so a 3 isn't offered for its tens.
        return month == 2 ? range(0, 2) : range(0, 3);
    }
    case 7: {
        const int32_t month = digit(4) * 10 + digit(5);
        const int32_t tens = digit(6);
        const int32_t y = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
        if (month < 1 || month > 12) {
            return 0;
        }
        if (tens == 0) {
            // Day 00 is excluded.
            return range(1, 9);
        }
        if (month == 2) {
            // The full year is known by now: after 2000 02 2 the last digit may be 0 to 9, after
            // 1999 02 2 it ends at 8.
            return tens == 1 ? range(0, 9) : tens == 2 ? (IsLeapYear(y) ? range(0, 9) : range(0, 8)) : 0;
        }
        if (tens == 3) {
            // April, June, September and November allow day 30 alone, the others 30 and 31.
            return month == 4 || month == 6 || month == 9 || month == 11 ? range(0, 0) : range(0, 1);
        }
        return range(0, 9);
    }
    default: return 0;
    }
}

void CV2Nameentry::AddDigit(int32_t d)
{
    // Position 7 is the last. Typing there again overwrites the eighth digit, so a complete date
    // can be corrected without a delete.
    if (m_iBirthCursor > 7) {
        return;
    }
    DebugLog("[CV2Nameentry] m_iIndexBirth%d", m_iBirthCursor);
    m_cBirth[m_iBirthCursor] = char('0' + d);
    // The string is ended after each digit; behind the eighth this is byte 8, so m_cBirth needs
    // nine bytes.
    m_cBirth[m_iBirthCursor + 1] = '\0';
    DebugLog("[CV2Nameentry] m_cBirthday%s", m_cBirth);
    if (m_iBirthCursor == 7) {
        // Set before the cursor call, which reads the flag to light the decide button.
        m_bBirthComplete = 1;
        SetDigitCursor(7);
    } else {
        SetDigitCursor(m_iBirthCursor + 1);
    }
}

void CV2Nameentry::DeleteDigit()
{
    if (m_iBirthCursor == 0) {
        return;
    }
    m_bBirthComplete = 0;
    // With eight digits the cursor is on the last one, so that digit goes and the cursor stays at
    // 7. Otherwise it steps back: "1999" with the cursor at 4 becomes "199" with the cursor at 3.
    const int32_t n = std::strlen(m_cBirth) >= 8 ? 7 : m_iBirthCursor - 1;
    m_cBirth[n] = '\0';
    SetDigitCursor(n);
}

void CV2Nameentry::SetDigitCursor(int32_t n)
{
    m_iBirthCursor = n;
    for (int32_t i = 0; i < 8; ++i) {
        CSprite& f = m_Sprites[BFRAME0 + i];
        f.SetClip(i == n ? 3 : 2);
        f.SetLoop(1);
    }
    Rest(m_Sprites[BDECIDE], m_bBirthComplete ? 2 : 4);
    Rest(m_Sprites[BDEL], n >= 1 ? 2 : 5);
    // The digits allowed depend on the position and on what stands before it, so each move of the
    // cursor works them out again.
    RefreshKeys(2);
}

// The digits are widened first and then cut by bytes: 8 for the year, 4 for the month, 4 for the
// day. Typed text that is too short gives empty month or day parts, as the offsets 8 and 12 are
// used only when the string reaches them.
void NameEntry_FormatBirthday(const char* typed, char* out, size_t size)
{
    char wide[64];
    WzMisc::ToFullWidth(typed, wide, sizeof wide, 0);
    // Two bytes a full-width digit: yyyy, mm, dd.
    std::snprintf(out, size, "%.8s年%.4s月%.4s日", wide, std::strlen(wide) >= 8 ? wide + 8 : "",
                  std::strlen(wide) >= 12 ? wide + 12 : "");
}

void CV2Nameentry::DecideBirthday()
{
    // Touches stay off while the question is up; BirthdayAnswer turns them on again if the digits
    // are to be edited.
    SetTouch(NE_TOUCH_NONE);
    ChangePhase(kPhases, m_fTimeLeft < 0.0f ? NE_BIRTHDAY_TIMEOUT_OPEN : NE_BIRTHDAY_CONFIRM_OPEN);
}

void CV2Nameentry::StoreBirthday()
{
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr) {
        return;
    }
    PlayerStatus& st = me->m_ICCardData.m_PlayerStatus;
    int32_t y = 0, m = 0, d = 0;
    // Out of time means no birthday: all three values are stored as 0, even if some digits had
    // been typed.
    if (m_fTimeLeft >= 0.0f) {
        // The eight digits are read as one number and split: 19990131 gives 19990131 / 10000 =
        // 1999, 199901 % 100 = 1 and 19990131 % 100 = 31.
        const int32_t v = std::atoi(m_cBirth);
        y = v / 10000;
        m = (v / 100) % 100;
        d = v % 100;
    }
    st.Birth_Year = uint16_t(y);
    st.Birth_Month = uint8_t(m);
    st.Birth_Day = uint8_t(d);
    // The play is counted by age in this one sequence; the others store the date and count
    // nothing.
    if (Game_GetSequence() == GAMESEQ_NAMEENTRY) {
        CConfigMgr::SetCardPlayer(0, y);
        CConfigMgr::CountCardPlayByAge();
    }
    DebugLog("Birthday:%dy%dm%dd", y, m, d);
}

// ---- [SECTION] touches, timer, sprites

void CV2Nameentry::UpdateTimer()
{
    // Takes the frame's time off the limit, plays the countdown sounds, updates the bar and, on
    // the name page alone, decides when the time is up. The other states that call it test
    // m_fTimeLeft themselves or leave it for later.
    const float before = m_fTimeLeft;
    m_fTimeLeft -= FrameTimer_GetFrameDelta();
    // Whole seconds at 60 frames each, cut towards zero, so the value is 0 from 59 frames left
    // down to 59 frames over.
    const int32_t was = int32_t(before / 60.0f), now = int32_t(m_fTimeLeft / 60.0f);
    // Because of that rounding, passing zero doesn't change the second, so the last sound needs a
    // test of its own. It can be true once for each limit.
    if (m_fTimeLeft <= 0.0f && before > 0.0f) {
        PlaySe("se/count_down2.adx", 389);
    }
    // One sound as a new second begins: the first kind from 9 down to 3, the second from 2 to 0,
    // none above 9.
    if (now != was && now >= 0) {
        if (now >= 3 && now <= 9) {
            PlaySe("se/count_down1.adx", 388);
        } else if (now <= 2) {
            PlaySe("se/count_down2.adx", 389);
        }
    }
    SendBar(2, GENERALBAR_CHANGE, now);
    // If the time ran out behind the notes or the refusal, this becomes true in the first NE_NAME
    // frame after them. The touches go off before the decision, so no key can follow it.
    if (m_Phase.Phase() == NE_NAME && m_fTimeLeft < 0.0f) {
        DecideAnimation(DECIDE);
        SetTouch(NE_TOUCH_NONE);
        DecideName();
    }
}

void CV2Nameentry::Press(int32_t sprite)
{
    PlaySe(kTouchSe, 21);
    Play(m_Sprites[sprite], 3, 2);
}

void CV2Nameentry::DecideAnimation(int32_t sprite)
{
    PlaySe(kDecideSe, 22);
    Play(m_Sprites[sprite], 3, 2);
}

void CV2Nameentry::UpdateTouch()
{
    // Read once, so a mode set by a handler takes effect from the next frame.
    const int32_t mode = m_iTouchMode;
    if (mode == NE_TOUCH_NONE) {
        return;
    }
    // A touch's first frame: the keys; the kanji list's scroll buttons that frame and while the touch
    // stays on them.
    const bool touched = TouchArea_HitTest(&m_Touch) != 0;
    // The scroll bar is shown for lists of more than four rows, and scrolling is checked under the
    // same condition. It is called without a new touch too, because holding and dragging go on
    // after the first frame.
    if (mode == NE_TOUCH_KANJI && m_iRows > 4) {
        ScrollTouch(touched);
    }
    if (!touched) {
        return;
    }
    switch (mode) {
    case NE_TOUCH_KANA:
    case NE_TOUCH_OTHER:
    case NE_TOUCH_KANJI: KeyboardTouched(mode); break;
    case NE_TOUCH_BIRTHDAY: BirthdayTouched(); break;
    case NE_TOUCH_NOTES: NotesTouched(); break;
    case NE_TOUCH_CONFIRM: ConfirmTouched(); break;
    default: break;
    }
}

// The kanji list's scroll buttons touched (touched: the touch's first frame hit the keyboard) or
// held, and its knob dragged.
void CV2Nameentry::ScrollTouch(bool touched)
{
    const bool held = touched || TouchArea_HitTestBegin(&m_Touch) != 0;
    const int32_t dir = held && TouchArea_IsHit(&m_Touch, "scroll_u")   ? 0
                        : held && TouchArea_IsHit(&m_Touch, "scroll_d") ? 1
                                                                        : -1;
    // A hold scrolls at once, again after 40 frames and then every 8. The flag m_bScrollHeld
    // separates the first frame from the repeats.
    if (dir >= 0) {
        if (!m_bScrollHeld) {
            ScrollKanji(dir);
            m_fRepeat = kRepeatFirst;
            m_bScrollHeld = 1;
        } else if ((m_fRepeat -= FrameTimer_GetFrameDelta()) <= 0.0f) {
            m_fRepeat = kRepeatNext;
            ScrollKanji(dir);
        }
    } else if (m_bScrollHeld) {
        m_bScrollHeld = 0;
        // A button that didn't move the list, at either end, never played its press, so the
        // release clip is for those in clip 3 or 5.
        for (int32_t s : {SCROLL_U, SCROLL_D}) {
            const int32_t c = m_Sprites[s].GetClip();
            if (c == 3 || c == 5) {
                Play(m_Sprites[s], 4, 2);
            }
        }
    }
    float pos[4] = {};
    TouchPanel_GetCurrentPos(pos);
    const float x = pos[0], y = pos[1];
    if (!m_bDrag && TouchPanel_IsTrigger()) {
        // The row is limited to the 64 rectangles the array has for the knob.
        const float* k = m_Rects[std::clamp(m_iRow, 0, NAMEENTRY_SCROLL_POSITIONS - 1)];
        // The knob can be caught 10 units above and below its rectangle.
        if (x >= k[0] && x <= k[2] && y >= k[1] - 10.0f && y <= k[3] + 10.0f) {
            m_bDrag = 1;
            m_bDragMoved = 0;
            m_fDragY0 = m_fDragY = y;
            Play(m_Sprites[KNOB], 3, 2);
        }
    } else if (m_bDrag) {
        if (TouchPanel_IsReleased()) {
            m_bDrag = 0;
            PlaySe(kTouchSe, 21);
            Play(m_Sprites[KNOB], 4, 2);
        } else {
            m_fDragY = y;
            // A drag starts to count once the finger has gone more than 5 units from where it
            // landed, and keeps counting if it comes back. A mere tap on the knob thus moves
            // nothing.
            m_bDragMoved = m_bDragMoved || std::abs(m_fDragY - m_fDragY0) > 5.0f;
            for (int32_t j = 0; m_bDragMoved && j <= m_iLastPos && j < NAMEENTRY_SCROLL_POSITIONS; ++j) {
                const float* b = m_Rects[NAMEENTRY_SCROLL_POSITIONS + j];
                // The list jumps to the position whose band the finger is in. The current row is
                // left out, so resting in one band doesn't refresh the cells again and again.
                if (j != m_iRow && y > b[1] && y < b[3]) {
                    ScrollKanji(2, j);
                    break;
                }
            }
        }
    }
}

// The keys, the page tags, the notes, delete and decide of the name's pages.
void CV2Nameentry::KeyboardTouched(int32_t mode)
{
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_Touch, "tag", &id)) {
        if (id != m_iPage && id >= 0 && id < 5) {
            // The list is closed first, while the mode still says kanji; SelectPage then sets the
            // touches for the new page.
            if (mode == NE_TOUCH_KANJI) {
                CloseKanjiList();
            }
            SelectPage(id);
        }
    } else if (TouchArea_GetHitId(&m_Touch, "key", &id)) {
        if (mode == NE_TOUCH_KANJI) {
            if (id >= 0 && id < 50 && m_CellOn[id]) {
                Press(CELL0 + id);
                char c[3];
                NameEntryKeyboard_Char(m_Keys.kanji[m_iGroup], m_iRow * 10 + id, c);
                AddChar(c);
            }
        } else if (id >= 0 && id < NAMEENTRY_KEYS && m_KeyOn[id]) {
            // The keys of page 2 don't type. Each one opens the list of kanji group id over the
            // keyboard.
            if (m_iPage == 2) {
                OpenKanjiGroup(id);
                m_iLastKey = -1;
            } else {
                Press(KEY0 + id);
                char c[3];
                NameEntryKeyboard_Char(m_Keys.pages[m_iPage], id, c);
                AddChar(c);
                // Variants work on keys typed in the kana mode; a key from another page clears the
                // memory.
                m_iLastKey = mode == NE_TOUCH_KANA ? id : -1;
            }
            RefreshKeys(3);
        }
    } else if (TouchArea_IsHit(&m_Touch, "back") && mode == NE_TOUCH_KANJI) {
        PlaySe(kCancelSe, 217);
        CloseKanjiList();
    } else if (TouchArea_IsHit(&m_Touch, "notes")) {
        // Saved before the change of state, so that NotesClosed knows which page to return to.
        m_iSavedState = m_Phase.Phase();
        Press(NOTES);
        SetTouch(NE_TOUCH_NOTES);
        ChangePhase(kPhases, NE_NOTES_OPEN);
    } else if (TouchArea_IsHit(&m_Touch, "delete")) {
        if (m_iCursor > 0) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_27.adx", 1, 26, 512.0f, 0);
            Play(m_Sprites[DEL], 3, 2);
            DeleteChar();
            m_iLastKey = -1;
            RefreshKeys(3);
        }
    } else if (TouchArea_IsHit(&m_Touch, "decide")) {
        // An empty name can't be decided by touch. DecideName meets one only when the time runs
        // out.
        if (m_iCursor > 0) {
            DecideAnimation(DECIDE);
            SetTouch(NE_TOUCH_NONE);
            DecideName();
        }
    } else if (mode == NE_TOUCH_KANA && TouchArea_GetHitId(&m_Touch, "change", &id)) {
        if (id >= 0 && id < 3 && m_ChangeOn[id]) {
            Play(m_Sprites[CHANGE0 + id], 3, 2);
            ChangeLastChar(id);
        }
    }
}

void CV2Nameentry::BirthdayTouched()
{
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_Touch, "key", &id)) {
        if (id >= 0 && id < 10 && m_DigitOn[id]) {
            Press(BKEY0 + id);
            AddDigit(id);
        }
    } else if (TouchArea_IsHit(&m_Touch, "notes")) {
        m_iSavedState = m_Phase.Phase();
        Press(BNOTES);
        SetTouch(NE_TOUCH_NOTES);
        ChangePhase(kPhases, NE_NOTES_OPEN);
    } else if (TouchArea_IsHit(&m_Touch, "delete")) {
        if (m_iBirthCursor > 0) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_27.adx", 1, 26, 512.0f, 0);
            Play(m_Sprites[BDEL], 3, 2);
            DeleteDigit();
        }
    } else if (TouchArea_IsHit(&m_Touch, "decide")) {
        // Deciding needs all eight digits; short of that the button does nothing.
        if (m_bBirthComplete) {
            DecideAnimation(BDECIDE);
            DecideBirthday();
        }
    }
}

void CV2Nameentry::NotesTouched()
{
    if (TouchArea_IsHit(&m_Touch, "yes")) {
        SetTouch(NE_TOUCH_NONE);
        PlaySe(kDecideSe, 22);
        Play(m_Sprites[NOTESYES], 4, -1);
        m_Phase.Go(NE_NOTES_CLOSE); // set: a yes as the window opens skips its opening (its leave)
    }
}

void CV2Nameentry::ConfirmTouched()
{
    if (TouchArea_IsHit(&m_Touch, "yes")) {
        SetTouch(NE_TOUCH_NONE);
        PlaySe(kDecideSe, 22);
        Play(m_Sprites[CONFYES], 4, -1);
        ChangePhase(kPhases, NE_CONFIRM_YES);
    } else if (TouchArea_IsHit(&m_Touch, "no")) {
        SetTouch(NE_TOUCH_NONE);
        PlaySe(kCancelSe, 217);
        Play(m_Sprites[CONFNO], 4, -1);
        ChangePhase(kPhases, NE_CONFIRM_NO);
    }
}

void CV2Nameentry::UpdateSprites()
{
    // Hidden sprites are advanced and evaluated too, so the elements that others are attached to
    // are up to date in each frame.
    for (CSprite& s : m_Sprites) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
    if (m_pDialog != nullptr) {
        const int32_t r = SysDialog_Update(m_pDialog);
        m_iDialogResult = r;
        // A result other than 0 means the dialog is finished. The pointer is cleared and the
        // result kept, for the rows that wait and for BirthdayAnswer in a later step.
        if (r != 0) {
            SysDialog_Close(m_pDialog);
            m_pDialog = nullptr;
        }
    }
}

// ---- [SECTION] opening and closing the parts

void CV2Nameentry::OpenKeyboard()
{
    CSprite& base = m_Sprites[NAMEBASE];
    // The keyboard opens on page 0: its look is frame 1, its tag goes to the selected clip 4 and
    // the touches are those of the kana page.
    Bake(base, 3, 1.0f);
    Play(base, 0, 2);
    for (int32_t i = 0; i < 5; ++i) {
        Bake(m_Sprites[TAG0 + i], 5, float(i));
        Play(m_Sprites[TAG0 + i], 0, i == 0 ? 4 : 2);
    }
    for (int32_t k = 0; k < NAMEENTRY_KEYS; ++k) {
        if (m_KeyOn[k]) {
            Play(m_Sprites[KEY0 + k], 0, 2);
        } else {
            // Keys that are off are shown without an opening clip, which keeps the look
            // RefreshKeys gave them.
            m_Sprites[KEY0 + k].SetVisible(1);
        }
    }
    // Nothing has been typed yet, so delete, decide and the variant buttons open into their off
    // clips, the same that SetNameCursor and RefreshKeys use.
    Play(m_Sprites[DEL], 0, 5);
    Play(m_Sprites[DECIDE], 0, 4);
    Play(m_Sprites[NOTES], 0, 2);
    for (int32_t i = 0; i < 3; ++i) {
        Bake(m_Sprites[CHANGE0 + i], 5, float(i));
        Play(m_Sprites[CHANGE0 + i], 0, 4);
    }
    for (int32_t i = 0; i < 6; ++i) {
        Play(m_Sprites[FRAME0 + i], 0, i == 0 ? 3 : 2);
    }
    SetTouch(NE_TOUCH_KANA);
}

void CV2Nameentry::CloseKeyboard()
{
    // Goes by the order of the sprite ids: those from NAMEBASE to the last variant button must all
    // belong to the keyboard. The name frames are outside that run and get their own loop.
    for (int32_t s = NAMEBASE; s <= CHANGE0 + 2; ++s) {
        PlayOut(m_Sprites[s]);
    }
    for (int32_t i = 0; i < 6; ++i) {
        PlayOut(m_Sprites[FRAME0 + i]);
    }
}

void CV2Nameentry::OpenKanjiList()
{
    CSprite& base = m_Sprites[KANJIBASE];
    Bake(base, 3, m_iRows < 5 ? 1.0f : 0.0f);
    Play(base, 0, 2);
    for (int32_t i = 0; i < 50; ++i) {
        if (m_CellOn[i]) {
            Play(m_Sprites[CELL0 + i], 0, 2);
        } else {
            m_Sprites[CELL0 + i].SetVisible(1);
        }
    }
    Play(m_Sprites[BACK], 0, 2);
    if (m_iRows > 4) {
        // The knob's size is picked as a frame of clip 5 and shrinks with longer lists: 9 rows
        // give frame 10, 19 rows give frame 5. The value is held between 0 and 20.
        Bake(m_Sprites[KNOB], 5, std::clamp(100.0f / float(m_iRows + 1), 0.0f, 20.0f));
        Play(m_Sprites[KNOB], 0, 2);
        Play(m_Sprites[SCROLL_U], 0, 2);
        Play(m_Sprites[SCROLL_D], 0, 2);
    }
    SetTouch(NE_TOUCH_KANJI);
}

void CV2Nameentry::CloseKanjiList()
{
    // Also called when the list may not be open, as in NameDone; it then changes nothing, the
    // touch mode included.
    if (!m_Sprites[KANJIBASE].IsVisible()) {
        return;
    }
    for (int32_t s = KANJIBASE; s <= SCROLL_D; ++s) {
        PlayOut(m_Sprites[s]);
    }
    // Otherwise a drag cut short by the closing would go on when the next group opens.
    m_bDrag = 0;
    // The keyboard underneath takes the touches back, unless the mode has already been changed,
    // for example to none by a decision.
    if (m_iTouchMode == NE_TOUCH_KANJI) {
        SetTouch(NE_TOUCH_OTHER);
    }
}

void CV2Nameentry::OpenBirthday()
{
    Play(m_Sprites[BIRTHBASE], 0, 2);
    for (int32_t i = 0; i < 8; ++i) {
        Play(m_Sprites[BFRAME0 + i], 0, i == 0 ? 3 : 2);
    }
    for (int32_t d = 0; d < 10; ++d) {
        CSprite& k = m_Sprites[BKEY0 + d];
        if (m_DigitOn[d]) {
            Bake(k, 6, 0.0f);
            Play(k, 0, 2);
        } else {
            // Digits that can't begin a year are shown still, in the off clip, with no opening.
            k.SetVisible(1);
            k.SetClip(5);
        }
    }
    Play(m_Sprites[BDEL], 0, 5);
    Play(m_Sprites[BDECIDE], 0, 4);
    Play(m_Sprites[BNOTES], 0, 2);
    SetTouch(NE_TOUCH_BIRTHDAY);
}

void CV2Nameentry::CloseBirthday()
{
    for (int32_t s = BIRTHBASE; s <= BNOTES; ++s) {
        if (s < BFRAME0 || s >= BKEY0) {
            PlayOut(m_Sprites[s]);
        }
    }
    SetTouch(NE_TOUCH_NONE);
}

void CV2Nameentry::OpenNotes()
{
    Play(m_Sprites[NOTESWIN], 0, 2);
    Play(m_Sprites[NOTESYES], 0, 2);
    SetTouch(NE_TOUCH_NOTES);
}

void CV2Nameentry::CloseNotes()
{
    PlayOut(m_Sprites[NOTESWIN]);
    PlayOut(m_Sprites[NOTESYES]);
}

void CV2Nameentry::OpenConfirm()
{
    Play(m_Sprites[CONFWIN], 0, 2);
    Play(m_Sprites[CONFYES], 0, 2);
    Play(m_Sprites[CONFNO], 0, 2);
    SetTouch(NE_TOUCH_CONFIRM);
}

void CV2Nameentry::CloseConfirm(int32_t accepted)
{
    for (int32_t s : {CONFWIN, CONFYES, CONFNO}) {
        PlayOut(m_Sprites[s]);
    }
    // After a yes the name is done and the touches stay off. After a no the keyboard takes them
    // again, with the name as it was typed.
    if (accepted) {
        SetTouch(NE_TOUCH_NONE);
    } else {
        KeyboardTouch();
    }
}

// ---- [SECTION] draw

void CV2Nameentry::Draw()
{
    if (!m_bLoaded) {
        return;
    }
    // The caller's layer is put back at the end, before the dialog is drawn.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (int32_t s = 0; s < SPRITES; ++s) {
        // On pages 0 and 1 the lower two keys of the columns from 9 on aren't drawn: key 47
        // (column 9, row 2) is, key 48 (column 9, row 3) isn't.
        const bool hiddenKey =
            s >= KEY0 && s < KEY0 + NAMEENTRY_KEYS && m_iPage <= 1 && (s - KEY0) / 5 >= 9 && (s - KEY0) % 5 >= 3;
        const bool change = s >= CHANGE0 && s < CHANGE0 + 3;
        if (hiddenKey || (change && m_iPage > 1)) {
            continue;
        }
        // The knob is moved to the middle of its rectangle's width and to its top edge, for the
        // current row. With m_iRow outside the table it is drawn unmoved.
        if (s == KNOB && m_iRow >= 0 && m_iRow < NAMEENTRY_SCROLL_POSITIONS) {
            const float* k = m_Rects[m_iRow];
            jbMatrix identity, at;
            jbIdentityMatrix(&identity);
            jbTranslateMatrixXYZ(&at, &identity, (k[0] + k[2]) * 0.5f, k[1], 0.0f);
            m_Sprites[s].Draw(&at);
            continue;
        }
        m_Sprites[s].Draw(nullptr);
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(36, 36);
    // Where the element is drawn (a key's through its attachment to its base).
    const auto place = [](const CSprite& s, int32_t element, float* x, float* y, float* alpha) {
        if (!s.GetDrawnElementPlace(element, x, y)) {
            *x = *y = 0.0f;
        }
        if (alpha != nullptr) {
            *alpha = 1.0f;
        }
    };
    char c[3];
    float x, y;
    if (m_Sprites[NAMEBASE].IsVisible()) {
        for (int32_t k = 0; k < 6; ++k) {
            // Both bytes of character k have to be there: the third one (k = 2) needs a length of
            // at least 6.
            if (int32_t(std::strlen(m_cName)) > 2 * k + 1 && NameEntryKeyboard_Char(m_cName, k, c)) {
                place(m_Sprites[NAMEBASE], kNameGlyphElement + k, &x, &y, nullptr);
                FontPrint_SetPriority(m_Sprites[NAMEBASE].GetPriority() - 2);
                FontPrint_PrintfF(x, y, "%s", c);
            }
        }
    }
    // While the kanji list is visible the labels of the keys beneath aren't printed; they come
    // back once it is gone.
    if (m_Sprites[KANJIBASE].IsVisible()) {
        for (int32_t i = 0; i < 50; ++i) {
            if (NameEntryKeyboard_Char(m_Keys.kanji[m_iGroup], (m_iRow + i / 10) * 10 + i % 10, c)) {
                place(m_Sprites[CELL0 + i], kLabelElement, &x, &y, nullptr);
                FontPrint_SetPriority(m_Sprites[CELL0 + i].GetPriority() - 2);
                FontPrint_PrintfF(x, y, "%s", c);
            }
        }
    } else if (m_Sprites[NAMEBASE].IsVisible()) {
        for (int32_t k = 0; k < NAMEENTRY_KEYS; ++k) {
            if (NameEntryKeyboard_Char(m_Keys.pages[m_iPage], k, c)) {
                place(m_Sprites[KEY0 + k], kLabelElement, &x, &y, nullptr);
                FontPrint_SetPriority(m_Sprites[KEY0 + k].GetPriority() - 2);
                FontPrint_PrintfF(x, y, "%s", c);
            }
        }
    }
    if (m_Sprites[BIRTHBASE].IsVisible()) {
        for (int32_t d = 0; d < 10; ++d) {
            if (NameEntryKeyboard_Char(m_Keys.number, d, c)) {
                place(m_Sprites[BKEY0 + d], kLabelElement, &x, &y, nullptr);
                FontPrint_SetPriority(m_Sprites[BKEY0 + d].GetPriority() - 2);
                FontPrint_PrintfF(x, y, "%s", c);
            }
        }
        char wide[64];
        WzMisc::ToFullWidth(m_cBirth, wide, sizeof wide, 0);
        // The count comes from the typed digits, one byte each, while the glyphs come from their
        // full-width copy, where glyph k is a two-byte character.
        for (int32_t k = 0; k < 8 && k < int32_t(std::strlen(m_cBirth)); ++k) {
            if (m_Sprites[BFRAME0 + k].IsVisible() && NameEntryKeyboard_Char(wide, k, c)) {
                place(m_Sprites[BIRTHBASE], kBirthGlyphElement + k, &x, &y, nullptr);
                FontPrint_SetPriority(m_Sprites[BFRAME0 + k].GetPriority() - 2);
                FontPrint_PrintfF(x, y, "%s", c);
            }
        }
    }
    if (m_Sprites[CONFWIN].IsVisible()) {
        // This font, size and colour come after the other texts and don't reach them, as the next
        // Draw starts with a reset.
        FontPrint_SetFont(1);
        FontPrint_SetSize(42, 42);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetPriority(m_Sprites[CONFWIN].GetPriority() - 2); // over the window, as every glyph over its sprite
        place(m_Sprites[CONFWIN], 21, &x, &y, nullptr);
        FontPrint_PrintfF(x, y - 32.0f, "【%s】でよろしいですか？", m_cName);
    }
    DrawLayer_Select(old);
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
}

CV2Nameentry* NameEntry_Get() { return CV2Nameentry::Get(); }
// Made whether or not one is up: the newest is the screen.
void NameEntry_Create(PnTask* parent, int32_t kind) { new CV2Nameentry(parent, kind); }
