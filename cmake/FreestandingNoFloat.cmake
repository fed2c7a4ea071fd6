# Fails when a freestanding object (CODE) holds floating point: a call of a soft-float helper,
# which is what a float becomes under GCC's -mno-80387 and which no DOS program can link, or an
# x87 instruction (cmake/DosNoX87Check.cmake), which is what it becomes under clang, whose C++
# library does not compile without the coprocessor. The object goes, so that the next build
# compiles it again rather than passing it.
execute_process(COMMAND ${OBJDUMP} -t ${CODE} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${CODE})
  message(FATAL_ERROR "${OBJDUMP} could not read ${CODE}")
endif()
string(REGEX MATCHALL "\\*UND\\*[^\n]* __[a-z]*[sdxt]f[a-z]*[0-9]*\n" found "${symbols}")
if(found)
  file(REMOVE ${CODE})
  string(REGEX REPLACE "\\*UND\\*[^\n]* (__[a-z0-9]+)\n;?" " \\1" helpers "${found}")
  message(FATAL_ERROR "${CODE}: floating point, which the DOS programs cannot have:${helpers}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DCODE=${CODE}
                        -P ${CMAKE_CURRENT_LIST_DIR}/DosNoX87Check.cmake
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  file(REMOVE ${CODE})
  message(FATAL_ERROR "floating point, which the DOS programs cannot have: ${report}")
endif()
