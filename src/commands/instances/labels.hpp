// The table headings and row titles of the instance, image, operating system and key
// views, translated once, on first use (after the translations are bound).
#pragma once

#include <string>

namespace qv::commands::instances {

struct Labels {
  std::string Address, Arch, Architecture, VCPUs, GPUs, Created, DeprecatedAt, Default, DisplayName, EncryptionKey,
      Family, FingerPrint, FloatingIP, GPUCount, GPUManufacturer, GPUModel, GPUMemory, ID, Image, Key, Keys, Length,
      Network, MemoryGiB, MemoryG, Name, OperatingSystem, OSName, OSVendor, OSVersion, EncryptedPassword, Password,
      Profile, SHA256Checksum, FileSize, ResourceGroup, Status, StatusReason, Provisionable, Type, Visibility,
      OwnerType, RequiredImageFlags, Volume, Device, VPC, Zone, TargetID, TargetName, TargetType, AutoDelete, Placement,
      InstanceGroupMembership, Encryption, PrimaryNetworkInterface, NetworkInterfaces, DataVolumes, BootVolume,
      InstanceStorageDisks, Storage, Size, InterfaceType, SourceVolume, Startable, DedicatedHostOnly, GPUSupported;
  // The question of the interactive creation's interface steps.
  std::string SpoofingPrompt;
};

const Labels& L();

// "Memory(GiB)" with MEMORY_GIB on, else "Memory(G)".
const std::string& MemoryLabel();

}  // namespace qv::commands::instances
