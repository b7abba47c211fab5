# The Debian packages the project needs, in one place, and how the project's
# scripts install them. Sourced by tools/run-sample and tools/run-tests.

# To build the program: the compiler, CMake, igraph's C library, which finds
# the themes of the networks, ICU, which transliterates accented letters, and
# nlohmann's JSON parser, which reads OpenAlex's exports.
build_packages=(cmake make g++ pkg-config libigraph-dev libicu-dev nlohmann-json3-dev)
# To build and run the tests: GoogleTest, clang for the sanitize and fuzz
# builds, the readers of the network files, and a browser for the maps.
needed=(clang libgtest-dev libgmock-dev
        valgrind  # runs the program to catch a timer signal that outlives its handler
        python3-igraph python3-networkx librsvg2-bin  # readers of the network files
        chromium python3-websocket)  # the browser the maps are tested in, and its driver
# node and npm for the JavaScript packages of tests/interop/node (graphology's
# GEXF parser, VOSviewer Online, axe-core), only where no node is on the PATH
# already.
command -v node >/dev/null 2>&1 || needed+=(nodejs npm)
# The software users open the tables, the label file and the delimited copies
# with; the interop tests read every file in it. Installed without recommends:
# R's would bring compilers and manuals.
readers=(python3-dbfread r-cran-foreign gdal-bin pspp
         # independent readers of the database exports that prepare reads, and
         # R's rbibutils with its PubMed file and converter
         bibutils python3-biopython r-cran-rbibutils)

# Prints those of the named packages that are not installed (none when this is
# not a Debian system: there the tools must already be there).
missing_packages() {
  command -v dpkg >/dev/null 2>&1 || return 0
  local package
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || echo "$package"
  done
}

# Installs what is missing of the packages named by the arrays given, those
# after "--lean" without recommends. As root it installs them with apt-get;
# otherwise it prints the one command that would and exits with status 1.
#   ensure_packages build_packages needed --lean readers
ensure_packages() {
  local plain=() lean=() into=plain name package
  for name in "$@"; do
    if [ "$name" = --lean ]; then into=lean; continue; fi
    local -n group=$name
    for package in $(missing_packages "${group[@]}"); do
      if [ $into = plain ]; then plain+=("$package"); else lean+=("$package"); fi
    done
    unset -n group
  done
  [ ${#plain[@]} -gt 0 ] || [ ${#lean[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    local command=()
    [ ${#plain[@]} -eq 0 ] || command+=("sudo apt-get install -y ${plain[*]}")
    [ ${#lean[@]} -eq 0 ] || command+=("sudo apt-get install -y --no-install-recommends ${lean[*]}")
    echo "$(basename "$0"): packages are missing; install them with:" >&2
    local joined
    joined=$(printf ' && %s' "${command[@]}")
    echo "  ${joined:4}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  [ ${#plain[@]} -eq 0 ] || apt-get install -y -qq "${plain[@]}"
  [ ${#lean[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${lean[@]}"
}
