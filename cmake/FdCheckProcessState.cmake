# Checks that game code keeps no process-wide mutable state and looks nothing up globally (run by
# CTest as process_state). In every .h and .cpp of src/ outside src/platform/ it fails on:
#   - a static variable that is not const or constexpr (namespace, class or function scope),
#   - a thread_local variable,
#   - a mutable variable at namespace scope (a line at column 0 that declares one),
#   - a call or declaration of a global lookup: <Name>::Current() or Context::CurrentInjectionBinder().
# State lives in what owns it (a service of the context, the process's state) and is reached by
# injection. A finding that cannot be mended at once is listed in the allow file as
# "allow <file> <name> <reason>", where <name> is the variable or "<Class>::Current"; an entry that
# matches nothing fails, so it goes with the fix.
# Usage: cmake -DFD_SOURCE_ROOT=<src> -DFD_ALLOW_FILE=<process-state.txt> -P FdCheckProcessState.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var FD_SOURCE_ROOT FD_ALLOW_FILE)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

set(violations "")
set(allows "")
file(STRINGS ${FD_ALLOW_FILE} allow_lines)
foreach(line ${allow_lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(line MATCHES "^allow[ \t]+([^ \t]+)[ \t]+([^ \t]+)[ \t]+[^ \t]")
        list(APPEND allows "${CMAKE_MATCH_1}>${CMAKE_MATCH_2}")
    else()
        list(APPEND violations "process-state.txt: \"${line}\" needs a file, a name and a reason")
    endif()
endforeach()
set(used_allows "")

# One finding: allowed when listed, else a violation.
macro(fd_finding file name what)
    list(FIND allows "${file}>${name}" allowed)
    if(allowed EQUAL -1)
        list(APPEND violations "${file}: ${what} ${name}")
    else()
        list(APPEND used_allows "${file}>${name}")
    endif()
endmacro()

set(id "[A-Za-z_][A-Za-z0-9_]*")
file(GLOB_RECURSE files RELATIVE ${FD_SOURCE_ROOT} ${FD_SOURCE_ROOT}/*.h ${FD_SOURCE_ROOT}/*.cpp)
list(FILTER files EXCLUDE REGEX "^platform/")
foreach(file ${files})
    file(READ ${FD_SOURCE_ROOT}/${file} text)
    if(NOT text MATCHES "static|thread_local|Current|\n[A-Za-z_]")
        continue()
    endif()
    # One list entry a line: list separators and brackets of the text are escaped first, and
    # comments and string literals are dropped, so that words in them count for nothing.
    string(REPLACE ";" "<sc>" text "${text}")
    string(REPLACE "[" "<lb>" text "${text}")
    string(REPLACE "]" "<rb>" text "${text}")
    string(REGEX REPLACE "\\\\\"" "" text "${text}")
    string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "\n" ";" lines "${text}")
    foreach(line IN LISTS lines)
        set(kind "")
        if(line MATCHES "(^|[^A-Za-z0-9_])thread_local[^A-Za-z0-9_]")
            set(kind "thread_local variable")
        elseif(line MATCHES "(^|[^A-Za-z0-9_])static[ \t]"
               AND NOT line MATCHES "(^|[^A-Za-z0-9_])static[ \t]+(inline[ \t]+)?(const|constexpr)[^A-Za-z0-9_]")
            set(kind "mutable static")
        elseif(line MATCHES "^(<lb><lb>[^<]*<rb><rb>[ \t]*)?[A-Za-z_]"
               AND line MATCHES "<sc>$"
               AND NOT line MATCHES "^(<lb><lb>[^<]*<rb><rb>[ \t]*)?(const|constexpr|static|using|typedef|extern|return|friend|namespace|class|struct|enum|template|inline|public|private|protected|case|default|goto|throw|delete|if|for|while|do|switch|else)[^A-Za-z0-9_]")
            set(kind "mutable variable at namespace scope")
        endif()
        if(kind)
            # The declaration before its initializer, with template arguments dropped: a
            # variable has no parenthesis there and ends in its name.
            string(REGEX REPLACE "(=|{|<sc>).*" "" head "${line}")
            string(REGEX REPLACE "<lb><lb>.*<rb><rb>" "" head "${head}")
            foreach(pass RANGE 3)
                string(REGEX REPLACE "<[^<>]*>" "" head "${head}")
            endforeach()
            string(STRIP "${head}" head)
            if(NOT head MATCHES "[()]" AND NOT head MATCHES "(^|[^A-Za-z0-9_])const[ \t]+[A-Za-z_][A-Za-z0-9_]*$"
               AND head MATCHES "[A-Za-z0-9_>*& \t][ \t*&]+(${id})$")
                fd_finding("${file}" "${CMAKE_MATCH_1}" "${kind}")
            endif()
        endif()
        if(line MATCHES "(${id})::(Current|CurrentInjectionBinder)[ \t]*\\(")
            fd_finding("${file}" "${CMAKE_MATCH_1}::Current" "global lookup")
        elseif(line MATCHES "static[^=(]*[ *&](Current|CurrentInjectionBinder)[ \t]*\\(")
            get_filename_component(owner "${file}" NAME_WE)
            fd_finding("${file}" "${owner}::Current" "global lookup declared")
        endif()
    endforeach()
endforeach()

foreach(entry ${allows})
    list(FIND used_allows "${entry}" used)
    if(used EQUAL -1)
        string(REPLACE ">" " " shown "${entry}")
        list(APPEND violations "process-state.txt: \"allow ${shown}\" matches nothing any more, so it goes")
    endif()
endforeach()

if(violations)
    list(REMOVE_DUPLICATES violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Process state rule broken (see cmake/process-state.txt):\n${text}")
endif()
list(LENGTH files file_count)
list(LENGTH allows allow_count)
message(STATUS "No process-wide mutable state or global lookup outside platform/ in ${file_count} files beyond the ${allow_count} listed")
