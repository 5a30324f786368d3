// Help screens and metadata of the real binary, to the byte, in the command behaviours
// that list them differently; and the usage errors under another locale.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "e2e/harness.hpp"

namespace qv::e2e {
namespace {

// The top-level help screen expected when no behaviour variable is set, and as the first part of
// the 1.0 screen. It is compared byte for byte, so any change to a command's name, aliases,
// description or spacing in the binary must be copied here. That includes trailing spaces such as
// the one after "attached to the subnet" and the tab between the names and the text. Long lines
// are split over two literals only for width; the compiler joins them into one line. The command
// list is alphabetical and ends with two blank lines before the hint.
const char kFlatHelp[] =
    "NAME:\n        corvanecloud qv - Manage Virtual Private Rorir infrastructure service\n"
    "USAGE:\n        corvanecloud qv command [arguments...] [command options]\n\n"
    "COMMANDS:\n"
    "    dedicated-host, dh\t View details of a host\n"
    "    dedicated-host-create, dhc\t Create a host\n"
    "    dedicated-host-delete, dhd\t Delete hosts\n"
    "    dedicated-host-disk, dhdk\t View details of a dedicated host disk\n"
    "    dedicated-host-disk-update, dhdku\t Update a dedicated host disk\n"
    "    dedicated-host-disks, dhdks\t List all disks of a dedicated host\n"
    "    dedicated-host-group, dhg\t View details of a host group\n"
    "    dedicated-host-group-create, dhgc\t Create a host group\n"
    "    dedicated-host-group-delete, dhgd\t Delete host groups\n"
    "    dedicated-host-group-update, dhgu\t Update a host group\n"
    "    dedicated-host-groups, dhgs\t List all host groups\n"
    "    dedicated-host-profile, dhp\t View details of a host profile\n"
    "    dedicated-host-profiles, dhps\t List all host profiles in the region\n"
    "    dedicated-host-update, dhu\t Update a host\n"
    "    dedicated-hosts, dhs\t List all hosts\n"
    "    endpoint-gateway, eg\t View details of an endpoint gateway\n"
    "    endpoint-gateway-create, egc\t Create an endpoint gateway\n"
    "    endpoint-gateway-delete, egd\t Delete endpoint gateways\n"
    "    endpoint-gateway-reserved-ip-bind, egipb\t Bind a reserved IP to an endpoint gateway\n"
    "    endpoint-gateway-reserved-ip-unbind, egipu\t Unbind a reserved IP to an endpoint gateway\n"
    "    endpoint-gateway-targets, egts\t List all resources can be set as target for endpoint gateway in all "
    "regions\n"
    "    endpoint-gateway-update, egu\t Update an endpoint gateway\n"
    "    endpoint-gateways, egs\t List all endpoint gateways in the region\n"
    "    floating-ip, ip\t View details of a floating IP\n"
    "    floating-ip-release, ipd\t Release floating IPs\n"
    "    floating-ip-reserve, ipc\t Reserve a floating IP\n"
    "    floating-ip-update, ipu\t Update a floating IP\n"
    "    floating-ips, ips\t List all floating IPs\n"
    "    flow-log, fl\t View details of a flow log\n"
    "    flow-log-create, flc\t Create a flow log\n"
    "    flow-log-delete, fld\t Delete flow logs\n"
    "    flow-log-update, flu\t Update a flow log\n"
    "    flow-logs, fls\t List all flow logs in the region\n"
    "    ike-policies, ikes\t List all IKE policies\n"
    "    ike-policy, ike\t View details of an IKE policy\n"
    "    ike-policy-connections, ike-connections\t List all connections that use the IKE policy\n"
    "    ike-policy-create, ikec\t Create an IKE policy\n"
    "    ike-policy-delete, iked\t Delete IKE policies\n"
    "    ike-policy-update, ikeu\t Update an IKE policy\n"
    "    image\t View details of an image\n"
    "    image-create, img-c\t Create an image\n"
    "    image-delete, img-d\t Delete images\n"
    "    image-update, img-u\t Update an image\n"
    "    images\t List all images in the region\n"
    "    instance, in\t View details of a virtual server instance\n"
    "    instance-console, in-con\t Open an interactive console to the virtual server instance. This command opens an "
    "interactive serial console by default.\n"
    "    instance-create, inc\t Create a virtual server instance\n"
    "    instance-create-from-template, incft\t Create a virtual server instance from instance template\n"
    "    instance-delete, ind\t Delete virtual server instances\n"
    "    instance-disk, in-disk\t View details of a virtual server instance disk\n"
    "    instance-disk-update, in-disku\t Update a virtual server instance disk\n"
    "    instance-disks, in-disks\t List all disks of a virtual server instance\n"
    "    instance-group, ig\t View details of an instance group\n"
    "    instance-group-create, igc\t Create an instance group\n"
    "    instance-group-delete, igd\t Delete instance groups\n"
    "    instance-group-load-balancer-delete, iglbd\t Delete instance group load balancer\n"
    "    instance-group-manager, igm\t View details of a manager\n"
    "    instance-group-manager-action, igma\t View details of an instance group manager action\n"
    "    instance-group-manager-action-create, igmac\t Create an instance group manager action\n"
    "    instance-group-manager-action-delete, igmad\t Delete instance group manager action\n"
    "    instance-group-manager-action-update, igmau\t Update an instance group manager action\n"
    "    instance-group-manager-actions, igmas\t List actions for instance group manager\n"
    "    instance-group-manager-create, igmc\t Create a manager for in instance group\n"
    "    instance-group-manager-delete, igmd\t Delete a manager\n"
    "    instance-group-manager-policies, igmps\t List policies for instance group manager\n"
    "    instance-group-manager-policy, igmp\t View details of  an instance group manager policy\n"
    "    instance-group-manager-policy-create, igmpc\t Create an instance group manager policy\n"
    "    instance-group-manager-policy-delete, igmpd\t Delete instance group manager policies\n"
    "    instance-group-manager-policy-update, igmpu\t Update an instance group manager policy\n"
    "    instance-group-manager-update, igmu\t Update a manager for instance group\n"
    "    instance-group-managers, igms\t List all managers for an instance group\n"
    "    instance-group-membership, igmbr\t View details of a member of instance group\n"
    "    instance-group-membership-delete, igmbrd\t Delete membership for an instance group\n"
    "    instance-group-membership-update, igmbru\t Update an instance group membership\n"
    "    instance-group-memberships, igmbrs\t List all members for an instance group\n"
    "    instance-group-memberships-delete, igmbrsd\t Delete all memberships for an instance group\n"
    "    instance-group-update, igu\t Update an instance group\n"
    "    instance-groups, igs\t List all instance groups in the region\n"
    "    instance-initialization-values, in-init\t View initialization details of a virtual instance\n"
    "    instance-network-interface, in-nic\t View details of a network interface of a virtual server instance\n"
    "    instance-network-interface-create, in-nicc\t Create a network interface for a virtual server instance\n"
    "    instance-network-interface-delete, in-nicd\t Remove network interfaces from a virtual server instance\n"
    "    instance-network-interface-floating-ip, in-nic-ip\t View details of a floating IP associated with a network "
    "interface\n"
    "    instance-network-interface-floating-ip-add, in-nic-ipc\t Associate a floating IP with a network interface\n"
    "    instance-network-interface-floating-ip-remove, in-nic-ipd\t Disassociate a floating IP from a network "
    "interface\n"
    "    instance-network-interface-floating-ips, in-nic-ips\t List all floating IPs associated with a network "
    "interface\n"
    "    instance-network-interface-update, in-nicu\t Update a network interface of a virtual server instance\n"
    "    instance-network-interfaces, in-nics\t List all network interfaces of a virtual server instance\n"
    "    instance-profile, in-pr\t View details of a virtual server instance profile\n"
    "    instance-profiles, in-prs\t List all virtual server instance profiles in the region\n"
    "    instance-reboot, in-reboot\t Restart the operating system of an instance\n"
    "    instance-start, in-start\t Start a virtual server instance\n"
    "    instance-stop, in-stop\t Stop a virtual server instance\n"
    "    instance-template, it\t View details of an instance template\n"
    "    instance-template-create, itc\t Create an instance template\n"
    "    instance-template-create-override-source-template, itc-st\t Create an instance template by overriding a "
    "source template\n"
    "    instance-template-delete, itd\t Delete instance templates\n"
    "    instance-template-update, itu\t Update an instance template\n"
    "    instance-templates, its\t List all templates in the region\n"
    "    instance-update, inu\t Update a virtual server instance\n"
    "    instance-volume-attachment, in-vol\t View details of a volume attachment\n"
    "    instance-volume-attachment-add, in-vola\t Create a volume attachment, connecting a volume to an instance\n"
    "    instance-volume-attachment-detach, in-vold\t Delete volume attachments, detaching volume from an instance\n"
    "    instance-volume-attachment-update, in-volu\t Update a volume attachment\n"
    "    instance-volume-attachments, in-vols\t List all volume attachments to an instance\n"
    "    instances, ins\t List all virtual server instances\n"
    "    ipsec-policies, ipsecs\t List all IPsec policies\n"
    "    ipsec-policy, ipsec\t View details of an IPsec policy\n"
    "    ipsec-policy-connections, ipsec-connections\t List all connections that use the IPsec policy\n"
    "    ipsec-policy-create, ipsecc\t Create an IPsec policy\n"
    "    ipsec-policy-delete, ipsecd\t Delete an IPsec policies\n"
    "    ipsec-policy-update, ipsecu\t Update an IPsec policy\n"
    "    key\t View details of a key\n"
    "    key-create, keyc\t Import an RSA public key\n"
    "    key-delete, keyd\t Delete keys\n"
    "    key-update, keyu\t Update the name of a key\n"
    "    keys\t List all keys\n"
    "    load-balancer, lb\t View details of a load balancer\n"
    "    load-balancer-create, lbc\t Create a load balancer\n"
    "    load-balancer-delete, lbd\t Delete load balancers\n"
    "    load-balancer-listener, lb-l\t View details of a load balancer listener\n"
    "    load-balancer-listener-create, lb-lc\t Create a load balancer listener\n"
    "    load-balancer-listener-delete, lb-ld\t Delete load balancer listeners\n"
    "    load-balancer-listener-policies, lb-lps\t List all load balancer policies\n"
    "    load-balancer-listener-policy, lb-lp\t View details of load balancer listener policy\n"
    "    load-balancer-listener-policy-create, lb-lpc\t Create a load balancer listener policy\n"
    "    load-balancer-listener-policy-delete, lb-lpd\t Delete policies from a load balancer listener\n"
    "    load-balancer-listener-policy-rule, lb-lpr\t List single load balancer policy rule\n"
    "    load-balancer-listener-policy-rule-create, lb-lprc\t Create a load balancer listener policy rule\n"
    "    load-balancer-listener-policy-rule-delete, lb-lprd\t Delete policies from a load balancer listener\n"
    "    load-balancer-listener-policy-rule-update, lb-lpru\t Update a rule of a load balancer listener policy\n"
    "    load-balancer-listener-policy-rules, lb-lprs\t List all load balancer policy rules\n"
    "    load-balancer-listener-policy-update, lb-lpu\t Update a policy of a load balancer listener\n"
    "    load-balancer-listener-update, lb-lu\t Update a load balancer listener\n"
    "    load-balancer-listeners, lb-ls\t List all load balancer listeners\n"
    "    load-balancer-pool, lb-p\t View details of a load balancer pool\n"
    "    load-balancer-pool-create, lb-pc\t Create a load balancer pool\n"
    "    load-balancer-pool-delete, lb-pd\t Delete pools from a load balancer\n"
    "    load-balancer-pool-member, lb-pm\t View details of load balancer pool member\n"
    "    load-balancer-pool-member-create, lb-pmc\t Create a load balancer pool member\n"
    "    load-balancer-pool-member-delete, lb-pmd\t Delete members from a load balancer pool\n"
    "    load-balancer-pool-member-update, lb-pmu\t Update a member of a load balancer pool\n"
    "    load-balancer-pool-members, lb-pms\t List all the members of a load balancer pool\n"
    "    load-balancer-pool-members-update, lb-pmsu\t Update members of the load balancer pool\n"
    "    load-balancer-pool-update, lb-pu\t Update a pool of a load balancer\n"
    "    load-balancer-pools, lb-ps\t List all pools of a load balancer\n"
    "    load-balancer-statistics, lb-statistics\t List all statistics of a load balancer\n"
    "    load-balancer-update, lbu\t Update a load balancer\n"
    "    load-balancers, lbs\t List all load balancers\n"
    "    network-acl, nwacl\t View details of a network ACL\n"
    "    network-acl-create, nwaclc\t Create a network ACL\n"
    "    network-acl-delete, nwacld\t Delete network ACLs\n"
    "    network-acl-rule, nwacl-rule\t View details of a network ACL rule\n"
    "    network-acl-rule-add, nwacl-rulec\t Add a rule to a network ACL\n"
    "    network-acl-rule-delete, nwacl-ruled\t Delete rules from a network ACL\n"
    "    network-acl-rule-update, nwacl-ruleu\t Update a rule of a network ACL\n"
    "    network-acl-rules, nwacl-rules\t List all rules of a network ACL\n"
    "    network-acl-update, nwaclu\t Update a network ACL\n"
    "    network-acls, nwacls\t List all network ACLs\n"
    "    operating-system, os\t View details of an operating system\n"
    "    operating-systems, oses\t List all operating systems\n"
    "    public-gateway, pubgw\t View details of a public gateway\n"
    "    public-gateway-create, pubgwc\t Create a public gateway\n"
    "    public-gateway-delete, pubgwd\t Delete public gateways\n"
    "    public-gateway-update, pubgwu\t Update a public gateway\n"
    "    public-gateways, pubgws\t List all public gateways\n"
    "    region\t View details of a region\n"
    "    regions\t List all regions\n"
    "    security-group, sg\t View details of a security group\n"
    "    security-group-create, sgc\t Create a security group\n"
    "    security-group-delete, sgd\t Delete security groups\n"
    "    security-group-network-interface, sg-nic\t View details of a network interface of a security group\n"
    "    security-group-network-interface-add, sg-nica\t Add a network interface to a security group\n"
    "    security-group-network-interface-remove, sg-nicd\t Remove network interfaces from a security group\n"
    "    security-group-network-interfaces, sg-nics\t List all network interfaces of a security group\n"
    "    security-group-rule, sg-rule\t View details of a security group rule\n"
    "    security-group-rule-add, sg-rulec\t Add a rule to a security group\n"
    "    security-group-rule-delete, sg-ruled\t Delete rules from a security group\n"
    "    security-group-rule-update, sg-ruleu\t Update a rule of a security group\n"
    "    security-group-rules, sg-rules\t List all rules of a security group\n"
    "    security-group-target, sg-t\t View details of a target of a security group\n"
    "    security-group-target-add, sg-ta\t Add a target to a security group\n"
    "    security-group-target-remove, sg-td\t Remove targets from a security group\n"
    "    security-group-targets, sg-ts\t List all targets of a security group\n"
    "    security-group-update, sgu\t Update a security group\n"
    "    security-groups, sgs\t List all security groups\n"
    "    snapshot\t View details of a snapshot\n"
    "    snapshot-create, snapshotc\t Create a snapshot from a volume\n"
    "    snapshot-delete, snapshotd\t Delete snapshots\n"
    "    snapshot-delete-from-source, snapshotsd, snapshots-delete\t Delete snapshots by source volume\n"
    "    snapshot-update, snapshotu\t Update a snapshot\n"
    "    snapshots\t List all snapshots\n"
    "    subnet\t View details of a subnet\n"
    "    subnet-create, subnetc\t Create a subnet\n"
    "    subnet-delete, subnetd\t Delete subnets\n"
    "    subnet-public-gateway, subnet-pubgw\t View details of public gateway attached to the subnet \n"
    "    subnet-public-gateway-detach, subnet-pubgwd\t Detach the public gateway from a subnet\n"
    "    subnet-reserved-ip, subnet-ip\t View details of reserved ip\n"
    "    subnet-reserved-ip-create, subnet-ipc\t Reserve an IP in a subnet\n"
    "    subnet-reserved-ip-delete, subnet-ipd\t Release reserved IPs\n"
    "    subnet-reserved-ip-update, subnet-ipu\t Update a reserved ip\n"
    "    subnet-reserved-ips, subnet-ips\t List all reserved IPs in the subnet\n"
    "    subnet-routing-table, subnet-rt\t View details of routing table that is attached to the subnet \n"
    "    subnet-update, subnetu\t Update a subnet\n"
    "    subnets\t List all subnets\n"
    "    target\t Target the generation of compute resources\n"
    "    volume, vol\t View details of a volume\n"
    "    volume-create, volc\t Create a volume\n"
    "    volume-delete, vold\t Delete volumes\n"
    "    volume-profile, volp\t View details of a volume profile\n"
    "    volume-profiles, volps\t List all volume profiles\n"
    "    volume-update, volu\t Update a volume\n"
    "    volumes, vols\t List all volumes\n"
    "    vpc\t View details of a VPC\n"
    "    vpc-address-prefix, vpc-addr\t View details of a VPC address prefix\n"
    "    vpc-address-prefix-create, vpc-addrc\t Create an address prefix\n"
    "    vpc-address-prefix-delete, vpc-addrd\t Delete address prefixes\n"
    "    vpc-address-prefix-update, vpc-addru\t Update an address prefix\n"
    "    vpc-address-prefixes, vpc-addrs\t List all address prefixes\n"
    "    vpc-create, vpcc\t Create a VPC\n"
    "    vpc-default-routing-table, vpc-drt\t View details of the default routing table of a VPC\n"
    "    vpc-default-security-group, vpc-sg\t View details of the default security group of a VPC\n"
    "    vpc-delete, vpcd\t Delete VPCs\n"
    "    vpc-route, vpc-rt\t View details of a VPC route\n"
    "    vpc-route-create, vpc-rtc\t Create a route\n"
    "    vpc-route-delete, vpc-rtd\t Delete routes\n"
    "    vpc-route-update, vpc-rtu\t Update a route\n"
    "    vpc-routes, vpc-rts\t List all routes\n"
    "    vpc-routing-table, vpc-rtbl\t View details of a VPC routing table\n"
    "    vpc-routing-table-create, vpc-rtblc\t Create a VPC routing table\n"
    "    vpc-routing-table-delete, vpc-rtbld\t Delete VPC routing tables\n"
    "    vpc-routing-table-route, vpc-rtbl-rt\t View details of a VPC route\n"
    "    vpc-routing-table-route-create, vpc-rtbl-rtc\t Create a VPC route\n"
    "    vpc-routing-table-route-delete, vpc-rtbl-rtd\t Delete VPC routes\n"
    "    vpc-routing-table-route-update, vpc-rtbl-rtu\t Update a VPC route\n"
    "    vpc-routing-table-routes, vpc-rtbl-rts\t List all the routes of a VPC routing table\n"
    "    vpc-routing-table-update, vpc-rtblu\t Update a VPC routing table\n"
    "    vpc-routing-tables, vpc-rtbls\t List all routing tables for a VPC\n"
    "    vpc-update, vpcu\t Update a VPC\n"
    "    vpcs\t List all VPCs\n"
    "    vpn-gateway, vpn\t View details of a VPN gateway\n"
    "    vpn-gateway-connection, vpn-cn\t View details of a VPN gateway connection\n"
    "    vpn-gateway-connection-create, vpn-cnc\t Create a VPN gateway connection\n"
    "    vpn-gateway-connection-delete, vpn-cnd\t Delete VPN gateway connections\n"
    "    vpn-gateway-connection-local-cidr-add, vpn-lca\t Add a local CIDR to a VPN gateway connection\n"
    "    vpn-gateway-connection-local-cidr-delete, vpn-lcd\t Remove a local CIDR from the VPN gateway connection\n"
    "    vpn-gateway-connection-peer-cidr-add, vpn-pca\t Add a peer CIDR to a VPN gateway connection\n"
    "    vpn-gateway-connection-peer-cidr-delete, vpn-pcd\t Remove a peer CIDR from the VPN gateway connection\n"
    "    vpn-gateway-connection-update, vpn-cnu\t Update a VPN gateway connection\n"
    "    vpn-gateway-connections, vpn-cns\t List all VPN gateway connections\n"
    "    vpn-gateway-create, vpnc\t Create a VPN gateway\n"
    "    vpn-gateway-delete, vpnd\t Delete VPN gateways\n"
    "    vpn-gateway-update, vpnu\t Update a VPN gateway\n"
    "    vpn-gateways, vpns\t List all VPN gateways\n"
    "    vpn-server, vpn-sv\t View details of a VPN server\n"
    "    vpn-server-client, vpn-svct\t View details of a VPN client\n"
    "    vpn-server-client-configuration, vpn-svcfg\t Retrieve OpenVPN client configuration\n"
    "    vpn-server-client-delete, vpn-svctd\t Delete VPN client for a VPN server\n"
    "    vpn-server-client-disconnect, vpn-svctdisc\t Disconnect VPN client\n"
    "    vpn-server-clients, vpn-svcts\t List all VPN clients for a VPN server\n"
    "    vpn-server-create, vpn-svc\t Create a VPN server\n"
    "    vpn-server-delete, vpn-svd\t Delete VPN servers\n"
    "    vpn-server-route, vpn-svrt\t View details of a VPN route\n"
    "    vpn-server-route-create, vpn-svrtc\t Create a VPN route\n"
    "    vpn-server-route-delete, vpn-svrtd\t Delete a VPN route\n"
    "    vpn-server-route-update, vpn-svrtu\t Update a VPN route\n"
    "    vpn-server-routes, vpn-svrts\t List all VPN routes for vpn server\n"
    "    vpn-server-update, vpn-svu\t Update a VPN server\n"
    "    vpn-servers, vpn-svs\t List all VPN servers\n"
    "    zone\t View details of a zone in the target region\n"
    "    zones\t List all zones in the target region\n\n\n"
    "Enter 'corvanecloud qv help [command]' for more information about a command.\n";

// The top-level screen expected under behaviour 2.0. Commands are grouped under category headers,
// and each group lists a family name with a "View and manage" style text and no aliases. A blank
// line follows each group. Unlike kFlatHelp, "COMMANDS:" is followed by an empty line, and only
// one blank line stands before the closing hint.
const char kHierarchyHelp[] =
    "NAME:\n        corvanecloud qv - Manage Virtual Private Rorir infrastructure service\n"
    "USAGE:\n        corvanecloud qv command [arguments...] [command options]\n\n"
    "COMMANDS:\n\n"
    "Other Commands:\n    target\t Target the generation of compute resources\n\n"
    "Compute Commands:\n"
    "    dedicated-host\t View and manage dedicated hosts\n"
    "    image\t View and manage images\n"
    "    instance\t View and manage instances\n"
    "    instance-group\t View and manage instance groups\n"
    "    instance-template\t View and manage instance templates\n"
    "    key\t View and manage keys\n"
    "    operating-system\t List and view operating systems\n\n"
    "Geography Commands:\n    region\t List and view regions\n    zone\t List and view zones\n\n"
    "Network Commands:\n"
    "    endpoint-gateway\t View and manage endpoint gateways\n"
    "    floating-ip\t View and manage floating ips\n"
    "    flow-log\t View and manage flow logs\n"
    "    ike-policy\t View and manage ike policies\n"
    "    ipsec-policy\t View and manage ipsec policies\n"
    "    load-balancer\t View and manage load balancers\n"
    "    network-acl\t View and manage network acls\n"
    "    public-gateway\t View and manage public gateways\n"
    "    security-group\t View and manage security groups\n"
    "    subnet\t View and manage subnets\n"
    "    vpc\t View and manage virtual private clouds\n"
    "    vpn-gateway\t View and manage vpn gateways\n"
    "    vpn-server\t View and manage vpn servers\n\n"
    "Storage Commands:\n    snapshot\t View and manage snapshots\n    volume\t View and manage volumes\n\n"
    "Enter 'corvanecloud qv help [command]' for more information about a command.\n";

// What the application's help adds when the variable raises the behaviour.
const char kEnvironment[] =
    "\n  \n  ENVIRONMENT VARIABLES:\n\t CORVANECLOUD_QV_VERSION=0.6\t\tEnable hierarchy command structure. The default "
    "behavior is '0.6'.\n\t\t\tSet to '1.0' to show legacy command structure and run commands in either structure."
    "\n\t\t\tSet to '2.0' to show hierarchy command structure and run commands in either structure.\n\t\t\tSet to "
    "'3.0' to show hierarchy command structure and run commands in the hierarchy structure. IMPORTANT: The changes "
    "to command behavior and syntax in version 3.0 are not backwards compatible.\n";

// The help of the single legacy region command, in its own layout rather than the application's.
// Its NAME and USAGE are tab-indented, and lines "  " and "\t" carry only whitespace. The argument
// explanation sits under the usage, and OPTIONS lists --output and -q. The text ends with one
// blank line and has no hint line.
const char kRegionGetHelp[] =
    "NAME:\n\t\tregion - View details of a region\n  \n"
    "USAGE:\n\t\tcorvanecloud qv region REGION_NAME [--output JSON] [-q, --quiet]\n"
    "\t\tREGION_NAME: Name of the region\n\t\n"
    "OPTIONS:\n    --output value\tSpecify output format, only JSON is supported. One of: JSON.\n"
    "    -q, --quiet\tSuppress verbose output\n\n";

// The help of the region group as the hierarchy shows it, in the application's layout. It lists
// the subcommands get and list without aliases, and its closing hint names "region help [command]"
// instead of the top-level form.
const char kRegionGroupHelp[] =
    "NAME:\n        corvanecloud qv region - List and view regions\n"
    "USAGE:\n        corvanecloud qv region command [arguments...] [command options]\n\n"
    "COMMANDS:\n    get\t View details of a region\n    list\t List all regions\n\n\n"
    "Enter 'corvanecloud qv region help [command]' for more information about a command.\n";

// Each case runs the binary on the help words alone. No fake provider is set up, so none of these
// runs may need the network.
TEST(HelpE2E, Screens) {
  struct Case {
    const char* version;  // CORVANECLOUD_QV_VERSION, "" for none
    // The words after the namespace; an empty list is a run with no words at all.
    std::vector<std::string> args;
    // The expected exit status: 0 for any screen shown, 3 for a word that has no help topic.
    int status;
    // The exact standard output expected. It is a std::string so that two screens can be joined
    // with +, as the 1.0 and 2.0 rows do.
    std::string out;
    // The exact standard error expected; "" when nothing may be written there.
    const char* err;
  };
  // A bare run shows the same screen as "help". Behaviour 1.0 shows the flat list and 2.0 the
  // grouped list, and both append kEnvironment, which an unset variable does not. The value "3"
  // selects the group screens; under it, the legacy listing word "regions" fails with status 3 and
  // nothing on standard output. Without the variable, "region-list" is no command either.
  const Case cases[] = {
      {"", {"help"}, 0, kFlatHelp, ""},
      {"", {}, 0, kFlatHelp, ""},
      {"1.0", {"help"}, 0, kFlatHelp + std::string(kEnvironment), ""},  // groups hidden, legacy names shown
      {"2.0", {"help"}, 0, kHierarchyHelp + std::string(kEnvironment), ""},
      {"", {"region", "get", "--help"}, 0, kRegionGetHelp, ""},  // the legacy region, with a word
      {"3", {"region", "--help"}, 0, kRegionGroupHelp, ""},
      {"3", {"region", "help"}, 0, kRegionGroupHelp, ""},
      {"3", {"regions"}, 3, "", "No help topic for 'regions'\n"},
      {"", {"region-list"}, 3, "", "No help topic for 'region-list'\n"},
  };
  // Every case runs even when an earlier one fails, since the checks are EXPECT rather than
  // ASSERT.
  for (const Case& c : cases) {
    // The trace names the version and the first word, or "(none)" for a bare run. An unset version
    // gives a leading space, so failures of the cases that differ only in version can still be
    // told apart.
    SCOPED_TRACE(std::string(c.version) + " " + (c.args.empty() ? "(none)" : c.args[0]));
    // A fresh Home for every case: SetEnv changes the Home's own environment map. A shared Home
    // would carry one case's CORVANECLOUD_QV_VERSION into the next, and its temporary folder is
    // removed at the end of each iteration.
    Home home;
    // Each run sees the same logged-in host configuration, with region us-south targeted, that the
    // other end-to-end tests write.
    home.WriteHostConfig(Home::LoggedInConfig());
    // Set only for a non-empty version. RunProcess passes exactly the map, so a variable set to ""
    // would not be the same as no variable, and the "" rows mean none at all.
    if (*c.version) home.SetEnv("CORVANECLOUD_QV_VERSION", c.version);
    // Runs this build's qv, or the one QV_TEST_BINARY names, with no input and the Home's default
    // time limit of 120 seconds.
    RunResult r = home.Qv(c.args);
    // All three results are checked exactly. A screen that is correct but exits with another
    // status, or that writes a stray line to standard error, fails as well.
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// The legacy region command's record is checked twice. First, its exact JSON text is searched for
// in the raw output, which fixes key order, the null Aliases, the escaped newline and tabs of
// Usage, and the order of its flags. Then the whole output is parsed and the order of every
// command name is checked.
TEST(HelpE2E, MetadataOfALegacyCommand) {
  // No host configuration is written and no provider is set, so the metadata must come out of a
  // home with nothing logged in.
  Home home;
  RunResult r = home.Qv({"SendMetadata"});
  // ASSERT stops the test here. A failed run's standard error is then shown, and the parse below
  // is not attempted on output that is not the record.
  ASSERT_EQ(r.status, 0) << r.err;
  // The search is on the text rather than on parsed JSON, because a parsed comparison would ignore
  // key order and spacing. Inside the raw strings, \n and \t are the two-character JSON escapes,
  // not control characters. The metadata lists a json flag, "Format output in JSON", which the
  // region help screen above does not show among its OPTIONS.
  EXPECT_NE(
      r.out.find(R"({"Namespace":"qv","Name":"region","Alias":"","Aliases":null,"Description":"View details of a )"
                 R"(region","Usage":"REGION_NAME [--output JSON] [-q, --quiet]\n\t\tREGION_NAME: Name of the region",)"
                 R"("Flags":[{"Name":"output","Description":"Specify output format, only JSON is supported. One of: )"
                 R"(JSON.","HasValue":true,"Hidden":false},{"Name":"json","Description":"Format output in JSON",)"
                 R"("HasValue":false,"Hidden":false},{"Name":"q, quiet","Description":"Suppress verbose output",)"
                 R"("HasValue":false,"Hidden":false}],"Hidden":false,"Stage":""})"),
      std::string::npos)
      << r.out;
  // The whole standard output must be a single JSON document. Any other text before or after it
  // makes parse throw, which fails the test as an uncaught exception.
  const nlohmann::json record = nlohmann::json::parse(r.out);
  std::vector<std::string> names;
  // Names are taken in the order of the record's Commands array. The conversion to std::string
  // throws if a Name is not a JSON string.
  for (const auto& c : record["Commands"]) names.push_back(c["Name"]);
  // The expected order is the order of the record, not the alphabetical order of kFlatHelp, and it
  // ends with help. It also holds families the flat screen does not list, such as placement
  // groups, bare-metal servers, shares, backup policies and load-balancer profiles.
  // instance-group-memberships-delete comes before instance-group-membership. Adding, removing or
  // moving a command in the record changes this list.
  EXPECT_EQ(names, (std::vector<std::string>{"target",
                                             "regions",
                                             "region",
                                             "zones",
                                             "zone",
                                             "images",
                                             "image",
                                             "image-create",
                                             "image-update",
                                             "image-delete",
                                             "operating-systems",
                                             "operating-system",
                                             "keys",
                                             "key",
                                             "key-create",
                                             "key-update",
                                             "key-delete",
                                             "instances",
                                             "instance",
                                             "instance-create",
                                             "instance-update",
                                             "instance-delete",
                                             "instance-initialization-values",
                                             "instance-start",
                                             "instance-stop",
                                             "instance-reboot",
                                             "instance-network-interfaces",
                                             "instance-network-interface",
                                             "instance-network-interface-floating-ips",
                                             "instance-network-interface-floating-ip",
                                             "instance-network-interface-floating-ip-add",
                                             "instance-network-interface-floating-ip-remove",
                                             "instance-network-interface-create",
                                             "instance-network-interface-update",
                                             "instance-network-interface-delete",
                                             "instance-profiles",
                                             "instance-profile",
                                             "instance-volume-attachments",
                                             "instance-volume-attachment",
                                             "instance-volume-attachment-add",
                                             "instance-volume-attachment-update",
                                             "instance-volume-attachment-detach",
                                             "instance-console",
                                             "instance-create-from-template",
                                             "instance-disks",
                                             "instance-disk",
                                             "instance-disk-update",
                                             "dedicated-hosts",
                                             "dedicated-host",
                                             "dedicated-host-create",
                                             "dedicated-host-update",
                                             "dedicated-host-delete",
                                             "dedicated-host-groups",
                                             "dedicated-host-group",
                                             "dedicated-host-group-create",
                                             "dedicated-host-group-update",
                                             "dedicated-host-group-delete",
                                             "dedicated-host-profiles",
                                             "dedicated-host-profile",
                                             "dedicated-host-disks",
                                             "dedicated-host-disk",
                                             "dedicated-host-disk-update",
                                             "placement-groups",
                                             "placement-group",
                                             "placement-group-create",
                                             "placement-group-update",
                                             "placement-group-delete",
                                             "bare-metal-server-profiles",
                                             "bare-metal-server-profile",
                                             "bare-metal-servers",
                                             "bare-metal-server",
                                             "bare-metal-server-create",
                                             "bare-metal-server-update",
                                             "bare-metal-server-delete",
                                             "bare-metal-server-restart",
                                             "bare-metal-server-stop",
                                             "bare-metal-server-start",
                                             "bare-metal-server-initialization-values",
                                             "bare-metal-server-console",
                                             "bare-metal-server-disks",
                                             "bare-metal-server-disk",
                                             "bare-metal-server-disk-update",
                                             "bare-metal-server-network-interfaces",
                                             "bare-metal-server-network-interface",
                                             "bare-metal-server-network-interface-create",
                                             "bare-metal-server-network-interface-update",
                                             "bare-metal-server-network-interface-delete",
                                             "bare-metal-server-network-interface-floating-ips",
                                             "bare-metal-server-network-interface-floating-ip",
                                             "bare-metal-server-network-interface-floating-ip-add",
                                             "bare-metal-server-network-interface-floating-ip-remove",
                                             "vpcs",
                                             "vpc",
                                             "vpc-create",
                                             "vpc-delete",
                                             "vpc-update",
                                             "vpc-address-prefixes",
                                             "vpc-address-prefix",
                                             "vpc-address-prefix-create",
                                             "vpc-address-prefix-delete",
                                             "vpc-address-prefix-update",
                                             "vpc-routes",
                                             "vpc-route",
                                             "vpc-route-create",
                                             "vpc-route-delete",
                                             "vpc-route-update",
                                             "vpc-routing-tables",
                                             "vpc-routing-table",
                                             "vpc-routing-table-create",
                                             "vpc-routing-table-delete",
                                             "vpc-routing-table-update",
                                             "vpc-routing-table-routes",
                                             "vpc-routing-table-route",
                                             "vpc-routing-table-route-create",
                                             "vpc-routing-table-route-delete",
                                             "vpc-routing-table-route-update",
                                             "vpc-default-security-group",
                                             "vpc-default-routing-table",
                                             "subnets",
                                             "subnet",
                                             "subnet-create",
                                             "subnet-update",
                                             "subnet-delete",
                                             "subnet-public-gateway",
                                             "subnet-public-gateway-detach",
                                             "subnet-reserved-ips",
                                             "subnet-reserved-ip",
                                             "subnet-reserved-ip-create",
                                             "subnet-reserved-ip-update",
                                             "subnet-reserved-ip-delete",
                                             "subnet-routing-table",
                                             "floating-ips",
                                             "floating-ip",
                                             "floating-ip-reserve",
                                             "floating-ip-update",
                                             "floating-ip-release",
                                             "public-gateways",
                                             "public-gateway",
                                             "public-gateway-create",
                                             "public-gateway-update",
                                             "public-gateway-delete",
                                             "network-acls",
                                             "network-acl",
                                             "network-acl-create",
                                             "network-acl-update",
                                             "network-acl-delete",
                                             "network-acl-rules",
                                             "network-acl-rule",
                                             "network-acl-rule-add",
                                             "network-acl-rule-update",
                                             "network-acl-rule-delete",
                                             "security-groups",
                                             "security-group",
                                             "security-group-create",
                                             "security-group-update",
                                             "security-group-delete",
                                             "security-group-rules",
                                             "security-group-rule",
                                             "security-group-rule-add",
                                             "security-group-rule-update",
                                             "security-group-rule-delete",
                                             "security-group-network-interfaces",
                                             "security-group-network-interface",
                                             "security-group-network-interface-add",
                                             "security-group-network-interface-remove",
                                             "security-group-targets",
                                             "security-group-target",
                                             "security-group-target-add",
                                             "security-group-target-remove",
                                             "flow-logs",
                                             "flow-log",
                                             "flow-log-create",
                                             "flow-log-update",
                                             "flow-log-delete",
                                             "instance-templates",
                                             "instance-template",
                                             "instance-template-create",
                                             "instance-template-update",
                                             "instance-template-delete",
                                             "instance-template-create-override-source-template",
                                             "endpoint-gateways",
                                             "endpoint-gateway",
                                             "endpoint-gateway-create",
                                             "endpoint-gateway-update",
                                             "endpoint-gateway-delete",
                                             "endpoint-gateway-targets",
                                             "endpoint-gateway-reserved-ip-bind",
                                             "endpoint-gateway-reserved-ip-unbind",
                                             "load-balancers",
                                             "load-balancer",
                                             "load-balancer-create",
                                             "load-balancer-update",
                                             "load-balancer-delete",
                                             "load-balancer-statistics",
                                             "load-balancer-pools",
                                             "load-balancer-pool",
                                             "load-balancer-pool-create",
                                             "load-balancer-pool-update",
                                             "load-balancer-pool-delete",
                                             "load-balancer-pool-members-update",
                                             "load-balancer-pool-members",
                                             "load-balancer-pool-member",
                                             "load-balancer-pool-member-create",
                                             "load-balancer-pool-member-update",
                                             "load-balancer-pool-member-delete",
                                             "load-balancer-listeners",
                                             "load-balancer-listener",
                                             "load-balancer-listener-create",
                                             "load-balancer-listener-update",
                                             "load-balancer-listener-delete",
                                             "load-balancer-listener-policies",
                                             "load-balancer-listener-policy",
                                             "load-balancer-listener-policy-create",
                                             "load-balancer-listener-policy-update",
                                             "load-balancer-listener-policy-delete",
                                             "load-balancer-listener-policy-rules",
                                             "load-balancer-listener-policy-rule",
                                             "load-balancer-listener-policy-rule-create",
                                             "load-balancer-listener-policy-rule-update",
                                             "load-balancer-listener-policy-rule-delete",
                                             "load-balancer-profiles",
                                             "load-balancer-profile",
                                             "ike-policies",
                                             "ike-policy",
                                             "ike-policy-create",
                                             "ike-policy-update",
                                             "ike-policy-delete",
                                             "ike-policy-connections",
                                             "ipsec-policies",
                                             "ipsec-policy",
                                             "ipsec-policy-create",
                                             "ipsec-policy-update",
                                             "ipsec-policy-delete",
                                             "ipsec-policy-connections",
                                             "vpn-gateways",
                                             "vpn-gateway",
                                             "vpn-gateway-create",
                                             "vpn-gateway-update",
                                             "vpn-gateway-delete",
                                             "vpn-gateway-connections",
                                             "vpn-gateway-connection",
                                             "vpn-gateway-connection-create",
                                             "vpn-gateway-connection-update",
                                             "vpn-gateway-connection-delete",
                                             "vpn-gateway-connection-local-cidr-add",
                                             "vpn-gateway-connection-local-cidr-delete",
                                             "vpn-gateway-connection-peer-cidr-add",
                                             "vpn-gateway-connection-peer-cidr-delete",
                                             "vpn-servers",
                                             "vpn-server",
                                             "vpn-server-create",
                                             "vpn-server-update",
                                             "vpn-server-delete",
                                             "vpn-server-client-configuration",
                                             "vpn-server-clients",
                                             "vpn-server-client",
                                             "vpn-server-client-delete",
                                             "vpn-server-client-disconnect",
                                             "vpn-server-routes",
                                             "vpn-server-route",
                                             "vpn-server-route-create",
                                             "vpn-server-route-update",
                                             "vpn-server-route-delete",
                                             "volumes",
                                             "volume",
                                             "volume-create",
                                             "volume-update",
                                             "volume-delete",
                                             "volume-profiles",
                                             "volume-profile",
                                             "shares",
                                             "share",
                                             "share-create",
                                             "share-update",
                                             "share-delete",
                                             "share-profiles",
                                             "share-profile",
                                             "share-targets",
                                             "share-target",
                                             "share-target-create",
                                             "share-target-update",
                                             "share-target-delete",
                                             "snapshots",
                                             "snapshot",
                                             "snapshot-create",
                                             "snapshot-update",
                                             "snapshot-delete",
                                             "snapshot-delete-from-source",
                                             "backup-policies",
                                             "backup-policy",
                                             "backup-policy-create",
                                             "backup-policy-update",
                                             "backup-policy-delete",
                                             "backup-policy-plans",
                                             "backup-policy-plan",
                                             "backup-policy-plan-create",
                                             "backup-policy-plan-update",
                                             "backup-policy-plan-delete",
                                             "instance-groups",
                                             "instance-group",
                                             "instance-group-create",
                                             "instance-group-update",
                                             "instance-group-delete",
                                             "instance-group-managers",
                                             "instance-group-manager",
                                             "instance-group-manager-create",
                                             "instance-group-manager-update",
                                             "instance-group-manager-delete",
                                             "instance-group-manager-actions",
                                             "instance-group-manager-action",
                                             "instance-group-manager-action-create",
                                             "instance-group-manager-action-update",
                                             "instance-group-manager-action-delete",
                                             "instance-group-manager-policies",
                                             "instance-group-manager-policy",
                                             "instance-group-manager-policy-create",
                                             "instance-group-manager-policy-update",
                                             "instance-group-manager-policy-delete",
                                             "instance-group-memberships-delete",
                                             "instance-group-membership",
                                             "instance-group-membership-delete",
                                             "instance-group-memberships",
                                             "instance-group-membership-update",
                                             "instance-group-load-balancer-delete",
                                             "help"}));
}

