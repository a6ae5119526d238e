// scrdsp.h -- the screen display requests of the common quiz screen, as the mode controller calls them
#pragma once

// Deletes the current quiz screen's parts, stops all 128 display slots and releases their models.
void ScrDspMgr_Clear();
