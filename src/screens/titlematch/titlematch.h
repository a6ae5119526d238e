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
