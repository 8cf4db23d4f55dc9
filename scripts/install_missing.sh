#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
# A first argument --no-install-recommends is passed on to apt-get.
set -euo pipefail
options=()
if [ "${1:-}" = "--no-install-recommends" ]; then
    options+=("$1")
    shift
fi
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
# sudo clears the environment, so the setting that keeps apt-get from asking goes through env.
as_root=(env DEBIAN_FRONTEND=noninteractive)
may_sudo() {
    command -v sudo >/dev/null 2>&1 || return 1
    sudo -n true 2>/dev/null && return 0
    sudo -v  # asks for the password; fails for a user who may not use sudo
}
if [ "$(id -u)" -ne 0 ]; then
    if ! may_sudo; then
        echo "These packages are missing and only root can install them: ${missing[*]}" >&2
        echo "Ask the computer's administrator to run, as root:" >&2
        echo "  apt-get install ${options[*]} ${missing[*]}" >&2
        echo "or run this script again as root, or as a user who may use sudo." >&2
        exit 1
    fi
    as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${options[@]}" "${missing[@]}"
