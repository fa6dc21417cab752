#!/usr/bin/env bash
# The set-up steps that only a new machine takes, run against a simulated one: stub apt-get,
# dpkg-query, sudo and id first on PATH, an apt sources folder of the test's own, and a fake
# source package. Each case starts from a machine that has never built the browser libraries.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL [$case_name]: $*" >&2
  failures=$((failures + 1))
}

# new_machine UID SOURCES_KIND: a fresh stub machine in $machine; SOURCES_KIND is deb822
# (debian.sources) or classic (sources.list).
new_machine() {
  local uid=$1 kind=$2
  machine=$scratch/$case_name
  mkdir -p "$machine/bin" "$machine/apt/sources.list.d" "$machine/deps/src"
  : >"$machine/calls"
  if [[ $kind == deb822 ]]; then
    printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
      >"$machine/apt/sources.list.d/debian.sources"
  else
    printf 'deb http://deb.debian.org/debian bookworm main\n# deb http://old.example/ x main\n' \
      >"$machine/apt/sources.list"
  fi
  cat >"$machine/bin/apt-get" <<STUB
#!/usr/bin/env bash
echo "apt-get \$*" >>"$machine/calls"
has_src() { grep -qs '^Types: deb-src' "$machine/apt/sources.list.d/debian-src.sources" \
  || grep -qs '^deb-src ' "$machine/apt/sources.list.d/debian-src.list"; }
case "\$1" in
  update) exit 0 ;;
  source)
    has_src || { echo "E: You must put some 'deb-src' URIs in your sources.list" >&2; exit 100; }
    [[ "\$2" == --print-uris ]] && exit 0
    package=\${@: -1}
    mkdir -p "\$package-1.0" && echo "unpacked \$package" ;;
esac
STUB
  printf '#!/usr/bin/env bash\necho "%s" ; exit 0\n' "$uid" >"$machine/bin/id"
  printf '#!/usr/bin/env bash\necho "sudo $*" >>"%s/calls"\nexec "$@"\n' "$machine" >"$machine/bin/sudo"
  chmod +x "$machine/bin/"*
}

# in_machine COMMAND...: runs COMMAND with the stub machine's PATH and apt folders.
in_machine() {
  PATH="$machine/bin:$PATH" BRIO_APT_DIR="$machine/apt" "$@"
}

fetch_in_machine() {
  in_machine bash -c 'source "$1/tools/setup/sources.sh"; fetch "$2" "$2" "$3"' _ "$root" "$1" "$machine/deps/src"
}

check_fetch() {
  local entry=$1 expect_line=$2 sudo_expected=$3
  local out
  out=$(fetch_in_machine libsdl2 2>"$machine/stderr") || fail "fetch failed: $(cat "$machine/stderr")"
  [[ "$out" == "$machine/deps/src/libsdl2-1.0" ]] || fail "fetch printed '$out', not the folder"
  [[ -f "$machine/apt/sources.list.d/$entry" ]] || fail "no $entry added"
  grep -q "$expect_line" "$machine/apt/sources.list.d/$entry" 2>/dev/null || fail "$entry lacks '$expect_line'"
  grep -q 'deb-src entry\|deb-src lines' "$machine/stderr" || fail "the entry was added without a word on stderr"
  out=$(fetch_in_machine sqlite3 2>/dev/null) || fail "second fetch failed"
  [[ "$out" == "$machine/deps/src/sqlite3-1.0" ]] || fail "second fetch printed '$out'"
  local updates
  updates=$(grep -c '^apt-get update' "$machine/calls")
  ((updates == 1)) || fail "apt-get update ran $updates times, not once"
  if [[ $sudo_expected == yes ]]; then
    grep -q '^sudo tee' "$machine/calls" || fail "the entry was not written through sudo"
    grep -q '^sudo apt-get update' "$machine/calls" || fail "apt-get update did not go through sudo"
  else
    ! grep -q '^sudo' "$machine/calls" || fail "sudo used as root"
  fi
}

case_name=deb822_as_root
new_machine 0 deb822
check_fetch debian-src.sources '^Types: deb-src$' no

case_name=classic_sources_list
new_machine 0 classic
check_fetch debian-src.list '^deb-src http://deb.debian.org/debian bookworm main$' no
! grep -q 'old.example' "$machine/apt/sources.list.d/debian-src.list" || fail "a commented line was copied"

case_name=not_root_uses_sudo
new_machine 1000 deb822
check_fetch debian-src.sources '^Types: deb-src$' yes

# The package step: dpkg-query says what is installed; missing ones go to apt-get install, through
# sudo when not root, with the message on stderr and nothing on stdout.
packages_case() {
  local uid=$1
  new_machine "$uid" deb822
  printf '#!/usr/bin/env bash\n[[ "${@: -1}" == present ]] && printf "install ok installed"; exit 0\n' \
    >"$machine/bin/dpkg-query"
  chmod +x "$machine/bin/dpkg-query"
  printf 'present\n# a comment\n\nabsent-one\nabsent-two\n' >"$machine/packages.txt"
  local out
  out=$(in_machine bash -c 'source "$1/tools/setup/packages.sh"; install_packages "$2"' _ "$root" \
    "$machine/packages.txt" 2>"$machine/stderr") || fail "install_packages failed: $(cat "$machine/stderr")"
  [[ -z "$out" ]] || fail "install_packages printed on stdout: $out"
  grep -q 'installing missing packages: absent-one absent-two' "$machine/stderr" || fail "no message naming the missing packages"
  grep -q 'apt-get install -y --no-install-recommends absent-one absent-two$' "$machine/calls" \
    || fail "apt-get install not asked for exactly the missing packages: $(cat "$machine/calls")"
  out=$(in_machine bash -c 'source "$1/tools/setup/packages.sh"; install_packages "$2"' _ "$root" \
    <(echo present) 2>&1)
  [[ -z "$out" ]] || fail "nothing missing, yet it said: $out"
}
case_name=packages_as_root
packages_case 0
! grep -q '^sudo' "$machine/calls" || fail "sudo used as root"
case_name=packages_not_root
packages_case 1000
grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install' "$machine/calls" || fail "install did not go through sudo"

if ((failures > 0)); then
  echo "$failures first-run check(s) failed" >&2
  exit 1
fi
echo "every first-run case passed"
