// tcl_menu.h -- the test-menu framework: lines (items), pages of lines with a cursor, and the
// runner that stacks pages and turns the TEST and SERVICE presses into one flag word a frame
//
//   class MY_PAGE : public TCL_MENU {            // a service page: items as members,
//       TCL_TITLE_ITEM m_Title{"MY PAGE"};       // the list filled in the constructor,
//       TCL_LINK_ITEM m_Exit{"EXIT", nullptr};   // the cursor on the last selectable line
//   public:
//       MY_PAGE() { AddItem(&m_Title); AddItem(&m_Exit); SetCursor(-1); }
//   };
//   runner.PushMenu(&page);                      // opened: the enter bit comes next frame
//   depth = runner.Process(input);               // once a frame: 0x20 TEST, 0x10 SERVICE pressed
//   runner.Draw({0, 1});                         // the top page from column 0, row 1
//
// [SECTION] flags  [SECTION] items  [SECTION] pages  [SECTION] runner
#pragma once

#include <cstdint>

#include "testmode/tcl_draw.h"

// ---- [SECTION] flags: the word the runner hands the top page, and the page its items ----
constexpr uint32_t TCL_IN_SERVICE = 0x10;         // input: SERVICE pressed this frame
constexpr uint32_t TCL_IN_TEST = 0x20;            // input: TEST pressed this frame
constexpr uint32_t TCL_IN_MASK = 0x3F;            // input bits 0-5
constexpr uint32_t TCL_PRESS_SERVICE = 0x1000;    // newly set since the previous frame
constexpr uint32_t TCL_PRESS_TEST = 0x2000;       // decide
constexpr uint32_t TCL_REPEAT_SERVICE = 0x100000; // repeat pulse
constexpr uint32_t TCL_REPEAT_TEST = 0x200000;    // repeat pulse
constexpr uint32_t TCL_FLAG_COEXIT = 0x4000000;   // a page above this one was closed
constexpr uint32_t TCL_FLAG_EXIT = 0x8000000;     // this page's last frame on the stack
constexpr uint32_t TCL_FLAG_ENTER = 0x10000000;   // this page has just become the top
constexpr uint32_t TCL_FLAG_PREV = 0x20000000;    // move to the previous line
constexpr uint32_t TCL_FLAG_NEXT = 0x40000000;    // move to the next line
constexpr uint32_t TCL_FLAG_CURSOR = 0x80000000u; // the item under the cursor

constexpr int TCL_TEXT_SIZE = 64;  // a line's text: 63 characters and the end
constexpr int TCL_MENU_ITEMS = 32; // lines of a page
constexpr int TCL_TEST_STACK = 8;  // pages on the runner
constexpr int TCL_CONTINUOUS_PAGES = 16;

class TCL_MENU;
class TCL_TEST;

// Copies at most size - 1 characters of text (null: "(null)") and ends the copy.
void Tcl_CopyText(char* out, int size, const char* text);

// ---- [SECTION] items ----

// A plain text line.
class TCL_ITEM {
public:
    explicit TCL_ITEM(const char* label, int32_t drawFlags = 0);
    virtual ~TCL_ITEM() = default;
    TCL_ITEM(const TCL_ITEM&) = delete;
    TCL_ITEM& operator=(const TCL_ITEM&) = delete;

    virtual void Process(uint32_t) {}
    // Draws the line at the cell; returns where the next line starts (an invisible line takes no row).
    virtual TCL_POS Draw(TCL_POS pos);
    virtual const char* GetText() { return m_szLabel; }
    virtual int32_t GetAlign() { return m_iAlign; }
    virtual int32_t GetDrawFlags() { return m_iDrawFlags; }
    virtual int32_t IsVisible() { return m_iVisible; }
    virtual int32_t IsDisabled() { return m_iDisabled; }
    virtual int32_t IsSelectable() { return 0; }

