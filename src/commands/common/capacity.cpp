#include "commands/common/capacity.hpp"

#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::common {

namespace {

plugin::Fields Limits() {
  return {{"VolumeCapacityMin", VolumeCapacityMin},
          {"VolumeCapacityMax", VolumeCapacityMax},
          {"VolumeCapacityMax5IOPS", VolumeCapacityMax5IOPS},
          {"VolumeCapacityMax10IOPS", VolumeCapacityMax10IOPS},
          {"VolumeCapacityThresholdPH1", VolumeCapacityThresholdPH1}};
}

std::string PlainRange() {
  return plugin::TranslateText(
      "The capacity of the volume in gigabytes. Range {{.VolumeCapacityMin}}-{{.VolumeCapacityMax}}.", Limits());
}

}  // namespace

std::string& VolumeCapacityUsage() {
  static std::string usage = PlainRange();
  return usage;
}

std::string& VolumeExpandCapacityUsage() {
  static std::string usage = PlainRange();
  return usage;
}

void SetVolumeCapacityMax() {
  using plugin::TranslateText;
  // Render the load-time texts first, so that they never show the raised limit.
  (void)VolumeCapacityUsage();
  (void)VolumeExpandCapacityUsage();
  if (plugin::IsFeatureEnabled("VOLUME_16TB")) {
    VolumeCapacityMax = 16000;
    VolumeCapacityUsage() = TranslateText(
        "The capacity of the volume in gigabytes. Range {{.VolumeCapacityMin}}-{{.VolumeCapacityMax}} for custom and "
        "general-purpose profile volumes, {{.VolumeCapacityMin}}-{{.VolumeCapacityMax5IOPS}} for 5iops-tier profile "
        "volumes, {{.VolumeCapacityMin}}-{{.VolumeCapacityMax10IOPS}} for 10iops-tier profile volumes,",
        Limits());
    VolumeExpandCapacityUsage() = TranslateText(
        "The capacity of the volume in gigabytes. It can be expanded up to {{.VolumeCapacityMax}} for custom and "
        "general-purpose profile volumes, {{.VolumeCapacityMax5IOPS}} for 5iops-tier profile volumes and "
        "{{.VolumeCapacityMax10IOPS}} for 10iops-tier profile volumes.",
        Limits());
  }
  if (plugin::IsFeatureEnabled("VOLUME_EXPAND_PH1"))
    VolumeExpandCapacityUsage() = TranslateText(
        "The capacity of the volume in gigabytes. It can be expanded only up to {{.VolumeCapacityThresholdPH1}} for "
        "volumes less than {{.VolumeCapacityThresholdPH1}} GB. Volumes greater than {{.VolumeCapacityThresholdPH1}} "
        "GB can be expanded up to {{.VolumeCapacityMax}} for custom and general-purpose profile volumes, "
        "{{.VolumeCapacityMax5IOPS}} for 5iops-tier profile volumes and {{.VolumeCapacityMax10IOPS}} for 10iops-tier "
        "profile volumes.",
        Limits());
}

}  // namespace qv::commands::common
