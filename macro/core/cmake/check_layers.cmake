# Fails when a source of an engine folder includes a header of a folder it does
# not depend on.
#
#   cmake -DSOURCE_DIR=<src> -DLAYERS_FILE=<file> -P check_layers.cmake
#
# LAYERS_FILE sets `folders` (every folder of SOURCE_DIR), `deps_<folder>`
# (the folders each may include) and `exceptions` ("folder>header" pairs that
# are allowed all the same).
cmake_minimum_required(VERSION 3.20)
include(${LAYERS_FILE})

set(problems "")
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND NOT entry IN_LIST folders)
    list(APPEND problems "${entry}/ is not a declared folder")
  endif()
endforeach()
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*)
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "\"(([^\"/]+)/[^\"]+)\"")
        continue()
      endif()
      set(header ${CMAKE_MATCH_1})
      set(target ${CMAKE_MATCH_2})
      if(target STREQUAL folder OR NOT target IN_LIST folders OR target IN_LIST deps_${folder}
         OR "${folder}>${header}" IN_LIST exceptions)
        continue()
      endif()
      list(APPEND problems "${file} includes ${header}, but ${folder}/ does not depend on ${target}/")
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes against the engine's layers (declared in macro/core/CMakeLists.txt):\n  ${text}")
endif()
