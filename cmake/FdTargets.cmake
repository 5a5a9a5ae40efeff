# Helpers that every folder's CMakeLists.txt uses, so that all targets share one set of
# flags and one naming scheme:
#   fd_add_library(<name> SOURCES ... [DEPS ...])   static library fd_<name>
#   fd_add_test(<name> SOURCES ... [DEPS ...])      test program <name>_tests, discovered by CTest
#   fd_add_executable(<name> SOURCES ... [DEPS ...])
#   fd_add_subsystem(<name> [DEPS ...])             static library fd_<name> from every .cpp under
#                                                   the calling folder (recursively); an interface
#                                                   target while the folder has headers only
#   fd_add_subsystem_tests(<name> [DEPS ...])       test program <name>_tests from every .cpp under
#                                                   the calling folder (recursively)
# Include paths start at src/ for everybody ("core/logging/Logging.h").

set(FD_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)

# ThreadSanitizer build (preset "tsan"); it replaces FD_SANITIZE, since the two cannot be combined.
option(FD_TSAN "Build with ThreadSanitizer instead of AddressSanitizer + UndefinedBehaviorSanitizer" OFF)
if(FD_TSAN AND FD_SANITIZE)
    message(FATAL_ERROR "FD_TSAN and FD_SANITIZE cannot be combined; turn FD_SANITIZE off")
endif()
# Fuzz build (preset "fuzz", tests/fuzz/): every library is instrumented for libFuzzer and built
# with AddressSanitizer and UndefinedBehaviorSanitizer, float-cast-overflow and implicit-conversion
# included, stopping at the first report; it replaces FD_SANITIZE.
option(FD_BUILD_FUZZ "Build the libFuzzer targets of tests/fuzz/ (clang only)" OFF)
if(FD_BUILD_FUZZ AND (FD_SANITIZE OR FD_TSAN))
    message(FATAL_ERROR "FD_BUILD_FUZZ brings its own sanitizers; turn FD_SANITIZE and FD_TSAN off")
endif()
if(FD_BUILD_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FD_BUILD_FUZZ needs clang (libFuzzer); the fuzz preset uses clang++-14")
endif()
# Without UBSan's "function" check: clang 14 cannot emit its prologue data for coroutines that
# also carry the coverage instrumentation ("Cannot represent a difference across sections"). The
# other builds keep it.
set(FD_FUZZ_SANITIZERS address,undefined,float-cast-overflow,implicit-conversion)
# The compilers read the ignore list without telling the build: its hash goes into the flags, so
# that an edited list rebuilds (and misses the compiler cache).
set(FD_FUZZ_IGNORELIST ${PROJECT_SOURCE_DIR}/tests/fuzz/sanitizer-ignorelist.txt)
if(FD_BUILD_FUZZ)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FD_FUZZ_IGNORELIST})
    file(MD5 ${FD_FUZZ_IGNORELIST} FD_FUZZ_IGNORELIST_HASH)
endif()
set_property(GLOBAL PROPERTY FD_LIBRARIES "")

# The test presets build the game's libraries as shared objects: each test program then links only
# its own tests against them, instead of a statically linked copy of the whole game, which keeps
# the links short and small in memory and the build folder a fraction of the size. The game itself
# (release) links statically. Every object is compiled position-independent so that one
# precompiled header serves libraries and programs alike.
option(FD_SHARED_LIBS "Build the game's libraries as shared objects (the test presets)" OFF)
if(FD_SHARED_LIBS)
    set(FD_LIBRARY_TYPE SHARED)
    # A program that links a shared library need not be linked again when only the library's
    # contents change: touching one .cpp rebuilds that object and its library.
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
    set(FD_LIBRARY_TYPE STATIC)
endif()

# Unity builds: each target compiles its sources in batches of FD_UNITY_BATCH files, one
# translation unit a batch, so the headers they share are parsed once a batch instead of once a
# file (about half the compile time of a full build). File-local names (anonymous namespaces,
# static functions) must then differ between the files of one target.
option(FD_UNITY "Compile each target's sources in batches (unity build)" OFF)
set(FD_UNITY_BATCH 8 CACHE STRING "Sources per translation unit of a unity build")
if(FD_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${FD_UNITY_BATCH})
endif()

