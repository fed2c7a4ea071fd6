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
set(TALV_FREESTANDING_FLAGS -std=c++20 -m16 -ffreestanding -fno-exceptions -fno-rtti -Os
    ${TALV_WARNINGS} ${stack_budget} -I${TALV_FREESTANDING_ROOT} -I${CMAKE_BINARY_DIR}/generated)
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
    DEPENDS ${source}
    DEPFILE ${object}.d
    COMMENT "16-bit freestanding ${rel}"
    VERBATIM)
  list(APPEND objects ${object})
endforeach()
add_custom_target(freestanding ALL DEPENDS ${objects})
