# Installs the Debian packages the build, the tests and the tools need, only when some are missing.
# Sourced by the other scripts.
ZAV_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libqt6test6
  qt6-charts-dev libqt6opengl6-dev  # Qt Charts; its CMake package needs Qt's OpenGL one
  libsnmp-dev snmpd snmp
  smitools erlang-snmp  # MIB checks; erlang-snmp brings the SMIv2 base modules Debian ships nowhere else
  libgtest-dev
  libjemalloc2  # the SNMP tests run once more with it preloaded: no memory crosses net-snmp's boundary
  libcurl4-openssl-dev
  curl tftp-hpa tftpd-hpa python3 python3-pyftpdlib  # python3: scripts, and the CSV read-back test
  xvfb xauth x11-utils iproute2 procps
  dpkg-dev file lintian appstream  # the Debian packages: cpack's dependency scan, their checks
)

zav_install_deps() {
  local missing=()
  for p in "${ZAV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  # snmpd and tftpd-hpa must not start system services on install.
  DEBIAN_FRONTEND=noninteractive RUNLEVEL=1 "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
