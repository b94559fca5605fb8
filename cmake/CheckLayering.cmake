# Fails when a source file under src/ includes a folder above its own in the layering below,
# which also rules out any cycle between folders. Run as the ctest test "layering":
#   cmake -DSOURCE_DIR=<repo> -P cmake/CheckLayering.cmake

# Lower may not include higher.
set(LAYERS platform shared art scenery sharing publisher rider population race replay menu scenes app)

# Edges allowed for now, as "from-folder/File.ext -> to-folder", each with the reason it is
# still there; the list only shrinks. Empty: no folder includes one above it.
set(KNOWN_EDGES)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayering: pass -DSOURCE_DIR=<repository root>")
endif()

file(GLOB_RECURSE FILES RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(FAULTS "")
set(SEEN_KNOWN "")
foreach(file ${FILES})
  string(REGEX MATCH "^[^/]+" from "${file}")
  list(FIND LAYERS "${from}" fromRank)
  if(fromRank EQUAL -1)
    continue()  # main.cpp: above everything
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*" "\\1" to "${line}")
    list(FIND LAYERS "${to}" toRank)
    if(toRank EQUAL -1 OR toRank LESS_EQUAL fromRank)
      continue()
    endif()
    set(edge "${file} -> ${to}")
    list(FIND KNOWN_EDGES "${edge}" known)
    if(known EQUAL -1)
      string(APPEND FAULTS "  src/${file}: ${from} may not include ${to} (${line})\n")
    else()
      list(APPEND SEEN_KNOWN "${edge}")
    endif()
  endforeach()
endforeach()

# A known edge that is gone is only reported, so the change that removes it is not held up.
foreach(edge ${KNOWN_EDGES})
  list(FIND SEEN_KNOWN "${edge}" seen)
  if(seen EQUAL -1)
    message(WARNING "'${edge}' no longer exists: take it off KNOWN_EDGES")
  endif()
endforeach()

if(FAULTS)
  list(JOIN LAYERS " < " order)
  message(FATAL_ERROR "Includes against the layering (${order}; lower may not include "
    "higher):\n${FAULTS}")
endif()
list(LENGTH FILES count)
message(STATUS "layering holds across ${count} files")
