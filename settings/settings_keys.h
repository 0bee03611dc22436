// The keys of section "ini" of kivor.ini: one row per key, in the order a
// save writes them, saying which field holds it, its default, the values it
// may take and how it is read and written. LoadSettings, SaveSettings and
// DefaultSettings all walk this one table.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "settings/settings.h"

namespace kivor {

// How a key is read and written.
enum class KeyForm {
    flag,        // read as an integer; written "1" for 1 and "0" for anything else
    number,      // read as text through a buffer of `buffer` bytes, then its digits;
                 // written as it stands
    flagNumber,  // read as a number, written as a flag
    text,        // read through a buffer of room + 1 bytes; written cut to `room`
};

// When a key is written: always, or only once chosen (a value other than
// the default, or a key the file holds already), so a kivor.ini that never
// chose one of our additions stays as it was.
enum class KeyWrite { always, onceChosen };

struct SettingsKey {
    const char* name;
    KeyForm form;
    KeyWrite write = KeyWrite::always;
    int32_t Settings::*number = nullptr;  // flag and number keys
    int32_t defaultNumber = 0;
    int32_t low = std::numeric_limits<int32_t>::min();   // the values it may take; any
    int32_t high = std::numeric_limits<int32_t>::max();  // other loads as the default
    std::size_t buffer = 0;                              // number keys: the reader's buffer
    std::string Settings::*text = nullptr;               // text keys
    std::size_t room = 0;                                // text keys: bytes kept
    std::string (*defaultText)(const std::string& programFolder) = nullptr;
};

// Every key, in the order a save writes them.
std::span<const SettingsKey> SettingsKeys();

}  // namespace kivor
