cmake_minimum_required(VERSION 3.25)
# The include.txt of a bundle as the build reads it: the good file lists its parts in order,
# and each faulty line stops the configuration naming the file and the line.
#   cmake -DMODULE=cmake/AssetParts.cmake -DWORK=<scratch folder> -P IncludeFileTest.cmake
include(${MODULE})

if(DEFINED BUNDLE)  # one reading, in a process of its own (a fatal error ends the process)
  hw_bundle_parts(${BUNDLE} ${WORK}/assets-src parts)
  message(STATUS "parts=${parts}")
  return()
endif()

set(root ${WORK}/assets-src)
file(REMOVE_RECURSE ${WORK})
foreach(part parts/traps parts/drops parts/monsters/Blob)
  file(MAKE_DIRECTORY ${root}/${part}/art)
endforeach()
file(MAKE_DIRECTORY ${root}/parts/empty)

function(read_include text expect_ok expect)
  file(WRITE ${root}/maps/map1/spring/include.txt "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMODULE=${MODULE} -DWORK=${WORK} -DBUNDLE=${root}/maps/map1/spring
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " said "${out}${err}")
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "'${text}' was refused: ${said}")
  elseif(NOT expect_ok AND result EQUAL 0)
    message(FATAL_ERROR "'${text}' was accepted: ${said}")
  endif()
  string(FIND "${said}" "${expect}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "reading '${text}' did not say '${expect}': ${said}")
  endif()
endfunction()

read_include("# traps first\nparts/traps\n\n  parts/drops/  \nparts/monsters/Blob\n" TRUE
  "parts=${root}/parts/traps;${root}/parts/drops;${root}/parts/monsters/Blob")
read_include("" TRUE "parts=")
read_include("parts/missing\n" FALSE "include.txt: 'parts/missing'")
read_include("parts/empty\n" FALSE "is not a part")
read_include("../outside\n" FALSE "is not a folder path below")
read_include("parts/./traps\n" FALSE "is not a folder path below")
read_include("/etc\n" FALSE "is not a folder path below")
read_include("parts/traps\nparts/traps/\n" FALSE "included twice")
message(STATUS "include.txt readings as expected")