# How much debug information the objects carry: "full" (-g, for a debugger) or "lines" (line
# tables only: what sanitizer reports and back traces need, at a fraction of the size).
set(FD_DEBUG_INFO "full" CACHE STRING "Debug information: full or lines")
set_property(CACHE FD_DEBUG_INFO PROPERTY STRINGS full lines)
if(FD_DEBUG_INFO STREQUAL "lines")
    foreach(config DEBUG RELWITHDEBINFO)
        string(REPLACE "-g" "" flags "${CMAKE_CXX_FLAGS_${config}}")
        string(STRIP "${flags} -g1" flags)
        set(CMAKE_CXX_FLAGS_${config} "${flags}")
    endforeach()
endif()

# One precompiled header of the standard headers that src/ includes most, built once (target
# fd_pch) and reused by every library and test program: they all share one set of flags, which
# reuse needs. It is force-included, so a file that forgets one of these includes still compiles
# in every build that has it; the header check keeps every header's other includes complete (see
# fd_add_header_check). Under ccache the launcher sets the sloppiness that lets precompiled headers
# be cached.
option(FD_PCH "Build with the shared precompiled header of standard headers" ON)
set(FD_PCH_HEADERS
    <algorithm> <any> <array> <cmath> <cstddef> <cstdint> <exception> <functional> <map> <memory>
    <optional> <stdexcept> <string> <string_view> <type_traits> <typeindex> <typeinfo> <utility>
    <vector>)

# How CTest runs the test programs. "tests" (the default): one CTest test per GoogleTest test
# (gtest_discover_tests), so `ctest -R <test>` picks one and a failure names its test. "shards":
# each program is a few CTest tests, each running one share of the program's tests in one process
# (GoogleTest's sharding: the share of a test is fixed by its place in the program), one share per
# FD_TEST_FILES_PER_SHARD source files. A sanitized test program takes about a second to start
# (loading and relocating the game's shared libraries, the sanitizers' set-up), far more than most
# tests take to run, so shards make a whole run by hand much faster.
set(FD_CTEST_MODE "tests" CACHE STRING "How CTest runs the test programs: tests or shards")
set_property(CACHE FD_CTEST_MODE PROPERTY STRINGS tests shards)
set(FD_TEST_FILES_PER_SHARD 4 CACHE STRING "Source files of a test program per CTest shard")

function(fd_apply_flags target)
    if(FD_SHARED_LIBS)
        target_compile_options(${target} PRIVATE -fPIC)
    endif()
    # In a batch every file but the batch's own counts as a header to g++, which then reports the
    # anonymous-namespace types of a coroutine frame as if a header had declared them.
    if(FD_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
    # At -O2, g++ 12 reports buffer bounds, overlaps, null pointers and unset optionals inside
    # inlined standard-library string and optional code and JSON-library code that cannot occur
    # (its known false positives); the optimised build leaves those checks out, the debug builds
    # keep them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE
            $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow -Wno-stringop-overread -Wno-null-dereference -Wno-array-bounds
            -Wno-restrict -Wno-maybe-uninitialized>)
    endif()
    if(FD_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(FD_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
            -fno-omit-frame-pointer)
        # g++ collects its own garbage from a few megabytes of heap on, which was a tenth of a
        # sanitized unit's compile; a unit of this build peaks near 1 GB, so collecting from 1 GB
        # on leaves most units uncollected (a tenth faster, about 40% more memory at the peak).
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE --param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
        endif()
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    elseif(FD_TSAN)
        target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=thread)
    elseif(FD_BUILD_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,${FD_FUZZ_SANITIZERS}
            -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer
            -fsanitize-ignorelist=${FD_FUZZ_IGNORELIST} -DFD_FUZZ_IGNORELIST_HASH=${FD_FUZZ_IGNORELIST_HASH})
        target_link_options(${target} PRIVATE -fsanitize=${FD_FUZZ_SANITIZERS})
    endif()
    if(ENABLE_LOG)
        target_compile_definitions(${target} PUBLIC ENABLE_LOG=1)
    endif()
endfunction()

# The flags of test code (test programs, their support libraries and their precompiled header):
# the game's own flags, and under the sanitizers without UndefinedBehaviorSanitizer's null and
# alignment checks, a check at every member access of a test body (a sixth of a sampled test file's
# compile, a quarter of the slowest one's). The game's libraries keep every check; a null dereference in a test body
# still stops the run through AddressSanitizer's report of the fault.
function(fd_apply_test_flags target)
    fd_apply_flags(${target})
    if(FD_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=null,alignment)
    endif()
