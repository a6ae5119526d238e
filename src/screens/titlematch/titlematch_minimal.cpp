// titlematch_minimal.cpp -- the least of the title-match screen
#include "screens/titlematch/titlematch.h"
// Minimal: no screen is made.
void TitleMatch_Create(PnTask*) {}
// Minimal: ended without a screen.
int32_t TitleMatch_IsEnd() { return 1; }
// Minimal: nothing to close.
void TitleMatch_RequestClose() {}
// Minimal: closed without a screen.
int32_t TitleMatch_IsPastClosing() { return 1; }
// Minimal: nothing to close.
void TitleMatch_Close() {}