// Every path below `dir` (none when it does not exist).
std::set<std::string> Tree(const std::string& dir) {
  // A set, so that two walks of the same tree compare equal whatever order the directory iterator
  // gives.
  std::set<std::string> paths;
  // The error_code overloads make a folder that does not exist, or cannot be read, end the walk
  // instead of throwing. A missing folder then gives an empty set, which still compares equal to
  // another empty walk.
  std::error_code ec;
  // The walk stops at the first error, so a failure part way gives only the paths seen so far. A
  // default-built iterator is the end iterator.
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != decltype(it)(); it.increment(ec))
    paths.insert(it->path().string());
  // Paths keep the prefix `dir`, so they are only comparable between walks of the same folder,
  // which is how the tests below use them.
  return paths;
}

// Each command's flags are its own: some flag makers give a new object for every
// command, and the metadata once gave a later command the record of a freed flag whose
// address its own flag had taken (subnet-update listed routing-table-id for --name).
TEST(HelpE2E, MetadataFlagsAreEachCommandsOwn) {
  // No host configuration is written: the flag lists come from the plug-in's metadata alone, with
  // no login.
  Home home;
  RunResult r = home.Qv({"SendMetadata"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The same one-document parse as above; a run that prints anything more throws here.
  const nlohmann::json record = nlohmann::json::parse(r.out);
  std::map<std::string, std::vector<std::string>> flags;
  // Every command gets an entry in the map, even one whose Flags are skipped below, so a command
  // without flags reads back as an empty list.
  for (const auto& c : record["Commands"]) {
    std::vector<std::string>& names = flags[c["Name"]];
    // Flags may be JSON null, as Aliases is in the legacy region record; such a command is left
    // with no flag names.
    if (c["Flags"].is_null()) continue;
    // Each flag name is checked against the ones already seen for the same command only. Two
    // commands may share a name; one command may not list it twice.
    for (const auto& f : c["Flags"]) {
      // A flag's Name is the text the metadata gives, such as "q, quiet" for a flag with a short
      // form.
      const std::string name = f["Name"];
      // The failure message names the command and the repeated flag, so one run shows every
      // command that has the fault, rather than stopping at the first.
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << c["Name"] << " lists " << name << " twice";
      names.push_back(name);
    }
  }
  using Names = std::vector<std::string>;
  // The whole list in its order, ending with the output, json and quiet flags the commands share.
  // Here n and name are two records while q and quiet are one. routing-table-id stands only in its
  // own place, which the message in the test's comment was about.
  EXPECT_EQ(flags["subnet-update"],
            (Names{"id", "n", "name", "network-acl-id", "network-acl-name", "public-gateway-id", "public-gateway-name",
                   "routing-table-id", "routing-table-name", "output", "json", "q, quiet"}));
  // A second command built with the same kind of flags: its id, n and name must be its own
  // records, not those of an earlier command.
  EXPECT_EQ(flags["subnet-reserved-ip-update"],
            (Names{"subnet-id", "subnet-name", "id", "n", "name", "auto-delete", "output", "json", "q, quiet"}));
}

// Help, the version and the metadata need neither a login nor a home, and write nothing.
TEST(HelpE2E, WithoutALoginOrAHomeThatCanBeMade) {
  // Each run must end with status 0, write its text to standard output alone, and leave every
  // folder as it was. The runs cover the top-level help in both spellings, the version, the
  // metadata, one command's help and a group's help.
  const std::vector<std::vector<std::string>> runs = {{"help"},         {"--help"},        {"--version"},
                                                      {"SendMetadata"}, {"help", "zones"}, {"region", "--help"}};
  // Without HOME the password database gives the home: its folders stay as they are.
  passwd* pw = getpwuid(getuid());
  // With no entry, or no home in it, the root folder stands in as the home whose folders are
  // watched.
  const std::string system_home = pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "/";
  // Two homes that cannot be used: a path below /dev/null, where no folder can be made because
  // /dev/null is not a directory, and no HOME at all. The empty string selects the second case.
  for (const char* home_value : {"/dev/null/home", ""}) {
    // A fresh Home per value, so that the HOME change of the first pass does not reach the second.
    Home home;
    // Without the config-home variable, qv has only HOME, or nothing, to find its configuration
    // from.
    home.UnsetEnv("CORVANECLOUD_CONFIG_HOME");
    // The empty value means removing HOME, not setting it to "", so that qv must fall back to the
    // password database.
    if (*home_value)
      home.SetEnv("HOME", home_value);
    else
      home.UnsetEnv("HOME");
    for (const auto& args : runs) {
      // The trace names the HOME case and the first word, so that a failing combination of the
      // twelve runs can be told apart.
      SCOPED_TRACE(std::string(*home_value ? home_value : "(no HOME)") + " " + args[0]);
      // The temporary folder already holds the folders the Home constructor made; the check is
      // that a run adds or removes nothing in it.
      auto before = Tree(home.Dir());
      // The two dot folders in the password-database home, read before the run, are where a
      // fallback from a missing or unusable HOME could write. They are compared after the run too.
      auto velmora = Tree(system_home + "/.velmora"), corvanecloud = Tree(system_home + "/.corvanecloud");
      // Each run gets the reduced environment, with no login and no provider set, and no input.
      RunResult r = home.Qv(args);
      // A failure shows standard error, which for these runs would say why qv needed a home.
      EXPECT_EQ(r.status, 0) << r.err;
      // Nothing may go to standard error, not even a warning that the home could not be made.
      EXPECT_EQ(r.err, "");
      // Output must not be empty, so a run that quietly does nothing and exits 0 does not pass.
      EXPECT_FALSE(r.out.empty());
      EXPECT_EQ(Tree(home.Dir()), before);
      EXPECT_EQ(Tree(system_home + "/.velmora"), velmora);
      EXPECT_EQ(Tree(system_home + "/.corvanecloud"), corvanecloud);
    }
  }
}

// Under another locale a usage error still names its options.
TEST(HelpE2E, UsageErrorsUnderGerman) {
  // A logged-in configuration with only the locale changed, so that the usage error is produced
  // under the German messages.
  Home home;
  auto config = Home::LoggedInConfig();
  // The locale is taken from the host configuration, not from the environment, which holds no
  // language variables.
  config["Locale"] = "de_DE";
  home.WriteHostConfig(config);
  home.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "true");  // no region refresh: no network
  // --json and --output JSON together conflict, which qv reports as a usage error with status 2
  // before any request is made.
  RunResult r = home.Qv({"zones", "--json", "--output", "JSON"});
  EXPECT_EQ(r.status, 2);
  // The translated error must still name both options, quoted, in the order they were given.
  EXPECT_NE(r.err.find("'--json', '--output'"), std::string::npos) << r.err;
  // The error text must hold no "{{". That is the mark a message template keeps where a field was
  // not filled in.
  EXPECT_EQ(r.err.find("{{"), std::string::npos) << r.err;
  // The same holds for both streams together, so no unfilled template text reaches standard output
  // either.
  EXPECT_EQ((r.out + r.err).find("{{"), std::string::npos);
}

}  // namespace
}  // namespace qv::e2e
