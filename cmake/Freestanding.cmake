# The system code must also build as 16-bit freestanding DOS objects: no exceptions, no RTTI,
# no hosted library. Every build compiles it that way, so a hosted-only construct fails here.
file(GLOB TALV_FREESTANDING_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/runtime/*.cpp ${CMAKE_SOURCE_DIR}/common/*.cpp ${CMAKE_SOURCE_DIR}/lock/*.cpp
     ${CMAKE_SOURCE_DIR}/companions/*.cpp ${CMAKE_SOURCE_DIR}/kit/*.cpp
     ${CMAKE_SOURCE_DIR}/title/*.cpp
     ${CMAKE_SOURCE_DIR}/cmake/freestanding_headers.cpp)
list(FILTER TALV_FREESTANDING_SOURCES EXCLUDE REGEX "${TALV_HOST_MAIN_REGEX}")
list(FILTER TALV_FREESTANDING_SOURCES EXCLUDE REGEX "${TALV_DOS_MAIN_REGEX}")

# The include root of the freestanding compile holds the system code's directories and, of
# pc/, only its own headers: an include of pc/host, pc/sim or pc/term fails the build.
set(TALV_FREESTANDING_ROOT ${CMAKE_BINARY_DIR}/freestanding-include)
file(REMOVE_RECURSE ${TALV_FREESTANDING_ROOT})
file(MAKE_DIRECTORY ${TALV_FREESTANDING_ROOT}/pc)
foreach(dir runtime common lock companions kit title)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${TALV_FREESTANDING_ROOT}/${dir} SYMBOLIC)
  endif()
endforeach()
file(GLOB TALV_PC_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pc/*.h)
foreach(header ${TALV_PC_HEADERS})
  get_filename_component(name ${header} NAME)
  file(CREATE_LINK ${header} ${TALV_FREESTANDING_ROOT}/pc/${name} SYMBOLIC)
endforeach()

set(TALV_FREESTANDING_FLAGS -std=c++20 -m16 -ffreestanding -fno-exceptions -fno-rtti -Os
    -Wall -Wextra -Wshadow -Wstack-usage=${TALV_STACK_BUDGET} -I${TALV_FREESTANDING_ROOT}
    -I${CMAKE_BINARY_DIR}/generated)
if(TALV_WERROR)
  list(APPEND TALV_FREESTANDING_FLAGS -Werror)
endif()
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
