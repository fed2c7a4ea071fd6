# The freestanding compile of the system code (cmake/Freestanding.cmake) refuses a float, which
# the DOS programs cannot have, and passes the same code in integers.
#   cmake -DCXX=c++ "-DFLAGS=<the freestanding flags>" -DOBJDUMP=objdump
#         -DCHECK=.../FreestandingNoFloat.cmake -DWORK=dir -P this
file(MAKE_DIRECTORY ${WORK})

function(check_source name code expect_failure)
  file(WRITE ${WORK}/${name}.cpp "#include \"pc/pc.h\"\n\nnamespace talv {\n\n${code}\n}  // namespace talv\n")
  execute_process(COMMAND ${CXX} ${FLAGS} -c ${WORK}/${name}.cpp -o ${WORK}/${name}.o
                  RESULT_VARIABLE built ERROR_VARIABLE compiler)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "${name}: could not compile:\n${compiler}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DCODE=${WORK}/${name}.o -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE report)
  # CMake wraps an error's lines at its own width, so a long path may put a line end anywhere.
  if(expect_failure AND (result EQUAL 0 OR NOT report MATCHES "floating[ \n]+point"))
    message(FATAL_ERROR "${name}: its float was not refused:\n${report}")
  endif()
  if(expect_failure AND EXISTS ${WORK}/${name}.o)
    message(FATAL_ERROR "${name}: the refused object stays, and would pass the next build")
  endif()
  if(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: refused, though it has no float:\n${report}")
  endif()
endfunction()

check_source(float_share "std::uint16_t Share(pc::Pc& pc, std::uint16_t part) {
  const float whole = pc.PeekWord(pc::FarPtr{0, 0});
  return static_cast<std::uint16_t>(part / whole * 100);
}" TRUE)
check_source(integer_share "std::uint16_t Share(pc::Pc& pc, std::uint16_t part) {
  const std::uint32_t whole = pc.PeekWord(pc::FarPtr{0, 0});
  return static_cast<std::uint16_t>(whole == 0 ? 0 : part * 100UL / whole);
}" FALSE)
