// fuzzseeds_main.cpp -- wzfuzzseeds <fuzz/corpus>: the seeds of the card, reply, record and profile targets
//
// Card images come from the card image's own constructor and a hand-made 1.89 card; replies and
// pushes are packed with the protocol's packer, one valid message per parser family.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include <memory>

#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "player/iccarddata.h"
#include "player/playerdata.h"
#include "player/profile.h"
#include "player/quizplaydata.h"

namespace {

// Builds seed inputs and writes each one as a small file in a subfolder of the corpus directory
// given on the command line. main stores that directory in g_root before the first Write, which
// puts it in front of each path. Card and profile seeds are the raw bytes of objects in memory,
// reply and push seeds come from Message, and play record seeds are packed images behind a kind
// byte. The values are fixed in the code, so a seed changes only when the code here or the types
// it uses change.
std::string g_root;

void Write(const std::string& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = g_root + "/" + dir;
    // Makes one level only, so g_root itself must exist. Later calls for the same folder find it
    // there already, which is why the result is not looked at.
    mkdir(path.c_str(), 0777);
    FILE* f = fopen((path + "/" + name).c_str(), "wb");
    if (f != nullptr) {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
}

// Byte 0 the kind (255 a push), then the header for send id 1 (0) and the command byte, then body.
std::string Message(int kind, int code, const char* layout, ...)
{
    uint8_t body[NET_MSG_MAX];
    va_list ap;
    va_start(ap, layout);
    // The variable arguments must match the layout in order and type, as the compiler cannot check
    // them. Hence the u suffix on each block length.
    const int n = PackVap(body, sizeof(body), layout, ap);
    va_end(ap);
    std::string m(1, char(kind));
    uint8_t head[NET_MSG_MIN];
    NetMsgHeaderOf(head)->Set(kind == 255 ? 0 : 1, 0x0102, 200, 0x1234, 1);
    head[NET_MSG_CODE_OFFSET] = uint8_t(code);
    m.append(reinterpret_cast<char*>(head), sizeof(head));
    // A count of zero or less adds no body; cast directly to size_t, a negative count would become
    // a huge length.
    m.append(reinterpret_cast<char*>(body), size_t(n > 0 ? n : 0));
    return m;
}

// Copies the object as it lies in memory, padding included, so the seed is exactly
// sizeof(CICCardData) bytes long.
std::string Image(const CICCardData& c) { return std::string(reinterpret_cast<const char*>(&c), sizeof(c)); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: wzfuzzseeds <corpus directory>\n");
        return 2;
    }
    g_root = argv[1];

    CICCardData fresh;
    Write("iccard", "fresh.bin", Image(fresh));
    CICCardData v27 = fresh;
    v27.MinorVer = 7;
    Write("iccard", "v27.bin", Image(v27));
    // Starts from zeros and sets single bytes by offset, so the image does not depend on the
    // current class layout.
    std::string old(IC_CARD_IMAGE_SIZE, '\0');
    old[0] = 1;
    old[2] = 89;
    old[276] = 15;
    old[271] = 7;
    old[616] = 1;
    // Copies the seven letters without a terminator; the zero fill leaves byte 259 as the end of
    // the text.
    memcpy(&old[252], "OLDNAME", 7);
    Write("iccard", "v189.bin", old);
    std::string v061(IC_CARD_IMAGE_SIZE, '\0');
    v061[2] = 61;
    v061[8] = 5;
    Write("iccard", "v061.bin", v061);

    const char* r = "netcmd_reply";
    // Block lengths below are in bytes: four is 16u, eight is 32u, and ids, three 16-bit values,
    // is 6u.
    const int32_t four[4] = {1, 2, 3, 4};
    const int32_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint16_t ids[3] = {100, 101, 102};
    // Shared filler for blocks and fixed-size fields. It must stay at least as long as the largest
    // length taken from it, 300.
    const std::string text(300, 't');
    Write(r, "join.bin", Message(89, 120, "CHCBBBBB", 1, 7, 2, 16u, four, 16u, four, 16u, four, 16u, four, 32u, eight));
    Write(r, "mobile.bin",
          Message(115, 135, "CLHHHHL32SCHCLZZZZ", 1, 2, 3, 4, 5, 6, 7, "TEAM", 8, 9, 10, 11, 300u, text.data(), 40u,
                  text.data(), 3u, "abc", 0u, nullptr));
    Write(r, "items.bin", Message(120, 165, "CCCZ", 1, 1, 2, 6u, ids));
    Write(r, "userid_pw.bin", Message(112, 61, "CL16S", 1, 5, "PASSWORD"));
    Write(r, "reissue.bin", Message(118, 42, "CB", 1, 300u, text.data()));
    Write(r, "eventdata.bin", Message(57, 201, "CB", 1, 100u, text.data()));
    Write(r, "floor.bin", Message(58, 204, "CLLB", 1, 2, 3, 200u, text.data()));
    Write(r, "genre.bin",
          Message(21, 144, "CLLLC200M100M100MCHHHHHHHHHH", 1, 2, 3, 4, 5, text.data(), text.data(), text.data(), 6, 1,
                  2, 3, 4, 5, 6, 7, 8, 9, 10));
    Write(r, "mobile_v1.bin",
          Message(77, 237, "CCLL32SCHCCHHHHLCH64SHLH16M16M32MLLL", 1, 2, 3, 4, "NAME", 5, 6, 7, 8, 9, 10, 11, 12, 13,
                  14, 15, "LONGER TEXT", 16, 17, 18, text.data(), text.data(), text.data(), 19, 20, 21));
    Write(r, "push_report.bin",
          Message(255, 110, "LHCCCZZZ", 1, 2, 3, 4, 5, 16u, text.data(), 3u, "abc", 100u, text.data()));
    Write(r, "push_reflect.bin", Message(255, 115, "HHB", 2, 1, 36u, text.data()));
    // The temporary string lives until the end of the whole statement, so its data outlasts the
    // packing inside Message.
    Write(r, "push_zipped.bin", Message(255, 119, "HHZ", 2, 1, 1060u, std::string(1060, 'p').data()));
    Write(r, "push_wall.bin", Message(255, 19, "C512M", 1, std::string(512, 'w').data()));

    // Per-kind images of each class, as the server keeps them, behind their kind byte.
    for (int kind : {3, 20, 33}) {
        auto q = std::make_unique<CQuizPlayData>();
        q->Init(kind);
        q->QuizNum.Value = 120;
        q->RankNum[1].Value = 4;
        q->CpuResultHistory.Push(1);
        q->HumanRankHistory.Push(2);
        uint8_t image[124];
        q->Pack(image);
        // The file is 125 bytes: the kind, then the 124-byte image.
        Write("playerrecords", "kind" + std::to_string(kind) + ".bin",
              std::string(1, char(kind)) + std::string(reinterpret_cast<char*>(image), sizeof(image)));
    }

    // Profiles of every kind, made from a record by the sender's own code.
    auto player = std::make_unique<CPlayerData>();
    player->Clear();
    player->m_ICCardData.m_PlayerStatus.RankV3 = 42;
    player->m_ICCardData.m_PlayData.PlayNum = 12;
    // The count goes with the two Titles entries set below; change them together.
    player->m_TitleLists.TitlePossessNum = 2;
    player->m_TitleLists.Titles[0] = 15;
    player->m_TitleLists.Titles[1] = 383;
    player->SetPairNameText("PAIR");
    player->m_ServData.m_Event[1].Floor = 250;
    for (int32_t kind = 0; kind <= 3; ++kind) {
        // A new profile for each kind keeps what one kind filled in out of the next file.
        auto prof = std::make_unique<CPlayerProfile>();
        GetfromPlParam(prof.get(), player.get(), kind);
        Write("profile", "kind" + std::to_string(kind) + ".bin",
              std::string(reinterpret_cast<const char*>(prof.get()), sizeof(*prof)));
    }
    return 0;
}
