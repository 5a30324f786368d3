// The printers of the key family: the list table and the key/value view of one key.
// No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/key.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::keys {

using sdk::terminal::UI;

// The fingerprint cell of the list: the part after the first ":" (up to the next one),
// else the whole text, cut to 16 characters and followed by ".."; "-" for none.
std::string ShortFingerprint(const std::optional<std::string>& fingerprint);

// keysSortByName: named keys first, by bytes; ties by ID.
bool KeyLess(const std::optional<models::Key>& a, const std::optional<models::Key>& b);

// The list table of the keys pointed at, in that order, a number column first when
// `numbered`; "No keys were found." for none.
void PrintKeyTable(UI& ui, const std::vector<const std::optional<models::Key>*>& keys, bool numbered);

// print: the key/value view of one key, its fingerprint and public key whole.
void PrintKey(UI& ui, const models::Key& key);

}  // namespace qv::commands::keys
