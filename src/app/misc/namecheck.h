// namecheck.h -- whether a player's name or a question text may be used
#pragma once

#include <cstdint>

namespace WzMisc {

// Names are double-byte texts of at most 63 bytes; list words at most 511 bytes.
constexpr int32_t kNameMaxBytes = 63;
constexpr int32_t kProhibitWordMaxBytes = 511;

// 1 when the name is empty, only ideographic spaces, longer than kNameMaxBytes, or holds a word
// of the prohibited-word list (compared in katakana, large kana and upper case, without symbols).
int32_t CheckProhibitedWord(const char* name);
// 1 when the question text may be used.
int32_t CheckQuestionText(const char* text);
// The typing draws' name of the same check.
inline constexpr auto& IsTypingText = CheckQuestionText;
// 1 and the middle part when the text is a choice question ("次のうち、…を選びなさい。"); else 0
// and the whole text. dst may be null; at most size - 1 bytes are written.
int32_t TrimSelectQuestion(const char* text, char* dst, int32_t size);
// 1 when the text is an ordering question ("次の…を…に並べ替えなさい").
int32_t IsSortQuestion(const char* text);

} // namespace WzMisc
