// nameplatelinks.h -- what the name plates (screens/plates, below the screens) use of the screens:
// the equipped title's plate, through the application links
#pragma once

struct AppLinks;

// Fills the TitlePlate_* entries with a CTitlePlate of the screens.
void NamePlate_FillLinks(AppLinks* links);
