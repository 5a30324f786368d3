/*
 * Serves two resources through one Client: images, addressed by ID, and operating systems,
 * addressed by name. Each method forwards its params and a constant operation description to
 * api::Call on client_. The descriptions bind params fields to the body, path placeholders or
 * query parameters, and name the expected replies; image create and update also use Keep to copy
 * the Location reply header into their result.
 */
#include "client/images/images.hpp"

namespace qv::client::images {

namespace {

using api::Body;
using api::Keep;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Images ----

constexpr auto kCreateImage = MakeOp<CreateImageParams, CreateImageCreated>(
    "CreateImage", "POST", "/images", {Body<&CreateImageParams::Body>()},
    {Ok<&CreateImageCreated::Payload>(201), Keep<&CreateImageCreated::Location>("Location"), Listed(400), Listed(409)});
// Of the image calls only delete and update list 403; get lists 404 alone.
constexpr auto kDeleteImage = MakeOp<ImageParams, api::AcceptedOrNoContent>(
    "DeleteImage", "DELETE", "/images/{id}", {Path<&ImageParams::ID>("id")},
    {api::kAccepted, Listed(403), Listed(404), Listed(409)});
constexpr auto kGetImage = MakeOp<ImageParams, GetImageOK>(
    "GetImage", "GET", "/images/{id}", {Path<&ImageParams::ID>("id")}, {Ok<&GetImageOK::Payload>(200), Listed(404)});
// Seven filters go out as query parameters; Provisionable is a std::vector<bool>, not an optional,
// yet it is bound with Query like the rest, and resource_group.id is the dotted wire name of
// ResourceGroupID.
constexpr auto kListImages = MakeOp<ListImagesParams, ListImagesOK>(
    "ListImages", "GET", "/images",
    {Query<&ListImagesParams::Limit>("limit"), Query<&ListImagesParams::Name>("name"),
     Query<&ListImagesParams::OwnerType>("owner_type"), Query<&ListImagesParams::Provisionable>("provisionable"),
     Query<&ListImagesParams::ResourceGroupID>("resource_group.id"), Query<&ListImagesParams::Start>("start"),
     Query<&ListImagesParams::Visibility>("visibility")},
    {Ok<&ListImagesOK::Payload>(200)});
// Like create, update fills two result fields from one reply: the payload on 200 and Location from
// the header; 400, 403, 404 and 409 are the expected failures.
constexpr auto kUpdateImage = MakeOp<UpdateImageParams, UpdateImageOK>(
    "UpdateImage", "PATCH", "/images/{id}", {Body<&UpdateImageParams::Body>(), Path<&UpdateImageParams::ID>("id")},
    {Ok<&UpdateImageOK::Payload>(200), Keep<&UpdateImageOK::Location>("Location"), Listed(400), Listed(403),
     Listed(404), Listed(409)});

// ---- Operating systems ----

constexpr auto kGetOperatingSystem = MakeOp<GetOperatingSystemParams, GetOperatingSystemOK>(
    "GetOperatingSystem", "GET", "/operating_systems/{name}", {Path<&GetOperatingSystemParams::Name>("name")},
    {Ok<&GetOperatingSystemOK::Payload>(200), Listed(404)});
// Operating systems are listed with the same limit and start paging parameters as images, but with
// no filters.
constexpr auto kListOperatingSystems = MakeOp<ListOperatingSystemsParams, ListOperatingSystemsOK>(
    "ListOperatingSystems", "GET", "/operating_systems",
    {Query<&ListOperatingSystemsParams::Limit>("limit"), Query<&ListOperatingSystemsParams::Start>("start")},
    {Ok<&ListOperatingSystemsOK::Payload>(200)});

}  // namespace

// A single APIClient serves both the image and the operating-system operations.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

Result<CreateImageCreated> Client::CreateImage(CreateImageParams& p) { return Call(client_, kCreateImage, p); }
Result<AcceptedOrNoContent> Client::DeleteImage(ImageParams& p) { return Call(client_, kDeleteImage, p); }
Result<GetImageOK> Client::GetImage(ImageParams& p) { return Call(client_, kGetImage, p); }
Result<ListImagesOK> Client::ListImages(ListImagesParams& p) { return Call(client_, kListImages, p); }
Result<UpdateImageOK> Client::UpdateImage(UpdateImageParams& p) { return Call(client_, kUpdateImage, p); }

// The name in params fills the {name} placeholder, not an {id} one.
Result<GetOperatingSystemOK> Client::GetOperatingSystem(GetOperatingSystemParams& p) {
  return Call(client_, kGetOperatingSystem, p);
}
Result<ListOperatingSystemsOK> Client::ListOperatingSystems(ListOperatingSystemsParams& p) {
  return Call(client_, kListOperatingSystems, p);
}

}  // namespace qv::client::images
