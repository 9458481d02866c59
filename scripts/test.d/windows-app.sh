#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the whole program for Windows and its setup program
# (scripts/windows-setup; the first run builds Qt, about 30 minutes on two
# cores, later runs reuse it), then installs and drives it under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh wine64 wine xvfb xauth xdotool x11-utils imagemagick openbox trayer procps >&2
started=$SECONDS
setup=$(scripts/windows-setup | sed -n 1p)
echo "windows-app: $(basename "$setup") built in $((SECONDS - started)) s"
started=$SECONDS
bash tests/windows/setup_wine_test.sh "$setup"
echo "windows-app: passed under Wine in $((SECONDS - started)) s"
