# Installs the Debian packages named that are missing: as root, or through sudo; otherwise prints
# the exact apt-get line and fails. Sourced by the set-up scripts (setup.sh, web.sh, web-test.sh).
#
# A fresh machine often installs updates at boot: apt waits this long for the Debian package
# lock instead of failing at once.
lock_wait="${TESS_APT_LOCK_WAIT:-900}"
apt_options=(-o "DPkg::Lock::Timeout=${lock_wait}")

# True while another program holds one of the Debian package locks.
lock_held() {
  command -v lslocks >/dev/null 2>&1 &&
    lslocks -n -o PATH 2>/dev/null |
    grep -qE '^/var/lib/(dpkg/lock(-frontend)?|apt/lists/lock)$'
}

# Runs apt-get (as root, or through the command given first), saying so when it has to wait
# for the lock.
apt() {
  if lock_held; then
    echo "Another package installation holds the Debian package lock; waiting for it to" \
      "finish (up to ${lock_wait} s)..." >&2
  fi
  "$@"
}

ensure_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing the missing Debian packages: ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then
    apt apt-get "${apt_options[@]}" update -qq
    apt env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -qq \
      "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    apt sudo apt-get "${apt_options[@]}" update -qq
    apt sudo DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -qq \
      "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this command again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}
