// tcl_menu.cpp -- test-menu pages (the cursor over selectable lines), the continuous page and the
// runner's frame: pressed and repeat bits, navigation, enter / exit / co-exit notifications
#include "testmode/tcl_menu.h"

#include <cstdio>

// ---- TCL_MENU ----

TCL_MENU::TCL_MENU() = default;

// Returns the new line's index, or -1 for a null item or a full page. Only the pointer is kept, so
// the item must outlive its use by the page.
int32_t TCL_MENU::AddItem(TCL_ITEM* item)
{
    if (item == nullptr || m_iCount >= TCL_MENU_ITEMS) {
        return -1;
    }
    item->m_pOwner = this;
    m_pItems[m_iCount] = item;
    return m_iCount++;
}

int32_t TCL_MENU::RemoveLastItem()
{
    if (m_iCount <= 0) {
        return 0;
    }
    m_pItems[--m_iCount] = nullptr;
    // A cursor on the removed line is set to -1, meaning no line, and MoveCursor then starts from
    // an end.
    if (m_iCursor >= m_iCount) {
        m_iCursor = -1;
    }
    return m_iCount;
}

int32_t TCL_MENU::CountSelectable()
{
    int32_t n = 0;
    for (int32_t i = 0; i < m_iCount; ++i) {
        n += m_pItems[i]->IsSelectable() != 0 ? 1 : 0;
    }
    return n;
}

// Walks forward, wrapping, past k selectable lines. With k above 0 the page needs at least one, or
// the loop would not end; both callers count them first.
int32_t TCL_MENU::StepSelectable(int32_t start, int32_t k)
{
    int32_t index = start;
    while (k > 0) {
        index = (index + 1) % m_iCount;
        if (m_pItems[index]->IsSelectable() != 0) {
            --k;
        }
    }
    return index;
}

int32_t TCL_MENU::SetCursor(int32_t n)
{
    const int32_t s = CountSelectable();
    if (s == 0) {
        return m_iCursor;
    }
    while (n < 0) {
        n += s;
    }
    const int32_t k = n % s + (m_pItems[0]->IsSelectable() != 0 ? 0 : 1);
    m_iCursor = StepSelectable(0, k);
    return m_iCursor;
}

int32_t TCL_MENU::MoveCursor(int32_t n)
{
    const int32_t s = CountSelectable();
    if (s == 0 || n == 0) {
        return m_iCursor;
    }
    if (m_iCursor < 0 || m_iCursor >= m_iCount) {
        // No line under the cursor: +1 reaches the first selectable line, -1 the last.
        return SetCursor(n > 0 ? n - 1 : n);
    }
    // Backward moves become forward ones: with 3 selectable lines, -1 becomes 2 steps, which wrap
    // to the previous line.
    while (n < 0) {
        n += s;
    }
    int32_t k = n % s;
    k += m_pItems[m_iCursor]->IsSelectable() != 0 ? 0 : 1;
    m_iCursor = StepSelectable(m_iCursor, k);
    return m_iCursor;
}

void TCL_MENU::Process(uint32_t flags)
{
    // Taken before any handler or item runs. Otherwise a line moving the cursor down would let the
    // next line see the cursor flag in the same loop and move it again.
    const int32_t cursor = m_iCursor;
    if (flags & TCL_FLAG_COEXIT) {
        OnCoExit();
    }
    if (flags & TCL_FLAG_EXIT) {
        OnExit();
    }
    if (flags & TCL_FLAG_ENTER) {
        OnEnter();
    }
    for (int32_t i = 0; i < m_iCount; ++i) {
        m_pItems[i]->Process(i == cursor ? flags | TCL_FLAG_CURSOR : flags);
    }
}

TCL_POS TCL_MENU::Draw(TCL_POS pos)
{
    for (int32_t i = 0; i < m_iCount; ++i) {
        pos = m_pItems[i]->Draw(pos);
    }
    return pos;
}

// ---- TCL_CONTINUOUS_MENU ----

int32_t TCL_CONTINUOUS_MENU::AddMenu(TCL_MENU* page)
{
    if (m_iMenuCount >= TCL_CONTINUOUS_PAGES) {
        return 0;
    }
    m_pMenus[m_iMenuCount++] = page;
    return 1;
}