    void SetText(const char* text) { Tcl_CopyText(m_szLabel, TCL_TEXT_SIZE, text); }
    void SetAlign(int32_t align) { m_iAlign = align; }
    void SetDrawFlags(int32_t flags) { m_iDrawFlags = flags; }
    void SetVisible(int32_t visible) { m_iVisible = visible; }
    void SetDisabled(int32_t disabled) { m_iDisabled = disabled; }
    TCL_MENU* GetOwner() const { return m_pOwner; }

    TCL_MENU* m_pOwner = nullptr;
    char m_szLabel[TCL_TEXT_SIZE];
    int32_t m_iAlign = TCL_ALIGN_LEFT;
    int32_t m_iVisible = 1;
    int32_t m_iDisabled = 0;
    int32_t m_iDrawFlags = 0;

protected:
    // One row of text at the cell in white, or grey while disabled.
    void DrawRow(TCL_POS pos, const char* text);
    // The runner of the owning page, or null.
    TCL_TEST* Runner() const;
};

// A line the cursor stops on: an arrow while the cursor is on it; TEST decides, the page moves.
class TCL_CURSOR_ITEM : public TCL_ITEM {
public:
    explicit TCL_CURSOR_ITEM(const char* label);
    void Process(uint32_t flags) override;
    const char* GetText() override;
    int32_t IsSelectable() override { return IsVisible() != 0 && IsDisabled() == 0 ? 1 : 0; }
    virtual void OnDecide() {}
    virtual void OnPrev();
    virtual void OnNext();
    virtual int32_t IsChanged() { return m_iChanged; }
    virtual void SetChanged(int32_t value) { m_iChanged = value; }

    int32_t m_iCursorHere = 0;
    char m_szCursorText[TCL_TEXT_SIZE] = {};
    int32_t m_iChanged = 0;
};

// Opens the target page; without one closes the page it is on.
class TCL_LINK_ITEM : public TCL_CURSOR_ITEM {
public:
    TCL_LINK_ITEM(const char* label, TCL_MENU* target) : TCL_CURSOR_ITEM(label), m_pTarget(target) {}
    void OnDecide() override;

    TCL_MENU* m_pTarget;
};

// Cycles a byte through a null-terminated list of option texts.
class TCL_TOGGLE_ITEM : public TCL_CURSOR_ITEM {
public:
    TCL_TOGGLE_ITEM(const char* label, uint8_t* value, const char* const* options);
    void OnDecide() override { NextValue(); }
    const char* GetText() override;
    virtual int32_t GetValue() { return m_pValue != nullptr ? *m_pValue : 0; }
    // Stores v limited to 0..count, the count itself included (with a value byte); returns what
    // was stored.
    virtual int32_t SetValue(int32_t v);
    virtual void NextValue();

    uint8_t* m_pValue;
    const char* const* m_ppOptions;
    int32_t m_iCount = 0;
    char m_szToggleText[TCL_TEXT_SIZE] = {};
};

// A link without target that, once decided, stays latched: the cursor no longer moves off it.
class TCL_LATCH_ITEM : public TCL_LINK_ITEM {
public:
    explicit TCL_LATCH_ITEM(const char* label) : TCL_LINK_ITEM(label, nullptr) {}
    void Process(uint32_t flags) override;
    void OnDecide() override { m_iLatched = 1; }
    void OnPrev() override;
    void OnNext() override;

    int32_t m_iLatched = 0;
};

// A label followed by a string its owner keeps up to date.
class TCL_STRING_ITEM : public TCL_ITEM {
public:
    TCL_STRING_ITEM(const char* label, const char* string) : TCL_ITEM(label), m_pString(string) {}
    const char* GetText() override;

    const char* m_pString;
    char m_szStringText[TCL_TEXT_SIZE] = {};
};

// A centred page title followed by a blank row (and a sub-text row when there is one).
class TCL_TITLE_ITEM : public TCL_ITEM {
public:
    explicit TCL_TITLE_ITEM(const char* label);
    TCL_POS Draw(TCL_POS pos) override;
    virtual const char* GetSubText() { return m_szSubText; }
    void SetSubText(const char* text);

    char m_szSubText[TCL_TEXT_SIZE] = {};
};

