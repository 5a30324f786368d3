// The capacity limits of block storage volumes, in gigabytes, and the two help texts
// of the --capacity options that show them. Start-up raises the largest capacity
// once, after the regions cache has decided VOLUME_16TB.
#pragma once

#include <cstdint>
#include <string>

namespace qv::commands::common {

inline constexpr int64_t VolumeCapacityMin = 10;
inline int64_t VolumeCapacityMax = 2000;
inline constexpr int64_t VolumeCapacityMax5IOPS = 9600;
inline constexpr int64_t VolumeCapacityMax10IOPS = 4800;
inline constexpr int64_t VolumeCapacityThresholdPH1 = 250;
inline constexpr int64_t VolumeCapacityDefault = 100;

// The usage of --capacity of volume create, and the first half of that of volume
// update, rendered at first use: with the limits of program load until
// SetVolumeCapacityMax runs.
std::string& VolumeCapacityUsage();
std::string& VolumeExpandCapacityUsage();

// With VOLUME_16TB on, raises VolumeCapacityMax to 16000; then both texts show the
// limits as they stand (the expansion text by VOLUME_EXPAND_PH1).
void SetVolumeCapacityMax();

}  // namespace qv::commands::common
