// The image, operating system and key operations through the real HTTP stack against
// the fake regional API: method, path, query and body of each, what each listed status
// gives, the kept Location header, an image's lifecycle and a duplicate public key.
#include <gtest/gtest.h>

#include "client/images/images.hpp"
#include "client/keys/keys.hpp"
#include "fake/image_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client::image_ops {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;

// Parameter filler: a resource by its ID.
auto ByID(const char* id) {
  // Captures the pointer, not a copy of the text, so the argument must outlive the call; every use
  // here passes a string literal. The generic parameter lets one filler serve any params type with
  // an ID member.
  return [id](auto& p) { p.ID = id; };
}

class ImageOps : public optest::FakeAPI {
 protected:
  void SetUp() override {
    FakeAPI::SetUp();
    // No pending requests here, so images made by the table cases do not stay pending;
    // NewImageIsPendingThenAvailable raises this to 2.
    api.SetPendingRequests(0);
    // img-a is the one image that is not provisionable, so the "not provisionable" case lists only
    // it; its name "alpha" is the one the create conflict case reuses.
    fake.AddImage({{"id", "img-a"}, {"name", "alpha"}, {"provisionable", false}});
    // img-b alone has resource group g2, which the name, group and visibility filter case picks
    // out; its name "beta" is the target of the update conflict case.
    fake.AddImage({{"id", "img-b"}, {"name", "beta"}, {"resource_group", {{"id", "g2"}}}});
    // vol-1 is the ID that the volume-based create cases, LocationKept and the lifecycle test send
    // as source_volume.
    api.Seed("/v1/volumes", {{"id", "vol-1"}, {"name", "boot"}});  // the source of images made from a volume
  }

  // Declared before the client, so the fake is built first.
  fake::ImageApi fake{server, api};
  images::Client images = Make<images::Client>();
};

