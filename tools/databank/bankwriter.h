// bankwriter.h -- writes data-bank drives: the main index, one index per bank and the bank files,
// each a chunk container of the framework
//
//   wzbank::Drive d;
//   wzbank::Bank& b = d.AddBank("title", 3);
//   b.Add("title/TEX/logo", "HTEX", bytes);     // entry name and chunk, in group 0
//   wzbank::WriteDrive(dir, d);
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wzbank {

struct Chunk {
    std::string tag; // four characters
    std::vector<uint8_t> payload;
};

struct Bank {
    std::string name;
    uint32_t group = 0;
    uint32_t shaderKind = 0;
    uint32_t modelFlag = 0;
    std::vector<std::vector<Chunk>> groups{1};
    std::vector<std::string> entryNames; // entry j names chunk j over all groups in order
    std::vector<std::pair<std::string, int32_t>> values;
    std::vector<std::string> objects; // model-object names of this bank
    bool writeIndex = true;           // false: no per-bank index file
    bool writeBank = true;            // false: no .bnk file

    // Appends a chunk to a group (made when missing) with its entry name.
    void Add(const std::string& path, const std::string& tag, std::vector<uint8_t> payload, uint32_t group = 0);
};

struct Drive {
    std::vector<Bank> banks;
    std::vector<int32_t> common; // bank index per common-texture slot
    std::vector<std::pair<std::string, int32_t>> values;
    Bank& AddBank(const std::string& name, uint32_t group);
};

// One chunk: 16-byte header {tag, payload size, 16, 0} and the payload.
std::vector<uint8_t> MakeChunk(const std::string& tag, const std::vector<uint8_t>& payload);
// A container of chunk lists (its end chunk after it).
std::vector<uint8_t> MakeContainer(const std::vector<std::vector<std::vector<uint8_t>>>& lists);
// Back-to-back {stride, text} records.
std::vector<uint8_t> StrideRecords(const std::vector<std::string>& texts);
// WzAL payload.
std::vector<uint8_t> NamedValues(const std::vector<std::pair<std::string, int32_t>>& values);

std::vector<uint8_t> MainIndex(const Drive& drive);
std::vector<uint8_t> BankIndex(const Bank& bank);
std::vector<uint8_t> BankFile(const Bank& bank);
// Writes every file into dir; false when one cannot be written.
bool WriteDrive(const std::string& dir, const Drive& drive);

} // namespace wzbank
