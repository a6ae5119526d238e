// loadedobjects.h -- the shared objects mapped into the process, and keeping newly loaded ones
// mapped until exit
//
// Mesa unloads its driver when a program closes its last display. What the driver still holds in
// its own globals then looks leaked to LeakSanitizer at exit, under an "unknown module" that no
// suppression can name. Marking the objects the driver brought never to be unloaded keeps them
// mapped, so such a leak carries the driver's name.
#pragma once

#include <set>
#include <string>

// The names of the shared objects mapped now (the program itself, which has no name, left out).
std::set<std::string> Host_LoadedObjects();

// Marks every object mapped now but not in `before` never to be unloaded (RTLD_NODELETE).
void Host_KeepLoadedSince(const std::set<std::string>& before);
