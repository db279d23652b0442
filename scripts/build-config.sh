# Sourced by the build and test scripts (after they set $root): which build
# they work on.
#
#   ORVEL_SANITIZE=ON  the build with AddressSanitizer and
#                      UndefinedBehaviorSanitizer, in ORVEL_SANITIZE_BUILD_DIR
#                      (build-sanitize/ by default); the sanitizers' report
#                      options are set for the tests run from it
#   otherwise          the ordinary build, in ORVEL_BUILD_DIR (build/ by default)
#
# ORVEL_JOBS sets how many compilers run at once (the number of processors
# unless set), for a machine that others share.
case ${ORVEL_SANITIZE:-OFF} in
ON | on | 1 | TRUE | true | YES | yes)
    sanitize=ON
    build_dir=${ORVEL_SANITIZE_BUILD_DIR:-$root/build-sanitize}
    # A memory error, leak or undefined behaviour ends the test that caused it
    # with a report naming the file and line.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ;;
*)
    sanitize=OFF
    build_dir=${ORVEL_BUILD_DIR:-$root/build}
    ;;
esac
jobs=${ORVEL_JOBS:-$(nproc)}
