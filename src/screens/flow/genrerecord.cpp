// genrerecord.cpp -- the genre choice record on the party's sequence channel
#include "screens/flow/genrerecord.h"

#include "quiz/modes/quizcomm.h"
#include "resource/soundmgr.h"

namespace {
constexpr int32_t kNoSequence = 1, kChannel = 1;
constexpr uint8_t kCodeGenre = 1;
} // namespace

// The choice is packed into one message: who goes into value A and genre into value B, under the
// code that GenreRecord_Receive asks for.
void GenreRecord_Send(int32_t who, int32_t genre)
{
    QuizComm c(kNoSequence, kChannel);
    c.m_Code = kCodeGenre;
    c.m_ValueA = who;
    c.m_ValueB = genre;
    c.Send();
}

// When 0 is returned, neither output has been written, so a caller must give both a value
// beforehand.
int32_t GenreRecord_Receive(int32_t* who, int32_t* genre)
{
    QuizComm c(kNoSequence, kChannel);
    if (c.ReceiveCode(kCodeGenre) == 0) {
        return 0;
    }
    *who = c.m_ValueA;
    *genre = c.m_ValueB;
    return 1;
}

namespace {
// The clips and the sound columns below run in parallel by genre: genre 4 plays mirk_000000025
// with column 1305. A change to one table needs the same entry changed in the other.
const char* const kGenreVoices[9] = {
    "system_mirk/mirk_000000020.adx", "system_mirk/mirk_000000021.adx", "system_mirk/mirk_000000063.adx",
    "system_mirk/mirk_000000024.adx", "system_mirk/mirk_000000025.adx", "system_mirk/mirk_000000026.adx",
    "system_mirk/mirk_000000111.adx", "system_mirk/mirk_000000028.adx", "system_mirk/mirk_000000112.adx"};
const int32_t kGenreVoiceColumns[9] = {1302, 1303, 1324, 1304, 1305, 1306, 1350, 1307, 1351};
constexpr int32_t kVoiceRow = 3;
} // namespace

void GenreSelect_PlayVoice(int32_t genre)
{
    if (genre >= 0 && genre < 9) {
        SoundMgr_PlayPort(SoundMgr_GetPortVoice(), kGenreVoices[genre], kVoiceRow, kGenreVoiceColumns[genre], 512.0f,
                          0);
    }
}
