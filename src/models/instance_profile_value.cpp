/*
 * Builds the field tables for profile figures. The two numeric figure records share one table
 * builder and differ only in how type is held. The text figures and the disk entry have their own
 * tables.
 */
#include "models/instance_profile_value.hpp"

namespace qv::models {

using enum api::Holding;

namespace {

// The two numeric figures differ only in how `type` is held.
template <class R>
std::span<const api::Field> FigureFields(api::Holding type) {
  // The array is a static local of each instantiation, built on the first call for that R. Only
  // the first type argument given for a given R therefore takes effect. Each figure calls this
  // from one place with a fixed holding. The returned span points into that static, so it stays
  // valid after the call returns.
  static const api::Field fields[] = {
      {"default", &R::Default, kOmitEmpty}, {"max", &R::Max, kOmitEmpty}, {"min", &R::Min, kOmitEmpty},
      {"step", &R::Step, kOmitEmpty},       {"type", &R::Type, type},     {"value", &R::Value, kOmitEmpty},
      {"values", &R::Values, kRequired},
  };
  return fields;
}

}  // namespace

const api::RecordInfo& InstanceProfileTypedFigure::Info() {
  // type is kRequired here, matching its optional member.
  static const api::RecordInfo info{"InstanceProfileTypedFigure", FigureFields<InstanceProfileTypedFigure>(kRequired)};
  return info;
}

const api::RecordInfo& InstanceProfileFigure::Info() {
  // type is a plain text held kOmitEmpty, so an empty type is not written. Zero default, max, min,
  // step and value are also left out, so a "fixed" figure of 16 writes only type, value and
  // values.
  static const api::RecordInfo info{"InstanceProfileFigure", FigureFields<InstanceProfileFigure>(kOmitEmpty)};
  return info;
}

const api::RecordInfo& InstanceProfilePortSpeed::Info() {
  static const api::Field fields[] = {
      {"type", &InstanceProfilePortSpeed::Type, kRequired},
      {"value", &InstanceProfilePortSpeed::Value, kRequired},
  };
  static const api::RecordInfo info{"InstanceProfilePortSpeed", fields};
  return info;
}

const api::RecordInfo& InstanceProfileVCPUArchitecture::Info() {
  using R = InstanceProfileVCPUArchitecture;
  // default is a plain text that is left out when empty; type and value are kRequired.
  static const api::Field fields[] = {
      {"default", &R::Default, kOmitEmpty},
      {"type", &R::Type, kRequired},
      {"value", &R::Value, kRequired},
  };
  static const api::RecordInfo info{"InstanceProfileVCPUArchitecture", fields};
  return info;
}

const api::RecordInfo& InstanceProfileTextEnum::Info() {
  using R = InstanceProfileTextEnum;
  // All three keys are kRequired, so a text enum is always written whole, with null for any unset
  // member.
  static const api::Field fields[] = {
      {"default", &R::Default, kRequired},
      {"type", &R::Type, kRequired},
      {"values", &R::Values, kRequired},
  };
  static const api::RecordInfo info{"InstanceProfileTextEnum", fields};
  return info;
}

const api::RecordInfo& InstanceProfileDisk::Info() {
  using R = InstanceProfileDisk;
  // The three nested figures are kRequired, so an unset one is written as null rather than
  // dropped.
  static const api::Field fields[] = {
      {"quantity", &R::Quantity, kRequired},
      {"size", &R::Size, kRequired},
      {"supported_interface_types", &R::SupportedInterfaceTypes, kRequired},
  };
  static const api::RecordInfo info{"InstanceProfileDisk", fields};
  return info;
}

}  // namespace qv::models
