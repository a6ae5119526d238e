// fetcher_update.h -- update mode: switch a downloaded delivery into NETDIR or ETCDIR
#pragma once

class CDownloadRequestInfo;
class CFetcherConfig;
class CFetcherStatus;

// Exit codes of update mode.
enum { FETCHER_UPDATE_NONE = 0, FETCHER_UPDATE_NET = 2, FETCHER_UPDATE_ETC = 3 };

// The update-mode run; the result is the program's exit code.
int Fetcher_UpdateBinary(CFetcherConfig* config, CFetcherStatus* status, bool immediate);
// Moves the merged files into place; 0 or 1. In immediate mode a copy across file systems is
// left to a forked updater process and the calling process exits with 2 or 3.
int Fetcher_UpdateNetVersion(CFetcherConfig* config, CDownloadRequestInfo* r, CFetcherStatus* status, bool immediate);
// Writes ETCDIR's "00FILES.LST".
void Fetcher_WriteFileList(const CFetcherConfig* config);
