/*
 * Holds the shared helpers of the volume command object: input resolution for the VOLUME argument
 * and the two paged fetches through the storage client. The constructor builds client_ from the
 * plugin context and takes the core config, and every helper then goes through client_. Volume
 * pages are gathered by common::FetchPages. Profile pages run through common::ForEachPage with a
 * local page shape, so the profiles are collected inside the fetch step itself.
 */
#include "commands/volumes/volumes.hpp"

#include "api/services/platform.hpp"
#include "client/storage/storage.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"

namespace qv::commands::volumes {

// client_ is owned here, while ui_ and context_ are references, so both must outlive this object.
Volumes::Volumes(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::storage::Client>(common::NewVolumeClient(context))),
      config_(api::services::GetCoreConfig()) {}

Volumes::~Volumes() = default;

Result<std::vector<std::string>> Volumes::GetVolIDs(InvocationContext& ctx, bool slice) {
  auto values = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kVolume, .ArgName = "VOLUME", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice}});
  if (!values) return Fail(values.error());
  // Only one input spec was passed, so the outer list has a single entry: the VOLUME values, one
  // or many depending on slice.
  return values->front();
}

Result<std::string> Volumes::GetVolID(InvocationContext& ctx) {
  auto ids = GetVolIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // With slice false the list holds the one resolved ID, taken by front().
  return ids->front();
}

common::ListedPages<models::Volume> Volumes::FetchVolumePages() {
  return common::FetchPages(
      [&](const std::string& start) {
        client::storage::ListVolumesParams params;
        // An empty start token means the first page, so Start stays unset.
        if (!start.empty()) params.Start = start;
        return client_->ListVolumes(params);
      },
      &models::VolumeCollection::Volumes);
}

// The profile pages link the next one by a record of their own: the loop sees each
// page as its generic next link, and the profiles are taken as the page is read.
VolumeProfilesResult Volumes::FetchAllProfiles() {
  // Linked and LinkedPage give ForEachPage a page whose Payload->Next it can follow. The link is
  // copied from the profile page's own next record.
  struct Linked {
    std::optional<api::PageLink> Next;
  };
  struct LinkedPage {
    std::optional<Linked> Payload;
  };
  VolumeProfilesResult result;
  auto failed = common::ForEachPage(
      [&](const std::string& start) -> Result<LinkedPage> {
        client::storage::ListVolumeProfilesParams params;
        if (!start.empty()) params.Start = start;
        auto page = client_->ListVolumeProfiles(params);
        if (!page) return Fail(page.error());
        LinkedPage linked;
        // A page with no payload adds no profiles and returns no next link.
        if (!page->Payload) return linked;
        common::Append(result.List, page->Payload->Profiles);
        linked.Payload.emplace();
        if (page->Payload->Next) linked.Payload->Next = api::PageLink{.Href = page->Payload->Next->Href};
        return linked;
      },
      [](const Linked&) {});
  // On failure the error is stored next to the profiles appended so far, so callers get the
  // partial list along with the error.
  if (failed) result.Error = *failed;
  return result;
}

}  // namespace qv::commands::volumes
