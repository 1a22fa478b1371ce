# Compiles a file into a target as a byte array.
#
#   zv_embed_file(target FILE path SYMBOL Name)
#       Generates <build>/embedded/Name.cpp defining
#         std::span<const std::uint8_t> uikit::embedded::Name()
#       (declared in resources/embedded.h) from the file's bytes, rebuilt when the file changes.

set(ZV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZvEmbedScript.cmake)

function(zv_embed_file target)
  cmake_parse_arguments(E "" "FILE;SYMBOL" "" ${ARGN})
  set(out ${CMAKE_BINARY_DIR}/embedded/${E_SYMBOL}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${E_FILE} -DOUT=${out} -DSYMBOL=${E_SYMBOL} -P ${ZV_EMBED_SCRIPT}
    DEPENDS ${E_FILE} ${ZV_EMBED_SCRIPT}
    COMMENT "Embedding ${E_FILE} as ${E_SYMBOL}")
  target_sources(${target} PRIVATE ${out})
endfunction()
