// The fixture of the image and key families' end-to-end cases: the VPC family's
// fixture with the image family of the fake, every image, key and volume removed
// before each case.
#pragma once

#include <string>
#include <vector>

#include "commands/subnets/subnet_fixture.hpp"
#include "commands/vpc/vpc_fixture.hpp"
#include "fake/image_api.hpp"

namespace qv::e2e {

class ImageE2E : public VpcE2E {
 protected:
  void SetUp() override;

  // Each case in a fake without images, keys and volumes, then as VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);

  // A private image of the user in group `group`, running debian-12-amd64 unless
  // `extra` says otherwise ("" leaves the name out; `extra` members are merged in).
  nlohmann::json AddImage(const std::string& id, const std::string& name, const std::string& group = "rg-e2e",
                          nlohmann::json extra = nlohmann::json::object());
  // A key of group `group` ("" for none), named unless `name` is ""; a null member of
  // `extra` leaves that member out.
  nlohmann::json AddKey(const std::string& id, const std::string& name, const std::string& group = "rg-e2e",
                        nlohmann::json extra = nlohmann::json::object());
  // The operating system `name` as the fake serves it.
  nlohmann::json OS(const std::string& name) const;

  // A new RSA key pair made by ssh-keygen in the home's folder: the path of the
  // private key; its public key is beside it, in path + ".pub".
  std::string MakeKeyPair(const std::string& name, const std::string& comment = "e2e@host");

  fake::ImageApi images_{server_, api_};
};

// What the cases of the two families share. A named namespace: the test files are
// built as one unit with the other families' helpers of the same names.
namespace image_cases {

// The failure lines of an API error that names a field of the request.
inline std::string FieldFailure(int status, const std::string& code, const std::string& message,
                                const std::string& field) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nError target name: " + field + ", type: field\nTrace ID: fake-trace\n\n\n";
}

inline std::string Usage(const std::string& message) { return "FAILED\nIncorrect Usage: " + message + "\n\n"; }

}  // namespace image_cases

}  // namespace qv::e2e
