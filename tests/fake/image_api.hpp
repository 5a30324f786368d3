// The image, key and operating system family of the fake regional API, on top of the
// generic collections of RegionalApi: images (a new one is pending for a few requests,
// then available; one made from a volume of /v1/volumes runs the volume's operating system;
// provider images cannot be changed or deleted, pending ones not deleted),
// keys (a public key already stored is refused with 409), and the operating systems,
// read by name.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class ImageApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server` and seeds three operating systems and one provider
  // image ("img-debian-12"); both must outlive this object.
  ImageApi(FakeServer& server, RegionalApi& api);

  // Stores an image with what the API shows of one: owner_type "user", visibility
  // "private", status "available" unless the image names others. With
  // `pending_requests`, its status is "pending" until that many more requests have come,
  // then its own. Returns the stored image.
  Json AddImage(Json image, int pending_requests = 0);
  // Stores a key with its fingerprint, length, type and resource group (the account's
  // default when it names none); returns it.
  Json AddKey(Json key);
  // The operating systems: seeded with three, listed and read by name.
  void AddOperatingSystem(Json os);

 private:
  Reply CreateImage(const LoggedRequest& req);
  Reply ListImages(const LoggedRequest& req);
  Reply UpdateImage(const LoggedRequest& req);
  Reply DeleteImage(const LoggedRequest& req);
  Reply CreateKey(const LoggedRequest& req);
  // The stored operating system `name`, or null.
  Json OperatingSystem(const std::string& name) const;

  FakeServer& server_;
  RegionalApi& api_;
  mutable std::mutex mu_;
  std::vector<Json> operating_systems_;
};

// The list page and the read of resources that the API addresses by name (operating
// systems, share profiles): they page by name and show no ID.
Reply NamedPage(const RegionalApi& api, const LoggedRequest& req, const std::string& key,
                std::vector<nlohmann::json> items);
Reply NamedItem(const std::vector<nlohmann::json>& items, const std::string& name, const std::string& what);

}  // namespace qv::fake
