// quizpackwriter.h -- writers of pack archives (stored, zlib, question and touch records, raw
// entries for damaged fixtures), quiz index, credit-text, image and banner files and whole quiz sets
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace QuizPack {

struct Choice {
    uint32_t flags = 0;
    int32_t imageNo = -1;
    int32_t value = 0;
    std::string text;
};

struct Question {
    std::string texts[4];
    uint8_t attrs[6] = {};
    int32_t imageNo = -1;
    uint8_t flags = 0;
    std::vector<std::array<uint8_t, 8>> items;
    std::vector<Choice> choices;
};

struct TouchRect {
    std::string name;
    uint32_t id = 0;
    uint32_t value = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct TouchGroup {
    std::string name;
    std::vector<TouchRect> rects;
};

// One stored text: marker, u16 length, scrambled bytes.
std::vector<uint8_t> StoredText(const std::string& text);
std::vector<uint8_t> QuestionRecord(const Question& q);
std::vector<uint8_t> TouchRecord(const TouchGroup& g);

class PackWriter {
public:
    uint32_t word0 = 0;
    uint32_t format = 100;
    uint32_t version = 0;

    void AddStored(const std::vector<uint8_t>& data);
    void AddPacked(const std::vector<uint8_t>& data);
    void AddQuestion(const Question& q) { AddRaw(QuestionRecord(q), 0); }
    void AddTouchGroup(const TouchGroup& g) { AddRaw(TouchRecord(g), 0); }
    // A body written as given with the size word given; zeroOffset stores offset 0 in the index.
    void AddRaw(const std::vector<uint8_t>& body, uint32_t sizeWord, bool zeroOffset = false);
    size_t Count() const { return m_entries.size(); }

    // The whole archive with its checksum.
    std::vector<uint8_t> Build() const;
    bool Write(const std::string& path) const;

private:
    struct Entry {
        std::vector<uint8_t> body;
        uint32_t sizeWord;
        bool zeroOffset;
    };
    std::vector<Entry> m_entries;
};

// A 16-byte index record.
std::array<uint8_t, 16> IndexRecord(uint32_t serial, uint8_t format, uint8_t genre, uint8_t level);
std::vector<uint8_t> BuildIndex(int32_t base, const std::vector<std::array<uint8_t, 16>>& records);
// "QUIZCOPYRIGHT V1.00" (or another first line) and "number,text" lines.
std::string BuildCredits(const std::vector<std::pair<int32_t, std::string>>& lines,
                         const std::string& header = "QUIZCOPYRIGHT V1.00");
// A small uncompressed 32-bit TGA image of one colour.
std::vector<uint8_t> ImageFile(int32_t width, int32_t height, uint32_t rgba);

// Everything of one quiz file number.
struct QuizSet {
    int32_t fileNumber = 1;
    uint32_t version = 0;
    int32_t base = 1;
    std::vector<Question> questions;
    std::vector<std::array<uint8_t, 16>> index; // one per question; filled when empty
    int32_t images = 2;
    int32_t banners = 5;
    std::vector<std::pair<int32_t, std::string>> credits;
    // Whole image files for the image and banner archives; when given they replace the `images`
    // and `banners` sample pictures.
    std::vector<std::vector<uint8_t>> imageFiles;
    std::vector<std::vector<uint8_t>> bannerFiles;
};
// The "|" list of a fill-in-the-blank choice: the blank's row and column, the correct word, then
// the wrong candidates.
std::string BlankList(int32_t row, int32_t column, const std::string& correct, const std::vector<std::string>& wrong);
// A fill-in-the-blank question: the heading, the sentence and one choice (a "|" list) per blank.
Question BlankQuestion(const std::string& heading, const std::string& sentence, const std::string& blankA,
                       const std::string& blankB);

// A set of n sample questions (three choices, the first correct) with data version v.
QuizSet SampleSet(int32_t fileNumber, uint32_t version, int32_t n);
// Writes the six files of the set into dir (which ends in '/').
bool WriteQuizSet(const std::string& dir, const QuizSet& set);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFile(const std::string& path, const std::string& text);

} // namespace QuizPack
