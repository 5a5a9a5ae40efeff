# Runs the layer check (FdCheckLayers.cmake) on small trees, each a clean tree with one change,
# and fails unless each change is passed or refused as its row says (CTest test layer_graph_cases).
# Usage: cmake -DFD_CHECK=<FdCheckLayers.cmake> -DFD_WORK_DIR=<folder> -P FdCheckLayersCases.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var FD_CHECK FD_WORK_DIR)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

# The clean tree: the platform, the vocabulary, the contracts and two units, "low" below "high".
# Each unit includes its own files (private ones too), the units below it and the contracts;
# a header of a third-party library in angle brackets is not a unit's.
set(clean_layers "platform\nvocabulary\ncontracts\nlow\nhigh\n")
set(clean_deps
    "platform/engine fd_platform_engine\nvocabulary fd_vocabulary fd_platform_engine\ncontracts fd_contracts fd_vocabulary\nlow fd_low fd_vocabulary\nhigh fd_high fd_low\n")
set(clean_files
    "platform/engine/Engine.h|#include <vector>"
    "vocabulary/Id.h|#include \"platform/engine/Engine.h\""
    "contracts/high/IHigh.h|#include \"vocabulary/Id.h\""
    "low/Low.h|#include <nlohmann/json.hpp>\n#include \"contracts/high/IHigh.h\""
    "low/internal/Secret.h|#include \"vocabulary/Id.h\""
    "low/Low.cpp|#include \"low/Low.h\"\n#include \"low/internal/Secret.h\"\n#include <vocabulary/Id.h>"
    "high/High.h|#include \"low/Low.h\"\n#include \"contracts/high/IHigh.h\""
    "high/High.cpp|#include \"high/High.h\"\n#include <low/Low.h>")

# One row a case: name | extra file ("path|content", or "-") | extra graph lines | expected
# ("pass" or the text the refusal must hold).
set(cases
    "clean|-||none (the include graph has no cycle)"
    "upwards, quoted|low/Up.cpp|#include \"high/High.h\"||but low is below high"
    "upwards, in angle brackets|low/Up.cpp|#include <high/High.h>||but low is below high"
    "platform into game code|platform/engine/Bad.cpp|#include \"low/Low.h\"||platform/ includes no game code"
    "platform into the vocabulary, in angle brackets|platform/engine/Bad.h|#include <vocabulary/Id.h>||platform/ includes no game code"
    "a contract that includes a unit|contracts/high/IBad.h|#include \"high/High.h\"||but contracts is below high"
    "another unit's private header|high/Peek.cpp|#include \"low/internal/Secret.h\"||a private header of low"
    "a cycle between two units|low/Up.cpp|#include \"high/High.h\"|allow low/Up.cpp high/High.h a reason|include cycle: the units high low"
    "a cycle the graph lists|low/Up.cpp|#include \"high/High.h\"|allow low/Up.cpp high/High.h a reason\ncomponent low high|Strongly connected components of more than one unit: high low"
    "a listed cycle that is gone|-|component low high|is no longer a component"
    "an allow line that matches nothing|-|allow low/Low.cpp high/High.h a reason|matches no include upwards"
    "game code that includes the renderer|high/Screen.cpp|#include \"platform/render/DrawList.h\"||only the game executable's entry point")

set(failures "")
set(index 0)
foreach(row ${cases})
    # Rows hold "|" as separator; a file row has two parts (path and content).
    string(REPLACE "|" ";" fields "${row}")
    list(LENGTH fields count)
    list(GET fields 0 name)
    list(GET fields 1 extra_path)
    if(extra_path STREQUAL "-")
        set(extra_content "")
        list(GET fields 2 extra_layers)
        list(GET fields 3 expected)
    else()
        list(GET fields 2 extra_content)
        list(GET fields 3 extra_layers)
        list(GET fields 4 expected)
    endif()
    math(EXPR index "${index} + 1")
    set(root ${FD_WORK_DIR}/case${index})
    file(REMOVE_RECURSE ${root})
    foreach(entry ${clean_files})
        string(FIND "${entry}" "|" bar)
        string(SUBSTRING "${entry}" 0 ${bar} path)
        math(EXPR after "${bar} + 1")
        string(SUBSTRING "${entry}" ${after} -1 content)
        string(REPLACE "\\n" "\n" content "${content}")
        file(WRITE ${root}/src/${path} "${content}\n")
    endforeach()
    if(NOT extra_path STREQUAL "-")
        string(REPLACE "\\n" "\n" extra_content "${extra_content}")
        file(WRITE ${root}/src/${extra_path} "${extra_content}\n")
    endif()
    string(REPLACE "\\n" "\n" extra_layers "${extra_layers}")
    file(WRITE ${root}/layers.txt "${clean_layers}${extra_layers}\n")
    file(WRITE ${root}/deps.txt "${clean_deps}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DFD_SOURCE_ROOT=${root}/src -DFD_LAYERS_FILE=${root}/layers.txt
                -DFD_UNIT_DEPS_FILE=${root}/deps.txt -P ${FD_CHECK}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${out} ${err}")
    string(FIND "${text}" "${expected}" at)
    set(should_pass FALSE)
    if(name STREQUAL "clean" OR name STREQUAL "a cycle the graph lists")
        set(should_pass TRUE)
    endif()
    if(should_pass AND NOT result EQUAL 0)
        list(APPEND failures "${name}: refused, but should pass:\n${text}")
    elseif(NOT should_pass AND result EQUAL 0)
        list(APPEND failures "${name}: passed, but should be refused with \"${expected}\"")
    elseif(at EQUAL -1)
        list(APPEND failures "${name}: the output lacks \"${expected}\":\n${text}")
    else()
        message(STATUS "${name}: as expected")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
