// switches.h -- the environment's switches: one reader for every WZ_* variable a program takes
//
// A switch's value is one field, or two parted by a separator; each field is a whole decimal
// number within a range, one word of a list, or any text. Unset and empty are the same: the switch
// is off. A value the switch does not take is named on the error output, with what the program
// does instead (as if it were unset); the readers read each switch once.
#pragma once

#include <cstdint>
#include <string>

struct SwitchField {
    const char* words;          // "a|b|c": one of these words (out: its index); null: a number or a text
    int64_t low = 0, high = -1; // words null: a whole decimal number low..high; low > high: any text
};

struct SwitchForm {
    const char* name;
    char separator;        // between the two fields; 0: one field
    SwitchField fields[2]; // the second only with a separator
    const char* instead;   // what happens when it is unset or refused
};

struct SwitchValue {
    int64_t number[2] = {0, 0}; // a number field's value, a word field's index
    std::string text[2];        // every field's text
};

// Whether the text is a value of the form; why not, when not.
bool Switch_Parse(const SwitchForm& form, const char* text, SwitchValue* out, std::string* why);
// The environment's value of the switch: true when it is set and taken. A refused value is said on
// the error output: "<program>: NAME="value": why; instead".
bool Switch_Read(const SwitchForm& form, SwitchValue* out);
// A whole decimal number within [low, high] (a sign only before a negative one), nothing around it.
bool Switch_Whole(const char* text, int64_t low, int64_t high, int64_t* out);
