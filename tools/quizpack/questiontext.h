// questiontext.h -- quiz files written as text: questions in UTF-8, one keyword a line, read into a
// QuizSet (texts in the game's Shift-JIS, pictures drawn by pictures.h), and UTF-8 INI text taken
// into Shift-JIS; both refuse what the game's files cannot hold, naming the line
//
//   # a comment                       credit 1 The development questions
//   question 4 0 2                    a question: answer format, genre 0-7, level 0-5 or 255
//   text 日本でいちばん高い山は？       text2 / text3 / text4: the other texts
//   image circle:red                  the question's picture (an entry of the image archive)
//   right 富士山                       a choice of group 0 that is correct; wrong: one that is not
//   reading ふじさん                    group 1, correct (a typed answer)
//   hint 静岡県                        group 3 (an association hint); kanji 山|やま: group 3, correct
//   number 3776 メートル               a correct choice of group 0 with that value
//   rightpic star:yellow ほし          a choice with a picture (wrongpic: not correct)
//   flags 2                            the question's flags byte
//   serial 100100                      the question's serial (else the set's base + its position);
//                                      draws treat serials on the hundreds apart
#pragma once

#include <string>

#include "quizpackwriter.h"

namespace QuizPack {

// Fills set.questions, set.index (serial = set.base + position), set.credits and the image archive
// entries (set.imageFiles); false with "line N: reason" in *error.
bool ReadQuestionText(const std::string& utf8, QuizSet* set, std::string* error);

// UTF-8 to the game's Shift-JIS (CP932); false with the line and the character that has no
// Shift-JIS form.
bool ToShiftJis(const std::string& utf8, std::string* out, std::string* error);

} // namespace QuizPack
