#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) and runs them.
#   tools/fuzz.sh list                  the targets
#   tools/fuzz.sh TARGET SECONDS        fuzz one target for that long
#   tools/fuzz.sh all SECONDS           every target in turn
# Each run starts from the seeds in tests/fuzz/corpus/TARGET and keeps what
# it finds in build-fuzz/corpus/TARGET; a crash leaves its input in
# build-fuzz/findings/ and the run fails. Turn every crash into a fix and
# a seed (copy the input into tests/fuzz/corpus/TARGET).
set -euo pipefail
cd "$(dirname "$0")/.."
dpkg-query -W -f='${Status}' clang libclang-rt-14-dev 2>/dev/null | grep -c "install ok installed" | grep -q 2 || {
    sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=$(cd tests/fuzz && ls *.cpp | sed 's/\.cpp$//')
what="${1:-list}"
seconds="${2:-60}"
if [[ $what == list ]]; then
    echo "$targets"
    exit 0
fi
[[ $what == all ]] && what=$targets
mkdir -p build-fuzz/findings
for t in $what; do
    corpus=build-fuzz/corpus/$t
    mkdir -p "$corpus"
    echo "== $t for $seconds s"
    build-fuzz/fuzz_$t -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build-fuzz/findings/$t- \
        "$corpus" "tests/fuzz/corpus/$t"
done
