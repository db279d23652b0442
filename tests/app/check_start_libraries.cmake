# Fails when the program names one of the libraries that its first window does
# not need among the shared libraries loaded at start. They are opened at their
# first call by the files named below: a function called from a new place that
# such a file does not define brings its library back to the start, and is
# added to that file.
set(opened_when_used
    "libpq[.]so" "platform/store/libpq_functions.cpp"
    "libzint[.]so" "platform/barcode/zint_functions.cpp"
    "libxlsxwriter[.]so" "platform/sheet/sheet_library_functions.cpp"
    "libzip[.]so" "platform/sheet/sheet_library_functions.cpp"
    "libfreexl[.]so" "platform/sheet/sheet_library_functions.cpp"
    "libxml2[.]so" "platform/sheet/sheet_library_functions.cpp")
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "objdump could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${dump}")
if(NOT needed)
    message(FATAL_ERROR "${PROGRAM} names no shared library: not a dynamic program?")
endif()
set(faults)
list(LENGTH opened_when_used length)
math(EXPR last "${length} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET opened_when_used ${i} pattern)
    list(GET opened_when_used ${j} file)
    if(needed MATCHES "NEEDED +(${pattern}[^;]*)")
        list(APPEND faults "${CMAKE_MATCH_1}: a function of it is called that ${file} does not define")
    endif()
endforeach()
if(needed MATCHES "NEEDED +(libQt6Network[^;]*)")
    list(APPEND faults "${CMAKE_MATCH_1}: the program needs Qt Network at start")
endif()
# The functions that stand in for those libraries stay inside the program: an
# exported one would take the place of the library's own inside the library.
execute_process(COMMAND ${OBJDUMP} -T ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
string(REGEX MATCHALL "\n[0-9a-f]+ [^\n]* [.]text[^\n]* (PQ|ZBarcode_|zip_|xml|freexl_|workbook_|worksheet_|format_set_|lxw_)[A-Za-z_]*"
       exported "${symbols}")
foreach(line IN LISTS exported)
    string(STRIP "${line}" line)
    list(APPEND faults "exported: ${line}")
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "The program loads at start what its first window does not need:\n  ${text}")
endif()
message(STATUS "Libraries named by the program:\n${needed}")