endfunction()

# Makes `target` use the shared precompiled header (see FD_PCH_HEADERS).
function(fd_use_pch target)
    if(NOT FD_PCH)
        return()
    endif()
    if(NOT TARGET fd_pch)
        set(source ${PROJECT_BINARY_DIR}/fd_pch.cpp)
        if(NOT EXISTS ${source})
            file(WRITE ${source} "// holds the shared precompiled header\n")
        endif()
        add_library(fd_pch OBJECT ${source})
        fd_apply_flags(fd_pch)
        target_precompile_headers(fd_pch PRIVATE ${FD_PCH_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM fd_pch)
endfunction()

# The test programs and their support libraries have a precompiled header of their own (target
# fd_test_pch): FD_PCH's standard headers and GoogleTest, which every test file includes and which
# took about 1.4 s of each one's compile when parsed file by file. A header in a precompiled header
# is not free for the files that do not include it: g++ instantiates at the end of every unit the
# templates that the header's inline functions use (about 0.85 s a unit for the JSON library and
# 0.5 s for GoogleMock), and only a third of the test files include the JSON library and a few
# GoogleMock, so both stay out. It links GoogleTest as the test programs do, so its flags and
# definitions (GTEST_HAS_PTHREAD among them) are theirs, which reuse needs.
set(FD_TEST_PCH_HEADERS ${FD_PCH_HEADERS} <gtest/gtest.h>)

function(fd_use_test_pch target)
    if(NOT FD_PCH)
        return()
    endif()
    if(NOT TARGET fd_test_pch)
        set(source ${PROJECT_BINARY_DIR}/fd_test_pch.cpp)
        if(NOT EXISTS ${source})
            file(WRITE ${source} "// holds the test programs' precompiled header\n")
        endif()
        add_library(fd_test_pch OBJECT ${source})
        target_link_libraries(fd_test_pch PRIVATE GTest::gtest GTest::gmock)
        fd_apply_test_flags(fd_test_pch)
        target_precompile_headers(fd_test_pch PRIVATE ${FD_TEST_PCH_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM fd_test_pch)
endfunction()

# Records the declared dependencies of a unit of src/ (its folder, its target, its DEPS) for the
# layer check (cmake/FdCheckLayers.cmake), which reads them from fd_unit_deps.txt in the build folder.
function(fd_record_unit_deps target)
    file(RELATIVE_PATH folder ${FD_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder MATCHES "^\\.\\.")
        return()  # a library outside src/ (tools/): not a unit of the layers
    endif()
    list(JOIN ARGN " " deps)
    set_property(GLOBAL APPEND PROPERTY FD_UNIT_DEPS "${folder} ${target} ${deps}")
endfunction()

# Writes what fd_record_unit_deps recorded; called once, after every folder of src/ is added.
function(fd_write_unit_deps)
    get_property(lines GLOBAL PROPERTY FD_UNIT_DEPS)
    list(JOIN lines "\n" text)
    set(file ${PROJECT_BINARY_DIR}/fd_unit_deps.txt)
    if(EXISTS ${file})
        file(READ ${file} old)
    else()
        set(old "")
    endif()
    if(NOT old STREQUAL "${text}\n")
        file(WRITE ${file} "${text}\n")
    endif()
endfunction()

function(fd_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(fd_${name} ${FD_LIBRARY_TYPE} ${ARG_SOURCES})
    target_include_directories(fd_${name} PUBLIC ${FD_SOURCE_ROOT})
    target_link_libraries(fd_${name} PUBLIC ${ARG_DEPS} Threads::Threads)
    fd_apply_flags(fd_${name})
    fd_use_pch(fd_${name})
    set_property(GLOBAL APPEND PROPERTY FD_LIBRARIES fd_${name})
    fd_record_unit_deps(fd_${name} ${ARG_DEPS})
endfunction()

# Drops from the list `var` the sources that lie in a sub-folder holding a CMakeLists.txt of its
# own: that folder is a unit (or test program) of its own (city/map/editmode inside city/map).
function(fd_drop_nested_units var)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    set(kept "")
    foreach(source ${${var}})
        set(inside FALSE)
        foreach(list ${nested})
            get_filename_component(folder ${list} DIRECTORY)
            string(FIND "${source}" "${folder}/" at)
            if(at EQUAL 0)
                set(inside TRUE)
            endif()
        endforeach()
        if(NOT inside)
            list(APPEND kept ${source})
        endif()
    endforeach()
    set(${var} ${kept} PARENT_SCOPE)
endfunction()

function(fd_add_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    fd_drop_nested_units(sources)
    # Files that belong to an executable of the folder, not to its library.
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    if(sources)
        fd_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
        return()
    endif()
    # A subsystem with headers only so far is an interface target: it declares the include path
    # and what its headers use, and becomes a static library when its first .cpp arrives (the
    # glob above reruns the configuration then).
    add_library(fd_${name} INTERFACE)
    target_include_directories(fd_${name} INTERFACE ${FD_SOURCE_ROOT})
    target_link_libraries(fd_${name} INTERFACE ${ARG_DEPS})
    if(ENABLE_LOG)
        target_compile_definitions(fd_${name} INTERFACE ENABLE_LOG=1)
    endif()
    set_property(GLOBAL APPEND PROPERTY FD_LIBRARIES fd_${name})
    fd_record_unit_deps(fd_${name} ${ARG_DEPS})
endfunction()

function(fd_add_subsystem_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    fd_drop_nested_units(sources)
    # Files of the folder that a shared test support library compiles (fd_add_test_support).
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    if(sources)
        fd_add_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
    endif()
endfunction()

# A static library of fixtures and test doubles that the test programs of several folders share
# (sources relative to tests/): its bodies and virtual tables are compiled once for all of them,
# where a header that defines them is compiled again in every file that includes it.
function(fd_add_test_support name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
    set(sources "")
    foreach(source ${ARG_SOURCES})
        list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/${source})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
    fd_apply_test_flags(${name})
    fd_use_test_pch(${name})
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
    set_property(GLOBAL APPEND PROPERTY FD_TEST_PROGRAMS ${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock fd_test_main)
    fd_apply_test_flags(${name}_tests)
    fd_use_test_pch(${name}_tests)
    if(FD_CTEST_MODE STREQUAL "tests")
        gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
        return()
    endif()
    list(LENGTH ARG_SOURCES files)
    math(EXPR shards "(${files} + ${FD_TEST_FILES_PER_SHARD} - 1) / ${FD_TEST_FILES_PER_SHARD}")
    if(shards LESS 1)
        set(shards 1)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        if(shards EQUAL 1)
            set(test ${name}_tests)
        else()
            set(test ${name}_tests.${index})
        endif()
        add_test(NAME ${test} COMMAND ${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${test} PROPERTIES TIMEOUT 600 LABELS ${name}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

function(fd_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    fd_apply_flags(${name})
endfunction()

# One translation unit per public header of src/, each including only that header and compiled for
# syntax only: a header that forgets an include of its own fails here, not in whichever file
# happens to include it first. One build of CI has it (the clang preset). With FD_PCH the units
# use the shared precompiled header, which takes four fifths off the check: a forgotten include
# of a project header, a third-party header or a standard header outside FD_PCH_HEADERS still
# fails; a forgotten one of FD_PCH_HEADERS shows only in a build with -DFD_PCH=OFF, the one build
# where it would break.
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
    fd_use_pch(fd_header_check)
    # Syntax only: whether a header's own includes are complete shows in parsing it; code
    # generation would add nothing but time.
    set_target_properties(fd_header_check PROPERTIES UNITY_BUILD OFF
        CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/syntax-only.sh)
endfunction()

# The one registration of a unit (see docs/ARCHITECTURE.md, "Subsystems"):
#   fd_subsystem(DECLARATION <header> <function>)
# in the unit's CMakeLists.txt, where <header> (a path from src/) declares `Subsystem <function>()`.
# fd_write_subsystem_lists generates from these the game's list, GameSubsystems() in fd_app, in the
# order of cmake/layers.txt, and links each unit into fd_app. A folder of tests/ declares one for a
# test program with `PROGRAM <test target> SOURCES <files>`: its files are compiled into that
# program, whose own generated TestTreeSubsystems() (tests/support/TestTreeSubsystems.h) lists it.
function(fd_subsystem)
    cmake_parse_arguments(ARG "" "PROGRAM" "DECLARATION;SOURCES" ${ARGN})
    list(LENGTH ARG_DECLARATION count)
    if(NOT count EQUAL 2)
        message(FATAL_ERROR "fd_subsystem: DECLARATION <header> <function>")
    endif()
    list(GET ARG_DECLARATION 0 header)
    list(GET ARG_DECLARATION 1 function)
    if(ARG_PROGRAM)
        set(sources "")
        foreach(source ${ARG_SOURCES})
            list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        endforeach()
        target_sources(${ARG_PROGRAM} PRIVATE ${sources})
        if(NOT IS_ABSOLUTE ${header})
            set(header ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        endif()
        set_property(GLOBAL APPEND PROPERTY FD_TEST_SUBSYSTEMS_${ARG_PROGRAM} "${header}|${function}")
        return()
    endif()
    file(RELATIVE_PATH folder ${FD_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY FD_SUBSYSTEMS "${folder}|${header}|${function}")
endfunction()

# Writes `text` to `file` only when it changed, so an unchanged list recompiles nothing.
function(fd_write_if_changed file text)
    if(EXISTS ${file})
        file(READ ${file} old)
        if(old STREQUAL "${text}")
            return()
        endif()
    endif()
    file(WRITE ${file} "${text}")
endfunction()

# Generates the lists of subsystems from the fd_subsystem declarations; called once, at the end of
# the configuration. The files are derived: never edit them.
function(fd_write_subsystem_lists)
    set(out ${PROJECT_BINARY_DIR}/generated)
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt layer_lines)
    set(layers "")
    foreach(line ${layer_lines})
        if(NOT line MATCHES "^(#|allow |component )" AND NOT line STREQUAL "")
            list(APPEND layers ${line})
        endif()
    endforeach()
    get_property(declared GLOBAL PROPERTY FD_SUBSYSTEMS)
    set(includes "")
    set(calls "")
    set(targets "")
    foreach(layer ${layers})
        foreach(entry ${declared})
            string(REPLACE "|" ";" parts "${entry}")
            list(GET parts 0 folder)
            if(folder STREQUAL layer)
                list(GET parts 1 header)
                list(GET parts 2 function)
                string(APPEND includes "#include \"${header}\"\n")
                string(APPEND calls "        ${function}(),\n")
                string(REPLACE "/" "_" target "fd_${folder}")
                if(NOT folder STREQUAL "app")
                    list(APPEND targets ${target})
                endif()
            endif()
        endforeach()
    endforeach()
    foreach(entry ${declared})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 folder)
        if(NOT folder IN_LIST layers)
            message(FATAL_ERROR "fd_subsystem in ${folder}: the unit has no line in cmake/layers.txt")
        endif()
    endforeach()
    set(header_text "// Generated by fd_write_subsystem_lists (cmake/FdTargets.cmake) from the fd_subsystem\n// declarations of the units' CMakeLists.txt: derived, never edited.\n")
    fd_write_if_changed(${out}/GameSubsystems.cpp
        "${header_text}#include \"app/root/GameSubsystems.h\"\n\n${includes}\nnamespace fd {\n\nstd::vector<Subsystem> GameSubsystems() {\n    return {\n${calls}    };\n}\n\n}  // namespace fd\n")
    target_sources(fd_app PRIVATE ${out}/GameSubsystems.cpp)
    target_link_libraries(fd_app PUBLIC ${targets})

    get_property(programs GLOBAL PROPERTY FD_TEST_PROGRAMS)
    foreach(program ${programs})
        get_property(entries GLOBAL PROPERTY FD_TEST_SUBSYSTEMS_${program})
        set(includes "")
        set(calls "")
        list(SORT entries)
        foreach(entry ${entries})
            string(REPLACE "|" ";" parts "${entry}")
            list(GET parts 0 header)
            list(GET parts 1 function)
            string(APPEND includes "#include \"${header}\"\n")
            string(APPEND calls "        ${function}(),\n")
        endforeach()
        fd_write_if_changed(${out}/${program}_subsystems.cpp
            "${header_text}#include \"support/TestTreeSubsystems.h\"\n\n${includes}\nnamespace fd::testing {\n\nstd::vector<Subsystem> TestTreeSubsystems() {\n    return {\n${calls}    };\n}\n\n}  // namespace fd::testing\n")
        target_sources(${program} PRIVATE ${out}/${program}_subsystems.cpp)
    endforeach()
endfunction()
