# Installs what the build, the tests and the run need, when missing (Debian). The list is complete for a
# minimal bookworm root (debootstrap --variant=minbase); scripts/fresh-root-check proves it.
#   build:  cmake ninja-build g++ clang libclang-rt-14-dev (fuzzing), qt6-base-dev libqt6opengl6-dev
#           libgl-dev libglu1-mesa-dev, libgtest-dev libgmock-dev libbenchmark-dev
#   tests:  xvfb xauth (xvfb-run), locales (the de_DE definition localedef compiles for the locale test),
#           assimp-testmodels (real LWO2 files)
#   run:    x11-utils (xwininfo) imagemagick (import) for the screenshot without a display
VASTREL_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev xvfb xauth x11-utils imagemagick locales
  assimp-testmodels)

# Build jobs: VASTREL_JOBS when set, else every processor this process may use.
VASTREL_JOBS="${VASTREL_JOBS:-$(nproc)}"

ensure_deps() {
  local missing=()
  local p
  for p in "${VASTREL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
