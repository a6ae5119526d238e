// framecount.h -- a count of game frames that one process keeps and others read, through a file
// of sixteen bytes mapped into each: the count, and the count a reader has acted on
//
// A store on one machine stepped in lock-step (scripts/store.sh --frame-step): the store's frame
// barrier counts the game frames its cabinets have stepped, and the match daemon reads them as the
// clock of its limits, so that a slow machine makes the store's matches slower, never shorter.
//
//   CFrameCountFile frames;
//   frames.Open(path);                          // made, holding 0, when there is none
//   frames.Set(goes * step);                    // the writer
//   FrameClock_Follow(&frames);                 // a reader: its frame clock counts them (host/frameclock.h)
//   frames.Acknowledge(count);                  // the reader: done what the count made due
//   frames.Acknowledged() >= count              // the writer, before the store's next frame
#pragma once

#include <cstdint>
#include <string>

class CFrameCountFile {
public:
    CFrameCountFile() = default;
    ~CFrameCountFile();
    CFrameCountFile(const CFrameCountFile&) = delete;
    CFrameCountFile& operator=(const CFrameCountFile&) = delete;

    // Maps the file (a regular file, not a link), made with a count of 0 when there is none;
    // false when it cannot.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_count != nullptr; }
    // The writer: the frames stepped so far (nothing while not open).
    void Set(int64_t frames);
    // The frames the writer set last; 0 while not open.
    int64_t Get() const;
    // The reader has done everything that count made due (a store's match daemon: its passes),
    // so that the writer can wait for that before the store's next frame.
    void Acknowledge(int64_t frames);
    int64_t Acknowledged() const;

private:
    int64_t* m_count = nullptr; // [0] the count, [1] the count acknowledged
};
