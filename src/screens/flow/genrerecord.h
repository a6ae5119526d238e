// genrerecord.h -- what both genre selects share: the genre choice record between the cabinets of
// a party (a QuizComm message of channel 1 without quiz sequence: code 1, value A the member
// number or slot, value B the genre) and the genre voices
#pragma once

#include <cstdint>

// Sends the record (to every member of the party, this cabinet included).
void GenreRecord_Send(int32_t who, int32_t genre);
// At most one received record: 1 with its values when a record of code 1 was taken; a record of
// another code is taken and ignored (0).
int32_t GenreRecord_Receive(int32_t* who, int32_t* genre);
// The voice that names genre 0-8 (nothing for another value).
void GenreSelect_PlayVoice(int32_t genre);