// A centred guide line; optionally pinned near the bottom, optionally closing its page on TEST.
class TCL_GUIDE_ITEM : public TCL_ITEM {
public:
    TCL_GUIDE_ITEM(const char* label, int32_t closeOnDecide, int32_t drawFlags = 0, int32_t bottom = 0);
    void Process(uint32_t flags) override;
    TCL_POS Draw(TCL_POS pos) override;
    virtual int32_t IsCloseOnDecide() { return m_iCloseOnDecide; }
    virtual void SetCloseOnDecide(int32_t value) { m_iCloseOnDecide = value; }

    int32_t m_iCloseOnDecide;
    int32_t m_iBottom;
};

// A closing time being edited: hour 19-31 (24-30 after midnight, 31 none), minute.
class TCL_CLOSE_TIME {
public:
    virtual ~TCL_CLOSE_TIME() = default;
    int32_t m_iHour = 0;
    int32_t m_iMinute = 0;
};

// ---- [SECTION] pages ----

class TCL_MENU {
public:
    TCL_MENU();
    virtual ~TCL_MENU() = default;
    TCL_MENU(const TCL_MENU&) = delete;
    TCL_MENU& operator=(const TCL_MENU&) = delete;

    virtual void Process(uint32_t flags);
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnCoExit() {}
    virtual TCL_POS Draw(TCL_POS pos);
    // The cursor on the (n mod S)-th selectable line (S selectable lines; -1 the last).
    virtual int32_t SetCursor(int32_t n);
    // The cursor n selectable lines on, wrapping (-1 the previous).
    virtual int32_t MoveCursor(int32_t n);

    // Appends the item (null or a 33rd refused: -1); the same item may stand several times.
    int32_t AddItem(TCL_ITEM* item);
    int32_t RemoveLastItem();
    TCL_TEST* GetTest() const { return m_pTest; }
    int32_t CountSelectable();

    TCL_TEST* m_pTest = nullptr;
    int32_t m_iCursor = -1;
    int32_t m_iCount = 0;
    TCL_ITEM* m_pItems[TCL_MENU_ITEMS] = {};

protected:
    // Steps k selectable lines forward from index start (wrapping); the index reached.
    int32_t StepSelectable(int32_t start, int32_t k);
};

// Shows its listed pages one after another, then closes itself.
class TCL_CONTINUOUS_MENU : public TCL_MENU {
public:
    void OnEnter() override;
    void OnCoExit() override;
    int32_t AddMenu(TCL_MENU* page);

    TCL_MENU* m_pMenus[TCL_CONTINUOUS_PAGES] = {};
    int32_t m_iMenuCount = 0;
    int32_t m_iNext = 0;
};

// ---- [SECTION] runner ----

class TCL_TEST {
public:
    TCL_TEST() = default;
    virtual ~TCL_TEST() = default;
    TCL_TEST(const TCL_TEST&) = delete;
    TCL_TEST& operator=(const TCL_TEST&) = delete;

    // One frame: the input bits (0x20 TEST, 0x10 SERVICE pressed); the depth after the frame.
    virtual int32_t Process(uint32_t input);
    virtual TCL_POS Draw(TCL_POS pos);

    // Puts the page on top (null or a ninth refused: -1); its index.
    int32_t PushMenu(TCL_MENU* page);
    // The top page is closed over the next frame.
    void RequestClose() { m_iCloseState = 1; }
    void PopMenu();
    TCL_MENU* GetTop() const { return m_iDepth > 0 ? m_pStack[m_iDepth - 1] : nullptr; }

    uint8_t m_Hold[8] = {};
    uint8_t m_uRepeatDelay = 60;
    uint8_t m_uRepeatInterval = 6;
    uint32_t m_uPrevFlags = 0;
    int32_t m_iCloseState = 0; // 0 none, 1 requested, 2 exit sent
    int32_t m_iEnterPending = 0;
    int32_t m_iCoExitPending = 0;
    int32_t m_iDepth = 0;
    TCL_MENU* m_pStack[TCL_TEST_STACK] = {};
    int32_t m_iFirstFrame = 1;
};
