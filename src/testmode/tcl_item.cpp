// tcl_item.cpp -- the lines of a test-menu page: plain, cursor, link, toggle, string, title, guide
#include <cstdio>
#include <cstring>
#include <string>

#include "testmode/tcl_menu.h"

namespace {
// a then b, cut to the line's buffer as every menu text is.
void JoinCut(char* out, size_t size, const char* a, const char* b)
{
    // The joined copy is complete before out is written, so out may be the same buffer as a or b.
    // Neither input may be null; callers replace null texts first.
    const std::string joined = std::string(a) + b;
    snprintf(out, size, "%s", joined.c_str());
}
} // namespace

// The size counts the terminating zero, so a longer text keeps its first size - 1 characters.
void Tcl_CopyText(char* out, int size, const char* text)
{
    snprintf(out, size_t(size), "%s", text != nullptr ? text : "(null)");
}

// ---- TCL_ITEM ----

TCL_ITEM::TCL_ITEM(const char* label, int32_t drawFlags) : m_iDrawFlags(drawFlags) { SetText(label); }

void TCL_ITEM::DrawRow(TCL_POS pos, const char* text)
{
    TCL_DRAW* draw = TCL_DRAW_GetCurrent();
    if (draw != nullptr) {
        draw->DrawText(pos, text, IsDisabled() != 0 ? TCL_GREY : TCL_WHITE, GetAlign(), GetDrawFlags());
    }
}

// A hidden line returns the position unchanged, so the lines below close up. A visible one takes
// its row even when no drawing object is current.
TCL_POS TCL_ITEM::Draw(TCL_POS pos)
{
    if (IsVisible() == 0) {
        return pos;
    }
    DrawRow(pos, GetText());
    return TCL_POS{pos.x, pos.y + 1};
}

// Null until the item has been added to a page and that page has a runner, which PushMenu gives
// it; callers must check.
TCL_TEST* TCL_ITEM::Runner() const { return m_pOwner != nullptr ? m_pOwner->GetTest() : nullptr; }

// ---- TCL_CURSOR_ITEM ----

TCL_CURSOR_ITEM::TCL_CURSOR_ITEM(const char* label) : TCL_ITEM(label) {}

// The cursor state is stored here for GetText, so the arrow shows what the last Process call saw.
// One action at most runs per call: decide goes before previous, and previous before next.
void TCL_CURSOR_ITEM::Process(uint32_t flags)
{
    m_iCursorHere = (flags & TCL_FLAG_CURSOR) != 0 ? 1 : 0;
    if (m_iCursorHere == 0) {
        return;
    }
    if (flags & TCL_PRESS_TEST) {
        OnDecide();
    } else if (flags & TCL_FLAG_PREV) {
        OnPrev();
    } else if (flags & TCL_FLAG_NEXT) {
        OnNext();
    }
}

const char* TCL_CURSOR_ITEM::GetText()
{
    // The two spaces are as wide as the arrow, so a label does not shift when the cursor comes or
    // goes.
    JoinCut(m_szCursorText, sizeof(m_szCursorText), m_iCursorHere != 0 ? "->" : "  ", m_szLabel);
    return m_szCursorText;
}

void TCL_CURSOR_ITEM::OnPrev()
{
    if (m_pOwner != nullptr) {
        m_pOwner->MoveCursor(-1);
    }
}

void TCL_CURSOR_ITEM::OnNext()
{
    if (m_pOwner != nullptr) {
        m_pOwner->MoveCursor(1);
    }
}

// ---- TCL_LINK_ITEM ----

void TCL_LINK_ITEM::OnDecide()
{
    TCL_TEST* runner = Runner();
    if (runner == nullptr) {
        return;
    }
    // A link without a target serves as the way back: it asks the runner to close the current
    // page.
    if (m_pTarget != nullptr) {
        runner->PushMenu(m_pTarget);
    } else {
        runner->RequestClose();
    }
}

// ---- TCL_LATCH_ITEM ----

void TCL_LATCH_ITEM::Process(uint32_t flags)
{
    // While latched, the base is not called at all, so m_iCursorHere keeps its last value and the
    // arrow stays. The same check in OnPrev and OnNext also holds the cursor when they are called
    // directly.
    if (m_iLatched == 0) {
        TCL_CURSOR_ITEM::Process(flags);
    }
}

void TCL_LATCH_ITEM::OnPrev()
{
    if (m_iLatched == 0) {
        TCL_CURSOR_ITEM::OnPrev();
    }
}

void TCL_LATCH_ITEM::OnNext()
{
    if (m_iLatched == 0) {
        TCL_CURSOR_ITEM::OnNext();
    }
}

// ---- TCL_TOGGLE_ITEM ----

