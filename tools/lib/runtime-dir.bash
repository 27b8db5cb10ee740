# Sourced by the tools that run Qt programs: Qt warns on every run without a runtime folder (a login
# session gives one, a container or a CI job often none), so a private one is made for the tool's
# life when XDG_RUNTIME_DIR is unset.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d -t vorka-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
