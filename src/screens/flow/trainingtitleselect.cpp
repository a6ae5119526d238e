// trainingtitleselect.cpp -- the training scene's shortcuts to the title select panel
#include "screens/flow/titleselect.h"

namespace {
constexpr int32_t kTrainingPriority = 3000;
} // namespace

void Training_TitleSelectCreate(PnTask* parent) { TitleSelect_Create(parent, kTrainingPriority); }
void Training_TitleSelectOpen() { TitleSelect_Open(); }
void Training_TitleSelectClose() { TitleSelect_Close(); }
int32_t Training_TitleSelectIsEnd() { return TitleSelect_IsEnd(); }
void Training_TitleSelectDelete() { TitleSelect_Delete(); }
// The panel may always be handed over.
int32_t Training_TitleSelectIsReady() { return 1; }
