# The system code must also build as 16-bit freestanding DOS objects: no exceptions, no RTTI,
# no hosted library. Every build compiles it that way, so a hosted-only construct fails here.
#
# The system code is every library that a program is made of (cmake/Program.cmake).
get_property(TALV_FREESTANDING_LIBRARIES GLOBAL PROPERTY TALV_SYSTEM_LIBRARIES)
list(REMOVE_DUPLICATES TALV_FREESTANDING_LIBRARIES)
set(TALV_FREESTANDING_SOURCES ${CMAKE_SOURCE_DIR}/cmake/freestanding_headers.cpp)
set(TALV_FREESTANDING_DIRS "")
foreach(library ${TALV_FREESTANDING_LIBRARIES})
  talv_library_sources(${library} sources)
  list(APPEND TALV_FREESTANDING_SOURCES ${sources})
  get_target_property(dir ${library} SOURCE_DIR)
  list(APPEND TALV_FREESTANDING_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES TALV_FREESTANDING_DIRS)

# The include root of the freestanding compile holds the system code's directories and, of
# pc/, only its own headers: an include of pc/emulated, pc/sim or pc/term fails the build.
set(TALV_FREESTANDING_ROOT ${CMAKE_BINARY_DIR}/freestanding-include)
file(REMOVE_RECURSE ${TALV_FREESTANDING_ROOT})
file(MAKE_DIRECTORY ${TALV_FREESTANDING_ROOT}/pc)
foreach(dir ${TALV_FREESTANDING_DIRS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  file(CREATE_LINK ${dir} ${TALV_FREESTANDING_ROOT}/${rel} SYMBOLIC)
endforeach()
file(GLOB TALV_PC_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pc/*.h)
foreach(header ${TALV_PC_HEADERS})
  get_filename_component(name ${header} NAME)
  file(CREATE_LINK ${header} ${TALV_FREESTANDING_ROOT}/pc/${name} SYMBOLIC)
endforeach()

# The host compiler compiles it: clang has no -Wstack-usage, and holds the budget as a frame size.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(stack_budget -Wstack-usage=${TALV_STACK_BUDGET})
else()
  set(stack_budget -Wframe-larger-than=${TALV_STACK_BUDGET})
endif()
# The DOS programs' processor and, with GCC, no coprocessor (cmake/DosProgram.cmake); clang's
# build of the C++ library's headers needs the coprocessor's long double. A float becomes a call
# of a soft-float helper or x87 code, which the check after each compile refuses.
# GNU objdump: the x87 search reads 16-bit code, which llvm-objdump does not.
find_program(TALV_FREESTANDING_OBJDUMP NAMES objdump REQUIRED)
set(no_coprocessor "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(no_coprocessor -mno-80387)
endif()
set(TALV_FREESTANDING_FLAGS -std=c++20 -m16 -march=i386 ${no_coprocessor} -ffreestanding
    -fno-exceptions -fno-rtti -Os ${TALV_WARNINGS} ${stack_budget} -I${TALV_FREESTANDING_ROOT}
    -I${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/freestanding)
set(objects "")
foreach(source ${TALV_FREESTANDING_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
  string(REPLACE "/" "_" flat "${rel}")
  set(object ${CMAKE_BINARY_DIR}/freestanding/${flat}.o)
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_CXX_COMPILER} ${TALV_FREESTANDING_FLAGS} -MD -MF ${object}.d -c ${source}
            -o ${object}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TALV_FREESTANDING_OBJDUMP} -DCODE=${object}
            -P ${CMAKE_SOURCE_DIR}/cmake/FreestandingNoFloat.cmake
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/FreestandingNoFloat.cmake
            ${CMAKE_SOURCE_DIR}/cmake/DosNoX87Check.cmake
    DEPFILE ${object}.d
    COMMENT "16-bit freestanding ${rel}"
    VERBATIM)
  list(APPEND objects ${object})
endforeach()
add_custom_target(freestanding ALL DEPENDS ${objects})
