# The warnings every target of ours is built with; ORVEL_WERROR makes them errors.
set(ORVEL_WARNING_FLAGS -Wall -Wextra)
if(ORVEL_WERROR)
    list(APPEND ORVEL_WARNING_FLAGS -Werror)
endif()

# One static library per folder: every .cpp of the folder is compiled in, so
# adding a file needs no edit here. SUBDIRS adds the named subfolders, for a
# library whose files are grouped by family. Includes are written from the
# repository root ("core/message_catalogue.h").
function(orvel_add_library target)
    cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
    set(patterns_cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(patterns_h ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(sub IN LISTS ARG_SUBDIRS)
        list(APPEND patterns_cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
        list(APPEND patterns_h ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns_cpp})
    file(GLOB headers CONFIGURE_DEPENDS ${patterns_h})
    if(sources)
        orvel_note_batch_sources(${target} ${sources})
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        target_compile_options(${target} PRIVATE ${ORVEL_WARNING_FLAGS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One GoogleTest executable per test folder; every .cpp in it is a test source.
# A new folder under tests/ needs only a CMakeLists.txt of one line:
#
#   orvel_add_test(test_products DEPS orvel_products)
#
# Its tests carry the executable's name as their label (ctest -L test_data).
# SUBDIRS adds the named subfolders, for tests grouped as their library is.
# How ctest runs them is chosen when ctest starts (orvel_register_tests).
function(orvel_add_test target)
    cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(sub IN LISTS ARG_SUBDIRS)
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    if(NOT sources)
        return()
    endif()
    orvel_note_batch_sources(${target} ${sources})
    add_executable(${target} ${sources})
    # main() of the floor the executable stands on (tests/support/CMakeLists.txt).
    orvel_links_library(reaches_data orvel_data ${ARG_DEPS})
    if(reaches_data)
        set(test_main orvel_test_main)
    else()
        set(test_main orvel_test_main_core)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} ${test_main} orvel_test_support GTest::gtest GTest::gmock)
    # Case tables in tests name only the fields a case needs; the rest keep
    # their defaults on purpose.
    target_compile_options(${target} PRIVATE ${ORVEL_WARNING_FLAGS} -Wno-missing-field-initializers)
    # An executable that never reaches the store runs alike on either engine:
    # the PostgreSQL run leaves it out (label sqlite_only, scripts/test.sh).
    orvel_links_library(reaches_store orvel_platform_store ${ARG_DEPS})
    set(engine_label)
    if(NOT reaches_store)
        set(engine_label sqlite_only)
    endif()
    orvel_register_tests(${target} "${sources}" "${engine_label}")
endfunction()

# Sets result to TRUE when one of the given libraries, or one they link, is
# wanted.
function(orvel_links_library result wanted)
    set(pending ${ARGN})
    set(seen)
    while(pending)
        list(POP_FRONT pending library)
        if(library IN_LIST seen OR NOT TARGET ${library})
            continue()
        endif()
        if(library STREQUAL wanted)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        list(APPEND seen ${library})
        get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
        if(links)
            list(APPEND pending ${links})
        endif()
    endwhile()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

# The tests of one executable, as ctest sees them. By default each test is its
# own ctest test, found by listing the executable (ctest -R OfferStore runs
# one). With ORVEL_TEST_SHARDS=<n> in ctest's environment the executable runs
# in at most n gtest shards instead, each shard one process running its share
# of the tests in turn: the sanitizer start, the QApplication and the exit
# scan are paid once per shard and not once per test. A failing shard shows
# its whole output, in which gtest names every failed test.
#
# The tests of ORVEL_TESTS_ALONE (gtest patterns) look at a whole database
# server; in shards they run in one more ctest test per executable, labelled
# "alone", so that scripts/test.sh can run them by themselves after the rest.
#
# extra_label, when given, is added to every test of the executable.
function(orvel_register_tests target sources extra_label)
    set(test_count 0)
    set(alone_files)
    foreach(src IN LISTS sources)
        file(STRINGS ${src} test_lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
        list(LENGTH test_lines n)
        math(EXPR test_count "${test_count} + ${n}")
    endforeach()
    # About 16 tests a shard: enough to pay for the process, few enough that
    # the longest shard does not hold up the run.
    math(EXPR wanted_shards "(${test_count} + 15) / 16")
    if(wanted_shards LESS 1)
        set(wanted_shards 1)
    endif()
    string(REPLACE ";" ":" alone_filter "${ORVEL_TESTS_ALONE}")
    set(alone_suites)
    foreach(pattern IN LISTS ORVEL_TESTS_ALONE)
        string(REGEX REPLACE "\\..*" "" suite "${pattern}")
        list(APPEND alone_suites ${suite})
    endforeach()
    string(REPLACE ";" "|" alone_regex "${alone_suites}")

    # The per-test way: the module writes its own ctest script, which is
    # taken back out of the folder's list and included from ours below.
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${target} ${extra_label})
    get_property(includes DIRECTORY PROPERTY TEST_INCLUDE_FILES)
    list(POP_BACK includes discovery_script)
    set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES ${includes})

    set(shard_labels ${target} shard ${extra_label})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest.cmake)
    string(CONFIGURE [==[
set(executable [[$<TARGET_FILE:@target@>]])
set(shard_cap "$ENV{ORVEL_TEST_SHARDS}")
if(shard_cap STREQUAL "")
    include([[@discovery_script@]])
elseif(NOT EXISTS "${executable}")
    add_test(@target@_NOT_BUILT @target@_NOT_BUILT)
else()
    set(shards @wanted_shards@)
    if(shard_cap MATCHES "^[1-9][0-9]*$" AND shard_cap LESS shards)
        set(shards ${shard_cap})
    endif()
    math(EXPR last "${shards} - 1")
    math(EXPR cost "@test_count@ / ${shards}")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(name "@target@/shard${number}of${shards}")
        add_test("${name}" "${executable}" "--gtest_filter=-@alone_filter@")
        set_tests_properties("${name}" PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
            LABELS "@shard_labels@" COST ${cost} TIMEOUT 1800)
    endforeach()
    # Read when ctest starts, so that a server test added to any file is
    # found without configuring again.
    foreach(source @sources@)
        file(STRINGS "${source}" alone_lines REGEX "(@alone_regex@)")
        if(alone_lines)
            add_test("@target@/alone" "${executable}" "--gtest_filter=@alone_filter@")
            set_tests_properties("@target@/alone" PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "@target@;alone" TIMEOUT 1800)
            break()
        endif()
    endforeach()
endif()
]==] content @ONLY)
    file(GENERATE OUTPUT ${script} CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Sets result to the SONAME of the shared library file (the name it is opened
# by: "libpq.so.5"), for the libraries that platform/loader opens when first
# used. libraries: the list of files a pkg-config module links, or one file;
# the one whose name starts with "lib<name>." is read.
function(orvel_soname result name libraries)
    foreach(library IN LISTS libraries)
        get_filename_component(file ${library} NAME)
        if(file MATCHES "^lib${name}\\.so")
            execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
            if(NOT failed AND dump MATCHES "SONAME +([^\n ]+)")
                set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    message(FATAL_ERROR "No shared library lib${name} with a SONAME in: ${libraries}")
endfunction()

# Targets compile their files in batches (ORVEL_UNITY), so a helper in an
# anonymous namespace must have a name no other file of its target uses; two
# such files build only while they land in different batches. Each target
# built in batches notes its files here, and orvel_write_batch_sources lists
# them for tests/core/batch_names_test.cpp, which holds every pair of files of
# a target to the rule, whichever batches they are in.
function(orvel_note_batch_sources target)
    set_property(GLOBAL APPEND PROPERTY ORVEL_BATCH_TARGETS ${target})
    set_property(GLOBAL PROPERTY ORVEL_BATCH_SOURCES_${target} ${ARGN})
endfunction()

# Writes the noted targets, one a line: the target, a tab and its files
# separated by ";". The file is only rewritten when its text changes.
function(orvel_write_batch_sources file)
    get_property(targets GLOBAL PROPERTY ORVEL_BATCH_TARGETS)
    set(content "")
    foreach(target IN LISTS targets)
        get_property(sources GLOBAL PROPERTY ORVEL_BATCH_SOURCES_${target})
        string(APPEND content "${target}\t${sources}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()
