# A program of the system: its entry function in <name>.cpp, compiled into a library of system
# code, and two mains beside it that run the entry on a machine.
#
#   talv_program(talvgate LIBRARY talv_talvgate)
#
# called in talvgate/, makes
#   - talvgate: TALVGATE.EXE on the terminal PC, from talvgate/main_talvgate_terminal.cpp,
#     installed;
#   - dos_TALVGATE: build/dos/TALVGATE.EXE, from talvgate/main_talvgate_dos.cpp, the DOS PC and
#     the sources of talv_talvgate and of every library that it links, installed as the "dos"
#     component (which a plain install leaves out: cmake --install build --component dos
#     --prefix DIR);
#   - those libraries' sources part of the freestanding check (cmake/Freestanding.cmake).

# The mains are host or DOS code: every other source of a program's directory is system code.
set(TALV_MAIN_REGEX "/main_[a-z0-9]+_(terminal|dos)\\.cpp$")

# The sources of a library: the .cpp files of the current directory, or of the subdirectories
# named, the mains of a program left out (every other source of a program's directory is system
# code). Every library of ours gathers its sources so.
#
#   talv_sources(TALV_KIT_SOURCES)
#   talv_sources(PC_TERM_SOURCES term term/keys term/terminal term/process)
function(talv_sources output_var)
  set(dirs ${ARGN})
  if(NOT dirs)
    set(dirs .)
  endif()
  set(sources "")
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "${TALV_MAIN_REGEX}")
  set(${output_var} ${sources} PARENT_SCOPE)
endfunction()

# The DOS programs measure how deep their stacks go: TALVSET, the deepest, about 7.3 KB (its
# read-back of the new password file under the whole program), so 12 KB leave it more than a
# third for interrupts and paths that no test takes.
set(TALV_DOS_SYSTEM_STACK 12288)

# LIBRARY and every library that it links, however indirectly, first to last.
function(_talv_system_libraries library output_var)
  set(found ${library})
  set(pending ${library})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      if(NOT TARGET ${link})
        message(FATAL_ERROR "${library} links ${link}: the system code links only its own libraries")
      endif()
      if(NOT link IN_LIST found)
        list(APPEND found ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${output_var} ${found} PARENT_SCOPE)
endfunction()

# The absolute paths of a library's sources.
function(talv_library_sources library output_var)
  get_target_property(sources ${library} SOURCES)
  get_target_property(dir ${library} SOURCE_DIR)
  set(paths "")
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
    list(APPEND paths ${source})
  endforeach()
  set(${output_var} ${paths} PARENT_SCOPE)
endfunction()

#
#   talv_program(talvboot LIBRARY talv_talvboot DOS_ONLY DOS_SOURCES resident_dos.S)
#
# makes only the DOS program, with DOS code of its own beside its main; PICTURES links the
# terminal PC's pictures into a program that shows them (its main gives them to its machine).
function(talv_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DOS_ONLY;PICTURES" "LIBRARY" "DOS_SOURCES")
  string(TOUPPER ${name} dos_name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  if(NOT arg_DOS_ONLY)
    add_executable(${name} ${dir}/main_${name}_terminal.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARY} pc_term)
    if(arg_PICTURES)
      target_link_libraries(${name} PRIVATE pc_term_pictures)
    endif()
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${dos_name}.EXE)
    target_link_options(${name} PRIVATE -Wl,--gc-sections)
    # The C++ runtime inside the program: a lock waits for hours, and the shared library with
    # libm under it kept 1.6 MB resident of which the program uses a few pages. The sanitizers'
    # runtimes want the shared one.
    if(NOT TALV_SANITIZE AND NOT TALV_FUZZ)
      target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    talv_warnings(${name})
    install(TARGETS ${name} RUNTIME DESTINATION .)
    set_property(GLOBAL APPEND PROPERTY TALV_INSTALLED_TARGETS ${name})
  endif()

  _talv_system_libraries(${arg_LIBRARY} libraries)
  set_property(GLOBAL APPEND PROPERTY TALV_SYSTEM_LIBRARIES ${libraries})

  if(TALV_DOS_PROGRAMS)
    set(sources ${dir}/main_${name}_dos.cpp ${CMAKE_SOURCE_DIR}/pc/dos/dos_pc.cpp)
    foreach(source ${arg_DOS_SOURCES})
      list(APPEND sources ${dir}/${source})
    endforeach()
    foreach(library ${libraries})
      talv_library_sources(${library} library_sources)
      list(APPEND sources ${library_sources})
    endforeach()
    talv_dos_program(NAME ${dos_name} STACK_SIZE ${TALV_DOS_SYSTEM_STACK} SOURCES ${sources})
    install(FILES ${TALV_DOS_DIR}/${dos_name}.EXE DESTINATION . COMPONENT dos EXCLUDE_FROM_ALL)
  endif()
endfunction()
