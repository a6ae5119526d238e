// downloadsub.h -- content moving through the store: the transfer task, the download task of the
// LIVE and the file-list task of a DAREDAZUV, and the uploads of logs and status lines
//
// Lists are text, one "size path" line per file: the size in decimal bytes (at most
// DOWNLOAD_SIZE_MAX), one blank, the path relative to /home/disk1/share (no leading '/', no "."
// or ".." part, printable characters without blanks, at most DOWNLOAD_PATH_MAX). A line that
// breaks a rule is refused with a log line and left out: nothing is ever written outside the
// share folder.
//   LIVE       fetches DOWNLOAD_CENTER_PATH from the centre address (the centre file's "center")
//              into DOWNLOAD_CENTER_LIST, downloads each listed file that is missing or of another
//              size from "/~wz/share/<path>", then writes DOWNLOAD_LIVE_LIST: every file of the
//              folders the centre list names
//   DAREDAZUV  copies DOWNLOAD_LIVE_LIST from the LIVE's wztransd, transfers each file missing
//              from its DOWNLOAD_CACHE_LIST or of another size (two at a time), and keeps in the
//              cache list the files that came whole (one the LIVE's lock kept out waits for the
//              next pass)
// Uploads (request 68 through the store master, "2P2P1P2P1P68ECZ"): kind 133 carries a book
// file in pieces of at most UPLOAD_PIECE bytes, the block "32S64SLL" (signature, file name,
// offset, file size) followed by the piece, each piece with a send id of its own; the store
// server answers each with "2P2P1P2P1P68EC", reply code UPLOAD_TAKEN when it has taken the piece.
// A file is deleted once every piece was taken; a refusal, a lost link or no answer within
// UPLOAD_ANSWER_MICRO keeps it for the next run. Kind 134 carries the hourly status line (no
// answer awaited).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/transfer.h"

class PnTask;

constexpr uint32_t DOWNLOAD_SIZE_MAX = 0x20000000; // 512 MiB
constexpr int DOWNLOAD_PATH_MAX = 100;             // the share folder's path fits the transfer's 127
constexpr int DOWNLOAD_QUEUE_MAX = 4096;
constexpr int UPLOAD_PIECE = 1024;
constexpr int32_t UPLOAD_KIND_BOOK = 133;
constexpr int32_t UPLOAD_KIND_STATUS = 134;
constexpr int32_t UPLOAD_TAKEN = 1;
// The answer limit and the passes count the frame clock's steady time (host/frameclock.h).
constexpr int64_t UPLOAD_ANSWER_MICRO = int64_t(60) * 1000000;
constexpr int64_t DOWNLOAD_PASS_MICRO = int64_t(600) * 1000000;
extern const char DOWNLOAD_CENTER_PATH[];
extern const char DOWNLOAD_CENTER_LIST[];
extern const char DOWNLOAD_LIVE_LIST[];
extern const char DOWNLOAD_CACHE_LIST[];

struct DownloadEntry {
    uint32_t size;
    std::string path;
    bool operator==(const DownloadEntry& o) const { return size == o.size && path == o.path; }
};

// One line (without its end); false when it breaks a rule.
bool DownloadList_ParseLine(const char* line, size_t length, DownloadEntry* out);
// Every usable line of a list; refused lines are logged.
std::vector<DownloadEntry> DownloadList_Parse(const std::string& text);
std::string DownloadList_Format(const std::vector<DownloadEntry>& entries);
// The wanted entries that have lacks or holds with another size, in the wanted order.
std::vector<DownloadEntry> DownloadList_Differs(const std::vector<DownloadEntry>& wanted,
                                                const std::vector<DownloadEntry>& have);

// ---- the transfer task (and transfer.h's lock) ----
void TransferTask_Create(PnTask* parent);
// Queues a download from the store master's wztransd: 1, or 0 (no task, full, refused path).
int32_t Transfer_QueueDownload(const char* remotePath, const char* localDirectory);
// The LIVE's web download into a system path: 1 when the idle job took it.
int32_t Transfer_WebRequest(const char* host, const char* path, const char* target);
// Tests: the port wztransd listens on (0: the store's).
void TransferTask_SetPort(int port);

// ---- the download task (LIVE) and the file-list task (DAREDAZUV) ----
void DownloadTask_Create(PnTask* parent);
// Starts a pass now when none runs: 1, or 0 (no task, a pass running).
int32_t DownloadTask_StartPass();
// 1 while a pass runs.
int32_t DownloadTask_IsBusy();

// ---- uploads ----
// Sends every .bin and whole .gz file of "/home/disk1//share/book/" (not a ".gz.gz" leftover, nor
// one still waiting for its answers) in pieces; a refused piece keeps its file and ends the run.
// A copy the play log's packing left cut (its temporary name) is removed. The number of files sent.
int32_t DownloadSub_UploadLogs();
// Per frame (the network manager's): takes the store server's answers; deletes each file whose
// pieces were all taken and forgets (keeps) one refused, unanswered in time or cut off by the link.
// The number of files deleted.
int32_t DownloadSub_UpdateUploads();
// Files sent and waiting for answers.
int32_t DownloadSub_GetPendingUploads();
// Forgets every waiting upload (their files stay); the network manager's end.
void DownloadSub_CancelUploads();
// One status line as kind 134: 1 taken, else 0.
int32_t DownloadSub_SendStatusLine(const char* line);
