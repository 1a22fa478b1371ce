#!/usr/bin/env bash
# Installs every build and test dependency from Debian packages. Quick when all is there.
set -euo pipefail
packages=(
  g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386 wine64 xvfb xdotool imagemagick x11-utils fonts-wqy-microhei fonts-noto-cjk
  zlib1g-dev libzopfli-dev cmake ninja-build g++ clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev file locales
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
ensure_locale() {
  # Wine takes its ANSI code page from the Unix locale: zh_CN.UTF-8 gives code page 936.
  locale -a 2>/dev/null | grep -qi '^zh_CN.utf-\?8$' && return 0
  $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
if [ ${#missing[@]} -eq 0 ]; then ensure_locale; exit 0; fi
echo "installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then $sudo dpkg --add-architecture i386; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
ensure_locale