// The cases share one fake and run in array order, so later cases see earlier ones' effects. The
// creates give r1-fake and then r2-fake, and the final GetImage of img-b fails only because
// DeleteImage removed it just before. img-debian-12 is a provider image the fake holds besides the
// two added in SetUp.
TEST_F(ImageOps, Images) {
  using namespace images;
  using C = Client;
  // Each row gives the call, the method, path, query and body the request must carry, and the
  // expected summary. Listed names further statuses whose outcome is checked. The summaries show
  // how errors are named: a listed status gives a named kind such as GetImageNotFound. An unlisted
  // one gives "container" when the reply has a body and "server" when it has none.
  const OpCase cases[] = {
      {"ListImages", Op<ListImagesParams>(images, &C::ListImages), "GET", "/v1/images", kStdQuery, "",
       "[img-debian-12,img-a,img-b]", Listed()},
      {"ListImages page of user images, either provisionable",
       Op<ListImagesParams>(images, &C::ListImages,
                            [](auto& p) {
                              // Only owner_type=user is asked for, so provider img-debian-12 drops
                              // out and a limit of 1 leaves [img-a] with a next link.
                              p.Limit = 1;
                              p.OwnerType = "user";
                              // Both values travel in one provisionable parameter joined by a
                              // comma, which the query shows escaped as "true%2Cfalse".
                              p.Provisionable = {true, false};
                              // Empty Name and Start are not sent: the expected query has no name
                              // or start key. Its keys run in alphabetical order: generation,
                              // limit, owner_type, provisionable, version.
                              p.Name = "";
                              p.Start = "";
                            }),
       "GET", "/v1/images", "generation=2&limit=1&owner_type=user&provisionable=true%2Cfalse&version=2021-01-19", "",
       "[img-a] next"},
      {"ListImages not provisionable",
       Op<ListImagesParams>(images, &C::ListImages, [](auto& p) { p.Provisionable = {false}; }), "GET", "/v1/images",
       "generation=2&provisionable=false&version=2021-01-19", "", "[img-a]"},
      {"ListImages by name, group and visibility",
       Op<ListImagesParams>(images, &C::ListImages,
                            [](auto& p) {
                              // The group filter goes out under the dotted key resource_group.id,
                              // and the three filters together leave only img-b.
                              p.Name = "beta";
                              p.ResourceGroupID = "g2";
                              p.Visibility = "private";
                            }),
       "GET", "/v1/images", "generation=2&name=beta&resource_group.id=g2&version=2021-01-19&visibility=private", "",
       "[img-b]"},
      {"ListImages limit 0 is sent", Op<ListImagesParams>(images, &C::ListImages, [](auto& p) { p.Limit = 0; }), "GET",
       "/v1/images", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"GetImage", Op<ImageParams>(images, &C::GetImage, ByID("img-a")), "GET", "/v1/images/img-a", kStdQuery, "",
       "img-a", Listed({404})},
      {"GetImage one segment", Op<ImageParams>(images, &C::GetImage, ByID("a/b")), "GET", "/v1/images/a%2Fb", kStdQuery,
       "", "GetImageNotFound 404"},
      {"CreateImage from a file",
       Op<CreateImageParams>(images, &C::CreateImage,
                             [](auto& p) {
                               // The fields are set in one order, but the expected body lists its
                               // keys alphabetically, from encrypted_data_key to operating_system.
                               // Its reply summary r1-fake is the first ID the fake hands out.
                               auto& b = p.Body.emplace();
                               b.Name = "gamma";
                               b.File.emplace().Href = "stovan://bucket/gamma.qcow2";
                               b.OperatingSystem.emplace().Name = "debian-12-amd64";
                               b.EncryptedDataKey = "d2FwcGVk";
                               b.EncryptionKey.emplace().Crn = "crn:key";
                             }),
       "POST", "/v1/images", kStdQuery,
       R"({"encrypted_data_key":"d2FwcGVk","encryption_key":{"crn":"crn:key"},)"
       R"("file":{"href":"stovan://bucket/gamma.qcow2"},"name":"gamma","operating_system":{"name":"debian-12-amd64"}})",
       "r1-fake", Listed({400, 409})},
      {"CreateImage from a volume",
       Op<CreateImageParams>(images, &C::CreateImage,
                             [](auto& p) { p.Body.emplace().SourceVolume.emplace().ID = "vol-1"; }),
       "POST", "/v1/images", kStdQuery, R"({"source_volume":{"id":"vol-1"}})", "r2-fake"},
      {"CreateImage with a name in use",
       Op<CreateImageParams>(images, &C::CreateImage,
                             [](auto& p) {
                               // A name already held by img-a is refused with 409, which
                               // CreateImage lists. The body still carries both fields in key
                               // order.
                               auto& b = p.Body.emplace();
                               b.Name = "alpha";
                               b.SourceVolume.emplace().ID = "vol-1";
                             }),
       "POST", "/v1/images", kStdQuery, R"({"name":"alpha","source_volume":{"id":"vol-1"}})",
       "CreateImageConflict 409"},
      {"CreateImage without a body", Op<CreateImageParams>(images, &C::CreateImage), "POST", "/v1/images", kStdQuery,
       "", "CreateImageBadRequest 400"},
      {"UpdateImage visibility alone",
       Op<UpdateImageParams>(images, &C::UpdateImage,
                             [](auto& p) {
                               // Only visibility is set, so the patch body has that one key; the
                               // summary "img-a" is the ID of the updated image.
                               p.ID = "img-a";
                               p.Body.emplace().Visibility = "public";
                             }),
       "PATCH", "/v1/images/img-a", kStdQuery, R"({"visibility":"public"})", "img-a", Listed({400, 403, 404, 409})},
      {"UpdateImage to a name in use",
       Op<UpdateImageParams>(images, &C::UpdateImage,
                             [](auto& p) {
                               // Renaming img-a to the name of img-b is refused with the listed
                               // 409.
                               p.ID = "img-a";
                               p.Body.emplace().Name = "beta";
                             }),
       "PATCH", "/v1/images/img-a", kStdQuery, R"({"name":"beta"})", "UpdateImageConflict 409"},
      {"UpdateImage of a provider image",
       Op<UpdateImageParams>(images, &C::UpdateImage,
                             [](auto& p) {
                               // An emplaced but empty patch goes out as "{}". The fake refuses
                               // any change to the provider image with 403.
                               p.ID = "img-debian-12";
                               p.Body.emplace();
                             }),
       "PATCH", "/v1/images/img-debian-12", kStdQuery, "{}", "UpdateImageForbidden 403"},
      {"DeleteImage", Op<ImageParams>(images, &C::DeleteImage, ByID("img-b")), "DELETE", "/v1/images/img-b", kStdQuery,
       "", "accepted", Listed({403, 404, 409})},
      {"DeleteImage of a provider image", Op<ImageParams>(images, &C::DeleteImage, ByID("img-debian-12")), "DELETE",
       "/v1/images/img-debian-12", kStdQuery, "", "DeleteImageForbidden 403"},
      {"GetImage deleted", Op<ImageParams>(images, &C::GetImage, ByID("img-b")), "GET", "/v1/images/img-b", kStdQuery,
       "", "GetImageNotFound 404"},
  };
  // Runs every case in order against the one server that all the fakes share.
  optest::RunOps(cases, server);
}

