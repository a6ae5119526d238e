// netmgr.h -- the network manager as the rest of the game reaches it
#pragma once

#include <cstdint>

// 1 while the server link is up, 0 otherwise.
int32_t NetMgr_GetServerStatus();
void NetMgr_SetServerStatus(int32_t up);
