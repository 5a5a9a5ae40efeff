# Checks which allocator a built game allocates through, from the dynamic loader's own trace of a
# start that ends at the top of main (--exit-at-main) with every symbol bound at load
# (LD_BIND_NOW), so the trace lists each name each loaded object refers to and where it was found.
# The allocator's names are the C functions (malloc, free, calloc, realloc, the aligned forms,
# malloc_usable_size) and the C++ runtime's operator new and delete in all their forms.
#   FD_EXPECT=mimalloc  every such binding, from every object (the game, libc, the C++ runtime,
#                       libcrypto and the rest), ends in libmimalloc, and the game, libc, the shared
#                       C++ runtime and libcrypto each bind malloc and free there: memory one of them
#                       allocates (strdup, getline and realpath inside libc, a string of the
#                       runtime) is then never handed to an allocator that did not make it.
#   FD_EXPECT=system    no binding ends in libmimalloc.
# The release build runs it after linking the game with mimalloc, so such a link that would mix
# two allocators fails; the test presets run it as a test (tests/app/CMakeLists.txt).
# Usage: cmake -DFD_GAME=<farrowdale> -DFD_EXPECT=mimalloc|system -P FdCheckAllocator.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var FD_GAME FD_EXPECT)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()
if(NOT FD_EXPECT MATCHES "^(mimalloc|system)$")
    message(FATAL_ERROR "FD_EXPECT must be mimalloc or system, not '${FD_EXPECT}'")
endif()

set(names_pattern "malloc|free|calloc|realloc|reallocarray|posix_memalign|aligned_alloc|memalign|valloc|pvalloc|malloc_usable_size|_Zn[wa]m[A-Za-z0-9_]*|_Zd[la]Pv[A-Za-z0-9_]*")
set(line_pattern "binding file ([^ ]+) \\[[0-9]+\\] to ([^ ]+) \\[[0-9]+\\]: normal symbol `(${names_pattern})'")
# The trace (stderr) of a test build's game runs to a hundred megabytes: only its lines of the
# allocator's names are kept. The game's own output is dropped; a failed start shows in its status.
execute_process(COMMAND sh -c "LD_BIND_NOW=1 LD_DEBUG=bindings \"$1\" --exit-at-main 2>&1 >/dev/null" sh ${FD_GAME}
                COMMAND grep -E "${line_pattern}"
                RESULTS_VARIABLE run_results OUTPUT_VARIABLE trace ERROR_VARIABLE run_errors)
list(GET run_results 0 run_result)
if(NOT run_result EQUAL 0)
    message(FATAL_ERROR "${FD_GAME} --exit-at-main failed (${run_result}) ${run_errors}")
endif()

set(bindings 0)
set(wrong "")
set(bound_to_mimalloc "")
string(REPLACE ";" "," trace "${trace}")
string(REPLACE "\n" ";" lines "${trace}")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "${line_pattern}")
        continue()
    endif()
    set(from "${CMAKE_MATCH_1}")
    set(to "${CMAKE_MATCH_2}")
    set(name "${CMAKE_MATCH_3}")
    math(EXPR bindings "${bindings} + 1")
    get_filename_component(from_name "${from}" NAME)
    get_filename_component(to_name "${to}" NAME)
    if(to_name MATCHES "^libmimalloc")
        list(APPEND bound_to_mimalloc "${from_name}:${name}")
        if(FD_EXPECT STREQUAL "system")
            list(APPEND wrong "${from_name}: ${name} bound to ${to_name}")
        endif()
    elseif(FD_EXPECT STREQUAL "mimalloc")
        list(APPEND wrong "${from_name}: ${name} bound to ${to_name}")
    endif()
endforeach()
if(bindings EQUAL 0)
    message(FATAL_ERROR "the trace of ${FD_GAME} shows no binding of an allocator's name")
endif()
if(FD_EXPECT STREQUAL "mimalloc")
    get_filename_component(game_name "${FD_GAME}" NAME)
    foreach(object IN ITEMS ${game_name} libc.so.6 libstdc++.so.6 libcrypto.so.3)
        foreach(name IN ITEMS malloc free)
            if(NOT "${object}:${name}" IN_LIST bound_to_mimalloc)
                list(APPEND wrong "${object}: binds no ${name} to libmimalloc")
            endif()
        endforeach()
    endforeach()
endif()
if(wrong)
    list(REMOVE_DUPLICATES wrong)
    list(LENGTH wrong count)
    list(SUBLIST wrong 0 20 shown)
    list(JOIN shown "\n  " shown)
    message(FATAL_ERROR "${FD_GAME} is linked to allocate through ${FD_EXPECT}, but ${count} of its "
                        "objects' allocator names are bound elsewhere:\n  ${shown}")
endif()
list(LENGTH bound_to_mimalloc to_mimalloc)
message(STATUS "${FD_GAME}: ${bindings} bindings of allocator names, ${to_mimalloc} of them to libmimalloc")
