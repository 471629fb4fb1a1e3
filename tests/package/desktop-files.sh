#!/usr/bin/env bash
# The files desktops and software centres read: the desktop entry passes
# desktop-file-validate, and the AppStream metadata passes appstreamcli validate with no
# remark, names this version as its newest release, and gives the screenshot's true size.
set -euo pipefail
desktop=$1
metainfo=$2
screenshot=$3
version=$4

fail() { echo "desktop files: $*" >&2; exit 1; }

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

# --no-net: the test judges the file, not whether the web site is up.
appstreamcli validate --no-net --strict --explain "$metainfo" >&2 ||
  fail "appstreamcli validate failed"

# The newest release, the screenshot's declared size against the PNG's own header, and the
# desktop entry it launches.
python3 - "$metainfo" "$screenshot" "$version" "$(basename "$desktop")" <<'PY' || fail "see above"
import struct, sys, xml.etree.ElementTree as ET
metainfo, screenshot, version, desktop = sys.argv[1:]
root = ET.parse(metainfo).getroot()
faults = []
newest = root.find("releases/release").get("version")
if newest != version:
    faults.append(f"the newest release is {newest}, not {version}")
image = root.find("screenshots/screenshot/image")
with open(screenshot, "rb") as f:
    header = f.read(24)
if header[:8] != b"\x89PNG\r\n\x1a\n":
    faults.append(f"{screenshot} is not a PNG")
else:
    actual = "%dx%d" % struct.unpack(">II", header[16:24])
    declared = f"{image.get('width')}x{image.get('height')}"
    if actual != declared:
        faults.append(f"the screenshot is {actual}, the metadata says {declared}")
launchable = root.findtext("launchable[@type='desktop-id']")
if launchable != desktop:
    faults.append(f"it launches {launchable}, not {desktop}")
for fault in faults:
    print("desktop files:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
echo "desktop files: the desktop entry and the AppStream metadata are valid"
