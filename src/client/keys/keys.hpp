// The SSH key family of the regional API. Written as the VPC family client is
// (client/vpc/vpc.hpp). A create sends the key it is given; refusing private key
// material is the key commands' job.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/key.hpp"

namespace qv::client::keys {

// ---- Params ----

// A key by its ID: DeleteKey, GetKey.
struct KeyParams : api::Params {
  std::string ID;
};

struct CreateKeyParams : api::Params {
  std::optional<models::KeyPrototype> Body;
};
struct ListKeysParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct UpdateKeyParams : api::Params {
  std::optional<models::KeyPatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreateKeyCreated {
  std::optional<models::Key> Payload;
};
struct GetKeyOK {
  std::optional<models::Key> Payload;
};
struct ListKeysOK {
  std::optional<models::KeyCollection> Payload;
};
struct UpdateKeyOK {
  std::optional<models::Key> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateKeyCreated> CreateKey(CreateKeyParams& params);
  Result<api::AcceptedOrNoContent> DeleteKey(KeyParams& params);
  Result<GetKeyOK> GetKey(KeyParams& params);
  Result<ListKeysOK> ListKeys(ListKeysParams& params);
  Result<UpdateKeyOK> UpdateKey(UpdateKeyParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::keys
