# Sourced by the test scripts from the build folder: run_tests <what> <ctest
# arguments> runs ctest and, when a test fails, ends with the names of the
# failed tests, which in a shard's output can be far up.
#
# A failed shard's whole output is shown (up to 20 MB, the end kept): gtest
# names each failed test in it, and a shard ended by a sanitizer report shows
# the test it was running last.
run_tests() {
    local what=$1
    shift
    echo "== Tests on $what"
    if ctest --output-on-failure --test-output-size-failed 20000000 --test-output-truncation head --timeout 600 \
        --no-tests=error "$@"; then
        return 0
    fi
    echo "== Failed on $what:" >&2
    # gtest's own summary lines, and for a shard that did not end normally the
    # test it had started and not finished.
    awk '
        /^[0-9]+\/[0-9]+ Test: / { if (running != "") print "[  ENDED   ] " running " (the shard ended inside it)"; running = "" }
        /^\[ RUN      \] / { running = $4 }
        /^\[       OK \] / || /^\[  FAILED  \] / || /^\[  SKIPPED \] / { if ($4 == running) running = "" }
        /^\[  FAILED  \] [^ ]+\.[^ ]+/ && !/listed below/ { name = $4; sub(/,$/, "", name); print "[  FAILED  ] " name }
        END { if (running != "") print "[  ENDED   ] " running " (the shard ended inside it)" }
    ' Testing/Temporary/LastTest.log | sort -u >&2
    return 1
}
