# SPDX-License-Identifier: MIT
# Sourced by the Windows build scripts.

# Where built libraries are kept between runs.
QUORVEL_CACHE=${QUORVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel}

# build_key <toolchain file> <version> <options...>: a short name for one
# build, so a changed configuration never reuses an old result.
build_key() {
  { printf '%s\n' "${@:2}"; sha256sum <"$1"; } | sha256sum | cut -c1-10
}

# reuse_build <prefix>: when a finished build is there, prints its folder and
# ends the calling script.
reuse_build() {
  if [ -f "$1/.complete" ]; then
    echo "$1"
    exit 0
  fi
}

# debian_source <source package> <version> <folder>: unpacks a Debian source
# package into the folder and prints the tree. Sources are served beside the
# binary packages; apt only needs a deb-src entry, which is added when the
# wanted version is not known yet.
debian_source() {
  local package=$1 version=$2 folder=$3 tree
  mkdir -p "$folder"
  tree=$(find "$folder" -maxdepth 1 -type d -name "$package-*" | head -n1)
  if [ -n "$tree" ]; then
    echo "$tree"
    return
  fi
  if ! apt-cache showsrc "$package" 2>/dev/null | grep -qxF "Version: $version"; then
    local sudo="" list=/etc/apt/sources.list.d/quorvel-deb-src.sources
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null \
      | sed 's/^Types: deb$/Types: deb-src/' | $sudo tee "$list" >/dev/null
    if [ ! -s "$list" ]; then
      . /etc/os-release
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$VERSION_CODENAME" | $sudo tee "$list" >/dev/null
    fi
    $sudo apt-get update -q >&2
  fi
  # Debian's source comes with its patches applied, security fixes among them.
  (cd "$folder" && apt-get source -q "$package=$version" >"$folder/source.log" 2>&1) \
    || { tail -n 20 "$folder/source.log" >&2; return 1; }
  find "$folder" -maxdepth 1 -type d -name "$package-*" | head -n1
}
