// The printers of the file share family: shares, share profiles and share targets, as
// tables and key/value views. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/share.hpp"
#include "models/share_profile.hpp"
#include "models/share_target.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::shares {

using sdk::terminal::UI;
using ShareList = std::vector<std::optional<models::Share>>;
using ProfileList = std::vector<std::optional<models::ShareProfile>>;
using TargetList = std::vector<std::optional<models::ShareTarget>>;

// The shares in the given order.
void PrintShares(UI& ui, const ShareList& shares);
void PrintShare(UI& ui, const models::Share& share);

// profilesSorted: by family, then by name, in bytes; a profile that lacks either goes
// after those that hold it.
bool ProfileBefore(const std::optional<models::ShareProfile>& a, const std::optional<models::ShareProfile>& b);
// The profiles in the given order; the headings alone for none.
void PrintProfiles(UI& ui, const ProfileList& profiles);
void PrintProfile(UI& ui, const models::ShareProfile& profile);

// The targets in the given order.
void PrintTargets(UI& ui, const TargetList& targets);
void PrintTarget(UI& ui, const models::ShareTarget& target);

}  // namespace qv::commands::shares
