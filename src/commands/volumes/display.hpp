// The printers of the volume family: the volume list and key/value view, the profile
// list and view, and the record that `volume get` shows (the volume with its tags).
// No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/volume.hpp"
#include "models/volume_profile.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::volumes {

using sdk::terminal::UI;
using VolumeList = std::vector<std::optional<models::Volume>>;
// Volumes shown where they are: pointers into the pages that hold them.
using VolumeRefs = std::vector<const std::optional<models::Volume>*>;
using VolumeProfileList = std::vector<std::optional<models::VolumeProfile>>;

// The volume's keys, then "tags": null when the tags are not known.
struct VolumeWithTags : models::Volume {
  std::optional<std::vector<std::string>> Tags;
  static const api::RecordInfo& Info();
};

// volsSortByName: by zone name (a volume without a zone after those with one), then
// named ones first, by bytes, then by ID.
bool VolumeLess(const std::optional<models::Volume>& a, const std::optional<models::Volume>& b);
// volProfilesSortByName: "general-purpose", "5iops-tier", the other named profiles
// outside the custom family by name, the custom family, then the unnamed; ties by name.
bool ProfileLess(const std::optional<models::VolumeProfile>& a, const std::optional<models::VolumeProfile>& b);

// The table of the volumes pointed at, in that order, or "No volumes were found." for none.
void PrintVolumeTable(UI& ui, const VolumeRefs& volumes);
// The key/value view; the Tags row only when the tags are known.
void PrintVolume(UI& ui, const VolumeWithTags& volume);
void PrintPlainVolume(UI& ui, const models::Volume& volume);

// The profile table (the title line alone for none), numbered from 1 when asked.
void PrintProfileTable(UI& ui, const VolumeProfileList& profiles, bool numbered);
void PrintProfile(UI& ui, const models::VolumeProfile& profile);

}  // namespace qv::commands::volumes
