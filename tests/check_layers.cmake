# Every #include "..." of the source folders follows the layers: game -> display -> toolkit ->
# platform, game -> engine, display -> engine, each folder itself (a host's files are platform).
# tools/, tests/ and dist/ may include anything; so may game/main.cpp, the window program that puts
# the layers together (with dist/'s window icon), which is no part of the game library. An include without a folder is the including
# file's own (or its build folder's: the generated access code).
#   cmake -DROOT=<source root> -P tests/check_layers.cmake
cmake_policy(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source root> -P check_layers.cmake")
endif()

set(may_platform platform)
set(may_engine engine)
set(may_toolkit toolkit platform)
set(may_display display toolkit platform engine)
set(may_game game display toolkit platform engine)

set(checked 0)
set(wrong "")
foreach(layer platform engine toolkit display game)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    if(file STREQUAL "game/main.cpp")
      continue()
    endif()
    foreach(line ${lines})
      math(EXPR checked "${checked} + 1")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      if(included MATCHES "^([^/]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST may_${layer})
          string(APPEND wrong "\n  ${file}: ${layer} may not include \"${included}\"")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# No include found means the folders were not found, not that all is well.
if(checked EQUAL 0)
  message(FATAL_ERROR "no includes found below ${ROOT}")
endif()
if(wrong)
  message(FATAL_ERROR "includes against the layers:${wrong}")
endif()
message(STATUS "${checked} includes follow the layers")
