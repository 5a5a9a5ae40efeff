# Helpers that every folder's CMakeLists.txt uses, so that all targets share one set of
# flags and one naming scheme:
#   fd_add_library(<name> SOURCES ... [DEPS ...])   static library fd_<name>
#   fd_add_test(<name> SOURCES ... [DEPS ...])      test program <name>_tests, discovered by CTest
#   fd_add_executable(<name> SOURCES ... [DEPS ...])
#   fd_add_subsystem(<name> [DEPS ...])             static library fd_<name> from every .cpp under
#                                                   the calling folder (recursively)
#   fd_add_subsystem_tests(<name> [DEPS ...])       test program <name>_tests from every .cpp under
#                                                   the calling folder (recursively)
# Include paths start at src/ for everybody ("core/logging/Logging.h").

set(FD_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set_property(GLOBAL PROPERTY FD_LIBRARIES "")

function(fd_apply_flags target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
    if(FD_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(FD_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
            -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(ENABLE_LOG)
        target_compile_definitions(${target} PUBLIC ENABLE_LOG=1)
    endif()
endfunction()

function(fd_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(fd_${name} STATIC ${ARG_SOURCES})
    target_include_directories(fd_${name} PUBLIC ${FD_SOURCE_ROOT})
    target_link_libraries(fd_${name} PUBLIC ${ARG_DEPS} Threads::Threads)
    fd_apply_flags(fd_${name})
    set_property(GLOBAL APPEND PROPERTY FD_LIBRARIES fd_${name})
endfunction()

function(fd_add_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    fd_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

function(fd_add_subsystem_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    fd_add_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

function(fd_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    fd_apply_flags(${name})
endfunction()

function(fd_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name}_tests ${ARG_SOURCES})
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    fd_apply_flags(${name}_tests)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

function(fd_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    fd_apply_flags(${name})
endfunction()

# One object file per public header of src/, each including only that header: a header that
# forgets an include of its own fails here, not in whichever file happens to include it first.
function(fd_add_header_check)
    file(GLOB_RECURSE headers RELATIVE ${FD_SOURCE_ROOT} CONFIGURE_DEPENDS ${FD_SOURCE_ROOT}/*.h)
    set(sources "")
    foreach(header ${headers})
        string(MAKE_C_IDENTIFIER ${header} stem)
        set(file ${PROJECT_BINARY_DIR}/header_check/${stem}.cpp)
        set(content "#include \"${header}\"\n")
        if(EXISTS ${file})
            file(READ ${file} old)
        else()
            set(old "")
        endif()
        if(NOT old STREQUAL content)
            file(WRITE ${file} ${content})
        endif()
        list(APPEND sources ${file})
    endforeach()
    get_property(libs GLOBAL PROPERTY FD_LIBRARIES)
    add_library(fd_header_check OBJECT ${sources})
    target_include_directories(fd_header_check PRIVATE ${FD_SOURCE_ROOT})
    foreach(lib ${libs})
        target_include_directories(fd_header_check PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(fd_header_check PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
    fd_apply_flags(fd_header_check)
endfunction()
