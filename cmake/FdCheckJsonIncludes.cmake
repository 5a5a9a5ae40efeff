# Checks the rule for JSON in headers (run by CTest as json_companion_headers):
#   - only a companion header, named XxxJson.h, includes <nlohmann/json.hpp>; other headers
#     include <nlohmann/json_fwd.hpp> at most;
#   - a companion header is included by .cpp files and by other companion headers, never by any
#     other header.
# Usage: cmake -DFD_SOURCE_ROOT=<src folder> -P FdCheckJsonIncludes.cmake
if(NOT FD_SOURCE_ROOT)
    message(FATAL_ERROR "FD_SOURCE_ROOT is not set")
endif()
file(GLOB_RECURSE headers RELATIVE ${FD_SOURCE_ROOT} ${FD_SOURCE_ROOT}/*.h)
set(violations "")
foreach(header ${headers})
    if(header MATCHES "Json\\.h$")
        continue()
    endif()
    file(STRINGS ${FD_SOURCE_ROOT}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]")
    foreach(line ${includes})
        if(line MATCHES "<nlohmann/json\\.hpp>")
            list(APPEND violations "${header}: includes <nlohmann/json.hpp>, which only XxxJson.h headers may")
        elseif(line MATCHES "\"([^\"]*Json\\.h)\"")
            list(APPEND violations "${header}: includes the companion header ${CMAKE_MATCH_1}, which only .cpp files and other XxxJson.h headers may")
        endif()
    endforeach()
endforeach()
if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "JSON companion-header rule broken:\n${text}")
endif()
list(LENGTH headers count)
message(STATUS "JSON companion-header rule holds for ${count} headers")