// Operating systems have no ID: a result is summed up as its name, a page as its names.
template <class P, class R>
optest::Call Named(images::Client& client, Result<R> (images::Client::*op)(P&), std::function<void(P&)> fill = {}) {
  // The client is captured by reference and must outlive the call. fill is copied and may be
  // empty, in which case the params stay default.
  return [&client, op, fill] {
    P p;
    if (fill) fill(p);
    auto r = (client.*op)(p);
    // A failure is summed up by its error kind, just as for the ID-based rows.
    if (!r) return optest::Kind(r.error());
    // Writing the payload back to JSON and parsing it lets one summary serve both a single
    // operating system and a collection.
    nlohmann::json j = nlohmann::json::parse(api::ToJSON(*r->Payload));
    // No operating_systems member means a single record, summed up by its name, or "?" when the
    // name is absent or not text.
    if (!j.contains("operating_systems")) return j["name"].is_string() ? j["name"].get<std::string>() : "?";
    std::string out;
    // Names are joined with commas only between items, so two systems give "a,b" with no trailing
    // comma.
    for (const auto& os : j["operating_systems"]) out += (out.empty() ? "" : ",") + os["name"].get<std::string>();
    // A next link adds " next", as in "[debian-12-amd64] next" for a first page of one.
    return "[" + out + "]" + (j.contains("next") ? " next" : "");
  };
}

// The fake holds three operating systems listed by name. Paging starts from a name, not an ID.
TEST_F(ImageOps, OperatingSystems) {
  using namespace images;
  using C = Client;
  // Path of the list; each single system lives one segment below it by name.
  const char* all = "/v1/operating_systems";
  const OpCase cases[] = {
      {"ListOperatingSystems", Named<ListOperatingSystemsParams>(images, &C::ListOperatingSystems), "GET", all,
       kStdQuery, "", "[debian-12-amd64,debian-12-s390x,windows-2022-amd64]", Listed()},
      {"ListOperatingSystems first page",
       Named<ListOperatingSystemsParams>(images, &C::ListOperatingSystems,
                                         [](auto& p) {
                                           // A limit of 1 gives the first of the three names with
                                           // a next link, and the empty start is not sent.
                                           p.Limit = 1;
                                           p.Start = "";
                                         }),
       "GET", all, "generation=2&limit=1&version=2021-01-19", "", "[debian-12-amd64] next"},
      {"ListOperatingSystems from a name",
       Named<ListOperatingSystemsParams>(images, &C::ListOperatingSystems,
                                         [](auto& p) { p.Start = "windows-2022-amd64"; }),
       "GET", all, "generation=2&start=windows-2022-amd64&version=2021-01-19", "", "[windows-2022-amd64]"},
      {"ListOperatingSystems limit 0 is sent",
       Named<ListOperatingSystemsParams>(images, &C::ListOperatingSystems, [](auto& p) { p.Limit = 0; }), "GET", all,
       "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"GetOperatingSystem",
       Named<GetOperatingSystemParams>(images, &C::GetOperatingSystem, [](auto& p) { p.Name = "debian-12-s390x"; }),
       "GET", "/v1/operating_systems/debian-12-s390x", kStdQuery, "", "debian-12-s390x", Listed({404})},
      {"GetOperatingSystem one segment",
       Named<GetOperatingSystemParams>(images, &C::GetOperatingSystem, [](auto& p) { p.Name = "a b/c"; }), "GET",
       "/v1/operating_systems/a%20b%2Fc", kStdQuery, "", "GetOperatingSystemNotFound 404"},
  };
  // Same runner as the image table; no case here changes the fake.
  optest::RunOps(cases, server);
}