TCL_TOGGLE_ITEM::TCL_TOGGLE_ITEM(const char* label, uint8_t* value, const char* const* options)
    : TCL_CURSOR_ITEM(label), m_pValue(value), m_ppOptions(options)
{
    // The option list must end with a null pointer; the count comes from it alone. A null list
    // counts as no options.
    while (m_ppOptions != nullptr && m_ppOptions[m_iCount] != nullptr) {
        ++m_iCount;
    }
}

int32_t TCL_TOGGLE_ITEM::SetValue(int32_t v)
{
    if (m_pValue == nullptr) {
        return 0;
    }
    // Up to the count itself: a value there shows the last option and the next decide makes it 0.
    *m_pValue = uint8_t(v < 0 ? 0 : v > m_iCount ? m_iCount : v);
    return *m_pValue;
}

void TCL_TOGGLE_ITEM::NextValue()
{
    if (m_pValue == nullptr) {
        return;
    }
    // With 3 options the values run 0, 1, 2, 0. The change mark is set only when there is a value
    // to write.
    const int32_t next = GetValue() + 1;
    *m_pValue = uint8_t(next < m_iCount ? next : 0);
    SetChanged(1);
}

const char* TCL_TOGGLE_ITEM::GetText()
{
    int32_t v = GetValue();
    // With 3 options a stored 3 reads option 2. With no options v becomes -1, but the count check
    // below keeps it from being used as an index.
    if (v > m_iCount - 1) {
        v = m_iCount - 1;
    }
    const char* option = m_ppOptions != nullptr && m_iCount > 0 ? m_ppOptions[v] : "(null)";
    JoinCut(m_szToggleText, sizeof(m_szToggleText), TCL_CURSOR_ITEM::GetText(), option);
    return m_szToggleText;
}

// ---- TCL_STRING_ITEM ----

const char* TCL_STRING_ITEM::GetText()
{
    JoinCut(m_szStringText, sizeof(m_szStringText), m_szLabel, m_pString != nullptr ? m_pString : "(null)");
    return m_szStringText;
}

// ---- TCL_TITLE_ITEM ----

TCL_TITLE_ITEM::TCL_TITLE_ITEM(const char* label) : TCL_ITEM(label) { m_iAlign = TCL_ALIGN_MIDDLE; }

// A null text becomes empty here, not "(null)", because Draw takes an empty subtitle as none and
// gives it no row.
void TCL_TITLE_ITEM::SetSubText(const char* text)
{
    // One character less than a line: 62 and the end.
    snprintf(m_szSubText, TCL_TEXT_SIZE - 1, "%s", text != nullptr ? text : "");
}

// A title leaves a blank row below it: drawn at row 0, it returns row 2, or row 3 with a subtitle.
TCL_POS TCL_TITLE_ITEM::Draw(TCL_POS pos)
{
    if (IsVisible() == 0) {
        return pos;
    }
    DrawRow(pos, GetText());
    ++pos.y;
    if (GetSubText()[0] != '\0') {
        DrawRow(pos, GetSubText());
        ++pos.y;
    }
    ++pos.y;
    return pos;
}

// ---- TCL_GUIDE_ITEM ----

TCL_GUIDE_ITEM::TCL_GUIDE_ITEM(const char* label, int32_t closeOnDecide, int32_t drawFlags, int32_t bottom)
    : TCL_ITEM(label, drawFlags), m_iCloseOnDecide(closeOnDecide), m_iBottom(bottom)
{
    m_iAlign = TCL_ALIGN_MIDDLE;
}

void TCL_GUIDE_ITEM::Process(uint32_t flags)
{
    // The cursor flag is not asked for, so a test press closes the page wherever the cursor is.
    if (IsCloseOnDecide() != 0 && (flags & TCL_PRESS_TEST) != 0) {
        TCL_TEST* runner = Runner();
        if (runner != nullptr) {
            runner->RequestClose();
        }
    }
}

TCL_POS TCL_GUIDE_ITEM::Draw(TCL_POS pos)
{
    if (IsVisible() == 0) {
        return pos;
    }
    TCL_DRAW* draw = TCL_DRAW_GetCurrent();
    if (m_iBottom != 0 && draw != nullptr) {
        // A rotated screen swaps the grid's sides. Unrotated on 73 x 22 cells, a text of 10 goes
        // to column 36 - 5 = 31, row 19, whatever position came in; the position returned then
        // follows from that cell, not from the lines above.
        const bool rotated = draw->IsRotated() != 0;
        const int32_t width = rotated ? draw->m_iRows : draw->m_iColumns;
        const int32_t rows = rotated ? draw->m_iColumns : draw->m_iRows;
        pos = TCL_POS{width / 2 - int32_t(strlen(GetText())) / 2, rows - 3};
    } else {
        ++pos.y; // a blank row above the guide line
    }
    return TCL_ITEM::Draw(pos);
}
