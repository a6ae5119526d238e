// chrnames.h -- the file names of an avatar's parts, of the costume screens' pictures and of the
// prize displays' single-part models, and the costume folders they are loaded from
#pragma once

#include <cstdint>

#include "player/iccarddata.h"

// The delivered folder before the shipped one, each with its drive.
constexpr const char* CHR_COSTUME_DELIVERED_DIR = "/home/disk1//share/costume/";
constexpr const char* CHR_COSTUME_SHIPPED_DIR = "../../data/costume/";
constexpr const char* CHR_COSTUME_DELIVERED_DRIVE = "deli_chr+";
constexpr const char* CHR_COSTUME_SHIPPED_DRIVE = "chara+";

// The shared avatar data of the banks "zpm00_V2" and "zpw00_V2".
constexpr const char* CHR_BASE_BODY_MALE = "o_zpm00_V2_zpm00a_v000_body";
constexpr const char* CHR_BASE_BODY_FEMALE = "o_zpw00_V2_zpw00a_v000_body";
constexpr const char* CHR_SHADOW_MODEL = "o_zpm00_V2_kaeg_01";

// The kinds of an avatar's part files.
enum ChrPartFile : int32_t {
    CHR_FILE_BODY_MODEL = 0,
    CHR_FILE_BODY_TEXTURE = 1,
    CHR_FILE_HEAD_MODEL = 2,
    CHR_FILE_HEAD_TEXTURE = 3,
    CHR_FILE_HEAD2_MODEL = 4,
    CHR_FILE_HEAD2_TEXTURE = 5,
    CHR_FILE_FACE_MODEL = 6,
    CHR_FILE_FACE_TEXTURE = 7,
    CHR_FILE_HAND_MODEL = 8,
    CHR_FILE_HAND_TEXTURE = 9,
    CHR_FILE_GLASS_MODEL = 10,
    CHR_FILE_GLASS_TEXTURE = 11,
    CHR_FILE_KINDS = 12,
};

// The file of part kind 0-11 of a record into out (256 bytes): its length; 0 and nothing written
// for another kind or a null buffer or record.
int32_t ChrMgr_GetAvatarPartName(char* out, int32_t kind, const CICCardChrData* record);
// The colour-selection picture of a part (kind 0 costume, 1 accessory, 3 head, 4 hand, 5 glasses):
// the length; the negative index when the id has no entry; the kind when it has no picture (out
// then holds "0").
int32_t ChrMgr_GetPartTextureName(char* out, int32_t kind, int32_t partId, int32_t setFlag);
// The single-part model of a part (0 accessory, 1 costume, 2 head, 3 hand, 4 glasses): the
// length, the negative index, or the kind when above 4 (out empty).
int32_t ChrMgr_GetPartModelName(char* out, int32_t kind, int32_t partId);
// The drive of the folder that holds the costume file (delivered first), null when neither does.
const char* ChrMgr_ResolveCostumeMount(const char* name);
