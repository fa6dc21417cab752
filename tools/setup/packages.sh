# Debian packages the build needs, sourced by ./brio. Messages go to stderr.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

# install_packages LIST...: installs the packages of the lists given (tools/packages.txt by
# default) that are not installed yet; silent when none is missing.
install_packages() {
  local lists=("${@:-tools/packages.txt}")
  command -v dpkg-query >/dev/null \
    || { echo "brio: dpkg-query not found: the set-up needs Debian (or a derivative) with apt" >&2; exit 1; }
  local missing=() package status
  while read -r package _; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
  done < <(cat "${lists[@]}")
  ((${#missing[@]} > 0)) || return 0

  set_as_root "missing packages: ${missing[*]}"
  echo "brio: installing missing packages: ${missing[*]}" >&2
  "${as_root[@]}" apt-get update >&2 || { echo "brio: apt-get update failed" >&2; exit 1; }
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2 \
    || { echo "brio: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
}
