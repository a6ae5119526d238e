// playlog.h -- CPlayLog: the text log of one play (numbered records of four fields), sent to the
// store server as request 68 kind 132 when the play or the continue ends
//
// A record is five lines, each at most 62 characters with its line feed:
//   "<code>\n" (0-65535), then the four fields "<text>\n" (cut to 61 characters; none: empty)
// A sent text (at most 1023 characters and its NUL) starts with the header line
//   "<user id> <play start seconds> <mobile id> <team id>\n"
// then whole records, one item per line; the first record of the log is the round mark
// 11000 (with round) or 11100 (without) and four "0".
#pragma once

#include <cstdint>

constexpr int32_t PLAYLOG_TEXT_SIZE = 65536;
constexpr int32_t PLAYLOG_LINE_MAX = 62; // a line with its line feed
constexpr int32_t PLAYLOG_SEND_SIZE = 1024;
constexpr int32_t PLAYLOG_ITEMS = 16384;
constexpr int32_t PLAYLOG_ITEM_SIZE = 128;
constexpr int32_t PLAYLOG_SEND_KIND = 132;

class CPlayLog {
public:
    // userId 0 switches the log off for the play; otherwise a cleared, enabled log. 1.
    int32_t Begin(int32_t userId, int32_t mobileId, int32_t teamId);
    // 1 appended; 0 while disabled, for a code outside 0-65535, or when the record would fill
    // the buffer (it is then dropped whole and the earlier records stay).
    int32_t AddRecord(int32_t code, const char* f1, const char* f2, const char* f3, const char* f4);
    // The values as "%lld".
    int32_t AddRecordLL(int32_t code, int64_t a, int64_t b, int64_t c, int64_t d);
    int32_t AddRecordL(int32_t code, int64_t a, const char* f2, const char* f3, const char* f4);
    // 0 when disabled or never completed (a play that was not rated); else 1 once sent. Either way
    // the log is disabled afterwards.
    int32_t Send();

    int32_t IsEnabled() const { return m_iEnabled; }
    int32_t IsComplete() const { return m_iComplete; }
    int32_t IsWithRound() const { return m_iWithRound; }
    const char* Text() const { return m_Text; }
    int32_t Length() const { return m_iLength; }

private:
    bool Append(int32_t& at, const char* text, int32_t length);

    int32_t m_iEnabled = 0;
    int32_t m_iUserId = 0;
    int32_t m_iMobileId = 0;
    int32_t m_iTeamId = 0;
    char m_Text[PLAYLOG_TEXT_SIZE] = {};
    int32_t m_iLength = 0;
    int32_t m_iComplete = 0;
    int32_t m_iWithRound = 0;
};

// The program-wide log (its neighbours of the game root: game/gameroot.cpp).
CPlayLog& PlayLog();
// The play's start in seconds, as the game flow keeps it (construction, each play start); the
// play log's header line and the VS detail log's play header carry it.
void PlayLog_SetStartTime(uint32_t seconds);
uint32_t PlayLog_GetStartTime();
