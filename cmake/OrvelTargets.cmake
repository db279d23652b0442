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
# Its tests carry the executable's name as their label (ctest -L test_data).
function(orvel_add_test target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} orvel_test_support GTest::gtest GTest::gmock)
    # Case tables in tests name only the fields a case needs; the rest keep
    # their defaults on purpose.
    target_compile_options(${target} PRIVATE ${ORVEL_WARNING_FLAGS} -Wno-missing-field-initializers)
    # Fixtures and source scans find the tree through this, not __FILE__, which
    # ccache may make relative.
    target_compile_definitions(${target} PRIVATE ORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${target})
endfunction()
