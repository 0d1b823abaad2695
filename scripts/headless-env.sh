# Sourced by the scripts that run the product without a display: Qt's offscreen platform and a
# private runtime folder, as Qt expects one.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nimboss-runtime.XXXXXX")
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
