#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Quick when everything is already present; works as root and through sudo.
set -euo pipefail

# What the installed program needs to run: the Debian package's Depends (cmake/Package.cmake reads
# this list, one or more names a line, up to the closing parenthesis).
RUNTIME_PKGS=(
  libc6 libstdc++6 libgcc-s1 zlib1g
  libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-ibase libqt6printsupport6 libqt6network6
  libqt6charts6 libqt6svg6 qt6-qpa-plugins qt6-image-formats-plugins qt6-translations-l10n
  libfbclient2 firebird3.0-server-core
  libxlsxwriter4 libfreexl1
  fonts-wqy-zenhei
)

PKGS=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6sql6-odbc libqt6sql6-sqlite
  qt6-charts-dev libqt6opengl6-dev libqt6svg6 qt6-image-formats-plugins qt6-qpa-plugins libgl-dev
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-server firebird3.0-utils
  unixodbc unixodbc-dev tdsodbc
  libxlsxwriter-dev libquazip1-qt6-dev zlib1g-dev libfreexl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libicu-dev icu-devtools liberfa-dev
  fonts-noto-cjk fonts-wqy-zenhei
  xvfb xauth libx11-6 libxtst6
  poppler-utils
  qt6-translations-l10n
  desktop-file-utils
  "${RUNTIME_PKGS[@]}"
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# The Firebird server package asks for a SYSDBA password through debconf; keep it quiet.
echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
