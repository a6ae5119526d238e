// leastpages.cpp -- the title-and-EXIT pages that stand for service pages not written yet
#include "testmode/leastpages.h"

// Minimal: the title, a blank row and EXIT, the cursor on EXIT.
TCL_LEAST_MENU::TCL_LEAST_MENU(const char* title) : m_Title(title)
{
    m_Exit.SetAlign(TCL_ALIGN_CENTRE);
    AddItem(&m_Title);
    AddItem(&m_Exit);
    SetCursor(-1);
}
