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

// Which text a --capacity usage shows.
enum class CapacityText { kPlainRange, kSixteenTerabytes, kExpandSixteenTerabytes, kExpandPhaseOne };

std::string RenderCapacityText(CapacityText text) {
  using plugin::TranslateText;
  switch (text) {
    case CapacityText::kPlainRange:
      return TranslateText(
          "The capacity of the volume in gigabytes. Range {{.VolumeCapacityMin}}-{{.VolumeCapacityMax}}.", Limits());
    case CapacityText::kSixteenTerabytes:
      return TranslateText(
          "The capacity of the volume in gigabytes. Range {{.VolumeCapacityMin}}-{{.VolumeCapacityMax}} for custom "
          "and general-purpose profile volumes, {{.VolumeCapacityMin}}-{{.VolumeCapacityMax5IOPS}} for 5iops-tier "
          "profile volumes, {{.VolumeCapacityMin}}-{{.VolumeCapacityMax10IOPS}} for 10iops-tier profile volumes,",
          Limits());
    case CapacityText::kExpandSixteenTerabytes:
      return TranslateText(
          "The capacity of the volume in gigabytes. It can be expanded up to {{.VolumeCapacityMax}} for custom and "
          "general-purpose profile volumes, {{.VolumeCapacityMax5IOPS}} for 5iops-tier profile volumes and "
          "{{.VolumeCapacityMax10IOPS}} for 10iops-tier profile volumes.",
          Limits());
    case CapacityText::kExpandPhaseOne:
      return TranslateText(
          "The capacity of the volume in gigabytes. It can be expanded only up to {{.VolumeCapacityThresholdPH1}} "
          "for volumes less than {{.VolumeCapacityThresholdPH1}} GB. Volumes greater than "
          "{{.VolumeCapacityThresholdPH1}} GB can be expanded up to {{.VolumeCapacityMax}} for custom and "
          "general-purpose profile volumes, {{.VolumeCapacityMax5IOPS}} for 5iops-tier profile volumes and "
          "{{.VolumeCapacityMax10IOPS}} for 10iops-tier profile volumes.",
          Limits());
  }
  return {};
}

// A usage text, rendered at its first use: most runs show no volume command, and the
// rendering costs each run's start otherwise.
struct LazyCapacityText {
  CapacityText text = CapacityText::kPlainRange;
  bool made = false;
  std::string made_text;

  std::string& Get() {
    if (!made) made_text = RenderCapacityText(text), made = true;
    return made_text;
  }
  // What the limits now call for; a plain range made before stays as it was made.
  void Become(CapacityText now) {
    text = now;
    made = false;
  }
};

LazyCapacityText& CreateUsage() {
  static LazyCapacityText usage;
  return usage;
}

LazyCapacityText& ExpandUsage() {
  static LazyCapacityText usage;
  return usage;
}

}  // namespace

std::string& VolumeCapacityUsage() { return CreateUsage().Get(); }

std::string& VolumeExpandCapacityUsage() { return ExpandUsage().Get(); }

void SetVolumeCapacityMax() {
  // A plain range not made yet shows the limits of program load when it is made: only
  // the raise below changes them, and it changes both texts.
  if (plugin::IsFeatureEnabled("VOLUME_16TB")) {
    VolumeCapacityMax = 16000;
    CreateUsage().Become(CapacityText::kSixteenTerabytes);
    ExpandUsage().Become(CapacityText::kExpandSixteenTerabytes);
  }
  if (plugin::IsFeatureEnabled("VOLUME_EXPAND_PH1")) ExpandUsage().Become(CapacityText::kExpandPhaseOne);
}

}  // namespace qv::commands::common
