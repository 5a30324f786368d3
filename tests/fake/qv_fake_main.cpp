// qv-fake: runs the fake provider as a process for the demo and for hand testing.
//   qv-fake [--port N] [--refresh-token TOKEN]... [--seed FILE]
// The seed file gives the regions and zones and records of any collection and of the
// platform services (fake/seed_file.hpp). Prints one line with the address it listens on
// and serves until SIGINT or SIGTERM; a port in use ends it with status 1 first, a bad
// command line or seed (fake/command_line.hpp) with status 2.
#include <csignal>
#include <cstdio>
#include <string>

#include "fake/bare_metal_servers_api.hpp"
#include "fake/command_line.hpp"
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
  qv::fake::FakeOptions options;
  if (std::string bad = qv::fake::ParseFakeCommandLine({argv + 1, argv + argc}, options); !bad.empty()) {
    std::fprintf(stderr, "qv-fake: %s\n", bad.c_str());
    return 2;
  }
  nlohmann::json seed;
  if (!options.seed_file.empty())
    if (std::string bad = qv::fake::ReadSeedFile(options.seed_file, seed); !bad.empty()) {
      std::fprintf(stderr, "qv-fake: %s\n", bad.c_str());
      return 2;
    }

  qv::fake::FakeServer server;
  qv::fake::RegionalApi regional(server);
  qv::fake::PlatformServices platform(server, &regional);
  qv::fake::VpcApi vpcs(server, regional);
  qv::fake::NetworkApi network(server, regional);
  qv::fake::FloatingIPApi floating_ips(server, regional);
  qv::fake::DedicatedHostApi dedicated_hosts(server, regional);
  qv::fake::BareMetalServersApi bare_metal_servers(server, regional);
  qv::fake::LoadBalancersApi load_balancers(server, regional);
  qv::fake::InstanceApi instances(server, regional);
  qv::fake::EndpointGatewaysApi endpoint_gateways(server, regional, &platform);
  qv::fake::FlowLogsApi flow_logs(server, regional);
  qv::fake::InstanceGroupsApi instance_groups(server, regional, instances, load_balancers);
  qv::fake::VpnApi vpn(server, regional);
  qv::fake::InstanceApi::AddProfileCatalog(platform);
  for (const std::string& token : options.refresh_tokens) server.Iam().AddRefreshToken(token);
  const int port = options.port;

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
  if (!options.seed_file.empty()) {
    std::string bad;
    // A value of another type than the seed's format gives (a zone that is no text)
    // ends the load with what the JSON library says of it.
    try {
      bad = qv::fake::LoadSeedFile(seed, {regional, vpcs, network, instances, vpn, platform});
    } catch (const nlohmann::json::exception& e) {
      bad = e.what();
    }
    if (!bad.empty()) {
      std::fprintf(stderr, "qv-fake: %s: %s\n", options.seed_file.c_str(), bad.c_str());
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
