// downloadsub_internal.h -- the uploads' answers as the download task takes them, on any link
// (the network manager's, or a fuzz target's)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CNetRequestLink;

// A file sent, waiting for the store server's answer to each of its pieces.
struct PendingUpload {
    std::string name;
    std::vector<int> sendIds; // the pieces not yet answered
    int64_t deadline;
};

// DownloadSub_UpdateUploads on a link: the answers the link holds for the uploads, at now (the
// clock's microseconds); online tells whether the link is up. The number of files deleted.
int32_t DownloadSub_TakeUploadAnswers(CNetRequestLink* link, bool online, int64_t now,
                                      std::vector<PendingUpload>* uploads);
