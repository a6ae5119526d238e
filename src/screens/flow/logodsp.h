// logodsp.h -- the small advertisement-logo overlay
#pragma once

class PnTask;

// Creates the overlay task once under the parent.
void LogoDspMgr_Create(PnTask* parent);
