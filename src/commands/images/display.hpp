// The printers of the image family: the image list table and the image view, the
// operating system table and view. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "models/image.hpp"
#include "models/operating_system.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::images {

using sdk::terminal::UI;
using OperatingSystemList = std::vector<std::optional<models::OperatingSystem>>;

// imagesSorted: public before private, then by status, by architecture, by name (a
// record that lacks a key after those that hold it), then by ID.
bool ImageLess(const std::optional<models::Image>& a, const std::optional<models::Image>& b);

// The list table of the images pointed at, in that order, a number column first when `numbered`;
// "No images were found" for none.
void PrintImageTable(UI& ui, const std::vector<const std::optional<models::Image>*>& images, bool numbered);

// The operating systems in the given order; "No operating system is found" for none.
void PrintOperatingSystemTable(UI& ui, const OperatingSystemList& systems);
// printOpertingSystem: the key/value view of one.
void PrintOperatingSystem(UI& ui, const models::OperatingSystem& os);

}  // namespace qv::commands::images
