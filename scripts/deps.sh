#!/bin/sh
# Installs whatever build and test dependency is missing (Debian).
set -e
need=""
for pkg in g++ cmake make libboost-filesystem-dev libboost-system-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev nodejs node-typescript; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    need="$need $pkg"
  fi
done
# nodejs may come from another source than Debian's package
case " $need " in *" nodejs "*) command -v node >/dev/null 2>&1 && need=$(echo "$need" | sed 's/ nodejs//');; esac
if [ -n "$need" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "Installing:$need"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
fi
