// quizcomm.h -- QuizComm: the short message quiz modes exchange with the other cabinets of a match
// while a quiz runs (an answer, a ready notice, a count, a choice)
//
// On the wire the first 12 bytes are three 32-bit words of a party-session reflect record:
//   word 0 = code | sender << 8 | sequence << 16 | spare << 24,  word 1 = value A,  word 2 = value B
// Channel 0 travels as ETC_SEQUENCE (through the quiz-finish synchronisation), channel 1 as
// TM_SEQUENCE. Outside a networked game each channel has a local ring of 16 entries instead.
// A message comes back to its sender too: receivers tell their own by the sender byte.
#pragma once

#include <cstdint>

class CAnswerPanel;

constexpr uint8_t QUIZCOMM_NO_SEQUENCE = 254;
constexpr int32_t QUIZCOMM_RING = 16;

class QuizComm {
public:
    // noSequence 1: independent of the quiz (sequence 254, sent in a tutorial too); channel 0 or 1.
    explicit QuizComm(int32_t noSequence = 0, int32_t channel = 0);

    // 1 when handled; 0 when refused (a message with sequence in a tutorial, a full local ring).
    int32_t Send();
    // 1 when a message of this channel with the expected sequence byte was read; a message of
    // another quiz is taken all the same (its bytes stay in the object) and answers 0.
    int32_t Receive();
    // As Receive, for a reader of one code among several readers of the channel: the first message
    // of that code is taken; messages of other codes read past stay held, in order, for the
    // channel's other readers (Receive and ReceiveCode take the held ones first).
    int32_t ReceiveCode(uint8_t code);
    // Outside games against a CPU: a message of code 1 selects value A on the panel; value A is the
    // panel's selection.
    void ApplySelect(CAnswerPanel* panel);
    void SetSelect(CAnswerPanel* panel);

    // Three signed 16-bit values at message bytes 4, 6 and 8 (value A's halves, value B's low half),
    // the form of the modes that send three small numbers; Half(i) reads value i back.
    void PackHalves(int32_t h0, int32_t h1, int32_t h2);
    int32_t Half(int32_t i) const;

    void Pack(int32_t words[3]) const;
    void Unpack(const int32_t words[3]);

    uint8_t m_Code = 0;
    uint8_t m_Sender = 0;
    uint8_t m_Sequence = 0;
    uint8_t m_Spare = 0;
    int32_t m_ValueA = 0;
    int32_t m_ValueB = 0;
    int32_t m_NoSequence = 0;
    int32_t m_Channel = 0;

private:
    // The channel's next message as it came (network or local ring); false when none.
    bool TakeNext(int32_t w[3]);
    // The message's bytes into the object; 1 when its sequence byte is the expected one.
    int32_t Accept(const int32_t w[3]);
};

// Code 2 with both values 0; code 1 with the panel's selection (0 against a CPU); a code (its low
// 8 bits) with both values 0. Channel 0 with the sequence byte; 0 without sending in a tutorial.
int32_t QuizComm_SendReady();
int32_t QuizComm_SendAnswer(CAnswerPanel* panel);
int32_t QuizComm_SendCode(int32_t code);

// A message of a code and both values on channel 0 with the sequence byte, sent whatever the
// tutorial (the modes check their own flag); what Send answers.
int32_t QuizComm_SendValues(int32_t code, int32_t a, int32_t b);

// The quiz sequence byte: |n mod 256| of the quiz-finish task's quiz number (1 without a task).
uint8_t QuizComm_GetSequenceByte();
// 1 when messages take the network path (a rival seat with a player, or the game mode).
int32_t QuizComm_IsNetworkPath();
// Back to the state before the first use (tests): the rings are cleared at the next use.
void QuizComm_ResetRings();
