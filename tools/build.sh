#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs the Debian packages that are
# missing, builds, and then starts the launcher, runs the tests, or both under sanitizers.
#
#   bash tools/build.sh run        build and start the launcher window
#   bash tools/build.sh test       build and run every test headless through CTest
#   bash tools/build.sh sanitize   build with AddressSanitizer and UndefinedBehaviorSanitizer,
#                                  run every test and one complete review run under them
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

build_packages=(cmake make g++ pkg-config qtbase5-dev libqt5webkit5-dev)
runtime_packages=(fontconfig fonts-dejavu-core fonts-liberation2)
test_packages=(xvfb xauth xdotool xcompmgr x11-utils matchbox-window-manager)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # Without --no-install-recommends QtWebKit pulls in some 300 MB of desktop services.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

headless_env() {
    export QT_QPA_PLATFORM=offscreen
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    chmod 700 "$XDG_RUNTIME_DIR"
}

case "$mode" in
run)
    install_missing "${build_packages[@]}" "${runtime_packages[@]}"
    configure_and_build "$root/build"
    exec "$root/build/velmora-launcher" "${@:2}"
    ;;
test)
    install_missing "${build_packages[@]}" "${runtime_packages[@]}" "${test_packages[@]}"
    configure_and_build "$root/build" -DMORVIK_WERROR=ON
    headless_env
    cd "$root/build"
    ctest --output-on-failure -j "$jobs" --timeout 600
    ;;
sanitize)
    install_missing "${build_packages[@]}" "${runtime_packages[@]}" "${test_packages[@]}"
    configure_and_build "$root/build-sanitize" -DMORVIK_SANITIZE=ON -DMORVIK_WERROR=ON
    headless_env
    cd "$root/build-sanitize"
    export ASAN_OPTIONS=fast_unwind_on_malloc=0:detect_leaks=1
    export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --output-on-failure -j "$jobs" --timeout 900
    # One complete review run of the real program, which must end with its report.
    review=$(mktemp -d)
    HOME=$review MORVIK_REVIEW_OUTPUT=$review/out "$root/build-sanitize/velmora-launcher" --morvik-review
    test -s "$review/out/runtime.json"
    echo "Sanitized review run: exit 0, report written"
    ;;
*)
    echo "usage: bash tools/build.sh run|test|sanitize" >&2
    exit 2
    ;;
esac
