#!/usr/bin/env bash
# Runs a test program under a window manager of its own on the X server of $DISPLAY: openbox,
# with its home and configuration in a folder that goes with the run. Openbox starts the
# program once it manages the screen and is told to leave when the program ends; the status is
# the program's, and a failure when the program never ran.
set -euo pipefail

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export HOME="$folder" XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache" \
  XDG_DATA_HOME="$folder/data" XDG_CONFIG_DIRS="$folder/config" XDG_DATA_DIRS=/usr/share

cat >"$folder/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
</openbox_config>
XML

{
  printf '#!/usr/bin/env bash\n'
  printf '%q ' "$@"
  printf '\nprintf %%s "$?" >%q\nexec openbox --exit\n' "$folder/status"
} >"$folder/program"
chmod +x "$folder/program"

openbox --sm-disable --config-file "$folder/rc.xml" --startup "$folder/program"
[ -s "$folder/status" ] || { echo "under_openbox.sh: the program did not run" >&2; exit 1; }
exit "$(cat "$folder/status")"
