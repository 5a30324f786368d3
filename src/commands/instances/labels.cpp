/*
 * Translates every heading and row title of the instance views into one Labels record, which
 * MakeLabels builds and L keeps as a function-local static for the rest of the run. The
 * translation happens on the first call to L, so whatever TranslateText returns at that moment is
 * kept. Later changes to the translations never reach the record. MemoryLabel picks one of the two
 * memory headings from that record on each call, by asking the feature flag.
 */
#include "commands/instances/labels.hpp"

#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::instances {

namespace {

// Several fields differ from their source text, such as DeprecatedAt from "Deprecated at" and
// Network from "Network(Gbps)", so a heading is changed by editing its source text here, not by
// renaming the field.
Labels MakeLabels() {
  using plugin::TranslateText;
  Labels l;
  l.Address = TranslateText("Address");
  l.Arch = TranslateText("Arch");
  l.Architecture = TranslateText("Architecture");
  l.VCPUs = TranslateText("vCPUs");
  l.GPUs = TranslateText("GPUs");
  l.Created = TranslateText("Created");
  l.DeprecatedAt = TranslateText("Deprecated at");
  l.Default = TranslateText("Default");
  l.DisplayName = TranslateText("Display name");
  l.EncryptionKey = TranslateText("Encryption key");
  l.Family = TranslateText("Family");
  l.FingerPrint = TranslateText("FingerPrint");
  l.FloatingIP = TranslateText("Floating IP");
  l.GPUCount = TranslateText("GPU count");
  l.GPUManufacturer = TranslateText("GPU manufacturer");
  l.GPUModel = TranslateText("GPU model");
  l.GPUMemory = TranslateText("GPU memory(M)");
  l.ID = TranslateText("ID");
  l.Image = TranslateText("Image");
  l.Key = TranslateText("Key");
  l.Keys = TranslateText("Keys");
  l.Length = TranslateText("Length");
  l.Network = TranslateText("Network(Gbps)");
  l.MemoryGiB = TranslateText("Memory(GiB)");
  l.MemoryG = TranslateText("Memory(G)");
  l.Name = TranslateText("Name");
  l.OperatingSystem = TranslateText("Operating system");
  l.OSName = TranslateText("OS name");
  l.OSVendor = TranslateText("OS vendor");
  l.OSVersion = TranslateText("OS version");
  l.EncryptedPassword = TranslateText("Encrypted password");
  l.Password = TranslateText("Password");
  l.Profile = TranslateText("Profile");
  l.SHA256Checksum = TranslateText("SHA256 Checksum");
  l.FileSize = TranslateText("File size(GB)");
  l.ResourceGroup = TranslateText("Resource group");
  l.Status = TranslateText("Status");
  l.StatusReason = TranslateText("Status reason");
  l.Provisionable = TranslateText("Provisionable");
  l.Type = TranslateText("Type");
  l.Visibility = TranslateText("Visibility");
  l.OwnerType = TranslateText("Owner type");
  l.RequiredImageFlags = TranslateText("Required image flags");
  l.Volume = TranslateText("Volume");
  l.Device = TranslateText("Device");
  l.VPC = TranslateText("VPC");
  l.Zone = TranslateText("Zone");
  l.TargetID = TranslateText("Target ID");
  l.TargetName = TranslateText("Target name");
  l.TargetType = TranslateText("Target type");
  l.AutoDelete = TranslateText("Auto delete");
  l.Placement = TranslateText("Placement");
  l.InstanceGroupMembership = TranslateText("Instance Group Membership");
  l.Encryption = TranslateText("Encryption");
  l.PrimaryNetworkInterface = TranslateText("Primary Network Interface");
  l.NetworkInterfaces = TranslateText("Network Interfaces");
  l.DataVolumes = TranslateText("Data volumes");
  l.BootVolume = TranslateText("Boot volume");
  l.InstanceStorageDisks = TranslateText("Instance Storage Disks");
  l.Storage = TranslateText("Storage(GB)");
  l.Size = TranslateText("Size");
  l.InterfaceType = TranslateText("Interface Type");
  l.SourceVolume = TranslateText("Source volume");
  l.Startable = TranslateText("Startable");
  l.DedicatedHostOnly = TranslateText("Dedicated host only");
  l.GPUSupported = TranslateText("GPU supported");
  l.SpoofingPrompt = TranslateText("Do you want to enable the source IP spoofing for the interface? [y/N]");
  return l;
}

}  // namespace

const Labels& L() {
  // The static is initialised once, on the first call, and C++ makes that initialisation
  // thread-safe. Every later call returns the same object, so references handed out stay valid for
  // the program's life.
  static const Labels labels = MakeLabels();
  return labels;
}

const std::string& MemoryLabel() {
  // The flag is asked on every call instead of being cached, so a flag change shows on the next
  // table. Either way the reference points into the static record from L.
  return plugin::IsFeatureEnabled("MEMORY_GIB") ? L().MemoryGiB : L().MemoryG;
}

}  // namespace qv::commands::instances
