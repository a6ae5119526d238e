// titlematch.h -- the title-match screen of a four-player round, as the match manager reaches it
#pragma once

#include <cstdint>
class PnTask;
// The title-match screen of a four-player round (CV2TitleMatch).
void TitleMatch_Create(PnTask* parent);
int32_t TitleMatch_IsEnd();
void TitleMatch_RequestClose();
// Its step counter past 5 (closing done).
int32_t TitleMatch_IsPastClosing();
void TitleMatch_Close();
// The title-match panel of a one-against-one versus intro (the intro's hand-over): created with the
// intro, started by its presentation, its camera cue (layer << 16 | value) and its end.
void TitleMatchPlayoff_Create(PnTask* parent);
void TitleMatchPlayoff_Start(int32_t skipAllowed);
int32_t TitleMatchPlayoff_GetCameraCue();
int32_t TitleMatchPlayoff_IsEnd();
void TitleMatchPlayoff_Delete();
