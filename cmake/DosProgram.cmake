# DOS programs: freestanding sources compiled with g++ -m16 for a 386 or later, linked with our
# start-up code and runtime (pc/dos) into an MZ executable. The host compiler may be clang;
# this toolchain is always g++ (its -m16 code and .code16gcc assembly are what pc/dos is
# written for), which every build has through g++-multilib.
#
#   talv_dos_program(NAME TICKS SOURCES a.cpp b.cpp [STACK_SIZE 8192])
#
# builds ${TALV_DOS_DIR}/TICKS.EXE (target dos_TICKS, part of ALL) and writes its sizes to
# TICKS.size beside it.

find_program(TALV_DOS_CXX NAMES g++ REQUIRED)
find_program(TALV_DOS_OBJCOPY NAMES objcopy REQUIRED)
find_program(TALV_DOS_OBJDUMP NAMES objdump REQUIRED)
set(TALV_DOS_DIR ${CMAKE_BINARY_DIR}/dos)
set(TALV_DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/pc/dos/dos_exe.ld)
set(TALV_DOS_DEFAULT_STACK 8192)
# No function of a DOS program may take more of its stack than the system code's budget.
set(TALV_DOS_FRAME_LIMIT ${TALV_STACK_BUDGET})

# No coprocessor: a 386SX or 486SX has none, and there every x87 instruction does nothing.
# With -mno-80387 a float or a double becomes a call of a soft-float helper, which our runtime
# does not have, so it fails the link; and each program's code is searched for x87 instructions
# that inline assembly could bring in (cmake/DosNoX87Check.cmake).
set(TALV_DOS_FLAGS -std=c++20 -m16 -march=i386 -mno-80387 -ffreestanding -fno-exceptions
    -fno-rtti -fno-pie -fno-stack-protector -fno-asynchronous-unwind-tables -Os
    -ffunction-sections -fdata-sections ${TALV_WARNINGS} -Wstack-usage=${TALV_DOS_FRAME_LIMIT}
    -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated)

# One object of a DOS program: OUTPUT_VAR gets its path.
function(_talv_dos_object source object_dir output_var)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
  string(REPLACE "/" "_" flat "${rel}")
  set(object ${object_dir}/${flat}.o)
  set(extra "")
  if(rel STREQUAL "pc/dos/compiler_runtime.cpp")
    # Loops that copy or fill would otherwise become calls to the routines they implement.
    set(extra -fno-tree-loop-distribute-patterns)
  endif()
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${TALV_DOS_CXX} ${TALV_DOS_FLAGS} ${extra} -MD -MF ${object}.d -c ${source}
            -o ${object}
    # The flags are in this file: a change of them builds the objects again.
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/DosProgram.cmake
    DEPFILE ${object}.d
    COMMENT "DOS ${rel}"
    VERBATIM)
  set(${output_var} ${object} PARENT_SCOPE)
endfunction()

# The start-up code and runtime that every program links. Each program's directory builds its
# own copy: a custom command's output serves only targets of the directory that defines it.
set(TALV_DOS_RUNTIME_SOURCES startup.S interrupt_hooks.cpp compiler_runtime.cpp cxx_runtime.cpp)
list(TRANSFORM TALV_DOS_RUNTIME_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/pc/dos/)

function(talv_dos_program)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;STACK_SIZE" "SOURCES")
  if(NOT arg_NAME MATCHES "^[A-Z0-9_]+$" OR arg_NAME MATCHES "^.........")
    message(FATAL_ERROR "talv_dos_program: NAME must be a DOS name of up to 8 capitals or digits")
  endif()
  if(NOT arg_STACK_SIZE)
    set(arg_STACK_SIZE ${TALV_DOS_DEFAULT_STACK})
  endif()
  set(object_dir ${TALV_DOS_DIR}/${arg_NAME})
  file(MAKE_DIRECTORY ${object_dir})
  set(objects "")
  foreach(source ${TALV_DOS_RUNTIME_SOURCES} ${arg_SOURCES})
    get_filename_component(source ${source} ABSOLUTE)
    _talv_dos_object(${source} ${object_dir} object)
    list(APPEND objects ${object})
  endforeach()

  set(elf ${object_dir}/${arg_NAME}.elf)
  set(exe ${TALV_DOS_DIR}/${arg_NAME}.EXE)
  add_custom_command(
    OUTPUT ${exe} ${TALV_DOS_DIR}/${arg_NAME}.size
    COMMAND ${TALV_DOS_CXX} -m16 -nostdlib -static -no-pie -Wl,--gc-sections
            -Wl,--build-id=none -Wl,--no-warn-rwx-segments -Wl,-T,${TALV_DOS_LINKER_SCRIPT}
            -Wl,--defsym=__stack_size=${arg_STACK_SIZE} -Wl,-Map=${object_dir}/${arg_NAME}.map
            ${objects} -o ${elf}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TALV_DOS_OBJDUMP} -DCODE=${elf}
            -P ${CMAKE_SOURCE_DIR}/cmake/DosNoX87Check.cmake
    COMMAND ${TALV_DOS_OBJCOPY} -O binary ${elf} ${exe}
    COMMAND ${CMAKE_COMMAND} -DEXE=${exe} -DSIZE_FILE=${TALV_DOS_DIR}/${arg_NAME}.size
            -P ${CMAKE_SOURCE_DIR}/cmake/DosProgramSize.cmake
    DEPENDS ${objects} ${TALV_DOS_LINKER_SCRIPT} ${CMAKE_SOURCE_DIR}/cmake/DosProgramSize.cmake
            ${CMAKE_SOURCE_DIR}/cmake/DosNoX87Check.cmake
    COMMENT "DOS program ${arg_NAME}.EXE"
    VERBATIM)
  add_custom_target(dos_${arg_NAME} ALL DEPENDS ${exe})
endfunction()

# A .COM program of the tests in 8086 assembly (SOURCE, relative to the calling directory), for
# what our 386 code cannot do or should not be trusted to: ${TALV_DOS_DIR}/NAME.COM, target
# dos_NAME. Its code starts at offset 100h of the PSP's segment; it may include our headers.
#
#   talv_dos_com_program(NAME CLOCK86 SOURCE dosboxx/programs/clock86.S)
function(talv_dos_com_program)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;SOURCE" "")
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${arg_SOURCE})
  set(object ${TALV_DOS_DIR}/${arg_NAME}.o)
  set(com ${TALV_DOS_DIR}/${arg_NAME}.COM)
  add_custom_command(
    OUTPUT ${com}
    COMMAND ${TALV_DOS_CXX} -m32 -I${CMAKE_SOURCE_DIR} -MD -MF ${object}.d -c ${source}
            -o ${object}
    COMMAND ${TALV_DOS_CXX} -m32 -nostdlib -static -no-pie -Wl,-Ttext=0x100
            -Wl,--oformat=binary -Wl,-e,_start -Wl,--build-id=none -o ${com} ${object}
    DEPENDS ${source}
    DEPFILE ${object}.d
    COMMENT "DOS ${arg_NAME}.COM (8086 code)"
    VERBATIM)
  add_custom_target(dos_${arg_NAME} ALL DEPENDS ${com})
endfunction()
