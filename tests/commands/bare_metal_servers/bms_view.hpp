// The key/value view of a seeded server, shared by the cases of the commands that
// show one.
#pragma once

#include <string>

namespace qv::e2e::bms_cases {

// The view of a server of the fixture's kind; `extra_rows` follow the Status row.
std::string View(const std::string& id, const std::string& name, const std::string& extra_rows = "");

}  // namespace qv::e2e::bms_cases
