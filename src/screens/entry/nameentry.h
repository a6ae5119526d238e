// nameentry.h -- the name entry: the touch keyboard of five pages (two kana pages with change
// keys, a kanji page opening scrolling lists), the prohibited-word check and the confirmation,
// then the birthday keypad; the name and the birthday go to the own player data
//
//   NameEntry_Create(game, kind);   // kinds: entryscreens.h; the screen asks the next sequence
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/entry/nameentrykeys.h"
#include "screens/screentask.h"

constexpr float NAMEENTRY_NAME_FRAMES = 10800.0f;    // 180 s
constexpr float NAMEENTRY_BIRTHDAY_FRAMES = 3600.0f; // 60 s
constexpr char NAMEENTRY_DEFAULT_NAME[] = "ジグジグ";

enum NameEntryTouch : int32_t {
    NE_TOUCH_NONE = 0,
    NE_TOUCH_KANA = 1,
    NE_TOUCH_OTHER = 2,
    NE_TOUCH_KANJI = 3,
    NE_TOUCH_BIRTHDAY = 4,
    NE_TOUCH_NOTES = 5,
    NE_TOUCH_CONFIRM = 6,
};

// The birthday digits enabled at a position (the digits typed before it in `typed`, yyyymmdd) in
// the current year: bit d for digit d.
uint32_t NameEntry_BirthdayDigits(const char* typed, int32_t position, int32_t year);
// The digits typed (yyyymmdd) as the confirmation names them: full-width, "ＹＹＹＹ年ＭＭ月ＤＤ日".
void NameEntry_FormatBirthday(const char* typed, char* out, size_t size);

// The states, by their numbers.
enum NameEntryPhase : int32_t {
    NE_START = 0,
    NE_NAME_OPEN = 1,
    NE_EXPLAIN_OPEN = 2,
    NE_EXPLAIN = 3,
    NE_EXPLAIN2_WAIT = 4,
    NE_EXPLAIN2_OPEN = 5,
    NE_EXPLAIN2 = 6,
    NE_EXPLAIN_DONE = 7,
    NE_KEYBOARD_OPEN = 8,
    NE_NAME = 9,
    NE_NAME_DONE = 10,
    NE_NOTES_OPEN = 11,
    NE_NOTES = 12,
    NE_NOTES_CLOSE = 13,
    NE_NOTES_CLOSED = 14,
    NE_CONFIRM_OPEN = 15,
    NE_CONFIRM = 16,
    NE_CONFIRM_YES = 17,
    NE_CONFIRM_YES_CLOSE = 18,
    NE_CONFIRM_NO = 19,
    NE_CONFIRM_NO_CLOSE = 20,
    NE_REFUSED_OPEN = 21,
    NE_REFUSED = 22,
    NE_REFUSED_CLOSED = 23,
    NE_NAME_TAKEN = 24,
    NE_BIRTHDAY_START = 25,
    NE_BIRTHDAY_OPEN = 26,
    NE_BIRTHDAY = 27,
    NE_BIRTHDAY_DONE = 28,
    NE_BIRTHDAY_CONFIRM_OPEN = 29,
    NE_BIRTHDAY_CONFIRM = 30,
    NE_BIRTHDAY_ANSWER = 31,
    NE_BIRTHDAY_TIMEOUT_OPEN = 32,
    NE_BIRTHDAY_TIMEOUT = 33,
    NE_BIRTHDAY_TIMEOUT_CLOSED = 34,
    NE_END = 35,
};

// The screen up is the newest made (its state m_Phase one of NE_*).
class CV2Nameentry : public CScreenTask<CV2Nameentry> {
public:
    CV2Nameentry(PnTask* parent, int32_t kind);
    ~CV2Nameentry() override;
    void Update() override;
    void Draw() override;

    void AddChar(const char* c);
    void DeleteChar();
    void ChangeLastChar(int32_t c);
    void AddDigit(int32_t d);
    void DeleteDigit();
    void RefreshKeys(int32_t what);
    void SelectPage(int32_t t);
    void OpenKanjiGroup(int32_t group);
    void ScrollKanji(int32_t how, int32_t row = 0);
    int32_t NameLength() const; // characters, two bytes each

