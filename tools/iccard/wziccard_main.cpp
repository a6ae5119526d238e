// wziccard_main.cpp -- wziccard: the simulated reader's cards under the system root
//
//   wziccard make NAME ID [TYPE [ACCESSCODE]]   a new card (TYPE 0x36 by default)
//   wziccard write NAME FILE [OFFSET]           data-area bytes from a file
//   wziccard corrupt NAME OFFSET                flips one data-area byte
//   wziccard insert NAME | pull NAME | pullall
//   wziccard list                               every card made, "(inserted)" after those in the
//                                               reader, then the card folder on standard error
//   wziccard dump NAME                          header and data area in hex
//   wziccard fault WORD [N]                     a fault for the running reader: silent, noise N,
//                                               checksum N, position N, stuck, lostwrites N, clear
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hostsim/sim_icreader.h"

namespace {

int Usage()
{
    fprintf(stderr, "usage: wziccard make NAME ID [TYPE [ACCESSCODE]] | write NAME FILE [OFFSET] |\n"
                    "       corrupt NAME OFFSET | insert NAME | pull NAME | pullall | list | dump NAME |\n"
                    "       fault silent|stuck|clear | fault noise|checksum|position|lostwrites N\n"
                    "the cards: SYSROOT/var/lib/hostsim/iccard (WZ_SYSROOT, else the build's)\n");
    return 2;
}

bool Number(const char* text, uint32_t* out)
{
    char* end = nullptr;
    const unsigned long v = strtoul(text, &end, 0);
    if (end == text || *end != '\0') {
        return false;
    }
    *out = uint32_t(v);
    return true;
}

void Hex(const std::vector<uint8_t>& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        printf("%02x%s", bytes[i], (i % 32 == 31 || i + 1 == bytes.size()) ? "\n" : " ");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Usage();
    }
    const std::string cmd = argv[1];
    const std::string name = argc > 2 ? argv[2] : "";
    uint32_t a = 0, b = 0x36, c = 0;
    if (cmd == "make" && argc >= 4 && Number(argv[3], &a) && (argc < 5 || Number(argv[4], &b)) &&
        (argc < 6 || Number(argv[5], &c))) {
        if (!SimIcCard_Make(name, a, uint8_t(b), c)) {
            fprintf(stderr, "wziccard: cannot make card %s\n", name.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "write" && argc >= 4 && (argc < 5 || Number(argv[4], &a))) {
        FILE* f = fopen(argv[3], "rb");
        if (f == nullptr || !SimIcCard_Exists(name)) {
            fprintf(stderr, "wziccard: cannot read %s or no card %s\n", argv[3], name.c_str());
            if (f != nullptr) {
                fclose(f);
            }
            return 1;
        }
        std::vector<uint8_t> bytes(4032);
        bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
        fclose(f);
        SimIcCard_SetData(name, a, bytes);
        return 0;
    }
    if (cmd == "corrupt" && argc >= 4 && Number(argv[3], &a)) {
        SimIcCard_Corrupt(name, a);
        return 0;
    }
    if (cmd == "insert" && argc >= 3) {
        if (!SimIcCard_Insert(name)) {
            fprintf(stderr, "wziccard: cannot insert %s (no such card, or two are in)\n", name.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "pull" && argc >= 3) {
        SimIcCard_Pull(name);
        return 0;
    }
    if (cmd == "pullall") {
        SimIcCard_PullAll();
        return 0;
    }
    if (cmd == "list") {
        const std::vector<std::string> in = SimIcCard_Inserted();
        for (const std::string& n : SimIcCard_List()) {
            const bool inserted = std::find(in.begin(), in.end(), n) != in.end();
            printf("%s%s\n", n.c_str(), inserted ? " (inserted)" : "");
        }
        fprintf(stderr, "wziccard: the cards of %s (WZ_SYSROOT names another system root)\n",
                SimIcCard_Folder().c_str());
        return 0;
    }
    if (cmd == "dump" && argc >= 3 && SimIcCard_Exists(name)) {
        Hex(SimIcCard_Header(name));
        Hex(SimIcCard_Data(name));
        return 0;
    }
    if (cmd == "fault" && argc >= 3 && argc <= 4) {
        const std::string line = argc == 4 ? name + " " + argv[3] : name;
        if (!SimIcReader_QueueFaults(line)) {
            fprintf(stderr, "wziccard: no such fault, or the fault file cannot be written: %s\n", line.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
