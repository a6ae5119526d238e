// booklog.h -- the play log writer
#pragma once

void BookLog_Create();
void BookLog_Delete();
