# The build's search for x87 instructions (cmake/DosNoX87Check.cmake) finds the coprocessor
# probe that a DOS program might carry in inline assembly, and passes code whose opcodes begin
# with the same F0h-FFh bytes but which is no x87 code.
#   cmake -DCXX=g++ -DOBJDUMP=objdump -DCHECK=.../DosNoX87Check.cmake -DWORK=dir -P this
file(MAKE_DIRECTORY ${WORK})

function(check_code name code expect_failure)
  file(WRITE ${WORK}/${name}.S ".code16gcc\n.text\n${code}\n")
  execute_process(COMMAND ${CXX} -m16 -c ${WORK}/${name}.S -o ${WORK}/${name}.o
                  RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "${name}: could not assemble")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DCODE=${WORK}/${name}.o -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE report)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "${name}: its x87 instructions were not found")
  endif()
  if(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: refused, though it has no x87 instruction:\n${report}")
  endif()
  set(report "${report}" PARENT_SCOPE)
endfunction()

check_code(probe "movw $0x5A5A, %ax\nfninit\nfnstsw %ax\nfld1\nfwait\nret\n" TRUE)
foreach(mnemonic fninit fnstsw fwait fld1)
  if(NOT report MATCHES "${mnemonic}")
    message(FATAL_ERROR "probe: the report does not name ${mnemonic}:\n${report}")
  endif()
endforeach()
check_code(plain "cli\nsti\ncld\nstd\nrep stosb\ntestb $0x20, %cl\nincw %bx\nlock incw (%si)\nhlt\n"
           FALSE)
