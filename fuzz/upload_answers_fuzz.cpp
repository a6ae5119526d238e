// upload_answers_fuzz.cpp -- libFuzzer target: any answers of the store server to the pieces of
// the book files sent up, as the download task takes them: a file goes only once every piece of
// it was answered as taken, and nothing of an answer is read past its end
//
// Input: the files (a byte: 1-4) and their pieces (a byte each: 1-3), then answers: a byte naming
// the piece (its send id, 1 on), a byte for whether the link is up, a 16-bit length and that
// many bytes of a whole message (header, command byte, body).
#include <cstdarg>
#include <cstdint>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/sysroot.h"
#include "netcmd/netlink.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "system/downloadsub.h"
#include "system/internal/downloadsub_internal.h"

namespace {

// A link holding at most one answer per send id, each an exact-size copy.
class AnswerLink : public CNetRequestLink {
public:
    void Hold(int sendId, const std::string& msg) { m_held[sendId] = std::vector<uint8_t>(msg.begin(), msg.end()); }
    int SendV(int*, const char*, va_list) override { return 0; }
    int RecvV(int sendId, const char* layout, va_list ap) override
    {
        const auto it = m_held.find(sendId);
        if (it == m_held.end()) {
            return 0;
        }
        const std::vector<uint8_t> msg = it->second;
        m_held.erase(it);
        return UnPackVap(msg.data(), int(msg.size()), layout, ap) == 1 ? 1 : -1;
    }
    int HasReply(int sendId) override { return m_held.count(sendId) != 0 ? 1 : 0; }
    int PeekCommand(int sendId) override
    {
        const auto it = m_held.find(sendId);
        return it != m_held.end() && it->second.size() > 8 ? it->second[8] : -1;
    }
    int Cancel(int sendId) override
    {
        m_held.erase(sendId);
        return 1;
    }
    int GetLastHeader(int*, int*, int*, int*) override { return 1; }
    int IsPushAccepted() override { return 1; }

private:
    std::map<int, std::vector<uint8_t>> m_held;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    std::vector<PendingUpload> uploads;
    const int files = 1 + in.Byte() % 4;
    int next = 1;
    for (int f = 0; f < files; ++f) {
        PendingUpload u{"up" + std::to_string(f) + ".bin", {}, 1000000};
        for (int p = 1 + in.Byte() % 3; p > 0; --p) {
            u.sendIds.push_back(next++);
        }
        WzFuzzWriteFile(("/home/disk1//share/book/" + u.name).c_str(), std::string("piece"));
        uploads.push_back(u);
    }
    AnswerLink link;
    std::map<int, bool> taken; // send id -> an answer read as taken was held for it
    for (int turn = 0; turn < 64 && !uploads.empty() && in.RestSize() > 0; ++turn) {
        const int sendId = 1 + in.Byte() % next;
        const bool online = in.Byte() % 8 != 0;
        const std::string msg = in.Take(in.Word() % 64);
        link.Hold(sendId, msg);
        AnswerLink probe;
        probe.Hold(sendId, msg);
        int32_t code = 0;
        taken[sendId] =
            taken[sendId] || (probe.Recv(sendId, NET_LAYOUT_HEADER "68EC", &code) == 1 && code == UPLOAD_TAKEN);
        const std::vector<PendingUpload> before = uploads;
        DownloadSub_TakeUploadAnswers(&link, online, in.RestSize() == 0 ? 2000000 : 0, &uploads);
        for (const PendingUpload& u : before) {
            bool all = true;
            for (int id : u.sendIds) {
                all = all && taken[id];
            }
            const std::string host = SysRoot_Path(("/home/disk1//share/book/" + u.name).c_str());
            if (access(host.c_str(), F_OK) != 0 && !all) {
                __builtin_trap(); // a file went though a piece of it was never taken
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    seed += char(1); // one file
    seed += char(1); // of two pieces
    uint8_t buf[64];
    const int n = Pack(buf, sizeof buf, NET_LAYOUT_HEADER "68EC", 1);
    for (int piece : {0, 1}) {
        seed += char(piece);
        seed += char(1);
        seed += char(n);
        seed += char(0);
        seed.append(reinterpret_cast<const char*>(buf), size_t(n));
    }
    WzFuzzSeed("taken.bin", seed);
    const int refused = Pack(buf, sizeof buf, NET_LAYOUT_HEADER "68EC", 0);
    std::string no = seed.substr(0, 2);
    no += char(0);
    no += char(1);
    no += char(refused);
    no += char(0);
    no.append(reinterpret_cast<const char*>(buf), size_t(refused));
    WzFuzzSeed("refused.bin", no);
}
