// downloads_minimal.cpp -- the least of the content tasks the mode controller creates
#include "system/netmgr.h"

// Minimal: no download or file-list task yet.
void DownloadTask_Create(PnTask*) {}
// Minimal: no delivery control yet.
void DeliverCtl_Create(PnTask*) {}
// Minimal: no transfer task yet.
void TransferTask_Create(PnTask*) {}
