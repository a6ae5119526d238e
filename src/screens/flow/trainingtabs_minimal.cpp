// trainingtabs_minimal.cpp -- the least of the grade and title select screens as training tabs
#include "screens/flow/trainingtabs.h"

namespace {
int32_t g_gradeOpen = 0, g_titleOpen = 0;
}
// Minimal: no grade screen of its own; it is open between its open and close calls.
void GradeTab_Create(PnTask*, int32_t) { g_gradeOpen = 0; }
// Minimal: see GradeTab_Create.
void GradeTab_Open() { g_gradeOpen = 1; }
// Minimal: closes at once.
void GradeTab_Close() { g_gradeOpen = 0; }
// Minimal: see GradeTab_Create.
int32_t GradeTab_IsClosed() { return g_gradeOpen ? 0 : 1; }
// Minimal: see GradeTab_Create.
void GradeTab_Kill() { g_gradeOpen = 0; }
// Minimal: no title select screen of its own; it is open between its open and close calls.
void TitleSelectTab_Create(PnTask*, int32_t) { g_titleOpen = 0; }
// Minimal: see TitleSelectTab_Create.
void TitleSelectTab_Open() { g_titleOpen = 1; }
// Minimal: closes at once.
void TitleSelectTab_Close() { g_titleOpen = 0; }
// Minimal: see TitleSelectTab_Create.
int32_t TitleSelectTab_IsClosed() { return g_titleOpen ? 0 : 1; }
// Minimal: see TitleSelectTab_Create.
void TitleSelectTab_Kill() { g_titleOpen = 0; }
