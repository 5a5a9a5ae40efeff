# Runs the allocator check (FdCheckAllocator.cmake) on a built game twice: expecting the allocator
# the game was linked with, which must pass, and expecting the other one, which must be refused
# with the bindings that do not match (CTest test game_allocator).
# Usage: cmake -DFD_CHECK=<FdCheckAllocator.cmake> -DFD_GAME=<farrowdale> -DFD_ALLOCATOR=mimalloc|system
#              -P FdCheckAllocatorCases.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var FD_CHECK FD_GAME FD_ALLOCATOR)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

if(FD_ALLOCATOR STREQUAL "mimalloc")
    set(other system)
    set(refusal "malloc bound to libmimalloc")
else()
    set(other mimalloc)
    set(refusal "malloc bound to ")
endif()
set(failures "")
foreach(expect IN ITEMS ${FD_ALLOCATOR} ${other})
    execute_process(COMMAND ${CMAKE_COMMAND} -DFD_GAME=${FD_GAME} -DFD_EXPECT=${expect} -P ${FD_CHECK}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expect STREQUAL FD_ALLOCATOR)
        if(NOT result EQUAL 0)
            list(APPEND failures "expecting ${expect} (the game's own): refused\n${output}")
        endif()
    elseif(result EQUAL 0)
        list(APPEND failures "expecting ${expect}: passed, but the game allocates through ${FD_ALLOCATOR}\n${output}")
    elseif(NOT output MATCHES "${refusal}")
        list(APPEND failures "expecting ${expect}: refused without naming '${refusal}'\n${output}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${FD_GAME} allocates through ${FD_ALLOCATOR}, and the check refuses ${other}")