// Create and update keep the first Location header of their reply, "" when there is none.
TEST_F(ImageOps, LocationKept) {
  // A body naming only the source volume is enough for the fake to create the image.
  images::CreateImageParams create;
  create.Body.emplace().SourceVolume.emplace().ID = "vol-1";
  auto made = images.CreateImage(create);
  ASSERT_TRUE(made && made->Payload);
  // The fake sets Location to the API base URL followed by /images/<id>, so the first create's
  // header ends in r1-fake.
  EXPECT_EQ(made->Location, api.BaseUrl() + "/images/r1-fake");

  images::UpdateImageParams update;
  // The image just created is updated by the ID the fake gave it.
  update.ID = "r1-fake";
  update.Body.emplace().Name = "renamed";
  auto changed = images.UpdateImage(update);
  ASSERT_TRUE(changed && changed->Payload);
  // The update reply carries the same Location as the create, and its payload shows the new name.
  EXPECT_EQ(changed->Location, made->Location);
  EXPECT_EQ(changed->Payload->Name, "renamed");

  fake::Reply twice = fake::Reply::Json(201, R"({"id":"x"})");
  twice.headers = {{"Location", "https://first"}, {"location", "https://second"}};
  server.Script("POST", "/v1/images", twice);
  auto first = images.CreateImage(create);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Location, "https://first");

  // A 200 with an empty body and no Location header.
  server.Script("PATCH", "/v1/images/r1-fake", fake::Reply::Json(200, ""));
  auto bare = images.UpdateImage(update);
  ASSERT_TRUE(bare && bare->Payload);
  // With no Location header the kept value is the empty string.
  EXPECT_EQ(bare->Location, "");
  // An empty success body still yields a payload, and it serializes the same as a default Image.
  EXPECT_EQ(api::ToJSON(*bare->Payload), api::ToJSON(models::Image{}));
}

TEST_F(ImageOps, ReplyShapes) {
  // img-a is a user image, but both calls here meet scripted replies and never reach the fake's
  // own handling.
  images::ImageParams del;
  del.ID = "img-a";
  server.Script("DELETE", "/v1/images/img-a", fake::Reply::Json(204, ""));
  EXPECT_EQ(optest::Sum(images.DeleteImage(del)), "server 204");  // 202 is its only success
  images::ListImagesParams list;
  // An unlisted 400 with no body is summed up as "server 400", not under a named kind.
  server.Script("GET", "/v1/images", fake::Reply::Json(400, ""));
  EXPECT_EQ(optest::Sum(images.ListImages(list)), "server 400");
}

// A new image is pending for some reads, and cannot be deleted until then.
TEST_F(ImageOps, NewImageIsPendingThenAvailable) {
  // Two requests to the new image see it pending; on the third it reads as available.
  api.SetPendingRequests(2);
  images::CreateImageParams create;
  create.Body.emplace().SourceVolume.emplace().ID = "vol-1";
  // The create reply itself already shows the image as pending.
  auto made = images.CreateImage(create);
  ASSERT_TRUE(made && made->Payload);
  EXPECT_EQ(made->Payload->Status, "pending");
  images::ImageParams item;
  // The ID comes from the create reply because the fake chooses it.
  item.ID = *made->Payload->ID;
  // The refused delete is one of the two requests that the image stays pending for.
  EXPECT_EQ(optest::Sum(images.DeleteImage(item)), "DeleteImageConflict 409");
  // Of the two reads, the first is the second pending request and the second read comes back
  // available. A missing status is recorded as "?".
  std::vector<std::string> seen;
  for (int i = 0; i < 2; i++) {
    auto got = images.GetImage(item);
    ASSERT_TRUE(got && got->Payload);
    seen.push_back(got->Payload->Status.value_or("?"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"pending", "available"}));
  // Once available, the same delete that gave 409 is accepted.
  EXPECT_EQ(optest::Sum(images.DeleteImage(item)), "accepted");
}

