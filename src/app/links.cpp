// links.cpp -- the table of the services' calls into the floors above them
#include "app/links.h"

AppLinks& App_Links()
{
    static AppLinks links;
    return links;
}

void App_ResetLinks() { App_Links() = AppLinks{}; }
