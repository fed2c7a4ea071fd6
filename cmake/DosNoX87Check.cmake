# Fails when the code of a DOS program (CODE: its ELF file, or an object) holds an x87
# instruction: on a machine without a coprocessor it would do nothing. Every x87 mnemonic, and
# no other, begins with f (fwait included); the code is 16-bit, hence i8086.
execute_process(COMMAND ${OBJDUMP} -d -m i8086 --no-show-raw-insn ${CODE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${CODE}")
endif()
string(REGEX MATCHALL "\n *[0-9a-f]+:\t+f[a-z0-9]*[^\n]*" found "${listing}")
if(found)
  list(LENGTH found count)
  string(REPLACE ";" "" lines "${found}")
  message(FATAL_ERROR "${CODE}: ${count} x87 instructions, which need a coprocessor:${lines}")
endif()
