// Images: the image as replies give it with its file and status reasons, its list page,
// its create and update bodies, and the records by which other records name one.
// An image is made from an image file in object storage or from a volume; the file's
// location and the keys of an encrypted file are data sent to the API as they stand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/operating_system.hpp"
#include "models/volume_refs.hpp"

namespace qv::models {

// The flags a profile must support for the image to run on it.
using ImageRequiredImageFlags = std::vector<std::string>;

struct ImageChecksums {
  std::string Sha256;
  static const api::RecordInfo& Info();
};

struct ImageFile {
  std::optional<ImageChecksums> Checksums;
  int64_t Size = 0;
  static const api::RecordInfo& Info();
};

struct ImageStatusReason {
  std::optional<std::string> Code;
  std::optional<std::string> Message;
  std::string MoreInfo;
  static const api::RecordInfo& Info();
};

struct Image {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<api::DateTimeValue> DeprecatedAt;
  std::optional<std::string> Encryption;
  std::optional<api::EncryptionKey> EncryptionKey;
  std::optional<ImageFile> File;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  int64_t MinimumProvisionedSize = 0;
  std::optional<std::string> Name;
  std::optional<models::OperatingSystem> OperatingSystem;
  std::string OwnerType;
  bool Provisionable = false;
  ImageRequiredImageFlags RequiredImageFlags;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<VolumeReference> SourceVolume;
  std::optional<std::string> Status;
  std::optional<std::vector<std::optional<ImageStatusReason>>> StatusReasons;
  std::optional<std::string> Visibility;
  static const api::RecordInfo& Info();
};

using ImageCollectionFirst = api::PageLink;
using ImageCollectionNext = api::PageLink;

struct ImageCollection {
  std::optional<ImageCollectionFirst> First;
  std::optional<std::vector<std::optional<Image>>> Images;
  api::Limit Limit = 0;
  std::optional<ImageCollectionNext> Next;
  static const api::RecordInfo& Info();
};

// Where the image file lies: a "stovan://" location in object storage.
struct ImageFileTemplate {
  std::optional<std::string> Href;
  static const api::RecordInfo& Info();
};

// Either file or source_volume is given; the API, not the record, judges which.
struct ImagePrototype {
  std::string EncryptedDataKey;
  std::optional<api::EncryptionKey> EncryptionKey;
  std::optional<ImageFileTemplate> File;
  std::string Name;
  std::optional<OperatingSystemIdentityByName> OperatingSystem;
  ImageRequiredImageFlags RequiredImageFlags;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<VolumeIdentity> SourceVolume;
  static const api::RecordInfo& Info();
};

struct ImagePatch {
  std::string Name;
  std::string Visibility;
  static const api::RecordInfo& Info();
};

using ImageIdentity = api::Identity;

struct ImageReference {
  std::optional<std::string> Crn;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