// ---- Keys ----

class KeyOps : public optest::FakeAPI {
 protected:
  // k1 has a name and a key with a trailing comment; k2 has no name.
  void SetUp() override {
    FakeAPI::SetUp();
    // The table and DuplicatePublicKeyIsAConflict reuse k1's key material with a different comment
    // and expect a conflict. The fake therefore matches keys without their comment, and its error
    // reply names the key as "laptop".
    fake.AddKey({{"id", "k1"}, {"name", "laptop"}, {"public_key", "ssh-rsa AAAAone me@laptop"}});
    fake.AddKey({{"id", "k2"}, {"public_key", "ssh-rsa AAAAtwo"}});
  }

  fake::ImageApi fake{server, api};
  keys::Client keys = Make<keys::Client>();
};

// Runs in order: creates give key-1 and key-2, and GetKey of k2 fails only after DeleteKey removed
// it. Only 400 is listed for CreateKey, so a duplicate key comes back as "container 409".
TEST_F(KeyOps, Keys) {
  using namespace keys;
  using C = Client;
  // Same row layout as the image table; ListKeys lists no statuses, so its limit-0 refusal is a
  // "container 400".
  const OpCase cases[] = {
      {"ListKeys", Op<ListKeysParams>(keys, &C::ListKeys), "GET", "/v1/keys", kStdQuery, "", "[k1,k2]", Listed()},
      {"ListKeys first page",
       Op<ListKeysParams>(keys, &C::ListKeys,
                          [](auto& p) {
                            // A limit of 1 gives [k1] with a next link. Starting from k2 gives
                            // [k2] alone, so start is inclusive.
                            p.Limit = 1;
                            p.Start = "";
                          }),
       "GET", "/v1/keys", "generation=2&limit=1&version=2021-01-19", "", "[k1] next"},
      {"ListKeys from a key", Op<ListKeysParams>(keys, &C::ListKeys, [](auto& p) { p.Start = "k2"; }), "GET",
       "/v1/keys", "generation=2&start=k2&version=2021-01-19", "", "[k2]"},
      {"ListKeys limit 0 is sent", Op<ListKeysParams>(keys, &C::ListKeys, [](auto& p) { p.Limit = 0; }), "GET",
       "/v1/keys", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"GetKey", Op<KeyParams>(keys, &C::GetKey, ByID("k1")), "GET", "/v1/keys/k1", kStdQuery, "", "k1", Listed({404})},
      {"GetKey one segment", Op<KeyParams>(keys, &C::GetKey, ByID("a/b")), "GET", "/v1/keys/a%2Fb", kStdQuery, "",
       "GetKeyNotFound 404"},
      {"CreateKey",
       Op<CreateKeyParams>(keys, &C::CreateKey,
                           [](auto& p) {
                             // Name, key and group are all sent, in alphabetical key order. This
                             // first created key is summed up as key-1.
                             auto& b = p.Body.emplace();
                             b.Name = "desk";
                             b.PublicKey = "ssh-rsa AAAAthree me@desk";
                             b.ResourceGroup.emplace().ID = "g2";
                           }),
       "POST", "/v1/keys", kStdQuery,
       R"({"name":"desk","public_key":"ssh-rsa AAAAthree me@desk","resource_group":{"id":"g2"}})", "key-1",
       Listed({400})},
      {"CreateKey with the public key alone",
       Op<CreateKeyParams>(keys, &C::CreateKey, [](auto& p) { p.Body.emplace().PublicKey = "ssh-rsa AAAAfour"; }),
       "POST", "/v1/keys", kStdQuery, R"({"public_key":"ssh-rsa AAAAfour"})", "key-2"},
      {"CreateKey sends an empty type",
       Op<CreateKeyParams>(keys, &C::CreateKey,
                           [](auto& p) {
                             // An empty Type is still sent as "type":"" and the fake refuses it
                             // with 400, unlike an unset Type, which the key-only create leaves
                             // out.
                             auto& b = p.Body.emplace();
                             b.PublicKey = "ssh-rsa AAAAfive";
                             b.Type = "";
                           }),
       "POST", "/v1/keys", kStdQuery, R"({"public_key":"ssh-rsa AAAAfive","type":""})", "CreateKeyBadRequest 400"},
      {"CreateKey of a stored public key",
       Op<CreateKeyParams>(keys, &C::CreateKey, [](auto& p) { p.Body.emplace().PublicKey = "ssh-rsa AAAAone other"; }),
       "POST", "/v1/keys", kStdQuery, R"({"public_key":"ssh-rsa AAAAone other"})", "container 409"},
      {"CreateKey without a body", Op<CreateKeyParams>(keys, &C::CreateKey), "POST", "/v1/keys", kStdQuery, "",
       "CreateKeyBadRequest 400"},
      {"UpdateKey",
       Op<UpdateKeyParams>(keys, &C::UpdateKey,
                           [](auto& p) {
                             // Renaming k1 returns k1. An emplaced empty patch sends "{}" and also
                             // succeeds, but no body at all is refused with 400.
                             p.ID = "k1";
                             p.Body.emplace().Name = "old-laptop";
                           }),
       "PATCH", "/v1/keys/k1", kStdQuery, R"({"name":"old-laptop"})", "k1", Listed({400, 404})},
      {"UpdateKey with an empty patch",
       Op<UpdateKeyParams>(keys, &C::UpdateKey,
                           [](auto& p) {
                             // An emplaced body with nothing set goes out as "{}", which UpdateKey
                             // accepts; only a missing body is refused.
                             p.ID = "k1";
                             p.Body.emplace();
                           }),
       "PATCH", "/v1/keys/k1", kStdQuery, "{}", "k1"},
      {"UpdateKey without a body", Op<UpdateKeyParams>(keys, &C::UpdateKey, ByID("k1")), "PATCH", "/v1/keys/k1",
       kStdQuery, "", "UpdateKeyBadRequest 400"},
      {"DeleteKey", Op<KeyParams>(keys, &C::DeleteKey, ByID("k2")), "DELETE", "/v1/keys/k2", kStdQuery, "",
       "no content", Listed({400, 404})},
      {"GetKey deleted", Op<KeyParams>(keys, &C::GetKey, ByID("k2")), "GET", "/v1/keys/k2", kStdQuery, "",
       "GetKeyNotFound 404"},
  };
  // Same runner as the image tables.
  optest::RunOps(cases, server);
}

