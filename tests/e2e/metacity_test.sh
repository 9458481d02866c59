# SPDX-License-Identifier: MIT
# Under metacity (GNOME Flashback's window manager): the rows of the openbox
# legs for the window manager and for an XEmbed area (trayer).
set -euo pipefail
here=$(dirname "$0")
bash "$here/window_manager_test.sh" "$1" metacity
bash "$here/tray_xembed_test.sh" "$1" metacity
