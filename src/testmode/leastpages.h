// leastpages.h -- the service pages the root pages link to that are not written yet: each shows
// its title and an EXIT line
#pragma once

#include "testmode/tcl_menu.h"

// A page with a title and an EXIT line that closes it.
class TCL_LEAST_MENU : public TCL_MENU {
public:
    explicit TCL_LEAST_MENU(const char* title);

    TCL_TITLE_ITEM m_Title;
    TCL_LINK_ITEM m_Exit{"EXIT", nullptr};
};

// Minimal: the quiz data test pages are not written yet.
class TCL_QUIZ_MENU : public TCL_LEAST_MENU {
public:
    TCL_QUIZ_MENU() : TCL_LEAST_MENU("QUIZ DATA TEST") {}
};
// Minimal: the picture check page is not written yet.
class TCL_PICTURE_MENU : public TCL_LEAST_MENU {
public:
    TCL_PICTURE_MENU() : TCL_LEAST_MENU("PICTURE CHECK") {}
};
