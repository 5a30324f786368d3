#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config ccache python3 libssl-dev libboost-dev nlohmann-json3-dev
          zlib1g-dev libcpp-httplib-dev libwebsockets-dev libgtest-dev libgmock-dev lld tinyproxy
          libbotan-2-dev openssh-client openssl python3-websockets tmux afl++ openvpn unicode-data)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq </dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
