// A crossover frequency as the user types it.
#pragma once

#include <optional>
#include <string>

// The frequency index of a frequency typed into a crossover edit: "2.5k", "2500", "2.52KHz",
// "22KHz". A unit suffix ("Hz" in any case) and a kilo mark ("k" or "K") may follow the number.
// A high pass stops at the low pass's index and a low pass at the high pass's (`otherIndex`),
// and the result lies in 0..300. Text that is not a positive decimal number ("", ".", "0", "00",
// "-5", "1.2.3", "abc") gives nullopt: the edit shows its old value again.
std::optional<int> ParseCrossoverFrequency(const std::string& text, bool highPass, int otherIndex);
