// password.h -- a card-less player's data saved under an issued password (CPasswordCommit), and a
// password account moved onto the player's card (CCardMemberConvert)
//
// No log line carries a password or an access code.
#pragma once

#include <cstdint>

#include "netcmd/serverload.h"

class CPasswordCommit {
public:
    GetUserIdPw m_Lookup;
    CCommitBasicData m_BasicData;
    CCommitAppDataV2 m_AppData;
    CCommitGenreData m_GenreData;
    CCommitQuizData m_QuizData;
    CCommitPlayData m_PlayData;
    CCommitTitleDiffData m_TitleDiff;
    CCommitPairModeData m_PairMode;
    CUpdateDoublesPlData m_PairLoad; // on the copy
    CPlayerData* m_pPlayer = nullptr;
    CPlayerData m_Copy;
    int32_t m_iStep = 100;  // 0 issuing the password, 2 committing, 4 finished, 100 finished at Init
    int32_t m_iResult = -1; // 1 saved, -1 not started, -2 no password issued, -3 a commit failed

    CPasswordCommit();
    void Init(CPlayerData* player);
    void Update();
    // The issued password (16 characters and the terminator) once the result is 1.
    const char* GetPassword() const { return m_Lookup.m_Password; }
};

class CCardMemberConvert {
public:
    GetUserIdPw m_Lookup;
    struct Binding { // CHANGE_PASSWORD_TO_CARD (113)
        int32_t Status;
        uint32_t UserId;
        char Password[16];
        uint32_t AccessCode;
        int32_t ReplyCode;
    } m_Binding{};
    CServerUpdate m_Loader;
    CPlayerData* m_pPlayer = nullptr;
    CPlayerData m_Own;
    int32_t m_iStep = 100; // 0 password, 2 bind, 3 wait, 4 load, 5 loading, 6 done, 100 ended
    // 1 success, -1 the card cannot be bound, -2 the password is unknown, -3 the binding was
    // refused, -4 the load failed, -6 not startable or a request failed.
    int32_t m_iResult = -6;
    char m_Password[7] = {};
    CICCardData m_Card;

    CCardMemberConvert();
    void Init(CPlayerData* player, const char* password);
    void Update();
    // The new card image over the player's, when the conversion succeeded.
    void Apply(CPlayerData* player) const;
};
