// iccardaccess.h -- the 20-digit IC-card access code, the reader's 32-bit access value, and the
// one setting that holds their key, prefix and mixing constant
#pragma once

#include <cstdint>

// The card pages' and the reader's constants. One place, never logged; tests and the operator's
// set-up may replace them.
struct IcCardKeys {
    char prefix[6]; // 5 digits
    char key[17];   // 16 hexadecimal digits
    uint32_t mix;   // XORed into the card number before IcCardAccessCode_Hash32 digests it
};
const IcCardKeys& IcCardKeys_Get();
void IcCardKeys_Set(const IcCardKeys& keys);
void IcCardKeys_Reset(); // back to the built-in default

// RFC 1321 through the platform's digest.
struct IcCardMd5 {
    alignas(8) uint8_t context[180];
};
void IcCardMd5_Init(IcCardMd5* md5);
void IcCardMd5_Update(IcCardMd5* md5, const void* data, uint32_t length);
void IcCardMd5_Final(IcCardMd5* md5, uint8_t digest[16]);

// 0, or 1 when the key holds a non-hexadecimal character. out: at least 21 bytes.
int32_t IcCardAccessCode_Make(uint32_t number, const char* prefix, const char* key, char* out);
// 0 and *number on a code that re-derives from its own number, else 2.
int32_t IcCardAccessCode_Check(const char* code, const char* prefix, const char* key, uint32_t* number);
// mode 0 encodes, 1 decodes the digits of input under the key digits; other modes do nothing.
void IcCardAccessCode_Cipher(int32_t mode, const char* key, const char* input, char* out);
// 0, or 1 for a bad key character.
int32_t IcCardAccessCode_Hash32(uint32_t number, const char* prefix, const char* key, uint32_t* result);
// With the setting's prefix and key: the card's access value, or -1 when the routine fails.
uint32_t IcCardAccessCode_AccessValue(uint32_t cardId, uint8_t cardType);
