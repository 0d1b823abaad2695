#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: its control fields, its file list
# against what the build made, its launcher, a start of the packaged editor from an unpacked
# copy, and lintian (no errors); in CI a missing lintian or desktop-file-validate fails.
#   check_deb.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/nimboss-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }
# Whether tool $1 (package $2) is there; in CI (NIMBOSS_CI=1 or CI=true) a missing one fails.
have() {
  command -v "$1" >/dev/null && return 0
  [[ ${NIMBOSS_CI:-} == 1 || ${CI:-} == true ]] && fail "$1 is missing (package $2)"
  return 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == nimboss ]] || fail "Package is $(field Package)"
[[ $(field Version) == 2.6.0 ]] || fail "Version is $(field Version)"
[[ $(field Architecture) == $(dpkg --print-architecture) ]] || fail "Architecture $(field Architecture)"
[[ $(field Section) == graphics ]] || fail "Section is $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libgif7 fonts-wine xdg-utils gstreamer1.0-plugins-good; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expect=(/usr/bin/nimboss /usr/bin/nimboss-editor /usr/lib/nimboss/NimboSS /usr/lib/nimboss/nimboss
        /usr/lib/nimboss/ZORuva.Bfq /usr/share/applications/nimboss.desktop
        /usr/share/icons/hicolor/scalable/apps/nimboss.svg /usr/share/doc/nimboss/copyright
        /usr/share/doc/nimboss/changelog.gz)
# Whatever skins and help the build made travel too.
program="$build/program"
for made in "$program"/Help.html "$program"/Skin/*; do
  [[ -f $made ]] && expect+=("/usr/lib/nimboss/${made#"$program"/}")
done
for path in "${expect[@]}"; do
  grep -qx -- "$path" "$work/files" || fail "the package lacks $path"
done
if grep -E '/(setup|UnQVXT|UnQVX|make_payload)$|/tests/' "$work/files"; then
  fail "the package carries the installer's own programs or tests"
fi

dpkg-deb -x "$deb" "$work/root"
if have desktop-file-validate desktop-file-utils; then
  desktop-file-validate "$work/root/usr/share/applications/nimboss.desktop"
fi
# The packaged editor starts for a user of its own and its window reaches the screen: asked to,
# it reports its first paint and ends (the deadline only guards against a hang).
home="$work/home"
mkdir -p "$home/run" && chmod 700 "$home/run"
set +e
HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen NIMBOSS_REPORT_FIRST_PAINT=1 \
  timeout 300 "$work/root/usr/bin/nimboss-editor" >"$work/editor.log" 2>&1
status=$?
set -e
[[ $status == 0 ]] || { cat "$work/editor.log" >&2; fail "the packaged editor ended ($status)"; }
grep -q '^first paint ' "$work/editor.log" ||
  { cat "$work/editor.log" >&2; fail "the packaged editor never painted its window"; }
[[ -L $home/share/nimboss/program/ZORuva.Bfq ]] || fail "no player template in the user's folder"
"$work/root/usr/bin/nimboss" --help >/dev/null || fail "the packaged nimboss does not run"

if have lintian lintian; then
  lintian "$deb" >"$work/lintian.log" 2>&1 || true
  if grep '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
fi
echo "check_deb: $(basename "$deb") is fine"
