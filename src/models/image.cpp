/*
 * Ties the JSON keys of each image record to its members and to how each is held: the image reply
 * with its file, checksums and status reasons, its paged list and reference, and the create,
 * update and file bodies. The reply marks its core keys kRequired and may leave out optional parts
 * such as encryption, operating system and source volume. The create body requires nothing, so a
 * caller sends only the keys it fills. Each Info builds its table and record once, on the first
 * call, and returns that same record afterwards.
 */
#include "models/image.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& ImageChecksums::Info() {
  // sha256 is the only key and is kOmitEmpty, so checksums with an empty digest are written as an
  // empty object.
  static const api::Field fields[] = {{"sha256", &ImageChecksums::Sha256, kOmitEmpty}};
  static const api::RecordInfo info{"ImageChecksums", fields};
  return info;
}

// Both keys may be left out, so a file with an empty size and no checksums is written as an empty
// object.
const api::RecordInfo& ImageFile::Info() {
  static const api::Field fields[] = {
      {"checksums", &ImageFile::Checksums, kOmitAbsent},
      {"size", &ImageFile::Size, kOmitEmpty},
  };
  static const api::RecordInfo info{"ImageFile", fields};
  return info;
}

const api::RecordInfo& ImageStatusReason::Info() {
  static const api::Field fields[] = {
      {"code", &ImageStatusReason::Code, kRequired},
      {"message", &ImageStatusReason::Message, kRequired},
      {"more_info", &ImageStatusReason::MoreInfo, kOmitEmpty},
  };
  static const api::RecordInfo info{"ImageStatusReason", fields};
  return info;
}

// deleted_at, status_reasons and the other kRequired keys are written as null when absent, while
// minimum_provisioned_size, owner_type, provisionable and required_image_flags are dropped when
// empty.
const api::RecordInfo& Image::Info() {
  static const api::Field fields[] = {
      {"created_at", &Image::CreatedAt, kRequired},
      {"crn", &Image::Crn, kRequired},
      {"deprecated_at", &Image::DeprecatedAt, kRequired},
      {"encryption", &Image::Encryption, kOmitAbsent},
      {"encryption_key", &Image::EncryptionKey, kOmitAbsent},
      {"file", &Image::File, kRequired},
      {"href", &Image::Href, kRequired},
      {"id", &Image::ID, kRequired},
      {"minimum_provisioned_size", &Image::MinimumProvisionedSize, kOmitEmpty},
      {"name", &Image::Name, kRequired},
      {"operating_system", &Image::OperatingSystem, kOmitAbsent},
      {"owner_type", &Image::OwnerType, kOmitEmpty},
      {"provisionable", &Image::Provisionable, kOmitEmpty},
      {"required_image_flags", &Image::RequiredImageFlags, kOmitEmpty},
      {"resource_group", &Image::ResourceGroup, kRequired},
      {"source_volume", &Image::SourceVolume, kOmitAbsent},
      {"status", &Image::Status, kRequired},
      {"status_reasons", &Image::StatusReasons, kRequired},
      {"visibility", &Image::Visibility, kRequired},
  };
  static const api::RecordInfo info{"Image", fields};
  return info;
}

// This page has a kAlways limit but no total_count key, unlike the IKE policy page.
const api::RecordInfo& ImageCollection::Info() {
  static const api::Field fields[] = {
      {"first", &ImageCollection::First, kRequired},
      {"images", &ImageCollection::Images, kRequired},
      {"limit", &ImageCollection::Limit, kAlways},
      {"next", &ImageCollection::Next, kOmitAbsent},
  };
  static const api::RecordInfo info{"ImageCollection", fields};
  return info;
}

const api::RecordInfo& ImageFileTemplate::Info() {
  // href is the file body's only key and is kRequired, so a file body without one writes href as
  // null.
  static const api::Field fields[] = {{"href", &ImageFileTemplate::Href, kRequired}};
  static const api::RecordInfo info{"ImageFileTemplate", fields};
  return info;
}

// Every key may be left out, so a create body holds only the keys its caller fills;
// encrypted_data_key and required_image_flags are dropped when empty.
const api::RecordInfo& ImagePrototype::Info() {
  static const api::Field fields[] = {
      {"encrypted_data_key", &ImagePrototype::EncryptedDataKey, kOmitEmpty},
      {"encryption_key", &ImagePrototype::EncryptionKey, kOmitAbsent},
      {"file", &ImagePrototype::File, kOmitAbsent},
      {"name", &ImagePrototype::Name, kOmitEmpty},
      {"operating_system", &ImagePrototype::OperatingSystem, kOmitAbsent},
      {"required_image_flags", &ImagePrototype::RequiredImageFlags, kOmitEmpty},
      {"resource_group", &ImagePrototype::ResourceGroup, kOmitAbsent},
      {"source_volume", &ImagePrototype::SourceVolume, kOmitAbsent},
  };
  static const api::RecordInfo info{"ImagePrototype", fields};
  return info;
}

// name and visibility are each dropped when empty, so a patch changes only what it sets.
const api::RecordInfo& ImagePatch::Info() {
  static const api::Field fields[] = {
      {"name", &ImagePatch::Name, kOmitEmpty},
      {"visibility", &ImagePatch::Visibility, kOmitEmpty},
  };
  static const api::RecordInfo info{"ImagePatch", fields};
  return info;
}

// deleted is kAlways, so a reference writes it whatever it holds, beside the four kRequired
// identity keys.
const api::RecordInfo& ImageReference::Info() {
  static const api::Field fields[] = {
      {"crn", &ImageReference::Crn, kRequired},   {"deleted", &ImageReference::Deleted, kAlways},
      {"href", &ImageReference::Href, kRequired}, {"id", &ImageReference::ID, kRequired},
      {"name", &ImageReference::Name, kRequired},
  };
  static const api::RecordInfo info{"ImageReference", fields};
  return info;
}

}  // namespace qv::models
