// transfer_minimal.cpp -- the least of the file-transfer lock
#include "system/transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "host/sysroot.h"

namespace {
const char kLockFile[] = "/var/tmp/transd.lock";
}

// Minimal: the transfer task counts as present. The lock file is not world-writable: anyone could
// otherwise replace it with a link and have the next lock truncate another file.
int32_t Transfer_Lock()
{
    const std::string path = SysRoot_Path(kLockFile);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 0;
    }
    fsync(fd);
    close(fd);
    return 1;
}

// Minimal: see Transfer_Lock.
int32_t Transfer_Unlock() { return unlink(SysRoot_Path(kLockFile).c_str()) == 0 ? 1 : 0; }
