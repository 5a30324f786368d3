// qv-fake: runs the fake provider as a process for the demo and for hand testing.
//   qv-fake [--port N] [--refresh-token TOKEN]... [--seed FILE]
// The seed file gives the regions and zones and records of any collection and of the
// platform services (fake/seed_file.hpp). Prints one line with the address it listens on
// and serves until SIGINT or SIGTERM; a port in use or a bad seed ends it with status 1
// or 2 first.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fake/bare_metal_servers_api.hpp"
#include "fake/dedicated_host_api.hpp"
#include "fake/endpoint_gateways_api.hpp"
#include "fake/fake_server.hpp"
#include "fake/floating_ips_api.hpp"
#include "fake/flow_logs_api.hpp"
#include "fake/image_api.hpp"
#include "fake/instance_api.hpp"
#include "fake/instance_groups_api.hpp"
#include "fake/load_balancers_api.hpp"
#include "fake/network_api.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"
#include "fake/seed_file.hpp"
#include "fake/storage_api.hpp"
#include "fake/vpc_api.hpp"
#include "fake/vpn_api.hpp"

int main(int argc, char** argv) {
  int port = 0;
  qv::fake::FakeServer server;
  qv::fake::RegionalApi regional(server);
  qv::fake::VpcApi vpcs(server, regional);
  qv::fake::NetworkApi network(server, regional);
  qv::fake::FloatingIPApi floating_ips(server, regional);
  qv::fake::DedicatedHostApi dedicated_hosts(server, regional);
  qv::fake::BareMetalServersApi bare_metal_servers(server, regional);
  qv::fake::LoadBalancersApi load_balancers(server, regional);
  qv::fake::InstanceApi instances(server, regional);
  qv::fake::EndpointGatewaysApi endpoint_gateways(server, regional);
  qv::fake::FlowLogsApi flow_logs(server, regional);
  qv::fake::InstanceGroupsApi instance_groups(server, regional);
  qv::fake::VpnApi vpn(server, regional);
  qv::fake::PlatformServices platform(server);
  qv::fake::InstanceApi::AddProfileCatalog(platform);
  std::string seed_file;
  nlohmann::json seed;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (arg == "--refresh-token" && i + 1 < argc) {
      server.Iam().AddRefreshToken(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed_file = argv[++i];
      std::ifstream in(seed_file);
      seed = nlohmann::json::parse(in, nullptr, false);
      if (!seed.is_object()) {
        std::fprintf(stderr, "qv-fake: %s is not a JSON object\n", seed_file.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: qv-fake [--port N] [--refresh-token TOKEN]... [--seed FILE]\n");
      return 2;
    }
  }

  // Block the stop signals before any server thread starts, then wait for one here.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  if (!server.Start(port)) {
    std::fprintf(stderr, "qv-fake: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  // Families that seed records with links are made once the port is known.
  qv::fake::ImageApi images(server, regional);
  qv::fake::StorageApi storage(server, regional);
  // The seed's records link to the server, so they are stored once it listens.
  if (!seed_file.empty()) {
    std::string bad = qv::fake::LoadSeedFile(seed, {regional, vpcs, network, instances, vpn, platform});
    if (!bad.empty()) {
      std::fprintf(stderr, "qv-fake: %s: %s\n", seed_file.c_str(), bad.c_str());
      return 2;
    }
  }
  std::printf("qv-fake listening on %s\n", server.BaseUrl().c_str());
  std::fflush(stdout);

  int sig = 0;
  sigwait(&stop, &sig);
  server.Stop();
  return 0;
}
