// wzbank_main.cpp -- wzbank: writes a data-bank drive from the command line
//
//   wzbank OUTDIR BANK[:GROUP] TAG=KIND/NAME=FILE ... [-- BANK ...]
//
// Each entry is read from FILE and becomes chunk TAG named "BANK/KIND/NAME" in group 0 of the bank.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/databank/bankwriter.h"

// Builds a drive in memory from the arguments and writes it out at the end. A bank name opens a
// bank, the entries after it go into that bank, and "--" makes the next argument a bank name
// again. A bad argument list returns 2 and a file error 1, and nothing is written until every
// entry has been read.
int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: wzbank OUTDIR BANK[:GROUP] TAG=KIND/NAME=FILE ... [-- BANK ...]\n");
        return 2;
    }
    wzbank::Drive drive;
    // Starts true so that a bank exists before the first entry reaches banks.back().
    bool bankNext = true;
    for (int i = 2; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--") {
            bankNext = true;
            continue;
        }
        if (bankNext) {
            const size_t colon = arg.find(':');
            // Without a colon, npos makes substr take the whole argument.
            drive.AddBank(arg.substr(0, colon),
                          colon == std::string::npos ? 0 : uint32_t(strtoul(arg.c_str() + colon + 1, nullptr, 10)));
            bankNext = false;
            continue;
        }
        const size_t a = arg.find('=');
        const size_t b = a == std::string::npos ? a : arg.find('=', a + 1);
        // In "HTEX=TEX/logo=a.bin" a is 4 and b is 13, so the name is the 8 characters from 5 on.
        if (b == std::string::npos || a != 4) {
            fprintf(stderr, "wzbank: bad entry %s\n", arg.c_str());
            return 2;
        }
        std::ifstream in(arg.substr(b + 1), std::ios::binary);
        if (!in) {
            fprintf(stderr, "wzbank: cannot read %s\n", arg.substr(b + 1).c_str());
            return 1;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        wzbank::Bank& bank = drive.banks.back();
        bank.Add(bank.name + "/" + arg.substr(a + 1, b - a - 1), arg.substr(0, 4), std::move(bytes));
    }
    if (!wzbank::WriteDrive(argv[1], drive)) {
        fprintf(stderr, "wzbank: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