// Starts the chain: with three pages, this pushes the first, the next two co-exits push the
// others, and the third co-exit closes this menu.
void TCL_CONTINUOUS_MENU::OnEnter()
{
    puts("TCL_CONTINUOUS_MENU::OnEnter");
    m_iNext = 1;
    if (m_pTest != nullptr) {
        m_pTest->PushMenu(m_pMenus[0]);
    }
}

void TCL_CONTINUOUS_MENU::OnCoExit()
{
    puts("TCL_CONTINUOUS_MENU::OnCoExit");
    if (m_pTest == nullptr) {
        return;
    }
    if (m_iNext < m_iMenuCount) {
        m_pTest->PushMenu(m_pMenus[m_iNext++]);
    } else {
        m_pTest->RequestClose();
    }
}

// ---- TCL_TEST ----

int32_t TCL_TEST::PushMenu(TCL_MENU* page)
{
    // A refused push returns -1 and changes nothing; otherwise the result is the page's place in
    // the stack.
    if (page == nullptr || m_iDepth >= TCL_TEST_STACK) {
        return -1;
    }
    page->m_pTest = this;
    m_pStack[m_iDepth] = page;
    m_iEnterPending = 1;
    return m_iDepth++;
}

// The co-exit mark is for the page uncovered here, which gets it in the next Process call.
void TCL_TEST::PopMenu()
{
    m_iCoExitPending = 1;
    m_iCloseState = 0;
    if (m_iDepth > 0) {
        m_pStack[--m_iDepth] = nullptr;
    }
}

int32_t TCL_TEST::Process(uint32_t input)
{
    uint32_t f = input & TCL_IN_MASK;
    // The first frame makes no press bits, so a button already held at the start does not count as
    // pressed.
    if (m_iFirstFrame != 0) {
        m_iFirstFrame = 0;
    } else {
        f |= (f & ~(m_uPrevFlags & TCL_IN_MASK)) << 8;
    }
    for (int i = 0; i < 8; ++i) {
        // With a delay of 30 and an interval of 4, 255 goes to 30 + 225 % 4 + 1 = 32, which is 2
        // past a pulse, just as 256 would be. The interval must not be 0.
        uint8_t& hold = m_Hold[i];
        if (f & (1u << i)) {
            // A counter at its top keeps the repeat's rhythm: it goes back to a value with the
            // same place between two pulses.
            hold = hold == 255 ? uint8_t(m_uRepeatDelay + (255 - m_uRepeatDelay) % m_uRepeatInterval + 1)
                               : uint8_t(hold + 1);
        } else {
            hold = 0;
        }
        const bool pressed = (f & (1u << (8 + i))) != 0;
        // A press sets the repeat bit at once; holding sets it again at the delay and then at each
        // interval.
        if (pressed || (hold >= m_uRepeatDelay && (hold - m_uRepeatDelay) % m_uRepeatInterval == 0)) {
            f |= 1u << (16 + i);
        }
    }
    if (f & (TCL_PRESS_SERVICE | 0x400)) {
        f |= TCL_FLAG_NEXT;
    }
    if (f & 0x800) {
        f |= TCL_FLAG_PREV;
    }
    // Pending marks are cleared before the page runs, so a push made by its handlers sets a new
    // one for the next frame.
    if (m_iCoExitPending != 0) {
        m_iCoExitPending = 0;
        f |= TCL_FLAG_COEXIT;
    }
    if (m_iEnterPending != 0) {
        m_iEnterPending = 0;
        f |= TCL_FLAG_ENTER;
    }
    // The page is told of its exit while still on the stack, and is popped only after its Process
    // returns.
    if (m_iCloseState == 1) {
        f |= TCL_FLAG_EXIT;
        m_iCloseState = 2;
    }
    if (m_iDepth > 0) {
        m_pStack[m_iDepth - 1]->Process(f);
        if (m_iCloseState == 2) {
            PopMenu();
        }
    }
    m_uPrevFlags = f;
    return m_iDepth;
}

// Only the top page is drawn; an empty stack returns the position unchanged.
TCL_POS TCL_TEST::Draw(TCL_POS pos)
{
    TCL_MENU* top = GetTop();
    return top != nullptr ? top->Draw(pos) : pos;
}
