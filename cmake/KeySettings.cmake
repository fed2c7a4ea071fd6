# The password file's scrambling settings. An installation builds with its own values; the
# programs that read and write PASSWORD.SCR share them through one generated header.
set(TALV_KEY_TEXT "417093" CACHE STRING "Key text of PASSWORD.SCR: six digits 0-9")
set(TALV_KEY_MASK "5A3CC3A5963E71" CACHE STRING
    "Key mask of PASSWORD.SCR: seven bytes as 14 hexadecimal digits, first byte first")

if(NOT TALV_KEY_TEXT MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "TALV_KEY_TEXT is \"${TALV_KEY_TEXT}\": it must be exactly six digits "
                      "0 to 9, for example -DTALV_KEY_TEXT=417093")
endif()
if(NOT TALV_KEY_MASK MATCHES "^[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
  message(FATAL_ERROR "TALV_KEY_MASK is \"${TALV_KEY_MASK}\": it must be seven bytes written as "
                      "exactly 14 hexadecimal digits, first byte first, for example "
                      "-DTALV_KEY_MASK=5A3CC3A5963E71")
endif()

set(TALV_KEY_MASK_BYTES "")
foreach(i RANGE 0 12 2)
  string(SUBSTRING "${TALV_KEY_MASK}" ${i} 2 byte)
  string(APPEND TALV_KEY_MASK_BYTES "0x${byte}, ")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/key_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/key_settings.h @ONLY)
