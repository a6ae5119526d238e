// trainingplate_minimal.cpp -- the training scene's name-plate refresh before the scene has one
#include "screens/flow/titleselect.h"
#include "screens/ingame/standins.h"

// Minimal: the scene keeps no name plate yet; the call is reported.
void TrainingScene_RefreshNamePlate() { StandIn_Report("TrainingScene_RefreshNamePlate"); }
