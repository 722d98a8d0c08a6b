#!/bin/sh
# Installs the Debian packages the build and tests need (or those named as arguments), or
# says how to.
packages=${*:-"cmake g++ make pkg-config libncurses-dev libofx-dev libvterm-dev libgtest-dev libgmock-dev tmux screen"}
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq $missing </dev/null
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