    int32_t m_bLoaded = 0;
    // The entry's time limit, as the bar shows it in seconds: a count of its own, as it runs on over
    // the notes and the confirmation and stands still in the phases between.
    float m_fTimeLeft = 0.0f;
    int32_t m_iKind;
    CTouchArea m_Touch;
    int32_t m_iTouchMode = NE_TOUCH_NONE;
    char m_cName[32] = {};
    int32_t m_iCursor = 0;
    int32_t m_iPage = 0;
    int32_t m_iLastKey = 0;
    int32_t m_KeyOn[NAMEENTRY_KEYS] = {};
    int32_t m_CellOn[50] = {};
    int32_t m_ChangeOn[3] = {};
    NameEntryKeyboard m_Keys;
    // The keyboard file into m_Keys (nameentrykeys.h): 0 with every key empty without it.
    int32_t LoadKeyboard(const char* path) { return NameEntryKeyboard_Load(&m_Keys, path); }
    // the kanji list
    int32_t m_iGroup = 0, m_iRow = 0, m_iRows = 0, m_iLastPos = 0;
    int32_t m_bDrag = 0, m_bDragMoved = 0;
    float m_fDragY0 = 0.0f, m_fDragY = 0.0f;
    int32_t m_bScrollHeld = 0;
    float m_fRepeat = 0.0f;
    float m_Rects[128][4] = {}; // 0-63 the knob at positions 0-63, 64-127 the bar's bands
    // the birthday
    char m_cBirth[32] = {};
    int32_t m_iBirthCursor = 0;
    int32_t m_bBirthComplete = 0;
    int32_t m_DigitOn[10] = {};
    int32_t m_iSavedState = 0;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iDialogResult = 0;

    // The sprites.
    enum Sprite : int32_t {
        NAMEBASE = 0,
        TAG0 = 1,
        KEY0 = TAG0 + 5,
        DEL = KEY0 + NAMEENTRY_KEYS,
        DECIDE,
        NOTES,
        CHANGE0,
        KANJIBASE = CHANGE0 + 3,
        CELL0,
        BACK = CELL0 + 50,
        KNOB,
        SCROLL_U,
        SCROLL_D,
        FRAME0,
        BIRTHBASE = FRAME0 + 6,
        BFRAME0,
        BKEY0 = BFRAME0 + 8,
        BDEL = BKEY0 + 10,
        BDECIDE,
        BNOTES,
        NOTESWIN,
        NOTESYES,
        CONFWIN,
        CONFYES,
        CONFNO,
        SPRITES
    };
    CSprite m_Sprites[SPRITES];

private:
    void LoadLayout();
    void AttachParts();
    void Step();
    // The states' steps and what they do as their frames end, in the order of the table.
    void StartEntry();
    void OpenNameEntry();
    void OpenExplanation();
    void WaitDialog();
    void OpenSecondExplanation();
    void SecondExplanation();
    void CloseSecondExplanation();
    void NameDone();
    void NotesClosed();
    void OpenConfirmStep();
    void ConfirmShown();
    void ConfirmYes();
    void ConfirmNo();
    void OpenRefused();
    void RefusedShown();
    void NameTaken();
    void StartBirthday();
    void OpenBirthdayStep();
    void BirthdayStep();
    void BirthdayDone();
    void OpenBirthdayConfirm();
    void BirthdayAnswer();
    void OpenBirthdayTimeout();
    void EndEntry();
    void OpenDialog(int32_t kind, int32_t number, const char* text = nullptr);
    void SetTouch(int32_t mode);
    void KeyboardTouch() { SetTouch(m_iPage <= 1 ? NE_TOUCH_KANA : NE_TOUCH_OTHER); }
    void UpdateTimer();
    void UpdateTouch();
    void ScrollTouch(bool touched);
    void KeyboardTouched(int32_t mode);
    void BirthdayTouched();
    void NotesTouched();
    void ConfirmTouched();
    void UpdateSprites();
    void DecideName();
    void DecideBirthday();
    void StoreBirthday();
    void NextSequence();
    void SetNameCursor(int32_t n);
    void SetDigitCursor(int32_t n);
    void LayoutKanjiList();
    void OpenKeyboard();
    void CloseKeyboard();
    void OpenKanjiList();
    void CloseKanjiList();
    void OpenBirthday();
    void CloseBirthday();
    void OpenNotes();
    void CloseNotes();
    void OpenConfirm();
    void CloseConfirm(int32_t accepted);
    void Press(int32_t sprite);
    void DecideAnimation(int32_t sprite);
    bool DialogGone() const { return m_pDialog == nullptr; }
    CSysDialog m_Dialog{};
    static const ScreenPhase<CV2Nameentry> kPhases[36];
};

CV2Nameentry* NameEntry_Get();
