// trainingtabs.cpp -- the grade screen as the training's player-data tab
#include "screens/flow/trainingtabs.h"

#include "screens/flow/grade.h"

void GradeTab_Create(PnTask* parent, int32_t priority) { Grade_Create(parent, 0, priority); }
void GradeTab_Open() { Grade_Start(); }
void GradeTab_Close() { Grade_RequestClose(0.0f); }
int32_t GradeTab_IsClosed() { return Grade_Get() == nullptr || Grade_IsClosed() != 0 ? 1 : 0; }
void GradeTab_Kill() { Grade_Delete(); }
