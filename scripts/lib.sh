# Shared set-up of scripts/test and scripts/demo: packages, builds, the Wine prefix, Xvfb.
# Source it; it defines functions and changes nothing by itself.

ZELVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZELVO_BUILD_DIR=$ZELVO_ROOT/build
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export WINEPREFIX=$ZELVO_BUILD_DIR/wineprefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINE=/usr/lib/wine/wine64

zelvo_packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine64 xvfb xdotool x11-utils imagemagick fonts-wqy-microhei fonts-liberation2
)

# Installs with apt-get whatever of the list is missing (never the i386 architecture).
ensure_packages() {
  local missing=()
  for p in "${zelvo_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_build <name> [cmake args...]: configures build/<name> once, then builds it.
configure_build() {
  local name=$1; shift
  local dir=$ZELVO_BUILD_DIR/$name
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ZELVO_ROOT" -B "$dir" -G Ninja "$@" >/dev/null || return 1
  fi
  echo "== building $name"
  cmake --build "$dir" -j "$JOBS"
}

build_win64() { configure_build win64 -DCMAKE_TOOLCHAIN_FILE="$ZELVO_ROOT/cmake/toolchain-win64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_WERROR=ON; }
build_win32() { build_win64 && configure_build win32 -DCMAKE_TOOLCHAIN_FILE="$ZELVO_ROOT/cmake/toolchain-win32.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_WERROR=ON; }
build_host()  { configure_build host -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DCMAKE_BUILD_TYPE=Debug -DZELVO_WERROR=ON; }
build_fuzz()  { configure_build fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_TESTS=OFF -DZELVO_FUZZ=ON; }
build_bench() { configure_build bench -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DCMAKE_BUILD_TYPE=Release -DZELVO_TESTS=OFF -DZELVO_BENCH=ON; }

# What the prefix is set up with; a prefix made for an older set-up is set up again.
ZELVO_PREFIX_VERSION=2

# Creates the Wine prefix once and sets it up: the Chinese font linked behind the default
# faces, and Liberation Sans, with the metrics of Windows' Arial, as the face that the
# program's fonts (made with an empty face name) get, instead of the wider DejaVu Sans.
ensure_wineprefix() {
  local ready=$WINEPREFIX/.zelvo-ready
  [ "$(cat "$ready" 2>/dev/null)" = "$ZELVO_PREFIX_VERSION" ] && return 0
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== creating the Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    $WINE wineboot -i >/dev/null 2>&1
  else
    echo "== setting up the Wine prefix in $WINEPREFIX again"
  fi
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  mkdir -p "$fonts"
  ln -sf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/wqy-microhei.ttc"
  # Wine takes Liberation Sans for an empty face name when no Arial is there.
  ln -sf /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  for face in "Liberation Sans" "DejaVu Sans" "Tahoma" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Arial" "SimSun" "Microsoft YaHei"; do
    $WINE reg add "$key" /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1
  done
  # Without a window manager under Xvfb, Wine's managed windows wait for one on every hide
  # and destroy; unmanaged windows do not.
  $WINE reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  # The skin pictures are drawn with the prefix's fonts: a build made before draws them anew.
  rm -f "$ZELVO_BUILD_DIR/win64/skin/pictures/ZelvoRES.rc"
  echo "$ZELVO_PREFIX_VERSION" >"$ready"
}

stop_wine() { WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; }

# Starts an Xvfb of our own on a free display and exports DISPLAY; stop_xvfb ends it.
XVFB_PID=""
start_xvfb() {
  local n=77
  while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}
stop_xvfb() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; XVFB_PID=""; }