TEST_F(KeyOps, ReplyShapes) {
  // Both calls meet scripted replies, so k1's stored state plays no part.
  keys::KeyParams del;
  del.ID = "k1";
  // A 202 to a key delete is a success too, summed up as "accepted" like the image delete, and its
  // body is not parsed.
  server.Script("DELETE", "/v1/keys/k1", fake::Reply::Json(202, "not read"));
  EXPECT_EQ(optest::Sum(keys.DeleteKey(del)), "accepted");
  // 409 is not listed for DeleteKey, so an empty-bodied 409 is summed up as "server 409".
  server.Script("DELETE", "/v1/keys/k1", fake::Reply::Json(409, ""));
  EXPECT_EQ(optest::Sum(keys.DeleteKey(del)), "server 409");
}

// The API refuses a public key it holds already, with an error reply that names the field.
TEST_F(KeyOps, DuplicatePublicKeyIsAConflict) {
  // Same key material as k1 with another comment.
  keys::CreateKeyParams p;
  p.Body.emplace().PublicKey = "ssh-rsa AAAAone me@desk";
  auto r = keys.CreateKey(p);
  ASSERT_FALSE(r);
  // The message gives the status, then the error code, message and target from the reply, then the
  // trace ID, each on its own line ending in a newline.
  EXPECT_EQ(r.error().Message(),
            "Response HTTP Status Code: 409\n"
            "Error code: key_duplicate\n"
            "Error message: The public key is in use by key laptop\n"
            "Error target name: public_key, type: field\n"
            "Trace ID: fake-trace\n");
}

}  // namespace
}  // namespace qv::client::image_ops
