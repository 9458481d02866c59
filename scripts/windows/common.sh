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
# ends the calling script. Else the calling script holds the build's lock
# until it ends: a second run at the same time (a release beside a test run)
# waits for it and reuses its result instead of building into the same
# folders.
reuse_build() {
  if [ ! -f "$1/.complete" ]; then
    mkdir -p "$(dirname "$1")"
    exec 9>"$1.lock"
    if ! flock -n 9; then
      echo "$(basename "$0"): waiting for another run that builds $(basename "$1")" >&2
      flock 9
    fi
  fi
  if [ -f "$1/.complete" ]; then
    echo "$1"
    exit 0
  fi
}

# deb_src_entries <apt folder> <codename> <out folder>: the machine's own
# enabled deb entries for the release's suites (<codename>, <codename>-*), as
# deb-src entries: deb822 stanzas into <out>/sources, one-line entries into
# <out>/list. Only the type changes, so the archive, its signing key and the
# components are the ones apt already uses.
deb_src_entries() {
  local etc=$1 codename=$2 out=$3 suites
  suites="^($codename|$codename-[a-z-]+)\$"
  [ -n "$codename" ] || { : >"$out/sources"; : >"$out/list"; return; }
  find "$etc/sources.list.d" -maxdepth 1 -name '*.sources' ! -name 'quorvel-*' -print0 2>/dev/null \
    | xargs -0 -r cat | awk -v RS= -v ORS='\n\n' -v suites="$suites" '
      {
        deb = 0; on = 1; release = 0
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^Types:/) {
            k = split(lines[i], w, /[ \t]+/)
            for (j = 2; j <= k; j++) if (w[j] == "deb") deb = 1
          } else if (tolower(lines[i]) ~ /^enabled:[ \t]*no/) {
            on = 0
          } else if (lines[i] ~ /^Suites:/) {
            k = split(lines[i], w, /[ \t]+/)
            for (j = 2; j <= k; j++) if (w[j] ~ suites) release = 1
          }
        }
        if (!deb || !on || !release) next
        text = ""
        for (i = 1; i <= n; i++)
          text = text (lines[i] ~ /^Types:/ ? "Types: deb-src" : lines[i]) (i < n ? "\n" : "")
        print text
      }' >"$out/sources"
  { cat "$etc/sources.list" 2>/dev/null
    find "$etc/sources.list.d" -maxdepth 1 -name '*.list' ! -name 'quorvel-*' -print0 2>/dev/null | xargs -0 -r cat
  } | awk -v suites="$suites" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) while ($i !~ /\]$/ && i < NF) i++
        if ($i ~ /^\[/ || $i ~ /\]$/) i++
        # $i is the archive, $(i + 1) the suite.
        if ($(i + 1) ~ suites) { sub(/^[ \t]*deb/, "deb-src"); print }
      }' >"$out/list"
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
    local sudo="" codename entries
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    entries=$(mktemp -d)
    deb_src_entries /etc/apt "$codename" "$entries"
    if [ ! -s "$entries/sources" ] && [ ! -s "$entries/list" ]; then
      rm -rf "$entries"
      echo "No deb entry for the suites of '$codename' in this machine's apt sources" \
        "(/etc/apt/sources.list, /etc/apt/sources.list.d/) to take the sources of $package from:" \
        "add a deb-src entry for Debian's archive and run this again." >&2
      return 1
    fi
    [ -s "$entries/sources" ] && $sudo cp "$entries/sources" /etc/apt/sources.list.d/quorvel-deb-src.sources
    [ -s "$entries/list" ] && $sudo cp "$entries/list" /etc/apt/sources.list.d/quorvel-deb-src.list
    rm -rf "$entries"
    $sudo apt-get update -q >&2
  fi
  # Debian's source comes with its patches applied, security fixes among them.
  (cd "$folder" && apt-get source -q "$package=$version" >"$folder/source.log" 2>&1) \
    || { tail -n 20 "$folder/source.log" >&2; return 1; }
  find "$folder" -maxdepth 1 -type d -name "$package-*" | head -n1
}
